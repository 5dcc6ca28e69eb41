// Tab "Produtos Financeiros" of the bank detail: the products the bank offers, each
// added or removed in the database at once.

#include "src/modality/banco_detalhe.h"
#include "src/modality/gravacao.h"

#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"
#include "src/common/rotinas_globais.h"
#include "src/framework/pesquisa_global2.h"

#include <QHBoxLayout>

namespace quira::modality {

namespace {

// DESCRICAO comes from the joined product table, not from the bank's own row, which is why
// preparaProdutos leaves it out of the columns to be written.
const char *const kSqlProdutosDoBanco =
    "SELECT BP.ID_BANCO_PRODUTO_FINANCEIRO, BP.ID_PRODUTO_FINANCEIRO, P.DESCRICAO, BP.CODIGO_BANCO"
    " FROM QUIRA_FIN.BANCO_PRODUTO_FINANCEIRO BP"
    " JOIN QUIRA_FIN.PRODUTO_FINANCEIRO P ON P.ID_PRODUTO_FINANCEIRO = BP.ID_PRODUTO_FINANCEIRO"
    " WHERE BP.CODIGO_BANCO = :codigo_banco ORDER BY BP.ID_PRODUTO_FINANCEIRO";
// The products the bank does not have yet.
const char *const kSqlProdutosOferecidos =
    "SELECT P.ID_PRODUTO_FINANCEIRO \"Código\", P.DESCRICAO \"Descrição\" FROM QUIRA_FIN.PRODUTO_FINANCEIRO P"
    " WHERE NOT EXISTS (SELECT 1 FROM QUIRA_FIN.BANCO_PRODUTO_FINANCEIRO BP"
    " WHERE BP.ID_PRODUTO_FINANCEIRO = P.ID_PRODUTO_FINANCEIRO AND BP.CODIGO_BANCO = :codigo_banco)";

// Position counted from 1 in kSqlProdutosOferecidos, where column 1 is the code that the search
// returns. It must follow any change to that SELECT list.
constexpr int kColunaDescricao = 2;
constexpr int kOperadorContendo = 3;

} // namespace

// Only builds the controls and wires the buttons; the grid has no data until preparaProdutos binds
// it. This method must therefore run first, since the other one uses DBGrid2.
QWidget *TF_Banco_Detalhe::criaAbaProdutos()
{
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("TabProdutos"));
    auto *layout = new QVBoxLayout(aba);
    auto *botoes = new QHBoxLayout;
    layout->addLayout(botoes);
    SpeedButton2 = new vcl::TSpeedButton(QStringLiteral("SpeedButton2"), QStringLiteral("Adiciona"));
    SpeedButton4 = new vcl::TSpeedButton(QStringLiteral("SpeedButton4"), QStringLiteral("Exclui"));
    botoes->addWidget(SpeedButton2);
    botoes->addWidget(SpeedButton4);
    botoes->addStretch(1);
    DBGrid2 = new vcl::TDBGrid(QStringLiteral("DBGrid2"));
    layout->addWidget(DBGrid2, 1);
    DBGrid2->setColumns({{QStringLiteral("ID_PRODUTO_FINANCEIRO"), QStringLiteral("Código"), 70, Qt::AlignRight},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 400}});
    // Rows change through the two buttons alone, so each change passes through the dataset events
    // that write it to the database.
    DBGrid2->setReadOnly(true);
    vcl::events(SpeedButton2).OnClick = [this](QObject *s) { SpeedButton2Click(s); };
    vcl::events(SpeedButton4).OnClick = [this](QObject *s) { SpeedButton4Click(s); };
    return aba;
}

// Ties the query to its table, its written columns and its key, then hooks the events that
// complete new rows and store changes. The hooks must be in place before the first Append, or a
// row would lack its key and bank.
void TF_Banco_Detalhe::preparaProdutos()
{
    PreparaConsultaGravada(Q_ProdutoFinanceiro, QStringLiteral("Q_ProdutoFinanceiro"),
                           QString::fromLatin1(kSqlProdutosDoBanco), UpdateProdutoFinanceiro,
                           QStringLiteral("QUIRA_FIN.BANCO_PRODUTO_FINANCEIRO"),
                           {QStringLiteral("ID_BANCO_PRODUTO_FINANCEIRO"), QStringLiteral("ID_PRODUTO_FINANCEIRO"),
                            QStringLiteral("CODIGO_BANCO")},
                           QStringLiteral("ID_BANCO_PRODUTO_FINANCEIRO"));
    Q_ProdutoFinanceiro.AfterInsert = [this](db::TDataSet &ds) { Q_ProdutoFinanceiroAfterInsert(ds); };
    Q_ProdutoFinanceiro.AfterPost = [this](db::TDataSet &ds) { Q_ProdutoFinanceiroAfterPost(ds); };
    Q_ProdutoFinanceiro.AfterDelete = [this](db::TDataSet &ds) { Q_ProdutoFinanceiroAfterDelete(ds); };
    DS_ProdutoFinanceiro.SetDataSet(&Q_ProdutoFinanceiro);
    DBGrid2->setDataSource(&DS_ProdutoFinanceiro);
}

// Adds a product picked from those the bank lacks. For a chosen product 7, Append fires
// AfterInsert, which sets the new key and the bank's code; then 7 and its description are filled
// in, and Post fires AfterPost, which writes the row.
void TF_Banco_Detalhe::SpeedButton2Click(QObject *)
{
    gravaEContinua();
    auto *pesquisa = framework::F_PesquisaGlobal5;
    // The search rewrites its text around this one and keeps a same-named parameter.
    pesquisa->Query.Close();
    pesquisa->Query.SQL.SetText(QString::fromUtf8(kSqlProdutosOferecidos));
    pesquisa->Query.ParamByName(QStringLiteral("codigo_banco"))->SetAsFloat(codigoBanco());
    const QVariant produto = pesquisa->Open(QString::fromUtf8(kSqlProdutosOferecidos), 1, kColunaDescricao,
                                            kOperadorContendo, framework::pgWordSearch, {});
    // Without a choice nothing has been appended yet, so there is no half-filled row to cancel.
    if (produto.isNull())
        return;
    Q_ProdutoFinanceiro.Append();
    Q_ProdutoFinanceiro.FieldByName(QStringLiteral("ID_PRODUTO_FINANCEIRO"))->SetValue(produto);
    // Set only for display: the column is not among those written, but the grid would show a blank
    // description until the query was reopened.
    Q_ProdutoFinanceiro.FieldByName(QStringLiteral("DESCRICAO"))
        ->SetValue(common::BuscaValor(QStringLiteral("QUIRA_FIN.PRODUTO_FINANCEIRO"), QStringLiteral("DESCRICAO"),
                                      QStringLiteral("ID_PRODUTO_FINANCEIRO"), QString(), produto));
    Q_ProdutoFinanceiro.Post();
}

void TF_Banco_Detalhe::SpeedButton4Click(QObject *)
{
    voltaEdicao();
    // Delete alone is enough here, because AfterDelete sends the removal to the database.
    if (vcl::MessageDlg(QStringLiteral("Deseja excluir o registro ?"), vcl::MsgType::Confirmation, vcl::mbYesNo)
        == vcl::mrYes)
        Q_ProdutoFinanceiro.Delete();
}

void TF_Banco_Detalhe::Q_ProdutoFinanceiroAfterInsert(db::TDataSet &ds)
{
    // The key is drawn as soon as the row is inserted, so an insert that is later cancelled leaves
    // a gap in the sequence.
    ds.FieldByName(QStringLiteral("ID_BANCO_PRODUTO_FINANCEIRO"))
        ->SetAsFloat(common::ProximoSequencial(QStringLiteral("QUIRA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO")));
    ds.FieldByName(QStringLiteral("CODIGO_BANCO"))->SetAsFloat(codigoBanco());
}

// ApplyUpdates sends the cached change to the database and CommitUpdates then clears the cache, so
// the order cannot be swapped. If applying fails with an exception, the cache is not cleared.
void TF_Banco_Detalhe::Q_ProdutoFinanceiroAfterPost(db::TDataSet &ds)
{
    ds.ApplyUpdates();
    ds.CommitUpdates();
}

// A deletion is cached like any other change and needs the same two steps in the same order.
void TF_Banco_Detalhe::Q_ProdutoFinanceiroAfterDelete(db::TDataSet &ds)
{
    ds.ApplyUpdates();
    ds.CommitUpdates();
}

} // namespace quira::modality
