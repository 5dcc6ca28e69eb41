// The database's description of a payable title and its list of the titles a cheque pays,
// as the copies, the list and the receipts read them.

#include "tests/printing/cheques/cheque_fixture.h"

using namespace quira::printing::test;

namespace {

using RotinasCheque = ChequeFixture;

TEST_F(RotinasCheque, ATitleIsDescribedBySupplierElseCustomerElseItsNumber)
{
    cheque({1, kItau.chave});
    titulo({11, 1, "NF-1", 10, 2});
    titulo({12, 1, "NF-2", 10, 0, 1, ".", 1, 341, "M", 1});
    titulo({13, 1, "NF-3", 10, 0});
    titulo({14, 1, "NF-4", 10, 1, 1, ".", 1, 341, "M", 1});
    const struct {
        int chave;
        QVariant descricao;
    } casos[] = {{11, "Fornecedor Beta S.A."}, {12, "Cliente Gama"}, {13, "NF-3"}, {14, "Fornecedor Alfa Ltda"}, {99, {}}};
    for (const auto &caso : casos)
        EXPECT_EQ(valor(QStringLiteral("SELECT QUIRA_FIN.DESCRICAO_TITULO(%1) FROM DUAL").arg(caso.chave)), caso.descricao)
            << caso.chave;
}

TEST_F(RotinasCheque, TheTitlesACheckPaysAreKindDashNumberInPaymentOrder)
{
    cheque({1, kItau.chave});
    cheque({2, kItau.chave});
    titulo({12, 1, "NF-2", 10, 1, 2});
    titulo({11, 1, "NF-1"});
    EXPECT_EQ(valor("SELECT QUIRA_FIN.F_TITULOS_PAGOS_CHEQUE(1) FROM DUAL"), "DUP-NF-1, REC-NF-2");
    EXPECT_TRUE(valor("SELECT QUIRA_FIN.F_TITULOS_PAGOS_CHEQUE(2) FROM DUAL").isNull());
}

} // namespace
