// The "Documento" tab: dates, currency and value, charges and discounts, the paying
// bank, the computed amounts, the exchange closing, the sale order, the users who
// handled the title and the two observation memos.

#include "src/payables/titulo_pagar_detalhe.h"
#include "src/payables/titulo_pagar_detalhe_layout.h"

#include <QGroupBox>

namespace quira::payables {

using namespace layout;

// Builds the main page of the title in two stages: first the controls are created and bound, then
// they are placed in a grid. Captions and inputs fill columns 0 and 1 row by row, while column 2
// holds the users box with the memos under it. Each data control takes the one source passed in,
// so they follow the same title row. The right column is measured against the rows of the left
// one, which makes the order of the placing steps matter.
void TF_Titulo_Pagar_Detalhe::montaDocumento(db::TDataSource *fonte)
{
    TabSheet1 = novaAba("TabSheet1", "Documento");
    // The grid goes on the scrolling client of the page instead of the page itself, so a small
    // window can still reach the lower rows.
    auto *grid = new QGridLayout(vcl::scrollingClient(TabSheet1));
    auto data = [fonte](const char *name, const char *campo) {
        return bound(new vcl::TDBDateEdit(QLatin1String(name)), fonte, campo);
    };
    Label6 = rotulo("Emissão", "Label6");
    DBDateEdit1 = data("DBDateEdit1", "DATA_EMISSAO");
    // The issue date is shown but cannot be changed from the screen.
    DBDateEdit1->setEnabled(false);
    DBDateEdit2 = data("DBDateEdit2", "DATA_VENCIMENTO_ORIGINAL");
    DBDateEdit3 = data("DBDateEdit3", "DATA_VENCIMENTO");
    DBDateEdit4 = data("DBDateEdit4", "DATA_DESCONTO");
    DBEdit4 = edit("DBEdit4", fonte, "CODIGO_INDICE");
    b_indice = busca("b_indice");
    DescricaoIndice = edit("DescricaoIndice", fonte, "DESCRICAO_INDICE", true);
    DBEdit7 = edit("DBEdit7", fonte, "VALOR");
    dbMultaPerc = edit("dbMultaPerc", fonte, "JUROS_MULTA");
    DBEdit8 = edit("DBEdit8", fonte, "MULTA");
    dbMoraPerc = edit("dbMoraPerc", fonte, "JUROS_MORA");
    DBEdit9 = edit("DBEdit9", fonte, "MORA_DIARIA");
    DBEdit12 = edit("DBEdit12", fonte, "VALOR_JUROS");
    dbEdtTaxaBoleto = edit("dbEdtTaxaBoleto", fonte, "TAXA_BOLETO");
    AdrockDBCalcEdit4 = bound(new vcl::TDBCalcEdit(QStringLiteral("AdrockDBCalcEdit4")), fonte, "DESCONTO");
    DBComboBox1 = bound(new vcl::TDBComboBox(QStringLiteral("DBComboBox1")), fonte, "DESC_TIPO_DESCONTO");
    // The entries are the literal texts % and $, and the field behind the combo is
    // DESC_TIPO_DESCONTO, so code that reads that field has to expect these same two texts.
    DBComboBox1->addItems({QStringLiteral("%"), QStringLiteral("$")});
    DBEdit16 = edit("DBEdit16", fonte, "DESCONTO_DIARIO");
    DBEdit10 = edit("DBEdit10", fonte, "CODIGO_BANCO");
    b_Banco = busca("b_Banco");
    NomeBanco = edit("NomeBanco", fonte, "NOME_BANCO", true);
    DBEdit11 = edit("DBEdit11", fonte, "NUMERO_TITULO_BANCO");
    DBEdit14 = edit("DBEdit14", fonte, "DESPESAS");
    Abatimento = texto("Abatimento", fonte, "ABATIMENTO");
    ValorAtualizado = texto("ValorAtualizado", fonte, "VALOR_ATUALIZADO");
    ValorLiquido = texto("ValorLiquido", fonte, "VALOR_LIQUIDO");
    lblCotacaoDia = rotulo("Cotação Dia", "lblCotacaoDia");
    CotacaoDia = texto("CotacaoDia", fonte, "COTACAO_DIA");
    // A panel of its own holds the caption, date and value of the exchange closing, so the three
    // can be shown or hidden in one step. The zero margins keep it flush with the other rows.
    pnlFechamentoCambio = new vcl::TPanel(QStringLiteral("pnlFechamentoCambio"));
    auto *cambio = new QHBoxLayout(pnlFechamentoCambio);
    cambio->setContentsMargins(0, 0, 0, 0);
    DataFechamentoCambio = data("DataFechamentoCambio", "DATA_FECHAMENTO_CAMBIO");
    ValorFechamentoCambio = edit("ValorFechamentoCambio", fonte, "VALOR_FECHAMENTO_CAMBIO");
    cambio->addWidget(rotulo("Fechamento Câmbio"));
    cambio->addWidget(DataFechamentoCambio);
    cambio->addWidget(ValorFechamentoCambio);
    pnlOrdemVenda = new vcl::TPanel(QStringLiteral("pnlOrdemVenda"));
    auto *ordem = new QHBoxLayout(pnlOrdemVenda);
    ordem->setContentsMargins(0, 0, 0, 0);
    edtOrdemExp = edit("edtOrdemExp", fonte, "ID_ORDEM_VENDA");
    btnOrdemVenda = busca("btnOrdemVenda");
    lblOrdemVenda = rotulo("", "lblOrdemVenda");
    ordem->addWidget(rotulo("Ordem de Venda"));
    ordem->addWidget(edtOrdemExp);
    ordem->addWidget(btnOrdemVenda);
    ordem->addWidget(lblOrdemVenda, 1);
    // The sale order panel starts hidden, though it already has its place in the grid; showing it
    // later needs no new layout.
    pnlOrdemVenda->setVisible(false);

    // An empty QGridLayout already counts one row, so top is 1 here and row 0 stays blank. The
    // right column below is placed relative to top.
    const int top = grid->rowCount();
    grid->addWidget(Label6, top, 0);
    grid->addWidget(DBDateEdit1, top, 1);
    linha(grid, "Vencimento Original", {DBDateEdit2});
    linha(grid, "Vencimento", {DBDateEdit3});
    linha(grid, "Moeda", {DBEdit4, b_indice, DescricaoIndice});
    linha(grid, "Valor", {DBEdit7});
    linha(grid, "Multa", {dbMultaPerc, rotulo("%"), DBEdit8});
    linha(grid, "Mora Diária", {dbMoraPerc, rotulo("%"), DBEdit9});
    linha(grid, "Valor Juros", {DBEdit12});
    linha(grid, "Taxa de Boleto", {dbEdtTaxaBoleto});
    linha(grid, "Desconto", {AdrockDBCalcEdit4, DBComboBox1, rotulo("Até"), DBDateEdit4});
    linha(grid, "Desconto Diário", {DBEdit16, rotulo("Até Vencimento")});
    linha(grid, "Banco Portador", {DBEdit10, b_Banco, NomeBanco});
    linha(grid, "Nº Título Banco", {DBEdit11});
    linha(grid, "Despesas", {DBEdit14});
    linha(grid, "Abatimento", {Abatimento});
    linha(grid, "Valor Atualizado", {ValorAtualizado});
    linha(grid, "Valor Líquido", {ValorLiquido});
    // The row number is read once for both cells. After the first addWidget the count has grown,
    // and a second reading would put the value one row below its caption.
    const int cotacao = grid->rowCount();
    grid->addWidget(lblCotacaoDia, cotacao, 0);
    grid->addWidget(CotacaoDia, cotacao, 1);
    grid->addWidget(pnlFechamentoCambio, grid->rowCount(), 0, 1, 2);
    grid->addWidget(pnlOrdemVenda, grid->rowCount(), 0, 1, 2);

    auto *usuarios = new QGroupBox(QStringLiteral("Usuários"));
    usuarios->setObjectName(QStringLiteral("gbUsuarios"));
    auto *u = new QGridLayout(usuarios);
    // Caption, user field and date field of each step in the life of a title; a further step needs
    // just one more entry here.
    const std::pair<const char *, std::pair<const char *, const char *>> pares[] = {
        {"Criação", {"USUARIO_CRIACAO", "DATA_CRIACAO"}},
        {"Visto", {"USUARIO_VISTO", "DATA_VISTO"}},
        {"Aprovação", {"USUARIO_APROVACAO", "DATA_APROVACAO"}},
        {"Redirecionamento", {"USUARIO_REDIRECIONAMENTO", "DATA_HORA_REDIRECIONAMENTO"}}};
    for (const auto &[caption, campos] : pares)
        linha(u, caption, {texto("", fonte, campos.first), texto("", fonte, campos.second)});
    // The box takes eight rows of column 2 beside the first eight rows on the left, with top 1
    // that is rows 1 to 8.
    grid->addWidget(usuarios, top, 2, 8, 1);

    pgcObservacao = new QTabWidget;
    pgcObservacao->setObjectName(QStringLiteral("pgcObservacao"));
    edmObservacao = bound(new vcl::TDBMemo(QStringLiteral("edmObservacao")), fonte, "OBSERVACAO");
    edmObservacaoPagEletronico =
        bound(new vcl::TDBMemo(QStringLiteral("edmObservacaoPagEletronico")), fonte, "OBSERVACAO_PAGFOR");
    pgcObservacao->addTab(edmObservacao, QStringLiteral("Observação"));
    pgcObservacao->addTab(edmObservacaoPagEletronico, QStringLiteral("Observação Pagamento Eletrônico"));
    // The memos start right under the users box and reach the last row on the left. With one row
    // per linha call the count is 21 here, so the span is 21 - 1 - 8 = 12, rows 9 to 20. This has
    // to stay after the last row added on the left, or the memos would end too early.
    grid->addWidget(pgcObservacao, top + 8, 2, grid->rowCount() - top - 8, 1);
    // The tab order is given explicitly because it differs from the order of creation:
    // DBDateEdit4, for example, is created early but is visited after DBComboBox1, as its row
    // shows it. The search buttons are left out, so typing runs from input to input. Each control
    // listed must exist by now.
    ordemTab({DBDateEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, DBEdit7, dbMultaPerc, DBEdit8, dbMoraPerc, DBEdit9,
              DBEdit12, dbEdtTaxaBoleto, AdrockDBCalcEdit4, DBComboBox1, DBDateEdit4, DBEdit16, DBEdit10, DBEdit11,
              DBEdit14, DataFechamentoCambio, ValorFechamentoCambio, edtOrdemExp, edmObservacao,
              edmObservacaoPagEletronico});
}

} // namespace quira::payables
