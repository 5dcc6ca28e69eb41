#include "src/remittance/batch_claim.h"

#include "platform/db/errors.h"
#include "platform/rtl/abort.h"
#include "platform/rtl/file_errors.h"
#include "platform/rtl/final_name.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

namespace quira::remittance {

namespace claim_messages {

namespace {
QString since(const BatchClaimRow &claim) { return claim.inicio.toString(QStringLiteral("dd/MM/yyyy HH:mm")); }
} // namespace

QString emEnvio(qint64 pagamento, const BatchClaimRow &holder)
{
    if (holder.estacao.isEmpty())
        return QStringLiteral("O pagamento %1 já está sendo enviado. Envio do arquivo cancelado !").arg(pagamento);
    return QStringLiteral("O pagamento %1 já está sendo enviado pela estação %2 desde %3. Envio do arquivo cancelado !")
        .arg(pagamento)
        .arg(holder.estacao, since(holder));
}

namespace {
// "O pagamento 12 já foi enviado no arquivo /remessa/PG171200.REM pela estação caixa-3
// (processo 4711) em 17/12/2026 10:30": where, by whom and when, as far as the history
// knows it.
QString enviadoNo(qint64 pagamento, const BatchSend &envio)
{
    const QString arquivo = envio.caminho.isEmpty() ? envio.nomeArquivo : envio.caminho;
    QString text = QStringLiteral("O pagamento %1 já foi enviado no arquivo %2").arg(pagamento).arg(arquivo);
    if (!envio.estacao.isEmpty())
        text += QStringLiteral(" pela estação %1").arg(envio.estacao);
    if (envio.data.isValid())
        text += QStringLiteral(" em %1").arg(envio.data.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    return text;
}
} // namespace

QString jaEnviado(qint64 pagamento, const BatchSend &envio)
{
    return enviadoNo(pagamento, envio) + QStringLiteral(". Envio do arquivo cancelado !");
}

QString enviarNovamente(qint64 pagamento, const BatchSend &envio, const QString &numero)
{
    return enviadoNo(pagamento, envio)
        + QStringLiteral(".\rO banco recebeu esse arquivo? Se recebeu, um novo arquivo faz o banco pagar duas vezes os"
                         " títulos do pagamento.\rEnvie novamente só se tiver certeza de que o banco não recebeu o arquivo"
                         " anterior. Deseja enviá-lo novamente, num novo arquivo com o mesmo número de remessa (%1)?")
              .arg(numero);
}

QString jaRespondido(qint64 pagamento)
{
    return QStringLiteral("O banco já respondeu a itens do pagamento %1: ele não pode ser enviado novamente. Envio do "
                          "arquivo cancelado !")
        .arg(pagamento);
}

QString arquivoRecusado(qint64 pagamento, const QString &caminho)
{
    return QStringLiteral("O pagamento %1 não foi marcado como enviado e o arquivo não foi entregue ao banco: o arquivo "
                          "recusado ficou em %2.")
        .arg(pagamento)
        .arg(caminho);
}

QString interrompidoAntesDoRegistro(const BatchClaimRow &claim, bool fileRemoved)
{
    QString text = QStringLiteral("O envio do pagamento %1 iniciado em %2 pela estação %3 foi interrompido antes de o "
                                  "pagamento ser marcado como enviado: nenhum arquivo foi entregue ao banco.")
                       .arg(claim.sequencialPagamento)
                       .arg(since(claim), claim.estacao);
    if (fileRemoved)
        text += QStringLiteral(" O arquivo incompleto %1 foi apagado.").arg(claim.temporario);
    return text;
}

QString interrompidoAntesDoNome(const BatchClaimRow &claim)
{
    return QStringLiteral("O envio do pagamento %1 foi interrompido depois de o pagamento ser marcado como enviado no "
                          "arquivo %2: o arquivo recebeu agora o seu nome no diretório.")
        .arg(claim.sequencialPagamento)
        .arg(claim.caminho);
}

QString nomeFinalOcupado(const BatchClaimRow &claim)
{
    return QStringLiteral("O pagamento %1 foi marcado como enviado no arquivo %2, mas outro arquivo com esse nome está no "
                          "diretório: o arquivo do pagamento ficou em %3.")
        .arg(claim.sequencialPagamento)
        .arg(claim.caminho, claim.temporario);
}

QString nomeNaoDado(const BatchClaimRow &claim, const QString &cause)
{
    return QStringLiteral("O pagamento %1 foi marcado como enviado no arquivo %2, mas o arquivo não pôde receber esse "
                          "nome: %3. O arquivo do pagamento ficou em %4.")
        .arg(claim.sequencialPagamento)
        .arg(claim.caminho, cause, claim.temporario);
}

QString naoRegistrado(qint64 pagamento, const QString &cause)
{
    return QStringLiteral("Não foi possível marcar o pagamento %1 como enviado: %2\rO arquivo não foi gerado.")
        .arg(pagamento)
        .arg(cause);
}

QString naoConfirmado(const BatchClaimRow &claim)
{
    return QStringLiteral("A conexão com o banco de dados caiu quando o pagamento %1 era marcado como enviado no arquivo "
                          "%2, e o servidor não confirmou: confira o pagamento %1. O arquivo ficou em %3, um nome que "
                          "nenhum programa do banco toma. O próximo envio lê no servidor o que ficou gravado: se o "
                          "pagamento ficou marcado como enviado, o arquivo recebe o seu nome; se não, é apagado.")
        .arg(claim.sequencialPagamento)
        .arg(claim.caminho, claim.temporario);
}

} // namespace claim_messages

using namespace claim_messages;

namespace {

QString folderOf(const QString &path) { return QFileInfo(path).absolutePath(); }

QString causeOf(const std::exception &error)
{
    if (const auto *database = dynamic_cast<const db::EDatabaseError *>(&error))
        return database->Message();
    return QString::fromUtf8(error.what());
}

} // namespace

BatchClaim::BatchClaim(RunEnvironment &env, qint64 sequencialPagamento) : m_env(env)
{
    m_row.sequencialPagamento = sequencialPagamento;
    for (const BatchClaimRow &claim : m_env.data.abandonedClaims())
        mend(claim);
    take();
}

BatchClaim::~BatchClaim()
{
    if (!m_held)
        return;
    if (!m_keepFile && !m_row.temporario.isEmpty())
        QFile::remove(m_row.temporario);
    try {
        m_env.data.dropClaim(m_row.sequencialPagamento);
    } catch (...) {
        // The row stays behind: the next run finds its claim abandoned and lets it go.
    }
}

void BatchClaim::take()
{
    const qint64 pagamento = m_row.sequencialPagamento;
    // Chosen among the batches sent: the clerk means to send it again.
    const bool asked = m_env.data.sendAgainChosen();
    std::optional<int> resendOf;
    // A claim found abandoned is mended and the batch asked for again, once; a batch sent
    // again, once the clerk said so.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ClaimAnswer answer = m_env.data.claimBatch(pagamento, resendOf);
        switch (answer.kind) {
        case ClaimAnswer::Taken:
            m_held = true;
            return;
        case ClaimAnswer::Abandoned:
            // Mended already, and left for a later run: what it found is told.
            if (m_mended.count(pagamento)) {
                m_env.data.leaveClaim(pagamento);
                rtl::Abort();
            }
            mend(answer.holder);
            continue;
        case ClaimAnswer::Sent:
            resendOf = sentAlready(answer, asked && !resendOf);
            continue;
        case ClaimAnswer::Sending:
            m_env.messages.error(emEnvio(pagamento, answer.holder));
            rtl::Abort();
        }
    }
    m_env.messages.error(emEnvio(pagamento, {}));
    rtl::Abort();
}

std::optional<int> BatchClaim::sentAlready(const ClaimAnswer &answer, bool asked)
{
    const qint64 pagamento = m_row.sequencialPagamento;
    // Sent by another run since the batch was listed, or sent again by one since the
    // clerk was asked: the clerk is told where it went, and nothing more goes.
    if (!asked) {
        m_env.messages.error(jaEnviado(pagamento, answer.lastSend));
        rtl::Abort();
    }
    // What the bank answered is being paid: a second file would pay it twice.
    if (answer.answered) {
        m_env.messages.error(jaRespondido(pagamento));
        rtl::Abort();
    }
    if (!m_env.messages.confirm(
            enviarNovamente(pagamento, answer.lastSend, m_env.data.payment().text(QStringLiteral("NUMERO_PAGAMENTO")))))
        rtl::Abort();
    return answer.lastSend.envio;
}

// The run was cut off before the batch was recorded: nothing reached the bank, and the
// part of the file it wrote goes.
void BatchClaim::mend(const BatchClaimRow &claim)
{
    m_mended.insert(claim.sequencialPagamento);
    if (claim.recorded)
        return mendRecorded(claim);
    const bool removed = !claim.temporario.isEmpty() && QFile::remove(claim.temporario);
    m_env.data.dropClaim(claim.sequencialPagamento);
    m_env.messages.information(interrompidoAntesDoRegistro(claim, removed));
}

// The batch was recorded sent and the run cut off before the file took its name: the
// file, whole on the disk before the recording, takes it now.
void BatchClaim::mendRecorded(const BatchClaimRow &claim)
{
    if (claim.temporario.isEmpty() || !QFileInfo::exists(claim.temporario)) {
        m_env.data.dropClaim(claim.sequencialPagamento);
        return;
    }
    // Cut off between the file's second name and the end of its first.
    if (rtl::sameFile(claim.temporario, claim.caminho)) {
        QFile::remove(claim.temporario);
        m_env.data.dropClaim(claim.sequencialPagamento);
        return;
    }
    const int error = rtl::giveFinalName(claim.temporario, claim.caminho);
    if (error == 0) {
        m_env.data.dropClaim(claim.sequencialPagamento);
        m_env.messages.information(interrompidoAntesDoNome(claim));
        return;
    }
    // The claim stays, for the next run to try again and say so again.
    m_env.data.leaveClaim(claim.sequencialPagamento);
    m_env.messages.error(error == EEXIST ? nomeFinalOcupado(claim)
                                         : nomeNaoDado(claim, rtl::fileErrorCause(error, folderOf(claim.caminho))));
}

bool BatchClaim::reserve(const QString &path)
{
    const QFileInfo file(path);
    const QString hidden = file.absolutePath() + QStringLiteral("/.%1.pagamento-%2.parcial")
                                                     .arg(file.fileName())
                                                     .arg(m_row.sequencialPagamento);
    // Only a run of this batch writes there, and the claim makes this run the only one: a
    // file there is one an earlier run left, and stays.
    QString temporary = hidden;
    for (int n = 2; QFileInfo::exists(temporary); ++n)
        temporary = hidden + QStringLiteral("-%1").arg(n);
    if (!m_env.data.reserveFile(m_row.sequencialPagamento, path, temporary))
        return false;
    m_row.caminho = path;
    m_row.temporario = temporary;
    return true;
}

QString BatchClaim::keepRejectedFile()
{
    m_keepFile = true;
    const QFileInfo file(m_row.caminho);
    const QString rejected = file.absolutePath() + QStringLiteral("/.%1.pagamento-%2.recusado")
                                                       .arg(file.fileName())
                                                       .arg(m_row.sequencialPagamento);
    // Each rejected file keeps its own name: an earlier one is still someone's to look at.
    QString candidate = rejected;
    for (int n = 2; n < 1000; ++n) {
        const int error = rtl::giveFinalName(m_row.temporario, candidate);
        if (error == 0)
            return candidate;
        if (error != EEXIST)
            break;
        candidate = rejected + QStringLiteral("-%1").arg(n);
    }
    // It could not be renamed: it stays where it was written, which no later run takes.
    return m_row.temporario;
}

void BatchClaim::recordAndName(const SentBatch &batch)
{
    try {
        m_env.data.recordSent(batch);
    } catch (const RecordingUnconfirmed &) {
        // Only the server's record says whether the batch went: the file stays under its
        // hidden name and the claim with it, for the next run to name the file or remove it.
        m_held = false;
        m_keepFile = true;
        try {
            m_env.data.leaveClaim(m_row.sequencialPagamento);
        } catch (...) {
            // The lock went with the connection.
        }
        m_env.messages.error(naoConfirmado(m_row));
        rtl::Abort();
    } catch (const std::exception &error) {
        m_env.messages.error(naoRegistrado(batch.sequencialPagamento, causeOf(error)));
        rtl::Abort();
    }
    const int error = rtl::giveFinalName(m_row.temporario, m_row.caminho);
    if (error != 0) {
        m_held = false;
        m_env.data.leaveClaim(m_row.sequencialPagamento);
        m_env.messages.error(error == EEXIST ? nomeFinalOcupado(m_row)
                                             : nomeNaoDado(m_row, rtl::fileErrorCause(error, folderOf(m_row.caminho))));
        rtl::Abort();
    }
    m_keepFile = true;  // it is the bank's now, under its name
}

} // namespace quira::remittance
