#pragma once
// What the payment-sending screen shows of a batch: its items read through the very
// items query the remittance writers open (SQLArquivo, on the batch's key and payment
// date), and the rows the error log holds for the batch after a run that stopped there.

#include "platform/rtl/currency.h"

#include <QDate>
#include <QString>
#include <vector>

struct PagamentoBancoHostForm;

namespace host {

struct BatchItem {
    QString supplier;   // RAZAO_SOCIAL_FORNECEDOR
    QString modality;   // MODALIDADE_PAGAMENTO and DESCRICAO_MODALIDADE
    QDate dueDate;      // DATA_VENCIMENTO_SEM_FORMATO
    rtl::Currency amount;  // VALOR_BRUTO
};

struct BatchItems {
    std::vector<BatchItem> items;
    int count = 0;        // QTD_PAGAMENTOS, as the writers count the file's payments
    rtl::Currency total;  // VALOR_TOTAL, the amount the file must total
};

// The items of the batch Q_Pagamento stands on.
BatchItems readBatchItems(const PagamentoBancoHostForm &form);

struct LogLine {
    QString numeroTitulo;
    QString fornecedor;
    QString observacao;
};

// The error log's rows of the batch, written by this user's last run of it.
std::vector<LogLine> readBatchLog(qint64 sequencialPagamento);

} // namespace host
