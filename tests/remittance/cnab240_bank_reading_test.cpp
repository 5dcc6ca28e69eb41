// The CNAB 240 files as the banks read them, field by field, through the writers: a
// stored slip code goes as stored, the amounts of a slip and of a tax add up to what is
// paid and the lot trailers sum what their details state, a RENAVAM keeps its vehicle, no
// date the records need goes as zeros, numeric fields hold digits and texts upper-case
// ASCII, and Itaú's records as SISPAG numbers and lays them out.

#include "src/remittance/cnab240/bradesco_writer.h"
#include "src/remittance/cnab240/brasil_writer.h"
#include "src/remittance/cnab240/generic_writer.h"
#include "src/remittance/cnab240/hsbc_writer.h"
#include "src/remittance/cnab240/itau_writer.h"
#include "src/remittance/cnab240/real_writer.h"
#include "src/remittance/cnab240/santander_writer.h"
#include "tests/remittance/bank_batch.h"
#include "tests/remittance/demo_batch.h"
#include "tests/remittance/fake_environment.h"

#include "platform/rtl/clock.h"

#include <QDir>
#include <gtest/gtest.h>

namespace cnab240_bank_reading_test {

using namespace quira::remittance;
using namespace quira::remittance::cnab240;
using namespace quira::remittance::testing;

namespace {

// The fixed moment under which the writers run, so that dates taken from the clock come out the
// same on each run. The payment date 15122026 expected further down is a day later, so the two can
// be told apart in a record.
const QDateTime kNow(QDate(2026, 12, 14), QTime(10, 30, 45));

// Each entry holds a name for the failure traces, the bank's number and the writer's entry
// function. The number is passed to the fake batch and also picks bank-specific expectations
// below, such as 399 for the trailer positions and 341 for the tax trailer; the generic writer
// runs under 756.
const FileWriter kGeneric{"genérico", 756, GeraPagamentoEletronicoCNAB240};
const FileWriter kBradesco{"Bradesco", 237, GeraPagamentoEletronicoBradescoCNAB240};
const FileWriter kBrasil{"Banco do Brasil", 1, GeraPagamentoEletronicoBrasil};
const FileWriter kItau{"Itaú", 341, GeraPagamentoEletronicoItau};
const FileWriter kReal{"Real", 356, GeraPagamentoEletronicoReal};
const FileWriter kSantander{"Santander", 33, GeraPagamentoEletronicoSantander};
const FileWriter kHsbc{"HSBC", 399, GeraPagamentoEletronicoHSBC};

// A bar code and a typed line of one slip of Bradesco, both checking, for 250.00.
const char kStoredCode[] = "23791100100000250000000912345678901234567000";
// The same slip in typed form: 2379 and the free field's first five digits 00009 with check digit
// 0, then 1234567890 with 3, 1234567000 with 9, the general digit 1, the due factor 1001 and the
// value 0000025000. For the first field, modulus 10 over 237900009 adds up to 30, hence 0.
// Changing either constant means recomputing these digits and keeping both in step.
const char kStoredLine[] = "23790.00090 12345.678903 12345.670009 1 10010000025000";

// A run of a writer and the records of the file it wrote.
struct Written {
    // Kept for the life of the object, because the tests still look at its log rows, messages,
    // sent data and directory after the run.
    FakeBatch batch;
    // Two fields are read by the tests: recorded, which must be true before a record is examined,
    // and path, which is empty when the writer refused the batch.
    RunResult result;
    // Stays empty when no file came out, so segments() and records() then return empty lists
    // instead of failing.
    QStringList lines;

    // The whole run happens in the constructor: the batch is made for the writer's bank, setUp
    // fills it, the writer runs and the file is read back. A test therefore has nothing to call in
    // order and can hold the result as const.
    Written(const FileWriter &w, const std::function<void(FakeBatch &)> &setUp) : batch(w.bank)
    {
        // The clock is not handed to the run; it takes effect by being alive, so it has to be
        // constructed before runWithAccount and stay in scope until the file is written.
        rtl::FixedClock clock(kNow);
        result = runWithAccount(w, batch, setUp);
        // A refused run leaves the path empty, and there is then no file to read.
        if (!result.path.isEmpty())
            lines = readRecords(result.path);
    }
    // The detail records of segment `segment` ('J' for J-52 too), in their order.
    QStringList segments(char segment) const
    {
        // Index 7 is position 8, the record type, and index 13 is position 14, the segment letter.
        // The length is tested first because at() must not be called beyond the end of a string. A
        // record of another length is left out, so it shows up in a test as an absent record and
        // not as shifted fields.
        QStringList found;
        for (const QString &l : lines)
            if (l.size() == 240 && l.at(7) == u'3' && l.at(13) == QLatin1Char(segment))
                found << l;
        return found;
    }
    // Picks by record type alone: '0' is the file header, '1' a lot header, '3' a detail, '5' a
    // lot trailer and '9' the file trailer. File order is kept, so first() is the earliest record
    // of its type.
    QStringList records(char type) const
    {
        QStringList found;
        for (const QString &l : lines)
            if (l.size() == 240 && l.at(7) == QLatin1Char(type))
                found << l;
        return found;
    }
    // Text for failure output: what the writer logged and what it showed as messages, which
    // usually names the reason for a refusal.
    std::string log() const { return logRows(batch).join('\n').toStdString() + batch.messages.shown.join('\n').toStdString(); }
};

// Positions from-to of a record, as the layouts number them.
QString at(const QString &line, int from, int to) { return line.mid(from - 1, to - from + 1); }
// Amounts are stored without a decimal separator, so 000000000010140 reads as 10140, that is
// 101.40. A field that does not parse as a number gives 0, which is why the tests also compare
// against known non-zero totals.
qint64 cents(const QString &line, int from, int to) { return at(line, from, to).toLongLong(); }

// J and J-52 share the segment letter, and positions 18-19 tell them apart: J-52 holds 52 there,
// while a plain J begins its bar code with the bank's number. The slips here start with 23, so the
// two cannot be confused; a stored code starting with 52 would be taken for a J-52.
bool isSlipJ(const QString &l) { return at(l, 18, 19) != QLatin1String("52"); }

// Adds a slip title and returns its row, so that a test can override columns afterwards. Inserting
// a map replaces the values of keys already present, hence the later insert wins.
MapRow &slip(FakeBatch &b, const char *modality, const char *amount)
{
    // The amount given here is what is to be paid for the title; it is independent of
    // VALOR_DOCUMENTO below, which is one of the parts of the slip's code.
    MapRow &row = b.title(QString::fromLatin1(modality), QString::fromLatin1(amount), 1);
    // The parts deliberately disagree with kStoredCode: check digit 2 against 1, and value 0
    // against 250.00. A code put together from them can therefore not be mistaken for the stored
    // one.
    row.values().insert({{"FINALIDADE_DOC", "98"}, {"CODIGO_BANCO_FORNECEDOR", "237"}, {"CODIGO_INDICE", 9},
                         {"DIGITO_CODIGO_BARRA", "2"}, {"FATOR_VENCIMENTO", "1001"}, {"VALOR_DOCUMENTO", "0"},
                         {"CAMPO_LIVRE", "0000912345678901234567000"}, {"NOSSO_NUMERO", "12345678901"},
                         {"CARTEIRA", "09"}, {"TIPO_PESSOA_PAGADOR", "J"}, {"CNPJ_CPF_PAGADOR", "11.222.333/0001-81"},
                         {"RAZAO_SOCIAL_PAGADOR", "Quira Indústria Ltda"}, {"TIPO_PESSOA_SACADOR", "J"},
                         {"CNPJ_CPF_SACADOR", "11.444.777/0001-61"}, {"RAZAO_SOCIAL_SACADOR", "Sacador Avalista"}});
    return row;
}

} // namespace

// The code is the slip's identity: a whole one stored is sent as stored, whatever the
// value the modality row holds; only without one is it put together from its parts.
TEST(Cnab240BankReading, AStoredSlipCodeGoesAsStored)
{
    // The writers lay out their J records in separate functions, so the same expectation is run
    // through all seven.
    const FileWriter writers[] = {kGeneric, kBradesco, kBrasil, kItau, kReal, kSantander, kHsbc};
    struct Case {
        const char *name;
        QVariantMap stored;
    };
    // The typed line has to be turned back into the 44 digits of the bar code, dropping its three
    // field digits and reordering the rest. That is why all three cases expect the same
    // kStoredCode.
    const Case cases[] = {
        {"bar code", {{"CODIGO_BARRA_BOLETO", kStoredCode}}},
        {"typed line", {{"LINHA_DIGITAVEL_BOLETO", kStoredLine}}},
        {"bar code beside a typed line", {{"CODIGO_BARRA_BOLETO", kStoredCode}, {"LINHA_DIGITAVEL_BOLETO", kStoredLine}}},
    };
    for (const FileWriter &w : writers)
        for (const Case &c : cases) {
            // The stored code is added on top of the parts from slip(), so both sources are
            // present and the writer has to choose between them.
            const Written file(w, [&](FakeBatch &b) { slip(b, "31", "250.00").values().insert(c.stored); });
            SCOPED_TRACE(std::string(w.name) + ", " + c.name);
            // Fatal on purpose: without a recorded file the reads below would have nothing to work
            // on, and the log explains the refusal.
            ASSERT_TRUE(file.result.recorded) << file.log();
            const QStringList js = file.segments('J');
            ASSERT_FALSE(js.isEmpty());
            // Positions 18 to 61 are the 44 digits of the bar code. The plain J comes before its
            // J-52, so first() is the record that carries it.
            EXPECT_EQ(at(js.first(), 18, 61), QString::fromLatin1(kStoredCode));
        }
}

// A code with a wrong digit must stop the file. The row still holds the parts from slip(), so this
// also shows that a bad stored code does not make the writer fall back on assembling one.
TEST(Cnab240BankReading, AStoredSlipCodeThatFailsItsCheckDigitsIsRefused)
{
    const FileWriter writers[] = {kGeneric, kBradesco, kBrasil, kItau, kReal, kSantander, kHsbc};
    struct Case {
        QVariantMap stored;
        const char *message;
    };
    // One digit is altered in each case. The bar code carries general digit 3 instead of 1, and
    // the first typed line ends its first field in 1, where 237900009 calls for 0. The message has
    // to repeat the code as it was stored, punctuation included, so that the user can find it.
    const Case cases[] = {
        {{{"CODIGO_BARRA_BOLETO", "23793100100000250000000912345678901234567000"}},
         "O código de barras 23793100100000250000000912345678901234567000 do título NF-1 não confere com o seu "
         "dígito verificador!"},
        {{{"LINHA_DIGITAVEL_BOLETO", "23790.00091 12345.678903 12345.670009 1 10010000025000"}},
         "A linha digitável 23790.00091 12345.678903 12345.670009 1 10010000025000 do título NF-1 não confere com os "
         "seus dígitos verificadores!"},
        // The fields check, the general digit does not.
        {{{"LINHA_DIGITAVEL_BOLETO", "23790.00090 12345.678903 12345.670009 5 10010000025000"}},
         "A linha digitável 23790.00090 12345.678903 12345.670009 5 10010000025000 do título NF-1 não confere com os "
         "seus dígitos verificadores!"},
    };
    for (const FileWriter &w : writers)
        for (const Case &c : cases) {
            const Written file(w, [&](FakeBatch &b) { slip(b, "31", "250.00").values().insert(c.stored); });
            SCOPED_TRACE(w.name);
            // An empty path alone could come from some other refusal; the exact message below ties
            // it to the check digits.
            EXPECT_TRUE(file.result.path.isEmpty());
            EXPECT_TRUE(logRows(file.batch).contains(QString::fromUtf8(c.message))) << file.log();
        }
}

// A slip whose code was neither kept nor cut, or whose parts make no code of 44 digits,
// has no bar code: no writer writes its J, each refuses it by the title's name (those
// whose own rules read the slip's parts, by those rules).
TEST(Cnab240BankReading, ASlipWithoutACodeTheBankCanReadIsRefusedByEveryWriter)
{
    // The general refusal, naming the title. It is expected from all seven writers for a code of
    // letters, and from three of them when there are no parts at all.
    const char *const noCode = "O boleto do título NF-1 não tem código de barras de 44 dígitos! Informe o código de "
                               "barras ou a linha digitável do boleto na modalidade de pagamento do título.";
    // Expected when there are no parts from the writers that check how the slip was read before
    // they build a code: kGeneric, kBradesco and kHsbc.
    const char *const unread = "A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!";
    const char *const noFreeField = "Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto "
                                    "(Campo Livre)!";
    // Pairs a writer with the message it gives when no part of the code is present, since that is
    // where the writers differ.
    struct Writer {
        FileWriter writer;
        const char *nothingCut;
    };
    const Writer writers[] = {{kGeneric, unread}, {kBradesco, unread}, {kBrasil, noFreeField}, {kItau, noCode},
                              {kReal, noCode},    {kSantander, noCode}, {kHsbc, unread}};
    // An invalid QVariant, standing for a null column.
    const QVariant none;
    // The columns are set to null explicitly. Leaving them out of this map would keep the values
    // slip() had put in the row, and a code could still be assembled.
    const QVariantMap nothingCut{{"DIGITO_CODIGO_BARRA", none}, {"FATOR_VENCIMENTO", none}, {"VALOR_DOCUMENTO", none},
                                 {"CAMPO_LIVRE", none},         {"NOSSO_NUMERO", none},     {"CARTEIRA", none},
                                 {"CODIGO_INDICE", none}};
    // Twenty-five letters, the exact length of a free field. The assembled code reaches 44
    // characters but is not made of digits, so a check of the length alone would let it through.
    const QVariantMap letters{{"VALOR_DOCUMENTO", "250.00"}, {"CAMPO_LIVRE", "ABCDEFGHIJKLMNOPQRSTUVWXY"}};
    for (const Writer &w : writers) {
        // Declared inside the loop because the first message depends on the writer. The parts are
        // held by reference, which is fine as both maps outlive the loop.
        struct Case {
            const char *name;
            const QVariantMap &parts;
            const char *message;
        };
        const Case cases[] = {{"nothing cut", nothingCut, w.nothingCut}, {"a free field of letters", letters, noCode}};
        for (const Case &c : cases) {
            const Written file(w.writer, [&](FakeBatch &b) { slip(b, "31", "250.00").values().insert(c.parts); });
            SCOPED_TRACE(std::string(w.writer.name) + ", " + c.name);
            // On failure the records that were written are printed, as they show what was accepted
            // as a code.
            EXPECT_TRUE(file.result.path.isEmpty()) << file.lines.join('\n').toStdString();
            EXPECT_TRUE(file.segments('J').isEmpty());
            EXPECT_TRUE(logRows(file.batch).contains(QString::fromUtf8(c.message))) << file.log();
        }
    }
}

// Segment J: the amount paid is the nominal value less the discount plus the charges, and
// it is VALOR_BRUTO; the lot trailer sums the amounts paid.
TEST(Cnab240BankReading, ASlipsAmountsAddUpToWhatIsPaid)
{
    // First positions are enough, since the fields of one writer share a width. The 13-digit
    // fields of kHsbc start two positions later and end where the 15-digit ones do: 102 + 13 and
    // 100 + 15 both end on 114.
    struct Case {
        FileWriter writer;
        int nominal, discount, charges, paid;  // first positions of the 15 (HSBC 13) digits
        int width;
    };
    const Case cases[] = {
        {kGeneric, 100, 115, 130, 153, 15},   {kBradesco, 100, 115, 130, 153, 15}, {kBrasil, 100, 115, 130, 153, 15},
        {kItau, 100, 115, 130, 153, 15},      {kReal, 100, 115, 130, 153, 15},     {kSantander, 100, 115, 130, 153, 15},
        {kHsbc, 102, 117, 132, 155, 13},
    };
    struct Adjustment {
        const char *name;
        QVariantMap values;
    };
    // Different mixes of charges and rebate around the same amount. What is paid must stay 101.40
    // in all four, so the nominal value has to give way: 102.40 less 3.00 plus 2.00, for instance,
    // satisfies the check.
    const Adjustment adjustments[] = {
        {"late", {{"DIAS_ATRASO", 5}, {"MULTA", "2.00"}, {"VALOR_MORA", "0.50"}}},
        {"late with expenses", {{"DIAS_ATRASO", 5}, {"MULTA", "2.00"}, {"VALOR_MORA", "0.50"}, {"DESPESAS", "1.00"}}},
        {"rebate and fine", {{"DIAS_ATRASO", 5}, {"MULTA", "2.00"}, {"ABATIMENTO", "3.00"}}},
        {"on time", {}},
    };
    for (const Case &c : cases)
        for (const Adjustment &a : adjustments) {
            // Two slips go into the batch, because with a single one a trailer that merely copied
            // the last amount would look like a sum.
            const Written file(c.writer, [&](FakeBatch &b) {
                MapRow &row = slip(b, "31", "101.40");
                // The code states 250.00 while the titles are for 101.40 and 99.99. The amounts
                // checked below therefore cannot have been read from the bar code.
                row.values().insert({{"CODIGO_BARRA_BOLETO", kStoredCode}});
                row.values().insert(a.values);
                // Its own item number keeps this payment apart from the first. It has no
                // adjustments, so it also shows that the first slip's charges do not leak into the
                // next record.
                slip(b, "31", "99.99").values().insert({{"SEQUENCIAL_ITEM_PAGAMENTO", 9002}, {"CODIGO_BARRA_BOLETO", kStoredCode}});
            });
            SCOPED_TRACE(std::string(c.writer.name) + ", " + a.name);
            ASSERT_TRUE(file.result.recorded) << file.log();
            qint64 sum = 0;
            for (const QString &j : file.segments('J')) {
                // In a J-52 the same positions hold other data, and adding them would spoil the
                // sum.
                if (!isSlipJ(j))
                    continue;
                // Reads an amount by its first position: start 153 with width 15 covers 153 to
                // 167.
                const auto field = [&](int s) { return cents(j, s, s + c.width - 1); };
                EXPECT_EQ(field(c.paid), field(c.nominal) - field(c.discount) + field(c.charges)) << j.toStdString();
                sum += field(c.paid);
            }
            // 101.40 and 99.99 make 20139 cents. Without this anchor, records full of zeros would
            // satisfy the equation above as well as the trailer comparison.
            EXPECT_EQ(sum, 10140 + 9999);
            // Both slips have the same modality and must share one lot, hence one trailer. Its
            // total is read from 27 for bank 399, 15 digits, and from 24 for the others, 18
            // digits.
            const QStringList trailers = file.records('5');
            ASSERT_EQ(trailers.size(), 1);
            // The lot's total of the amounts paid ends on 41.
            EXPECT_EQ(cents(trailers.first(), c.writer.bank == 399 ? 27 : 24, 41), sum);
        }
}

// Segment N: the total paid (VALOR_BRUTO) is the principal and what the tax states beside
// it, on time and late; the Itaú lot trailer sums each of them.
TEST(Cnab240BankReading, ATaxsAmountsAddUpToItsTotal)
{
    using Span = std::pair<int, int>;
    // Where one tax layout keeps its total and the amounts that make it up. The first part is the
    // principal, which the trailer checks rely on.
    struct Block {
        const char *modality;
        Span total;
        std::vector<Span> parts;  // what adds up to the total; a span from-to written to-from is taken off
    };
    const Block darf{"16", {96, 110}, {{160, 174}, {175, 189}, {190, 204}}};
    const Block gps{"17", {96, 110}, {{141, 155}, {156, 170}, {171, 185}}};
    const Block simples{"18", {96, 110}, {{165, 179}, {180, 194}, {195, 209}}};
    const Block darj{"21", {96, 110}, {{157, 171}, {172, 186}, {187, 201}, {202, 216}}};
    // The last two spans are 14 digits wide, not 15 like the first, so the positions cannot be
    // derived by adding a constant.
    const Block gare{"22", {96, 110}, {{187, 201}, {202, 215}, {216, 229}}};
    // Bank 341 has its own segment N with 14-digit amounts at other positions. For 25 and 27 the
    // span {94, 81} is written backwards: the discount in 81-94 is subtracted from the value in
    // 67-80.
    const std::vector<Block> itau = {{"16", {106, 119}, {{64, 77}, {78, 91}, {92, 105}}},
                                     {"17", {86, 99}, {{44, 57}, {58, 71}, {72, 85}}},
                                     {"18", {106, 119}, {{64, 77}, {78, 91}, {92, 105}}},
                                     {"22", {125, 138}, {{83, 96}, {97, 110}, {111, 124}}},
                                     {"25", {95, 108}, {{67, 80}, {94, 81}}},
                                     {"27", {95, 108}, {{67, 80}, {94, 81}}}};
    struct Case {
        FileWriter writer;
        std::vector<Block> blocks;
    };
    // A writer is listed with the tax modalities checked for it: 21 for kBradesco and kBrasil, 25
    // and 27 for kItau alone.
    const Case cases[] = {{kGeneric, {darf, gps, simples}},
                          {kBradesco, {darf, gps, simples, darj, gare}},
                          {kBrasil, {darf, gps, simples, darj, gare}},
                          {kReal, {darf, gps, simples, gare}},
                          {kSantander, {darf, gps, simples, gare}},
                          {kItau, itau}};
    // Every adjustment at once: fine, interest, expenses, rebate and the share of other entities.
    // The title's amount stays 110.00, so the writer has to take these out of the principal
    // instead of adding them on top.
    const QVariantMap lateValues{{"DIAS_ATRASO", 5},   {"MULTA", "2.00"},        {"VALOR_MORA", "0.50"},
                                 {"DESPESAS", "1.00"}, {"ABATIMENTO", "0.30"},
                                 {"VALOR_OUTRAS_ENTIDADES", "12.34"}};
    for (const Case &c : cases)
        for (const Block &block : c.blocks)
            for (bool isLate : {false, true}) {
                const Written file(c.writer, [&](FakeBatch &b) {
                    MapRow &row = b.title(QString::fromLatin1(block.modality), "110.00", 1);
                    // One row serves all the modalities, so it holds the columns of each tax
                    // whether or not the current one reads them.
                    row.values().insert({{"FINALIDADE_DOC", "22"}, {"TIPO_CONTRIBUINTE", "2"},
                                         {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
                                         {"NOME_CONTRIBUINTE", "Quira Indústria Ltda"},
                                         {"CODIGO_RECEITA_TRIBUTO", "5952"}, {"EXERCICIO", "30112026"},
                                         {"VALOR_RECEITA_BRUTA_ACUMULADA", "10000.00"}, {"RENAVAM", "123456789"},
                                         {"CODIGO_PARAMETRO_PAG_INSS", "2100"}});
                    if (isLate)
                        row.values().insert(lateValues);
                });
                SCOPED_TRACE(std::string(c.writer.name) + ", " + block.modality + (isLate ? ", late" : ""));
                ASSERT_TRUE(file.result.recorded) << file.log();
                const QStringList ns = file.segments('N');
                // The amounts are taken from a single N, so a second one would go unchecked.
                ASSERT_EQ(ns.size(), 1);
                const QString &n = ns.first();
                // A span whose first position is greater than its second is read the right way
                // round and negated: {94, 81} gives minus the value of 81-94.
                const auto field = [&](Span s) { return s.first <= s.second ? cents(n, s.first, s.second) : -cents(n, s.second, s.first); };
                qint64 sum = 0;
                for (const Span &p : block.parts)
                    sum += field(p);
                // Total and parts are both held against the literal 11000. Comparing them with
                // each other would pass if both were wrong by the same amount.
                EXPECT_EQ(field(block.total), 11000) << n.toStdString();
                EXPECT_EQ(sum, 11000) << n.toStdString();
                // The per-amount trailer is checked for bank 341 only; the positions below belong
                // to its layout.
                if (c.writer.bank != 341)
                    continue;
                // The trailer: principal, other entities (or the IPVA's discount), charges, total.
                const QString trailer = file.records('5').first();
                // A QByteArray compares by content, whereas == between two char pointers would
                // compare addresses.
                const QByteArray m(block.modality);
                // With a single title in the lot, the trailer's sums must equal the amounts of
                // that one detail.
                const qint64 principal = field(block.parts.front());
                // For 17 this is the share of other entities in 58-71. For 25 it is the discount,
                // read here in ascending order and so positive, because the trailer states it
                // without a sign.
                const qint64 others = m == "17" ? field({58, 71}) : m == "25" ? field({81, 94}) : 0;
                // What remains after principal and other entities. Modality 25 is set to 0 by
                // hand: its discount is already negative in the sum, so subtracting it again would
                // leave minus twice the discount, -60 for a discount of 30 cents.
                const qint64 charges = m == "25" || m == "27" ? 0 : sum - principal - others;
                EXPECT_EQ(cents(trailer, 24, 37), principal);
                // 38-51 (nota 1): the sum of the GPS paid, or the IPVA's discount.
                EXPECT_EQ(cents(trailer, 38, 51), m == "17" ? field(block.total) : others);
                EXPECT_EQ(cents(trailer, 52, 65), charges);
                EXPECT_EQ(cents(trailer, 66, 79), field(block.total));
            }
}

// The field has nine positions. Leading zeros are not part of the number and may be dropped, and
// short numbers are filled with zeros, but a number with more than nine significant digits has to
// be refused: cutting it would pay the tax of another vehicle.
TEST(Cnab240BankReading, ARenavamKeepsItsVehicle)
{
    struct Case {
        FileWriter writer;
        int from;
    };
    const Case cases[] = {{kItau, 43}, {kReal, 139}, {kSantander, 139}};
    struct Renavam {
        const char *stored;
        const char *written;  // nullptr: refused
    };
    // 00123456789 has eleven characters and still fits once its zeros go, whereas 1234567890 has
    // ten significant digits and does not. The limit is on the value, not on the length of the
    // text.
    const Renavam renavams[] = {{"00123456789", "123456789"}, {"123456789", "123456789"}, {"0987654321", "987654321"},
                                {"4567", "000004567"},         {"12345678901", nullptr},   {"1234567890", nullptr}};
    for (const Case &c : cases)
        for (const Renavam &v : renavams) {
            const Written file(c.writer, [&](FakeBatch &b) {
                b.title("25", "1200.00", 1).values().insert({{"FINALIDADE_DOC", "22"}, {"TIPO_CONTRIBUINTE", "2"},
                                                             {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
                                                             {"EXERCICIO", "2026"}, {"RENAVAM", v.stored},
                                                             {"PLACA", "ABC1D23"}, {"UNIDADE_FEDERATIVA", "SP"}});
            });
            SCOPED_TRACE(std::string(c.writer.name) + ", " + v.stored);
            if (!v.written) {
                EXPECT_TRUE(file.result.path.isEmpty());
                // The whole list is compared, so the refusal must be the one and only row logged.
                EXPECT_EQ(logRows(file.batch),
                          QStringList{"O campo RENAVAM do título NF-1 não cabe nas 9 posições do arquivo!"});
                // There is no file to read after a refusal.
                continue;
            }
            ASSERT_TRUE(file.result.recorded) << file.log();
            // Nine positions counting the first, hence from + 8: 43-51 for kItau and 139-147 for
            // the other two.
            EXPECT_EQ(at(file.segments('N').first(), c.from, c.from + 8), QString::fromLatin1(v.written));
        }
}

// A plate is a text the bank reads as it is printed on the vehicle: a Mercosul plate's
// letters and digits and an old plate's letters all stay; a text longer than a plate is
// refused by name.
TEST(Cnab240BankReading, APlateIsWrittenWhole)
{
    struct Case {
        FileWriter writer;
        int from;
    };
    // Seven positions from each start, read below as from to from + 6.
    const Case cases[] = {{kItau, 59}, {kReal, 155}, {kSantander, 155}};
    struct Plate {
        const char *stored;
        const char *written;  // nullptr: refused
    };
    // The hyphen is dropped before the length counts, so ABC-1234 fits. Lower case is raised, and
    // a plate of six characters is filled with a blank on the right, as texts are, not with a zero
    // on the left.
    const Plate plates[] = {{"ABC1D23", "ABC1D23"}, {"ABC1234", "ABC1234"}, {"ABC-1234", "ABC1234"},
                            {"bra2e19", "BRA2E19"}, {"ab1c23", "AB1C23 "}, {"ABCD12345", nullptr}};
    for (const Case &c : cases)
        for (const Plate &p : plates) {
            if (!p.written && c.writer.bank == kItau.bank)
                continue;  // Itaú's own table keeps the first seven
            const Written file(c.writer, [&](FakeBatch &b) {
                b.title("25", "1200.00", 1).values().insert({{"FINALIDADE_DOC", "22"}, {"TIPO_CONTRIBUINTE", "2"},
                                                             {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
                                                             {"EXERCICIO", "2026"}, {"RENAVAM", "123456789"},
                                                             {"PLACA", p.stored}, {"UNIDADE_FEDERATIVA", "SP"}});
            });
            SCOPED_TRACE(std::string(c.writer.name) + ", " + p.stored);
            if (!p.written) {
                EXPECT_TRUE(file.result.path.isEmpty());
                // Exactly one row, naming the field, the title and the room available.
                EXPECT_EQ(logRows(file.batch),
                          QStringList{"O campo PLACA do título NF-1 não cabe nas 7 posições do arquivo!"});
                continue;
            }
            ASSERT_TRUE(file.result.recorded) << file.log();
            EXPECT_EQ(at(file.segments('N').first(), c.from, c.from + 6), QString::fromLatin1(p.written));
        }
}

// An item without a date its records state is refused, named, and no file is written;
// Real and HSBC state the due date at A 94-101, but never a day before the payment date.
TEST(Cnab240BankReading, NoDateTheRecordsNeedGoesAsZeros)
{
    // One column is emptied per case. A null message stands for the usual one about the title's
    // due date, held in due below.
    struct Case {
        FileWriter writer;
        const char *modality;
        const char *column;
        const char *message;
    };
    const QString due = QStringLiteral("A data de vencimento do título NF-1 não foi informada e é obrigatória no arquivo!");
    const Case cases[] = {
        {kGeneric, "31", "DATA_VENCIMENTO_ORIGINAL", nullptr},   {kBradesco, "31", "DATA_VENCIMENTO_ORIGINAL", nullptr},
        {kBrasil, "31", "DATA_VENCIMENTO_SEM_FORMATO", nullptr}, {kItau, "31", "DATA_VENCIMENTO_SEM_FORMATO", nullptr},
        {kReal, "31", "DATA_VENCIMENTO_SEM_FORMATO", nullptr},   {kSantander, "31", "DATA_VENCIMENTO_SEM_FORMATO", nullptr},
        {kHsbc, "31", "DATA_VENCIMENTO_SEM_FORMATO", nullptr},   {kReal, "01", "DATA_VENCIMENTO_SEM_FORMATO", nullptr},
        {kHsbc, "01", "DATA_VENCIMENTO_SEM_FORMATO", nullptr},   {kGeneric, "01", "DATA_VENCIMENTO_SEM_FORMATO", nullptr},
        {kGeneric, "11", "DATA_VENCIMENTO_BOLETO",
         "A data de vencimento do boleto do título NF-1 não foi informada e é obrigatória no arquivo!"},
        {kBradesco, "11", "DATA_PAGAMENTO_BOLETO",
         "A data de pagamento do boleto do título NF-1 não foi informada e é obrigatória no arquivo!"},
        {kBrasil, "11", "DATA_VENCIMENTO_SEM_FORMATO", nullptr},
    };
    for (const Case &c : cases) {
        const Written file(c.writer, [&](FakeBatch &b) {
            MapRow &row = slip(b, c.modality, "250.00");
            // Both dates of the bill are filled in for all cases, so that the column emptied next
            // is what the writer stumbles on. Modality 11 needs a collection bar code, beginning
            // with 8, in place of a slip's.
            row.values().insert({{"CODIGO_BARRA_BOLETO", QByteArray(c.modality) == "11"
                                                             ? "83620000000899000481234567890123456789012345"
                                                             : kStoredCode},
                                 {"DATA_VENCIMENTO_BOLETO", QDate(2026, 12, 20)},
                                 {"DATA_PAGAMENTO_BOLETO", QDate(2026, 12, 15)},
                                 {"FINALIDADE_DOC", QByteArray(c.modality) == "31" ? "98" : "20"}});
            // Has to come after the inserts above, which would otherwise put the date back.
            row.values().insert(QString::fromLatin1(c.column), QVariant());
            // Both due-date columns go together here, so that a writer reading either of them
            // finds nothing.
            if (QByteArray(c.column) == "DATA_VENCIMENTO_SEM_FORMATO")
                row.values().insert("DATA_VENCIMENTO_ORIGINAL", QVariant());
        });
        SCOPED_TRACE(std::string(c.writer.name) + ", " + c.modality + ", " + c.column);
        EXPECT_TRUE(file.result.path.isEmpty());
        // Looks in the directory itself, since a half-written file could remain there even when
        // the result reports no path.
        EXPECT_TRUE(QDir(file.batch.dir.path()).entryList(QDir::Files).isEmpty());
        // A refused batch must not have been marked as sent either, or the payment would be lost
        // to the next file.
        EXPECT_TRUE(file.batch.data.sent.empty());
        EXPECT_TRUE(logRows(file.batch).contains(c.message ? QString::fromUtf8(c.message) : due)) << file.log();
    }

    struct DueCase {
        FileWriter writer;
        QDate due;
        const char *written;
    };
    // The batch pays on 15 December. A due date of the 20th is written as it is; one of the 10th
    // lies before the payment and is raised to 15122026.
    const DueCase dues[] = {{kReal, QDate(2026, 12, 20), "20122026"}, {kReal, QDate(2026, 12, 10), "15122026"},
                            {kHsbc, QDate(2026, 12, 20), "20122026"}, {kHsbc, QDate(2026, 12, 10), "15122026"}};
    for (const DueCase &d : dues) {
        const Written file(d.writer, [&](FakeBatch &b) {
            b.title("01", "100.00", 1).values().insert("DATA_VENCIMENTO_SEM_FORMATO", d.due);
        });
        SCOPED_TRACE(std::string(d.writer.name) + ", " + d.due.toString().toStdString());
        ASSERT_TRUE(file.result.recorded) << file.log();
        EXPECT_EQ(at(file.segments('A').first(), 94, 101), QString::fromLatin1(d.written));
    }
}

TEST(Cnab240BankReading, NumericFieldsHoldDigitsAndTextsUpperCaseAscii)
{
    // One field of one record. For records other than details the segment is a blank and is not
    // looked at.
    struct Case {
        const char *name;
        FileWriter writer;
        const char *modality;
        char type;     // record type
        char segment;  // of a detail
        int from, to;
        const char *expected;
    };
    // Numeric fields without a value must come as zeros and texts as upper-case ASCII filled with
    // blanks: Cia Água e Esgoto São João becomes 26 characters plus four blanks in a 30-position
    // field. In the lot headers, 223-224 is 00 for bills and taxes, 01 for credits, and blank for
    // slips.
    const Case cases[] = {
        {"B: number of the address", kItau, "01", '3', 'B', 63, 67, "00000"},
        {"tax B: charges and fees", kItau, "16", '3', 'B', 139, 166, "0000000000000000000000000000"},
        {"O: its payee", kItau, "13", '3', 'O', 66, 95, "CIA AGUA E ESGOTO SAO JOAO    "},
        {"O: quantity of currency", kItau, "13", '3', 'O', 107, 121, "000000000000000"},
        {"O: value to pay", kItau, "13", '3', 'O', 122, 136, "000000000008990"},
        {"O trailer: quantity of currency", kItau, "13", '5', ' ', 42, 56, "000000000000000"},
        {"bill lot header", kGeneric, "11", '1', ' ', 223, 224, "00"},
        {"tax lot header", kGeneric, "16", '1', ' ', 223, 224, "00"},
        {"credit lot header", kGeneric, "01", '1', ' ', 223, 224, "01"},
        {"slip lot header", kGeneric, "31", '1', ' ', 223, 230, "        "},
        {"bill lot header", kBrasil, "11", '1', ' ', 223, 224, "00"},
        {"tax lot header", kBrasil, "16", '1', ' ', 223, 224, "00"},
        {"slip lot header", kBrasil, "31", '1', ' ', 223, 230, "        "},
        {"bill lot header", kSantander, "11", '1', ' ', 223, 224, "00"},
        {"tax lot header", kSantander, "16", '1', ' ', 223, 224, "00"},
        {"tax lot header", kReal, "16", '1', ' ', 223, 224, "00"},
        {"bill lot header", kReal, "11", '1', ' ', 223, 224, "00"},
        {"J: currency", kSantander, "31", '3', 'J', 223, 224, "00"},
        {"J: currency", kReal, "31", '3', 'J', 223, 224, "00"},
        {"J: payee", kSantander, "31", '3', 'J', 62, 91, "FORNECEDORA ACAO LTDA         "},
        {"N: taxpayer", kSantander, "16", '3', 'N', 58, 87, "CIA AGUA E ESGOTO SAO JOAO    "},
        {"O: taxpayer", kSantander, "11", '3', 'O', 62, 91, "CIA AGUA E ESGOTO SAO JOAO    "},
        {"file header: bank", kSantander, "01", '0', ' ', 103, 132, "BANCO SANTANDER               "},
        {"file trailer", kSantander, "01", '9', ' ', 30, 35, "000000"},
    };
    for (const Case &c : cases) {
        const Written file(c.writer, [&](FakeBatch &b) {
            // The amount matches the 89.90 inside the collection bar code used below, so the
            // expected 000000000008990 agrees with both.
            MapRow &row = slip(b, c.modality, "89.90");
            // The accented, mixed-case name is what the taxpayer and payee cases are about; the
            // remaining columns are there so that every modality in the table can be written.
            row.values().insert({{"CODIGO_BARRA_BOLETO", QByteArray(c.modality) == "31"
                                                             ? kStoredCode
                                                             : "83620000000899000481234567890123456789012345"},
                                 {"LINHA_DIGITAVEL_BOLETO", "836200000005899000481234567890123456789012345678"},
                                 {"DATA_VENCIMENTO_BOLETO", QDate(2026, 12, 20)},
                                 {"DATA_PAGAMENTO_BOLETO", QDate(2026, 12, 15)},
                                 {"NOME_CONTRIBUINTE", "Cia Água e Esgoto São João"},
                                 {"TIPO_CONTRIBUINTE", "2"}, {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
                                 {"EXERCICIO", "30112026"}, {"CODIGO_RECEITA_TRIBUTO", "5952"}});
            // slip() sets the purpose to 98, which suits modality 31; the others take 20.
            if (QByteArray(c.modality) != "31")
                row.values().insert("FINALIDADE_DOC", "20");
        });
        SCOPED_TRACE(std::string(c.writer.name) + ", " + c.name);
        ASSERT_TRUE(file.result.recorded) << file.log();
        // Details are found by their segment letter, other records by type alone. The first one
        // found is checked.
        const QStringList records = c.type == '3' ? file.segments(c.segment) : file.records(c.type);
        ASSERT_FALSE(records.isEmpty());
        EXPECT_EQ(at(records.first(), c.from, c.to), QString::fromLatin1(c.expected));
    }
}

// SISPAG (086 nota 9): a J-52 or a B repeats the number of its A, J or N; a QR code is
// paid as a slip, J, J-52 and J-52 PIX.
TEST(Cnab240BankReading, ItausComplementsRepeatTheNumberOfTheirSegment)
{
    struct Case {
        const char *modality;
        QStringList numbered;  // segment and number of each detail of two items
    };
    // The numbers restart nowhere between the items. For 47 the three J records of an item share a
    // number, for 31 the B follows the J and J-52 with theirs, and for 13 there is no complement,
    // so each O takes a new one.
    const Case cases[] = {
        {"01", {"A1", "B1", "A2", "B2"}},
        {"45", {"A1", "B1", "A2", "B2"}},
        {"47", {"J1", "J1", "J1", "J2", "J2", "J2"}},
        {"31", {"J1", "J1", "B1", "J2", "J2", "B2"}},
        {"16", {"N1", "B1", "N2", "B2"}},
        {"13", {"O1", "O2"}},
    };
    for (const Case &c : cases) {
        const Written file(kItau, [&](FakeBatch &b) {
            // Two items are needed to see the number both held within an item and raised for the
            // next.
            for (int key : {1, 2}) {
                MapRow &row = slip(b, c.modality, "50.00");
                // Keys and item numbers differ between the two titles, which keeps them separate
                // payments. The row carries the data of all six modalities at once.
                row.values().insert({{"SEQUENCIAL_TITULO_PAGAR", key}, {"SEQUENCIAL_ITEM_PAGAMENTO", 9000 + key},
                                     {"CODIGO_BARRA_BOLETO", kStoredCode}, {"PIX_QRCODE", kDynamicPixQrCode},
                                     {"CHAVE_PIX", "financeiro@acao.com.br"}, {"TIPO_CHAVE", "02"},
                                     {"LINHA_DIGITAVEL_BOLETO", "836200000005899000481234567890123456789012345678"},
                                     {"TIPO_CONTRIBUINTE", "2"}, {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
                                     {"CODIGO_RECEITA_TRIBUTO", "5952"}, {"EXERCICIO", "30112026"}});
                if (QByteArray(c.modality) != "31")
                    row.values().insert("FINALIDADE_DOC", "20");
            }
        });
        SCOPED_TRACE(c.modality);
        ASSERT_TRUE(file.result.recorded) << file.log();
        QStringList numbered;
        // Joins the letter in position 14 to the number in 9-13 without its zeros, so a B with
        // 00002 reads as B2.
        for (const QString &l : file.records('3'))
            numbered << l.mid(13, 1) + QString::number(at(l, 9, 13).toInt());
        // Comparing lists checks the order of the records along with their numbers. The lot
        // trailer's count below then adds header and trailer: 6 details for modality 31 make 8.
        EXPECT_EQ(numbered, c.numbered);
        // The lot counts its records, header and trailer included.
        EXPECT_EQ(at(file.records('5').first(), 18, 23).toInt(), c.numbered.size() + 2);
    }
}

TEST(Cnab240BankReading, ItausRecordsAsSispagLaysThemOut)
{
    // The lot's layout by its launch form.
    const std::pair<const char *, const char *> layouts[] = {{"01", "040"}, {"41", "040"}, {"45", "040"},
                                                             {"47", "030"}, {"30", "030"}, {"31", "030"},
                                                             {"13", "030"}, {"16", "030"}, {"25", "030"}};
    for (const auto &entry : layouts) {
        const char *modality = entry.first;
        const char *layout = entry.second;
        const Written file(kItau, [&](FakeBatch &b) {
            MapRow &row = slip(b, modality, "50.00");
            row.values().insert({{"CODIGO_BARRA_BOLETO", kStoredCode}, {"PIX_QRCODE", kDynamicPixQrCode},
                                 {"LINHA_DIGITAVEL_BOLETO", "836200000005899000481234567890123456789012345678"},
                                 {"TIPO_CONTRIBUINTE", "2"}, {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
                                 {"RENAVAM", "123456789"}, {"EXERCICIO", "2026"},
                                 {"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "financeiro@acao.com.br"}});
            // The slip modalities 30 and 31 keep the 98 given by slip().
            if (!isOneOf(QString::fromLatin1(modality), {"30", "31"}))
                row.values().insert("FINALIDADE_DOC", "20");
            // Replaces the plain year set above with a full date, which is what this tax expects
            // in the same column.
            if (QByteArrayView(modality) == "16")
                row.values().insert("EXERCICIO", "31102026");  // the DARF's period
        });
        SCOPED_TRACE(modality);
        ASSERT_TRUE(file.result.recorded) << file.log();
        // Positions 14-16 of the lot header hold the layout version, which changes with the kind
        // of payment within one file format.
        EXPECT_EQ(at(file.records('1').first(), 14, 16), QString::fromLatin1(layout));
    }

    // The payee's CPF or CNPJ in fourteen digits, zero-filled on the left (A 204-217,
    // B 19-32; manual 086, nota 15).
    struct Payee {
        const char *kind;
        const char *number;
        const char *written;
    };
    // A CPF has 11 digits and gets three zeros in front. The second and fourth rows cover numbers
    // that begin with a zero or have lost it: 1.444.777/0001-61 has 13 digits and is brought back
    // to 14.
    const Payee payees[] = {{"F", "123.456.789-09", "00012345678909"},
                            {"F", "012.345.678-90", "00001234567890"},
                            {"J", "11.444.777/0001-61", "11444777000161"},
                            {"J", "1.444.777/0001-61", "01444777000161"}};
    for (const Payee &p : payees) {
        const Written file(kItau, [&](FakeBatch &b) {
            b.title("41", "100.00", 1).values().insert({{"TIPO_PESSOA_FAVORECIDO", p.kind}, {"CNPJ_FAVORECIDO", p.number}});
        });
        SCOPED_TRACE(p.number);
        ASSERT_TRUE(file.result.recorded) << file.log();
        // A and B state the same number in different places, and both have to be filled alike.
        EXPECT_EQ(at(file.segments('A').first(), 204, 217), QString::fromLatin1(p.written));
        EXPECT_EQ(at(file.segments('B').first(), 19, 32), QString::fromLatin1(p.written));
    }

    // GARE-SP: 1 is a CNPJ (2 a CEI), which the tax pages store as 2.
    const std::pair<const char *, const char *> kinds[] = {{"2", "1"}, {"1", "1"}};
    // The stored kind may be 2 or 1; as the number is a CNPJ, position 24 must be 1 either way.
    for (const auto &kind : kinds) {
        const char *stored = kind.first;
        const char *written = kind.second;
        const Written file(kItau, [&](FakeBatch &b) {
            b.title("22", "230.00", 1).values().insert({{"FINALIDADE_DOC", "22"}, {"TIPO_CONTRIBUINTE", stored},
                                                        {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
                                                        {"EXERCICIO", "112026"}, {"CODIGO_RECEITA_TRIBUTO", "0462"}});
        });
        SCOPED_TRACE(stored);
        ASSERT_TRUE(file.result.recorded) << file.log();
        EXPECT_EQ(at(file.segments('N').first(), 24, 24), QString::fromLatin1(written));
    }
}

// The generic file's FGTS complement where FEBRABAN's W1 has it; Banco do Brasil's bill
// dated by the title's due date and the batch's payment date.
TEST(Cnab240BankReading, BillsAndTheirFgtsComplement)
{
    // The three dates differ from one another and from the batch's payment date of the 15th, so
    // the digits in the record reveal which column a writer used.
    const auto bill = [](FakeBatch &b) {
        b.title("11", "640.25", 1).values().insert(
            {{"CODIGO_BARRA_BOLETO", "85890000006402500181234567890123456789012345"},
             {"DATA_VENCIMENTO_BOLETO", QDate(2026, 12, 20)}, {"DATA_PAGAMENTO_BOLETO", QDate(2026, 12, 16)},
             {"DATA_VENCIMENTO_SEM_FORMATO", QDate(2026, 12, 18)}, {"PAGAMENTO_FGTS", 1},
             {"CODIGO_RECEITA_TRIBUTO", "0418"}, {"TIPO_CONTRIBUINTE", "1"}, {"ID_CONTRIBUINTE", "11.222.333/0001-81"},
             {"ID_FGTS", "1234567890123456"}, {"NUMERO_LACRE_CONECT_SOCIAL", "123456789"},
             {"DIGITO_LACRE_CONECT_SOCIAL", "01"}});
    };
    struct Case {
        FileWriter writer;
        const char *dates;  // O 92-107
    };
    // Due date and payment date, eight digits each. kGeneric and kBradesco take the bill's own
    // dates, the 20th and the 16th; kBrasil takes the title's due date, the 18th, and the batch's
    // 15th.
    const Case cases[] = {{kGeneric, "2012202616122026"}, {kBradesco, "2012202616122026"}, {kBrasil, "1812202615122026"}};
    for (const Case &c : cases) {
        const Written file(c.writer, bill);
        SCOPED_TRACE(c.writer.name);
        ASSERT_TRUE(file.result.recorded) << file.log();
        EXPECT_EQ(at(file.segments('O').first(), 92, 107), QString::fromLatin1(c.dates));
        // The complement is checked through to the end of the record: 2 + 6 + 2 + 14 + 16 + 9 + 2
        // characters and 13 blanks make the 64 positions from 177 to 240. The CNPJ loses its
        // punctuation and the revenue code is filled with blanks on the right.
        const QString w = file.segments('W').first();
        // Revenue, contributor's kind and number, FGTS identifier, seal and its digit.
        EXPECT_EQ(at(w, 177, 240), QStringLiteral("01" "0418  " "1 " "11222333000181" "1234567890123456" "123456789" "01")
                                       + QString(13, u' '));
    }
}

// What the database holds of a transfer goes where the bank reads it: the agency's check
// digit of a DOC or TED (Santander, Banco do Brasil), the DOC's purpose (Santander), and,
// by Bradesco's own manual, launch form 03 as a TED with its purpose, 218-219 left
// blank, and the ISPB of the payee's bank in B 233-240.
TEST(Cnab240BankReading, WhatTheBankReadsOfATransferIsWritten)
{
    // One field of one segment; values holds what the case changes in the title's row, and an
    // empty map leaves the fake title as it comes.
    struct Case {
        const char *what;
        FileWriter writer;
        const char *modality;
        QVariantMap values;
        char segment;
        int from, to;
        const char *written;
    };
    // A payee at a bank other than 237, which turns a transfer by kBradesco into one between
    // banks.
    const QVariantMap otherBank{{"CODIGO_BANCO_FORNECEDOR", "341"}};
    // Takes its argument by value and adds the payee's bank to the copy. If a case gave that
    // column itself, the bank from otherBank would win.
    auto with = [&otherBank](QVariantMap more) {
        more.insert(otherBank);
        return more;
    };
    // Cases with an empty map depend on the fake title's own data, such as agency digit 5. In the
    // nine characters of 218-226, two blanks stand where a DOC's purpose would go, followed by the
    // TED purpose 00020 and then CC. An unknown ISPB is numeric and comes as zeros, while an
    // absent agency digit is text and comes as a blank.
    const Case cases[] = {
        {"Santander: the agency's digit of a DOC/TED", kSantander, "03", {}, 'A', 29, 29, "5"},
        {"Santander: of a credit, upper case", kSantander, "01", {{"DIGITO_AGENCIA_FORNECEDOR", "x"}}, 'A', 29, 29, "X"},
        {"Santander: no digit, a blank", kSantander, "03", {{"DIGITO_AGENCIA_FORNECEDOR", ""}}, 'A', 29, 29, " "},
        {"Santander: the DOC's purpose", kSantander, "03", {{"COMP_TIPO_SERVICO", "07"}}, 'A', 218, 229, "07          "},
        {"Santander: no purpose, blanks", kSantander, "03", {}, 'A', 218, 219, "  "},
        {"Banco do Brasil: the agency's digit of a DOC/TED", kBrasil, "03", {}, 'A', 29, 29, "5"},
        {"Banco do Brasil: of a credit", kBrasil, "01", {}, 'A', 29, 29, "5"},
        {"Bradesco: form 03 clears as a TED", kBradesco, "03", otherBank, 'A', 18, 20, "018"},
        {"Bradesco: with its TED purpose and no DOC's", kBradesco, "03", otherBank, 'A', 218, 226, "  00020CC"},
        {"Bradesco: a TED of form 41 the same", kBradesco, "41", otherBank, 'A', 218, 226, "  00020CC"},
        {"Bradesco: the ISPB of the payee's bank", kBradesco, "41", with({{"CODIGO_ISPB", "60701190"}}), 'B', 233, 240,
         "60701190"},
        {"Bradesco: none known, zeros", kBradesco, "01", {}, 'B', 233, 240, "00000000"},
    };
    for (const Case &c : cases) {
        // The case's values go in last, so they replace what the fake title had.
        const Written file(c.writer, [&](FakeBatch &b) { b.title(c.modality, "300.00", 1).values().insert(c.values); });
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(file.result.recorded) << file.log();
        const QStringList records = file.segments(c.segment);
        ASSERT_FALSE(records.isEmpty());
        EXPECT_EQ(at(records.first(), c.from, c.to), QString::fromLatin1(c.written));
    }
}

} // namespace cnab240_bank_reading_test
