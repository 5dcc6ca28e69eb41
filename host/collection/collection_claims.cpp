#include "host/collection/collection_claims.h"

#include "host/collection/collection_titles.h"
#include "host/statement.h"

#include "platform/db/field.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/file_errors.h"
#include "platform/rtl/final_name.h"
#include "platform/rtl/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace host::collection {

namespace {

const QString kSqlClaimKeys =
    QStringLiteral("select SEQUENCIAL_ENVIO from QUIRA_FIN.ENVIO_COBRANCA order by SEQUENCIAL_ENVIO");
const QString kSqlClaimColumns = QStringLiteral(
    "select SEQUENCIAL_ENVIO, SEQUENCIAL_CONTA_CORRENTE, NUMERO_ARQUIVO, SITUACAO, CAMINHO_ARQUIVO,"
    " ARQUIVO_TEMPORARIO, ESTACAO, INICIO, MARCA_RESERVA from QUIRA_FIN.ENVIO_COBRANCA");
const QString kSqlClaimByKey = kSqlClaimColumns + QStringLiteral(" where SEQUENCIAL_ENVIO = :envio");
const QString kSqlClaimOfFile = kSqlClaimColumns + QStringLiteral(" where CAMINHO_ARQUIVO = :arquivo");
const QString kSqlClaimKey = QStringLiteral("select QUIRA_FIN.SQ_ENVIO_COBRANCA.NEXTVAL as CHAVE from DUAL");
const QString kSqlNameTaken = QStringLiteral(
    "select count(*) N from (select 1 from QUIRA_FIN.TITULO_RECEBER where NOME_ARQUIVO_COBRANCA = :arquivo"
    " union all select 1 from QUIRA_FIN.ENVIO_COBRANCA where CAMINHO_ARQUIVO = :arquivo)");
const QString kSqlTakeTitle = QStringLiteral(
    "update QUIRA_FIN.TITULO_RECEBER set NOME_ARQUIVO_COBRANCA = :arquivo"
    " where SEQUENCIAL_TITULO_RECEBER = :titulo and NOME_ARQUIVO_COBRANCA is null");
const QString kSqlNextFileNumber = QStringLiteral(
    "update QUIRA_FIN.PARAMETRO_COBRANCA set NUMERO_ARQUIVO = NVL(NUMERO_ARQUIVO, 0) + 1"
    " where SEQUENCIAL_CONTA_CORRENTE = :conta");
const QString kSqlFileNumber = QStringLiteral(
    "select NUMERO_ARQUIVO from QUIRA_FIN.PARAMETRO_COBRANCA where SEQUENCIAL_CONTA_CORRENTE = :conta");
const QString kSqlTakeClaim = QStringLiteral(
    "insert into QUIRA_FIN.ENVIO_COBRANCA (SEQUENCIAL_ENVIO, SEQUENCIAL_CONTA_CORRENTE, NUMERO_ARQUIVO, SITUACAO,"
    " CAMINHO_ARQUIVO, ARQUIVO_TEMPORARIO, USUARIO, ESTACAO, INICIO, MARCA_RESERVA)"
    " values (:envio, :conta, :numero, 'G', :arquivo, :temporario, USER, :estacao, :inicio, :marca)");
const QString kSqlClaimWhole =
    QStringLiteral("update QUIRA_FIN.ENVIO_COBRANCA set SITUACAO = 'R' where SEQUENCIAL_ENVIO = :envio");
const QString kSqlDropClaim = QStringLiteral("delete from QUIRA_FIN.ENVIO_COBRANCA where SEQUENCIAL_ENVIO = :envio");
const QString kSqlTitleCount =
    QStringLiteral("select count(*) N from QUIRA_FIN.TITULO_RECEBER where NOME_ARQUIVO_COBRANCA = :arquivo");
const QString kSqlReleaseTitles = QStringLiteral(
    "update QUIRA_FIN.TITULO_RECEBER set NOME_ARQUIVO_COBRANCA = null where NOME_ARQUIVO_COBRANCA = :arquivo");
const QString kSqlReleaseNumber = QStringLiteral(
    "update QUIRA_FIN.PARAMETRO_COBRANCA set NUMERO_ARQUIVO = :anterior"
    " where SEQUENCIAL_CONTA_CORRENTE = :conta and NUMERO_ARQUIVO = :numero");

// A day's files are numbered 01 to 99, as the banks' transfer programs take them.
constexpr int kFilesADay = 99;

QString since(const FileClaim &claim) { return claim.since.toString(QStringLiteral("dd/MM/yyyy HH:mm")); }

QString interrompidaAntesDeCompleta(const FileClaim &claim, int titles, bool removed)
{
    QString text = QStringLiteral("A remessa de cobrança %1 iniciada em %2 pela estação %3 foi interrompida antes de o "
                                  "arquivo ficar completo: nenhum arquivo foi entregue ao banco, e os seus %4 "
                                  "título(s) voltaram a ficar por enviar.")
                       .arg(QDir::toNativeSeparators(claim.path), since(claim), claim.station)
                       .arg(titles);
    if (removed)
        text += QStringLiteral(" O arquivo incompleto %1 foi apagado.").arg(QDir::toNativeSeparators(claim.temporary));
    return text;
}

QString interrompidaAntesDoNome(const FileClaim &claim, int titles)
{
    return QStringLiteral("A remessa de cobrança %1 iniciada em %2 pela estação %3 foi interrompida depois de o arquivo "
                          "ficar completo: o arquivo, com os seus %4 título(s), recebeu agora o seu nome na pasta.")
        .arg(QDir::toNativeSeparators(claim.path), since(claim), claim.station)
        .arg(titles);
}

QString nomeRecusado(const FileClaim &claim, int titles, const QString &cause)
{
    return QStringLiteral("A remessa de cobrança %1 iniciada em %2 pela estação %3 ficou completa, mas não pôde "
                          "receber o seu nome: %4. Nenhum arquivo foi entregue ao banco: o arquivo foi apagado, e os "
                          "seus %5 título(s) voltaram a ficar por enviar.")
        .arg(QDir::toNativeSeparators(claim.path), since(claim), claim.station, cause)
        .arg(titles);
}

QString pastaInacessivel(const FileClaim &claim)
{
    return QStringLiteral("A remessa de cobrança %1 iniciada em %2 pela estação %3 ficou completa, mas a pasta %4 não "
                          "está acessível: a remessa será conferida de novo quando a pasta voltar.")
        .arg(QDir::toNativeSeparators(claim.path), since(claim), claim.station,
             QDir::toNativeSeparators(rtl::folderOf(claim.path)));
}

QString fileName(const QDate &day, int counter)
{
    return QStringLiteral("CB%1%2.REM").arg(day.toString(QStringLiteral("ddMM"))).arg(counter, 2, 10, QLatin1Char('0'));
}

// No bank's transfer program takes a file whose name starts with a dot and ends past the
// extension it looks for.
QString hiddenName(const QString &path, qint64 key)
{
    const QFileInfo file(path);
    return file.absolutePath() + QStringLiteral("/.%1.cobranca-%2.parcial").arg(file.fileName()).arg(key);
}

template <class Work>
void inTransaction(db::TDatabase &database, Work work)
{
    database.StartTransaction();
    try {
        work();
        database.Commit();
    } catch (...) {
        if (database.InTransaction())
            database.Rollback();
        throw;
    }
}

FileClaim claimOf(const db::TQuery &q)
{
    FileClaim claim;
    claim.key = q.FieldByName(QStringLiteral("SEQUENCIAL_ENVIO"))->AsLargeInt();
    claim.account = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsLargeInt();
    claim.number = q.FieldByName(QStringLiteral("NUMERO_ARQUIVO"))->AsInteger();
    claim.whole = q.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("R");
    claim.path = q.FieldByName(QStringLiteral("CAMINHO_ARQUIVO"))->AsString();
    claim.temporary = q.FieldByName(QStringLiteral("ARQUIVO_TEMPORARIO"))->AsString();
    claim.station = q.FieldByName(QStringLiteral("ESTACAO"))->AsString();
    claim.since = q.FieldByName(QStringLiteral("INICIO"))->AsDateTime();
    claim.mark = q.FieldByName(QStringLiteral("MARCA_RESERVA"))->AsString();
    return claim;
}

int titlesIn(db::TDatabase &database, const QString &path)
{
    Statement q(database, kSqlTitleCount);
    q.ParamByName(QStringLiteral("arquivo"))->SetAsString(path);
    q.Open();
    return q.FieldByName(QStringLiteral("N"))->AsInteger();
}

// The day's first name no title, claim or file of the folder has.
QString freeName(db::TDatabase &database, const QString &folder)
{
    const QDate today = rtl::Clock::workstationToday();
    Statement taken(database, kSqlNameTaken);
    for (int counter = 1; counter <= kFilesADay; ++counter) {
        const QString path = QDir(folder).filePath(fileName(today, counter));
        taken.Close();
        taken.ParamByName(QStringLiteral("arquivo"))->SetAsString(path);
        taken.Open();
        if (taken.FieldByName(QStringLiteral("N"))->AsInteger() == 0 && !QFileInfo::exists(path))
            return path;
    }
    throw CollectionError(QStringLiteral("A pasta de remessa %1 já tem %2 remessas de cobrança de hoje.")
                              .arg(QDir::toNativeSeparators(folder))
                              .arg(kFilesADay));
}

void takeTitles(db::TDatabase &database, const std::vector<qint64> &keys, const QString &path)
{
    Statement take(database, kSqlTakeTitle);
    for (qint64 key : keys) {
        take.ParamByName(QStringLiteral("arquivo"))->SetAsString(path);
        take.ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(key);
        take.ExecSQL();
        if (take.RowsAffected() != 1)
            throw CollectionError(QStringLiteral("O título %1 acaba de ser enviado ao banco por outra estação.")
                                      .arg(receivable(database, key).number));
    }
}

int nextFileNumber(db::TDatabase &database, qint64 account)
{
    Statement next(database, kSqlNextFileNumber);
    next.ParamByName(QStringLiteral("conta"))->SetAsLargeInt(account);
    next.ExecSQL();
    Statement number(database, kSqlFileNumber);
    number.ParamByName(QStringLiteral("conta"))->SetAsLargeInt(account);
    number.Open();
    return number.FieldByName(QStringLiteral("NUMERO_ARQUIVO"))->AsInteger();
}

qint64 nextClaimKey(db::TDatabase &database)
{
    Statement q(database, kSqlClaimKey);
    q.Open();
    return q.FieldByName(QStringLiteral("CHAVE"))->AsLargeInt();
}

// Runs `sql` with the claim's values in the parameters it names.
void execute(db::TDatabase &database, const QString &sql, const FileClaim &claim)
{
    Statement q(database, sql);
    const auto bind = [&q](const char *name, const QVariant &value) {
        if (db::TParam *p = q.Params.FindParam(QLatin1String(name)))
            p->SetValue(value);
    };
    bind("envio", claim.key);
    bind("conta", claim.account);
    bind("numero", claim.number);
    bind("anterior", claim.number - 1);
    bind("arquivo", claim.path);
    bind("temporario", claim.temporary);
    bind("estacao", claim.station);
    bind("inicio", claim.since);
    bind("marca", claim.mark);
    q.ExecSQL();
}

// The claim's hidden file, and what the file writer, cut off inside it, left beside it.
bool removeHidden(const FileClaim &claim)
{
    if (claim.temporary.isEmpty())
        return false;
    rtl::removeLeftovers(claim.temporary);
    return QFile::remove(claim.temporary);
}

} // namespace

CollectionClaims::CollectionClaims(db::TDatabase &database)
    : m_database(database), m_locks(database, kCollectionClaims)
{
}

std::optional<FileClaim> CollectionClaims::row(const QString &sql, const QString &param, const QVariant &value)
{
    Statement q(m_database, sql);
    q.ParamByName(param)->SetValue(value);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return claimOf(q);
}

// The lock comes first: whoever holds it is the only one to change the claim, and the
// claim read under it is the one to go by.
void CollectionClaims::mendAbandoned(const Tell &tell)
{
    std::vector<qint64> keys;
    {
        Statement q(m_database, kSqlClaimKeys);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            keys.push_back(q.FieldByName(QStringLiteral("SEQUENCIAL_ENVIO"))->AsLargeInt());
    }
    for (const qint64 key : keys) {
        if (m_locks.holds(key) || !m_locks.take(key))
            continue;
        // Read again under the lock: its run may have ended well since the keys were read.
        // Its lock free on a copy of the database proves nothing of its run, whose files
        // are not this program's to touch.
        const auto claim = row(kSqlClaimByKey, QStringLiteral("envio"), key);
        if (claim && m_locks.holderGone(claim->mark))
            mend(*claim, tell);
        else
            m_locks.release(key);
    }
}

std::optional<FileClaim> CollectionClaims::writing(const QString &path)
{
    return row(kSqlClaimOfFile, QStringLiteral("arquivo"), path);
}

// The run was cut off before its file was known whole: nothing reached the bank, and the
// part of the file it wrote goes.
void CollectionClaims::mend(const FileClaim &claim, const Tell &tell)
{
    const int titles = titlesIn(m_database, claim.path);
    if (claim.whole)
        return mendWhole(claim, titles, tell);
    const bool removed = removeHidden(claim);
    if (letGo(claim))
        tell(interrompidaAntesDeCompleta(claim, titles, removed));
}

// The file was whole under its hidden name when its run was cut off: it takes its name
// now, unless its run gave it already.
void CollectionClaims::mendWhole(const FileClaim &claim, int titles, const Tell &tell)
{
    if (QFileInfo::exists(claim.temporary)) {
        // Cut off between the file's second name and the end of its first.
        if (rtl::sameFile(claim.temporary, claim.path)) {
            QFile::remove(claim.temporary);
            return confirm(claim);
        }
        const int error = rtl::giveFinalName(claim.temporary, claim.path);
        if (error == 0) {
            confirm(claim);
            return tell(interrompidaAntesDoNome(claim, titles));
        }
        if (release(claim))
            tell(nomeRecusado(claim, titles, rtl::fileErrorCause(error, rtl::folderOf(claim.path))));
        return;
    }
    // A folder not there now (a share not mounted) may hold the file all the same: the
    // claim stays for a later look.
    if (!QFileInfo(rtl::folderOf(claim.path)).isDir()) {
        m_locks.release(claim.key);
        return tell(pastaInacessivel(claim));
    }
    confirm(claim);
}

FileClaim CollectionClaims::take(qint64 account, const QString &folder, const std::vector<qint64> &keys)
{
    FileClaim claim;
    claim.account = account;
    claim.station = db::ClaimLocks::thisStation();
    claim.mark = m_locks.holderMark();
    claim.since = rtl::Clock::workstationNow();
    try {
        inTransaction(m_database, [&] {
            // No other run knows the key before the commit: the lock is free.
            claim.key = nextClaimKey(m_database);
            if (!m_locks.take(claim.key))
                throw CollectionError(QStringLiteral("Outra estação reservou a mesma remessa de cobrança: envie de novo."));
            claim.path = freeName(m_database, folder);
            claim.temporary = hiddenName(claim.path, claim.key);
            takeTitles(m_database, keys, claim.path);
            claim.number = nextFileNumber(m_database, account);
            execute(m_database, kSqlTakeClaim, claim);
        });
    } catch (...) {
        m_locks.release(claim.key);
        throw;
    }
    return claim;
}

void CollectionClaims::markWhole(FileClaim &claim)
{
    execute(m_database, kSqlClaimWhole, claim);
    claim.whole = true;
}

void CollectionClaims::confirm(const FileClaim &claim)
{
    try {
        execute(m_database, kSqlDropClaim, claim);
    } catch (const std::exception &) {
        // The file has its name: a claim left behind is let go by the next look, which
        // finds the hidden name gone.
    }
    m_locks.release(claim.key);
}

bool CollectionClaims::release(const FileClaim &claim)
{
    removeHidden(claim);
    return letGo(claim);
}

bool CollectionClaims::letGo(const FileClaim &claim)
{
    try {
        inTransaction(m_database, [&] {
            execute(m_database, kSqlReleaseTitles, claim);
            execute(m_database, kSqlReleaseNumber, claim);
            execute(m_database, kSqlDropClaim, claim);
        });
    } catch (const std::exception &) {
        // The claim stays, held until this program lets go of its claims: the next look
        // then lets the titles go.
        return false;
    }
    m_locks.release(claim.key);
    return true;
}

} // namespace host::collection
