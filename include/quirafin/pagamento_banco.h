#pragma once
// The host objects a remittance entry receives: the payment-sending screen
// (PagamentoBancoHostForm) with its queries, and its confirmation dialog
// (PagamentoBancoSenhaHostForm) with the file dialog, the tax-number checkers and the
// running totals. The host owns and fills both; the writers use only these members.

#include "src/common/check_cgc.h"
#include "src/common/check_cpf.h"

#include "platform/db/query.h"
#include "platform/rtl/currency.h"

#include <QString>
#include <functional>

class QWidget;

// The file-open dialog of the confirmation dialog (default extension "REM").
struct TOpenDialog {
    QString FileName;
    QString DefaultExt = QStringLiteral("REM");
    // Shows the dialog; true when the user chose a file (FileName then holds it).
    std::function<bool(TOpenDialog &)> Execute;
};

struct PagamentoBancoHostForm {
    QWidget *Owner = nullptr;          // the screen: owner of the error-log report
    db::TQuery *Q_Pagamento = nullptr;  // open, on the batch being sent
    db::TQuery *Q_Parametro = nullptr;  // open, the paying account's one row
    db::TQuery *Q_Arquivo = nullptr;    // the batch items
    db::TQuery *Q_Remessa = nullptr;    // the day's file counter
    db::TQuery *Q_Lote = nullptr;       // the lots of the batch
    QString SQLArquivo;                 // base text of Q_Arquivo, ending in its WHERE on alias V
};

struct PagamentoBancoSenhaHostForm {
    TOpenDialog OpenDialog1;
    quira::common::TCheckCGC CheckCGC1;
    quira::common::TCheckCPF CheckCPF1;
    rtl::Currency ValorTotalArquivo;
    rtl::Currency ValorTotalPagamento;
    double QtdeRegistrosLote = 0;
    double QtdeRegistrosArquivo = 0;
};
