// The "Histórico Pagamento" tab: the receipts grid with reversals in red, the summary
// per currency with its panels, and the printed history.

#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/historico_pagamento.h"
#include "src/payables/titulo_pagar_detalhe_layout.h"

#include "src/framework/cursor_preservado.h"
#include "src/framework/preview.h"

#include "platform/db/field.h"
#include "platform/report/report.h"
#include "platform/rtl/abort.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"

#include <QAction>
#include <QVBoxLayout>

namespace quira::payables {

using namespace layout;

namespace {

// Shows the payments of a title as a grid of receipts over a hand-placed summary of amounts in
// national and foreign currency, and prints both. The summary is a table of rows, linhasResumo,
// whose cells are spread over side-by-side panels at the same heights. montaAbaHistorico creates
// the cells once; aplicaLegendasResumo then places, names and hides them from m_legendas, and
// AjustaPaineisMoeda sets which panels show and how wide they are. Printing reads the summary back
// from the screen, so the report follows what is visible.
constexpr int kTopoLinhas = 22;
constexpr int kAlturaLinha = 20;
// Room for the heading, six rows and a margin of 4: 22 + 6 * 20 + 4 = 146 pixels.
constexpr int kAlturaPainel = kTopoLinhas + 6 * kAlturaLinha + 4;

// Indexes here match those of linhasResumo. The three middle entries just fill their places, since
// those rows use the named labels LbNacional, LbEstrangeira1 and LbEstrangeira2.
const char *const kLinhas[TF_Titulo_Pagar_Detalhe::kLinhasResumo] = {"Original",  "Atualizado", "Liquidado",
                                                                     "Liquidado", "Liquidado",  "Em Aberto"};

vcl::TPanel *painel(const char *name, vcl::TPanel *dentro)
{
    auto *p = new vcl::TPanel(QLatin1String(name), dentro);
    p->setFrameShape(QFrame::StyledPanel);
    return p;
}

// Puts a widget on a summary row of a panel. Row 0 starts at 22, row 5 at 122, and row -1 gives 2,
// which is the heading line. The height of 18 leaves a gap of 2 between rows. Moving to a new
// parent hides a widget in Qt, so visibility has to be set after this call.
void poe(QWidget *w, QWidget *em, int x, int linha, int largura)
{
    w->setParent(em);
    w->setGeometry(x, kTopoLinhas + linha * kAlturaLinha, largura, kAlturaLinha - 2);
}

} // namespace

// Creates the grid, the panels and the cells of the summary, then lets the two methods called last
// arrange them. m_legendas must already point to a set of legends, since aplicaLegendasResumo
// reads it.
void TF_Titulo_Pagar_Detalhe::montaAbaHistorico(db::TDataSource *fonte)
{
    TabSheet3 = novaAba("TabSheet3", "Histórico Pagamento");
    auto *layout = new QVBoxLayout(vcl::scrollingClient(TabSheet3));
    auto *barra = new QHBoxLayout;
    b_imprimir = new vcl::TSpeedButton(QStringLiteral("b_imprimir"), QStringLiteral("Im&prime"));
    barra->addWidget(b_imprimir);
    barra->addStretch();
    layout->addLayout(barra);
    DBGrid1 = grade("DBGrid1", &DS_Baixa,
                    {{"CONCILIADO", "Conc.", 36},
                     {"DATA", "Data", 80},
                     {"SITUACAO", "Situação", 130},
                     {"CODIGO_TIPO_BAIXA", "Tipo", 40},
                     {"CIFRA", "Moeda", 46},
                     {"VALOR_BRUTO", "Bruto", 90, true},
                     {"ACRESCIMOS", "Acréscimos", 80, true},
                     {"DESCONTOS", "Descontos", 80, true},
                     {"VALOR_LIQUIDO", "Líquido", 90, true},
                     {"VALOR_COTACAO", "Cotação", 70, true},
                     {"CODIGO_BANCO", "Banco", 50},
                     {"CODIGO_AGENCIA", "Agência", 60},
                     {"NUMERO_CONTA", "Conta", 80},
                     {"DOCUMENTO", "Documento", 130},
                     {"USUARIO", "Usuário", 80},
                     {"DESCRICAO_ORIGEM_LANCAMENTO", "Origem", 60},
                     {"OBSERVACAO", "Observação", 200}});
    DBGrid1->OnCellStyle = [this](const vcl::GridRow &row, const vcl::TColumn &column, vcl::CellStyle &style) {
        corDaReceita(row, column, style);
    };
    layout->addWidget(DBGrid1, 1);
    Imprime1 = itemDoBotao(DBGrid1, "Imprime1", "Imprime", b_imprimir, QKeySequence(Qt::CTRL | Qt::Key_P));
    vcl::events(b_imprimir).OnClick = [this](QObject *s) { b_imprimirClick(s); };

    // The summary panels have no layout; positions are set in pixels, and the fixed height
    // reserves their space under the grid.
    Panel3 = new vcl::TPanel(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(kAlturaPainel);
    pLegenda = painel("pLegenda", Panel3);
    pMoedaNacional = painel("pMoedaNacional", Panel3);
    pCotacao = painel("pCotacao", Panel3);
    pMoedaEstrangeira = painel("pMoedaEstrangeira", Panel3);
    auto *legenda = rotulo("Legenda");
    auto *liquidacao = rotulo("Liquidação");
    auto *estorno = rotulo("Estorno");
    estorno->setStyleSheet(QStringLiteral("color: red"));
    poe(legenda, pLegenda, 6, -1, 170);
    poe(liquidacao, pLegenda, 6, 0, 170);
    poe(estorno, pLegenda, 6, 1, 170);
    lbMoedaNacional = rotulo("Moeda Nacional", "lbMoedaNacional");
    lbMoedaEstrangeira = rotulo("", "lbMoedaEstrangeira");
    poe(lbMoedaNacional, pMoedaNacional, 110, -1, 280);
    poe(rotulo("Cotação"), pCotacao, 4, -1, 70);
    poe(lbMoedaEstrangeira, pMoedaEstrangeira, 4, -1, 110);

    LbNacional = rotulo("Liquidado", "LbNacional");
    LbEstrangeira1 = rotulo("Liquidado", "LbEstrangeira1");
    LbEstrangeira2 = rotulo("Liquidado", "LbEstrangeira2");
    // Two texts stand for the open amount, one from the receipts and one from the title.
    // aplicaLegendasResumo decides which of them is in the row.
    EmAbertoHistorico = texto("EmAbertoHistorico", &DS_Baixa, "VALOR_ABERTO");
    EmAbertoTitulo = texto("EmAbertoTitulo", fonte, "VALOR_ATUALIZADO");
    // One line per summary row, in the order of kLinhas. A null rate means the row has no rate
    // cell, and the null national field in the last line stands for EmAbertoHistorico. The source
    // given here serves the national column; the other two columns read from fonte.
    const struct {
        const char *nacional, *cotacao, *estrangeira;
        db::TDataSource *fonteNacional;
    } valores[kLinhasResumo] = {
        {"VALOR_TITULO", "VALOR_CAMBIO", "VALOR_TOTAL", fonte},
        {"VALOR_ATUALIZADO", "COTACAO_HOJE", "VALOR_ATUALIZADO_DOLAR", fonte},
        {"VALOR_LIQUIDADO_N", nullptr, "VALOR_LIQUIDO_DOLAR", &DS_Resumo},
        {"VALOR_LIQUIDADO1_E", nullptr, "VALOR_LIQUIDO_DOLAR", &DS_Resumo},
        {"VALOR_LIQUIDADO2_E", nullptr, "VALOR_LIQUIDO_DOLAR", &DS_Resumo},
        {nullptr, "COTACAO_HOJE", "VALOR_ATUALIZADO_DOLAR", fonte},
    };
    for (int i = 0; i < kLinhasResumo; ++i) {
        LinhaResumo &l = linhasResumo[i];
        l.rotulo = i == 2 ? LbNacional : i == 3 ? LbEstrangeira1 : i == 4 ? LbEstrangeira2 : rotulo(kLinhas[i]);
        l.nacional = valores[i].nacional ? texto("", valores[i].fonteNacional, valores[i].nacional)
                                         : static_cast<QWidget *>(EmAbertoHistorico);
        if (valores[i].cotacao)
            l.cotacao = texto("", fonte, valores[i].cotacao);
        l.estrangeira = texto("", fonte, valores[i].estrangeira);
        // The rate cell may be null, which qobject_cast passes on as null, so rows without a rate
        // need no test of their own.
        for (QWidget *v : {l.nacional, l.estrangeira, l.cotacao})
            if (auto *t = qobject_cast<QLabel *>(v))
                t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // This text is not in the table of rows yet, so the loop above has not aligned it.
    EmAbertoTitulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(Panel3);
    AjustaPaineisMoeda(false);
    aplicaLegendasResumo();
}

// The rows from top to bottom as the legends place them, and the summary as tall as the
// rows down to "Em Aberto".
void TF_Titulo_Pagar_Detalhe::aplicaLegendasResumo()
{
    const LegendasResumo &l = *m_legendas;
    lbMoedaNacional->setText(l.moedaNacional);
    // An empty foreign legend leaves the heading as it was.
    if (!l.moedaEstrangeira.isEmpty())
        lbMoedaEstrangeira->setText(l.moedaEstrangeira);
    LbNacional->setText(l.liquidadoNacional);
    LbEstrangeira1->setText(l.liquidado1);
    LbEstrangeira2->setText(l.liquidado2);
    // With receipts loaded the open amount comes from them; with the query closed or empty it
    // comes from the title.
    const bool historico = Q_Baixa.Active() && !Q_Baixa.IsEmpty();
    // The text not chosen is hidden separately, because it is no longer in the table and the loop
    // below will not reach it.
    linhasResumo[kLinhaEmAberto].nacional = historico ? static_cast<QWidget *>(EmAbertoHistorico) : EmAbertoTitulo;
    (historico ? EmAbertoTitulo : EmAbertoHistorico)->setVisible(false);
    for (int i = 0; i < kLinhasResumo; ++i) {
        const LinhaResumo &linha = linhasResumo[i];
        // The open amount can move up over settled rows that are not shown: with linhaEmAberto 3
        // it is drawn at 22 + 3 * 20 = 82 instead of 122.
        const int posicao = i == kLinhaEmAberto ? l.linhaEmAberto : i;
        const bool visivel = l.linhaVisivel(i);
        poe(linha.rotulo, pMoedaNacional, 4, posicao, 104);
        poe(linha.nacional, pMoedaNacional, 110, posicao, 120);
        if (linha.cotacao)
            poe(linha.cotacao, pCotacao, 4, posicao, 70);
        poe(linha.estrangeira, pMoedaEstrangeira, 4, posicao, 110);
        for (QWidget *w : std::initializer_list<QWidget *>{linha.rotulo, linha.nacional, linha.cotacao, linha.estrangeira})
            if (w)
                w->setVisible(visivel);
    }
    // The height ends just below the open amount: 22 + 4 * 20 + 4 = 106 when it is on row 3, and
    // 146 when it is on row 5.
    const int altura = kTopoLinhas + (l.linhaEmAberto + 1) * kAlturaLinha + 4;
    for (QWidget *p : {pLegenda, pMoedaNacional, pCotacao, pMoedaEstrangeira})
        p->resize(p->width(), altura);
    Panel3->setFixedHeight(altura);
}

// Sets the horizontal split of the summary and keeps the heights, which belong to
// aplicaLegendasResumo. With a foreign currency, the national panel ends at 185 + 409 = 594, the
// rate runs from 602 to 678 and the foreign panel starts at 680. Without one, the national panel
// widens to 793, over the space of the two hidden panels.
void TF_Titulo_Pagar_Detalhe::AjustaPaineisMoeda(bool estrangeira)
{
    pLegenda->setVisible(true);
    pMoedaNacional->setVisible(true);
    pCotacao->setVisible(estrangeira);
    pMoedaEstrangeira->setVisible(estrangeira);
    pLegenda->setGeometry(0, 0, 180, pLegenda->height());
    if (estrangeira) {
        for (QWidget *p : {pCotacao, pMoedaEstrangeira, pMoedaNacional})
            p->raise();
        pCotacao->setGeometry(602, 0, 76, pCotacao->height());
        pMoedaEstrangeira->setGeometry(680, 0, 120, pMoedaEstrangeira->height());
        pMoedaNacional->setGeometry(185, 0, 409, pMoedaNacional->height());
    } else {
        pMoedaNacional->setGeometry(185, 0, 608, pMoedaNacional->height());
    }
}

// Selection is tested first, so a selected reversal is white on the highlight instead of red. A
// row whose ESTORNO is empty counts as 0 and stays black.
void TF_Titulo_Pagar_Detalhe::corDaReceita(const vcl::GridRow &row, const vcl::TColumn &, vcl::CellStyle &style) const
{
    if (style.selected)
        style.text = Qt::white;
    else
        style.text = row.value(QStringLiteral("ESTORNO")).toInt() == 1 ? QColor(Qt::red) : QColor(Qt::black);
}

// The formats are set after opening, when the fields can be found by name. The mask groups
// thousands and keeps two decimals, so 1234.5 shows as 1,234.50 with the separators of the locale.
void TF_Titulo_Pagar_Detalhe::Q_ResumoAfterOpen(db::TDataSet &dataSet)
{
    for (const char *nome : {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"})
        dataSet.FieldByName(QLatin1String(nome))->DisplayFormat = QStringLiteral(",0.00");
}

// Builds the printed history from a copy of the legends, so adjusting them for paper leaves the
// screen alone. isVisibleTo asks whether a widget would show if Panel3 did, so the answer holds
// even while another tab is in front.
std::unique_ptr<report::Report> TF_Titulo_Pagar_Detalhe::RB_Relatorio()
{
    LegendasResumo mostrado = *m_legendas;
    // What the summary shows right now decides the printed lines.
    mostrado.mostraLiquidado1 = LbEstrangeira1->isVisibleTo(Panel3) || linhasResumo[3].nacional->isVisibleTo(Panel3);
    mostrado.mostraLiquidadoNacional = LbNacional->isVisibleTo(Panel3) || linhasResumo[2].nacional->isVisibleTo(Panel3);
    // On screen the open amount may have moved up; the report gets its fixed index instead.
    mostrado.linhaEmAberto = kLinhaEmAberto;
    mostrado.liquidadoNacional = LbNacional->text();
    mostrado.liquidado1 = LbEstrangeira1->text();
    return RelatorioHistoricoPagamento(*MainTable, Q_Baixa, Q_Resumo, mostrado);
}

void TF_Titulo_Pagar_Detalhe::b_imprimirClick(QObject *)
{
    // Active is tested before IsEmpty, so a closed query is not asked for its rows. Abort stops
    // the click once the message is closed.
    if (!Q_Baixa.Active() || Q_Baixa.IsEmpty()) {
        vcl::MessageDlg(QStringLiteral("Não há Dados para Imprimir! "), vcl::MsgType::Information, vcl::mbOK);
        rtl::Abort();
    }
    // The report is declared before the preview that uses it. Locals are destroyed in reverse
    // order, so the preview goes first, then the cursor guard, and the report last.
    std::unique_ptr<report::Report> relatorio = RB_Relatorio();
    // The receipts walked by the report, and the grids on them, end where they began.
    framework::CursorPreservado receitas(Q_Baixa);
    framework::TF_Preview preview(this);
    preview.Execute(*relatorio);
}

} // namespace quira::payables
