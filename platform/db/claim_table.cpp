/*
 * Keeps claims as table rows guarded by locks: the lock tells whether a run is alive, the row what
 * it claimed and how far it got. A run calls take, then set as it advances, then drop; leave frees
 * the locks alone. Both take and abandoned judge a row only under its key's lock, and hand a dead
 * run's row to the caller with that lock still held. Reads, updates and deletes carry the scope's
 * filter, so kinds sharing a table stay apart.
 */
#include "platform/db/claim_table.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/rtl/clock.h"

namespace db {

namespace {

// The statements are made of the caller's table and column names, never of values: every
// value is a parameter.
struct Statement : TQuery {
    Statement(TDatabase &database, const QString &sql)
    {
        SetDatabase(&database);
        SQL.SetText(sql);
    }
};

// The prefix keeps a caller's column from meeting the fixed parameters: a column ESTACAO becomes
// :c_estacao, apart from the :estacao that take binds itself.
QString parameterOf(const QString &column) { return QStringLiteral("c_") + column.toLower(); }

} // namespace

ClaimTable::ClaimTable(TDatabase &database, ClaimKind kind, QString table, QString keyColumn, QVariantMap scope)
    : m_database(database), m_locks(database, kind), m_table(std::move(table)), m_keyColumn(std::move(keyColumn)),
      m_scope(std::move(scope))
{
}

// The text begins with " and", so it must follow a condition: a scope of TIPO = 2 gives " and TIPO
// = :c_tipo", an empty one gives nothing. That is why abandoned() starts from "where 1 = 1".
QString ClaimTable::where() const
{
    QString text;
    for (auto it = m_scope.begin(); it != m_scope.end(); ++it)
        text += QStringLiteral(" and %1 = :%2").arg(it.key(), parameterOf(it.key()));
    return text;
}

void ClaimTable::bindScope(TQuery &q) const
{
    for (auto it = m_scope.begin(); it != m_scope.end(); ++it)
        q.ParamByName(parameterOf(it.key()))->SetValue(it.value());
}

std::optional<ClaimRow> ClaimTable::row(qint64 key)
{
    Statement q(m_database, QStringLiteral("select * from %1 where %2 = :chave").arg(m_table, m_keyColumn) + where());
    q.ParamByName(QStringLiteral("chave"))->SetAsLargeInt(key);
    bindScope(q);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    ClaimRow claim;
    claim.key = key;
    for (int i = 0; i < q.FieldCount(); ++i)
        claim.columns.insert(q.Fields[i]->FieldName().toUpper(), q.Fields[i]->Value());
    claim.situacao = claim.value("SITUACAO").toString();
    claim.usuario = claim.value("USUARIO").toString();
    claim.estacao = claim.value("ESTACAO").toString();
    if (const TField *inicio = q.FindField(QStringLiteral("INICIO")); inicio && !inicio->IsNull())
        claim.inicio = inicio->AsDateTime();
    return claim;
}

// The locks come first: whoever holds a key's lock is the only one to change its row, and
// the row read under it is the one to go by.
ClaimTable::Answer ClaimTable::take(const std::vector<qint64> &keys, const QVariantMap &values)
{
    std::vector<qint64> taken;
    const auto letGo = [&] { leave(taken); };
    for (const qint64 key : keys) {
        // A key held from before, such as one abandoned() returned, stays out of `taken`: a
        // failure below must not let go of a lock this call did not take.
        if (m_locks.holds(key))
            continue;
        bool locked = false;
        try {
            locked = m_locks.take(key);
        } catch (...) {
            letGo();
            throw;
        }
        if (!locked) {
            letGo();
            // The holder locks before it inserts, so its row may not be there yet; the answer then
            // carries the key alone.
            return {Outcome::Held, row(key).value_or(ClaimRow{key, {}, {}, {}, {}, {}})};
        }
        taken.push_back(key);
    }
    try {
        for (const qint64 key : keys)
            if (const auto left = row(key)) {
                // A row whose lock is free on this file but whose holder may still be at work
                // on another (this file a copy of its database) is held, not left.
                if (!holderGone(*left)) {
                    letGo();
                    return {Outcome::Held, *left};
                }
                // Its lock stays this run's, for the mending; the others go.
                std::erase(taken, key);
                // With 4, 7 and 9 newly locked and a row left for 7, this releases 4 and 9 and
                // keeps 7. The caller must drop 7's row before calling take again, or it gets the
                // same answer.
                letGo();
                return {Outcome::Abandoned, *left};
            }
        QStringList columns{m_keyColumn, QStringLiteral("SITUACAO"), QStringLiteral("USUARIO"),
                            QStringLiteral("ESTACAO"), QStringLiteral("INICIO"), QStringLiteral("MARCA_RESERVA")};
        QStringList params{QStringLiteral(":chave"), QStringLiteral("'G'"), QStringLiteral("USER"),
                           QStringLiteral(":estacao"), QStringLiteral(":inicio"), QStringLiteral(":marca")};
        // The scope goes in last and replaces a value of the same name, so a new row cannot fall
        // outside its kind's filter.
        QVariantMap all = values;
        for (auto it = m_scope.begin(); it != m_scope.end(); ++it)
            all.insert(it.key(), it.value());
        for (auto it = all.begin(); it != all.end(); ++it) {
            columns << it.key();
            params << QLatin1Char(':') + parameterOf(it.key());
        }
        const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(m_table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
        const QString station = ClaimLocks::thisStation();
        const QDateTime since = rtl::Clock::workstationNow();
        // This throws when the database file cannot be looked at; no row is written yet, and the
        // catch below lets go of the new locks.
        const QString mark = m_locks.holderMark();
        inTransaction(m_database, [&] {
            Statement insert(m_database, sql);
            for (const qint64 key : keys) {
                insert.ParamByName(QStringLiteral("chave"))->SetAsLargeInt(key);
                insert.ParamByName(QStringLiteral("estacao"))->SetAsString(station);
                insert.ParamByName(QStringLiteral("inicio"))->SetAsDateTime(since);
                insert.ParamByName(QStringLiteral("marca"))->SetAsString(mark);
                for (auto it = all.begin(); it != all.end(); ++it)
                    insert.ParamByName(parameterOf(it.key()))->SetValue(it.value());
                insert.ExecSQL();
            }
        });
    } catch (...) {
        letGo();
        throw;
    }
    return {Outcome::Taken, {}};
}

// The answer counts only under the claim's lock. A row without a mark gives an empty text, which
// ClaimLocks takes for a holder gone.
bool ClaimTable::holderGone(const ClaimRow &claim) const
{
    return m_locks.holderGone(claim.value("MARCA_RESERVA").toString());
}

std::vector<ClaimRow> ClaimTable::abandoned()
{
    std::vector<qint64> keys;
    {
        Statement q(m_database, QStringLiteral("select %2 from %1 where 1 = 1").arg(m_table, m_keyColumn) + where()
                                    + QStringLiteral(" order by %1").arg(m_keyColumn));
        bindScope(q);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            keys.push_back(q.Fields[0]->AsLargeInt());
    }
    std::vector<ClaimRow> left;
    for (const qint64 key : keys) {
        // A key already held is this run's own or was returned before, and one that cannot be
        // locked has a live holder: both are passed over. Each row returned keeps its lock until
        // the caller drops or leaves it.
        if (m_locks.holds(key) || !m_locks.take(key))
            continue;
        // Read again under the lock: its run may have ended well since the keys were read.
        if (const auto claim = row(key); claim && holderGone(*claim))
            left.push_back(*claim);
        else
            m_locks.release(key);
    }
    return left;
}

void ClaimTable::set(const std::vector<qint64> &keys, const QVariantMap &values)
{
    // `values` needs at least one column and none of the scope's: both name their parameters
    // alike, so the new value would end up in the filter too.
    QStringList assignments;
    for (auto it = values.begin(); it != values.end(); ++it)
        assignments << QStringLiteral("%1 = :%2").arg(it.key(), parameterOf(it.key()));
    Statement update(m_database, QStringLiteral("update %1 set %2 where %3 = :chave")
                                     .arg(m_table, assignments.join(QStringLiteral(", ")), m_keyColumn)
                                     + where());
    for (const qint64 key : keys) {
        update.ParamByName(QStringLiteral("chave"))->SetAsLargeInt(key);
        bindScope(update);
        for (auto it = values.begin(); it != values.end(); ++it)
            update.ParamByName(parameterOf(it.key()))->SetValue(it.value());
        update.ExecSQL();
    }
}

void ClaimTable::drop(const std::vector<qint64> &keys)
{
    // Rows go before locks: were a lock freed first, another run could take the key, find the row
    // and treat a finished claim as abandoned.
    try {
        inTransaction(m_database, [&] {
            Statement remove(m_database,
                             QStringLiteral("delete from %1 where %2 = :chave").arg(m_table, m_keyColumn) + where());
            for (const qint64 key : keys) {
                remove.ParamByName(QStringLiteral("chave"))->SetAsLargeInt(key);
                bindScope(remove);
                remove.ExecSQL();
            }
        });
    } catch (...) {
        // With the delete undone the rows remain, and freeing their locks lets a later run find
        // them as abandoned.
        leave(keys);
        throw;
    }
    leave(keys);
}

void ClaimTable::leave(const std::vector<qint64> &keys)
{
    for (const qint64 key : keys)
        m_locks.release(key);
}

} // namespace db
