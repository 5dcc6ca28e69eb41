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
    for (const LeiauteRecibo &l : kLeiautes)
        if (common::ValorConfiguracao(QStringLiteral("IMPRIME_RECIBO_PAGAR")).toString() == QLatin1String(l.valor))
            return l.leiaute;
    return 'A';
}

void TF_Titulo_Pagar::B_ReciboClick(QObject *)
{
    if (!Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty())
        rtl::Abort();
    const std::vector<db::TBookmark> selecionadas = DBGrid1->SelectedRows();
    const db::TBookmark atual = Q_TituloPagar.GetBookmark();
    if (selecionadas.empty() || std::find(selecionadas.begin(), selecionadas.end(), atual) == selecionadas.end()) {
        vcl::MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"), vcl::MsgType::Information,
                        vcl::mbOK);
        DBGrid1->setFocus();
        return;
    }
    common::LimpaClausulaIn(0);
    Q_TituloPagar.DisableControls();
    for (const db::TBookmark &b : selecionadas) {
        Q_TituloPagar.GotoBookmark(b);
        common::InsereClausulaIn(0, Q_TituloPagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat());
    }
    Q_TituloPagar.GotoBookmark(atual);
    Q_TituloPagar.EnableControls();

    TF_Titulo_Pagar_DataPagamento &recibo = *F_Titulo_Pagar_DataPagamento;
    recibo.abreEmpresa(Q_TituloPagar.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    const char leiaute = LeiauteDoRecibo();
    if (leiaute == 'C' || leiaute == 'D') {
        db::TQuery ultimo(QStringLiteral("Data_Base"));
        ultimo.SQL.SetText(QString::fromUtf8(kUltimoPagamento));
        ultimo.ParamByName(QStringLiteral("titulo"))->SetValue(Q_TituloPagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
        ultimo.Open();
        if (ultimo.IsEmpty() || ultimo.Fields[0]->IsNull()) {
            vcl::MessageDlg(QStringLiteral("Não existe Pagamento nesta data!"), vcl::MsgType::Warning, vcl::mbOK);
            return;
        }
        recibo.data_pagamento->setDate(ultimo.Fields[0]->AsDate());
        if (recibo.ShowModal() != vcl::mrOk)
            return;
    }
    if (leiaute != 'A') {
        recibo.Q_Recibo.Close();
        recibo.Q_Recibo.Open();
        recibo.Q_Pagamento.Close();
        recibo.Q_Pagamento.ParamByName(QStringLiteral("codigo_fornecedor"))
            ->SetValue(recibo.Q_Recibo.IsEmpty() ? QVariant()
                                                 : recibo.Q_Recibo.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
        recibo.Q_Pagamento.ParamByName(QStringLiteral("lista_valor_liquidado"))->SetAsString(recibo.v_lista_valor_liquidado);
        recibo.Q_Pagamento.Open();
        if (recibo.Q_Pagamento.FieldByName(QStringLiteral("VALOR_PAGO"))->AsFloat() <= 0) {
            vcl::MessageDlg(QStringLiteral("Não existe pagamento para o título ")
                                + Q_TituloPagar.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString() + u'!',
                            vcl::MsgType::Warning, vcl::mbOK);
            return;
        }
    } else {
        recibo.Q_Recibo_layoutA.Close();
        recibo.Q_Recibo_layoutA.Open();
    }
    framework::TF_Preview preview(this);
    preview.Execute(recibo.relatorio(leiaute));
}

} // namespace quira::payables
