// The server's error package: the text a user is shown for a raw error message.
//   - a message raised by an application routine (ORA-20000 to ORA-20999) shows its own
//     text, without the code and without the call-stack lines the server adds under it;
//   - the common constraint errors, in Oracle's words, the stand-in engine's or the
//     database server's, get a plain Portuguese sentence (routines/error_texts.h);
//   - a table or column the database lacks, which the system's statements only name
//     where its version holds them, is told as a database damaged or changed by another
//     program, naming the file, and what to do;
//   - anything else is shown as it came.

#include "platform/oracle/routines.h"
#include "platform/oracle/routines/error_texts.h"
#include "platform/oracle/routines/standard_routines.h"
#include "platform/oracle/schema_fault.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace ora::routines {

namespace {

QString applicationText(const QString &message)
{
    static const QRegularExpression raised(QStringLiteral(R"(ORA-20\d{3}:\s*(.*?)\s*(?=%1|$))").arg(QLatin1String(kApplicationMessageEnd)),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = raised.match(message);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The file of the connection; none for a database in memory, which one loaded from an
// image is, whatever name the engine made up for it.
QString databaseFile(sqlite3 *handle)
{
    sqlite3_vfs *vfs = nullptr;
    if (!handle
        || (sqlite3_file_control(handle, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) == SQLITE_OK && vfs
            && qstrcmp(vfs->zName, "memdb") == 0))
        return QString();
    const char *name = sqlite3_db_filename(handle, "main");
    return name ? QString::fromUtf8(name) : QString();
}

QVariant mensagemErro(CallContext &context, const QVariantList &args)
{
    const QVariant raw = args.value(0);
    if (raw.isNull() || !raw.isValid())
        return QVariant();
    const QString message = raw.toString();
    if (const QString own = applicationText(message); !own.isEmpty())
        return own;
    for (const KnownError &known : kKnownErrors) {
        const QRegularExpression re(QString::fromLatin1(known.pattern), QRegularExpression::CaseInsensitiveOption);
        if (re.match(message).hasMatch())
            return QString::fromUtf8(known.text);
    }
    if (const QString missing = MissingFromSchema(message); !missing.isEmpty())
        return DamagedSchemaText(databaseFile(context.Handle()), missing);
    return message;
}

} // namespace

void RegisterPkgErro()
{
    RegisterFunction(QStringLiteral("QUIRA.PKG_ERRO.MENSAGEM_ERRO"), mensagemErro);
}

} // namespace ora::routines
