/*
 * Writes marked receivables into one remittance file so that a send cut off at any step can be
 * sorted out later. A send first mends what earlier ones left, checks the titles and the account's
 * folder, lays the titles out and takes a claim. The file is written under the claim's temporary
 * name, forced to disk and read back; the claim is then marked whole in the database, and only
 * after that does the file get its final name and the claim its confirmation. Steps must stay in
 * this order, because mending decides by the database record.
 */
#include "host/collection/collection_sending.h"

#include "host/collection/collection_claims.h"
#include "host/collection/collection_files.h"
#include "host/collection/collection_titles.h"
#include "host/statement.h"
#include "host/host_session.h"

#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/pg_connection.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/file_errors.h"
#include "platform/rtl/final_name.h"
#include "src/collection/cobranca.h"
#include "src/collection/titulo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace host::collection {

using namespace quira::collection;

namespace {

const QString kSqlParameters = QStringLiteral(
    "select LAYOUT_ARQUIVO, NUMERO_ARQUIVO, DIRETORIO_ARQUIVO_REMESSA from QUIRA_FIN.PARAMETRO_COBRANCA"
    " where SEQUENCIAL_CONTA_CORRENTE = :conta");
// Matches only rows that hold exactly '/tmp/', so a folder set to something else is left alone and
// the update can run each time the screen opens.
const QString kSqlDemoFolder = QStringLiteral(
    "update QUIRA_FIN.PARAMETRO_COBRANCA set DIRETORIO_ARQUIVO_REMESSA = :pasta"
    " where DIRETORIO_ARQUIVO_REMESSA = '/tmp/'");

struct AccountFiles {
    qint64 account = 0;
    QString folder;
    TLayoutArquivo layout = TLayoutArquivo::laCNAB400;
};

QString emEnvio(const QString &title, const FileClaim &claim)
{
    return QStringLiteral("O título %1 está sendo enviado ao banco na remessa %2 pela estação %3 desde %4.")
        .arg(title, QFileInfo(claim.path).fileName(), claim.station,
             claim.since.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

// The titles to send, all of one account and none sent or being sent.
qint64 accountOf(db::TDatabase &database, CollectionClaims &claims, const std::vector<qint64> &keys)
{
    // Refused at once, since the loop below would leave the account at 0, its mark for "none seen
    // yet".
    if (keys.empty())
        throw CollectionError(QStringLiteral("Marque os títulos a enviar ao banco."));
    qint64 account = 0;
    for (qint64 key : keys) {
        const Receivable title = receivable(database, key);
        // A remittance on the title means it was sent or is being sent; the claims tell which, and
        // so which message the clerk gets.
        if (!title.remittance.isEmpty()) {
            if (const auto other = claims.writing(title.remittance))
                throw CollectionError(emEnvio(title.number, *other));
            throw CollectionError(QStringLiteral("O título %1 já foi enviado ao banco na remessa %2.")
                                      .arg(title.number, QFileInfo(title.remittance).fileName()));
        }
        // The first title sets the account and the others must equal it: accounts 3, 3, 5 pass
        // twice and stop at the third.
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
    // An account without a parameter row ends in the same error as one with a blank folder. Past
    // that check the query is known to have a row, which the layout test below relies on.
    files.folder = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DIRETORIO_ARQUIVO_REMESSA"))->AsString().trimmed();
    if (files.folder.isEmpty())
        throw CollectionError(QStringLiteral("A conta de cobrança destes títulos não tem a pasta dos arquivos de "
                                             "remessa: cadastre-a para enviá-los."));
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(files.folder))
        throw CollectionError(QStringLiteral("Não foi possível criar a pasta de remessa %1.")
                                  .arg(QDir::toNativeSeparators(files.folder)));
    // A layout text containing "240" selects CNAB240; any other, blank included, keeps the CNAB400
    // default.
    if (q.FieldByName(QStringLiteral("LAYOUT_ARQUIVO"))->AsString().contains(QLatin1String("240")))
        files.layout = TLayoutArquivo::laCNAB240;
    return files;
}

// The records of a layout, and where its trailer says what it is and how many records the
// file holds (positions from 1).
struct LayoutRecords {
    int width;
    int kindAt;
    int countFrom, countTo;
};
constexpr LayoutRecords kCnab400{400, 1, 395, 400};
constexpr LayoutRecords kCnab240{240, 8, 24, 29};

// The file as written: records of the layout's width, each ended by CR LF, the last the
// trailer that counts them all.
bool whole(const QString &path, TLayoutArquivo layout)
{
    const LayoutRecords &records = layout == TLayoutArquivo::laCNAB240 ? kCnab240 : kCnab400;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // The 2 is for CR LF. Three CNAB400 records make 3 × 402 = 1206 bytes, so count is 3 with no
    // remainder, the trailer starts at byte 804 and its positions 395 to 400 must read 000003.
    const qsizetype line = records.width + 2;
    const qsizetype count = bytes.size() / line;
    // Fewer than two records cannot hold both a header and a trailer; this also turns away an
    // empty file, whose remainder is 0.
    if (count < 2 || bytes.size() % line != 0)
        return false;
    for (qsizetype i = 1; i <= count; ++i)
        if (bytes.mid(i * line - 2, 2) != "\r\n")
            return false;
    const QByteArray trailer = bytes.mid((count - 1) * line, records.width);
    // Positions count from 1 and bytes from 0, hence the - 1. Text that is not a number converts
    // to 0, which cannot equal a count of at least 2.
    return trailer.at(records.kindAt - 1) == '9'
        && trailer.mid(records.countFrom - 1, records.countTo - records.countFrom + 1).toLongLong() == count;
}

// Written under its hidden name and made whole on the disk; empty when it is, else why not.
QString writeHidden(TcbCobranca &cobranca, const FileClaim &claim, TLayoutArquivo layout)
{
    // The engine writes to whatever NomeArquivo holds, so it carries the hidden name during the
    // writing; sendRemittance sets the final one at the end.
    cobranca.NomeArquivo = claim.temporary;
    // The clerk knows the file by the name it is to take.
    if (const QString problem = writeRemittance(cobranca); !problem.isEmpty())
        return QString(problem).replace(claim.temporary, claim.path);
    // Must come before the claim is marked whole, or a power cut could leave the database vouching
    // for bytes that never reached the disk.
    if (const int error = rtl::syncFileToDisk(claim.temporary); error != 0)
        return QStringLiteral("Erro ao gravar o arquivo %1: %2")
            .arg(QDir::toNativeSeparators(claim.path), rtl::fileErrorCause(error, rtl::folderOf(claim.path)));
    if (!whole(claim.temporary, layout))
        return QStringLiteral("o arquivo %1 não ficou completo no disco.").arg(QDir::toNativeSeparators(claim.path));
    return QString();
}

QString naoConfirmada(const FileClaim &claim)
{
    return QStringLiteral("A conexão com o banco de dados caiu quando a remessa de cobrança %1 era marcada como completa, "
                          "e o servidor não confirmou: confira a remessa %1. O arquivo ficou em %2, um nome que nenhum "
                          "programa do banco toma. O próximo envio lê no servidor o que ficou gravado: se a remessa ficou "
                          "completa, o arquivo recebe o seu nome; se não, é apagado e os seus títulos voltam a ficar por "
                          "enviar.")
        .arg(QDir::toNativeSeparators(claim.path), QDir::toNativeSeparators(claim.temporary));
}

// Without a server object this answers false, and the error is then treated as an ordinary
// failure.
bool connectionLost(const db::TDatabase &database)
{
    return database.Server() && !database.Server()->Reachable();
}

QString causeOf(const std::exception &error)
{
    if (const auto *database = dynamic_cast<const db::EDatabaseError *>(&error))
        return database->Message();
    return QString::fromUtf8(error.what());
}

} // namespace

SentRemittance sendRemittance(db::TDatabase &database, const std::vector<qint64> &keys, const Tell &tell)
{
    CollectionClaims claims(database);
    // Run before the titles are checked, so those held by an abandoned send are settled first and
    // not refused as still being sent.
    claims.mendAbandoned(tell);
    const AccountFiles files = accountFiles(database, accountOf(database, claims, keys));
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
    // The file's number and names come from the claim, so they can be set only from here on. An
    // ordinary problem after this point ends in the release below.
    FileClaim claim = claims.take(files.account, files.folder, keys);
    cobranca->NumeroArquivo = claim.number;
    cobranca->DataArquivo = rtl::Clock::workstationNow();
    QString problem = writeHidden(*cobranca, claim, files.layout);
    if (problem.isEmpty()) {
        try {
            // Recorded before the renaming: if the send is cut off between the two, the record
            // says the hidden file is complete and it can still be given its name.
            claims.markWhole(claim);
        } catch (const std::exception &error) {
            // The server may have recorded the file whole and lost only its answer: the
            // file stays hidden with its claim, which the next send mends by the record.
            if (connectionLost(database))
                throw CollectionError(naoConfirmada(claim));
            // The server still answers, so the outcome is not in doubt and the claim is released
            // like any other failed one.
            problem = causeOf(error);
        }
    }
    if (problem.isEmpty()) {
        // The file appears under its final name only now, complete and recorded as such, so no
        // program looking for that name finds it half written.
        if (const int error = rtl::giveFinalName(claim.temporary, claim.path); error != 0)
            problem = QStringLiteral("o arquivo %1 não pôde receber o seu nome: %2.")
                          .arg(QDir::toNativeSeparators(claim.path),
                               rtl::fileErrorCause(error, rtl::folderOf(claim.path)));
    }
    if (!problem.isEmpty()) {
        // Released before the throw, which ends the send and leaves no later step to do it.
        claims.release(claim);
        throw CollectionError(QStringLiteral("Remessa não gravada: %1").arg(problem));
    }
    claims.confirm(claim);
    // writeHidden left the temporary name here, and the summary is made from this object.
    cobranca->NomeArquivo = claim.path;
    return {claim.path, remittanceSummary(*cobranca)};
}

void mendAbandonedRemittances(db::TDatabase &database, const Tell &tell)
{
    // The same mending a send begins with, offered alone so that the list can be put right without
    // sending anything.
    CollectionClaims claims(database);
    claims.mendAbandoned(tell);
}

void useOwnDemoCollectionFolder(HostSession &session)
{
    Statement q(session.database(), kSqlDemoFolder);
    // The folder is worked out from the session's database path.
    q.ParamByName(QStringLiteral("pasta"))->SetAsString(HostSession::demoRemittanceFolder(session.databasePath()));
    q.ExecSQL();
}

} // namespace host::collection
