// The tabs that only show what other parts of the system recorded about the title: its
// incoming invoices and, for an advance, how it was compensated; cancelled electronic
// payments; its conversion; the advances that paid it; cancelled settlements; its
// approval history; and the due dates of an invoice.

#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_detalhe_layout.h"
#include "src/payables/titulo_pagar_detalhe_anexos_nota_entrada.h"
#include "src/payables/titulo_pagar_vencimentos_notas_entrada.h"

#include "src/framework/cursor_preservado.h"

#include "platform/db/field.h"
#include "platform/report/display_format.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"

#include <QAction>
#include <QFont>
#include <QGroupBox>
#include <QVBoxLayout>

namespace quira::payables {

using namespace layout;

namespace {

// Builds the consultation tabs and keeps what they show in step with the queries behind them.
// montaAbasConsulta creates labels, buttons and grids bound to data sources; before-open handlers
// fill query parameters, and after-open handlers set number formats, add up the paid total and
// update the attachments button. Those handlers touch lblTotalPago and B_AnexosNotaEntrada
// directly, so the tabs must be built before the queries open. The two click handlers take the
// current row of Q_NotaEntrada and open a modal dialog for that invoice.
const char *const kValor = "##,###,##0.00";

// Sets one display format on the named fields of an open dataset. A name the dataset does not have
// is skipped without an error, so a misspelt or renamed column shows up only as an unformatted
// number.
void formata(db::TDataSet &ds, std::initializer_list<const char *> campos, const char *formato)
{
    for (const char *nome : campos)
        if (db::TField *f = ds.FindField(QLatin1String(nome)))
            f->DisplayFormat = QLatin1String(formato);
}

// The caption goes through fromUtf8 because it may hold accented letters, while the object name is
// plain Latin-1.
QGroupBox *grupo(const char *name, const char *caption)
{
    auto *g = new QGroupBox(QString::fromUtf8(caption));
    g->setObjectName(QLatin1String(name));
    return g;
}

// The origin and destination grids share this list, so a column added here appears in both and
// both queries need to supply it. At namespace scope the list's backing array lives as long as the
// program, which keeps it valid whenever the tabs are built.
const std::initializer_list<Coluna> kColunasConversao = {
    {"CODIGO_EMPRESA_LOCAL", "Local", 50}, {"CODIGO_EMPRESA", "Empresa", 60},
    {"SEQUENCIAL_TITULO_PAGAR", "Chave", 60}, {"CODIGO_ESPECIE", "Esp", 40},
    {"NUMERO_TITULO", "Número Título", 120}, {"DATA_EMISSAO", "Emissão", 80},
    {"DATA_VENCIMENTO", "Vencimento", 80},   {"VALOR", "Valor", 100, true},
};

} // namespace

// Creates the tabs in the order in which novaAba is called, fills each with its layout and grids,
// and hides four of them at the end. It opens no query itself; the grids and labels are only bound
// to their data sources here.
void TF_Titulo_Pagar_Detalhe::montaAbasConsulta()
{
    // "Nota Entrada", or "Compensação" for an advance.
    TabSheet6 = novaAba("TabSheet6", "Nota Entrada");
    auto *nota = new QVBoxLayout(TabSheet6);
    p_Total = new vcl::TPanel(QStringLiteral("p_Total"));
    auto *totais = new QHBoxLayout(p_Total);
    // Each pair gives a caption and a field of DS_Total, and the field name serves as the label's
    // object name too. A new total needs a pair here and its name in Q_TotalAfterOpen, or it is
    // shown without the money format.
    for (const auto &[caption, campo] : {std::pair{"Valor Título", "VALOR_ADIANTAMENTO"},
                                        std::pair{"Compensado", "T_COMPENSADO"}, std::pair{"Ressarcido", "T_RESARCIDO"},
                                        std::pair{"Saldo", "SALDO"}}) {
        totais->addWidget(rotulo(caption));
        auto *v = texto(campo, &DS_Total, campo);
        v->setMinimumWidth(90);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totais->addWidget(v);
    }
    totais->addStretch();
    nota->addWidget(p_Total);
    gbNotaEntrada = grupo("gbNotaEntrada", "Nota Entrada");
    auto *notas = new QVBoxLayout(gbNotaEntrada);
    auto *botoes = new QHBoxLayout;
    SpeedButton6 = new vcl::TSpeedButton(QStringLiteral("SpeedButton6"), QStringLiteral("&Vencimentos"));
    botoes->addWidget(SpeedButton6);
    B_AnexosNotaEntrada = new vcl::TSpeedButton(QStringLiteral("B_AnexosNotaEntrada"), QStringLiteral(" &Anexos"));
    // Starts disabled because no invoice is loaded yet; Q_NotaEntradaAfterScroll enables it once
    // there is a row.
    B_AnexosNotaEntrada->setEnabled(false);
    botoes->addWidget(B_AnexosNotaEntrada);
    botoes->addStretch();
    notas->addLayout(botoes);
    dbgNotaEntrada = grade("dbgNotaEntrada", &DS_NotaEntrada,
                           {{"NOTA_ENTRADA", "Nota Entrada", 80},
                            {"ESPECIE", "Espécie", 50},
                            {"SERIE", "Série", 40},
                            {"DATA_ENTRADA", "Data Entrada", 80},
                            {"DATA_EMISSAO", "Data Emissão", 80},
                            {"CATEGORIA", "Categoria", 160},
                            {"VALOR_TOTAL", "Valor Total", 90, true},
                            {"VALOR_PAGO", "Valor Pago", 90, true},
                            {"ADIANTAMENTO", "Valor Adiantamento", 110, true},
                            {"ORDEM_COMPRA", "Ordem Compra", 160}});
    // The pop-up item is created against SpeedButton6, so the grid's menu and the button lead to
    // the same action.
    Vencimentos1 = itemDoBotao(dbgNotaEntrada, "Vencimentos1", "&Vencimentos", SpeedButton6);
    notas->addWidget(dbgNotaEntrada);
    nota->addWidget(gbNotaEntrada, 1);
    gbTipoBaixa = grupo("gbTipoBaixa", "Tipo Baixa");
    auto *tipos = new QVBoxLayout(gbTipoBaixa);
    dbgTipoBaixa = grade("dbgTipoBaixa", &DS_TipoBaixa,
                         {{"SEQUENCIAL_TITULO_PAGAR", "Chave", 60},
                          {"NUMERO_TITULO", "Número", 110},
                          {"FORNECEDOR", "Fornecedor", 220},
                          {"DATA_BAIXA", "Data Baixa", 80},
                          {"VALOR_PAGO", "Valor Pago", 90, true}});
    tipos->addWidget(dbgTipoBaixa);
    nota->addWidget(gbTipoBaixa, 1);

    TabSheet7 = novaAba("TabSheet7", "Histórico Cancelamento PagFor");
    auto *pagfor = new QVBoxLayout(TabSheet7);
    auto *cancelamento = rotulo("Cancelamento", "lblCancelamentoPagFor");
    cancelamento->setAlignment(Qt::AlignCenter);
    pagfor->addWidget(cancelamento);
    dbgCancelamentoPagFor = grade("dbgCancelamentoPagFor", &DS_HistoricoCancelamentoPagFor,
                                  {{"SEQUENCIAL_PAGAMENTO", "Chave", 60},
                                   {"NUMERO_PAGAMENTO", "Número Pagamento", 110},
                                   {"DATA_PAGAMENTO", "Data Pagamento", 90},
                                   {"MODALIDADE", "Modalidade", 160},
                                   {"RETORNO", "Retorno", 80},
                                   {"DATA_BAIXA", "Data Baixa", 80},
                                   {"USUARIO", "Usuário", 80},
                                   {"DATA", "Data", 120}});
    pagfor->addWidget(dbgCancelamentoPagFor);

    tbs_Conversao = novaAba("tbs_Conversao", "Conversão");
    auto *conversao = new QVBoxLayout(tbs_Conversao);
    auto *cabecalho = new QHBoxLayout;
    // These labels read DS_ConversaoDestino, the source of the destination grid below, and not the
    // origin one. That is why VALOR_CONVERSAO gets its format in Q_ConversaoDestinoAfterOpen.
    for (const auto &[caption, campo] : {std::pair{"Conversão", "CONVERSAO"}, std::pair{"Data", "DATA_CONVERSAO"},
                                        std::pair{"Valor", "VALOR_CONVERSAO"}}) {
        cabecalho->addWidget(rotulo(caption));
        cabecalho->addWidget(texto(campo, &DS_ConversaoDestino, campo));
    }
    cabecalho->addStretch();
    conversao->addLayout(cabecalho);
    auto *origem = grupo("gbOrigem", "Origem");
    dbg_Origem = grade("dbg_Origem", &DS_ConversaoOrigem, kColunasConversao);
    (new QVBoxLayout(origem))->addWidget(dbg_Origem);
    auto *destino = grupo("gbDestino", "Destino");
    dbg_Destino = grade("dbg_Destino", &DS_ConversaoDestino, kColunasConversao);
    (new QVBoxLayout(destino))->addWidget(dbg_Destino);
    // Both grids use the same colouring rule, so the open title stands out on whichever side of
    // the conversion it appears.
    for (vcl::TDBGrid *g : {dbg_Origem, dbg_Destino})
        g->OnCellStyle = [this](const vcl::GridRow &row, const vcl::TColumn &, vcl::CellStyle &style) {
            corDaConversao(row, style);
        };
    conversao->addWidget(origem, 1);
    conversao->addWidget(destino, 1);

    tabTitulosAdiantamento = novaAba("tabTitulosAdiantamento", "Títulos de Adiantamento");
    auto *adiantamentos = new QVBoxLayout(tabTitulosAdiantamento);
    dbgTitulosAdiantamento = grade("dbgTitulosAdiantamento", &DS_TitulosAdiantamento,
                                   {{"SEQUENCIAL_TITULO_PAGAR", "Chave", 60},
                                    {"NUMERO_TITULO", "Número Título", 110},
                                    {"VALOR_TITULO", "Valor Título", 100, true},
                                    {"DATA_BAIXA", "Data Baixa", 80},
                                    {"FORNECEDOR", "Fornecedor", 220},
                                    {"VALOR_PAGO", "Valor Pago", 100, true}});
    adiantamentos->addWidget(dbgTitulosAdiantamento);
    auto *total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(rotulo("Total Pago"));
    // Created empty; Q_TitulosAdiantamentoAfterOpen writes the sum into it each time that query
    // opens.
    lblTotalPago = rotulo("", "lblTotalPago");
    lblTotalPago->setMinimumWidth(100);
    lblTotalPago->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->addWidget(lblTotalPago);
    adiantamentos->addLayout(total);

    tbHistoricoCancelamentoBaixa = novaAba("tbHistoricoCancelamentoBaixa", "Hist. Cancelamento Baixa");
    dbgHistoricoCancelamento = grade("dbgHistoricoCancelamento", &DS_HistoricoCancelamento,
                                     {{"DATA_CRIACAO", "Cancelamento", 130},
                                      {"USUARIO", "Usuário", 90},
                                      {"DATA", "Baixa", 90},
                                      {"VALOR", "Valor", 100, true}});
    (new QVBoxLayout(tbHistoricoCancelamentoBaixa))->addWidget(dbgHistoricoCancelamento);

    tbsHistoricoAprovacao = novaAba("tbsHistoricoAprovacao", "Histórico Aprovação");
    dbgHistoricoAprovacao = grade("dbgHistoricoAprovacao", &DS_HistoricoAprovacao,
                                  {{"TIPO", "Tipo", 110}, {"USUARIO", "Usuário", 100}, {"DATA", "Data", 130}});
    (new QVBoxLayout(tbsHistoricoAprovacao))->addWidget(dbgHistoricoAprovacao);

    // These four tabs start hidden, while the invoice tab and the settlement-cancellation tab are
    // left as novaAba created them.
    for (QWidget *oculta : {TabSheet7, tbs_Conversao, tabTitulosAdiantamento, tbsHistoricoAprovacao})
        setAbaVisivel(oculta, false);
}

// Picks the text style of one row in the conversion grids. A selected row gets white text and
// returns early, so it is not made bold even when it is the open title. Other rows are compared by
// key: with chave() at 120, the row whose SEQUENCIAL_TITULO_PAGAR is 120 turns bold dark blue and
// the rest stay black.
void TF_Titulo_Pagar_Detalhe::corDaConversao(const vcl::GridRow &row, vcl::CellStyle &style) const
{
    if (style.selected) {
        style.text = Qt::white;
        return;
    }
    const QVariant atual = chave();
    // The null test comes first because a null QVariant converts to 0, which would otherwise match
    // a row whose key is empty or zero.
    const bool doTitulo = !atual.isNull() && row.value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).toDouble() == atual.toDouble();
    style.text = doTitulo ? QColor(Qt::darkBlue) : QColor(Qt::black);
    style.bold = doTitulo;
}

// The field names repeat those bound to the labels in montaAbasConsulta.
void TF_Titulo_Pagar_Detalhe::Q_TotalAfterOpen(db::TDataSet &)
{
    formata(Q_Total, {"VALOR_ADIANTAMENTO", "T_COMPENSADO", "T_RESARCIDO", "SALDO"}, kValor);
}

// The key is bound at every opening, so closing and reopening the query is enough to follow a
// change of title.
void TF_Titulo_Pagar_Detalhe::Q_NotaEntradaBeforeOpen(db::TDataSet &)
{
    Q_NotaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(chave());
}

// Formats the money columns, then calls the scroll handler directly so that the attachments button
// is right as soon as the query opens, including when it returns no rows.
void TF_Titulo_Pagar_Detalhe::Q_NotaEntradaAfterOpen(db::TDataSet &dataSet)
{
    formata(dataSet, {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"}, ",0.00");
    Q_NotaEntradaAfterScroll(dataSet);
}

// Enables the button when there is a current invoice row. It does not tell whether that invoice
// has attachments; B_AnexosNotaEntradaClick finds that out when it tries to open them.
void TF_Titulo_Pagar_Detalhe::Q_NotaEntradaAfterScroll(db::TDataSet &dataSet)
{
    B_AnexosNotaEntrada->setEnabled(dataSet.Active() && !dataSet.IsEmpty());
}

void TF_Titulo_Pagar_Detalhe::Q_TipoBaixaAfterOpen(db::TDataSet &dataSet) { formata(dataSet, {"VALOR_PAGO"}, ",0.00"); }

// The part after the semicolon is the format for negative values, which puts a minus sign before
// the grouped number.
void TF_Titulo_Pagar_Detalhe::Q_ConversaoOrigemAfterOpen(db::TDataSet &dataSet)
{
    formata(dataSet, {"VALOR"}, ",0.00;-,0.00");
}

void TF_Titulo_Pagar_Detalhe::Q_ConversaoDestinoAfterOpen(db::TDataSet &dataSet)
{
    formata(dataSet, {"VALOR", "VALOR_CONVERSAO"}, ",0.00;-,0.00");
}

void TF_Titulo_Pagar_Detalhe::Q_TitulosAdiantamentoAfterOpen(db::TDataSet &dataSet)
{
    formata(dataSet, {"VALOR_TITULO", "VALOR_PAGO"}, ",0.00;-,0.00");
    rtl::Currency total;
    {
        // The inner block ends this object's life right after the walk, which leaves the dataset
        // at its end, and before the label is written.
        framework::CursorPreservado cursor(dataSet);
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            total += dataSet.FieldByName(QStringLiteral("VALOR_PAGO"))->AsCurrency();
    }
    lblTotalPago->setText(report::formatNumber(total, QStringLiteral(",0.00;-,0.00")));
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoCancelamentoAfterOpen(db::TDataSet &dataSet)
{
    formata(dataSet, {"VALOR"}, kValor);
}

// The company comes from the title's own record through campo(), so that field must be available
// before the parameters query opens.
void TF_Titulo_Pagar_Detalhe::Q_ParametrosBeforeOpen(db::TDataSet &)
{
    Q_Parametros.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(campo("CODIGO_EMPRESA")->Value());
}

// Opens the due dates of the current invoice. It returns silently when the query is closed or
// empty, or when the invoice key is below 1, so the dialog is never shown without a usable key.
void TF_Titulo_Pagar_Detalhe::SpeedButton6Click(QObject *)
{
    if (!Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty())
        return;
    const int nota = Q_NotaEntrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsInteger();
    if (nota < 1)
        return;
    TF_Titulo_Pagar_Vencimentos_Notas_Entrada dialogo(this);
    // The key has to be set before ShowModal, which does not return until the dialog closes.
    dialogo.pb_Sequencial_Nota_Entrada = nota;
    dialogo.ShowModal();
}

// Opens the attachments of the current invoice. The enabled state is tested again along with the
// dataset, so calling the handler directly obeys the same condition as pressing the button.
void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick(QObject *)
{
    if (!B_AnexosNotaEntrada->isEnabled() || !Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty())
        return;
    TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada dialogo(this);
    // AbreAnexos runs before the dialog is shown; when it returns false the user gets the warning
    // and no empty window appears.
    if (!dialogo.AbreAnexos(Q_NotaEntrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value())) {
        vcl::MessageDlg(QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."), vcl::MsgType::Warning,
                        vcl::mbOK);
        return;
    }
    dialogo.ShowModal();
}

} // namespace quira::payables
