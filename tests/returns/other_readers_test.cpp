/*
 * Builds fixed-width return files in memory and runs the PAG-FOR, Unibanco and Safra readers over
 * them. The payments a reader may find are put into a FakeLookup first, the lines go into a
 * FakeScreen, and the reader then fills that screen with rows, a caption and the flag that enables
 * processing. Lines are written as pairs of a position, counted from 1, and a text, 500 characters
 * wide for PAG-FOR and Unibanco and 400 for Safra.
 */
#include "fake_return_screen.h"
#include "platform/rtl/abort.h"
#include "src/returns/other_readers.h"

#include <gtest/gtest.h>

namespace other_readers_test {

using namespace quira::returns;
using namespace quira::returns::test;

namespace {
// Expected status of a row the reader gave no verdict, such as a payment that is only scheduled.
const QString kNotSet = "<não definido>";

// Position 68 picks the caption: "1" is a scheduling confirmation, "2" a payment confirmation, and
// another value such as "X" makes the reader throw. Position 106 must be "1" for a return; "0"
// marks a remittance.
QString pagforHeader(const QString &kind, const QString &file = "1")
{
    return record(500, {{1, "0"}, {68, kind}, {106, file}});
}

// The first letter of the reference picks the lookup: D12 finds electronic item 12 and T40 finds
// transfer 40. Occurrence codes stand two letters each with no separator from 279, so "HFBD" is HF
// and then BD. Dates are year first, and amounts carry two implied decimals: 12345 reads as
// 123.45.
QString pagforDetail(const QString &reference, const QString &forma, const QString &codes,
                     const QString &payDate = "20261216")
{
    return record(500, {{1, "1"}, {3, "000012345678901"}, {18, "FORNECEDOR PAGFOR"},
                        {96, "237"}, {99, "01234"}, {104, "5"}, {105, "0000000067890"},
                        {118, "12"}, {120, reference}, {166, "20261210"},
                        {195, "0000012345"}, {205, "000000000012345"}, {250, "01"},
                        {264, forma}, {266, payDate}, {279, codes}, {416, "TIT-77"}});
}
} // namespace

TEST(Pagfor500Reader, SchedulingConfirmationVerdicts)
{
    FakeLookup lookup;
    lookup.electronic.insert(12, FoundItem{0, 120});
    lookup.electronic.insert(13, FoundItem{0, 130});
    lookup.electronic.insert(14, FoundItem{0, 140});
    // One detail for each outcome: BD alone schedules, HF beside BD counts as paid because money
    // moved outweighs a schedule, and AB refuses. All three items are in the lookup, so the
    // verdicts differ by code alone.
    FakeScreen screen(pagforClosed({pagforHeader("1"), pagforDetail("D12", "01", "BD"),
                       pagforDetail("D13", "01", "HFBD"), pagforDetail("D14", "01", "AB"),
                       record(500, {{1, "9"}})}));
    readPagfor500(screen, lookup);
    ASSERT_EQ(screen.rows.size(), 3u);
    EXPECT_EQ(screen.caption, "Confirmação de Agendamento");
    EXPECT_EQ(screen.value(0, Column::SITUACAO), kNotSet);   // scheduled only
    EXPECT_EQ(screen.value(0, Column::AGENDAMENTO), "1");
    EXPECT_EQ(screen.value(1, Column::SITUACAO), "OK");      // HF judged as paid
    EXPECT_EQ(screen.rows[1].cell(Column::DATA_PAGAMENTO)->toDate(), QDate(2026, 12, 16));
    EXPECT_EQ(screen.value(2, Column::SITUACAO), "REJEITADO");
    EXPECT_TRUE(screen.processaEnabled);                      // a scheduled item was rejected
    EXPECT_EQ(screen.value(0, Column::NUMERO_TITULO), "TIT-77");
    EXPECT_EQ(screen.value(0, Column::VALOR_DOCUMENTO), "123.45");
    EXPECT_EQ(screen.value(0, Column::DATA_VENCIMENTO), "2026-12-10");
}

TEST(Pagfor500Reader, TrackingCodesTransfersAndOtherLetters)
{
    // A tracking code after D is searched without the letter, so DRASTRO123 finds RASTRO123, while
    // XRASTRO9 is searched whole, X included. The payment number comes from a second step through
    // localiza: 600 leads to 88, but 500 has no entry there and stays 0.
    FakeLookup lookup;
    lookup.tracking.insert("RASTRO123", 500);
    lookup.tracking.insert("XRASTRO9", 600);
    lookup.transfers << 40;
    FakeScreen screen(pagforClosed({pagforHeader("2"), pagforDetail("DRASTRO123", "30", "BW"),
                       pagforDetail("T40", "01", "BW"), pagforDetail("XRASTRO9", "30", "BW"),
                       record(500, {{1, "9"}})}));
    screen.localiza.insert(600, "88");
    readPagfor500(screen, lookup);
    ASSERT_EQ(screen.rows.size(), 3u);
    EXPECT_EQ(screen.value(0, Column::NUMERO_PAGAMENTO), "0");  // no item for the modality
    EXPECT_EQ(screen.value(0, Column::ID_TITULO_PAGAR_MODALIDADE), "500");
    EXPECT_EQ(screen.value(1, Column::TIPO), "T");
    EXPECT_EQ(screen.value(1, Column::ID_TITULO_PAGAR_MODALIDADE), "0");
    EXPECT_EQ(screen.value(2, Column::TIPO), "X");
    EXPECT_EQ(screen.value(2, Column::NUMERO_PAGAMENTO), "88");
    EXPECT_EQ(screen.caption, "Confirmação de Pagamentos");
    EXPECT_TRUE(screen.processaEnabled);
}

TEST(Pagfor500Reader, RemittanceAndBadHeader)
{
    // The two refusals differ: a remittance warns the user once and then aborts with EAbort,
    // whereas an unreadable header kind raises a runtime_error.
    FakeLookup lookup;
    FakeScreen remittance({pagforHeader("1", "0"), record(500, {{1, "9"}})});
    EXPECT_THROW(readPagfor500(remittance, lookup), rtl::EAbort);
    EXPECT_EQ(remittance.warnings.size(), 1);
    FakeScreen badKind({pagforHeader("X")});
    EXPECT_THROW(readPagfor500(badKind, lookup), std::runtime_error);
}

TEST(UnibancoReader, KindsOfDetail)
{
    FakeLookup lookup;
    // Item 14 is registered although its record must give no row; its absence then proves that
    // sub-kind 5 is passed over, not that the lookup failed.
    for (qint64 n : {11, 12, 13, 14})
        lookup.electronic.insert(n, FoundItem{n, n * 10});
    // Dates in this kind of detail are day first with two-digit years. The payment date expected
    // below, 2026-12-10, comes from 399 and not from 378.
    const QString type1 = record(500, {{1, "1"}, {165, "FORNECEDOR UM"}, {195, "0123"},
                                       {199, "004567"}, {205, "8"}, {215, "409"}, {273, "11"},
                                       {376, "17"}, {378, "161226"}, {399, "101226"},
                                       {405, "0000000010000"}, {488, "0000000010000"}});
    // Here the date at 351 is year first, so 240513 is 13 May 2024; read day first it would name a
    // different day.
    const QString tax = record(500, {{1, "2"}, {2, "1234"}, {6, "567890"}, {12, "1"},
                                     {13, "CONTRIBUINTE GPS"}, {65, "6"},
                                     {66, "0000000020000"}, {334, "2"}, {351, "240513"},
                                     {357, "12"}, {376, "52"}});
    // Sub-kind 9 keeps its payment number at 231. Its codes are two wide from 378, so the one at
    // 382 is the third, (382 - 378) / 2 + 1, and lands in IR3 even though the second slot is
    // blank.
    const QString noAccount = record(500, {{1, "2"}, {44, "0341"}, {65, "9"},
                                           {66, "0000000030000"}, {100, "161226"},
                                           {106, "SEM CONTA"}, {231, "13"}, {253, "101226"},
                                           {376, "00"}, {378, "AB"}, {382, "CD"}});
    const QString other = record(500, {{1, "2"}, {65, "5"}, {79, "14"}});
    FakeScreen screen({record(500, {{1, "0"}}), type1, tax, other, noAccount, record(500, {{1, "9"}})});
    // A fixed day is passed instead of the clock's, so the outcome is the same whenever the test
    // runs.
    readUnibanco(screen, lookup, QDate(2026, 12, 15));
    ASSERT_EQ(screen.rows.size(), 3u);
    EXPECT_EQ(screen.value(0, Column::SITUACAO), "OK");
    EXPECT_EQ(screen.value(0, Column::DATA_PAGAMENTO), "2026-12-10");
    EXPECT_EQ(screen.rows[0].campoTotal, CampoTotalForm::AccountAndName);
    EXPECT_EQ(screen.value(1, Column::DATA_VENCIMENTO), "2024-05-13");
    EXPECT_EQ(screen.value(1, Column::SITUACAO), "OK");
    EXPECT_EQ(screen.rows[1].campoTotal, CampoTotalForm::Gps);
    // The tax record holds no 409 itself; the reader supplies it.
    EXPECT_EQ(screen.value(1, Column::BANCO), "409");
    EXPECT_EQ(screen.value(2, Column::ID), "4");  // the other sub-kind counted, not found
    EXPECT_EQ(screen.value(2, Column::IR3), "CD");  // codes one after another from 378
    EXPECT_EQ(screen.value(2, Column::SITUACAO), "REJEITADO");
    EXPECT_EQ(screen.value(2, Column::AGENCIA), "");
    EXPECT_EQ(screen.value(2, Column::CODIGO_BANCO), "409");
    EXPECT_TRUE(screen.processaEnabled);
}

namespace {
QString safraDetail(const QString &kind, const QString &number, const QString &op,
                    const QString &r, std::initializer_list<std::pair<int, QString>> more = {})
{
    QString line = record(400, {{1, "1"}, {38, kind}, {39, number.rightJustified(24, '0')},
                                {63, "12345678000199"}, {80, "TITULO0001"}, {108, op},
                                {109, r}, {147, "100324"}, {153, "0000000010000"},
                                {218, "0000000009000"}, {247, "341"}, {250, "0001234"},
                                {260, "0000056789"}, {296, "FORNECEDOR SAFRA"},
                                {385, "150324"}});
    // Overwrites as many characters as it inserts, so the line keeps its width and later fields
    // stay in place. Positions count from 1, hence the minus one.
    for (const auto &[pos, text] : more)
        line.replace(pos - 1, text.size(), text);
    return line;
}
} // namespace

TEST(SafraReader, OperationsCodesAndVerdicts)
{
    FakeLookup lookup;
    for (qint64 n : {1, 2, 3, 4, 5})
        lookup.electronic.insert(n, FoundItem{0, n * 10});
    lookup.transfers << 6;
    // Five details give four rows, because operation K with code 11 makes none. From there on the
    // row index lags the detail number: row 2 is detail 4.
    FakeScreen screen({record(400, {{1, "0"}, {2, "2"}}),
                       safraDetail("D", "1", "L", "00"),
                       safraDetail("D", "2", "L", "12", {{166, "013"}, {169, "014015"}}),
                       safraDetail("D", "3", "K", "11"),
                       safraDetail("D", "4", "C", "00"),
                       safraDetail("T", "6", "L", "00"),
                       record(400, {{1, "9"}})});
    readSafra(screen, lookup);
    ASSERT_EQ(screen.rows.size(), 4u);
    EXPECT_EQ(screen.value(0, Column::SITUACAO), "OK");
    EXPECT_EQ(screen.value(0, Column::DATA_PAGAMENTO), "2024-03-15");
    EXPECT_EQ(screen.value(0, Column::VALOR_PAGAMENTO), "90");
    // A rejection whose remaining codes the bank left blank is a rejection.
    EXPECT_EQ(screen.value(1, Column::SITUACAO), "REJEITADO");
    // The extra codes are three digits wide from 166, so 015 at 172 is the third of them and falls
    // in IR4; the blanks after it leave IR5 empty.
    EXPECT_EQ(screen.value(1, Column::IR4), "015");
    EXPECT_EQ(screen.value(1, Column::IR5), "");
    EXPECT_EQ(screen.value(2, Column::ID), "4");       // K with 11 counted, not looked up
    EXPECT_EQ(screen.value(2, Column::SITUACAO), kNotSet);  // C has no payment date
    // A Safra transfer is shown as X, unlike a PAG-FOR one, which keeps T.
    EXPECT_EQ(screen.value(3, Column::TIPO), "X");
    EXPECT_EQ(screen.value(3, Column::DATA_VENCIMENTO), "2024-03-10");
    EXPECT_EQ(screen.tipo, 0);
    EXPECT_TRUE(screen.processaEnabled);

    FakeScreen remittance({record(400, {{1, "0"}, {2, "1"}}), record(400, {{1, "9"}})});
    EXPECT_THROW(readSafra(remittance, lookup), rtl::EAbort);
}

} // namespace other_readers_test
