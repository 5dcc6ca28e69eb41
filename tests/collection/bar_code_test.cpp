/*
 * Tests the 44-digit bar code a title builds and the typed line made from it. The CodigoBarra
 * tests fill a sample title, change the fields they are about and read the code by position:
 * general digit at 4, due-date factor at 5, amount at 9, free field from 19. One sweep puts the
 * sample banks through a table of variations and compares each code with the bank, date and cents
 * the checker is given. The rest pin single fields, refusals and the key that CodigoBarra leaves
 * on the title.
 */
#include "src/collection/exception.h"
#include "src/collection/titulo.h"
#include "platform/rtl/clock.h"

#include "febraban_checker.h"
#include "sample_titles.h"

#include <gtest/gtest.h>

#include <functional>

namespace bar_code_test {

using namespace quira::collection;
using rtl::Currency;

namespace {

using Variation = samples::Variacao;

// Each variation moves what the bar code carries or what a bank's free field reads.
const std::vector<Variation> &variations()
{
    // Built once and shared by reference; each entry is applied to a freshly filled title, so
    // entries do not add up. The dates sit on the turns of the factor: 03/07/2000 and 22/02/2025
    // are 9000 days apart and both give 1000, and 9000 days more lead to 14/10/2049.
    static const std::vector<Variation> v = {
        {"base", [](TcbTitulo &) {}},
        {"sem vencimento, um centavo",
         [](TcbTitulo &t) { t.DataVencimento = QDate(); t.ValorDocumento = Currency::fromCents(1);
                            t.Cedente->ContaBancaria->BancoCorrespondente = "320"; }},
        {"ultimo dia antes do reinicio, valor maximo",
         [](TcbTitulo &t) { t.DataVencimento = QDate(2025, 2, 21);
                            t.ValorDocumento = Currency::fromCents(9'999'999'999); }},
        {"primeiro fator, valor zero",
         [](TcbTitulo &t) { t.DataVencimento = QDate(2000, 7, 3); t.ValorDocumento = Currency(); }},
        {"nosso numero longo, meio centavo",
         [](TcbTitulo &t) { t.NossoNumero = "98765432109876543210"; t.DataVencimento = QDate(2030, 12, 31);
                            // Raw units are ten-thousandths: 100050 is 10.0050, or 1000.5 cents,
                            // which centsOf rounds to 1001.
                            t.ValorDocumento = Currency::fromRaw(100050);
                            t.Cedente->CodigoCedente = "123456789012"; t.Carteira = "7"; }},
        {"nosso numero curto, sem registro, convenio de 7",
         [](TcbTitulo &t) { t.NossoNumero = "7"; t.CobrancaRegistrada = 0; t.TipoImpressaoBoleto = 2;
                            t.Cedente->CodigoConvenio = "1234567"; t.Cedente->Cedente7posicoes = true;
                            t.Cedente->ContaBancaria->BancoCorrespondente = "422"; }},
        {"correspondente 229, cedente de zeros",
         [](TcbTitulo &t) { t.Cedente->ContaBancaria->BancoCorrespondente = "229"; t.Cedente->CodigoCedente = "0";
                            t.Parcela = ""; t.DataVencimento = QDate(2025, 2, 22); }},
        {"primeiro dia do segundo reinicio do fator",
         [](TcbTitulo &t) { t.DataVencimento = QDate(2049, 10, 14); }},
        {"correspondente 637 com digito de um caractere",
         [](TcbTitulo &t) { t.Cedente->ContaBancaria->BancoCorrespondente = "637";
                            // Bank 399 with this correspondent takes account and digit unpadded:
                            // six digits and a one-character digit fill the 25 positions, where
                            // the sample's five would leave 24.
                            t.Cedente->ContaBancaria->NumeroConta = "123456"; }},
    };
    return v;
}

int64_t centsOf(const Currency &c)
{
    return c.cents(rtl::Rounding::HalfAwayFromZero);
}

} // namespace

// Every bank, every variation: the bar code passes the independent checker and its typed
// line converts back to it.
TEST(CodigoBarra, EveryBankPassesTheFebrabanChecker)
{
    for (const QString &bank : samples::bankCodes()) {
        for (const Variation &v : variations()) {
            TcbTitulo t;
            samples::fill(t, bank);
            v.aplicar(t);
            SCOPED_TRACE(bank.toStdString() + " / " + v.nome);
            TcbCobCodBar code;
            try {
                code = t.CodigoBarra();
            } catch (const Exception &e) {
                // A refusal is recorded and the sweep goes on, so one run can show several failing
                // pairs.
                ADD_FAILURE() << e.message().toStdString();
                continue;
            }
            const febraban::Expected expected{bank, t.DataVencimento, centsOf(t.ValorDocumento)};
            EXPECT_EQ(febraban::checkBarCode(code.Codigo, expected), QString());
            const QString line = code.LinhaDigitavel();
            // 47 digits, three dots and four spaces.
            EXPECT_EQ(line.size(), 54);
            EXPECT_EQ(febraban::barCodeFromTypedLine(line), code.Codigo) << line.toStdString();
        }
    }
}

TEST(CodigoBarra, FactorAndAmountFields)
{
    TcbTitulo t;
    samples::fill(t, "341");
    struct Case { QDate due; const char *factor; };
    for (const Case &c : {Case{QDate(2025, 2, 21), "9999"}, Case{QDate(2025, 2, 22), "1000"},
                          Case{QDate(), "0000"}, Case{QDate(2000, 7, 3), "1000"}}) {
        t.DataVencimento = c.due;
        EXPECT_EQ(t.CodigoBarra().Codigo.mid(5, 4), QLatin1String(c.factor));
    }
    t.ValorDocumento = Currency::fromCents(123456);
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(9, 10), "0000123456");
    t.ValorDocumento = Currency();
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(9, 10), "0000000000");
    t.ValorDocumento = Currency::fromRaw(123455);  // 12.3455: half a cent goes up
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(9, 10), "0000001235");
}

TEST(CodigoBarra, RefusesWhatDoesNotFitTheFortyFourDigits)
{
    TcbTitulo t;
    samples::fill(t, "341");
    // A marker: a successful call for bank 341 would replace it with an empty string, so finding
    // it intact after the two refusals shows that they came before any write to the key.
    t.ChaveASBACE = "antes";
    // 10,000,000,000 cents has eleven digits, one cent over the largest amount that fits.
    t.ValorDocumento = Currency::fromUnits(100'000'000);
    try {
        t.CodigoBarra();
        ADD_FAILURE() << "an amount of 100 million went into the bar code";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(),
                  QString::fromUtf8("O valor do documento (100000000.00) não cabe nas 10 posições do código de barras"));
    }
    t.ValorDocumento = Currency::fromCents(-1);
    EXPECT_THROW(t.CodigoBarra(), Exception);
    EXPECT_EQ(t.ChaveASBACE, "antes");  // nothing changed on failure

    // A free field of another length: bank 399 with correspondent 637 copies a
    // three-character account digit as it stands.
    samples::fill(t, "399");
    t.Cedente->ContaBancaria->BancoCorrespondente = "637";
    t.Cedente->ContaBancaria->DigitoConta = "123";
    try {
        t.CodigoBarra();
        ADD_FAILURE() << "a free field of 26 positions went into the bar code";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.message().startsWith(
            QString::fromUtf8("O campo livre do código de barras do banco 399 tem 26 posições em vez de 25")))
            << e.message().toStdString();
    }
    // A due date before the factor's base.
    samples::fill(t, "341");
    // Factor 1000 on 03/07/2000 puts day 0 on 07/10/1997, so this date would need a negative
    // factor.
    t.DataVencimento = QDate(1997, 1, 1);
    EXPECT_THROW(t.CodigoBarra(), Exception);
}

// Moves the nosso número to spread the remainders of the general digit's modulus 11. The digit is
// 11 minus the remainder, with 10 and 11 turned into 1, so remainders 0, 1 and 10 all give 1.
TEST(CodigoBarra, GeneralDigitOfRemainderZeroOrOneIsOne)
{
    TcbTitulo t;
    samples::fill(t, "341");
    // Three remainders in eleven suggest about 81 ones in 300; with only two the count would be
    // near 54, the bound it has to exceed.
    int ones = 0;
    for (int n = 1; n <= 300; ++n) {
        t.NossoNumero = QString::number(n);
        const QString code = t.CodigoBarra().Codigo;
        ASSERT_EQ(febraban::checkBarCode(code, {"341", t.DataVencimento, 123456}), QString()) << n;
        ones += code.at(4) == u'1';
    }
    // Three remainders of eleven give 1.
    EXPECT_GT(ones, 300 * 2 / 11);
}

TEST(CodigoBarra, AsbaceKeyIsSetForBanestesOnly)
{
    TcbTitulo t;
    samples::fill(t, "021");
    const QString code = t.CodigoBarra().Codigo;
    EXPECT_EQ(t.ChaveASBACE, code.mid(19, 25));
    samples::fill(t, "341");
    // A leftover value shows that another bank clears the key, so a reused title does not keep the
    // previous bank's.
    t.ChaveASBACE = "antiga";
    t.CodigoBarra();
    EXPECT_EQ(t.ChaveASBACE, "");
}

TEST(CodigoBarra, SameTitleSameCodeWhateverTheClock)
{
    for (const char *bank : {"237", "208"}) {
        TcbTitulo t;
        samples::fill(t, bank);
        t.Cedente->ContaBancaria->BancoCorrespondente = "422";
        QString first;
        {
            // The clocks stand two minutes apart across New Year, each in force inside its own
            // braces. Correspondent 422 puts a two-digit year in the free field, which would turn
            // from 25 to 26 if the clock supplied it.
            rtl::FixedClock clock(QDateTime(QDate(2025, 12, 31), QTime(23, 59)));
            first = t.CodigoBarra().Codigo;
        }
        {
            rtl::FixedClock clock(QDateTime(QDate(2026, 1, 1), QTime(0, 1)));
            EXPECT_EQ(t.CodigoBarra().Codigo, first);
            EXPECT_EQ(t.DigitoNossoNumero(), t.DigitoNossoNumero());
        }
        // The year comes from the title: the document date of 2025 gives "25".
        EXPECT_EQ(first.mid(19 + 6, 2), "25");
        t.DataDocumento = QDate(2026, 1, 2);
        EXPECT_EQ(t.CodigoBarra().Codigo.mid(19 + 6, 2), "26");
        // Without any date of its own the title cannot have its year.
        t.DataDocumento = QDate();
        // With both dates gone only the clock could supply a year, and the title must fail rather
        // than use it.
        t.DataVencimento = QDate();
        EXPECT_THROW(t.CodigoBarra(), Exception);
    }
}

TEST(LinhaDigitavel, GroupsAndCheckDigits)
{
    TcbCobCodBar code;
    // A bar code assembled by hand: 341 9 general digit 1 ...
    code.Codigo = "34191100000001234561091234567831234123456000";
    const QString line = code.LinhaDigitavel();
    EXPECT_EQ(line.size(), 54);
    EXPECT_EQ(line.mid(0, 11), "34191.09123");
    EXPECT_EQ(line.mid(38, 1), "1");
    EXPECT_EQ(line.mid(40), code.Codigo.mid(5, 14));
    EXPECT_EQ(febraban::barCodeFromTypedLine(line), code.Codigo);
    // The letter falls in the last group of the free field, whose check digit cannot be computed
    // from it.
    code.Codigo = "3419110000000123456109123456783123412345600A";
    EXPECT_THROW(code.LinhaDigitavel(), EConvertError);
}

} // namespace bar_code_test
