// The rules of the Santander, Real and HSBC CNAB 240 files: the validation of each item
// with its messages, the segments each launch form gives, what the bank could not take,
// the amounts the bank is told to pay, and the fields the decisions on the banks'
// descriptions settle.

#include "src/remittance/cnab240/hsbc_writer.h"
#include "src/remittance/cnab240/real_writer.h"
#include "src/remittance/cnab240/santander_writer.h"
#include "src/remittance/file_check.h"
#include "tests/remittance/bank_batch.h"
#include "tests/remittance/demo_batch.h"

#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"

#include <QDir>
#include <gtest/gtest.h>

namespace bank_cnab240_rules_test {

using namespace quira::remittance;
using namespace quira::remittance::cnab240;
using namespace quira::remittance::testing;

namespace {

// The clock is fixed to this moment in the tests below, so expected dates and names can be spelled
// out: the day and month appear in the file name as PG1412, followed by two counter digits. Moving
// this date means changing those expected names and the dates in the field cases too.
const QDate kToday(2026, 12, 14);
const QDateTime kNow(kToday, QTime(10, 30, 45));

// The number is the bank the fake batch is built for, and the name is what failure messages print,
// so a row in a table of several banks can be told from its neighbours.
const FileWriter kSantander{"Santander", 33, GeraPagamentoEletronicoSantander};
const FileWriter kReal{"Real", 356, GeraPagamentoEletronicoReal};
const FileWriter kHsbc{"HSBC", 399, GeraPagamentoEletronicoHSBC};

// The records of the file a run of one item writes.
QStringList recordsOf(const FileWriter &w, const QString &modality, const QVariantMap &values,
                      const std::function<void(FakeBatch &)> &setUp = {})
{
    // The set-up runs before the title is added, so it can change the account or payment rows the
    // item is written with. The title's amount comes from VALOR_BRUTO, or 100.00 when the case
    // gives none; the values are then merged over the title's own, replacing what it had under the
    // same keys.
    FakeBatch b(w.bank);
    const RunResult r = runWithAccount(w, b, [&](FakeBatch &batch) {
        if (setUp)
            setUp(batch);
        batch.title(modality, values.value(QStringLiteral("VALOR_BRUTO"), QStringLiteral("100.00")).toString(), 1)
            .values()
            .insert(values);
    });
    // A non-fatal check, since the fatal form cannot be used in a function that returns a value.
    // After a failure the function still goes on to read the path, so callers that index into the
    // records check the size first.
    EXPECT_TRUE(r.recorded) << w.name << " " << modality.toStdString() << ": "
                            << b.messages.shown.join('\n').toStdString();
    return readRecords(r.path);
}

// The segments of the details: their letters, "J52" for a J-52.
QString segmentsOf(const QStringList &records)
{
    QString out;
    // The size check comes first because positions up to 19 are read. Position 8 holds the record
    // type, where 3 marks a detail, position 14 the segment letter, and positions 18-19 the 52
    // that tells a J-52 from a plain J. A J followed by its J-52 therefore gives "JJ52"; headers
    // and trailers add nothing.
    for (const QString &r : records)
        if (r.size() > 19 && r.at(7) == QLatin1Char('3'))
            out += r.at(13) == QLatin1Char('J') && r.mid(17, 2) == QLatin1String("52") ? QStringLiteral("J52")
                                                                                        : QString(r.at(13));
    return out;
}

// Builds the refusal for a launch form the bank's file does not take. The code goes in as it was
// typed, so "0A" is expected back as "0A" and not as a number.
QString naoAceita(const char *code, const char *bank)
{
    return QStringLiteral("Modalidade de pagamento %1 não é aceita no arquivo do %2!")
        .arg(QString::fromLatin1(code), QString::fromLatin1(bank));
}

// The expected texts are compared in full, accents, quotes and final mark included. A title with
// no launch form gets this message and the next one at Santander, but this one alone at Real.
const QString kLancamento = QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!");
const QString kModalidade = QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
const QString kTipoServico = QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!");
const QString kLinha = QStringLiteral("\"Pagamento\" obriga que seja informado a linha digitável do boleto!");
const QString kReceita = QStringLiteral("DARF Simples obriga que seja informada a receita bruta acumulada!");
const QString kLeitura =
    QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
const QString kConta =
    QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");

// One item and the messages its run must log, in order. An empty log means that the item is
// accepted without a message.
struct RuleCase {
    const char *name;
    const char *modality;
    QVariantMap values;
    QStringList log;
};

void expectRules(const FileWriter &w, std::initializer_list<RuleCase> cases)
{
    // The whole list is compared, so a missing, extra or reordered message fails the case. The
    // check is non-fatal, and the remaining cases still run.
    for (const RuleCase &c : cases)
        EXPECT_EQ(logOfItem(w, QString::fromLatin1(c.modality), c.values), c.log) << w.name << ": " << c.name;
}

// Turns the item into a transfer that points to no title. With a blank launch form Santander then
// logs one message where a title gets two.
const QVariantMap kTransfer{{"TIPO", "T"}, {"SEQUENCIAL_TITULO_PAGAR", 0}};

} // namespace

// Santander's checks can add up on one item: form 13 without its typed line logs both the missing
// line and the refused form, while form 19 with the line filled in logs the refusal alone. A blank
// purpose and an empty one end in the same message, for a title as for a transfer.
TEST(BankCnab240Rules, SantandersRulesWithTheirMessages)
{
    rtl::FixedClock clock(kNow);
    // This text names the title, NF-1, and the field that does not fit. Form 35 is refused with it
    // even when the item sets no values of its own, which is why the OCT lot header is tested
    // straight from its record table further down.
    const QString oct =
        QStringLiteral("O campo CODIGO_CONVENIO_SANTANDER do título NF-1 não cabe nas 9 posições do arquivo!");
    expectRules(kSantander,
                {{"a title without modality", " ", {}, {kLancamento, kModalidade}},
                 {"a transfer without modality", "", kTransfer, {kModalidade}},
                 {"rule 2", "01", {{"FINALIDADE_DOC", " "}}, {kTipoServico}},
                 {"a transfer in no lot", "01", {{"TIPO", "T"}, {"FINALIDADE_DOC", ""}}, {kTipoServico}},
                 {"rule 3 and no records for 13", "13", {}, {kLinha, naoAceita("13", "Santander")}},
                 {"19 with its typed line", "19", {{"LINHA_DIGITAVEL_BOLETO", "8162000000"}}, {naoAceita("19", "Santander")}},
                 {"28", "28", {}, {kLinha, naoAceita("28", "Santander")}},
                 {"a code outside the table", "41", {}, {naoAceita("41", "Santander")}},
                 {"an OCT can never state its agreement code", "35", {}, {oct}},
                 {"DARF Simples without revenue", "18", {{"FINALIDADE_DOC", "22"}}, {kReceita}},
                 {"a negative amount", "01", {{"VALOR_BRUTO", "-1.00"}}, {"Valor do pagamento não pode ser negativo!"}},
                 {"a sound credit", "01", {}, {}}});
}

// Real answers a missing launch form with a single message, for titles and transfers alike. Forms
// 19 and 0A are refused, whereas 45 passes and goes as a credit.
TEST(BankCnab240Rules, RealsRulesWithTheirMessages)
{
    rtl::FixedClock clock(kNow);
    expectRules(kReal, {{"a title without modality", " ", {}, {kLancamento}},
                        {"a transfer without modality", "", kTransfer, {kLancamento}},
                        {"an item in no lot", "01", {{"FINALIDADE_DOC", ""}}, {kTipoServico}},
                        {"IPTU has no tax block", "19", {{"FINALIDADE_DOC", "22"}}, {naoAceita("19", "Real")}},
                        {"a launch form that is no number", "0A", {}, {naoAceita("0A", "Real")}},
                        {"DARF Simples without revenue", "18", {{"FINALIDADE_DOC", "22"}}, {kReceita}},
                        {"Pix goes as a credit", "45", {}, {}}});
    // A settled title.
    FakeBatch b(356);
    // The key 1 matches the number given to the title on the next line, which is what marks that
    // title as settled.
    b.data.settled[1] = {1, 500};
    b.title("01", "10.00", 1);
    // The writer is called directly, not through runWithAccount, so that the EAbort ending a
    // refused run reaches this check. The log is read afterwards: the message must already be
    // stored when the exception leaves the writer.
    EXPECT_THROW(GeraPagamentoEletronicoReal(b.env), rtl::EAbort);
    // Fatal, because the next line indexes the first row.
    ASSERT_EQ(b.data.log.size(), 1u);
    EXPECT_EQ(b.data.log[0].mensagem, "Título já está liquidado!");
}

TEST(BankCnab240Rules, HsbcsRulesWithTheirMessages)
{
    rtl::FixedClock clock(kNow);
    // A slip that passes HSBC's rules. The slip cases below start from it and blank one field, so
    // the expected message can come from that field alone.
    const QVariantMap hsbcSlip{{"CODIGO_BANCO_FORNECEDOR", "399"}, {"CARTEIRA", "CNR"}, {"NOSSO_NUMERO", "123"},
                               {"DIGITO_CODIGO_BARRA", "3"},       {"FATOR_VENCIMENTO", "1001"},
                               {"VALOR_DOCUMENTO", "100.00"},      {"CAMPO_LIVRE", "1090012345678901234567890"}};
    // Works on a copy, so one case cannot affect the next. Inserting a map replaces the values of
    // keys already there, which is how a case blanks a field such as NOSSO_NUMERO.
    auto slip = [&hsbcSlip](const QVariantMap &more) {
        QVariantMap all = hsbcSlip;
        all.insert(more);
        return all;
    };
    // Several rules depend on more than the blank field. A missing account digit is refused for
    // form 01 when the supplier's bank is 399 but passes at another bank. A missing NOSSO_NUMERO
    // is refused for form 31, yet passes with purpose 50 and for form 03. Each such rule has a
    // case on both sides, so widening or narrowing its condition shows up here.
    expectRules(kHsbc,
                {{"rule 1", "05", {{"CODIGO_BANCO_FORNECEDOR", " "}}, {"Código banco fornecedor incorreto!"}},
                 {"rule 2", "01", {{"CODIGO_BANCO_FORNECEDOR", "399"}, {"DIGITO_CONTA_CORRENTE", ""}}, {kConta}},
                 {"rule 2 at another bank", "01", {{"DIGITO_CONTA_CORRENTE", ""}}, {}},
                 {"rule 3", "02", {{"CODIGO_AGENCIA_FORNECEDOR", " "}}, {"Verifique a Agencia e dígito da Agência!"}},
                 {"rule 4", "03", {{"CONTA_CORRENTE", " "}}, {kConta}},
                 {"rule 5", "30", slip({{"CARTEIRA", " "}}),
                  {"O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!"}},
                 {"rule 6 for the slips its message names", "31", slip({{"NOSSO_NUMERO", ""}}),
                  {"O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"}},
                 {"rule 6 spares purpose 50", "31", slip({{"NOSSO_NUMERO", ""}, {"FINALIDADE_DOC", "50"}}), {}},
                 {"rule 6 is no DOC's", "03", {{"CODIGO_BANCO_FORNECEDOR", "399"}, {"NOSSO_NUMERO", ""}}, {}},
                 {"a slip without its check digit", "30", slip({{"DIGITO_CODIGO_BARRA", ""}}), {kLeitura}},
                 {"a slip without its due factor", "31", slip({{"FATOR_VENCIMENTO", " "}}), {kLeitura}},
                 {"a slip without its free field", "31", slip({{"CAMPO_LIVRE", ""}}), {kLeitura}},
                 {"an item in no lot", "01", {{"FINALIDADE_DOC", ""}}, {kTipoServico}},
                 {"any other launch form goes as a credit", "41", {}, {}}});

    // A purpose that is no number is compared as text and the pass goes on.
    FakeBatch b(399);
    // Two faulty items in one run: the message of the second proves that the purpose "A1" on the
    // first did not stop the validation.
    runWithAccount(kHsbc, b, [&](FakeBatch &batch) {
        batch.title("31", "10.00", 1).values().insert(slip({{"NOSSO_NUMERO", ""}, {"FINALIDADE_DOC", "A1"}}));
        batch.title("05", "10.00", 2).values().insert("CODIGO_BANCO_FORNECEDOR", "");
    });
    QStringList log;
    for (const LogRow &r : b.data.log)
        log << r.mensagem;
    EXPECT_EQ(log, (QStringList{"O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!",
                                "Código banco fornecedor incorreto!"}));
}

// The banks differ for the same launch form. A tax gives N and B at Santander but N alone at Real,
// a slip gives J and J-52 at Santander but a single J at the other two, and form 34 at HSBC adds a
// D after A and B.
TEST(BankCnab240Rules, TheSegmentsEachLaunchFormGives)
{
    rtl::FixedClock clock(kNow);
    // Real and HSBC are given the slip in separate fields, Santander the whole bar code.
    const QVariantMap slipParts{{"CODIGO_BANCO_FORNECEDOR", "341"}, {"DIGITO_CODIGO_BARRA", "3"},
                                {"FATOR_VENCIMENTO", "1001"},       {"VALOR_DOCUMENTO", "100.00"},
                                {"CAMPO_LIVRE", "1090012345678901234567890"}};
    // The 44 digits hold the same data as the separate fields above: 341 for the bank, 1001 for
    // the due factor, 0000010000 for 100.00, and the last 25 digits for CAMPO_LIVRE.
    const QVariantMap slipCode{{"CODIGO_BARRA_BOLETO", "34197100100000100001090012345678901234567890"}};
    // The purpose puts the tax item in a lot, and the gross revenue is there for form 18, which is
    // refused without it.
    const QVariantMap tax{{"FINALIDADE_DOC", "22"}, {"VALOR_RECEITA_BRUTA_ACUMULADA", "1000.00"}};
    QVariantMap darf = tax;
    darf.insert("EXERCICIO", "31102026");
    struct Case {
        FileWriter writer;
        const char *modality;
        QVariantMap values;
        const char *segments;
    };
    // Real's form 11 appears twice: PAGAMENTO_FGTS set to 1 is what adds the W after the O. Form
    // 41 gives a credit at Real, though Santander refuses it.
    const Case cases[] = {
        {kSantander, "01", {}, "AB"},         {kSantander, "03", {}, "AB"},       {kSantander, "05", {}, "AB"},
        {kSantander, "10", {}, "AB"},         {kSantander, "20", {}, "AB"},       {kSantander, "30", slipCode, "JJ52"},
        {kSantander, "31", slipCode, "JJ52"},       {kSantander, "11", {}, "O"},        {kSantander, "16", darf, "NB"},
        {kSantander, "17", tax, "NB"},        {kSantander, "18", tax, "NB"},      {kSantander, "22", tax, "NB"},
        {kSantander, "23", tax, "NB"},        {kSantander, "24", tax, "NB"},      {kSantander, "25", tax, "NB"},
        {kSantander, "26", tax, "NB"},        {kSantander, "27", tax, "NB"},      {kReal, "01", {}, "AB"},
        {kReal, "20", {}, "AB"},              {kReal, "41", {}, "AB"},            {kReal, "30", slipParts, "J"},
        {kReal, "31", slipParts, "J"},        {kReal, "11", {}, "O"},             {kReal, "11", {{"PAGAMENTO_FGTS", 1}}, "OW"},
        {kReal, "16", darf, "N"},             {kReal, "17", tax, "N"},            {kReal, "18", tax, "N"},
        {kReal, "22", tax, "N"},              {kReal, "25", tax, "N"},            {kReal, "27", tax, "N"},
        {kHsbc, "01", {}, "AB"},              {kHsbc, "02", {}, "AB"},            {kHsbc, "07", {}, "AB"},
        {kHsbc, "34", {}, "ABD"},             {kHsbc, "30", slipParts, "J"},      {kHsbc, "31", slipParts, "J"},
        {kHsbc, "45", {}, "AB"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(segmentsOf(recordsOf(c.writer, QString::fromLatin1(c.modality), c.values)), c.segments)
            << c.writer.name << " " << c.modality;
}

TEST(BankCnab240Rules, TheBankIsToldToPayTheAmountPaid)
{
    rtl::FixedClock clock(kNow);
    // 200.00 paid with 5.00 of expenses and a 3.00 rebate: the document's value is 198.00.
    const QVariantMap adjusted{{"DESPESAS", "5.00"},
                               {"ABATIMENTO", "3.00"},
                               {"CODIGO_BANCO_FORNECEDOR", "341"},
                               {"DIGITO_CODIGO_BARRA", "3"},
                               {"FATOR_VENCIMENTO", "1001"},
                               {"VALOR_DOCUMENTO", "200.00"},
                               {"CAMPO_LIVRE", "1090012345678901234567890"},
                               {"FINALIDADE_DOC", "22"},
                               {"VALOR_RECEITA_BRUTA_ACUMULADA", "10000.00"},
                               {"CODIGO_PARAMETRO_PAG_INSS", "2100"}};
    struct Case {
        FileWriter writer;
        const char *modality;
        int record;  // the line of the file, from 1
        // Both ends count from 1 and are included, as in the banks' layouts.
        int from, to;
        const char *value;
    };
    // Amounts are in cents, padded with zeros to the width of the field: 200.00 is 20000. The tax
    // principal is 200.00 less 5.00, or 195.00. Over the revenue of 10000.00 that is 1.95 per
    // cent, written as 0000195 in form 18; taking the full 200.00 would give 0000200.
    const Case cases[] = {
        {kReal, "01", 3, 120, 134, "000000000020000"},   // A: paid
        {kReal, "01", 4, 166, 180, "000000000000300"},   // B: deductions
        {kReal, "31", 3, 100, 114, "000000000019800"},   // J: face value
        {kReal, "31", 3, 153, 167, "000000000020000"},   // J: paid
        {kReal, "11", 3, 108, 122, "000000000020000"},   // O: paid
        {kReal, "17", 3, 96, 110, "000000000020000"},    // N: paid
        {kReal, "17", 3, 141, 155, "000000000019500"},   // N1, GPS: the INSS, paid less the update beside it
        {kReal, "17", 3, 156, 170, "000000000000000"},   // N1, GPS: no other entities
        {kReal, "17", 3, 171, 185, "000000000000500"},   // N1, GPS: the expenses in the update
        {kReal, "18", 3, 158, 164, "0000195"},           // N3, DARF Simples: the share of the principal
        {kReal, "18", 3, 195, 209, "000000000000500"},   // N3, DARF Simples: the expenses as charges
        {kReal, "01", 5, 24, 41, "000000000000020000"},  // lot total
        {kHsbc, "01", 3, 122, 134, "0000000020000"},     // A: paid
        {kHsbc, "34", 5, 64, 78, "000000000019500"},     // D: paid less the charges
        {kHsbc, "34", 5, 94, 108, "000000000000500"},    // D: the charges
        {kHsbc, "31", 3, 102, 114, "0000000019800"},     // J: face value
        {kHsbc, "31", 3, 155, 167, "0000000020000"},     // J: paid
        {kHsbc, "31", 4, 27, 41, "000000000020000"},     // lot total
        {kSantander, "01", 3, 120, 134, "000000000020000"},  // A: paid
        {kSantander, "01", 4, 136, 150, "000000000019800"},  // B: face value
        {kSantander, "01", 5, 24, 41, "000000000000020000"},  // lot total
    };
    for (const Case &c : cases) {
        QVariantMap values = adjusted;
        // Set after the shared map is copied, because recordsOf also reads this key for the amount
        // of the title.
        values.insert("VALOR_BRUTO", "200.00");
        const QStringList records = recordsOf(c.writer, QString::fromLatin1(c.modality), values);
        ASSERT_GT(records.size(), c.record - 1) << c.writer.name << " " << c.modality;
        // Turns inclusive positions from 1 into an offset and a length: 120 to 134 becomes offset
        // 119 and 15 characters.
        EXPECT_EQ(records[c.record - 1].mid(c.from - 1, c.to - c.from + 1), QString::fromLatin1(c.value))
            << c.writer.name << " " << c.modality << " " << c.from << "-" << c.to;
    }
}

TEST(BankCnab240Rules, FieldsTheBanksRecordsSettle)
{
    rtl::FixedClock clock(kNow);
    struct Case {
        const char *name;
        FileWriter writer;
        const char *modality;
        QVariantMap values;
        int record;
        int from, to;
        const char *value;
        // For cases that depend on the account or payment row, which the item's own values do not
        // reach. It stands last with a default so that other rows can leave it out.
        std::function<void(FakeBatch &)> setUp = {};
    };
    // Ten per cent of 250.00 is 25.00, hence 2500 in the discount field; the bare rate would read
    // 1000. In the lot layout cases, positions 12-16 join the launch form and the layout version,
    // so 01031 is form 01 with layout 031. The agreement code pads the account to seven digits,
    // 123 becoming 0000123, and fills its 20 positions with spaces. In the daily discount case the
    // payment and original due dates are both 13 December, so the 1.00 a day adds nothing and the
    // 5.00 rebate stands alone as 500.
    const Case cases[] = {
        // A percentage discount is stated as the amount it takes off, not as the rate.
        {"percentage discount", kSantander, "01",
         {{"VALOR_BRUTO", "250.00"}, {"TIPO_DESCONTO", "P"}, {"DESCONTO", "10"}}, 4, 166, 180, "000000000002500"},
        {"discount amount", kSantander, "01", {{"DESCONTO", "7.25"}}, 4, 166, 180, "000000000000725"},
        // J-52 takes the account's bank code.
        {"J-52 led by the account's bank", kSantander, "30",
         {{"CODIGO_BARRA_BOLETO", "34197100100000100001090012345678901234567890"}}, 4, 1, 3, "353",
         [](FakeBatch &b) { b.data.parameterRow->values().insert("CODIGO_BANCO", 353); }},
        {"lot layout of credits", kSantander, "01", {}, 2, 12, 16, "01031"},
        {"lot layout of slips", kSantander, "31",
         {{"CODIGO_BARRA_BOLETO", "34197100100000100001090012345678901234567890"}}, 2, 12, 16, "31030"},
        {"lot layout of taxes", kSantander, "11", {}, 2, 12, 16, "11010"},
        // The postal code's digits, however typed.
        {"postal code with hyphen", kHsbc, "01", {{"CEP_FORNECEDOR", "12345-678"}}, 4, 118, 125, "12345678"},
        {"postal code without hyphen", kHsbc, "01", {{"CEP_FORNECEDOR", "12345678"}}, 4, 118, 125, "12345678"},
        // The agreement code: agency, account and "PG".
        {"agreement code", kReal, "01", {}, 1, 33, 52, "12345678901PG       ",
         [](FakeBatch &b) { b.data.parameterRow->values().insert({{"CODIGO_AGENCIA", "1234"}, {"NUMERO_CONTA", "5678901"}}); }},
        {"agreement code of a short account", kReal, "01", {}, 1, 33, 52, "12340000123PG       ",
         [](FakeBatch &b) { b.data.parameterRow->values().insert({{"CODIGO_AGENCIA", "1234"}, {"NUMERO_CONTA", "123"}}); }},
        // A due date gone by is paid on the payment date; a daily discount past the due
        // date is none.
        {"a due date gone by", kReal, "01", {{"DATA_VENCIMENTO_SEM_FORMATO", QDate(2026, 12, 1)}}, 3, 94, 101, "15122026"},
        {"no daily discount past the due date", kReal, "31",
         {{"CODIGO_BANCO_FORNECEDOR", "341"}, {"DIGITO_CODIGO_BARRA", "3"}, {"FATOR_VENCIMENTO", "1001"},
          {"VALOR_DOCUMENTO", "100.00"}, {"CAMPO_LIVRE", "1090012345678901234567890"}, {"ABATIMENTO", "5.00"},
          {"DESCONTO_DIARIO", "1.00"}, {"DATA_VENCIMENTO_ORIGINAL", kToday.addDays(-1)}},
         3, 115, 129, "000000000000500",
         [](FakeBatch &b) { b.data.paymentRow.values().insert("DATA_PAGAMENTO", kToday.addDays(-1)); }},
        {"lot layout of cash payments", kReal, "20", {}, 2, 12, 16, "20010"},
        {"lot layout of credits", kReal, "01", {}, 2, 12, 16, "01030"},
        {"lot layout of bills", kReal, "11", {}, 2, 12, 16, "11010"},
    };
    // The set-up is passed on to recordsOf, which skips it when the case left it empty.
    for (const Case &c : cases) {
        const QStringList records = recordsOf(c.writer, QString::fromLatin1(c.modality), c.values, c.setUp);
        ASSERT_GT(records.size(), c.record - 1) << c.name;
        EXPECT_EQ(records[c.record - 1].mid(c.from - 1, c.to - c.from + 1), QString::fromLatin1(c.value)) << c.name;
    }

    // The OCT lot header, from its record table: layout 030, launch form 35.
    const Lot oct{"20", "35", 1, 1};
    Cnab240Record r;
    r.bank = QStringLiteral("033");
    // The record keeps pointers to the lot and, below, to the payment, so both the lot and the
    // fake batch have to outlive the write.
    r.lot = &oct;
    FakeBatch b(33);
    // Fills in the account before the parameter is taken from the batch on the next line.
    santanderAccount(b);
    r.parameter = b.data.parameter();
    r.payment = &b.data.payment();
    const QString header = santander::lotHeader().write(r);
    EXPECT_EQ(header.size(), 240);
    // In order: bank 033, lot 0001, record type 1, operation C, service 20, launch form 35, layout
    // 030 and a blank.
    EXPECT_EQ(header.mid(0, 17), "03300011C2035030 ");
}

// One faulty item refuses the whole batch: the second title is sound, yet no file is written and
// nothing is recorded as sent.
TEST(BankCnab240Rules, ARefusedBatchLeavesItsOwnLogRowsAndNoFile)
{
    rtl::FixedClock clock(kNow);
    for (const FileWriter &w : {kSantander, kReal, kHsbc}) {
        FakeBatch b(w.bank);
        // A row of batch 78, while the run is for batch 77. It must still be there after the run,
        // ahead of the new message, so clearing the log has to go by batch.
        b.data.log.push_back({9, 9, QStringLiteral("de outro pagamento"), 78});
        runWithAccount(w, b, [](FakeBatch &batch) {
            batch.title("01", "10.00", 1).values().insert("FINALIDADE_DOC", "");
            batch.title("01", "10.00", 2);
        });
        EXPECT_TRUE(QDir(b.dir.path()).entryList(QDir::Files).isEmpty()) << w.name;
        // Exactly two rows: the foreign one and the faulty item's. The sound item logs nothing.
        ASSERT_EQ(b.data.log.size(), 2u) << w.name;
        EXPECT_EQ(b.data.log[0].batch, 78) << w.name;
        EXPECT_EQ(b.data.log[1].mensagem, kTipoServico) << w.name;
        EXPECT_EQ(b.data.log[1].batch, 77) << w.name;
        // The cancellation is the sole message shown; the reason for it is found in the log.
        EXPECT_EQ(b.messages.shown, QStringList{"info: Envio do arquivo cancelado !"}) << w.name;
        EXPECT_TRUE(b.data.sent.empty()) << w.name;
    }
}

TEST(BankCnab240Rules, ASoundFileIsRecordedForItsAccountAndNamed)
{
    rtl::FixedClock clock(kNow);
    struct Case {
        FileWriter writer;
        const char *path;
        const char *message;
    };
    // Santander's file ends in TXT and its message has no space before the exclamation mark; the
    // other two use REM and do have the space.
    const Case cases[] = {
        {kSantander, "/PG141200.TXT", "info: Arquivo %1 gerado!"},
        {kReal, "/PG141200.REM", "info: Arquivo %1 gerado !"},
        {kHsbc, "/PG141200.REM", "info: Arquivo %1 gerado !"},
    };
    for (const Case &c : cases) {
        FakeBatch b(c.writer.bank);
        // What an earlier run of this batch left in the log and the dialog does not count.
        b.data.log.push_back({1, 500, QStringLiteral("de uma execução anterior"), 77});
        b.senha.QtdeRegistrosLote = 99;
        const RunResult r = runWithAccount(c.writer, b, [](FakeBatch &batch) {
            batch.title("01", "10.00", 1);
            batch.title("01", "20.50", 2);
        });
        EXPECT_TRUE(b.data.log.empty()) << c.writer.name;
        const QString path = b.dir.path() + QString::fromLatin1(c.path);
        EXPECT_TRUE(r.recorded) << c.writer.name << b.messages.shown.join('\n').toStdString();
        EXPECT_EQ(r.path, path);
        EXPECT_EQ(b.messages.shown, QStringList{QString::fromLatin1(c.message).arg(path)});
        // The sum of the two titles, 10.00 and 20.50, whatever the earlier run left behind.
        EXPECT_EQ(b.senha.ValorTotalArquivo.toString(2), "30.50") << c.writer.name;
        ASSERT_EQ(b.data.sent.size(), 1u);
        EXPECT_EQ(b.data.sent[0].sequencialContaCorrente, 5);
        // The name is recorded without folder or extension, unlike the path the run returns.
        EXPECT_EQ(b.data.sent[0].nomeArquivo, "PG141200");
    }

    // A name chosen in the file dialog is the name written and recorded, whatever its
    // extension.
    FakeBatch b(33);
    // The counter supplies the last two digits of the name, which makes it PG141299.TXT. Creating
    // that file beforehand means the name is already taken, and the queued dialog answer then
    // supplies another.
    b.data.counter = QStringLiteral("99");
    QFile existing(b.dir.path() + "/PG141299.TXT");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    b.senha.dialogAnswers.push_back(b.dir.path() + "/remessa santander.rem");
    const RunResult r = runWithAccount(kSantander, b, [](FakeBatch &batch) { batch.title("01", "10.00", 1); });
    // The chosen name is put in capitals while the folder keeps its own spelling, and the
    // extension stays REM instead of becoming Santander's TXT.
    EXPECT_EQ(r.path, b.dir.path() + "/REMESSA SANTANDER.REM");
    // Where file names are case-sensitive, this also shows that the file on disk bears the
    // capitals and not just the returned path.
    EXPECT_TRUE(QFile::exists(r.path));
    ASSERT_EQ(b.data.sent.size(), 1u);
    EXPECT_EQ(b.data.sent[0].nomeArquivo, "REMESSA SANTANDER");
}

} // namespace bank_cnab240_rules_test
