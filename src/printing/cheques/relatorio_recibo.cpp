/*
 * Turns the rows selected in the cheque screen's grid into movement keys and opens the receipt
 * report on them, one handler serving both buttons and the clicked button deciding between preview
 * and print.
 */
#include "src/printing/cheques/relatorio_recibo.h"

#include "src/common/rotinas_globais.h"
#include "src/printing/cheques/impressao_cheque_orvalen.h"
#include "src/printing/cheques/recibo_cheque.h"

#include "platform/db/field.h"
#include "platform/vcl/db_grid.h"

#include <algorithm>

namespace quira::printing {

TF_Relatorio_Recibo::TF_Relatorio_Recibo(TF_Impressao_Cheque_Orvalen &tela, QWidget *parent)
    : TF_Print_Form(parent), m_tela(tela)
{
    setObjectName(QStringLiteral("F_Relatorio_Recibo"));
    setWindowTitle(QStringLiteral("Impressão de Recibos"));
    resize(360, 90);
}

void TF_Relatorio_Recibo::B_VisualizaClick(QObject *sender) { B_ImprimeClick(sender); }

void TF_Relatorio_Recibo::B_ImprimeClick(QObject *sender)
{
    if (!PrintDialog1.Execute(this))
        return;
    QList<qint64> movimentos;
    db::TQuery &lista = m_tela.TB_Work_Cheque;
    const std::vector<db::TBookmark> selecionados = m_tela.DBGrid1->SelectedRows();
    // Walking the dataset rather than the bookmarks gives the keys in the list's order, whatever
    // order the rows were selected in.
    for (lista.First(); !lista.Eof(); lista.Next())
        if (std::find(selecionados.begin(), selecionados.end(), lista.GetBookmark()) != selecionados.end())
            movimentos.append(lista.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"))->AsLargeInt());
    if (movimentos.isEmpty())
        return;
    TF_Recibo_Cheque recibo;
    recibo.AbreRecibo(movimentos, common::EmpresaAtual(), m_tela.seq_conta);
    // B_VisualizaClick passes its own sender through, so this comparison still sees which button
    // was clicked; a sender other than B_Visualiza prints.
    if (sender == B_Visualiza)
        recibo.Preview(this);
    else
        recibo.Print(PrintDialog1.printer());
}

} // namespace quira::printing
