// Boleto bar codes and typed lines, utility bar codes and their typed-line blocks,
// against the worked examples of Itaú's SISPAG manual (annex A: a boleto; annex B: a
// utility bill) and the faults the entry used to let through.

#include "src/common/rotinas.h"
#include "src/modality/codigo_barras.h"

#include <gtest/gtest.h>

namespace codigo_barras_test {

namespace {

using namespace quira::modality;
using rtl::Currency;

// Annex A of the manual.
const QString kBoletoItau = QStringLiteral("34196166700000123451101234567880057123457000");
const QString kLinhaItau = QStringLiteral("34191101213456788005871234570001616670000012345");
// Annex B: value identifier 6 (modulus 10) and the same code with identifier 9 (modulus 11).
const QString kContaModulo10 = QStringLiteral("84610000000362700060002000102000000457986595");
const QString kContaModulo11 = QStringLiteral("84930000000362700060002000102000000457986595");
// Annex B's typed line: each block of 11 digits followed by its own digit.
const QString kLinhaConta = QStringLiteral("846100000005362700060001200010200000004579865959");

const QString kCodigoTamanho = QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
const QString kCodigoDigito =
    QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
const QString kLinhaTamanho = QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
const QString kLinhaDigitos = QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");

TEST(CodigoBarrasBoleto, TheManualsWorkedBoletoPassesBothWays)
{
    // Annex A, item 3: weighted sum 742, remainder 5, general digit 11 - 5 = 6.
    EXPECT_EQ(quira::common::DigitoCodigoBarras(kBoletoItau), 6);
    EXPECT_EQ(RecusaCodigoBoleto(kBoletoItau, TipoLeiaute::CodigoBarra), QString());
    // Annex A, item 4: field digits 1, 8 and 1.
    EXPECT_EQ(kLinhaItau.mid(9, 1) + kLinhaItau.mid(20, 1) + kLinhaItau.mid(31, 1), "181");
    EXPECT_EQ(RecusaCodigoBoleto(kLinhaItau, TipoLeiaute::LinhaDigitavel), QString());
    EXPECT_EQ(LinhaDigitavelParaCodigoBarras(kLinhaItau), kBoletoItau);
}

TEST(CodigoBarrasBoleto, AShortTextRebuildsAShortCode)
{
    EXPECT_EQ(LinhaDigitavelParaCodigoBarras(kLinhaItau.left(33)), "34196" "11012" "3456788005" "7123457000");
    EXPECT_EQ(LinhaDigitavelParaCodigoBarras(QString()), QString());
    // Each piece of the line is cut where the text ends; the pieces past it are left out.
    const struct {
        int tamanho;
        const char *codigo;
    } casos[] = {{2, "34"},
                 {4, "3419"},
                 {20, "3419" "11012" "3456788005"},
                 {32, "3419" "11012" "3456788005" "7123457000"},
                 {40, "3419" "6" "1667000" "11012" "3456788005" "7123457000"}};
    for (const auto &caso : casos)
        EXPECT_EQ(LinhaDigitavelParaCodigoBarras(kLinhaItau.left(caso.tamanho)), QString::fromLatin1(caso.codigo))
            << caso.tamanho;
}

TEST(CodigoBarrasBoleto, EveryMistypedDigitOfATypedLineIsRefused)
{
    // A field digit covers its field, the general digit of the rebuilt code the rest: no
    // single wrong digit, at any position, gets through.
    for (int posicao = 0; posicao < kLinhaItau.size(); ++posicao)
        for (int acrescimo = 1; acrescimo <= 9; ++acrescimo) {
            QString errada = kLinhaItau;
            errada[posicao] = QChar(u'0' + (kLinhaItau[posicao].unicode() - u'0' + acrescimo) % 10);
            EXPECT_EQ(RecusaCodigoBoleto(errada, TipoLeiaute::LinhaDigitavel), kLinhaDigitos)
                << "posição " << posicao + 1 << " + " << acrescimo;
        }
}

struct RecusaCase {
    const char *name;
    QString texto;
    TipoLeiaute tipo;
    QString recusa;
};

class RecusaBoleto : public ::testing::TestWithParam<RecusaCase> {};

TEST_P(RecusaBoleto, Verdict)
{
    EXPECT_EQ(RecusaCodigoBoleto(GetParam().texto, GetParam().tipo), GetParam().recusa);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecusaBoleto,
    ::testing::Values(
        // Missing positions used to count as zeros, so these passed.
        RecusaCase{"ShortBarCode", "00001", TipoLeiaute::CodigoBarra, kCodigoTamanho},
        RecusaCase{"ShortTypedLine", "0000000000", TipoLeiaute::LinhaDigitavel, kLinhaTamanho},
        RecusaCase{"BarCode43", kBoletoItau.left(43), TipoLeiaute::CodigoBarra, kCodigoTamanho},
        RecusaCase{"BarCode45", kBoletoItau + "0", TipoLeiaute::CodigoBarra, kCodigoTamanho},
        RecusaCase{"TypedLineAsBarCode", kLinhaItau, TipoLeiaute::CodigoBarra, kCodigoTamanho},
        RecusaCase{"TypedLine48", kLinhaItau + "0", TipoLeiaute::LinhaDigitavel, kLinhaTamanho},
        // A letter is a length fault, not a conversion error reaching the error dialog.
        RecusaCase{"LetterInBarCode", kBoletoItau.left(43) + "X", TipoLeiaute::CodigoBarra, kCodigoTamanho},
        RecusaCase{"LetterInTypedLine", kLinhaItau.left(46) + "X", TipoLeiaute::LinhaDigitavel, kLinhaTamanho},
        RecusaCase{"WrongGeneralDigit", "34197" + kBoletoItau.mid(5), TipoLeiaute::CodigoBarra, kCodigoDigito},
        RecusaCase{"WrongFieldDigit", kLinhaItau.left(9) + "2" + kLinhaItau.mid(10), TipoLeiaute::LinhaDigitavel,
                   kLinhaDigitos},
        // Amount 123.46 in place of 123.45: the field digits do not cover it, the
        // rebuilt bar code's general digit does.
        RecusaCase{"WrongAmount", kLinhaItau.left(46) + "6", TipoLeiaute::LinhaDigitavel, kLinhaDigitos},
        // A utility bill on a boleto edit (Itaú "13", "19", "28") is checked by its own
        // general digit, which the boleto rule would refuse.
        RecusaCase{"UtilityBill", kContaModulo10, TipoLeiaute::CodigoBarra, QString()},
        RecusaCase{"UtilityBillModulus11", kContaModulo11, TipoLeiaute::CodigoBarra, QString()},
        RecusaCase{"UtilityBillWrongDigit", "8462" + kContaModulo10.mid(4), TipoLeiaute::CodigoBarra, kCodigoDigito},
        // A utility bill's typed line is 48 digits: taken in typed-line mode, its block
        // digits and the general digit checked.
        RecusaCase{"UtilityTypedLine", kLinhaConta, TipoLeiaute::LinhaDigitavel, QString()},
        RecusaCase{"UtilityTypedLineWrongBlockDigit", kLinhaConta.left(23) + "2" + kLinhaConta.mid(24),
                   TipoLeiaute::LinhaDigitavel, kLinhaDigitos},
        RecusaCase{"UtilityTypedLineWrongDigit", kLinhaConta.left(4) + "7" + kLinhaConta.mid(5),
                   TipoLeiaute::LinhaDigitavel, kLinhaDigitos},
        RecusaCase{"UtilityTypedLineAsBarCode", kLinhaConta, TipoLeiaute::CodigoBarra, kCodigoTamanho}),
    [](const auto &info) { return std::string(info.param.name); });

// What a clerk types from the slip: the groups of the printed line with their dots,
// spaces and hyphens, which the checks do not count.
TEST(CodigoBarrasBoleto, ACodeTypedAsTheSlipPrintsItIsItsDigits)
{
    const struct {
        const char *impresso;
        QString codigo;
    } casos[] = {
        {"34191.10121 34567.880058 71234.570001 6 16670000012345", kLinhaItau},
        {"  34191.10121  34567.880058  71234.570001  6  16670000012345 ", kLinhaItau},
        {"84610000000-5 36270006000-1 20001020000-0 00457986595-9", kLinhaConta},
        {"34196166700000123451101234567880057123457000", kBoletoItau},
        // Anything else stays, for the check to refuse.
        {"34191.1012X", "341911012X"},
        {"!", "!"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CodigoDigitado(QString::fromUtf8(c.impresso)), c.codigo) << c.impresso;
    EXPECT_EQ(RecusaCodigoBoleto(CodigoDigitado(QString::fromUtf8(casos[0].impresso)), TipoLeiaute::LinhaDigitavel),
              QString());
}

TEST(CodigoBarrasBoleto, EachKindOfCodeStandsForItsBarCode)
{
    EXPECT_EQ(CodigoBarrasDoCodigo(kBoletoItau, TipoLeiaute::CodigoBarra), kBoletoItau);
    EXPECT_EQ(CodigoBarrasDoCodigo(kLinhaItau, TipoLeiaute::LinhaDigitavel), kBoletoItau);
    EXPECT_EQ(CodigoBarrasDoCodigo(kLinhaConta, TipoLeiaute::LinhaDigitavel), kContaModulo10);
    EXPECT_TRUE(LinhaArrecadacao(kLinhaConta));
    EXPECT_FALSE(LinhaArrecadacao(kLinhaItau + "0"));
    EXPECT_FALSE(LinhaArrecadacao(kContaModulo10));
    // The pages that store the code keep the utility line and its bar code.
    EXPECT_EQ(CodigosArmazenados(kLinhaConta).codigoBarra, kContaModulo10);
    EXPECT_EQ(CodigosArmazenados(kLinhaConta).linhaDigitavel, kLinhaConta);
}

TEST(CodigoBarrasBoleto, TheBoletoRuleAloneWouldRefuseTheUtilityBill)
{
    EXPECT_FALSE(quira::common::ValidaCodigoBarras(kContaModulo10));
    EXPECT_TRUE(quira::common::ValidaLinhaDigitavel(kLinhaItau.left(46) + "6"));
}

TEST(CodigoBarrasBoleto, EnterAndTypedLineExitsAlwaysCheck)
{
    struct Case {
        EventoCodigoBoleto evento;
        TipoLeiaute tipo;
        bool modalidadeDaPagina;
        bool verifica;
    };
    const Case cases[] = {
        {EventoCodigoBoleto::Enter, TipoLeiaute::CodigoBarra, false, true},
        {EventoCodigoBoleto::Enter, TipoLeiaute::LinhaDigitavel, false, true},
        {EventoCodigoBoleto::Saida, TipoLeiaute::LinhaDigitavel, false, true},
        {EventoCodigoBoleto::Saida, TipoLeiaute::CodigoBarra, true, true},
        {EventoCodigoBoleto::Saida, TipoLeiaute::CodigoBarra, false, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VerificaCodigoBoleto(c.evento, c.tipo, c.modalidadeDaPagina), c.verifica)
            << int(c.evento) << " " << int(c.tipo) << " " << c.modalidadeDaPagina;
}

TEST(CodigoBarrasBoleto, ItauAndSafraStoreTheCodeByItsLength)
{
    EXPECT_EQ(CodigosArmazenados(kBoletoItau).codigoBarra, kBoletoItau);
    EXPECT_EQ(CodigosArmazenados(kBoletoItau).linhaDigitavel, QString());
    EXPECT_EQ(CodigosArmazenados(kLinhaItau).codigoBarra, kBoletoItau);
    EXPECT_EQ(CodigosArmazenados(kLinhaItau).linhaDigitavel, kLinhaItau);
    EXPECT_EQ(CodigosArmazenados(kLinhaItau.left(46)).codigoBarra, QString());
    EXPECT_EQ(CodigosArmazenados(kLinhaItau.left(46)).linhaDigitavel, QString());
}

struct ArrecadacaoCase {
    const char *name;
    QString codigo;
    QDate emissao;
    QStringList blocos;
    Currency valor;
    QDate vencimento;
    std::optional<Currency> emReais;
};

class Arrecadacao : public ::testing::TestWithParam<ArrecadacaoCase> {};

TEST_P(Arrecadacao, SplitIntoBlocksValueAndDueDate)
{
    const ArrecadacaoCase &c = GetParam();
    const CodBarArrecadacao r = DecompoeCodBarArrecadacao(c.codigo, c.emissao);
    ASSERT_EQ(r.recusa, QString());
    EXPECT_EQ(r.codigo.codigoBarra, c.codigo);
    EXPECT_EQ(QStringList({r.codigo.linhaDigitavelBloco1, r.codigo.linhaDigitavelBloco2, r.codigo.linhaDigitavelBloco3,
                           r.codigo.linhaDigitavelBloco4}),
              c.blocos);
    EXPECT_EQ(LinhaDigitavelArrecadacao(r.codigo), c.blocos.join(QString()));
    EXPECT_EQ(r.codigo.Valor, c.valor);
    EXPECT_EQ(r.codigo.DataVencimento, c.vencimento);
    EXPECT_EQ(CodBarTemVencimento(c.codigo, c.emissao), c.vencimento.isValid());
    EXPECT_EQ(ValorEmReais(r.codigo), c.emReais);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Arrecadacao,
    ::testing::Values(
        // Annex B, items 2 and 4: modulus 10 block digits 5, 1, 0 and 9.
        ArrecadacaoCase{"AnnexB", kContaModulo10, {}, {"846100000005", "362700060001", "200010200000", "004579865959"},
                        Currency::fromCents(3627), {}, Currency::fromCents(3627)},
        // Annex B, item 3.2: identifier 9, general digit 3 by modulus 11 (sum 547).
        ArrecadacaoCase{"AnnexBModulus11", kContaModulo11, {},
                        {"849300000000", "362700060005", "200010200005", "004579865951"},
                        Currency::fromCents(3627), {}, std::nullopt},
        // Identifier 7: the amount is a quantity of another unit, never reais.
        ArrecadacaoCase{"OtherUnit", "82720000009999901232025013100000000000000000", QDate(2025, 1, 2),
                        {"827200000095", "999901232028", "501310000002", "000000000000"},
                        Currency::fromCents(99999), QDate(2025, 1, 31), std::nullopt},
        // Segment 6 carries its date from character 24.
        ArrecadacaoCase{"Segment6", "86650000001500012345678202503150000000000000", QDate(2025, 3, 1),
                        {"866500000017", "500012345673", "820250315000", "000000000000"},
                        Currency::fromCents(15000), QDate(2025, 3, 15), Currency::fromCents(15000)},
        ArrecadacaoCase{"Segment6IssuedLater", "86650000001500012345678202503150000000000000", QDate(2025, 3, 16),
                        {"866500000017", "500012345673", "820250315000", "000000000000"},
                        Currency::fromCents(15000), {}, Currency::fromCents(15000)},
        // Identifier 8: reais, every digit by modulus 11.
        ArrecadacaoCase{"Identifier8", "85850000000455000422025022812345678901234567", QDate(2025, 2, 1),
                        {"858500000002", "455000422021", "502281234564", "789012345675"},
                        Currency::fromCents(4550), QDate(2025, 2, 28), Currency::fromCents(4550)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Arrecadacao, TheManualsGeneralDigits)
{
    // Annex B, item 3.1: modulus 10 over the 43 other digits, sum 99, digit 1; item 3.2:
    // modulus 11, sum 547, digit 3.
    EXPECT_EQ(quira::common::DigitoModulo(kContaModulo10.left(3) + kContaModulo10.mid(4), 10), 1);
    EXPECT_EQ(quira::common::DigitoModulo(kContaModulo11.left(3) + kContaModulo11.mid(4), 11), 3);
}

TEST(Arrecadacao, RefusesAnythingButFortyFourDigitsAndAWrongGeneralDigit)
{
    // 43 digits ending in the right digit used to pass with the missing one as a zero.
    const CodBarArrecadacao curto = DecompoeCodBarArrecadacao(QStringLiteral("8461000000036270006000200010200000045798652"), {});
    EXPECT_EQ(curto.recusa, kCodigoTamanho);
    EXPECT_EQ(curto.codigo.codigoBarra, QString());
    EXPECT_EQ(DecompoeCodBarArrecadacao(kContaModulo10 + "5", {}).recusa, kCodigoTamanho);
    EXPECT_EQ(DecompoeCodBarArrecadacao(kContaModulo10.left(43) + "A", {}).recusa, kCodigoTamanho);
    const CodBarArrecadacao errado = DecompoeCodBarArrecadacao("8462" + kContaModulo10.mid(4), {});
    EXPECT_EQ(errado.recusa, QStringLiteral("Atenção! Dígito Verificador não confere!"));
    EXPECT_EQ(errado.codigo.Valor, Currency());
    EXPECT_FALSE(CodBarTemVencimento(QStringLiteral("8272000000999990123202501310000000000000000"), {}));
}

TEST(Arrecadacao, AZeroAmountIsNoAmount)
{
    TCodBarFEBRABAN c;
    c.codigoBarra = QStringLiteral("82600000000000001232025013100000000000000000");
    EXPECT_EQ(ValorEmReais(c), std::nullopt);
}

struct BlocoCase {
    const char *name;
    QString bloco, bloco1;
    RecusaBloco::Tipo recusa;
};

class BlocoLinha : public ::testing::TestWithParam<BlocoCase> {};

TEST_P(BlocoLinha, Check)
{
    const RecusaBloco r = VerificaBlocoLinhaDigitavel(GetParam().bloco, GetParam().bloco1);
    EXPECT_EQ(r.tipo, GetParam().recusa);
    switch (GetParam().recusa) {
    case RecusaBloco::Tamanho:
        EXPECT_EQ(r.texto, "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.");
        EXPECT_TRUE(r.aviso());
        break;
    case RecusaBloco::Bloco1Incompleto:
        EXPECT_EQ(r.texto, "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.");
        EXPECT_TRUE(r.aviso());
        break;
    case RecusaBloco::Digito:
        EXPECT_EQ(r.texto, "Atenção! Dígito Verificardo não confere!");
        EXPECT_FALSE(r.aviso());
        break;
    case RecusaBloco::Nenhuma: EXPECT_FALSE(r); break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlocoLinha,
    ::testing::Values(BlocoCase{"Modulus10", "362700060001", "846100000005", RecusaBloco::Nenhuma},
                      BlocoCase{"Modulus10Wrong", "362700060002", "846100000005", RecusaBloco::Digito},
                      // The same block under identifier 9 takes its digit by modulus 11.
                      BlocoCase{"Modulus11", "362700060005", "849300000000", RecusaBloco::Nenhuma},
                      BlocoCase{"Modulus11RefusesModulus10Digit", "362700060001", "849300000000", RecusaBloco::Digito},
                      BlocoCase{"Short", "36270006000", "846100000005", RecusaBloco::Tamanho},
                      BlocoCase{"Block1Incomplete", "200010200000", "84610000000", RecusaBloco::Bloco1Incompleto}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BlocoLinha, FourFullBlocksMakeTheBarCode)
{
    EXPECT_EQ(CodigoBarrasDosBlocos("846100000005", "362700060001", "200010200000", "004579865959"), kContaModulo10);
    EXPECT_EQ(CodigoBarrasDosBlocos("846100000005", "362700060001", "200010200000", "00457986595"), QString());
}

} // namespace

} // namespace codigo_barras_test
