#include "src/remittance/batch_claim.h"

#include "platform/db/errors.h"
#include "platform/rtl/abort.h"
#include "platform/rtl/file_errors.h"
#include "platform/rtl/final_name.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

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

QString jaEnviado(qint64 pagamento, const QString &arquivo)
{
    return QStringLiteral("O pagamento %1 já foi enviado no arquivo %2. Envio do arquivo cancelado !").arg(pagamento).arg(arquivo);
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
    // A claim found abandoned is mended and the batch asked for again, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const ClaimAnswer answer = m_env.data.claimBatch(pagamento);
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
            m_env.messages.error(jaEnviado(pagamento, answer.nomeArquivo));
            rtl::Abort();
        case ClaimAnswer::Sending:
            m_env.messages.error(emEnvio(pagamento, answer.holder));
            rtl::Abort();
        }
    }
    m_env.messages.error(emEnvio(pagamento, {}));
    rtl::Abort();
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
    const QString temporary = file.absolutePath() + QStringLiteral("/.%1.pagamento-%2.parcial")
                                                        .arg(file.fileName())
                                                        .arg(m_row.sequencialPagamento);
    if (!m_env.data.reserveFile(m_row.sequencialPagamento, path, temporary))
        return false;
    m_row.caminho = path;
    m_row.temporario = temporary;
    // Only a run of this batch writes there, and the claim makes this run the only one:
    // a file there is one the check rejected in an earlier run.
    QFile::remove(temporary);
    return true;
}

void BatchClaim::recordAndName(const SentBatch &batch)
{
    try {
        m_env.data.recordSent(batch);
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
