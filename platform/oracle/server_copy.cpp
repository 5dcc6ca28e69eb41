/*
 * Moves data from a SQLite file to a PostgreSQL server, with one connection open to each.
 * CopyToServer checks both ends, has the schema made on the server, then hands each table from
 * tablesOf to copyTable and finishes with copySequences. The column list that columnsOf reads
 * gives the order of both the SELECT and the INSERT, so values travel by position. The helpers
 * report trouble by throwing, which ends the copy at that row or column.
 */
#include "platform/oracle/server_copy.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field_type.h"
#include "platform/db/pg_connection.h"
#include "platform/db/sqlite_connection.h"
#include "platform/db/transaction.h"
#include "platform/oracle/oracle.h"
#include "platform/oracle/pg_translator.h"
#include "platform/oracle/schema_loader.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace ora {

namespace {

// Column names go into the SQL text unquoted and can't be bound as parameters, so their form is
// checked first: ANO_2 passes, while 2ANO or a name with a space does not.
bool plainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    return plain.match(name).hasMatch();
}

bool emptyServerDatabase(db::PgConnection &server)
{
    // Tables, views, sequences, materialized views and partitioned tables outside the system's own
    // schemas are counted. COUNT(*) gives exactly one row, so both front() calls have something to
    // read.
    return server
               .Run(QStringLiteral("SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                   "WHERE c.relkind IN ('r', 'v', 'S', 'm', 'p') "
                                   "AND n.nspname NOT IN ('pg_catalog', 'information_schema', 'pg_toast') "
                                   "AND n.nspname NOT LIKE 'pg_temp%'"))
               .rows.front()
               .front()
               .toLongLong()
        == 0;
}

// The system's tables of the file: an owner's name, a dot, the table's name.
QStringList tablesOf(db::Connection &source)
{
    QStringList tables;
    const QSet<QString> sessionTables = SessionTableNames();
    // Names without a dot, such as ORA_SEQUENCE, fall out here. A dotted name must also have a
    // known owner and must not be a session table, whose rows belong to one connection.
    for (const QVariantList &row :
         source.Run(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%.%' ORDER BY name")).rows) {
        const QString name = row.front().toString();
        const QString owner = name.section(QLatin1Char('.'), 0, 0).toUpper();
        if (KnownSchemas().contains(owner) && !sessionTables.contains(name.toUpper()))
            tables << name;
    }
    return tables;
}

struct CopiedColumn {
    QString name;
    bool date;
};

std::vector<CopiedColumn> columnsOf(db::Connection &source, const QString &table)
{
    std::vector<CopiedColumn> columns;
    for (const QVariantList &row : source.Run(QStringLiteral("SELECT name, type FROM pragma_table_info($1)"), {table}).rows) {
        const QString type = row.at(1).toString().toUpper();
        // The declared type decides by its beginning, so DATETIME and TIMESTAMP(6) count as dates
        // too.
        columns.push_back({row.at(0).toString(), type.startsWith(QLatin1String("DATE")) || type.startsWith(QLatin1String("TIMESTAMP"))});
    }
    return columns;
}

void copyTable(db::Connection &source, db::PgConnection &server, const QString &table)
{
    const std::vector<CopiedColumn> columns = columnsOf(source, table);
    QStringList names, marks;
    for (const CopiedColumn &c : columns) {
        if (!plainName(c.name))
            throw db::EDatabaseError(QStringLiteral("A coluna \"%1\" da tabela %2 tem um nome que o servidor não recebe.").arg(c.name, table));
        names << c.name;
        // The size is read before the new mark is added, so three columns give $1, $2, $3.
        marks << QStringLiteral("$%1").arg(marks.size() + 1);
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table.toLower(), names.join(QStringLiteral(", ")),
                                                                                  marks.join(QStringLiteral(", ")));
    // In the file, owner, dot and table form a single name, hence the quotes: without them SQLite
    // would take the owner for an attached database. The INSERT above leaves the name bare, so
    // that PostgreSQL reads schema and table.
    const db::EngineRows rows = source.Run(QStringLiteral("SELECT %1 FROM \"%2\"").arg(names.join(QStringLiteral(", ")), table));
    for (const QVariantList &row : rows.rows) {
        QVariantList values = row;
        // Only numbers in date columns are converted; a NULL or a text there, and whatever stands
        // in the other columns, goes on as it was read.
        for (size_t i = 0; i < columns.size(); ++i)
            if (QVariant &v = values[qsizetype(i)];
                columns[i].date && (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong))
                // A day number, whole ones kept as integers by the engine.
                v = QVariant(db::SerialToDateTime(v.toDouble()));
        server.Run(insert, values);
    }
}

// Each sequence gives next the number it would have given next in the file.
void copySequences(db::Connection &source, db::PgConnection &server)
{
    if (source.Run(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'ORA_SEQUENCE'")).rows.empty())
        return;
    // With false as its third argument, setval makes the next nextval return the number itself: a
    // NEXT_VALUE of 41 gives 41, where true would go one increment past it.
    for (const QVariantList &row : source.Run(QStringLiteral("SELECT NAME, NEXT_VALUE FROM ORA_SEQUENCE")).rows)
        server.Run(QStringLiteral("SELECT setval($1, $2, false)"), {row.at(0).toString().toLower(), row.at(1)});
}

} // namespace

void CopyToServer(const QString &file, const QString &address, const QString &schemaDir, const QString &password)
{
    if (!QFileInfo(file).isFile())
        throw db::EDatabaseError(QStringLiteral("O banco de dados %1 não existe: nada foi copiado.").arg(file));
    Install();
    db::TDatabase from;
    OpenOrCreate(from, file, schemaDir, false);
    db::TDatabase to;
    to.Params.SetValues(QStringLiteral("PATH"), address);
    to.Params.SetValues(QStringLiteral("PASSWORD"), password);
    to.Open();
    // This has to come before the schema is made, whose own tables would make the count differ
    // from zero.
    if (!emptyServerDatabase(*to.Server()))
        throw db::EDatabaseError(QStringLiteral("O banco de dados %1 do servidor não está vazio: a cópia só é feita para um "
                                                "banco de dados novo, sem tabelas. Nada foi copiado.")
                                     .arg(to.Server()->Address().Shown()));
    // Borrows the handle of `from`, which is declared earlier and so outlives it.
    db::SqliteConnection source(from.Handle());
    // The schema comes first because the inserts need its tables and setval needs its sequences.
    db::inTransaction(to, [&] {
        OpenOrCreateOnServer(to, address, schemaDir, false);
        for (const QString &table : tablesOf(source))
            copyTable(source, *to.Server(), table);
        copySequences(source, *to.Server());
    });
}

} // namespace ora
