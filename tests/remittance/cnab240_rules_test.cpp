// The rules of the generic, Bradesco and Banco do Brasil CNAB 240 files: the validation
// of each item with its messages, what the bank could not take, the summed charges and
// deductions, the slip's bar code and its due factor.

#include "src/remittance/cnab240/bradesco_writer.h"
#include "src/remittance/cnab240/brasil_writer.h"
#include "src/remittance/cnab240/generic_writer.h"
#include "src/remittance/cnab240/itau_writer.h"
#include "src/remittance/cnab240/slip_bar_code.h"
#include "src/remittance/fields.h"
#include "src/remittance/pix_payment.h"
#include "tests/remittance/bank_batch.h"
#include "tests/remittance/demo_batch.h"
#include "tests/remittance/fake_environment.h"

#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"

#include <gtest/gtest.h>

namespace cnab240_rules_test {

using namespace quira::remittance;
using namespace quira::remittance::cnab240;
using namespace quira::remittance::testing;

namespace {

// The discount cases are dated as offsets from kToday and the writer tests freeze the clock at
// kNow, so the expected sums and messages do not depend on the day the tests run.
const QDate kToday(2026, 12, 14);
const QDateTime kNow(kToday, QTime(10, 30, 45));

// Each entry holds the name for failure messages, the bank number the batch is made for and the
// function that writes the file. The generic function appears twice because its rules depend on
// that number: modality 10 passes at 748 and is refused at 756.
const FileWriter kGeneric{"genérico", 756, GeraPagamentoEletronicoCNAB240};
const FileWriter kSicredi{"genérico, Sicredi", 748, GeraPagamentoEletronicoCNAB240};
const FileWriter kBradesco{"Bradesco", 237, GeraPagamentoEletronicoBradescoCNAB240};
const FileWriter kBrasil{"Banco do Brasil", 1, GeraPagamentoEletronicoBrasil};

} // namespace

TEST(Cnab240Rules, DueFactorOfTheBankSlip)
{
    struct Case { QDate date; const char *factor; };
    // The factor has four digits and moves by one a day from 1000 to 9999, which is 9000 values,
    // and then starts again at 1000. The cases stand on both sides of two restarts: 2025-02-21
    // gives 9999 and 2025-02-22 gives 1000, and 8999 days later, on 2049-10-13, it is 9999 again.
    // 2000-07-03 is 1000 days after 1997-10-07, which itself gives 0000, as does an invalid date.
    const Case cases[] = {
        {QDate(2000, 7, 3), "1000"},   {QDate(2025, 2, 21), "9999"}, {QDate(2025, 2, 22), "1000"},
        {QDate(2025, 2, 23), "1001"},  {QDate(2049, 10, 13), "9999"}, {QDate(2049, 10, 14), "1000"},
        {QDate(1997, 10, 7), "0000"},  {QDate(), "0000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dueFactor(c.date), c.factor) << c.date.toString().toStdString();
}

namespace {
// The bar code as it was first put together, part by part, for the table below.
QString slipBarCodeByParts(const Row &item, const QString &dueDateColumn)
{
    // The 44 positions are bank (3), the digit 9 (1), check digit (1), factor (4), amount in cents
    // (10) and free field (25). A part of another width would shift everything after it.
    const QString bank = CompletaZeros(item.text(QStringLiteral("CODIGO_BANCO_FORNECEDOR")), 3);
    // Folded and upper-cased before it is padded, because upper-casing can lengthen a text ('ß'
    // becomes "SS") and the 25 positions have to be counted on the final letters.
    const QString freeField = CompletaEspacos(foldText(item.text(QStringLiteral("CAMPO_LIVRE"))).toUpper(), 25);
    const rtl::Currency documento = item.money(QStringLiteral("VALOR_DOCUMENTO"));
    QString code;
    // The document value decides how the code is made. With one, even a negative one, the stored
    // check digit and factor are taken as they are; with zero, the factor comes from the due date,
    // the amount from VALOR_BRUTO, and the check digit is worked out.
    if (!documento.isZero()) {
        code = bank + QLatin1Char('9') + CompletaZeros(item.text(QStringLiteral("DIGITO_CODIGO_BARRA")).left(1), 1)
            + CompletaZeros(item.text(QStringLiteral("FATOR_VENCIMENTO")), 4) + CompletaZeros(centsText(documento), 10)
            + freeField;
    } else {
        // The 9 is the fixed fourth position and the 0 holds the place of the check digit, so that
        // the later parts already stand at their final positions when the digit is computed.
        code = bank + QStringLiteral("90") + dueFactor(item.date(dueDateColumn))
            + CompletaZeros(centsText(item.money(QStringLiteral("VALOR_BRUTO"))), 10) + freeField;
        // Index 4 is the fifth position, the placeholder written above. The length is tested first
        // because writing to an index past the end of the text is not allowed.
        if (code.size() >= 5)
            code[4] = QChar(u'0' + DigitoCodigoBarras(code));
    }
    // Folded and upper-cased once more as a whole, since the bank, digit and factor columns went
    // in as stored: the cases below have "ç" for a bank and "ab" for a factor.
    return CompletaZeros(foldText(code).toUpper(), 44);
}
} // namespace

// Awkward stored parts (none, too long, accents, lower case, 'ß', negative or huge amounts,
// no due date, a year past four digits) give the code they always gave.
TEST(Cnab240Rules, ASlipsBarCodeIsWhatItsPartsGive)
{
    struct Case {
        const char *bank, *digit, *factor, *freeField, *document, *paid;
        QDate due;
    };
    // The rows whose document value is "0" go through the code rebuilt from the due date, the
    // others through the stored digit and factor. 99999999999.99 and 123456789012.35 make 13 and
    // 14 digits in cents, more than the 10 positions of the amount, one for each way.
    const Case cases[] = {
        {"237", "7", "9850", "1234091234567890123456780", "1180.50", "1180.50", QDate(2026, 12, 15)},
        {"", "", "", "", "0", "0", QDate()},
        {"34", "", "12", "ação são joão", "0", "75.00", QDate(2025, 2, 22)},
        {"3410", "12", "123456", "12345678901234567890123456789", "-5.00", "1", QDate(2026, 1, 1)},
        {"001", " ", "0", "straße ÿ µ", "0", "-12.34", QDate(10000, 1, 1)},
        {"1", "x", "ab", "\u2020 mixed Case", "99999999999.99", "0", QDate(1997, 10, 7)},
        {"ç", "7", "9850", "", "0", "123456789012.35", QDate(2049, 10, 14)},
    };
    for (const Case &c : cases) {
        QVariantMap values = itemDefaults();
        // Inserting a map replaces the defaults of the same name and leaves the other columns
        // alone. The texts are read as UTF-8 because several carry accents or symbols that a
        // Latin-1 reading would split into two characters.
        values.insert({{"CODIGO_BANCO_FORNECEDOR", QString::fromUtf8(c.bank)},
                       {"DIGITO_CODIGO_BARRA", QString::fromUtf8(c.digit)},
                       {"FATOR_VENCIMENTO", QString::fromUtf8(c.factor)},
                       {"CAMPO_LIVRE", QString::fromUtf8(c.freeField)},
                       {"VALOR_DOCUMENTO", c.document}, {"VALOR_BRUTO", c.paid}, {"DATA_VENCIMENTO_ORIGINAL", c.due}});
        const MapRow item(values);
        // The expected code is computed with the shared padding, folding and factor helpers, so
        // this compares how the parts are put together. Codes written out as literals are in the
        // next test.
        EXPECT_EQ(slipBarCode(item, QStringLiteral("DATA_VENCIMENTO_ORIGINAL")),
                  slipBarCodeByParts(item, QStringLiteral("DATA_VENCIMENTO_ORIGINAL")))
            << c.bank << "/" << c.freeField << "/" << c.document;
    }
}

TEST(Cnab240Rules, ASlipRebuiltFromItsDueDateCarriesThePublishedCheckDigit)
{
    struct Case { QDate due; const char *amount; const char *withoutDigit; };
    // Each expected text is the code without its fifth position, 43 characters: bank and 9, then
    // factor and amount, then the free field. For 2026-12-15 the factor is 1661, since that day is
    // 661 days after 2025-02-22 (1000), and 0.01 becomes 0000000001.
    const Case cases[] = {
        {QDate(2025, 2, 21), "200.00", "3419" "99990000020000" "1090012345678901234567890"},
        {QDate(2025, 2, 22), "1234.56", "3419" "10000000123456" "1090012345678901234567890"},
        {QDate(2026, 12, 15), "0.01", "3419" "16610000000001" "1090012345678901234567890"},
        // No due date: the factor of a slip without one.
        {QDate(), "75.00", "3419" "00000000007500" "1090012345678901234567890"},
    };
    for (const Case &c : cases) {
        QVariantMap values = itemDefaults();
        // A document value of zero is what makes the code be rebuilt from DATA_VENCIMENTO_ORIGINAL
        // and VALOR_BRUTO; with any other value the stored factor and digit would be used and the
        // due dates would not matter.
        values.insert({{"CODIGO_BANCO_FORNECEDOR", "341"}, {"VALOR_DOCUMENTO", "0"}, {"VALOR_BRUTO", c.amount},
                       {"CAMPO_LIVRE", "1090012345678901234567890"}, {"DATA_VENCIMENTO_ORIGINAL", c.due}});
        const QString code = slipBarCode(MapRow(values), QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
        // An assertion that ends the test, because the checks below read the code by position and
        // at(4) needs at least five characters.
        ASSERT_EQ(code.size(), 44);
        // The check digit is left out here and compared on its own below, so a failure tells
        // whether a part or only the digit is wrong.
        EXPECT_EQ(code.left(4) + code.mid(5), QString::fromLatin1(c.withoutDigit));
        // The expected digit comes from the tests' own calculation in demo_batch.cpp, not from the
        // code under test, so the two cannot be wrong together through a shared function.
        EXPECT_EQ(code.at(4).digitValue(), publishedModulus11(code)) << code.toStdString();
    }
    // Read from the code: the stored digit and factor, the document's value.
    QVariantMap stored = itemDefaults();
    stored.insert({{"CODIGO_BANCO_FORNECEDOR", "237"}, {"VALOR_DOCUMENTO", "1180.50"}, {"DIGITO_CODIGO_BARRA", "7"},
                   {"FATOR_VENCIMENTO", "9850"}, {"CAMPO_LIVRE", "1234091234567890123456780"}});
    // Read in parts: 237, 9, the stored digit 7, the stored factor 9850, 0000118050 for 1180.50,
    // then the 25 characters of the free field. The document value is not zero, so neither the due
    // date nor VALOR_BRUTO enters.
    EXPECT_EQ(slipBarCode(MapRow(stored), QStringLiteral("DATA_VENCIMENTO_ORIGINAL")),
              "23797985000001180501234091234567890123456780");
}

TEST(Cnab240Rules, SummedChargesAndDeductions)
{
    struct Case {
        const char *name;
        QVariantMap item;
        QDate payment;
        const char *charges;
        const char *deductions;
    };
    // In the second case the deductions are the rebate of 5.00, 10% of 200.00 = 20.00, and two
    // days at 1.00, together 27.00; a discount date equal to the payment date still counts. In the
    // fourth the payment date lies two days back and the due date one: counted from the payment it
    // would give 1.00, counted from today it is less than zero days and gives 0.00.
    const Case cases[] = {
        {"every charge, whatever the days late",
         {{"DESPESAS", "1.00"}, {"TAXA_BOLETO", "2.00"}, {"VALOR_MORA", "0.50"}, {"MULTA", "1.50"}, {"DIAS_ATRASO", 0}},
         kToday, "5.00", "0.00"},
        {"rebate, percentage and daily discount add up",
         {{"ABATIMENTO", "5.00"}, {"DATA_DESCONTO1", kToday}, {"DESCONTO", "10"}, {"TIPO_DESCONTO", "P"},
          {"VALOR_BRUTO", "200.00"}, {"DATA_VENCIMENTO_ORIGINAL", kToday.addDays(2)}, {"DESCONTO_DIARIO", "1.00"}},
         kToday, "0.00", "27.00"},
        {"a discount date passed leaves the daily discount",
         {{"DATA_DESCONTO1", kToday.addDays(-1)}, {"DESCONTO", "10"}, {"VALOR_BRUTO", "200.00"},
          {"DATA_VENCIMENTO_ORIGINAL", kToday.addDays(3)}, {"DESCONTO_DIARIO", "1.00"}},
         kToday, "0.00", "3.00"},
        {"the daily discount counts from today, never backwards",
         {{"DATA_VENCIMENTO_ORIGINAL", kToday.addDays(-1)}, {"DESCONTO_DIARIO", "1.00"}}, kToday.addDays(-2), "0.00",
         "0.00"},
        {"a negative daily rate gives no discount",
         {{"DATA_VENCIMENTO_ORIGINAL", kToday.addDays(3)}, {"DESCONTO_DIARIO", "-1.00"}}, kToday, "0.00", "0.00"},
        {"a slip without document value keeps its charges",
         {{"MODALIDADE_PAGAMENTO", "31"}, {"DESPESAS", "9.00"}, {"VALOR_DOCUMENTO", "0"}}, kToday, "9.00", "0.00"},
        {"a transfer has neither", {{"TIPO", "T"}, {"DESPESAS", "9.00"}, {"ABATIMENTO", "1.00"}}, kToday, "0.00", "0.00"},
    };
    for (const Case &c : cases) {
        QVariantMap all = itemDefaults();
        // The case's own columns go on top of a complete default item, so each case states just
        // what its sum depends on.
        for (auto it = c.item.begin(); it != c.item.end(); ++it)
            all.insert(it.key(), it.value());
        // The payment date and today are passed apart because the discount by date looks at the
        // first and the daily discount at the second; most cases set them equal, and the one about
        // counting backwards keeps them different.
        const Adjustment a = adjustAmountsSummed(MapRow(all), c.payment, kToday);
        EXPECT_EQ(a.charges().toString(2), c.charges) << c.name;
        EXPECT_EQ(a.deductions().toString(2), c.deductions) << c.name;
        // Worked out for records that state only the deductions: the same deductions.
        const Adjustment deductionsOnly = adjustAmountsSummed(MapRow(all), c.payment, kToday, false);
        EXPECT_EQ(deductionsOnly.charges().toString(2), "0.00") << c.name;
        // Rebate and discount are compared one by one, since an amount moved from one to the other
        // would not show in their sum.
        EXPECT_EQ(deductionsOnly.abatimento, a.abatimento) << c.name;
        EXPECT_EQ(deductionsOnly.desconto, a.desconto) << c.name;
    }
}

TEST(Cnab240Rules, TheGenericWritersRulesWithTheirMessages)
{
    // The clock stays frozen as long as this object lives, so it has to be created before the
    // first writer runs.
    rtl::FixedClock clock(kNow);
    const QString banco = QStringLiteral("Código banco fornecedor incorreto!");
    const QString conta =
        QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    const QString leitura =
        QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
    // The log is compared as a whole list, texts and order included, so an extra message fails a
    // case just as a missing one does. An empty list says that the item passes without a message.
    struct Case {
        const char *name;
        FileWriter writer;
        const char *modality;
        QVariantMap values;
        QStringList log;
    };
    // A slip that the generic writer accepts, so each slip case can break one column and see one
    // rule answer.
    const QVariantMap slip{{"CODIGO_BANCO_FORNECEDOR", "341"}, {"CAMPO_LIVRE", "1090012345678901234567890"},
                           {"DIGITO_CODIGO_BARRA", "1"}, {"CODIGO_INDICE", 9}, {"FATOR_VENCIMENTO", "9850"}};
    // The base is taken by value, so a case's changes go into a copy and the next case starts from
    // the unchanged slip.
    auto with = [](QVariantMap base, const QVariantMap &more) {
        for (auto it = more.begin(); it != more.end(); ++it)
            base.insert(it.key(), it.value());
        return base;
    };
    // A rule that fails does not end the checks of an item: modality 02 logs the missing agency
    // digit and then that the bank 756 file does not take it. Rule 10 asks for a title number made
    // of digits for document types 01 and 03, but separators are allowed: "1001-2/3" passes and
    // "NF-1001" does not.
    const Case cases[] = {
        {"rule 3", kGeneric, "01", {{"CODIGO_BANCO_FORNECEDOR", ""}}, {banco}},
        {"rule 4", kGeneric, "02", {{"DIGITO_AGENCIA_FORNECEDOR", " "}},
         {"Verifique a Agencia e dígito da Agência!",
          "Modalidade de pagamento 02 não é aceita no arquivo do banco 756!"}},
        {"rule 5", kGeneric, "41", {{"DIGITO_CONTA_CORRENTE", ""}}, {conta}},
        {"rules 6 and 7 for Bradesco slips", kGeneric, "31",
         with(slip, {{"CODIGO_BANCO_FORNECEDOR", "237"}, {"NOSSO_NUMERO", "1234"}}),
         {"O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!", leitura}},
        {"rule 7 for other slips", kGeneric, "31", with(slip, {{"CAMPO_LIVRE", "1234"}}), {leitura}},
        {"rule 8", kGeneric, "31", with(slip, {{"FATOR_VENCIMENTO", ""}}),
         {"O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"}},
        {"rule 9", kSicredi, "41", {{"CODIGO_ISPB", ""}},
         {"O campo \"Código ISPB\" Identificação do Banco no SPB  não pode ser zero, para títulos com modalidade "
          "pagamento 41!"}},
        {"rule 10", kGeneric, "01", {{"TIPO_DOCUMENTO", "03"}, {"NUMERO_TITULO", "NF-1001"}},
         {"Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"}},
        {"rule 10, a number", kGeneric, "01", {{"TIPO_DOCUMENTO", "01"}, {"NUMERO_TITULO", "1001-2/3"}}, {}},
        {"10 only at Sicredi", kGeneric, "10", {}, {"Modalidade de pagamento 10 não é aceita no arquivo do banco 756!"}},
        {"10 at Sicredi", kSicredi, "10", {{"CODIGO_ISPB", "1"}}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(logOfItem(c.writer, QString::fromLatin1(c.modality), c.values), c.log) << c.name;

    // Rules 11 and 12: the bank register's versions and density, once an item.
    const QStringList register11 = logOfItem(kSicredi, "01", {{"CODIGO_ISPB", "1"}}, [](FakeBatch &b) {
        // Blanking the density alone brings up the message that names both file version and
        // density, so either one missing is enough. The lot version holds a space, which counts as
        // not filled in.
        b.data.parameterRow->values().insert({{"DENSIDADE_GRAVACAO_PAGFOR", ""}, {"VERSAO_LEIAUTE_LOTE_PAGFOR", " "}});
        b.title("01", "10.00", 2);
    });
    const QString versao = QStringLiteral("Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não "
                                          "estão preenchidos corretamente no Cadastro do Banco 748");
    const QString lote =
        QStringLiteral("O campo \"Versão Layout Lote\" não está preenchido corretamente no Cadastro do Banco 748");
    // The second title added in the set-up makes two items, and the pair of messages comes once
    // for each, although both read the same register.
    EXPECT_EQ(register11, (QStringList{versao, lote, versao, lote}));
}

TEST(Cnab240Rules, BradescosRulesWithTheirMessages)
{
    rtl::FixedClock clock(kNow);
    const QString conta =
        QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    const QString leitura =
        QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
    struct Case {
        const char *name;
        const char *modality;
        QVariantMap values;
        QStringList log;
    };
    // Several columns are blanked at once in some cases to show the order of the messages: the
    // Bradesco slip logs account, portfolio, our number and reading, in that order. For modality
    // 03 the agency digit is blank too, but the message asks just for agency, account and account
    // digit. The free field " 123 " is refused as a bad reading, and the missing factor is logged
    // after it.
    const Case cases[] = {
        {"rule 1", "44", {{"CODIGO_BANCO_FORNECEDOR", " "}}, {"Código banco fornecedor incorreto!"}},
        {"rules 2, 6, 7 and 10 for a Bradesco slip", "31",
         {{"CODIGO_BANCO_FORNECEDOR", "237"}, {"CONTA_CORRENTE", ""}, {"DIGITO_CODIGO_BARRA", "1"},
          {"CODIGO_INDICE", 9}, {"FATOR_VENCIMENTO", "9850"}},
         {conta, "O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!",
          "O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!", leitura}},
        {"rule 3", "02", {{"CODIGO_AGENCIA_FORNECEDOR", ""}}, {"Verifique a Agencia e dígito da Agência!"}},
        {"rule 4", "01", {{"DIGITO_AGENCIA_FORNECEDOR", ""}}, {conta}},
        {"rule 4, and 05 has no lot", "05", {},
         {"Modalidade de pagamento 05 não é aceita no arquivo do Bradesco!"}},
        {"rule 5", "03", {{"DIGITO_AGENCIA_FORNECEDOR", ""}, {"CONTA_CORRENTE", " "}},
         {"Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"}},
        {"rule 8", "01", {{"TIPO_DOCUMENTO", "01"}, {"NUMERO_TITULO", "A-1"}},
         {"Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"}},
        {"rules 9 and 11 for another bank's slip", "31",
         {{"CODIGO_BANCO_FORNECEDOR", "341"}, {"CAMPO_LIVRE", " 123 "}, {"DIGITO_CODIGO_BARRA", "1"},
          {"CODIGO_INDICE", 9}},
         {leitura, "O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"}},
        {"a code outside its lot kinds", "13", {}, {"Modalidade de pagamento 13 não é aceita no arquivo do Bradesco!"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(logOfItem(kBradesco, QString::fromLatin1(c.modality), c.values), c.log) << c.name;
}

TEST(Cnab240Rules, BancoDoBrasilsRulesWithTheirMessages)
{
    rtl::FixedClock clock(kNow);
    struct Case {
        const char *name;
        const char *modality;
        QVariantMap values;
        QStringList log;
    };
    // Each slip case breaks one of two rules. With FINALIDADE_DOC 20 the service is wrong while
    // the free field is filled; with 98 the service passes and the empty free field is what
    // remains. The modality 04 case with TIPO "T" repeats the values of the salary card case and
    // logs nothing, so the type alone lifts the rule.
    const Case cases[] = {
        {"salary card", "04", {{"FINALIDADE_DOC", "20"}},
         {"Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!"}},
        {"savings for a supplier", "05", {{"FINALIDADE_DOC", "20"}},
         {"Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!"}},
        {"slip of another service", "31", {{"FINALIDADE_DOC", "20"}, {"CAMPO_LIVRE", "123"}},
         {"Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!"}},
        {"slip without free field", "30", {{"FINALIDADE_DOC", "98"}},
         {"Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!"}},
        {"a transfer is not held to them", "04", {{"TIPO", "T"}, {"FINALIDADE_DOC", "20"}}, {}},
        {"TED and the rest have no records", "41", {},
         {"Modalidade de pagamento 41 não é aceita no arquivo do Banco do Brasil!"}},
        {"43", "43", {}, {"Modalidade de pagamento 43 não é aceita no arquivo do Banco do Brasil!"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(logOfItem(kBrasil, QString::fromLatin1(c.modality), c.values), c.log) << c.name;

    // A settled title with an empty modality logs both.
    EXPECT_EQ(logOfItem(kBrasil, " ", {}, [](FakeBatch &b) { b.data.settled[1] = {1, 500}; }),
              (QStringList{"Título já está liquidado!", "Modalidade de pagamento inválida ou não preenchida!"}));
}

TEST(Cnab240Rules, WhatTheBankCouldNotTakeIsRefusedBeforeTheFile)
{
    rtl::FixedClock clock(kNow);
    const QString tipoServico = QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!");
    const QString receita = QStringLiteral("DARF Simples obriga que seja informada a receita bruta acumulada!");
    const QString semPeriodo =
        QStringLiteral("O Período de Apuração do DARF do título NF-1 não foi informado no Exercício (DDMMAAAA)!");
    // Builds the expected text for a value wider than its field, with the field's name and its
    // number of positions. The title number is written in, as the cases that use it run on title
    // NF-1.
    auto naoCabe = [](const char *field, int width) {
        return QStringLiteral("O campo %1 do título NF-1 não cabe nas %2 posições do arquivo!")
            .arg(QString::fromLatin1(field))
            .arg(width);
    };
    // The set-up comes last and has an empty default, so that only the cases that change the batch
    // or its parameters, rather than the item, have to give one.
    struct Case {
        const char *name;
        FileWriter writer;
        const char *modality;
        QVariantMap values;
        QStringList log;
        std::function<void(FakeBatch &)> setUp = {};
    };
    // A static QR code whose TXID is 31 characters long, its CRC sound. (A location or a
    // key cannot pass 77: the BR Code's own field holds no more.)
    const QString qrTxid31 = QStringLiteral(
        "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913FULANO DE TAL6008"
        "BRASILIA62350531TXID0123456789ABCDEFGHIJKLMNOPQ6304F3B6");
    // The over-long values go one past the limit: 21 digits for 20 positions, 7 for 6, 13 for 12,
    // 31 for 30. One value can break two checks: TIPO_CHAVE "0003" is no known kind and is also
    // too wide for 3, and a negative rebate is refused both by itself and as part of the
    // discounts. DARF Simples without revenue is refused by Bradesco and Banco do Brasil, while
    // the generic file takes it.
    const Case cases[] = {
        {"an item in no lot", kGeneric, "01", {{"FINALIDADE_DOC", ""}}, {tipoServico}},
        {"an item in no lot", kBradesco, "01", {{"FINALIDADE_DOC", " "}}, {tipoServico}},
        {"an item in no lot", kBrasil, "01", {{"FINALIDADE_DOC", ""}}, {tipoServico}},
        {"a Pix key in the generic file", kGeneric, "45", {}, {"Modalidade de pagamento 45 não é aceita no arquivo do banco 756!"}},
        {"a tax the generic file has no block for", kGeneric, "22", {},
         {"Modalidade de pagamento 22 não é aceita no arquivo do banco 756!"}},
        {"DARF Simples without revenue", kBradesco, "18", {}, {receita}},
        {"DARF Simples without revenue", kBrasil, "18", {}, {receita}},
        {"DARF Simples without revenue keeps its zeros", kGeneric, "18", {}, {}},
        // The DARF's period of assessment (N2, 135-142, DDMMAAAA) is no date of the batch's.
        {"a DARF without its period", kGeneric, "16", {}, {semPeriodo}},
        {"a DARF without its period", kBradesco, "16", {}, {semPeriodo}},
        {"a DARF whose exercise is no date", kBrasil, "16", {{"EXERCICIO", "102026"}}, {semPeriodo}},
        // A QR code is read for its parts: a text that is no BR Code, or whose CRC fails,
        // is refused by name; a TXID longer than J-52's is told.
        {"a QR code that is no BR Code", kBradesco, "47", {{"PIX_QRCODE", QString(31, QLatin1Char('Q'))}},
         {pix_messages::qrCodeRecusado(QStringLiteral("Texto não é um QR Code Pix (formato 01)"))}},
        {"a QR code whose CRC fails", kBradesco, "47",
         {{"PIX_QRCODE", QString::fromLatin1(kDynamicPixQrCode).replace(QStringLiteral("F80F"), QStringLiteral("F80E"))}},
         {pix_messages::qrCodeRecusado(QStringLiteral("CRC do QR Code Pix não confere"))}},
        {"a TXID longer than J-52's", kBradesco, "47", {{"PIX_QRCODE", qrTxid31}}, {naoCabe("TXID do Pix QR-CODE", 30)}},
        {"a key kind longer than its field", kBradesco, "45", {{"TIPO_CHAVE", "0003"}},
         {pix_messages::tipoChaveInvalido(QStringLiteral("0003")), naoCabe("TIPO_CHAVE", 3)}},
        {"a payee account longer than its field", kBrasil, "01", {{"CONTA_CORRENTE", "1234567890123"}},
         {naoCabe("CONTA_CORRENTE", 12)}},
        {"a state of three letters", kGeneric, "01", {{"UF_FORNECEDOR", "SPX"}}, {naoCabe("UF_FORNECEDOR", 2)}},
        {"an agreement code longer than the header's", kGeneric, "01", {}, {naoCabe("CODIGO_CONVENIO_PAGAMENTO", 20)},
         [](FakeBatch &b) { b.data.parameterRow->values().insert("CODIGO_CONVENIO_PAGAMENTO", QString(21, QLatin1Char('9'))); }},
        {"a batch number of seven digits", kBradesco, "01", {}, {naoCabe("NUMERO_PAGAMENTO", 6)},
         [](FakeBatch &b) { b.data.paymentRow.values().insert("NUMERO_PAGAMENTO", 1234567); }},
        {"a negative amount paid", kBrasil, "01", {{"VALOR_BRUTO", "-1.00"}}, {"Valor do pagamento não pode ser negativo!"}},
        {"charges above the amount paid", kBradesco, "31",
         {{"CODIGO_BANCO_FORNECEDOR", "341"}, {"CAMPO_LIVRE", "1090012345678901234567890"}, {"DIGITO_CODIGO_BARRA", "1"},
          {"CODIGO_INDICE", 9}, {"FATOR_VENCIMENTO", "9850"}, {"VALOR_DOCUMENTO", "100.00"}, {"DESPESAS", "150.00"}},
         {"O campo valor nominal do título NF-1 não pode ser negativo!"}},
        {"a negative rebate", kGeneric, "01", {{"ABATIMENTO", "-2.00"}},
         {"O campo ABATIMENTO do título NF-1 não pode ser negativo!", "O campo descontos do título NF-1 não pode ser negativo!"}},
    };
    // The writer's name is printed with the case's, since the same case name is used for several
    // writers.
    for (const Case &c : cases)
        EXPECT_EQ(logOfItem(c.writer, QString::fromLatin1(c.modality), c.values, c.setUp), c.log)
            << c.name << " (" << c.writer.name << ")";
}

TEST(Cnab240Rules, TheSuppliersTaxNumberIsCheckedWhenTheConfigurationSaysSo)
{
    rtl::FixedClock clock(kNow);
    struct Case {
        const char *cgc;
        bool check;
        QStringList log;
    };
    // The same wrong number is run with the check on and off, so it is the setting that decides
    // and not the number. The blank one is quoted as stored: its two spaces stand between the two
    // of the sentence, which makes four.
    const Case cases[] = {
        {"11.444.777/0001-62", true, {"CNPJ 11.444.777/0001-62 está inválido!"}},
        {"11.444.777/0001-62", false, {}},
        // The checker takes a text without digits for a valid one.
        {"  ", true, {"CNPJ    está inválido!"}},
        {"11.444.777/0001-61", true, {}},
    };
    for (const FileWriter &w : {kGeneric, kBradesco, kBrasil})
        for (const Case &c : cases)
            EXPECT_EQ(logOfItem(w, "01", {{"CGC_FORNECEDOR", c.cgc}}, [&c](FakeBatch &b) { b.data.taxIds = c.check; }), c.log)
                << w.name << " " << c.cgc;
    // The same for Itaú.
    FakeBatch b;
    b.data.taxIds = true;
    // Person kind "F" turns the message from CNPJ to CPF. The number is empty, so the two spaces
    // in the expected text are those around it.
    b.data.personKinds[500] = "F";
    b.title("01", "10.00", 1).values().insert("CGC_FORNECEDOR", "");
    // Itaú's writer is called directly here, and a refused batch leaves it through EAbort; the log
    // is read after that and has to hold the one message.
    EXPECT_THROW(GeraPagamentoEletronicoItau(b.env), rtl::EAbort);
    ASSERT_EQ(b.data.log.size(), 1u);
    EXPECT_EQ(b.data.log[0].mensagem, "CPF  está inválido!");
}

TEST(Cnab240Rules, TheFilesTotalIsTheAmountTheBatchStates)
{
    rtl::FixedClock clock(kNow);
    for (const FileWriter &w : {kGeneric, kBradesco, kBrasil}) {
        FakeBatch sound(w.bank);
        // Two titles of different amounts, so that 30.50 can only come from adding both: 10.00 +
        // 20.50.
        sound.title("01", "10.00", 1);
        sound.title("01", "20.50", 2);
        const RunResult r = w.run(sound.env);
        EXPECT_TRUE(r.recorded) << w.name << sound.messages.shown.join('\n').toStdString();
        EXPECT_EQ(sound.senha.ValorTotalPagamento.toString(2), "30.50") << w.name;
        EXPECT_EQ(sound.senha.ValorTotalArquivo.toString(2), "30.50") << w.name;
        // Only the paying account's sequence moves.
        ASSERT_EQ(sound.data.sent.size(), 1u);
        EXPECT_EQ(sound.data.sent[0].sequencialContaCorrente, 5);

        // A new batch, because the first has already been recorded. The title pays 10.00 while the
        // row states a total of 11.00, and this difference must stop the run before anything is
        // recorded.
        FakeBatch other(w.bank);
        other.title("01", "10.00", 1).values().insert("VALOR_TOTAL", "11.00");
        const RunResult refused = w.run(other.env);
        EXPECT_FALSE(refused.recorded) << w.name;
        // This refusal is shown to the user and not written to the items' log, so it is looked for
        // among the shown messages, with their "info: " prefix and the carriage return inside the
        // text.
        EXPECT_TRUE(other.messages.shown.contains(
            "info: O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!"))
            << w.name;
    }
}

} // namespace cnab240_rules_test
