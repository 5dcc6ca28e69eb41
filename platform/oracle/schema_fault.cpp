#include "platform/oracle/schema_fault.h"

#include <QRegularExpression>

namespace ora {

namespace {

// A view whose table is gone names it as the engine's "main." schema has it; a column
// comes with the name or alias the statement gave its table, which the clerk never saw.
const MissingWords kMissing[] = {
    {R"re(\bno such table: (?:main\.)?"?([^"\s]+)"?)re", "a tabela %1"},
    {R"re(\bno such column: (?:"?[^"\s]+"?\.)?"?([^"\s.]+)"?)re", "a coluna %1"},
    {R"re(\btable "?([^"\s]+)"? has no column named "?([^"\s]+)"?)re", "a coluna %2 na tabela %1"},
    // The database server's words.
    {R"re(\brelation "([^"\s]+)" does not exist)re", "a tabela %1", true},
    {R"re(\bcolumn "([^"\s]+)" of relation "([^"\s]+)" does not exist)re", "a coluna %1 na tabela %2", true},
    {R"re(\bcolumn (?:"?[^"\s.]+"?\.)?"?([^"\s.]+)"? does not exist)re", "a coluna %1", true},
};

} // namespace

std::span<const MissingWords> MissingFromSchemaWords() { return kMissing; }

QString MissingFromSchema(const QString &message)
{
    for (const MissingWords &m : kMissing) {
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
