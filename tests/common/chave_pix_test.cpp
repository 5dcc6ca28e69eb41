// A Pix key of each kind as people write it and as the directory keeps it: the one form
// the screen stores and the banks' files state, and the keys that cannot be one.

#include "src/common/chave_pix.h"

#include <gtest/gtest.h>

namespace {

using namespace quira::common;

// Each refusal text is compared whole, so a change of wording or accent in the code under test
// fails its cases. The 14 characters of a phone key are the plus sign, 55, two digits of DDD and
// nine of the number: 1 + 2 + 2 + 9.
const QString kTelefone =
    QStringLiteral("Tipo Chave Telefone precisa conter +55, o DDD e o número do celular (14 caracteres)!");
const QString kEmail = QStringLiteral("O padrão do Tipo Chave E-mail está incorreto");
const QString kTamanho = QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!");
const QString kDigito = QStringLiteral("Tipo Chave CPF/CNPJ inválida: dígito verificador não confere!");
const QString kAleatoria = QStringLiteral("Tipo Chave Aleatória precisa conter 36 caracteres no formato 8-4-4-4-12!");

struct Caso {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char *name;
    TipoChavePix tipo;
    QString escrita;
    QString guardada;  // when it is a key
    // Left out for an accepted key, which makes it a null string, equal to an empty one.
    QString recusa;
};

class ChavePixCanonicaTest : public ::testing::TestWithParam<Caso> {};

TEST_P(ChavePixCanonicaTest, OneFormOrARefusal)
{
    const ChavePix c = ChavePixCanonica(GetParam().tipo, GetParam().escrita);
    // Compared in every case, so an accepted key must also come back without a refusal text. For a
    // refused key nothing is asked of c.chave.
    EXPECT_EQ(c.recusa, GetParam().recusa);
    if (GetParam().recusa.isEmpty()) {
        EXPECT_EQ(c.chave, GetParam().guardada);
        // The form kept is its own form.
        EXPECT_EQ(ChavePixCanonica(GetParam().tipo, c.chave).chave, c.chave);
    }
}

// The number of digits settles what a leading 55 means: 55 11 98765 4321 has thirteen, so 55 is
// the country; 55987654321 has eleven, so it is the area code and +55 goes in front. The long
// e-mail has 70 + 12 = 82 characters. For the CPF 529982247 the weights 10 to 2 sum 295, remainder
// 9 by 11, first digit 2; the weights 11 to 2 then sum 347, remainder 6, second digit 5, so an
// ending of 24 is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChavePixCanonicaTest,
    ::testing::Values(
        Caso{"PhoneInFull", TipoChavePix::Telefone, "+5511987654321", "+5511987654321"},
        Caso{"PhoneAsPrinted", TipoChavePix::Telefone, "+55 (11) 98765-4321", "+5511987654321"},
        Caso{"PhoneWithoutCountry", TipoChavePix::Telefone, "11987654321", "+5511987654321"},
        Caso{"PhoneWithBrackets", TipoChavePix::Telefone, "(11) 98765-4321", "+5511987654321"},
        Caso{"PhoneCountryWithoutPlus", TipoChavePix::Telefone, "55 11 98765 4321", "+5511987654321"},
        // Area code 55 is Rio Grande do Sul's: its eleven digits get the country code.
        Caso{"PhoneOfAreaCode55", TipoChavePix::Telefone, "55987654321", "+5555987654321"},
        Caso{"PhoneCountryTwice", TipoChavePix::Telefone, "+555511987654321", {}, kTelefone},
        Caso{"PhoneCut", TipoChavePix::Telefone, "+55119876", {}, kTelefone},
        Caso{"PhoneOfAnotherCountry", TipoChavePix::Telefone, "+54 11 98765-4321", {}, kTelefone},
        Caso{"PhoneWithPlusAndNoCountry", TipoChavePix::Telefone, "+11987654321", {}, kTelefone},
        Caso{"PhoneWithALetter", TipoChavePix::Telefone, "11 98765-432l", {}, kTelefone},
        Caso{"EmailKeepsItsCase", TipoChavePix::Email, " Financeiro@Acao.com.br ", "Financeiro@Acao.com.br"},
        Caso{"EmailWithoutAt", TipoChavePix::Email, "financeiro.acao.com.br", {}, kEmail},
        Caso{"EmailWithoutDomain", TipoChavePix::Email, "financeiro@acao", {}, kEmail},
        Caso{"EmailLongerThan77", TipoChavePix::Email, QString(70, u'a') + "@acao.com.br", {}, kEmail},
        Caso{"Cpf", TipoChavePix::CpfCnpj, "52998224725", "52998224725"},
        Caso{"CpfAsPrinted", TipoChavePix::CpfCnpj, "529.982.247-25", "52998224725"},
        Caso{"CnpjAsPrinted", TipoChavePix::CpfCnpj, "11.444.777/0001-61", "11444777000161"},
        Caso{"CpfWrongDigit", TipoChavePix::CpfCnpj, "529.982.247-24", {}, kDigito},
        Caso{"RepeatedDigits", TipoChavePix::CpfCnpj, "111.111.111-11", {}, kDigito},
        Caso{"TwelveDigits", TipoChavePix::CpfCnpj, "529982247250", {}, kTamanho},
        Caso{"CpfWithALetter", TipoChavePix::CpfCnpj, "529.982.247-2X", {}, kTamanho},
        Caso{"Random", TipoChavePix::Aleatoria, "123e4567-e89b-42d3-a456-426614174000",
             "123E4567-E89B-42D3-A456-426614174000"},
        Caso{"RandomCut", TipoChavePix::Aleatoria, "123e4567-e89b", {}, kAleatoria},
        Caso{"RandomNotHexadecimal", TipoChavePix::Aleatoria, "zzze4567-e89b-42d3-a456-426614174000", {}, kAleatoria},
        // Whether a key is asked for is the caller's rule.
        Caso{"BlankIsNoRefusal", TipoChavePix::CpfCnpj, "  ", "  "},
        Caso{"AccountDetailsHaveNoKey", TipoChavePix::DadosBancarios, "qualquer", "qualquer"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ChavePixTipos, ByCodeAndName)
{
    EXPECT_EQ(TipoChavePixDoCodigo("01"), TipoChavePix::Telefone);
    // Blanks around the code are dropped, but its leading zero counts: 3 alone gives Nenhum, as an
    // empty text does, with no exception.
    EXPECT_EQ(TipoChavePixDoCodigo(" 03 "), TipoChavePix::CpfCnpj);
    EXPECT_EQ(TipoChavePixDoCodigo("05"), TipoChavePix::DadosBancarios);
    EXPECT_EQ(TipoChavePixDoCodigo("3"), TipoChavePix::Nenhum);
    EXPECT_EQ(TipoChavePixDoCodigo(""), TipoChavePix::Nenhum);
    EXPECT_EQ(NomeTipoChavePix(TipoChavePix::Aleatoria), "Chave Aleatória");
    EXPECT_EQ(NomeTipoChavePix(TipoChavePix::Nenhum), QString());
}

} // namespace
