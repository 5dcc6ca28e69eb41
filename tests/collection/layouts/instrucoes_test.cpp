/*
 * Checks the instruction lines of a boleto: those generated from the dates and amounts of a title,
 * and the lines typed into it. The fixture starts from a sample title for bank 341 with one line
 * of its own; a test then sets the fields it needs and compares what LinhasInstrucao returns for a
 * kind of form. Order and wording both count, because the list is what gets printed.
 */
#include "src/collection/layouts/instrucoes.h"

#include "../sample_titles.h"

#include <gtest/gtest.h>

using namespace quira::collection;
using namespace quira::collection::layouts;

namespace {

struct Titulo : ::testing::Test {
    TcbTitulo t;
    void SetUp() override
    {
        samples::fill(t, QStringLiteral("341"));
        t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias")};
    }
};

// The order is fixed: protest, abatement, discount, interest, then the title's own lines. The
// abatement quotes the due date, while the discount quotes its own date. A negative interest of 75
// cents is not dropped but printed as -0,75.
TEST_F(Titulo, GeneratedLinesInOrderThenOwnLines)
{
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.DataProtesto = QDate(2025, 3, 20);
    t.ValorAbatimento = rtl::Currency::fromCents(1050);
    t.ValorDesconto = rtl::Currency::fromCents(123456);
    t.DataDesconto = QDate(2025, 3, 1);
    t.ValorMoraJuros = rtl::Currency::fromCents(-75);
    EXPECT_EQ(LinhasInstrucao(t, TipoBoleto::Geral),
              (QStringList{QStringLiteral("Protestar em 20/03/2025"),
                           QStringLiteral("Conceder abatimento de R$ 10,50 para pagamento até 05/03/2025"),
                           QStringLiteral("Conceder desconto de R$ 1.234,56 para pagamento até 01/03/2025"),
                           QStringLiteral("Cobrar juros de R$ -0,75 por dia de atraso"),
                           QStringLiteral("Não receber após 30 dias")}));
}

// The date clause depends on the date: a discount without one ends after the amount, and interest
// with one gains "a partir de".
TEST_F(Titulo, DatedInterestAndUndatedDiscount)
{
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.ValorDesconto = rtl::Currency::fromCents(500);
    t.ValorMoraJuros = rtl::Currency::fromCents(33);
    t.DataMoraJuros = QDate(2025, 3, 6);
    t.Instrucoes.clear();
    EXPECT_EQ(LinhasInstrucao(t, TipoBoleto::Geral),
              (QStringList{QStringLiteral("Conceder desconto de R$ 5,00"),
                           QStringLiteral("Cobrar juros de R$ 0,33 por dia de atraso para pagamento a partir de 06/03/2025")}));
}

// With the flag at 0, the protest date and the discount are ignored even though they are set.
TEST_F(Titulo, WithoutTheFlagOnlyOwnLines)
{
    t.GeraObsevacaoPadraoVariaveis = 0;
    t.DataProtesto = QDate(2025, 3, 20);
    t.ValorDesconto = rtl::Currency::fromCents(500);
    EXPECT_EQ(LinhasInstrucao(t, TipoBoleto::Geral), t.Instrucoes);
    t.Instrucoes.clear();
    EXPECT_TRUE(LinhasInstrucao(t, TipoBoleto::Geral).isEmpty());
}

// Bank 329 puts the title's own line before the generated one, but only on the general form; on
// B104 the usual order holds. The size of 2 shows that the line is moved and not repeated.
TEST_F(Titulo, Bank329OwnLinesFirstOnlyOnTheGeneralForm)
{
    t.Cedente->ContaBancaria->Banco.setCodigo(QStringLiteral("329"));
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.DataProtesto = QDate(2025, 3, 20);
    EXPECT_EQ(LinhasInstrucao(t, TipoBoleto::Geral).first(), QStringLiteral("Não receber após 30 dias"));
    EXPECT_EQ(LinhasInstrucao(t, TipoBoleto::B104).first(), QStringLiteral("Protestar em 20/03/2025"));
    EXPECT_EQ(LinhasInstrucao(t, TipoBoleto::Geral).size(), 2);
}

// Correspondent 320 adds the assignment lines. The general form and B104 print all three; the form
// without registration drops the warning and keeps the last two, hence mid(1); B021 prints none.
// Registration number and postal code appear here without a mask.
TEST_F(Titulo, FiduciaryAssignmentLinesPerForm)
{
    t.Instrucoes.clear();
    t.Cedente->ContaBancaria->BancoCorrespondente = QStringLiteral("320");
    t.Cedente->RazaoSocial = QStringLiteral("Exemplo Securitizadora S.A.");
    t.Cedente->NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente->Endereco->Rua = QStringLiteral("Rua das Flores");
    t.Cedente->Endereco->Numero = QStringLiteral("100");
    t.Cedente->Endereco->setCEP(QStringLiteral("01310100"));
    t.Cedente->Endereco->Bairro = QStringLiteral("Centro");
    t.Cedente->Endereco->Cidade = QStringLiteral("São Paulo");
    t.Cedente->Endereco->setEstado(QStringLiteral("SP"));
    const QStringList tres{
        QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a Exemplo Securitizadora S.A."),
        QStringLiteral("Exemplo Securitizadora S.A. CNPJ: 12345678000195"),
        QStringLiteral("Rua das Flores, 100 - 01310100 Centro São Paulo SP")};
    EXPECT_EQ(LinhasInstrucao(t, TipoBoleto::Geral), tres);
    EXPECT_EQ(LinhasInstrucao(t, TipoBoleto::B104), tres);
    EXPECT_EQ(LinhasInstrucao(t, TipoBoleto::SemRegistro), tres.mid(1));
    EXPECT_TRUE(LinhasInstrucao(t, TipoBoleto::B021).isEmpty());
}

} // namespace
