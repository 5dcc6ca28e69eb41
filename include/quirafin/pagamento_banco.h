#pragma once
// The host objects a remittance entry receives: the payment-sending screen
// (PagamentoBancoHostForm) with its queries, and its confirmation dialog
// (PagamentoBancoSenhaHostForm) with the file dialog, the tax-number checkers and the
// running totals. The host owns and fills both; the writers use only these members.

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

// A tax-number checker component of the dialog: the number last set and its verdict,
// taken again only when a different number is set. The verdict is the host's own
// component's (IsValid); a checker the host gave none accepts no number.
class TTaxIdChecker {
public:
    using Check = bool (*)(const QString &);
    Check IsValid = nullptr;

    bool Valid() const { return m_valid; }

protected:
    const QString &number() const { return m_number; }
    void setNumber(const QString &number)
    {
        if (m_checked && number == m_number)
            return;
        m_number = number;
        m_valid = IsValid && IsValid(number);
        m_checked = true;
    }

private:
    QString m_number;
    bool m_valid = false;
    bool m_checked = false;
};

struct TCheckCGC : TTaxIdChecker {
    QString CGC() const { return number(); }
    void setCGC(const QString &cgc) { setNumber(cgc); }
};

struct TCheckCPF : TTaxIdChecker {
    QString CPF() const { return number(); }
    void setCPF(const QString &cpf) { setNumber(cpf); }
};

struct PagamentoBancoHostForm {
    QWidget *Owner = nullptr;          // the screen: owner of the error-log report
    db::TQuery *Q_Pagamento = nullptr;  // open, on the batch being sent
    db::TQuery *Q_Parametro = nullptr;  // open, the paying account's one row
    db::TQuery *Q_Arquivo = nullptr;    // the batch items
    db::TQuery *Q_Remessa = nullptr;    // the day's file counter
    db::TQuery *Q_Lote = nullptr;       // the lots of the batch
    QString SQLArquivo;                 // base text of Q_Arquivo, ending in its WHERE on alias V
    // The clerk chose the batch among the sent ones ("Enviados"), to send it again: the
    // module asks, naming the file it went in, before it writes another.
    bool EnviarNovamente = false;
};

struct PagamentoBancoSenhaHostForm {
    TOpenDialog OpenDialog1;
    TCheckCGC CheckCGC1;
    TCheckCPF CheckCPF1;
    rtl::Currency ValorTotalArquivo;
    rtl::Currency ValorTotalPagamento;
    double QtdeRegistrosLote = 0;
    double QtdeRegistrosArquivo = 0;
};
