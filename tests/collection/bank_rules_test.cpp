// Nosso-número digits and free fields of the bank plug-ins: the banks' published worked
// examples where there are some, and the rules' own turning points.

#include "src/collection/exception.h"
#include "src/collection/titulo.h"

#include "sample_titles.h"

#include <gtest/gtest.h>

using namespace quira::collection;

namespace {

QString campoLivre(TcbTitulo &t)
{
    return t.CodigoBarra().Codigo.mid(19, 25);
}

} // namespace

TEST(NossoNumero, ItauWorkedExample)
{
    // Itaú's manual: agency 0057, account 12345, portfolio 110, nosso número 12345678: DAC 8.
    TcbTitulo t;
    samples::fill(t, "341");
    t.Cedente->ContaBancaria->CodigoAgencia = "0057";
    t.Cedente->ContaBancaria->NumeroConta = "12345";
    t.Carteira = "110";
    t.NossoNumero = "12345678";
    EXPECT_EQ(t.DigitoNossoNumero(), "8");
    // Portfolio, nosso número, DAC, agency, account, DAC of agency and account, "000".
    EXPECT_EQ(campoLivre(t), "110123456788005712345" + QString("7") + "000");
}

TEST(NossoNumero, BradescoWorkedExampleAndTheLetterP)
{
    // Bradesco's manual: portfolio 19, nosso número 00000000002: digit 8.
    TcbTitulo t;
    samples::fill(t, "237");
    t.Carteira = "19";
    t.NossoNumero = "00000000002";
    EXPECT_EQ(t.DigitoNossoNumero(), "8");
    // Weights 2..7 from the right over portfolio(2) + nosso número(11): "19" + ...1 sums
    // 2 + 63 + 2 = 67 (remainder 1: P), ...2 sums 69 (remainder 3: 8), all zeros 0.
    for (const char *bank : {"237", "208", "329", "457", "274", "133"}) {
        samples::fill(t, bank);
        t.Carteira = "19";
        t.NossoNumero = "1";
        EXPECT_EQ(t.DigitoNossoNumero(), "P") << bank;
        t.NossoNumero = "2";
        EXPECT_EQ(t.DigitoNossoNumero(), "8") << bank;
        t.Carteira = "00";
        t.NossoNumero = "0";
        EXPECT_EQ(t.DigitoNossoNumero(), "0") << bank;
    }
}

TEST(NossoNumero, WidthsCountTheLastDigits)
{
    TcbTitulo t;
    samples::fill(t, "004");
    t.NossoNumero = "123456789";
    const QString longDigit = t.DigitoNossoNumero();
    t.NossoNumero = "3456789";
    EXPECT_EQ(t.DigitoNossoNumero(), longDigit);

    samples::fill(t, "104");
    t.NossoNumero = "123";
    const QString shortDigit = t.DigitoNossoNumero();
    t.NossoNumero = "00000000000000123";
    EXPECT_EQ(t.DigitoNossoNumero(), shortDigit);
    // Sum 1*4 + 2*3 + 3*2 = 16, remainder 5: digit 6.
    EXPECT_EQ(shortDigit, "6");
}

TEST(NossoNumero, BancoDoBrasilAndSantanderSwitchForms)
{
    TcbTitulo t;
    samples::fill(t, "001");
    t.NossoNumero = "12345678901234567";
    for (const char *convenio : {"123456", "12345678"}) {
        t.Cedente->CodigoConvenio = convenio;
        // Eleven digits: 78901234567.
        EXPECT_EQ(campoLivre(t).left(11), "78901234567") << convenio;
    }
    t.Cedente->CodigoConvenio = "1234567";
    EXPECT_EQ(campoLivre(t), "000000" + QString("12345678901234567") + "09");

    samples::fill(t, "033");
    t.NossoNumero = "1234567";
    EXPECT_EQ(campoLivre(t).mid(8, 5), "00000");
    EXPECT_EQ(campoLivre(t).mid(13, 7), "1234567");
    t.NossoNumero = "12345678";
    EXPECT_EQ(campoLivre(t).mid(8, 12), "000012345678");
}

TEST(NossoNumero, HsbcRuralAndBanestes)
{
    TcbTitulo t;
    samples::fill(t, "399");
    t.NossoNumero = "0000000001";
    // Registered: base 7, 1 * 2 = 2 -> 9.
    EXPECT_EQ(t.DigitoNossoNumero(), "9");
    t.CobrancaRegistrada = 2;  // anything but 0 is registered
    EXPECT_EQ(t.DigitoNossoNumero(), "9");
    t.CobrancaRegistrada = 0;
    t.NossoNumero = "12345678";  // base 9 over the text as typed
    EXPECT_EQ(t.DigitoNossoNumero(), "9");  // 8*2+7*3+6*4+5*5+4*6+3*7+2*8+1*9 = 156, r 2

    samples::fill(t, "453");
    // Weights 0, 1, 9, 7, 3 ... from the left over agency, contract and nosso número.
    t.Cedente->ContaBancaria->CodigoAgencia = "0000";
    t.Cedente->ContaBancaria->TipoContrato = "00";
    t.Cedente->ContaBancaria->NumeroContrato = "0000000";
    t.Cedente->ContaBancaria->DigitoContrato = "0";
    t.NossoNumero = "0";
    EXPECT_EQ(t.DigitoNossoNumero(), "0");  // remainder 0
    t.Cedente->ContaBancaria->CodigoAgencia = "0001";  // position 4 weighs 7: remainder 7 -> 3
    EXPECT_EQ(t.DigitoNossoNumero(), "3");
    t.Cedente->ContaBancaria->CodigoAgencia = "0000";
    t.Cedente->ContaBancaria->TipoContrato = "10";  // position 5 weighs 3: remainder 3 -> 7
    EXPECT_EQ(t.DigitoNossoNumero(), "7");

    samples::fill(t, "021");
    EXPECT_EQ(t.DigitoNossoNumero().size(), 2);
}

TEST(CampoLivre, CaixaExample)
{
    TcbTitulo t;
    samples::fill(t, "104");
    t.Cedente->Cedente7posicoes = true;
    t.Cedente->CodigoCedente = "1234567";
    t.NossoNumero = "14000000000000123";
    EXPECT_EQ(campoLivre(t), "123456700010004000000123" + QString("1"));
    // Six positions and the digit when the assignor code is not of seven.
    t.Cedente->Cedente7posicoes = false;
    t.Cedente->CodigoCedente = "123456";
    t.Cedente->DigitoCodigoCedente = "7";
    EXPECT_EQ(campoLivre(t).left(24), "123456700010004000000123");
}

TEST(CampoLivre, BanestesAsbaceExample)
{
    TcbTitulo t;
    samples::fill(t, "021");
    // 00001234 + 00000123456 + 4 + 021 -> the 23 digits 00001234000001234564021: key digits 40.
    t.NossoNumero = "1234";
    t.Cedente->ContaBancaria->NumeroConta = "12345";
    t.Cedente->ContaBancaria->DigitoConta = "6";
    EXPECT_EQ(campoLivre(t), "00001234000001234564021" + QString("40"));
}

TEST(CampoLivre, TurningPointsOfTheBanks)
{
    TcbTitulo t;
    samples::fill(t, "409");
    EXPECT_EQ(campoLivre(t).mid(0, 8), "04250305");  // due 05/03/2025
    // Without a due date, day 0 (30/12/1899), as the due-date factor takes it.
    t.DataVencimento = QDate();
    EXPECT_EQ(campoLivre(t).mid(0, 8), "04991230");
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(5, 4), "0000");

    samples::fill(t, "399");
    t.CobrancaRegistrada = 0;
    t.NossoNumero = "123";
    EXPECT_EQ(campoLivre(t), "1234567" + QString(13, u'0') + "0645" + "2");

    samples::fill(t, "336");
    EXPECT_TRUE(campoLivre(t).endsWith("3"));
    t.TipoImpressaoBoleto = 2;
    EXPECT_TRUE(campoLivre(t).endsWith("4"));

    samples::fill(t, "748");
    EXPECT_TRUE(campoLivre(t).startsWith("1"));
    t.CobrancaRegistrada = 2;
    EXPECT_TRUE(campoLivre(t).startsWith("3"));

    samples::fill(t, "756");
    EXPECT_TRUE(campoLivre(t).endsWith("100"));
    t.Parcela = "";
    EXPECT_TRUE(campoLivre(t).endsWith("000"));

    samples::fill(t, "653");
    EXPECT_EQ(campoLivre(t), "30000" + QString("12345678") + "87654321" + "0000");

    samples::fill(t, "745");
    t.Carteira = "1";
    EXPECT_EQ(campoLivre(t).left(13), "3" + QString("001") + "000123456");
}

TEST(CampoLivre, BradescoCorrespondents)
{
    TcbTitulo t;
    samples::fill(t, "237");
    t.Carteira = "09";
    const QString plain = campoLivre(t);
    EXPECT_EQ(plain, "1234" + QString("09") + "00012345678" + "0012345" + "0");
    t.Cedente->ContaBancaria->BancoCorrespondente = "320";
    EXPECT_EQ(campoLivre(t), plain);
    for (const char *c : {"229", "707"}) {
        t.Cedente->ContaBancaria->BancoCorrespondente = c;
        EXPECT_EQ(campoLivre(t), "1234" + QString("09") + "00012345678" + "1234567" + "0") << c;
    }
    t.Cedente->ContaBancaria->BancoCorrespondente = "422";
    // Year of the document (2025), nosso número(8) and its Safra digit.
    EXPECT_EQ(campoLivre(t).left(16), "1234" + QString("09") + "25" + "12345678");
}

TEST(NossoNumero, NonDigitsFailWithTheConversionError)
{
    TcbTitulo t;
    samples::fill(t, "341");
    t.NossoNumero = "12A45";
    EXPECT_THROW(t.DigitoNossoNumero(), EConvertError);
    EXPECT_THROW(t.CodigoBarra(), EConvertError);
}
