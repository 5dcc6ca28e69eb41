// The layout grid under the Itaú boleto page's bar-code edit, as a clerk sees it once a
// code is cut: its field and value columns show whole, with no bar to scroll them.

#include "tests/modality/modalidade_fixture.h"

#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/page_control.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QScrollBar>
#include <QTabBar>
#include <QTest>

using namespace quira::modality;
using namespace quira::modality::test;

namespace {

class GradeCamposRolagem : public ModalidadeFixture {};

TEST_F(GradeCamposRolagem, TheFieldAndValueShowWholeOnceACodeIsCut)
{
    naNovaLinha(kTituloFornecedor, [&](Tela &t) {
        digita(t.DBEdit2, "341");
        tab();
        escolheNaLista(c("dbFormaLancamentoItau"), QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ"));
        auto *boleto = c<vcl::TTabSheet>("TabDupBancariaItau");
        QTabBar *abas = boleto->PageControl()->tabBar();
        QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(boleto->PageIndex()).center());
        settle();
        digita(c("dbtCodBancoFornItau"), "341");
        tab();
        digita(c("edtCodBarItau"), QStringLiteral("34196166700000123451101234567880057123457000"));
        tab();
        vcl::TDBGrid *grade = nullptr;
        for (vcl::TDBGrid *g : boleto->findChildren<vcl::TDBGrid *>())
            if (g->objectName().startsWith(QLatin1String("grd_")))
                grade = g;
        ASSERT_NE(grade, nullptr);
        ASSERT_GT(grade->model()->rowCount(), 0);
        settle();
        // Field and value whole beside the row numbers: nothing to scroll to.
        EXPECT_EQ(grade->columnViewportPosition(0), 0);
        EXPECT_LE(grade->columnViewportPosition(1) + grade->columnWidth(1), grade->viewport()->width());
        EXPECT_FALSE(grade->horizontalScrollBar()->isVisible());
    });
}

} // namespace
