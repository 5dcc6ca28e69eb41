/*
 * Splits a verb's command line in one pass of the constructor, which checks each argument against
 * the options the verb lists and sorts it into given options or positionals. The accessors
 * afterwards only look up what that pass kept. A refusal leaves as a UsageError with the usage
 * text attached, so a VerbArgs that exists holds only known options, each given once.
 */
#include "host/verb_args.h"

#include "host/verb.h"

namespace host {

namespace {

QString withUsage(const QString &message, const QString &usage)
{
    return usage.isEmpty() ? message : message + QLatin1Char('\n') + usage;
}

} // namespace

VerbArgs::VerbArgs(const QStringList &args, QString usage, std::initializer_list<Option> options)
    : m_usage(std::move(usage))
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // A lone "-" or a negative "-5" has one dash and so counts as positional.
        if (!arg.startsWith(QLatin1String("--"))) {
            m_positional << arg;
            continue;
        }
        const Option *known = nullptr;
        // The match is exact: "--banco=1" is an unknown option, since a value comes as the next
        // argument.
        for (const Option &option : options)
            if (arg == QLatin1String(option.name))
                known = &option;
        if (!known)
            refuse(QStringLiteral("Opção desconhecida: %1").arg(arg));
        if (m_given.count(arg))
            refuse(QStringLiteral("A opção %1 foi dada mais de uma vez.").arg(arg));
        QString value;
        if (known->takesValue) {
            if (i + 1 >= args.size())
                refuse(QStringLiteral("Falta o valor da opção %1.").arg(arg));
            // The next argument is taken whatever it looks like: "--agencia --conta" gives
            // --agencia the value "--conta".
            value = args.at(++i);
        }
        m_given.emplace(arg, value);
    }
}

bool VerbArgs::has(const char *name) const { return m_given.count(QLatin1String(name)) > 0; }

QString VerbArgs::value(const char *name) const
{
    const auto it = m_given.find(QLatin1String(name));
    return it == m_given.end() ? QString() : it->second;
}

qint64 VerbArgs::number(const char *name, const QString &what, qint64 fallback) const
{
    if (!has(name))
        return fallback;
    bool ok = false;
    // An option given with an empty value is refused here; the fallback serves only one not given.
    const qint64 n = value(name).trimmed().toLongLong(&ok);
    if (!ok)
        refuse(QStringLiteral("%1 %2: %3 deve ser um número.").arg(QLatin1String(name), value(name), what));
    return n;
}

void VerbArgs::refuse(const QString &message) const { throw UsageError(withUsage(message, m_usage)); }

void VerbArgs::refuse() const { throw UsageError(m_usage); }

qint64 wholeNumber(const QString &text, const QString &what, const QString &usage)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw UsageError(withUsage(QStringLiteral("%1: %2 deve ser um número.").arg(text, what), usage));
    return number;
}

QString bankVerbName(const QString &argument)
{
    return argument == QLatin1String("bradescocnab240") ? QStringLiteral("bradesco-cnab240") : argument;
}

} // namespace host
