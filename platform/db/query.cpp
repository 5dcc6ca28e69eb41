#include "platform/db/query.h"

#include "platform/db/convert.h"
#include "platform/db/database.h"
#include "platform/db/engine_errors.h"
#include "platform/db/engine_value.h"
#include "platform/db/errors.h"
#include "platform/db/pg_connection.h"
#include "platform/db/record_store.h"
#include "platform/db/sql_params.h"
#include "platform/db/whole_result_totals.h"

#include <sqlite3.h>

#include <QRegularExpression>

#include <cstddef>
#include <cstring>
#include <optional>

namespace db {

namespace {

TFieldType typeFromDecl(const char *decl, int &size)
{
    size = 0;
    if (!decl)
        return ftUnknown;
    const QString d = QString::fromLatin1(decl).trimmed().toUpper();
    const int open = int(d.indexOf(QLatin1Char('(')));
    const QString base = (open < 0 ? d : d.left(open)).trimmed();
    QStringList args;
    if (open >= 0)
        args = d.mid(open + 1).remove(QLatin1Char(')')).split(QLatin1Char(','));
    if (base.contains(QLatin1String("CHAR")) || base == QLatin1String("TEXT") || base == QLatin1String("STRING")) {
        if (!args.isEmpty())
            size = args.first().trimmed().split(QLatin1Char(' ')).first().toInt();
        return ftString;
    }
    if (base == QLatin1String("CLOB") || base == QLatin1String("NCLOB") || base == QLatin1String("LONG")
        || base == QLatin1String("MEMO"))
        return ftMemo;
    if (base.contains(QLatin1String("BLOB")) || base.contains(QLatin1String("RAW")))
        return ftBlob;
    if (base == QLatin1String("DATE") || base.startsWith(QLatin1String("TIMESTAMP")) || base == QLatin1String("DATETIME"))
        return ftDateTime;
    if (base.contains(QLatin1String("INT")))
        return ftInteger;
    if (base == QLatin1String("MONEY") || base == QLatin1String("CURRENCY"))
        return ftCurrency;
    if (base == QLatin1String("BOOLEAN"))
        return ftBoolean;
    if (base == QLatin1String("NUMBER") || base == QLatin1String("NUMERIC") || base == QLatin1String("DECIMAL")
        || base == QLatin1String("REAL") || base == QLatin1String("FLOAT") || base.startsWith(QLatin1String("DOUBLE")))
        return ftFloat;
    return ftUnknown;
}

QString describe(const Translation &t, const QString &original)
{
    return t.shownText.isEmpty() ? original.trimmed() : t.shownText;
}

bool onlyBlanksOrComments(const char *tail)
{
    const char *p = tail;
    while (p && *p) {
        if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == ';') {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char *end = strstr(p + 2, "*/");
            if (!end)
                return true;
            p = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

namespace {

// A column as the last open of a statement described it, with the declared type it came
// from: a statement opened again and again (a lookup a row) describes the same columns,
// and working out a type from its declaration is most of such an open's cost.
struct DescribedColumn {
    QByteArray declaration;
    bool declared = false;
    QByteArray nameBytes;
    QString name;
    TFieldType type = ftUnknown;
    int size = 0;
};

// The column as the statement describes it now, taken from the last description when
// its name and declared type are the same ones (a change of the tables may change them).
const DescribedColumn &describeColumn(sqlite3_stmt *stmt, int i, DescribedColumn &c)
{
    const char *declaration = sqlite3_column_decltype(stmt, i);
    const char *name = sqlite3_column_name(stmt, i);
    const bool sameDeclaration = declaration ? c.declared && c.declaration == declaration : !c.declared;
    if (sameDeclaration && !c.name.isNull() && c.nameBytes == name)
        return c;
    c.declared = declaration != nullptr;
    c.declaration = declaration ? QByteArray(declaration) : QByteArray();
    c.nameBytes = QByteArray(name);
    c.name = QString::fromUtf8(c.nameBytes);
    c.type = typeFromDecl(declaration, c.size);
    return c;
}

} // namespace

// The statement stays prepared on its connection's handle while the SQL text stays the
// same: reopening or re-running only resets it and binds the parameters again. It goes
// when the text changes, on UnPrepare, when the connection lets go of its handle or
// changes dialect, and after a failed step.
struct TQuery::Cursor {
    sqlite3_stmt *stmt = nullptr;
    TDatabase *database = nullptr;
    QString translatedFor;
    Translation translation;
    QStringList names;
    bool prepared = false;
    std::vector<DescribedColumn> described;
    // Rows are being read; `pending` holds the answer of a step not yet taken in.
    bool reading = false;
    int pending = SQLITE_OK;
    detail::WholeResultTotals totals;
    // On a server the result comes whole; its rows are packed from it as they are fetched.
    std::optional<ServerResult> serverRows;
    int serverNext = 0;
    // The statement as the server keeps it parsed, on that server's connection.
    QByteArray serverStatement;
    PgConnection *serverOf = nullptr;
    bool ranOnce = false;  // a statement run once is not kept: most run only once

    ~Cursor() { finalize(); }
    void finalize()
    {
        if (stmt)
            sqlite3_finalize(stmt);
        stmt = nullptr;
        reading = false;
        pending = SQLITE_OK;
        serverRows.reset();
        if (serverOf && !serverStatement.isEmpty())
            serverOf->Release(serverStatement);
        serverStatement.clear();
        serverOf = nullptr;
        ranOnce = false;
    }
    // Ends a read, releasing what the engine holds for it, and keeps the statement.
    void rewind()
    {
        if (stmt)
            sqlite3_reset(stmt);
        reading = false;
        pending = SQLITE_OK;
        serverRows.reset();
    }
};

TQuery::TQuery() : m_cursor(std::make_unique<Cursor>())
{
    SQL.OnChange = [this] { sqlChanged(); };
}

TQuery::TQuery(const QString &databaseName) : TQuery() { m_databaseName = databaseName; }

TQuery::~TQuery()
{
    try {
        Close();
    } catch (...) {
    }
    UnPrepare();
}

void TQuery::SetDatabaseName(const QString &name)
{
    if (Active())
        Close();
    m_databaseName = name;
}

void TQuery::SetDatabase(TDatabase *database)
{
    if (Active())
        Close();
    m_database = database;
}

TDatabase &TQuery::Database() const
{
    TDatabase *db = m_database ? m_database : TDatabase::FindDatabase(m_databaseName);
    if (!db)
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não encontrado").arg(m_databaseName));
    if (!db->Connected())
        db->Open();
    return *db;
}

void TQuery::sqlChanged()
{
    if (Active())
        Close();
    UnPrepare();
    // The parameters follow the text; values of the names that stay are kept.
    TParams old;
    for (const auto &p : Params)
        old.CreateParam(p->Name(), p->DataType())->Assign(*p);
    Params.Clear();
    for (const QString &name : sqlparams::Names(SQL.Text()))
        Params.CreateParam(name);
    Params.AssignValues(old);
}

QString TQuery::DescribeForError() const
{
    return Name.isEmpty() ? QStringLiteral("consulta") : Name;
}

bool TQuery::Prepared() const { return m_cursor->prepared; }

void TQuery::Prepare()
{
    TDatabase &db = Database();
    const QString text = SQL.Text();
    if (m_cursor->database != &db)
        UnPrepare();
    if (!m_cursor->prepared || m_cursor->translatedFor != text) {
        UnPrepare();
        if (text.trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("%1: comando SQL vazio").arg(DescribeForError()));
        m_cursor->translation = db.Translate(text);
        m_cursor->translatedFor = text;
        m_cursor->names.clear();
        for (const auto &p : Params)
            m_cursor->names.append(p->Name());
        if (!m_cursor->translation.call)
            m_cursor->translation.sql = sqlparams::ToPositional(m_cursor->translation.sql, m_cursor->names,
                                                                db.Server() ? QLatin1Char('$') : QLatin1Char('?'));
    }
    if (!m_cursor->database) {
        m_cursor->database = &db;
        db.keepPrepared(this);
    }
    m_cursor->prepared = true;
    if (m_cursor->translation.call)
        return;
    if (db.Server()) {
        m_cursor->rewind();
        return;
    }
    if (m_cursor->stmt)
        m_cursor->rewind();
    else
        compile(db, text);
    sqlite3_clear_bindings(m_cursor->stmt);
    const int count = sqlite3_bind_parameter_count(m_cursor->stmt);
    for (int i = 0; i < Params.Count() && i < count; ++i) {
        const TParam *p = Params[i];
        if (!p->Bound() && p->DataType() == ftUnknown && sqlite3_bind_parameter_name(m_cursor->stmt, i + 1))
            throw EDatabaseError(QStringLiteral("Nenhum valor para o parâmetro '%1'\n\nComando SQL:\n%2")
                                     .arg(p->Name(), describe(m_cursor->translation, text)));
        BindEngineValue(m_cursor->stmt, i + 1, p->Value());
    }
}

void TQuery::compile(TDatabase &db, const QString &text)
{
    const QByteArray utf8 = m_cursor->translation.sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db.Handle(), utf8.constData(), int(utf8.size()), &m_cursor->stmt, &tail);
    if (rc != SQLITE_OK) {
        EDatabaseError error = EngineError(db.Handle(), rc, describe(m_cursor->translation, text));
        UnPrepare();
        throw error;
    }
    if (!onlyBlanksOrComments(tail)) {
        const QString shown = describe(m_cursor->translation, text);
        UnPrepare();
        throw EDatabaseError(QStringLiteral("Mais de um comando em uma só consulta\n\nComando SQL:\n%1").arg(shown));
    }
    if (!m_cursor->stmt) {
        UnPrepare();
        throw EDatabaseError(QStringLiteral("%1: comando SQL vazio").arg(DescribeForError()));
    }
}

void TQuery::UnPrepare()
{
    m_cursor->finalize();
    m_cursor->prepared = false;
    if (TDatabase *db = m_cursor->database) {
        m_cursor->database = nullptr;
        db->unregisterDataSet(this);
        db->forgetPrepared(this);
    }
}

// The error of the step that failed, with the statement; the statement goes with it, so
// the next run starts from a fresh one.
EDatabaseError TQuery::stepError(int rc)
{
    EDatabaseError error = EngineError(m_cursor->database->Handle(), rc, describe(m_cursor->translation, SQL.Text()));
    m_cursor->finalize();
    return error;
}

std::vector<TDataSet::ColumnDef> TQuery::InternalOpen()
{
    Prepare();
    if (m_cursor->database->Server())
        return openOnServer();
    if (m_cursor->translation.call || sqlite3_column_count(m_cursor->stmt) == 0) {
        const QString shown = describe(m_cursor->translation, SQL.Text());
        m_cursor->rewind();
        throw EDatabaseError(QStringLiteral("%1: o comando não retorna registros\n\nComando SQL:\n%2")
                                 .arg(DescribeForError(), shown));
    }
    // The first step comes before the columns are described: a statement kept from
    // before a change of the tables is compiled again by it, and then tells the new ones.
    m_cursor->pending = sqlite3_step(m_cursor->stmt);
    if (m_cursor->pending != SQLITE_ROW && m_cursor->pending != SQLITE_DONE)
        throw stepError(m_cursor->pending);
    m_cursor->reading = true;
    std::vector<ColumnDef> columns;
    const int n = sqlite3_column_count(m_cursor->stmt);
    columns.reserve(size_t(n));
    m_cursor->described.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const DescribedColumn &c = describeColumn(m_cursor->stmt, i, m_cursor->described[size_t(i)]);
        TFieldType t = c.type;
        if (t == ftUnknown && m_cursor->translation.dateColumns.contains(i))
            t = ftDateTime;
        columns.push_back({c.name, t, c.size});
    }
    if (!m_cursor->totals.start(m_cursor->translation.wholeResultColumns, n)) {
        const QString shown = describe(m_cursor->translation, SQL.Text());
        m_cursor->rewind();
        throw EDatabaseError(QStringLiteral("%1: um total sobre todas as linhas está fora das colunas\n\nComando SQL:\n%2")
                                 .arg(DescribeForError(), shown));
    }
    m_cursor->database->registerDataSet(this);
    return columns;
}

namespace {

// The values of the row a statement stands on. Asking the statement for a column's value
// goes through the connection's checks each time, about fifty instructions, and a wide
// row has a hundred columns and more. The engine keeps a row's values side by side, one
// register after another; where the first, the second and the last lie shows whether this
// row's are (a statement may give its rows from different registers, so each row is
// looked at), and then the others are found from the first without a call. Otherwise
// each is asked for, as before.
class RowValues {
public:
    RowValues(sqlite3_stmt *stmt, int count) : m_stmt(stmt)
    {
        if (count < 3)
            return;
        const auto *first = reinterpret_cast<const char *>(sqlite3_column_value(stmt, 0));
        const auto *second = reinterpret_cast<const char *>(sqlite3_column_value(stmt, 1));
        const auto *last = reinterpret_cast<const char *>(sqlite3_column_value(stmt, count - 1));
        const std::ptrdiff_t step = second - first;
        if (first && step > 0 && last == first + step * (count - 1)) {
            m_first = first;
            m_step = step;
        }
    }
    sqlite3_value *at(int i) const
    {
        if (m_first)
            return reinterpret_cast<sqlite3_value *>(const_cast<char *>(m_first + m_step * i));
        return sqlite3_column_value(m_stmt, i);
    }

private:
    sqlite3_stmt *m_stmt;
    const char *m_first = nullptr;
    std::ptrdiff_t m_step = 0;
};

} // namespace

// A fetched row goes into the store's blocks as it came from the engine; values are
// made only for the fields that are read. Each column's value is taken once, and its
// bytes are written where the record keeps them, in the same pass.
// The row the writer packed, kept as the store's next record; false when it would not fit.
bool TQuery::keepPacked(detail::PackedWriter &out)
{
    detail::RecordStore &store = Store();
    auto rec = std::make_unique<detail::Record>();
    if (!out.finish(*rec))
        return false;
    rec->id = store.nextId++;
    rec->width = Fields.Count();
    store.rows.push_back(std::move(rec));
    return true;
}

bool TQuery::appendCompact(sqlite3_stmt *stmt, int n)
{
    detail::RecordStore &store = Store();
    detail::PackedEntries entries(n);
    detail::PackedWriter out(store, n, entries);
    const RowValues row(stmt, n);
    // A column that holds a total over every row keeps room for it until it is known.
    const std::vector<int> &slotColumns = m_cursor->totals.slotColumns();
    auto slot = slotColumns.begin();
    for (int i = 0; i < n; ++i) {
        if (slot != slotColumns.end() && *slot == i) {
            out.slot();
            ++slot;
            continue;
        }
        sqlite3_value *value = row.at(i);
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: out.integer(sqlite3_value_int64(value)); break;
        case SQLITE_FLOAT: out.real(sqlite3_value_double(value)); break;
        case SQLITE_TEXT: {
            // The bytes as the engine holds them (as a blob's): asked for as text, a value
            // read straight from a table would be copied only to end it with a zero byte.
            const auto *text = static_cast<const char *>(sqlite3_value_blob(value));
            out.bytes(3, text, quint32(sqlite3_value_bytes(value)));
            break;
        }
        case SQLITE_BLOB: {
            const auto *blob = static_cast<const char *>(sqlite3_value_blob(value));
            out.bytes(4, blob, quint32(sqlite3_value_bytes(value)));
            break;
        }
        default: out.null(); break;
        }
    }
    return keepPacked(out);
}

bool TQuery::FetchRows(int count)
{
    if (m_cursor->serverRows)
        return fetchFromServer(count);
    sqlite3_stmt *stmt = m_cursor->stmt;
    if (!stmt || !m_cursor->reading)
        return false;
    const int n = sqlite3_column_count(stmt);
    // A total over every row is given with the first: they are all fetched at once.
    detail::WholeResultTotals &totals = m_cursor->totals;
    const bool allAtOnce = !totals.empty();
    for (int r = 0; allAtOnce || count < 0 || r < count; ++r) {
        int rc = m_cursor->pending;
        m_cursor->pending = SQLITE_OK;
        if (rc == SQLITE_OK)
            rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) {
            m_cursor->rewind();
            if (allAtOnce)
                totals.giveTo(Store());
            return false;
        }
        if (rc != SQLITE_ROW)
            throw stepError(rc);
        if (allAtOnce && !totals.add(stmt)) {
            const QString shown = describe(m_cursor->translation, SQL.Text());
            m_cursor->rewind();
            throw EDatabaseError(QStringLiteral("integer overflow\n\nComando SQL:\n%1").arg(shown));
        }
        // A row too big to pack is kept as a list of values.
        if ((OnCalcFields && Fields.Count() > n) || !appendCompact(stmt, n)) {
            QVariantList values;
            values.reserve(Fields.Count());
            for (int i = 0; i < n; ++i)
                values.append(EngineColumnValue(stmt, i));
            AppendFetchedRow(std::move(values));
        }
    }
    return true;
}

void TQuery::InternalClose()
{
    m_cursor->rewind();
    if (m_cursor->database)
        m_cursor->database->unregisterDataSet(this);
}

void TQuery::ExecSQL()
{
    if (Active())
        Close();
    TDatabase &db = Database();
    db.fetchPending(this);
    Prepare();
    m_rowsAffected = 0;
    if (m_cursor->translation.call) {
        m_cursor->translation.call(db, Params);
        return;
    }
    if (PgConnection *server = db.Server()) {
        if (m_cursor->translation.beforeRun)
            m_cursor->translation.beforeRun(db);
        m_rowsAffected = runOnServer(*server).changed();
        return;
    }
    int rc;
    while ((rc = sqlite3_step(m_cursor->stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw stepError(rc);
    m_rowsAffected = sqlite3_changes(db.Handle());
    m_cursor->rewind();
}

bool TQuery::IsReadOnly() const { return !CachedUpdates() && !UpdateObject; }

void TQuery::SetCachedUpdates(bool on) { TDataSet::SetCachedUpdates(on); }

void TQuery::ApplyUpdates()
{
    if (!UpdatesPending() && State() != dsEdit && State() != dsInsert)
        return;
    TDatabase &db = Database();
    db.fetchPending();
    // All or nothing: a failing statement undoes the ones before it and keeps the cache.
    // A server takes a savepoint only inside a transaction: outside one it gets its own.
    const bool ownTransaction = db.Server() && !db.InTransaction();
    if (ownTransaction)
        db.StartTransaction();
    else
        db.exec("SAVEPOINT quira_apply_updates");
    try {
        TDataSet::ApplyUpdates();
    } catch (...) {
        try {
            if (ownTransaction) {
                db.Rollback();
            } else {
                db.exec("ROLLBACK TO quira_apply_updates");
                db.exec("RELEASE quira_apply_updates");
            }
        } catch (...) {
        }
        throw;
    }
    if (ownTransaction)
        db.Commit();
    else
        db.exec("RELEASE quira_apply_updates");
}

void TQuery::runUpdate(TUpdateKind kind, const QVariantList &oldValues, const QVariantList &newValues)
{
    if (!UpdateObject)
        throw EDatabaseError(QStringLiteral("%1: não há objeto de atualização para gravar as alterações").arg(DescribeForError()));
    const QString text = UpdateObject->SQL(kind).Text();
    if (text.trimmed().isEmpty())
        return;
    TQuery q;
    q.SetDatabase(&Database());
    q.SQL.SetText(text);
    for (const auto &p : q.Params) {
        const QString name = p->Name();
        const QVariantList *source = &newValues;
        TField *field = nullptr;
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            field = FindField(name.mid(4));
            source = &oldValues;
        }
        if (!field) {
            field = FindField(name);
            source = &newValues;
        }
        if (!field)
            throw EDatabaseError(QStringLiteral("%1: o parâmetro '%2' não corresponde a nenhum campo").arg(DescribeForError(), name));
        p->SetDataType(field->DataType() == ftUnknown ? ftString : field->DataType());
        const QVariant engine = field->Index() < source->size() ? (*source)[field->Index()] : QVariant();
        p->SetValue(convert::toQt(engine, field->DataType()));
    }
    q.ExecSQL();
}

void TQuery::InternalPost(bool inserting, const QVariantList &oldValues, const QVariantList &newValues)
{
    runUpdate(inserting ? ukInsert : ukModify, oldValues, newValues);
}

void TQuery::InternalDelete(const QVariantList &oldValues) { runUpdate(ukDelete, oldValues, QVariantList()); }

void TQuery::ApplyOne(TUpdateStatus status, const QVariantList &oldValues, const QVariantList &newValues)
{
    switch (status) {
    case usModified: runUpdate(ukModify, oldValues, newValues); break;
    case usInserted: runUpdate(ukInsert, oldValues, newValues); break;
    case usDeleted: runUpdate(ukDelete, oldValues, newValues); break;
    case usUnmodified: break;
    }
}

namespace {

// A statement that gives rows begins with one of these; on a server it is told before
// it runs, as the embedded engine tells it before its first step. A CALL gives the row of
// its procedure's OUT arguments.
bool givesRows(const QString &sql)
{
    // Comments before the statement's first word (the module's "/* Clausula */") are no part of it.
    static const QRegularExpression leadingComments(QStringLiteral("^(\\s+|/\\*.*?\\*/|--[^\\n]*(\\n|$))*"),
                                                    QRegularExpression::DotMatchesEverythingOption);
    const QString first = QString(sql)
                              .remove(leadingComments)
                              .section(QRegularExpression(QStringLiteral("[\\s(]")), 0, 0, QString::SectionSkipEmpty)
                              .toUpper();
    return first == QLatin1String("SELECT") || first == QLatin1String("WITH") || first == QLatin1String("VALUES")
        || first == QLatin1String("SHOW") || first == QLatin1String("TABLE") || first == QLatin1String("CALL");
}

QVariant typedNull(TFieldType type)
{
    switch (CategoryOf(type)) {
    case TFieldCategory::Integer:
    case TFieldCategory::Boolean: return QVariant(QMetaType::fromType<qlonglong>());
    case TFieldCategory::Float:
    case TFieldCategory::Currency: return QVariant(QMetaType::fromType<double>());
    case TFieldCategory::DateTime: return QVariant(QMetaType::fromType<QDateTime>());
    case TFieldCategory::String: return QVariant(QMetaType::fromType<QString>());
    default: return QVariant();
    }
}

} // namespace

QVariantList TQuery::serverValues() const
{
    QVariantList values;
    values.reserve(Params.Count());
    for (const auto &p : Params) {
        if (!p->Bound() && p->DataType() == ftUnknown)
            throw EDatabaseError(QStringLiteral("Nenhum valor para o parâmetro '%1'\n\nComando SQL:\n%2")
                                     .arg(p->Name(), describe(m_cursor->translation, SQL.Text())));
        const QVariant value = p->Value();
        if (value.isNull()) {
            // A Null goes with its parameter's type, which the server cannot tell from
            // ":x IS NULL" alone.
            values << typedNull(p->DataType());
            continue;
        }
        const bool dated = (p->DataType() == ftDate || p->DataType() == ftDateTime) && !value.isNull()
                        && value.typeId() == QMetaType::Double;
        if (dated && p->DataType() == ftDate)
            values << QVariant(SerialToDateTime(value.toDouble()).date());
        else if (dated)
            values << QVariant(SerialToDateTime(value.toDouble()));
        else
            values << value;
    }
    return values;
}

ServerResult TQuery::runOnServer(PgConnection &server)
{
    const QVariantList values = serverValues();
    const QString &sql = m_cursor->translation.sql;
    // Parsed and planned once from its second run on, as the embedded engine keeps it compiled.
    if (m_cursor->serverOf != &server || m_cursor->serverStatement.isEmpty()) {
        if (!m_cursor->ranOnce) {
            m_cursor->ranOnce = true;
            return server.Query(sql, values);
        }
        m_cursor->serverStatement = server.Prepare(sql, values);
        m_cursor->serverOf = &server;
    }
    return server.QueryPrepared(m_cursor->serverStatement, sql, values);
}

std::vector<TDataSet::ColumnDef> TQuery::openOnServer()
{
    const QString shown = describe(m_cursor->translation, SQL.Text());
    if (m_cursor->translation.call || !givesRows(m_cursor->translation.sql))
        throw EDatabaseError(QStringLiteral("%1: o comando não retorna registros\n\nComando SQL:\n%2").arg(DescribeForError(), shown));
    if (m_cursor->translation.beforeRun)
        m_cursor->translation.beforeRun(*m_cursor->database);
    m_cursor->serverRows.emplace(runOnServer(*m_cursor->database->Server()));
    m_cursor->serverNext = 0;
    m_cursor->reading = true;
    const ServerResult &rows = *m_cursor->serverRows;
    std::vector<ColumnDef> columns;
    const int n = rows.columnCount();
    columns.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        int size = 0;
        const QByteArray declared = rows.declaredType(i);
        const TFieldType type = typeFromDecl(declared.isEmpty() ? nullptr : declared.constData(), size);
        // The server folds a name written without quotes to lower case where Oracle, and the
        // statements of the embedded engine, give it in upper case.
        const QString name = rows.columnName(i);
        columns.push_back({name == name.toLower() ? name.toUpper() : name, type, size});
    }
    m_cursor->database->registerDataSet(this);
    return columns;
}

namespace {

// A server's row into a packed record, as the embedded engine's rows go.
class PackedSink : public CellSink {
public:
    explicit PackedSink(detail::PackedWriter &out) : m_out(out) {}
    void null() override { m_out.null(); }
    void integer(qint64 value) override { m_out.integer(value); }
    void real(double value) override { m_out.real(value); }
    void text(const char *bytes, quint32 length) override { m_out.bytes(3, bytes, length); }
    void blob(const char *bytes, quint32 length) override { m_out.bytes(4, bytes, length); }

private:
    detail::PackedWriter &m_out;
};

} // namespace

bool TQuery::appendServerRow(const ServerResult &result, int row)
{
    detail::RecordStore &store = Store();
    const int n = result.columnCount();
    detail::PackedEntries entries(n);
    detail::PackedWriter out(store, n, entries);
    PackedSink sink(out);
    result.readRow(row, sink);
    return keepPacked(out);
}

bool TQuery::fetchFromServer(int count)
{
    const ServerResult &rows = *m_cursor->serverRows;
    const int total = rows.rowCount();
    for (int r = 0; (count < 0 || r < count) && m_cursor->serverNext < total; ++r) {
        const int row = m_cursor->serverNext++;
        // A row too big to pack, or one with calculated fields, is kept as a list of values.
        if ((OnCalcFields && Fields.Count() > rows.columnCount()) || !appendServerRow(rows, row))
            AppendFetchedRow(rows.rowValues(row));
    }
    if (m_cursor->serverNext < total)
        return true;
    m_cursor->rewind();
    return false;
}

} // namespace db
