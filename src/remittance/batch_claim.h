#pragma once
// A run's claim on its batch: taken before anything of the batch is read or written, so
// that one run at a time sends a batch whatever the programs, stations and windows, and
// let go when the run ends, however it ends. The file is written under a name no bank's
// transfer program takes, and given its final name only once the batch is recorded sent
// with it. A run cut off leaves its claim behind; the next run mends what it left (the
// incomplete file goes, the recorded file takes its name) and says what it found. So does
// a run whose connection to the server was lost at the commit that records the batch: it
// says the server did not confirm, and leaves the file hidden for the next run, which
// reads from the server whether the batch was recorded.
// A batch sent goes again only on purpose: the host lists it among the sent ones, and the
// clerk, asked with the earlier file, station and time named, answers Yes. A file the
// check rejects is kept under a name of its own that no transfer program takes and no
// later run writes or removes.

#include "src/remittance/host_contexts.h"

#include <QString>

#include <optional>
#include <set>

namespace quira::remittance {

namespace claim_messages {
QString emEnvio(qint64 pagamento, const BatchClaimRow &holder);
QString jaEnviado(qint64 pagamento, const BatchSend &envio);
QString enviarNovamente(qint64 pagamento, const BatchSend &envio, const QString &numero);
QString jaRespondido(qint64 pagamento);
QString arquivoRecusado(qint64 pagamento, const QString &caminho);
QString interrompidoAntesDoRegistro(const BatchClaimRow &claim, bool fileRemoved);
QString interrompidoAntesDoNome(const BatchClaimRow &claim);
QString nomeFinalOcupado(const BatchClaimRow &claim);
QString nomeNaoDado(const BatchClaimRow &claim, const QString &cause);
QString naoRegistrado(qint64 pagamento, const QString &cause);
QString naoConfirmado(const BatchClaimRow &claim);
} // namespace claim_messages

class BatchClaim {
public:
    // Mends what the runs cut off left, then takes the batch; a batch sent or being sent
    // is refused by name, and the run ends silently.
    BatchClaim(RunEnvironment &env, qint64 sequencialPagamento);
    // Lets go of the claim: the file of a run that did not record it goes.
    ~BatchClaim();
    BatchClaim(const BatchClaim &) = delete;
    BatchClaim &operator=(const BatchClaim &) = delete;

    // Names the file `path` and the hidden one it is written under, one no file has (a file
    // an earlier run left is nobody's to remove); false when another run is writing a file
    // of that path.
    bool reserve(const QString &path);
    const QString &temporaryPath() const { return m_row.temporario; }
    // The file check rejected the file: it stays as written, renamed to a hidden name of
    // its own ("….recusado") that no transfer program takes and no later run writes.
    // Answers where it stays.
    QString keepRejectedFile();
    // Records the batch sent in the file (the claim with it), then gives the file its
    // final name. Either step that fails is shown and ends the run silently.
    void recordAndName(const SentBatch &batch);

private:
    void take();
    // A batch sent: taken again when the clerk chose it among the sent ones and answers
    // Yes, the earlier send named; otherwise refused by name. Answers the send to go after.
    std::optional<int> sentAlready(const ClaimAnswer &answer, bool asked);
    void mend(const BatchClaimRow &claim);
    void mendRecorded(const BatchClaimRow &claim);

    RunEnvironment &m_env;
    BatchClaimRow m_row;
    bool m_held = false;
    bool m_keepFile = false;
    std::set<qint64> m_mended;  // the claims this run found abandoned
};

} // namespace quira::remittance
