// A slip row before it is saved: its code cut, a slip's and not a bill's, and of the bank
// the page names; which modalities of a page are slips.

#include "src/modality/boleto_coerente.h"

#include <gtest/gtest.h>

namespace {

using namespace quira::modality;

// Forty-four digits, the first three naming bank 341, which the Banco cases set against the bank
// box.
const QString kBoletoDoItau = QStringLiteral("34196166700000123451101234567880057123457000");
// The typed line of the same slip, 47 digits: rebuilt as a bar code it gives the constant above,
// so both stand for bank 341.
const QString kLinhaDoItau = QStringLiteral("34191101213456788005871234570001616670000012345");
const QString kContaDeLuz = QStringLiteral("84610000000362700060002000102000000457986595");

// The row is filled by position: the text typed but not yet applied, the code cut, the cut flag,
// the bank that came with the cut and the bank in the page's box. Swapping the last two turns the
// banks round in the refusal.
struct CoerenciaCase {
    const char *name;
    BoletoDaLinha linha;
    RecusaBoleto::Foco foco;
    const char *inicio;  // the refusal's first words
};

class CoerenciaBoleto : public ::testing::TestWithParam<CoerenciaCase> {};

TEST_P(CoerenciaBoleto, Verdict)
{
    const RecusaBoleto r = RecusaBoletoDaLinha(GetParam().linha);
    EXPECT_EQ(r.foco, GetParam().foco);
    const QString inicio = QString::fromUtf8(GetParam().inicio);
    // Every text starts with an empty prefix, so a case that expects no refusal has to ask for an
    // empty text instead.
    EXPECT_TRUE(inicio.isEmpty() ? r.texto.isEmpty() : r.texto.startsWith(inicio)) << qPrintable(r.texto);
}

// Banks are compared as numbers: "0341" matches 341 and 237.0 matches 237. A cut that brought no
// bank passes whatever the box holds, here 756, while an empty box against a known bank is refused
// as "nenhum".
INSTANTIATE_TEST_SUITE_P(
    Cases, CoerenciaBoleto,
    ::testing::Values(
        CoerenciaCase{"CutOfItsBank", {{}, kBoletoDoItau, true, 341, 341}, RecusaBoleto::Nenhum, ""},
        CoerenciaCase{"TypedLineOfItsBank", {{}, kLinhaDoItau, false, {}, QStringLiteral("0341")}, RecusaBoleto::Nenhum, ""},
        CoerenciaCase{"StoredRowWithoutItsCode", {{}, {}, true, 237, 237.0}, RecusaBoleto::Nenhum, ""},
        CoerenciaCase{"CutWithoutABankField", {{}, {}, true, {}, 756}, RecusaBoleto::Nenhum, ""},
        CoerenciaCase{"TypedNotCut", {kBoletoDoItau, {}, false, {}, 341}, RecusaBoleto::Codigo,
                      "Atenção! O código de barras do boleto ainda não foi aplicado."},
        CoerenciaCase{"NothingCut", {{}, {}, false, {}, 341}, RecusaBoleto::Codigo,
                      "Atenção! O boleto não tem código de barras."},
        CoerenciaCase{"AUtilityBill", {{}, kContaDeLuz, false, {}, {}}, RecusaBoleto::Codigo,
                      "Atenção! O código começa com 8"},
        CoerenciaCase{"AnotherBanksBox", {{}, kBoletoDoItau, false, {}, 756}, RecusaBoleto::Banco,
                      "Atenção! O banco informado (756) não é o banco do código de barras do boleto (341)."},
        CoerenciaCase{"NoBankInTheBox", {{}, kBoletoDoItau, true, 341, {}}, RecusaBoleto::Banco,
                      "Atenção! O banco informado (nenhum) não é o banco do código de barras do boleto (341)."},
        CoerenciaCase{"AnotherBankCut", {{}, {}, true, 237, 341}, RecusaBoleto::Banco,
                      "Atenção! O banco informado (341) não é o banco do código de barras do boleto (237)."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ModalidadesDeBoleto, TheSlipModalitiesOfAPage)
{
    // Being on the page's list is needed but not enough: "13" is listed here and still is no slip,
    // while "45" fails for not being listed.
    const QStringList itau{"13", "19", "28", "30", "31"};
    EXPECT_TRUE(ModalidadeDeBoleto(itau, "30"));
    EXPECT_TRUE(ModalidadeDeBoleto(itau, "31"));
    EXPECT_FALSE(ModalidadeDeBoleto(itau, "13"));  // a utility bill
    EXPECT_FALSE(ModalidadeDeBoleto(itau, "45"));
    EXPECT_FALSE(ModalidadeDeBoleto({"31"}, "30")); // Bradesco's "30" is no slip of its page
    EXPECT_TRUE(ModalidadeDeBoleto({"081"}, "081"));
    EXPECT_FALSE(ModalidadeDeBoleto({"11", "30", "31"}, "11"));
}

} // namespace
