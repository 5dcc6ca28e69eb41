// The toolbar's Relação and Recibo: the issued-cheque list of the run selection, and the
// receipts of the rows selected in the list.

#include "src/printing/cheques/impressao_cheque_orvalen.h"
#include "src/printing/cheques/rel_cheque_emitido.h"
#include "src/printing/cheques/relatorio_recibo.h"

#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"

#include <memory>

namespace quira::printing {

void TF_Impressao_Cheque_Orvalen::b_relacaoClick(QObject *)
{
    clausula_in_movimento.clear();
    for (const ChequeSelecionado &cheque : SelecaoCheques())
        clausula_in_movimento.append(cheque.movimento);
    ImprimeRelacao();
}

// The Cheque action comes here with the movements it has just numbered: a fresh run
// selection would now put the cheques still unnumbered ("-") first.
void TF_Impressao_Cheque_Orvalen::ImprimeRelacao()
{
    if (clausula_in_movimento.isEmpty()) {
        vcl::MessageDlg(QStringLiteral("Não há cheques para a relação."), vcl::MsgType::Information, vcl::mbOK);
        return;
    }
    TF_Rel_Cheque_Emitido relatorio;
    relatorio.NomeBanco = NomeBanco();
    relatorio.AbreRelatorio(clausula_in_movimento);
    relatorio.Preview(this);
}

void TF_Impressao_Cheque_Orvalen::SpeedButton2Click(QObject *) { ImprimeRecibos(); }

void TF_Impressao_Cheque_Orvalen::ImprimeRecibos()
{
    if (DBGrid1->SelectedRows().empty()) {
        vcl::MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !"),
                        vcl::MsgType::Information, vcl::mbOK);
        return;
    }
    const std::unique_ptr<TF_Relatorio_Recibo> dialogo(new TF_Relatorio_Recibo(*this, this));
    dialogo->ShowModal();
}

} // namespace quira::printing
