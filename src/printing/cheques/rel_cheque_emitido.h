#pragma once
// TF_Rel_Cheque_Emitido (unit U_Rel_Cheque_Emitido): the issued-cheque list, the titles
// the cheques of a key list pay, grouped by supplier each time the supplier changes, with
// a sum per group and an overall one; a cheque paying no title stands for itself. Letter
// paper, the bank in the page header, no page footer.

#include "src/framework/relatorio_default.h"

#include "platform/db/query.h"

#include <QList>

namespace quira::printing {

class TF_Rel_Cheque_Emitido : public framework::TF_Relatorio_Default {
public:
    TF_Rel_Cheque_Emitido();

    db::TQuery Q_Relatorio{QStringLiteral("Data_Base")};
    // The bank's name as the screen shows it, for the page header's bank line.
    QString NomeBanco;

    report::Label *QRLabelBanco;
    report::Band *QRGroup1;     // on CODIGO_FORNECEDOR
    report::Band *QRBand3;      // detail
    report::Band *QRGroupFooter;
    report::Band *QRSummary;
    report::Aggregate *QRExprGrupo;
    report::Aggregate *QRExprTotal;

    // The rows of the cheques whose movement keys are given, in the list's order.
    void AbreRelatorio(const QList<qint64> &movimentos);
    void QRBand2BeforePrint(report::Band &band, bool &PrintBand);
};

// What the column captions and fields take across the page (millimetres from the left
// margin), for the report and the tests that measure it.
struct ColunaChequeEmitido {
    const char *titulo;
    const char *campo;
    double esquerda, largura;
    bool direita;
};
extern const ColunaChequeEmitido kColunasChequeEmitido[7];

// The key list the cheque reports pass their movements through, one row a key.
void PreencheMovimentos(int chave, const QList<qint64> &movimentos);
inline constexpr int kChaveMovimentosCheque = 31;

} // namespace quira::printing
