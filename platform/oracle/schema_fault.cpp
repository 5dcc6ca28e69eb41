#include "platform/oracle/schema_fault.h"

#include <QRegularExpression>

namespace ora {

namespace {

// The engine's words for what a statement names and the database does not hold. A view
// whose table is gone names it as the engine's "main." schema has it; a column comes
// with the name or alias the statement gave its table, which the clerk never saw.
struct Missing {
    const char *engine;  // %1 and %2: the names it gives, in that order
    const char *said;
    bool upper = false;  // the server gives its names in lower case, the system's are upper
};

const Missing kMissing[] = {
    {R"re(\bno such table: (?:main\.)?"?([^"\s]+)"?)re", "a tabela %1"},
    {R"re(\bno such column: (?:"?[^"\s]+"?\.)?"?([^"\s.]+)"?)re", "a coluna %1"},
    {R"re(\btable "?([^"\s]+)"? has no column named "?([^"\s]+)"?)re", "a coluna %2 na tabela %1"},
    // The database server's words.
    {R"re(\brelation "([^"\s]+)" does not exist)re", "a tabela %1", true},
    {R"re(\bcolumn "([^"\s]+)" of relation "([^"\s]+)" does not exist)re", "a coluna %1 na tabela %2", true},
    {R"re(\bcolumn (?:"?[^"\s.]+"?\.)?"?([^"\s.]+)"? does not exist)re", "a coluna %1", true},
};

} // namespace

QString MissingFromSchema(const QString &message)
{
    for (const Missing &m : kMissing) {
        const QRegularExpression pattern(QString::fromLatin1(m.engine));
        const QRegularExpressionMatch found = pattern.match(message);
        if (!found.hasMatch())
            continue;
        QString said = QString::fromUtf8(m.said);
        for (int i = 1; i <= found.lastCapturedIndex(); ++i)
            said = said.arg(m.upper ? found.captured(i).toUpper() : found.captured(i));
        return said;
    }
    return QString();
}

QString DamagedSchemaAdvice()
{
    return QStringLiteral("Recupere-o de uma cópia de segurança ou chame o suporte técnico.");
}

QString DamagedSchemaText(const QString &file, const QString &missing)
{
    const QString database = file.isEmpty() ? QStringLiteral("O banco de dados")
                                            : QStringLiteral("O banco de dados %1").arg(file);
    return QStringLiteral("%1 não tem %2, que a sua versão deveria ter: pode ter sido danificado ou alterado por "
                          "outro programa. %3")
        .arg(database, missing, DamagedSchemaAdvice());
}

} // namespace ora
