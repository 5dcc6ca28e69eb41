#pragma once
// What a remittance writer receives from the host and what it reaches through it: the
// host's payment screen (its queries, seen here through RemittanceData), the
// confirmation dialog (running totals, tax-number checkers, file dialog), the message
// boxes and the error-log report. The host fills these; the tests fake them.

#include "src/remittance/row.h"

#include "platform/rtl/currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace quira::remittance {

// One row of the host's lot query (Q_Lote).
struct Lot {
    QString finalidade;   // FINALIDADE_DOC
    QString modalidade;   // MODALIDADE_PAGAMENTO
    int numero = 0;       // NUMERO_LOTE
    int qtdeLotes = 0;    // QTDE_LOTES
};

// A title found settled by the first common test.
struct SettledTitle {
    qint64 sequencial = 0;
    qint64 fornecedor = 0;
};

// Whose rows of the error log a run writes, reads and empties: its batch and its user,
// so that runs of other batches or other users never see or wipe them.
struct LogKey {
    qint64 sequencialPagamento = 0;
    QString usuario;
};

// The batch that step 10 records as sent.
struct SentBatch {
    qint64 sequencialPagamento = 0;
    qint64 sequencialContaCorrente = 0;
    QString nomeArquivo;
    QString caminho;  // the file's path, for the batch's history
};

// One file a batch was sent in, as the batch's history keeps it
// (QUIRA_FIN.ENVIO_REMESSA_HISTORICO): the first, then each sent again on purpose.
struct BatchSend {
    int envio = 0;        // 1 the first file, 2 the first sent again...; 0 none kept
    QString nomeArquivo;  // NOME_ARQUIVO
    QString caminho;      // where it was written; empty for a send older than the history
    QString estacao;      // the station and program that sent it, when known
    QDateTime data;
};

// A run's hold on its batch, as the database keeps it (QUIRA_FIN.ENVIO_REMESSA): one run
// a batch, whatever the programs, stations or windows that send it. The row outlives a
// run that was cut off, and tells the next one what it left.
struct BatchClaimRow {
    qint64 sequencialPagamento = 0;
    // The batch is recorded sent, and its file not yet under its final name.
    bool recorded = false;
    QString caminho;     // the file's final path, once the run named it
    QString temporario;  // where the file is written until it takes that name
    QString estacao;     // the station and program that hold it
    QDateTime inicio;
    QString marca;       // its holder's mark: the station, program and database file of its lock
};

// What the claim of a batch found.
struct ClaimAnswer {
    enum Kind {
        Taken,      // the batch is this run's
        Sending,    // another run holds it: `holder`
        Sent,       // it is recorded sent, last in the file `lastSend`
        Abandoned,  // a run that ended without letting go holds it: `holder`, now this run's to mend
    };
    Kind kind = Taken;
    BatchClaimRow holder;
    BatchSend lastSend;     // Sent
    bool answered = false;  // Sent: the bank answered an item of it
};

// The connection to the database was lost at the commit that records the batch sent: the
// server may have made the commit or not, and only its record tells which.
class RecordingUnconfirmed : public std::runtime_error {
public:
    RecordingUnconfirmed() : std::runtime_error("recording unconfirmed") {}
};

// PagamentoBancoHostForm as the writers use it, plus the module's own lookups and
// updates on "Data_Base".
class RemittanceData {
public:
    virtual ~RemittanceData() = default;

    virtual const Row &payment() const = 0;      // Q_Pagamento, on the batch
    virtual const Row *parameter() const = 0;    // Q_Parametro's row, nullptr when none
    // Q_Arquivo reset to SQLArquivo and opened on the batch.
    virtual Cursor &openItems() = 0;
    // Q_Arquivo narrowed to one lot (FINALIDADE_DOC and MODALIDADE_PAGAMENTO equal).
    virtual Cursor &openLotItems(const Lot &lot) = 0;
    virtual std::vector<Lot> openLots() = 0;     // Q_Lote of the batch
    virtual QString remessaCounter(const QDate &paymentDate) = 0;  // Q_Remessa.REMESSA

    virtual std::optional<SettledTitle> settledTitle(qint64 sequencialTitulo) = 0;
    virtual QString supplierPersonKind(qint64 codigoFornecedor) = 0;
    // ValorConfiguracao('validar_cnpj_cpf') = 1.
    virtual bool validateTaxIds() = 0;
    // The columns of what directs the item's money (its modality row, the supplier's
    // register, the ISPB of the payee's bank) that no longer hold what was kept when its
    // title was approved, or its row entered a batch: empty when they all do, or nothing
    // was kept of it.
    virtual QStringList destinationChanges(const Row &item)
    {
        Q_UNUSED(item);
        return {};
    }
    // The approval state ("Pendente", "Vistado", "Não Aprovado") of an item's title that
    // needs an approval, by the payment approval in use or by its species, and lacks it;
    // empty when it has it or needs none.
    virtual QString approvalLacking(const Row &item)
    {
        Q_UNUSED(item);
        return {};
    }

    // The run's rows of the error log (QUIRA_FIN.LOG_REMESSA_PAGFOR), under logKey().
    virtual LogKey logKey() = 0;
    virtual void clearLog() = 0;
    virtual void RegistraLogRemessaPagfor(double sequencial, double codigo,
                                          const QString &mensagem) = 0;
    virtual int logCount() = 0;

    // The host listed the batch among the sent ones and the clerk chose it there: a batch
    // sent is then sent again once the clerk answers the question; otherwise it is refused.
    virtual bool sendAgainChosen() const = 0;
    // Takes the batch for this run, unless it is sent or another run holds it. A batch sent
    // is taken again only when `resendOf` names the send that is still its last and the
    // bank answered none of its items: the clerk chose to send that file again.
    virtual ClaimAnswer claimBatch(qint64 sequencialPagamento, std::optional<int> resendOf) = 0;
    // The claims of runs that ended without letting go of their batch (killed, their
    // program gone), each now held by this run until dropClaim.
    virtual std::vector<BatchClaimRow> abandonedClaims() = 0;
    // Names the file of this run's claim; false when another run's claim holds `caminho`, or
    // another batch was recorded sent today in a file of its name.
    virtual bool reserveFile(qint64 sequencialPagamento, const QString &caminho, const QString &temporario) = 0;
    // Lets go of a claim this run holds: its row goes.
    virtual void dropClaim(qint64 sequencialPagamento) = 0;
    // Lets go of a claim this run holds and leaves its row, for the next run to mend.
    virtual void leaveClaim(qint64 sequencialPagamento) = 0;

    // Advances the paying account's file sequence, marks the batch sent with its file
    // name, adds the file to the batch's history beside the earlier ones, and marks its
    // claim recorded, all or nothing. Throws RecordingUnconfirmed when the connection was
    // lost at the commit, with no answer from the server.
    virtual void recordSent(const SentBatch &batch) = 0;
};

// PagamentoBancoSenhaHostForm: the confirmation dialog's part in a run.
class SenhaContext {
public:
    virtual ~SenhaContext() = default;

    rtl::Currency ValorTotalArquivo;
    rtl::Currency ValorTotalPagamento;
    double QtdeRegistrosLote = 0;
    double QtdeRegistrosArquivo = 0;

    virtual bool cpfValid(const QString &cpf) = 0;   // CheckCPF1
    virtual bool cgcValid(const QString &cgc) = 0;   // CheckCGC1
    // OpenDialog1 started on `path`; nothing when the user cancels.
    virtual std::optional<QString> runOpenDialog(const QString &path) = 0;
};

// Message boxes of a run (information, error and warning, each with an OK button).
class Messages {
public:
    virtual ~Messages() = default;
    virtual void information(const QString &text) = 0;
    virtual void error(const QString &text) = 0;
    virtual void warning(const QString &text) = 0;
    // A box with no icon and an OK button.
    virtual void plain(const QString &text) { information(text); }
    // A question with the buttons Yes and No: whether the user answered Yes.
    virtual bool confirm(const QString &text) = 0;
};

// The captions the gate puts on the error-log report.
struct LogReportLabels {
    QString empresa;          // QRLabel2
    QString numeroPagamento;  // QRLabel11
    QString dataPagamento;    // QRLabel3
};

// Shows TF_Relatorio_Log_Remessa_Pagfor modally over the run's rows; may throw when it
// cannot.
class LogReport {
public:
    virtual ~LogReport() = default;
    virtual void preview(const LogReportLabels &labels, const LogKey &key) = 0;
};

struct RunEnvironment {
    RemittanceData &data;
    SenhaContext &senha;
    Messages &messages;
    LogReport &report;
};

} // namespace quira::remittance
