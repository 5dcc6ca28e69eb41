// Small return files written by hand from the banks' layouts (FEBRABAN CNAB 240 segments
// A and J, Itaú SISPAG, Bradesco PAG-FOR 500): a paid item with an informative code, a
// scheduling confirmation, a rejection, by each bank's table of codes, and the lines of a
// file that matched no payment sent, named to the clerk.

#include "fake_return_screen.h"
#include "src/returns/cnab240_reader.h"
#include "src/returns/other_readers.h"

#include <gtest/gtest.h>

namespace {

using quira::returns::Column;
using quira::returns::Cnab240Profile;
using quira::returns::FoundItem;
using quira::returns::readCnab240;
using quira::returns::readPagfor500;
using quira::returns::test::FakeLookup;
using quira::returns::test::FakeScreen;
using quira::returns::test::cnab240Closed;
using quira::returns::test::record;

const QString kAnswerNotSet = "<não definido>";

// FEBRABAN segment A: payee's bank 21-23, agency 24-29, account 30-42, name 44-73, seu
// número 74-93, payment date 94-101, real payment date 155-162, real amount 163-177,
// occurrences 231-240.
QString answerSegmentA(const QString &bank, const QString &ref, const QString &amount, const QString &codes)
{
    return record(240, {{1, bank}, {8, "3"}, {14, "A"}, {21, "341"}, {24, "01234"}, {29, "5"},
                        {30, "000000012345"}, {42, "6"}, {44, "FORNECEDOR"}, {74, ref}, {94, "16122026"},
                        {120, amount}, {155, "16122026"}, {163, amount}, {231, codes}});
}

// FEBRABAN segment J: bar code 18-61, beneficiary 62-91, due date 92-99, payment date
// 145-152, amount paid 153-167, seu número 183-202.
QString answerSegmentJ(const QString &bank, const QString &ref, const QString &codes)
{
    return record(240, {{1, bank}, {8, "3"}, {14, "J"}, {18, "23790000099"}, {62, "CEDENTE"},
                        {92, "10122026"}, {100, "000000000012345"}, {145, "16122026"},
                        {153, "000000000012345"}, {183, ref}, {231, codes}});
}

QStringList answerFile(const QString &bank, const QStringList &details)
{
    QStringList lines{record(240, {{1, bank}, {8, "0"}, {143, "2"}}),
                      record(240, {{1, bank}, {8, "1"}, {10, "20"}, {12, "01"}})};
    lines += details;
    lines << record(240, {{1, bank}, {8, "5"}}) << record(240, {{1, bank}, {8, "9"}});
    return cnab240Closed(lines);
}

FakeLookup answerLookup(std::initializer_list<qint64> items)
{
    FakeLookup lookup;
    for (const qint64 n : items)
        lookup.electronic.insert(n, FoundItem{n * 10, n * 100});
    return lookup;
}

// SITUACAO, DATA_PAGAMENTO and AGENDAMENTO of a row, as one text.
QString answerOf(const FakeScreen &screen, size_t row)
{
    return screen.value(row, Column::SITUACAO) + " | " + screen.value(row, Column::DATA_PAGAMENTO) + " | "
           + screen.value(row, Column::AGENDAMENTO);
}

const QString kPaidAnswer = "OK | 2026-12-16 | 0";
const QString kScheduledAnswer = kAnswerNotSet + " |  | 1";
const QString kRejectedAnswer = "REJEITADO |  | 0";
const QString kReturnedAnswer = "DEVOLVIDO |  | 0";

struct ReaderCase {
    const Cnab240Profile *profile;
    QString bank;
    QStringList details;           // items 12, 13, ...
    QStringList answers;           // one per row
    int tipo;
    bool enabled;
};

} // namespace

TEST(BankAnswers, EachCnab240ReaderJudgesItsCodesByItsBanksTable)
{
    using quira::returns::profileBradescoCnab240;
    using quira::returns::profileBrasil;
    using quira::returns::profileItau;
    using quira::returns::profileSantander;
    const QString big = "000000001157004";  // 11.570,04
    const QString small = "000000000012345";
    const ReaderCase cases[] = {
        // Santander: a payment made with a note beside one without.
        {&profileSantander(), "033", {answerSegmentA("033", "12", small, "00"), answerSegmentA("033", "13", big, "00ZB")},
         {kPaidAnswer, kPaidAnswer}, 0, true},
        // Santander: a scheduling confirmation, "BD" on every item, and one refusal.
        {&profileSantander(), "033",
         {answerSegmentA("033", "12", small, "BD"), answerSegmentA("033", "13", big, "BD"),
          answerSegmentA("033", "14", small, "AG")},
         {kScheduledAnswer, kScheduledAnswer, kRejectedAnswer}, 1, false},
        // Santander: a TED the payee's bank returned ("ZA", its reason "Z7"): the money came
        // back, and the file is processable for it to make its title payable again.
        {&profileSantander(), "033", {answerSegmentA("033", "12", small, "ZAZ7")}, {kReturnedAnswer}, 1, true},
        // Santander: a payment blocked pending the company's authorization.
        {&profileSantander(), "033", {answerSegmentA("033", "12", small, "B1")}, {"BLOQUEADO |  | 0"}, 1, false},
        // Banco do Brasil: the codes after the first count too; a note alone says no
        // payment was made.
        {&profileBrasil(), "001", {answerSegmentA("001", "12", small, "ZA00"), answerSegmentA("001", "13", small, "ZB")},
         {kPaidAnswer, kScheduledAnswer}, 0, true},
        // Bradesco Multipag with Pix: a Pix key not in the DICT, a boleto already paid, a
        // substituted account.
        {&profileBradescoCnab240(), "237",
         {answerSegmentA("237", "12", small, "PJ"), answerSegmentJ("237", "13", "ZK"),
          answerSegmentA("237", "14", small, "ZA")},
         {kRejectedAnswer, kRejectedAnswer, kScheduledAnswer}, 0, true},
        // Itaú SISPAG: scheduled with its date moved, a returned TED, paid.
        {&profileItau(), "341",
         {answerSegmentA("341", "12", small, "BDAE"), answerSegmentA("341", "13", small, "DV"),
          answerSegmentA("341", "14", small, "00")},
         {kScheduledAnswer, kReturnedAnswer, kPaidAnswer}, 0, true},
    };
    for (const ReaderCase &c : cases) {
        SCOPED_TRACE(std::string(c.profile->name) + " " + c.details.join(' ').mid(230, 10).toStdString());
        FakeScreen screen(answerFile(c.bank, c.details));
        FakeLookup lookup = answerLookup({12, 13, 14});
        readCnab240(*c.profile, screen, lookup);
        ASSERT_EQ(screen.rows.size(), size_t(c.answers.size()));
        for (size_t i = 0; i < screen.rows.size(); ++i)
            EXPECT_EQ(answerOf(screen, i), c.answers.at(int(i))) << "row " << i;
        EXPECT_EQ(screen.tipo, c.tipo);
        EXPECT_EQ(screen.processaEnabled, c.enabled);
        EXPECT_TRUE(screen.warnings.isEmpty()) << screen.warnings.join('\n').toStdString();
    }
}

TEST(BankAnswers, PagforJudgesItsCodesByItsOwnTable)
{
    // Header: kind of confirmation at 68, return at 106. Detail: reference 120-135, payment
    // form 264-265, payment date 266-273, codes 279-288.
    auto detail = [](const QString &ref, const QString &codes) {
        return record(500, {{1, "1"}, {18, "FORNECEDOR"}, {120, "D" + ref}, {166, "20261210"},
                            {195, "0000012345"}, {205, "000000000012345"}, {264, "01"},
                            {266, "20261216"}, {279, codes}});
    };
    FakeScreen screen(quira::returns::test::pagforClosed({record(500, {{1, "0"}, {68, "2"}, {106, "1"}}), detail("12", "BD"),
                                                          detail("13", "BWTR"), detail("14", "HB"), detail("15", "JC"),
                                                          record(500, {{1, "9"}})}));
    FakeLookup lookup = answerLookup({12, 13, 14, 15});
    readPagfor500(screen, lookup);
    ASSERT_EQ(screen.rows.size(), 4u);
    EXPECT_EQ(answerOf(screen, 0), kScheduledAnswer);   // "Pagamento agendado"
    EXPECT_EQ(answerOf(screen, 1), kPaidAnswer);        // "Pagamento efetuado", account moved
    EXPECT_EQ(answerOf(screen, 2), kRejectedAnswer);    // "Pagamento não efetuado, saldo insuficiente"
    EXPECT_EQ(answerOf(screen, 3), kScheduledAnswer);   // a modality changed: a note, no payment
    EXPECT_TRUE(screen.processaEnabled);
}

// A clerk is told which lines gave no row, not left to count the grid against the file.
TEST(BankAnswers, TheLinesThatMatchedNoPaymentAreNamed)
{
    const QString amount = "000000000012345";
    struct Case { QStringList refs; QString warning; };
    const Case cases[] = {
        {{"12", "77", "13"}, "O item da linha 4 do arquivo \"%1\" não foi encontrado entre os pagamentos enviados em "
                             "arquivo a este banco e ficou fora da grade: confira se é de uma remessa desta empresa."},
        {{"77", "12", "78", "ABC"},
         "Os itens das linhas 3, 5 e 6 do arquivo \"%1\" não foram encontrados entre os pagamentos enviados em "
         "arquivo a este banco e ficaram fora da grade: confira se são de uma remessa desta empresa."},
        {{"12", "80", "81", "82", "83", "84", "85", "86", "87", "88", "89", "90", "91"},
         "Os itens das linhas 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 e mais 2 do arquivo \"%1\" não foram encontrados "
         "entre os pagamentos enviados em arquivo a este banco e ficaram fora da grade: confira se são de uma "
         "remessa desta empresa."},
        {{"12", "13"}, ""},
    };
    for (const Case &c : cases) {
        QStringList details;
        for (const QString &ref : c.refs)
            details << answerSegmentA("001", ref, amount, "00");
        FakeScreen screen(answerFile("001", details));
        FakeLookup lookup = answerLookup({12, 13});
        readCnab240(quira::returns::profileBrasil(), screen, lookup);
        const QStringList expected = c.warning.isEmpty() ? QStringList() : QStringList{c.warning.arg(screen.filePath())};
        EXPECT_EQ(screen.warnings, expected);
        EXPECT_FALSE(screen.rows.empty());
    }
    // Itaú's reader takes a J-52 for a J; the J-52 is no payment that matched nothing.
    const QString j52 = record(240, {{1, "341"}, {8, "3"}, {14, "J"}, {15, "000"}, {18, "52"}, {20, "2"},
                                     {36, "PAGADOR"}});
    FakeScreen itau(answerFile("341", {answerSegmentJ("341", "12", "00"), j52, answerSegmentA("341", "77", amount, "00")}));
    FakeLookup lookup = answerLookup({12});
    readCnab240(quira::returns::profileItau(), itau, lookup);
    ASSERT_EQ(itau.warnings.size(), 1);
    EXPECT_TRUE(itau.warnings.first().startsWith("O item da linha 5 do arquivo")) << itau.warnings.first().toStdString();
}

// Bradesco refuses a lot whose totals it found different ("TA", on its lot trailer):
// each item of the lot is refused with the lot's reason, and the trailer's sum, which
// the bank itself says is at odds with the lot, does not make the file a damaged one.
// Segment O as Multipag writes it: due date 92-99, payment date 100-107, value 108-122,
// seu número 123-142, nosso número 143-162; the lot trailer's sum at 24-41.
TEST(BankAnswers, EachItemOfALotBradescoRefusesIsRefusedWithTheLotsReason)
{
    const auto bill = [](const QString &ref, const QString &codes) {
        return record(240, {{1, "237"}, {8, "3"}, {14, "O"}, {18, "83620000000"}, {62, "CONCESSIONARIA"},
                            {92, "10122026"}, {100, "00000000"}, {108, "000000000010000"}, {123, ref},
                            {143, "NOSSO" + ref}, {231, codes}});
    };
    for (const QString itemCodes : {"", "TA"}) {
        SCOPED_TRACE(itemCodes.toStdString());
        FakeScreen screen(cnab240Closed({record(240, {{1, "237"}, {8, "0"}, {143, "2"}}),
                                         record(240, {{1, "237"}, {8, "1"}, {10, "20"}, {12, "11"}}),
                                         bill("12", itemCodes), bill("13", itemCodes),
                                         record(240, {{1, "237"}, {8, "5"}, {24, "000000000000030000"}, {231, "TA"}}),
                                         record(240, {{1, "237"}, {8, "9"}})}));
        FakeLookup lookup = answerLookup({12, 13});
        readCnab240(quira::returns::profileBradescoCnab240(), screen, lookup);
        ASSERT_EQ(screen.rows.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(answerOf(screen, i), kRejectedAnswer);
            EXPECT_EQ(screen.value(i, Column::IR1), "TA");
            EXPECT_EQ(screen.value(i, Column::AVISO),
                      "O banco recusou o lote inteiro (TA: Lote não aceito - totais do lote com diferença)");
            EXPECT_EQ(screen.value(i, Column::REFERENCIA_BANCO), "NOSSO" + QString::number(12 + i));
        }
        EXPECT_TRUE(screen.warnings.isEmpty()) << screen.warnings.join('\n').toStdString();
        EXPECT_TRUE(screen.processaEnabled);
    }
}
