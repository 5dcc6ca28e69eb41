// The texts of the boleto's bank-specific boxes, as each bank plug-in fills them.

#include "src/collection/banco_registry.h"
#include "src/collection/check_digits.h"
#include "src/collection/titulo.h"

#include "sample_titles.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quira::collection;

namespace {

// The starting values are markers, not texts of a boleto. A plug-in that leaves a box alone leaves
// its marker there, so a test can tell an untouched box ("US") from one the plug-in emptied ("").
// Bank 399 with registered collection, for instance, empties only the espécie.
struct Textos {
    QString agencia = "AG", nosso = "NN", carteira = "CA", especie = "ES", uso = "US";
};

// Hands the five boxes over by reference for the bank's plug-in to fill; an exception from it
// passes through to the caller.
Textos formatar(const TcbTitulo &t)
{
    Textos x;
    DespacharFormatarBoleto(t, x.agencia, x.nosso, x.carteira, x.especie, x.uso);
    return x;
}

// One title and the five texts expected of it. The setup runs on the filled sample, and the texts
// may hold placeholders for digits that are computed at run time.
struct Case {
    const char *bank;
    std::function<void(TcbTitulo &)> setup;
    const char *agencia, *nosso, *carteira, *especie, *uso;
};

} // namespace

// Base title: agency 1234-5, account 12345-6, assignor 1234567-8, portfolio 109,
// nosso número 12345678; the digit is shown as the title computes it ("%d").
TEST(FormatarBoleto, BoxTextsByBank)
{
    const auto none = [](TcbTitulo &) {};
    // A bank has several rows where a setting changes its form: bank 001 shows the digit of the
    // nosso número only with ImprimirDigitoBoleto, and bank 237 changes form with
    // NossoNumeroRegraPadrao or correspondent 422. Many boxes have fixed widths: longer values
    // keep their last digits (portfolio 109 becomes 09, assignor 1234567 becomes 34567), shorter
    // ones are padded, mostly with zeros, but with spaces for bank 479.
    const Case cases[] = {
        {"341", none, "1234/34567-4", "109/12345678-%d", "109", "DM", ""},
        {"001", [](TcbTitulo &t) { t.Cedente->ContaBancaria->ImprimirDigitoBoleto = 1; },
         "1234-5/01234567-8", "00012345678-%d", "09", "DM", ""},
        {"001", none, "1234-5/01234567-8", "00012345678", "09", "DM", ""},
        {"275", none, "1234/0012345-6", "000000012345678-%d", "9", "", ""},
        {"356", none, "1234/0012345-%g", "2345678", "09", "DM", ""},
        {"453", [](TcbTitulo &t) { t.Cedente->ContaBancaria->UsoBanco = ""; },
         "1234 01.0012345-6", "2345678-%d", "CV", "DM", "0000000000"},
        {"479", [](TcbTitulo &t) { t.Carteira = "7"; }, "1234/1234567", "      12345678-%d", "7  ", "DM", ""},
        {"409", none, "1234-5/234567-8", "1/0012345678%d/%e", "109", "DM", ""},
        {"347", [](TcbTitulo &t) { t.EspecieDocumento = TEspecieDocumento::edDuplicataServico; t.Carteira = "7"; },
         "1234.1234567.%f", "0000012345678", "7 ", "08", ""},
        {"653", none, "1234/001234567-8", "12345678", "109", "DM", ""},
        {"745", [](TcbTitulo &t) { t.EspecieDocumento = TEspecieDocumento::edNotaPromissoria; },
         "1234/000123456", "0012345678-%d", "CA", "ES", ""},
        {"745", [](TcbTitulo &t) { t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantialIndicacao; },
         "1234/000123456", "0012345678-%d", "CA", "DMI", ""},
        {"104", [](TcbTitulo &t) { t.Carteira = "1"; t.EspecieDocumento = TEspecieDocumento::edFatura; },
         "1234/234567-8", "00000000012345678-%d", "1 ", "FAT", ""},
        {"643", none, "1234/1234567", "1234/109/0012345678%d", "109", "DM", ""},
        {"336", none, "1234-5/1234567-8", "1090012345678%d", "109", "DM", ""},
        {"399", [](TcbTitulo &t) { t.CobrancaRegistrada = 2; }, "AG", "NN", "CA", "", "US"},
        {"399", none, "1234/12345-06", "0012345678-%d", "CA", "", ""},
        {"237", [](TcbTitulo &t) { t.Cedente->ContaBancaria->NossoNumeroRegraPadrao = 1; t.Cedente->ContaBancaria->UsoBanco = " "; },
         "1234-5/1234567-8", "109/1234/2345678-%d", "109", "DM", "US"},
        {"237", none, "1234-5/1234567-8", "09/00012345678-%d", "09", "DM", ""},
        {"237", [](TcbTitulo &t) { t.Cedente->ContaBancaria->BancoCorrespondente = "422"; },
         "1234-5/1234567-8", "09/2512345678%s-%d", "09", "DM", "CIP130"},
        {"748", [](TcbTitulo &t) { t.Cedente->ContaBancaria->UsoBanco = "12"; },
         "1234.02.34567", "12/345678-%d", "109", "DM", "0000012"},
        {"756", [](TcbTitulo &t) { t.Cedente->CodigoCedente = "0004567"; },
         "1234/0045678", "2345678", "9", "DM", ""},
        {"021", none, "1234/00001234567-8", "12345678-%d", "09", "DM", ""},
        {"329", [](TcbTitulo &t) { t.Cedente->CodigoCedente = "123456789"; },
         "1234/123456789-8", "00012345678-%d", "109", "DM", "US"},
        {"637", none, "1234/12345678", "1234/109/0012345678-%d", "109", "DM", "US"},
        {"212", none, "01234/012345678", "12345/109/0012345678-%d", "109", "DM", ""},
    };
    for (const Case &c : cases) {
        TcbTitulo t;
        samples::fill(t, c.bank);
        // Cleared before the setup, not after it, because some rows put their own value here: " "
        // for bank 237, "12" for bank 748.
        t.Cedente->ContaBancaria->UsoBanco = "";
        c.setup(t);
        SCOPED_TRACE(c.bank);
        // Taken after the setup, which may change what the digit is computed from, such as the
        // portfolio.
        const QString digito = t.DigitoNossoNumero();
        // The other digits some boxes carry, each by its own rule.
        auto expand = [&](const char *text) {
            QString x = QString::fromUtf8(text);
            x.replace("%d", digito);
            x.replace("%e", Modulo11("10012345678" + digito, 9));              // Unibanco's second digit
            x.replace("%f", Modulo10("0000012345678" "1234" "1234567"));       // Sudameris
            x.replace("%g", Modulo10("2345678" "1234" "0012345"));             // Real ABN AMRO
            x.replace("%s", Modulo11Safra("12345678"));                        // Safra through Bradesco
            return x;
        };
        const Textos x = formatar(t);
        EXPECT_EQ(x.agencia, expand(c.agencia));
        EXPECT_EQ(x.nosso, expand(c.nosso));
        EXPECT_EQ(x.carteira, expand(c.carteira));
        EXPECT_EQ(x.especie, expand(c.especie));
        EXPECT_EQ(x.uso, expand(c.uso));
    }
}

// Caixa prints letters and Sudameris two-digit codes, where a duplicata and its "indicação" share
// one: 01 for both mercantile kinds. A kind without a code must empty the box, not leave the
// marker "ES".
TEST(FormatarBoleto, EspecieOfCaixaAndSudameris)
{
    struct Kind { TEspecieDocumento kind; const char *caixa; const char *sudameris; };
    using E = TEspecieDocumento;
    const Kind kinds[] = {
        {E::edApoliceSeguro, "AP", ""}, {E::edCheque, "CH", ""}, {E::edDuplicataMercantil, "DM", "01"},
        {E::edDuplicataMercantialIndicacao, "DMI", "01"}, {E::edDuplicataRural, "DR", ""},
        {E::edDuplicataServicoIndicacao, "DSI", "08"}, {E::edNotaPromissoriaRural, "NPR", ""},
        {E::edNotaSeguro, "NS", "03"}, {E::edRecibo, "RC", "05"}, {E::edTriplicataServico, "TS", ""},
        {E::edAluguel, "", ""}, {E::edWarrant, "", ""}, {E::edOutros, "", ""},
    };
    for (const Kind &k : kinds) {
        TcbTitulo t;
        samples::fill(t, "104");
        t.EspecieDocumento = k.kind;
        EXPECT_EQ(formatar(t).especie, QLatin1String(k.caixa)) << NomeEspecieDocumento(k.kind).toStdString();
        samples::fill(t, "347");
        // Set again because the title has just been refilled for the other bank.
        t.EspecieDocumento = k.kind;
        EXPECT_EQ(formatar(t).especie, QLatin1String(k.sudameris)) << NomeEspecieDocumento(k.kind).toStdString();
    }
}

TEST(FormatarBoleto, EveryBankFillsItsBoxesForTheSampleTitle)
{
    for (const QString &bank : samples::bankCodes()) {
        TcbTitulo t;
        samples::fill(t, bank);
        const Textos x = formatar(t);
        // Fails only when both boxes still hold their markers; a bank may leave one of them alone.
        EXPECT_NE(x.agencia + x.nosso, "AGNN") << bank.toStdString();
    }
}

// Itaú's digits are its modulus 10 over agency and account, which its bar code computes: a
// stored digit that says otherwise is named, and no boleto is made of it.
TEST(FormatarBoleto, AnItauDigitItsRuleDeniesIsNamed)
{
    struct Caso {
        const char *nome;
        std::function<void(TcbTitulo &)> muda;
        QString diz;  // empty: the boleto is made
    };
    // The sample for bank 341 already carries digits that agree with the rule, and an empty
    // account digit is accepted too. For agency 1234 and account 12345, weights 2 and 1 alternate
    // from the right and two-digit products have their digits added: the sum is 29, so the digit
    // is 1. With 34567 as the account the sum is 36 and the digit 4.
    const Caso casos[] = {
        {"ambos pela regra", [](TcbTitulo &) {}, {}},
        {"sem dígito guardado", [](TcbTitulo &t) { t.Cedente->ContaBancaria->DigitoConta.clear(); }, {}},
        {"dígito da conta", [](TcbTitulo &t) { t.Cedente->ContaBancaria->DigitoConta = "7"; },
         "O dígito 7 da conta 1234/12345 não confere com a regra do Itaú (módulo 10 da agência e da conta): o dígito "
         "é 1. Corrija o cadastro da conta de cobrança."},
        {"dígito do beneficiário", [](TcbTitulo &t) { t.Cedente->DigitoCodigoCedente = "8"; },
         "O dígito 8 do código do beneficiário 1234/34567 não confere com a regra do Itaú (módulo 10 da agência e da "
         "conta): o dígito é 4. Corrija o cadastro da conta de cobrança."},
    };
    for (const Caso &c : casos) {
        TcbTitulo t;
        samples::fill(t, "341");
        c.muda(t);
        // Stays empty when nothing is thrown, so the one comparison below covers both the titles
        // that pass and the exact message of those refused.
        QString dito;
        try {
            formatar(t);
        } catch (const Exception &e) {
            dito = e.message();
        }
        EXPECT_EQ(dito.toStdString(), c.diz.toStdString()) << c.nome;
    }
}
