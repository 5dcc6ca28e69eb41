#pragma once
// A statement on a named connection. The SQL is a list of lines; changing it closes the
// query and re-reads the parameters (values of same-named parameters are kept). Opening
// walks the rows on demand; fields come from the statement's columns.
//
//   db::TQuery q;
//   q.SetDatabaseName("Data_Base");
//   q.SQL.Add("select NOME from QUIRA_FIS.EMPRESA where CODIGO_EMPRESA = :empresa");
//   q.ParamByName("empresa")->SetAsInteger(1);
//   q.Open();
//   QString nome = q.FieldByName("NOME")->AsString();

#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/param.h"
#include "platform/db/string_list.h"
#include "platform/db/update_sql.h"

#include <memory>

struct sqlite3_stmt;

namespace db {

class PgConnection;
class TDatabase;
class ServerResult;

class TQuery : public TDataSet {
public:
    TQuery();
    explicit TQuery(const QString &databaseName);
    ~TQuery() override;

    QString DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString &name);
    // Uses this connection directly instead of looking the name up (not owned).
    void SetDatabase(TDatabase *database);
    // The connection the name resolves to (connecting it when it is not connected).
    TDatabase &Database() const;

    TStringList SQL;
    TParams Params;
    int ParamCount() const { return Params.Count(); }
    TParam *ParamByName(const QString &name) const { return Params.ParamByName(name); }

    // Runs a statement that returns no rows (or a block); RowsAffected tells how many
    // rows it changed.
    void ExecSQL();
    int RowsAffected() const { return m_rowsAffected; }
    // The statement is compiled once and kept while the SQL text stays the same; each
    // open or run binds the parameters' current values.
    void Prepare();
    void UnPrepare();
    bool Prepared() const;

    // Cached updates write through this object on ApplyUpdates (not owned).
    TUpdateSQL *UpdateObject = nullptr;
    // Without cached updates a query is read-only unless it has an update object, which
    // then writes each posted record at once.
    void SetCachedUpdates(bool on) override;
    void ApplyUpdates() override;

protected:
    std::vector<ColumnDef> InternalOpen() override;
    bool FetchRows(int count) override;
    void InternalClose() override;
    void InternalPost(bool inserting, const QVariantList &oldValues, const QVariantList &newValues) override;
    void InternalDelete(const QVariantList &oldValues) override;
    void ApplyOne(TUpdateStatus status, const QVariantList &oldValues, const QVariantList &newValues) override;
    bool IsReadOnly() const override;
    QString DescribeForError() const override;

private:
    struct Cursor;
    void sqlChanged();
    void compile(TDatabase &db, const QString &text);
    EDatabaseError stepError(int rc);
    // False, nothing kept, when the row is too big to pack.
    bool appendCompact(sqlite3_stmt *stmt, int columns);
    bool keepPacked(detail::PackedWriter &out);
    void runUpdate(TUpdateKind kind, const QVariantList &oldValues, const QVariantList &newValues);
    // The same steps on a server, whose results come whole.
    std::vector<ColumnDef> openOnServer();
    bool fetchFromServer(int count);
    bool appendServerRow(const ServerResult &result, int row);
    QVariantList serverValues() const;
    ServerResult runOnServer(PgConnection &server);

    QString m_databaseName;
    TDatabase *m_database = nullptr;
    int m_rowsAffected = 0;
    bool m_paramsStale = true;
    std::unique_ptr<Cursor> m_cursor;
};

} // namespace db
