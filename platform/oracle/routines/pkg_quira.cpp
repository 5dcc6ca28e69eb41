// The session package: current company and the user's rights in the screen being opened.

#include "platform/db/errors.h"
#include "platform/oracle/formats.h"
#include "platform/oracle/routines.h"
#include "platform/oracle/routines/standard_routines.h"

namespace ora::routines {

namespace {

// Turns an argument into a double for SET_EMPRESA: Null stays Null, text must parse as a number or
// the call fails with ORA-06502, and other types go through QVariant's own conversion.
QVariant asNumber(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QVariant();
    if (v.typeId() == QMetaType::QString) {
        const auto parsed = formats::ParseNumber(v.toString());
        if (!parsed)
            throw db::EDatabaseError(QStringLiteral("ORA-06502: valor numérico inválido ('%1')").arg(v.toString()));
        return QVariant(*parsed);
    }
    return QVariant(v.toDouble());
}

// Gives a whole number as qint64 and leaves a fraction as a double: 3.0 becomes 3, 2.5 stays 2.5.
// Null passes through. It does not check text, so asNumber has to run first.
QVariant integral(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QVariant();
    const double d = v.toDouble();
    return d == qint64(d) ? QVariant(qint64(d)) : QVariant(d);
}

} // namespace

void RegisterPkgQuira()
{
    RegisterProcedure(QStringLiteral("QUIRA.PKG_QUIRA.SET_EMPRESA"), [](CallContext &c, QVariantList &args) {
        if (args.size() != 1)
            throw db::EDatabaseError(QStringLiteral("PLS-00306: número de argumentos errado na chamada a SET_EMPRESA"));
        // The text "12" becomes 12.0 in asNumber and then the integer 12 here; a Null argument
        // sets the company to Null instead of failing.
        c.session().setEmpresa(integral(asNumber(args[0])));
    });
    // This getter and the three below ignore their arguments, so a wrong count raises no error,
    // unlike SET_EMPRESA.
    RegisterFunction(QStringLiteral("QUIRA.PKG_QUIRA.GET_EMPRESA"),
                     [](CallContext &c, const QVariantList &) { return c.session().empresa(); });
    RegisterFunction(QStringLiteral("QUIRA.PKG_QUIRA.GET_NO_INSERT"),
                     [](CallContext &c, const QVariantList &) { return c.session().noInsert(); });
    RegisterFunction(QStringLiteral("QUIRA.PKG_QUIRA.GET_NO_UPDATE"),
                     [](CallContext &c, const QVariantList &) { return c.session().noUpdate(); });
    RegisterFunction(QStringLiteral("QUIRA.PKG_QUIRA.GET_NO_DELETE"),
                     [](CallContext &c, const QVariantList &) { return c.session().noDelete(); });
    // The digits of a text, in their order; Null when it has none (an empty text is Null).
    RegisterFunction(QStringLiteral("QUIRA.SO_NUMERO"), [](CallContext &, const QVariantList &args) {
        if (args.size() != 1)
            throw db::EDatabaseError(QStringLiteral("PLS-00306: número de argumentos errado na chamada a SO_NUMERO"));
        QString digits;
        // Only the characters 0 to 9 are kept, not the digits of other scripts. The result stays
        // text, so leading zeros survive: "012.345-6" gives "0123456".
        if (!args[0].isNull())
            for (QChar ch : args[0].toString())
                if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                    digits += ch;
        return digits.isEmpty() ? QVariant() : QVariant(digits);
    });
}

// Takes no account of arguments; each call sets both formats on the session again.
void RegisterNlsParameters()
{
    // The session reads and writes dates as "DD/MM/YYYY" and numbers with the comma.
    RegisterProcedure(QStringLiteral("QUIRA.SET_NLS_PARAMETERS"), [](CallContext &c, QVariantList &) {
        Session session = c.session();
        session.setDateFormat(QStringLiteral("DD/MM/YYYY"));
        session.setDecimalSeparator(QLatin1Char(','));
    });
}

} // namespace ora::routines
