// The validation rules of the PAG-FOR, Unibanco, Safra and Citibank files with their
// messages, what the banks could not take, and how a run of each ends when it cannot
// send its batch.

#include "src/remittance/layouts/citibank_writer.h"
#include "src/remittance/layouts/pagfor_writer.h"
#include "src/remittance/layouts/unibanco_writer.h"
#include "tests/remittance/layout_batches.h"
#include "tests/remittance/file_size_limit.h"
#include "tests/remittance/own_layouts.h"
#include "tests/remittance/pagfor_field_check.h"

#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"

#include <QDir>
#include <gtest/gtest.h>

namespace layout_rules_test {

using namespace quira::remittance;
using namespace quira::remittance::layouts;
using namespace quira::remittance::testing;

namespace {

// The day of the run comes before the batch's usual payment date, 15/12/2026, so a test can tell
// which of the two a field was taken from.
const QDate kToday(2026, 12, 14);
const QDateTime kNow(kToday, QTime(10, 30, 45));

// The log rows of a run of one item, its row completed by `values`.
QStringList logOf(const OwnLayout &w, const QString &modality, const QVariantMap &values,
                  const std::function<void(LayoutBatch &)> &setUp = {})
{
    // The set-up runs before the item is added, so it can change the batch's own rows but finds no
    // item to change. The values go in last and replace the item's defaults under the same key.
    return runLayout(w, [&](LayoutBatch &b) {
               if (setUp)
                   setUp(b);
               b.item(modality, "100.00", 1).values().insert(values);
           }).log;
}

// On a key held by both maps the value of `more` wins, which lets a case blank or alter one column
// of a complete row. The base is taken by value, so shared constants such as kSlip stay as they
// are.
QVariantMap with(QVariantMap base, const QVariantMap &more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// The title defaults to NF-1, the number the first item of a batch carries unless its case sets
// another.
QString naoCabe(const char *field, int width, const char *title = "NF-1")
{
    return run_messages::campoNaoCabe(QString::fromLatin1(field), width, QString::fromLatin1(title));
}

// The log is the full list of messages expected, in the order the run writes them; an empty list
// means the item is accepted. The set-up may be left out by cases that change nothing but the
// item.
struct Case {
    const char *name;
    const char *modality;
    QVariantMap values;
    QStringList log;
    std::function<void(LayoutBatch &)> setUp = {};
};

// Lists are compared whole, so an extra message, a missing one or two in another order fail the
// case. The case and writer names are printed because the loop runs on after a failure.
void expectLogs(const OwnLayout &w, const std::vector<Case> &cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(logOf(w, QString::fromLatin1(c.modality), c.values, c.setUp), c.log) << c.name << " (" << w.name << ")";
}

// A title of another bank's slip, read in full.
const QVariantMap kSlip{{"CODIGO_BANCO_FORNECEDOR", "341"}, {"CAMPO_LIVRE", "1090012345678901234567890"},
                        {"DIGITO_CODIGO_BARRA", "1"}, {"CODIGO_INDICE", 9}, {"FATOR_VENCIMENTO", "9850"},
                        {"VALOR_DOCUMENTO", "100.00"}, {"NOSSO_NUMERO", "12345678"}};

} // namespace

TEST(LayoutRules, PagforsRulesWithTheirMessages)
{
    // The clock is set before the first run, so that whatever depends on the current day gives the
    // same result whenever the tests are run.
    rtl::FixedClock clock(kNow);
    using namespace pagfor_messages;
    // The same slip at bank 237, with a wallet. Rules 2, 6 and 7 are tried on this one, with a
    // missing account, wallet and number.
    const QVariantMap bradescoSlip = with(kSlip, {{"CODIGO_BANCO_FORNECEDOR", "237"}, {"CARTEIRA", "09"}});
    // A blank value counts as an empty one. The case of rules 6, 7 and 10 keeps its free field, so
    // its codigoBarras message comes from the missing wallet and number. Rule 8 refuses A-1 for
    // document kind 03 but lets it pass for kind 05, and 1001-2/3 passes for kind 01 in spite of
    // its punctuation. Cases with an empty list guard the other side: a rule made too strict would
    // log something there.
    const std::vector<Case> cases = {
        {"rule 1", "03", {{"CODIGO_BANCO_FORNECEDOR", " "}}, {bancoFornecedor}},
        {"rule 1, a slip", "31", with(kSlip, {{"CODIGO_BANCO_FORNECEDOR", ""}}), {bancoFornecedor}},
        {"rule 2", "31", with(bradescoSlip, {{"CONTA_CORRENTE", ""}}), {agenciaConta}},
        {"rule 3", "02", {{"DIGITO_AGENCIA_FORNECEDOR", ""}}, {agencia}},
        {"rule 4", "05", {{"DIGITO_CONTA_CORRENTE", " "}}, {agenciaConta}},
        {"rule 4, credit", "01", {{"CODIGO_AGENCIA_FORNECEDOR", ""}}, {agenciaConta}},
        {"rule 5", "07", {{"CONTA_CORRENTE", " "}}, {agenciaContaSemDigitoAgencia}},
        {"rule 5 leaves the agency digit alone", "08", {{"DIGITO_AGENCIA_FORNECEDOR", ""}}, {}},
        {"rules 6, 7 and 10", "31", with(bradescoSlip, {{"CARTEIRA", ""}, {"NOSSO_NUMERO", " "}}),
         {carteira, nossoNumero, codigoBarras}},
        {"rule 8", "01", {{"TIPO_DOCUMENTO", "03"}, {"NUMERO_TITULO", "A-1"}}, {numeroTitulo}},
        {"rule 8, a number", "01", {{"TIPO_DOCUMENTO", "01"}, {"NUMERO_TITULO", "1001-2/3"}}, {}},
        {"rule 8, another kind", "01", {{"TIPO_DOCUMENTO", "05"}, {"NUMERO_TITULO", "A-1"}}, {}},
        {"rules 9 and 11", "31", with(kSlip, {{"CAMPO_LIVRE", " 123 "}, {"FATOR_VENCIMENTO", ""}}),
         {codigoBarras, fatorVencimento}},
        {"rule 9, no currency", "31", with(kSlip, {{"CODIGO_INDICE", QVariant()}}), {codigoBarras}},
        {"a sound slip", "31", kSlip, {}},
        {"a sound slip of Bradesco", "31", bradescoSlip, {}},
    };
    // Both versions of the layout must log the same messages for the same item.
    expectLogs(kPagfor, cases);
    expectLogs(kPagforV2, cases);
}

// A cheque order takes the supplier's address and postal code, which the bank must have.
TEST(LayoutRules, PagforsChequeOrderNeedsAnAddressAndPostalCode)
{
    rtl::FixedClock clock(kNow);
    const QStringList refused{pagfor_messages::enderecoChequeOp(QStringLiteral("NF-1"))};
    // A postal code made up of zeros is refused like a missing one. The payee's name has no part
    // in the rule, so the order without a payee is accepted on the address alone, and a credit
    // passes with neither.
    const std::vector<Case> cases = {
        {"no street", "02", {{"ENDERECO_FORNECEDOR", " "}}, refused},
        {"no postal code", "02", {{"CEP_FORNECEDOR", QVariant()}}, refused},
        {"a postal code of zeros", "02", {{"CEP_FORNECEDOR", "00000-000"}}, refused},
        {"both, with a payee", "02", {}, {}},
        {"both, without a payee", "02", {{"RAZAO_SOCIAL_FAVORECIDO", QVariant()}}, {}},
        {"a credit needs neither", "01", {{"ENDERECO_FORNECEDOR", QVariant()}, {"CEP_FORNECEDOR", QVariant()}}, {}},
    };
    expectLogs(kPagfor, cases);
    expectLogs(kPagforV2, cases);
    // Both versions state them, the first beside the payee the row names.
    for (const OwnLayout *w : {&kPagfor, &kPagforV2}) {
        const LayoutRun run = runLayout(*w, [](LayoutBatch &b) {
            b.item("02", "10.00", 1).values().insert({{"RAZAO_SOCIAL_FAVORECIDO", "José da Silva"},
                                                      {"TIPO_PESSOA_FAVORECIDO", "F"},
                                                      {"CPF_FAVORECIDO", "123456789000009"}});
        });
        // The file is cut at fixed offsets below, which has a meaning only if the run got as far
        // as writing it.
        ASSERT_TRUE(run.recorded) << w->name;
        const QByteArray address = "AV. SAO JOAO 1500                       14010100";
        // A record takes 502 bytes, 500 characters and the line end, so the detail begins at
        // offset 502 and one more byte skips its first position. The 94 characters are 16 of
        // person kind and tax number, 30 of name, 40 of address and 8 of postal code. The first
        // version names the payee, kind 1 with the CPF; the second still names the supplier, kind
        // 2 with the CNPJ.
        EXPECT_EQ(QString::fromLatin1(run.file.mid(502 + 1, 94)),
                  QString::fromLatin1((w == &kPagfor ? QByteArray("1123456789000009JOSE DA SILVA                 ")
                                                     : QByteArray("2011444777000161FORNECEDORA ACAO LTDA         "))
                                      + address));
    }
}

// A date the item's record states is refused where the item has none, naming the date
// and the title: no file is written and nothing is recorded.
TEST(LayoutRules, ADateTheRecordStatesIsRefusedWhenTheItemHasNone)
{
    rtl::FixedClock clock(kNow);
    auto missing = [](const char *date) {
        return QStringList{run_messages::dataNaoInformada(QString::fromUtf8(date), QStringLiteral("NF-1"))};
    };
    // Both columns that carry the due date are emptied, so neither can stand in for the other.
    const QVariantMap noDue{{"DATA_VENCIMENTO", QVariant()}, {"DATA_VENCIMENTO_SEM_FORMATO", QVariant()}};
    // The tax fields are filled in so that the missing due date is the one message the DARF gets.
    const QVariantMap darf{{"NUMERO_REFERENCIA_TRIBUTO", "12345678901234567"}, {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
                           {"CODIGO_RECEITA_TRIBUTO", "5952"}, {"EXERCICIO", "30112026"}};
    const QVariantMap unibancoSlip = with(kSlip, {{"NOSSO_NUMERO", "123"}});
    struct Row {
        const OwnLayout *writer;
        Case c;
    };
    // What counts is whether the record states the date. PAG-FOR credits and cheque orders state
    // the day paid and pass without a due date; a slip passes on its due factor of 9850, and once
    // that is gone too it gets the factor's message first and the date's second. The Citibank row
    // empties a column of the batch, not of the item, yet the message still names the title.
    const Row rows[] = {
        {&kPagfor, {"a real-time credit", "05", {{"DATA_VENCIMENTO", ""}}, missing("data de vencimento")}},
        {&kPagforV2, {"a TED", "08", noDue, missing("data de vencimento")}},
        {&kPagfor, {"a tracked title", "30", noDue, missing("data de vencimento")}},
        {&kPagfor, {"a credit states the day paid", "01", noDue, {}}},
        {&kPagforV2, {"so does a cheque order", "02", noDue, {}}},
        {&kPagfor, {"a slip by its due factor", "31", with(kSlip, noDue), {}}},
        {&kPagfor, {"a slip without either", "31", with(kSlip, with(noDue, {{"FATOR_VENCIMENTO", ""}})),
                    QStringList{pagfor_messages::fatorVencimento} + missing("data de vencimento")}},
        {&kUnibanco, {"an OCT", "03",
                      {{"CODIGO_BANCO_FORNECEDOR", "409"}, {"NUMERO_TITULO_BANCO", "778899"},
                       {"DATA_VENCIMENTO_ORIGINAL", QVariant()}},
                      missing("data de vencimento original")}},
        {&kUnibanco, {"a DARF Normal", "06", with(darf, noDue), missing("data de vencimento")}},
        {&kUnibanco, {"a slip of another bank", "31", with(unibancoSlip, noDue), missing("data de vencimento")}},
        {&kUnibanco, {"a credit states none", "01", noDue, {}}},
        {&kSafra, {"a credit", "CC", noDue, missing("data de vencimento")}},
        {&kSafra, {"a cheque", "CHQ", noDue, missing("data de vencimento")}},
        {&kCitibank, {"a batch without its payment date", "071", {}, missing("data de pagamento"),
                      [](LayoutBatch &b) { b.data.paymentRow.values().insert("DATA_PAGAMENTO", QVariant()); }}},
    };
    for (const Row &r : rows) {
        // The run is made here instead of through logOf because the file and the recorded flag are
        // needed as well as the log.
        const LayoutRun run = runLayout(*r.writer, [&](LayoutBatch &b) {
            if (r.c.setUp)
                r.c.setUp(b);
            b.item(QString::fromLatin1(r.c.modality), "100.00", 1).values().insert(r.c.values);
        });
        EXPECT_EQ(run.log, r.c.log) << r.c.name << " (" << r.writer->name << ")";
        // Rows that expect no message are checked by their log alone; the refused ones must also
        // leave no file and no record of sending.
        if (!r.c.log.isEmpty()) {
            EXPECT_TRUE(run.file.isEmpty()) << r.c.name << " (" << r.writer->name << ")";
            EXPECT_FALSE(run.recorded) << r.c.name << " (" << r.writer->name << ")";
        }
    }
}

TEST(LayoutRules, UnibancosRulesWithTheirMessages)
{
    rtl::FixedClock clock(kNow);
    using namespace unibanco_messages;
    // The modality's description is part of the messages about the bank and the clearing code, so
    // the expected texts are built with it.
    const QString description = QStringLiteral("Crédito em conta");
    // A complete slip with a short bank number. It is the accepted counterpart of the case where
    // nothing was read.
    const QVariantMap slip = with(kSlip, {{"NOSSO_NUMERO", "123"}});
    // Rules are tested independently, so one item can gather several messages: modality 02 at
    // another bank with clearing code 8 breaks both the bank rule and the DOC or TED rule, in that
    // order. A number made of punctuation, such as " . ", counts as missing. The last case would
    // break the bank rule of modality 04, but its kind T, a transfer, exempts it.
    const std::vector<Case> cases = {
        {"02 at another bank by neither DOC nor TED", "02", {{"CODIGO_COMPENSACAO", "8"}},
         {banco409(description), docOuTed(description)}},
        {"02 by TED", "02", {{"CODIGO_BANCO_FORNECEDOR", "409"}, {"CODIGO_COMPENSACAO", "7"}}, {}},
        {"02 with no chamber", "02", {{"CODIGO_BANCO_FORNECEDOR", "409"}, {"CODIGO_COMPENSACAO", ""}},
         {docOuTed(description)}},
        {"03 without its OC", "03", {{"CODIGO_BANCO_FORNECEDOR", "409"}, {"NUMERO_TITULO_BANCO", " . "}}, {numeroOc}},
        {"03 at another bank", "03", {{"NUMERO_TITULO_BANCO", "778899"}}, {banco409(description)}},
        {"04 at another bank", "04", {}, {banco409(description)}},
        {"30 without its number and free field", "30", {{"NOSSO_NUMERO", ""}, {"CAMPO_LIVRE", ""}},
         {nossoNumero, campoLivre25}},
        {"30 without register", "30", {{"NOSSO_NUMERO", "123"}, {"CAMPO_LIVRE", "5123456789012345678901234"}},
         {cobrancaSemRegistro}},
        {"31 with nothing read", "31",
         {{"CODIGO_BANCO_FORNECEDOR", " "}, {"NOSSO_NUMERO", "."}, {"VALOR_DOCUMENTO", QVariant()}},
         {nossoNumero, bancoFavorecido, digitoCodigoBarra, fatorVencimento, campoLivre, valorDocumento}},
        {"31 read in full", "31", slip, {}},
        {"01 has no rule of its own", "01", {{"CODIGO_BANCO_FORNECEDOR", ""}}, {}},
        {"a transfer is not held to them", "04", {{"TIPO", "T"}}, {}},
    };
    expectLogs(kUnibanco, cases);
}

TEST(LayoutRules, CitibanksAdministrativeChequeNeedsItsBranch)
{
    rtl::FixedClock clock(kNow);
    const QString filial = citibank_messages::filialDestino;
    // The branch is asked for under modality 073 and not under 072, and a transfer is exempt even
    // under 073. The accepted cases fix those limits.
    expectLogs(kCitibank, {
        {"073 without its branch", "073", {{"CODIGO_FILIAL", QVariant()}}, {filial}},
        {"073 with it", "073", {{"CODIGO_FILIAL", "12"}}, {}},
        {"072 without it", "072", {{"CODIGO_FILIAL", QVariant()}}, {}},
        {"a transfer without it", "073", {{"TIPO", "T"}, {"CODIGO_FILIAL", QVariant()}}, {}},
    });
}

TEST(LayoutRules, WhatTheBankCouldNotTakeIsRefusedBeforeTheFile)
{
    rtl::FixedClock clock(kNow);
    const QString negativo = run_messages::valorNegativo;
    struct Row {
        const OwnLayout *writer;
        Case c;
    };
    // This title number is itself what does not fit, five characters over the 35 allowed. The
    // message names the title by its number, so the expected text carries the long number in place
    // of NF-1.
    const QString title40(40, QLatin1Char('T'));
    // Amounts are measured as digits with their cents: 123456789.00 takes eleven digits where ten
    // fit, and 123456789012.00 takes fourteen where thirteen fit. Other refusals come from a
    // derived value: charges of 150.00 on a payment of 100.00 leave a document of -50.00, and
    // 100.00 paid on a revenue of 10.00 is 1000 percent. The bank written 4O9 has a letter O, so
    // it fails both the comparison with 409 and the test for digits.
    const Row rows[] = {
        {&kPagfor, {"a modality without a detail", "41", {}, {"Modalidade de pagamento 41 não é aceita no arquivo do Bradesco PAGFOR!"}}},
        {&kPagforV2, {"a modality without a detail", "45", {}, {"Modalidade de pagamento 45 não é aceita no arquivo do Bradesco PAGFOR!"}}},
        {&kPagfor, {"a title number of 40 characters", "01", {{"NUMERO_TITULO", title40}},
                    {run_messages::campoNaoCabe(QStringLiteral("NUMERO_TITULO"), 35, title40)}}},
        {&kPagfor, {"a remittance number of six digits", "01", {}, {naoCabe("NUMERO_PAGAMENTO", 5)},
                    [](LayoutBatch &b) { b.data.paymentRow.values().insert("NUMERO_PAGAMENTO", 123456); }}},
        {&kPagfor, {"a negative amount paid", "01", {{"VALOR_BRUTO", "-1.00"}}, {negativo}}},
        {&kPagfor, {"charges above the amount paid", "03", {{"DESPESAS", "150.00"}},
                    {run_messages::valorNegativoCampo(QStringLiteral("valor do documento"), QStringLiteral("NF-1"))}}},
        {&kPagfor, {"a negative discount", "01", {{"DESCONTO", "-5.00"}, {"DATA_DESCONTO1", QDate(2026, 12, 20)}},
                    {run_messages::valorNegativoCampo(QStringLiteral("descontos"), QStringLiteral("NF-1"))}}},
        {&kPagfor, {"a DOC's purpose of three digits", "03", {{"FINALIDADE_DOC", "123"}}, {naoCabe("FINALIDADE_DOC", 2)}}},
        {&kUnibanco, {"a modality of none of the nine", "45", {}, {"Modalidade de pagamento 45 não é aceita no arquivo do Unibanco!"}}},
        {&kUnibanco, {"a letter in the payee's account", "01", {{"CONTA_CORRENTE", "12A45"}},
                      {unibanco_messages::somenteNumeros(QStringLiteral("CONTA_CORRENTE"), QStringLiteral("NF-1"))}}},
        {&kUnibanco, {"a letter in the agency and the bank", "02",
                      {{"CODIGO_BANCO_FORNECEDOR", "4O9"}, {"CODIGO_AGENCIA_FORNECEDOR", "12B"}, {"CODIGO_COMPENSACAO", "7"}},
                      {unibanco_messages::banco409(QStringLiteral("Crédito em conta")),
                       unibanco_messages::somenteNumeros(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("NF-1")),
                       unibanco_messages::somenteNumeros(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("NF-1"))}}},
        {&kUnibanco, {"a letter for the operation", "01", {{"CODIGO_COMPENSACAO", "T18"}},
                      {unibanco_messages::somenteNumeros(QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("NF-1"))}}},
        {&kUnibanco, {"a DARF reference with a letter", "06", {{"NUMERO_REFERENCIA_TRIBUTO", "12X"}},
                      {unibanco_messages::somenteNumeros(QStringLiteral("NUMERO_REFERENCIA_TRIBUTO"), QStringLiteral("NF-1"))}}},
        {&kUnibanco, {"DARF Simples without accumulated revenue", "05", {}, {run_messages::receitaBruta}}},
        {&kUnibanco, {"DARF Simples above its revenue", "05", {{"VALOR_RECEITA_BRUTA_ACUMULADA", "10.00"}},
                      {naoCabe("percentual da receita bruta", 5)}}},
        {&kUnibanco, {"an item key of sixteen digits", "01", {{"SEQUENCIAL_ITEM_PAGAMENTO", "1234567890123456"}},
                      {naoCabe("SEQUENCIAL_ITEM_PAGAMENTO", 15)}}},
        {&kUnibanco, {"a free field of 26 characters", "31", with(kSlip, {{"CAMPO_LIVRE", QString(26, QLatin1Char('1'))}}),
                      {naoCabe("CAMPO_LIVRE", 25)}}},
        {&kUnibanco, {"a slip's value of eleven digits", "31", with(kSlip, {{"VALOR_DOCUMENTO", "123456789.00"}}),
                      {naoCabe("VALOR_DOCUMENTO", 10)}}},
        {&kUnibanco, {"a negative amount paid", "01", {{"VALOR_BRUTO", "-0.01"}}, {negativo}}},
        {&kSafra, {"a document kind of four letters", "DOC", {{"TIPO_DOCUMENTO", "NFSE"}}, {naoCabe("TIPO_DOCUMENTO", 3)}}},
        {&kSafra, {"a payee's tax number of fifteen digits", "TED", {{"CNPJ_FAVORECIDO", "114447770001612"}},
                   {naoCabe("CNPJ_FAVORECIDO", 14)}}},
        {&kSafra, {"an amount of fourteen digits", "CC", {{"VALOR_BRUTO", "123456789012.00"}},
                   {naoCabe("valor do documento", 13), naoCabe("VALOR_BRUTO", 13)}}},
        {&kCitibank, {"an item key of sixteen digits", "071", {{"SEQUENCIAL_ITEM_PAGAMENTO", "1234567890123456"}},
                      {naoCabe("SEQUENCIAL_ITEM_PAGAMENTO", 15)}}},
        {&kCitibank, {"a document kind of three digits", "071", {{"TIPO_DOCUMENTO", "123"}}, {naoCabe("TIPO_DOCUMENTO", 2)}}},
        {&kCitibank, {"a negative amount paid", "071", {{"VALOR_BRUTO", "-5.00"}}, {negativo}}},
    };
    // Every row gets a run of its own, so no message can come from another row's item.
    for (const Row &r : rows)
        expectLogs(*r.writer, {r.c});
}

TEST(LayoutRules, TheModalityAndTheSuppliersTaxNumberAreTestedForEveryWriter)
{
    rtl::FixedClock clock(kNow);
    const QString modalidade = run_messages::modalidadeInvalida;
    for (const OwnLayout *w : {&kPagfor, &kPagforV2, &kUnibanco, &kSafra, &kCitibank}) {
        // The set-ups switch on what the usual batch leaves out: title 1 is marked as settled, or
        // the check of tax numbers is turned on. The settled title has an empty modality too,
        // which shows that the first message does not stop the second test. The CNPJ differs from
        // the supplier's usual one in its last check digit, 62 for 61, and the message repeats it
        // with its punctuation.
        expectLogs(*w, {
            {"an empty modality", " ", {}, {modalidade}},
            // Safra's transfers too: nothing goes to the bank without its modality.
            {"a transfer with an empty modality", "", {{"TIPO", "T"}}, {modalidade}},
            {"a settled title", "", {}, {run_messages::titulosLiquidado, modalidade},
             [](LayoutBatch &b) { b.data.settled[1] = {1, 500}; }},
            {"a CNPJ that fails", w == &kSafra ? "DOC" : w == &kCitibank ? "071" : "01",
             {{"CGC_FORNECEDOR", "11.444.777/0001-62"}}, {run_messages::cnpjInvalido(QStringLiteral("11.444.777/0001-62"))},
             [](LayoutBatch &b) { b.data.taxIds = true; }},
        });
    }
}

namespace {

// Lines and positions count from 1 and both ends are included, as in the banks' layouts: positions
// 166 to 173 become mid(165, 8). A line the file does not have gives an empty field, so the
// comparison fails without reading past the list.
QByteArray field(const LayoutRun &run, int line, int from, int to)
{
    return recordsOf(run.file).value(line - 1).mid(from - 1, to - from + 1);
}

} // namespace

TEST(LayoutRules, TheDecidedFields)
{
    rtl::FixedClock clock(kNow);
    // Unibanco folds and then upper-cases: "Ação" is ACAO.
    const LayoutRun unibanco = runLayout(kUnibanco, [](LayoutBatch &b) {
        b.item("01", "10.00", 1).values().insert("RAZAO_SOCIAL_FAVORECIDO", "Ação");
    });
    EXPECT_EQ(field(unibanco, 2, 95, 98), "ACAO");

    // Safra states the company's CNPJ by its digits, and the tax number of the party it
    // names: the payee's, or the supplier's when the row names no payee.
    const LayoutRun safra = runLayout(kSafra, [](LayoutBatch &b) {
        // The numbers are given with their punctuation so that the fields show it removed: the
        // payee's eleven digits are then filled with zeros on the left to fourteen.
        b.data.parameterRow->values().insert("CNPJ_EMPRESA", "11.222.333/0001-81");
        b.item("TED", "10.00", 1).values().insert({{"RAZAO_SOCIAL_FAVORECIDO", "José da Silva"}, {"TIPO_PESSOA_FAVORECIDO", "F"},
                                                  {"CNPJ_FAVORECIDO", "123.456.789-09"}});
        // The second item keeps the supplier alone, so its record must fall back to the supplier's
        // name and tax number.
        b.item("TED", "10.00", 2).values().insert("RAZAO_SOCIAL_FAVORECIDO", QVariant());
        // A piece of a group's code is none of its codes.
        b.item("OC", "10.00", 3).values().insert("VALOR_DOCUMENTO", "9.00");
    });
    ASSERT_TRUE(safra.recorded) << safra.shown.join('\n').toStdString();
    EXPECT_EQ(field(safra, 2, 4, 17), "11222333000181");
    EXPECT_EQ(field(safra, 2, 63, 76), "00012345678909");
    EXPECT_EQ(field(safra, 2, 107, 107), "1");
    EXPECT_EQ(field(safra, 2, 264, 293), "JOSE DA SILVA                 ");
    EXPECT_EQ(field(safra, 3, 63, 76), "11444777000161");
    EXPECT_EQ(field(safra, 3, 264, 293), "FORNECEDORA ACAO LTDA         ");
    // OC is contained in DOC, so a search for part of a code would treat this item as a DOC.
    // Position 107 stays blank here, while the TED has 1 there, and the modality is written as
    // given, filled with a blank.
    EXPECT_EQ(field(safra, 4, 107, 107), " ");
    EXPECT_EQ(field(safra, 4, 140, 142), "OC ");

    // A credit states the day it is paid as its due date, whether or not the title has
    // one; an issue date it has not is zeros; a daily discount of a batch paid in the
    // past is never negative.
    const LayoutRun pagfor = runLayout(kPagfor, [](LayoutBatch &b) {
        // The payment date is held twice, as a date and as the text written to the file, and both
        // are moved to 10/12, four days before the day of the run.
        b.data.paymentRow.values().insert({{"DATA_PAGAMENTO", QDate(2026, 12, 10)}, {"DATA_PAGAMENTO_ARQUIVO", "20261210"}});
        b.item("01", "10.00", 1).values().insert({{"DATA_VENCIMENTO", QVariant()}, {"DATA_EMISSAO", QVariant()},
                                                  {"DATA_VENCIMENTO_ORIGINAL", QDate(2026, 12, 12)},
                                                  {"DESCONTO_DIARIO", "1.00"}});
    });
    ASSERT_TRUE(pagfor.recorded) << pagfor.shown.join('\n').toStdString();
    // Three dates of eight digits follow one another: the due date, which is the day paid, then
    // the issue date and the discount deadline, both zeros.
    EXPECT_EQ(field(pagfor, 2, 166, 189), "202612100000000000000000");
    // Ten digits of document and fifteen each of payment and discount: 10.00, 10.00 and nothing.
    // The daily discount of 1.00 leaves no trace in either direction.
    EXPECT_EQ(field(pagfor, 2, 195, 234), "0000001000000000000001000000000000000000");
}

// Due on 23/12, paid on 15/12: credits, cheque orders and DOCs are made on the due date
// the detail states, which the bank wants to be the day paid; the other modalities state
// the title's own. A discount deadline never falls after the due date stated.
TEST(LayoutRules, PagforsDueDateOfACreditChequeOrDocIsTheDayPaid)
{
    rtl::FixedClock clock(kNow);
    struct Item {
        const char *modality;
        QVariantMap values;
        const char *due;            // 166-173
        const char *discountUntil;  // 182-189
    };
    // The discount deadline, 20/12, lies between the day paid and the title's due date, so it is
    // cut back for modalities that state the first and kept for those that state the second.
    const QVariantMap early{{"DATA_VENCIMENTO", "20261223"}, {"DATA_DESCONTO", "20261220"}, {"CAMPO_LIVRE", "C"},
                            {"TIPO_CONTA_TITULO_PAGAR", "01"}};
    // A deadline of 10/12 is already before the day paid and stays as it is, so the limit works as
    // the earlier of two dates and not as a replacement. An item without a discount has zeros
    // there. The two late titles, due on 01/12, show that modality 05 keeps a due date before the
    // payment.
    const std::vector<Item> items = {
        {"01", early, "20261215", "20261215"},
        {"02", early, "20261215", "20261215"},
        {"03", early, "20261215", "20261215"},
        {"05", early, "20261223", "20261220"},
        {"08", early, "20261223", "20261220"},
        {"01", with(early, {{"DATA_DESCONTO", "20261210"}}), "20261215", "20261210"},
        // Paid late, a credit still states the day paid.
        {"01", {{"DATA_VENCIMENTO", "20261201"}}, "20261215", "00000000"},
        {"05", {{"DATA_VENCIMENTO", "20261201"}}, "20261201", "00000000"},
    };
    for (const OwnLayout *w : {&kPagfor, &kPagforV2}) {
        // The items share one batch, and their keys count from 1 because each needs its own.
        const LayoutRun run = runLayout(*w, [&](LayoutBatch &b) {
            for (size_t k = 0; k < items.size(); ++k)
                b.item(QString::fromLatin1(items[k].modality), "100.00", qint64(k + 1)).values().insert(items[k].values);
        });
        ASSERT_TRUE(run.recorded) << run.shown.join('\n').toStdString() << run.log.join('\n').toStdString();
        // The field check goes over the whole file, so a field that this test does not name is
        // covered too.
        const QStringList faults = pagforFieldFaults(run.file);
        EXPECT_TRUE(faults.isEmpty()) << w->name << ":\n" << faults.join('\n').toStdString();
        for (size_t k = 0; k < items.size(); ++k) {
            SCOPED_TRACE(QStringLiteral("%1, item %2").arg(QString::fromLatin1(w->name)).arg(k + 1).toStdString());
            const int line = int(k) + 2;
            EXPECT_EQ(field(run, line, 166, 173), items[k].due);
            EXPECT_EQ(field(run, line, 182, 189), items[k].discountUntil);
            EXPECT_EQ(field(run, line, 266, 273), "20261215");
        }
    }
}

// The bank adds the detail's amounts up (document - discount + surcharge = payment), so
// an item with both charges and deductions states their difference alone.
TEST(LayoutRules, PagforsAmountsAddUpToThePayment)
{
    rtl::FixedClock clock(kNow);
    struct Item {
        const char *name;
        const char *modality;
        QVariantMap values;
        // The 55 digits divide into 10 for the document and 15 each for payment, discount and
        // surcharge, in cents.
        const char *amounts;  // 195-249: document, payment, discount, surcharge
    };
    // The fine and the interest come to 2.30 of charges.
    const QVariantMap late{{"DIAS_ATRASO", 3}, {"MULTA", "2.00"}, {"VALOR_MORA", "0.30"}};
    // With 100.00 paid, charges of 2.30 alone give a document of 97.70 and a surcharge of 2.30. A
    // rebate of 5.00 against them leaves a discount of 2.70 and a document of 102.70; a rebate of
    // 1.00 leaves a surcharge of 1.30 and a document of 98.70; equal amounts cancel out. A slip
    // takes its own value as the document, and the difference from the payment goes to one side.
    // Without a value, or for a transfer, document, discount and surcharge are zeros, so the sum
    // does not apply.
    const std::vector<Item> items = {
        {"charges", "01", late, "0000009770000000000010000000000000000000000000000000230"},
        {"a rebate", "01", {{"ABATIMENTO", "5.00"}}, "0000010500000000000010000000000000000500000000000000000"},
        {"a rebate above the charges", "01", with(late, {{"ABATIMENTO", "5.00"}}),
         "0000010270000000000010000000000000000270000000000000000"},
        {"charges above a rebate", "03",
         with(late, {{"ABATIMENTO", "1.00"}, {"CAMPO_LIVRE", "C"}, {"TIPO_CONTA_TITULO_PAGAR", "01"}}),
         "0000009870000000000010000000000000000000000000000000130"},
        {"charges as large as a rebate", "05", with(late, {{"ABATIMENTO", "2.30"}}),
         "0000010000000000000010000000000000000000000000000000000"},
        {"a slip paid below its value", "31", with(kSlip, {{"VALOR_DOCUMENTO", "104.00"}, {"DIGITO_CODIGO_BARRA", "7"}}),
         "0000010400000000000010000000000000000400000000000000000"},
        {"a slip paid above its value", "31", with(kSlip, {{"VALOR_DOCUMENTO", "98.50"}, {"DIGITO_CODIGO_BARRA", "8"}}),
         "0000009850000000000010000000000000000000000000000000150"},
        {"a slip without a value", "31", with(kSlip, {{"VALOR_DOCUMENTO", "0"}}),
         "0000000000000000000010000000000000000000000000000000000"},
        {"a transfer", "01", {{"TIPO", "T"}, {"SEQUENCIAL_TITULO_PAGAR", 0}},
         "0000000000000000000010000000000000000000000000000000000"},
    };
    // The slips' check digits change with their values because the digit is computed over the
    // barcode, value included: for 104.00 the weighted sum of 862 leaves 4 when divided by 11, and
    // 11 less 4 is 7. The same sum gives 8 for 98.50 and 1 for a value of zero.
    const LayoutRun run = runLayout(kPagfor, [&](LayoutBatch &b) {
        for (size_t k = 0; k < items.size(); ++k)
            b.item(QString::fromLatin1(items[k].modality), "100.00", qint64(k + 1)).values().insert(items[k].values);
    });
    ASSERT_TRUE(run.recorded) << run.shown.join('\n').toStdString() << run.log.join('\n').toStdString();
    const QStringList faults = pagforFieldFaults(run.file);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    for (size_t k = 0; k < items.size(); ++k)
        EXPECT_EQ(field(run, int(k) + 2, 195, 249), items[k].amounts) << items[k].name;
}

TEST(LayoutRules, TheGateOfEachVersion)
{
    rtl::FixedClock clock(kNow);
    // Modality 41 has no detail in the PAG-FOR file, so its one item is enough to refuse the
    // batch.
    auto refused = [](LayoutBatch &b) { b.item("41", "10.00", 1); };
    // The first version reports a refused batch with its own text in a plain message, where the
    // other writers share one information message.
    EXPECT_EQ(runLayout(kPagfor, refused).shown, QStringList{"plain: " + pagfor_messages::gateV1});
    for (const OwnLayout *w : {&kPagforV2, &kUnibanco, &kSafra, &kCitibank}) {
        const LayoutRun run = runLayout(*w, [](LayoutBatch &b) { b.item(" ", "10.00", 1); });
        EXPECT_EQ(run.shown, QStringList{"info: Envio do arquivo cancelado !"}) << w->name;
        EXPECT_TRUE(run.file.isEmpty()) << w->name;
    }
}

// One batch object is run twice, first with a faulty item and then with that item put right, so
// what the first run leaves behind is what the second one starts from.
TEST(LayoutRules, ARefusedBatchLeavesOnlyItsOwnRowsAndNoFile)
{
    rtl::FixedClock clock(kNow);
    for (const OwnLayout *w : {&kPagfor, &kPagforV2, &kUnibanco, &kSafra, &kCitibank}) {
        LayoutBatch b(*w);
        // An earlier refused run of another batch.
        b.data.log.push_back({1, 500, QStringLiteral("Título já está liquidado!"), 99});
        const char *modality = w == &kSafra ? "DOC" : w == &kCitibank ? "071" : "01";
        b.item(modality, "10.00", 1);
        // One item without a modality refuses the whole batch, although the first item is sound.
        b.item("", "10.00", 2);
        EXPECT_THROW(w->run(b.env), rtl::EAbort) << w->name;
        // The two rows are the one of batch 99 put in beforehand and the new one of batch 77. The
        // size is asserted because both are read by index.
        ASSERT_EQ(b.data.log.size(), 2u) << w->name;
        EXPECT_EQ(b.data.log[0].batch, 99) << w->name;
        EXPECT_EQ(b.data.log[1].batch, 77) << w->name;
        EXPECT_EQ(b.data.log[1].mensagem, run_messages::modalidadeInvalida) << w->name;
        // The report of refusals is opened once, for this batch's key and not for the other batch
        // whose row is in the same log.
        ASSERT_EQ(b.report.keys.size(), 1u) << w->name;
        EXPECT_EQ(b.report.keys[0].sequencialPagamento, 77) << w->name;
        EXPECT_TRUE(QDir(b.dir.path()).entryList(QDir::Files).isEmpty()) << w->name;
        EXPECT_TRUE(b.data.sent.empty()) << w->name;

        // The other batch's rows stop nobody else: this batch, made sound, is sent.
        b.data.items.back().values().insert("MODALIDADE_PAGAMENTO", modality);
        const RunResult sent = w->run(b.env);
        EXPECT_TRUE(sent.recorded) << w->name << b.messages.shown.join('\n').toStdString();
        // The second run removes the row batch 77 had left, since the log would otherwise still
        // hold two. A correction can therefore be sent without clearing the log by hand.
        EXPECT_EQ(b.data.log.size(), 1u) << w->name;
    }
}

// An empty batch is refused before its file is named, even where no folder is set.
TEST(LayoutRules, AnEmptyBatchIsRefusedBeforeItsFileIsNamed)
{
    rtl::FixedClock clock(kNow);
    for (const OwnLayout *w : {&kPagfor, &kUnibanco, &kSafra, &kCitibank}) {
        LayoutBatch b(*w);
        // With the folder empty as well, two faults compete. The message about the missing items
        // must be the one shown, which fixes the order of the two tests.
        b.data.parameterRow->values().insert("DIRETORIO_ARQUIVO_REMESSA", "");
        EXPECT_THROW(w->run(b.env), rtl::EAbort) << w->name;
        EXPECT_EQ(b.messages.shown, QStringList{"error: " + run_messages::semItens("77")}) << w->name;
        EXPECT_TRUE(b.data.sent.empty()) << w->name;
    }
}

TEST(LayoutRules, AFolderOfBlanksIsNoFolder)
{
    rtl::FixedClock clock(kNow);
    for (const OwnLayout *w : {&kPagfor, &kPagforV2, &kUnibanco, &kSafra, &kCitibank}) {
        LayoutBatch b(*w);
        b.data.parameterRow->values().insert("DIRETORIO_ARQUIVO_REMESSA", "   ");
        // The batch needs a sound item here, or it would be refused for having none before its
        // folder is looked at.
        b.item(w == &kSafra ? "DOC" : w == &kCitibank ? "071" : "01", "10.00", 1);
        EXPECT_THROW(w->run(b.env), rtl::EAbort) << w->name;
        EXPECT_EQ(b.messages.shown, QStringList{"error: " + run_messages::semDiretorio}) << w->name;
        EXPECT_TRUE(b.data.sent.empty()) << w->name;
    }
}

TEST(LayoutRules, AFileThatCannotTakeItsTrailerIsShownAndLeavesNothing)
{
    rtl::FixedClock clock(kNow);
    struct Room {
        const OwnLayout *writer;
        const char *modality;
        rlim_t bytes;  // every record but the trailer
    };
    // The room is the record length with its two-byte line end, times the records before the
    // trailer. PAG-FOR, Unibanco and Safra write a header and two details, so three; Citibank has
    // no header record, so two. A change to a record's length or to the number of items must be
    // carried into these figures.
    for (const Room &r : {Room{&kPagfor, "01", 502 * 3}, Room{&kUnibanco, "01", 322 * 3}, Room{&kSafra, "DOC", 402 * 3},
                          Room{&kCitibank, "071", 602 * 2}}) {
        LayoutBatch b(*r.writer);
        b.item(r.modality, "10.00", 1);
        b.item(r.modality, "20.00", 2);
        {
            // The limit is confined to this block, so that the checks below run after it has
            // ended.
            FileSizeLimit limit(r.bytes);
            EXPECT_THROW(r.writer->run(b.env), rtl::EAbort) << r.writer->name;
        }
        // The records before the trailer did fit, so a partial file existed at some point and the
        // run has to remove it.
        EXPECT_TRUE(QDir(b.dir.path()).entryList(QDir::Files).isEmpty()) << r.writer->name;
        ASSERT_EQ(b.messages.shown.size(), 1) << r.writer->name;
        // The comparison stops after the file's name because what follows is the reason for the
        // failure, which may differ between systems. The 1412 in the name is the day and month of
        // the fixed clock.
        EXPECT_TRUE(b.messages.shown[0].startsWith("error: Erro ao gravar o arquivo " + b.dir.path() + "/PG141200.REM: "))
            << b.messages.shown[0].toStdString();
        EXPECT_TRUE(b.data.sent.empty()) << r.writer->name;
    }
}

TEST(LayoutRules, TheRunsCountsAndTotalsAsTheFileCheckReadsThem)
{
    rtl::FixedClock clock(kNow);
    struct Counts {
        const OwnLayout *writer;
        const char *modality;
        double details, lote, arquivo;
    };
    // Unibanco counts header and trailer in its details and "lot" records; Citibank its
    // trailer; the others their details alone, leaving the dialog's record counts.
    for (const Counts &c : {Counts{&kPagfor, "01", 2, 7, 7}, Counts{&kUnibanco, "01", 4, 2, 2},
                            Counts{&kSafra, "DOC", 2, 7, 7}, Counts{&kCitibank, "071", 3, 1, 2}}) {
        LayoutBatch b(*c.writer);
        // The value 7 is a marker that no count in this test reaches. Where it is still there
        // after the run, the writer did not touch the dialog's counts, as PAG-FOR and Safra must
        // not.
        b.senha.QtdeRegistrosLote = 7;
        b.senha.QtdeRegistrosArquivo = 7;
        b.item(c.modality, "10.00", 1);
        b.item(c.modality, "20.50", 2);
        const RunResult r = c.writer->run(b.env);
        EXPECT_TRUE(r.recorded) << c.writer->name << b.messages.shown.join('\n').toStdString();
        // With two items, Unibanco arrives at 4 by adding header and trailer, and Citibank at 3 by
        // adding its trailer. The count is kept in state outside the batch, so it is read before
        // the next run replaces it.
        EXPECT_EQ(remittanceState().QtdeDetalhes, c.details) << c.writer->name;
        EXPECT_EQ(b.senha.QtdeRegistrosLote, c.lote) << c.writer->name;
        EXPECT_EQ(b.senha.QtdeRegistrosArquivo, c.arquivo) << c.writer->name;
        // Both totals are the sum of the two items, 10.00 and 20.50, whatever the writer counts as
        // a detail.
        EXPECT_EQ(b.senha.ValorTotalArquivo.toString(2), "30.50") << c.writer->name;
        EXPECT_EQ(b.senha.ValorTotalPagamento.toString(2), "30.50") << c.writer->name;
        // The paying account's sequence alone moves.
        ASSERT_EQ(b.data.sent.size(), 1u) << c.writer->name;
        EXPECT_EQ(b.data.sent[0].sequencialContaCorrente, 5) << c.writer->name;
    }
}

} // namespace layout_rules_test
