#include "host/collection/collection_sending.h"

#include "host/collection/collection_files.h"
#include "host/collection/collection_titles.h"
#include "host/statement.h"
#include "host/host_session.h"

#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/rtl/clock.h"
#include "src/collection/cobranca.h"
#include "src/collection/titulo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <memory>
#include <sqlite3.h>

namespace host::collection {

using namespace quira::collection;

namespace {

const QString kSqlParameters = QStringLiteral(
    "select LAYOUT_ARQUIVO, NUMERO_ARQUIVO, DIRETORIO_ARQUIVO_REMESSA from QUIRA_FIN.PARAMETRO_COBRANCA"
    " where SEQUENCIAL_CONTA_CORRENTE = :conta");
const QString kSqlFileTaken =
    QStringLiteral("select count(*) N from QUIRA_FIN.TITULO_RECEBER where NOME_ARQUIVO_COBRANCA = :arquivo");
const QString kSqlClaimTitle = QStringLiteral(
    "update QUIRA_FIN.TITULO_RECEBER set NOME_ARQUIVO_COBRANCA = :arquivo"
    " where SEQUENCIAL_TITULO_RECEBER = :titulo and NOME_ARQUIVO_COBRANCA is null");
const QString kSqlNextFileNumber = QStringLiteral(
    "update QUIRA_FIN.PARAMETRO_COBRANCA set NUMERO_ARQUIVO = NVL(NUMERO_ARQUIVO, 0) + 1"
    " where SEQUENCIAL_CONTA_CORRENTE = :conta");
const QString kSqlFileNumber = QStringLiteral(
    "select NUMERO_ARQUIVO from QUIRA_FIN.PARAMETRO_COBRANCA where SEQUENCIAL_CONTA_CORRENTE = :conta");
const QString kSqlReleaseTitles = QStringLiteral(
    "update QUIRA_FIN.TITULO_RECEBER set NOME_ARQUIVO_COBRANCA = null where NOME_ARQUIVO_COBRANCA = :arquivo");
const QString kSqlReleaseNumber = QStringLiteral(
    "update QUIRA_FIN.PARAMETRO_COBRANCA set NUMERO_ARQUIVO = :anterior"
    " where SEQUENCIAL_CONTA_CORRENTE = :conta and NUMERO_ARQUIVO = :numero");
const QString kSqlDemoFolder = QStringLiteral(
    "update QUIRA_FIN.PARAMETRO_COBRANCA set DIRETORIO_ARQUIVO_REMESSA = :pasta"
    " where DIRETORIO_ARQUIVO_REMESSA = '/tmp/'");

// A day's files are numbered 01 to 99, as the banks' transfer programs take them.
constexpr int kFilesADay = 99;
// How long a claim waits for another station's, and between its tries.
constexpr qint64 kBusyWaitMs = 10000;
constexpr unsigned long kBusyRetryMs = 20;

struct AccountFiles {
    qint64 account = 0;
    QString folder;
    TLayoutArquivo layout = TLayoutArquivo::laCNAB400;
};

struct Claim {
    QString path;
    int number = 0;
};

// The titles to send, all of one account and none sent before.
qint64 accountOf(db::TDatabase &database, const std::vector<qint64> &keys)
{
    if (keys.empty())
        throw CollectionError(QStringLiteral("Marque os títulos a enviar ao banco."));
    qint64 account = 0;
    for (qint64 key : keys) {
        const Receivable title = receivable(database, key);
        if (!title.remittance.isEmpty())
            throw CollectionError(QStringLiteral("O título %1 já foi enviado ao banco na remessa %2.")
                                      .arg(title.number, QFileInfo(title.remittance).fileName()));
        if (account != 0 && title.account != account)
            throw CollectionError(QStringLiteral("Os títulos marcados são de contas de cobrança diferentes: "
                                                 "uma remessa leva os títulos de uma conta só."));
        account = title.account;
    }
    return account;
}

AccountFiles accountFiles(db::TDatabase &database, qint64 account)
{
    Statement q(database, kSqlParameters);
    q.ParamByName(QStringLiteral("conta"))->SetAsLargeInt(account);
    q.Open();
    AccountFiles files{account};
    files.folder = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DIRETORIO_ARQUIVO_REMESSA"))->AsString().trimmed();
    if (files.folder.isEmpty())
        throw CollectionError(QStringLiteral("A conta de cobrança destes títulos não tem a pasta dos arquivos de "
                                             "remessa: cadastre-a para enviá-los."));
    if (!QDir().mkpath(files.folder))
        throw CollectionError(QStringLiteral("Não foi possível criar a pasta de remessa %1.")
                                  .arg(QDir::toNativeSeparators(files.folder)));
    if (q.FieldByName(QStringLiteral("LAYOUT_ARQUIVO"))->AsString().contains(QLatin1String("240")))
        files.layout = TLayoutArquivo::laCNAB240;
    return files;
}

QString fileName(const QDate &day, int counter)
{
    return QStringLiteral("CB%1%2.REM").arg(day.toString(QStringLiteral("ddMM"))).arg(counter, 2, 10, QLatin1Char('0'));
}

// In one transaction: the file's name free in the folder and among the titles sent, the
// titles still unsent taken for it, and the account's next file number. Empty path when
// the name was taken meanwhile.
Claim claimFor(db::TDatabase &database, const AccountFiles &files, const std::vector<qint64> &keys,
               const QString &path)
{
    database.StartTransaction();
    try {
        Statement taken(database, kSqlFileTaken);
        taken.ParamByName(QStringLiteral("arquivo"))->SetAsString(path);
        taken.Open();
        if (taken.FieldByName(QStringLiteral("N"))->AsInteger() > 0 || QFileInfo::exists(path)) {
            database.Rollback();
            return {};
        }
        Statement take(database, kSqlClaimTitle);
        for (qint64 key : keys) {
            take.ParamByName(QStringLiteral("arquivo"))->SetAsString(path);
            take.ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(key);
            take.ExecSQL();
            if (take.RowsAffected() != 1)
                throw CollectionError(QStringLiteral("O título %1 acaba de ser enviado ao banco por outra estação.")
                                          .arg(receivable(database, key).number));
        }
        Statement next(database, kSqlNextFileNumber);
        next.ParamByName(QStringLiteral("conta"))->SetAsLargeInt(files.account);
        next.ExecSQL();
        Statement number(database, kSqlFileNumber);
        number.ParamByName(QStringLiteral("conta"))->SetAsLargeInt(files.account);
        number.Open();
        const Claim claimed{path, number.FieldByName(QStringLiteral("NUMERO_ARQUIVO"))->AsInteger()};
        database.Commit();
        return claimed;
    } catch (...) {
        if (database.InTransaction())
            database.Rollback();
        throw;
    }
}

// A claim that meets another station's at the same moment is ended by the database with
// its lock busy, rather than left to wait (the two would wait on each other): it is made
// again for a while, and then finds the titles the other station took.
Claim claimWaiting(db::TDatabase &database, const AccountFiles &files, const std::vector<qint64> &keys,
                   const QString &path)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            return claimFor(database, files, keys, path);
        } catch (const db::EDatabaseError &e) {
            if ((e.EngineCode() & 0xFF) != SQLITE_BUSY || waited.elapsed() > kBusyWaitMs)
                throw;
        }
        QThread::msleep(kBusyRetryMs);
    }
}

Claim claim(db::TDatabase &database, const AccountFiles &files, const std::vector<qint64> &keys)
{
    const QDate today = rtl::Clock::workstationToday();
    for (int counter = 1; counter <= kFilesADay; ++counter) {
        const Claim claimed = claimWaiting(database, files, keys, QDir(files.folder).filePath(fileName(today, counter)));
        if (!claimed.path.isEmpty())
            return claimed;
    }
    throw CollectionError(QStringLiteral("A pasta de remessa %1 já tem %2 remessas de cobrança de hoje.")
                              .arg(QDir::toNativeSeparators(files.folder))
                              .arg(kFilesADay));
}

void release(db::TDatabase &database, const AccountFiles &files, const Claim &claimed)
{
    database.StartTransaction();
    try {
        Statement titles(database, kSqlReleaseTitles);
        titles.ParamByName(QStringLiteral("arquivo"))->SetAsString(claimed.path);
        titles.ExecSQL();
        Statement number(database, kSqlReleaseNumber);
        number.ParamByName(QStringLiteral("anterior"))->SetAsInteger(claimed.number - 1);
        number.ParamByName(QStringLiteral("conta"))->SetAsLargeInt(files.account);
        number.ParamByName(QStringLiteral("numero"))->SetAsInteger(claimed.number);
        number.ExecSQL();
        database.Commit();
    } catch (...) {
        if (database.InTransaction())
            database.Rollback();
        throw;
    }
}

} // namespace

SentRemittance sendRemittance(db::TDatabase &database, const std::vector<qint64> &keys)
{
    const AccountFiles files = accountFiles(database, accountOf(database, keys));
    // Every title laid out before any is claimed: one the bank could not take stops the
    // file before it has a name.
    auto cobranca = std::make_unique<TcbCobranca>();
    for (qint64 key : keys) {
        TcbTitulo titulo;
        fillTitle(database, key, titulo);
        cobranca->Titulos.Add(titulo);
    }
    cobranca->LayoutArquivo = files.layout;
    cobranca->TipoMovimento = TTipoMovimento::tmRemessa;
    const Claim claimed = claim(database, files, keys);
    cobranca->NomeArquivo = claimed.path;
    cobranca->NumeroArquivo = claimed.number;
    cobranca->DataArquivo = rtl::Clock::workstationNow();
    if (const QString problem = writeRemittance(*cobranca); !problem.isEmpty()) {
        release(database, files, claimed);
        throw CollectionError(QStringLiteral("Remessa não gravada: %1").arg(problem));
    }
    return {claimed.path, remittanceSummary(*cobranca)};
}

void useOwnDemoCollectionFolder(HostSession &session)
{
    Statement q(session.database(), kSqlDemoFolder);
    q.ParamByName(QStringLiteral("pasta"))->SetAsString(HostSession::demoRemittanceFolder(session.databasePath()));
    q.ExecSQL();
}

} // namespace host::collection
