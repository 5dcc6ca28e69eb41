// The list's "&Recibo": the receipts of the selected titles in the layout the
// installation chose, the titles handed to the receipt queries under key 0 of
// QUIRA.CLAUSULA_IN.

#include "src/payables/titulo_pagar.h"
#include "src/payables/titulo_pagar_data_pagamento.h"

#include "platform/db/field.h"
#include "platform/report/report.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/dialogs.h"
#include "src/common/rotinas_globais.h"
#include "src/framework/preview.h"

#include <algorithm>

namespace quira::payables {

namespace {

// The layouts by the configured value, in the order they are compared; anything else is A.
struct LeiauteRecibo {
    const char *valor;
    char leiaute;
};
const LeiauteRecibo kLeiautes[] = {{"LAYOUT_B", 'B'}, {"LAYOUT_F", 'F'}, {"LAYOUT_E", 'E'}, {"LAYOUT_C", 'C'},
                                   {"LAYOUT_D", 'D'}};

// An aggregate without GROUP BY returns one row even when neither branch finds a payment, so "no
// payment" arrives as a null date. UNION ALL may keep duplicates because MAX is not affected by
// them.
const char *const kUltimoPagamento =
    "SELECT MAX(DATA) FROM ("
    "SELECT PT.DATA_PAGAMENTO DATA FROM QUIRA_FIN.PAGAMENTO_TITULO PT"
    "  JOIN QUIRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = PT.CODIGO_TIPO_BAIXA"
    " WHERE PT.SEQUENCIAL_TITULO_PAGAR = :titulo AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')"
    " UNION ALL "
    "SELECT PF.DATA FROM QUIRA_FIN.PAGAMENTO_FATURA PF"
    "  JOIN QUIRA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = PF.CODIGO_TIPO_BAIXA"
    " WHERE PF.SEQUENCIAL_TITULO_PAGAR = :titulo AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D'))";

} // namespace

char LeiauteDoRecibo()
{
    // The match is exact and case-sensitive: "LAYOUT_E" gives E, while "layout_e" falls through to
    // A.
    for (const LeiauteRecibo &l : kLeiautes)
        if (common::ValorConfiguracao(QStringLiteral("IMPRIME_RECIBO_PAGAR")).toString() == QLatin1String(l.valor))
            return l.leiaute;
    return 'A';
}

// Every selected title under key 0 of the IN list. The walk ends on the remembered row
// with the grid alive again, also when an insert or a move fails: the failure then goes
// on to the exception dialog.
void TF_Titulo_Pagar::entregaSelecionadas(const std::vector<db::TBookmark> &selecionadas, const db::TBookmark &atual)
{
    Q_TituloPagar.DisableControls();
    try {
        for (const db::TBookmark &b : selecionadas) {
            Q_TituloPagar.GotoBookmark(b);
            common::InsereClausulaIn(0, Q_TituloPagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat());
        }
        // The caller reads the title's key, number and company from the current record right after
        // this walk, so it has to end here and not on the last selected row.
        Q_TituloPagar.GotoBookmark(atual);
    } catch (...) {
        // The return to the row has its own try so that a second failure can neither replace the
        // first nor skip EnableControls. The bare throw below then passes on the walk's exception.
        try {
            if (Q_TituloPagar.BookmarkValid(atual))
                Q_TituloPagar.GotoBookmark(atual);
        } catch (...) {
            // The walk's own failure is the one to report.
        }
        Q_TituloPagar.EnableControls();
        throw;
    }
    Q_TituloPagar.EnableControls();
}

// Checks the selection, fills the IN list, lets the date form prepare the report and previews it.
// The order matters, since the receipt queries are reopened against the list filled here.
void TF_Titulo_Pagar::B_ReciboClick(QObject *)
{
    if (!Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty())
        rtl::Abort();
    const std::vector<db::TBookmark> selecionadas = DBGrid1->SelectedRows();
    const db::TBookmark atual = Q_TituloPagar.GetBookmark();
    // The current row must itself be selected, because it supplies the number for the messages and
    // the title whose last payment is looked up. With titles 10 and 11 selected and the cursor on
    // 12, the click stops here.
    if (selecionadas.empty() || std::find(selecionadas.begin(), selecionadas.end(), atual) == selecionadas.end()) {
        vcl::MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"), vcl::MsgType::Information,
                        vcl::mbOK);
        DBGrid1->setFocus();
        return;
    }
    // Emptied before filling, so that titles from an earlier click do not join this selection.
    common::LimpaClausulaIn(0);
    entregaSelecionadas(selecionadas, atual);

    TF_Titulo_Pagar_DataPagamento &recibo = *F_Titulo_Pagar_DataPagamento;
    const TituloDoRecibo titulo{Q_TituloPagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value(),
                                Q_TituloPagar.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(),
                                Q_TituloPagar.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()};
    // The modal date dialog is passed as a callback and runs just for layouts C and D, after its
    // date has been filled in.
    report::Report *relatorio =
        recibo.preparaRecibo(LeiauteDoRecibo(), titulo, [&recibo] { return recibo.ShowModal() == vcl::mrOk; });
    // Null means that the user has already seen a message or did not confirm the date, so nothing
    // more is said.
    if (!relatorio)
        return;
    framework::TF_Preview preview(this);
    // The report still belongs to the date form, which keeps it for the next click; the preview
    // must not outlive that form.
    preview.Execute(*relatorio);
}

QDate TF_Titulo_Pagar_DataPagamento::ultimoPagamento(const QVariant &chave)
{
    db::TQuery ultimo(QStringLiteral("Data_Base"));
    ultimo.SQL.SetText(QString::fromUtf8(kUltimoPagamento));
    ultimo.ParamByName(QStringLiteral("titulo"))->SetValue(chave);
    ultimo.Open();
    // The null test is the one that catches a title without payments; the invalid QDate returned
    // is what preparaRecibo checks.
    if (ultimo.IsEmpty() || ultimo.Fields[0]->IsNull())
        return {};
    return ultimo.Fields[0]->AsDate();
}

report::Report *TF_Titulo_Pagar_DataPagamento::preparaRecibo(char leiaute, const TituloDoRecibo &atual,
                                                             const std::function<bool()> &confirmaData)
{
    abreEmpresa(atual.empresa);
    if (leiaute == 'C' || leiaute == 'D') {
        const QDate pago = ultimoPagamento(atual.chave);
        if (!pago.isValid()) {
            vcl::MessageDlg(QStringLiteral("Não existe Pagamento nesta data!"), vcl::MsgType::Warning, vcl::mbOK);
            return nullptr;
        }
        // The last payment date is the proposal; it must be set before the dialog opens, where the
        // user confirms it.
        data_pagamento->setDate(pago);
        if (!confirmaData())
            return nullptr;
    }
    if (leiaute != 'A') {
        // Close before Open forces a fresh read, since the titles under key 0 change between
        // clicks while the SQL does not.
        Q_Recibo.Close();
        Q_Recibo.Open();
        Q_Pagamento.Close();
        // The supplier comes from the first receipt row, or is null when there is none. The total
        // read below must be above zero: 0.00 stops with the message, 0.01 prints.
        Q_Pagamento.ParamByName(QStringLiteral("codigo_fornecedor"))
            ->SetValue(Q_Recibo.IsEmpty() ? QVariant() : Q_Recibo.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
        Q_Pagamento.ParamByName(QStringLiteral("lista_valor_liquidado"))->SetAsString(v_lista_valor_liquidado);
        Q_Pagamento.Open();
        if (Q_Pagamento.FieldByName(QStringLiteral("VALOR_PAGO"))->AsFloat() <= 0) {
            vcl::MessageDlg(QStringLiteral("Não existe pagamento para o título ") + atual.numero + u'!',
                            vcl::MsgType::Warning, vcl::mbOK);
            return nullptr;
        }
    } else {
        Q_Recibo_layoutA.Close();
        Q_Recibo_layoutA.Open();
    }
    report::Report &escolhido = relatorio(leiaute);
    escolhido.allowPrintToFile = true;
    return &escolhido;
}

} // namespace quira::payables
