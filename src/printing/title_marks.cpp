/*
 * Writes the print marks on rows of TITULO_RECEBER and decides when they become permanent. A
 * MarkTransaction is opened first, as a transaction or a savepoint; the updates TitleMarks then
 * runs on "Data_Base" fall inside it when it was opened on that same database. TitleMarks neither
 * opens nor ends a transaction itself. Unless commit() or keep() is called before the
 * MarkTransaction leaves scope, its destructor takes the marks back.
 */
#include "src/printing/title_marks.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

namespace quira::printing {

namespace {

const QString kSavepoint = QStringLiteral("quira_marcas_impressao");

const QString kSqlMarcaBoleto = QStringLiteral(
    "update QUIRA_FIN.TITULO_RECEBER set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = :situacao"
    " where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber");
// The condition on 'G' lets the affected-row count tell whether the mark was made: a title already
// at 'I' matches no row.
const QString kSqlMarcaDuplicata = QStringLiteral(
    "update QUIRA_FIN.TITULO_RECEBER set SITUACAO_DUPLICATA = 'I'"
    " where SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber and SITUACAO_DUPLICATA = 'G'");

db::TDatabase &databaseNamed(const QString &name) { return db::TQuery(name).Database(); }

void run(const QString &databaseName, const QString &sql)
{
    db::TQuery q(databaseName);
    q.SQL.SetText(sql);
    q.ExecSQL();
}

// Through the connection, which then knows its transaction ended: a server's connection
// told of a commit only by its text would go on taking the next marks for a savepoint.
void commitOf(db::TDatabase &database)
{
    // Only an unconfirmed commit is translated; other database errors reach the caller unchanged.
    try {
        database.Commit();
    } catch (const db::ECommitUnconfirmed &) {
        throw MarksUnconfirmed(QStringLiteral("A conexão com o servidor de banco de dados caiu na gravação, e o "
                                              "servidor não confirmou se a fez: a próxima impressão destes "
                                              "formulários diz o que ficou gravado."));
    }
}

} // namespace

MarkTransaction::MarkTransaction(const QString &databaseName) : m_databaseName(databaseName)
{
    db::TDatabase &database = databaseNamed(m_databaseName);
    // Decided once, at opening: it records whether the transaction belongs to the host, and both
    // end() and the destructor act on it.
    m_savepoint = database.InTransaction();
    if (m_savepoint)
        run(m_databaseName, QStringLiteral("SAVEPOINT ") + kSavepoint);
    else
        database.StartTransaction();
    m_open = true;
}

MarkTransaction::~MarkTransaction()
{
    if (!m_open)
        return;
    try {
        if (m_savepoint) {
            // Rolling back to a savepoint leaves it defined, so it is released as well and the
            // host's transaction goes on without it.
            run(m_databaseName, QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
            run(m_databaseName, QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
        } else {
            db::TDatabase &database = databaseNamed(m_databaseName);
            if (database.InTransaction())
                database.Rollback();
        }
    } catch (...) {
        // Already unwinding from the error that is being reported.
    }
}

// With a savepoint, keep() only releases it and the host commits later, while commit() also
// commits the host's work. Without one, both commit.
void MarkTransaction::end(bool commitAll)
{
    if (!m_open)
        return;
    // Cleared before anything is sent, so a second call returns at once and the destructor does
    // not try to undo a commit whose outcome may be unknown.
    m_open = false;
    if (m_savepoint)
        run(m_databaseName, QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
    db::TDatabase &database = databaseNamed(m_databaseName);
    if ((commitAll || !m_savepoint) && database.InTransaction())
        commitOf(database);
}

void MarkTransaction::commit() { end(true); }

void MarkTransaction::keep() { end(false); }

TitleMarks::TitleMarks() = default;
TitleMarks::~TitleMarks() = default;

void TitleMarks::boletoImpresso(const QVariant &sequencialTituloReceber, qint64 numeroBanco)
{
    // Built on the first mark and reused afterwards; only the parameters change from title to
    // title.
    if (!m_boleto) {
        m_boleto = std::make_unique<db::TQuery>(QStringLiteral("Data_Base"));
        m_boleto->SQL.SetText(kSqlMarcaBoleto);
    }
    m_boleto->ParamByName(QStringLiteral("numero_titulo_banco"))->SetAsString(QString::number(numeroBanco));
    m_boleto->ParamByName(QStringLiteral("situacao"))->SetAsString(QStringLiteral("I"));
    m_boleto->ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetValue(sequencialTituloReceber);
    m_boleto->ExecSQL();
}

bool TitleMarks::duplicataImpressa(const QVariant &sequencialTituloReceber)
{
    if (!m_duplicata) {
        m_duplicata = std::make_unique<db::TQuery>(QStringLiteral("Data_Base"));
        m_duplicata->SQL.SetText(kSqlMarcaDuplicata);
    }
    m_duplicata->ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetValue(sequencialTituloReceber);
    m_duplicata->ExecSQL();
    // False also covers a key that matches no title.
    return m_duplicata->RowsAffected() == 1;
}

} // namespace quira::printing
