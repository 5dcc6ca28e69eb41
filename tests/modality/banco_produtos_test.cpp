// The financial products tab: only products the bank does not have are offered, an added
// product is in the database before the bank is saved, a removed one is gone.

#include "tests/modality/banco_fixture.h"

#include "src/modality/banco.h"
#include "src/modality/banco_detalhe.h"

#include <QTest>

using namespace quira::modality;
using quira::modality::test::BancoFixture;

namespace {

using ProdutosFixture = BancoFixture;

// Returns the first field of every row in query order. The query is left past its last row, so a
// caller that needs a current row must position it again.
QStringList codigos(db::TQuery &query)
{
    QStringList out;
    for (query.First(); !query.Eof(); query.Next())
        out << query.Fields[0]->AsString();
    return out;
}

} // namespace

// The bank is left with an unsaved home page when the product is added. The add has to save the
// bank, store the link and leave the bank in edit, all before B_Grava is ever clicked.
TEST_F(ProdutosFixture, OnlyUnlinkedProductsAreOfferedAndTheChosenOneIsStoredAtOnce)
{
    QStringList oferecidos;
    QString coluna, operador;
    naDetalhe(341, [&](TF_Banco_Detalhe &d) {
        d.PageControl1->setCurrentWidget(d.TabProdutos);
        typeInto(d.DBEdit3, "www.itau.com.br/empresas");
        vcl::TForm::whenNextShown([&](vcl::TForm *) {
            auto *pesquisa = quira::framework::F_PesquisaGlobal5;
            oferecidos = codigos(pesquisa->Query);
            coluna = pesquisa->ComboBox1->currentText();
            operador = pesquisa->ComboBox2->currentText();
            // codigos() has run to the end of the query, so the wanted row is located again before
            // accepting.
            pesquisa->Query.Locate("Código", 3);
            pesquisa->accept();
        });
        d.SpeedButton2->click();
        // Stored while the bank is still open, and the bank saved first.
        EXPECT_EQ(db.count("SELECT 1 FROM QUIRA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 341"
                           " AND ID_PRODUTO_FINANCEIRO = 3"),
                  1);
        EXPECT_EQ(db.value("SELECT HOME_PAGE FROM QUIRA_FIN.BANCO WHERE CODIGO_BANCO = 341").toString(),
                  "www.itau.com.br/empresas");
        EXPECT_EQ(d.MainTable->State(), db::dsEdit);
        // Product 1 from the fixture plus the chosen 3.
        EXPECT_EQ(d.Q_ProdutoFinanceiro.RecordCount(), 2);
    });
    // Product 1 is missing because the fixture already links it to bank 341.
    EXPECT_EQ(oferecidos, QStringList({"2", "3"}));
    EXPECT_EQ(coluna, "Descrição");
    EXPECT_EQ(operador, "Contendo");
    EXPECT_EQ(answerer.count(), 0);
}

TEST_F(ProdutosFixture, ARemovedProductIsGoneWhenTheBankIsOpenedAgain)
{
    naDetalhe(341, [&](TF_Banco_Detalhe &d) {
        d.PageControl1->setCurrentWidget(d.TabProdutos);
        // The reply is set before the click, since the box opens and is answered during it. "No"
        // must keep the product; the second round answers "Yes".
        answerer.reply(vcl::mrNo);
        d.SpeedButton4->click();
        EXPECT_EQ(d.Q_ProdutoFinanceiro.RecordCount(), 1);
        answerer.reply(vcl::mrYes);
        d.SpeedButton4->click();
        EXPECT_EQ(answerer.last().text, "Deseja excluir o registro ?");
        EXPECT_TRUE(d.Q_ProdutoFinanceiro.IsEmpty());
    });
    EXPECT_EQ(db.count("SELECT 1 FROM QUIRA_FIN.BANCO_PRODUTO_FINANCEIRO"), 0);

    // Starts at -1 so that a detail that never opens fails the check and does not pass as zero
    // products.
    int produtos = -1;
    naDetalhe(341, [&](TF_Banco_Detalhe &d) { produtos = d.Q_ProdutoFinanceiro.RecordCount(); });
    EXPECT_EQ(produtos, 0);
}
