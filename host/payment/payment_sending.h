#pragma once
// The ERP's payment-sending screen (TF_Enviar_Pagamento_Banco) reduced to what the
// remittance writers use: its batch, account, items, counter and lot queries, and the
// confirmation dialog's file dialog, checkers and totals. It fills the two host objects
// and calls a remittance entry of the library.

#include "include/quirafin/pagamento_banco.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace host {

class ModuleLibrary;

// A remittance entry of the library and the paying banks whose batches it sends.
struct RemittanceEntry {
    const char *verb;        // "itau", the remessa verb's name for it
    const char *exportName;  // "ex_gera_pagamento_eletronico_itau"
    const char *caption;     // its menu entry
    const char *banks;       // condition on the batch view V: the accounts it serves
    const char *extension = ".REM";  // of the files it writes
};
const std::vector<RemittanceEntry> &remittanceEntries();
const RemittanceEntry *findRemittanceEntry(const QString &verb);

// The last file a batch was sent in, as its history keeps it: the first, or the last one
// a clerk sent again. A batch sent before the history was kept gives the file its row
// names, without station or time (`envio` 0); one never sent, nothing.
struct BatchSend {
    int envio = 0;
    QString nomeArquivo;
    QString caminho;
    QString estacao;
    QDateTime data;
};

// "O pagamento 3 já foi enviado no arquivo /remessa/PG171200.REM pela estação caixa-2
// (processo 4242) em 17/12/2026 10:30.": what is known of it.
QString sentReason(qint64 sequencialPagamento, const BatchSend &send);

// "O banco já respondeu ao pagamento 3 (2 itens com o retorno processado): um lote que o
// banco respondeu não é enviado de novo."
QString answeredReason(qint64 sequencialPagamento, int answered);

class PaymentSending {
public:
    // The batches `entry` sends, of company `company`.
    PaymentSending(const RemittanceEntry &entry, int company);
    ~PaymentSending();

    enum class Selection { Selected, NotApproved, OtherCompany, OtherBank };
    // Positions Q_Pagamento on batch `sequencialPagamento` among those of `situacao`
    // ("A" approved, "E" sent) and opens the paying account's Q_Parametro; otherwise says
    // why the batch is not one this screen sends.
    Selection selectBatch(qint64 sequencialPagamento, const QString &situacao = QStringLiteral("A"));
    // After a selection: whether the paying account has its remittance parameters (the
    // folder of the files among them), without which no file can be written.
    bool hasParameters() const;
    // After a selection refused as OtherBank: the paying bank and the layout the batch's
    // account sends, as the batch view gives them.
    qint64 batchBank() const { return m_batchBank; }
    const QString &batchLayout() const { return m_batchLayout; }
    // The batches the screen lists: key and caption.
    std::vector<std::pair<qint64, QString>> batches(const QString &situacao = QStringLiteral("A"));
    // Whether the batch selected was chosen among the sent ones to be sent again: the
    // module then asks the clerk, naming the file it went in, rather than refuse it.
    void setSendAgain(bool chosen) { m_form.EnviarNovamente = chosen; }
    // Calls the library's entry; false when the library does not export it.
    bool send(ModuleLibrary &library);

    // Any batch's state ("A", "E"...; empty when there is no such batch) and the last file
    // it went in, read now.
    static QString situacaoOf(qint64 sequencialPagamento);
    static std::optional<BatchSend> lastSend(qint64 sequencialPagamento);
    // The batch's items a processed return recorded answered: a batch with any is the
    // bank's, and is not sent again.
    static int answeredItems(qint64 sequencialPagamento);

    // The batch's file name and state after a run (refreshed from the database), and
    // the path of the file the run wrote: the one the user chose in the file dialog when
    // the module asked for another name, else the one the name gives in the account's
    // folder.
    QString fileName();
    QString situacao();
    QString writtenPath();

    PagamentoBancoHostForm &form() { return m_form; }
    PagamentoBancoSenhaHostForm &dialog() { return m_dialog; }

private:
    QString batchValue(const QString &column);

    const RemittanceEntry &m_entry;
    int m_company;
    db::TQuery m_pagamento, m_parametro, m_arquivo, m_remessa, m_lote;
    PagamentoBancoHostForm m_form;
    PagamentoBancoSenhaHostForm m_dialog;
    qint64 m_batchBank = 0;
    QString m_batchLayout;
    QString m_chosenPath;  // taken in the file dialog during the last send
};

// The SQL texts of the screen, its form definition.
namespace payment_sql {
extern const QString pagamento;
extern const QString parametro;
extern const QString arquivo;
extern const QString remessa;
extern const QString lote;
// The two kinds of row of `arquivo`, the branches of its union: a batch item's title, a
// transfer to one of the company's own accounts.
QString titleItems();
QString transferItems();
} // namespace payment_sql

} // namespace host
