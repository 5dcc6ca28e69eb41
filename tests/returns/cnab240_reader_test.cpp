/*
 * Feeds readCnab240 small files of 240-position records, put together by the helpers below, and
 * checks what it leaves on a fake screen. Each run goes the same way: the lines go into a
 * FakeScreen, a FakeLookup holds the items the database would know, and the reader fills rows,
 * caption, tipo, warnings and the processaEnabled flag. The profile passed in decides which bank's
 * files are accepted, how the occurrence codes are judged and where some fields are read. A
 * refused file ends in an exception, and the screen is then checked for what it still shows.
 */
#include "fake_return_screen.h"
#include "platform/rtl/abort.h"
#include "src/common/convert_error.h"
#include "src/returns/cnab240_reader.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace cnab240_reader_test {

using namespace quira::returns;
using namespace quira::returns::test;

namespace {

// A column the reader never set, as opposed to one it set to null, which the tests expect as an
// empty text. The two differ in the date cases below.
const QString kNotSet = "<não definido>";

// Positions in `more` count from 1, as in the banks' layouts: {143, "2"} overwrites index 142 of
// the string.
QString fileHeader(const QString &bank, std::initializer_list<std::pair<int, QString>> more = {})
{
    QString line = record(240, {{1, bank}, {8, "0"}});
    // As many characters are replaced as are put in, so the line keeps its 240 positions as long
    // as the text ends inside it.
    for (const auto &[pos, text] : more)
        line.replace(pos - 1, text.size(), text);
    return line;
}
// Service and forma belong to the lot, not to its items, yet they reach the rows: forma is
// expected in FORMA_PAGAMENTO and, for HSBC, service in TIPO_DOCUMENTO.
QString batchHeader(const QString &bank, const QString &service = "20", const QString &forma = "01")
{
    return record(240, {{1, bank}, {8, "1"}, {10, service}, {12, forma}});
}
// Type "5" closes a lot and "9" the file. The bank put in is 001 whatever the bank of the file, so
// the tests for other banks carry it too; the bank that matters to them is the one in the header.
QString trailer(const QString &type) { return record(240, {{1, "001"}, {8, type}}); }

// The scheduled and the real values differ on purpose of being told apart: date 15/12 and 99.99 at
// 94 and 120, `payDate` and 123.45 at 155 and 163. An expected 123.45 therefore proves that the
// amount was read from 163.
QString segmentA(const QString &bank, const QString &ref, const QString &payDate,
                 const QString &codes)
{
    return record(240, {{1, bank}, {8, "3"}, {14, "A"}, {21, "033"}, {24, "01234"}, {29, "5"},
                        {30, "000000012345"}, {42, "6"}, {44, "FORNECEDOR DE TESTE LTDA"},
                        {74, ref}, {94, "15122026"}, {120, "000000000009999"},
                        {155, payDate}, {163, "000000000012345"}, {231, codes}});
}

// Item n is found as title n * 10 with modality id n * 100, so item 12 must show up as 120 and
// 1200. A number not listed is one the database does not know.
FakeLookup lookupWith(std::initializer_list<qint64> items)
{
    FakeLookup lookup;
    for (qint64 n : items)
        lookup.electronic.insert(n, FoundItem{n * 10, n * 100});
    return lookup;
}

} // namespace

// Code "00" alone does not make a payment: it also needs a real payment date. With a date of zeros
// or blanks both the verdict and the date stay unset, while a scheduled or rejected item has its
// date set to null.
TEST(Cnab240Reader, BrasilVerdictsBySegmentACodeAndDate)
{
    struct Case { QString codes, date, situacao, pagamento, agendamento; };
    const Case cases[] = {
        {"00", "16122026", "OK", "2026-12-16", "0"},
        {"BD", "16122026", kNotSet, "", "1"},   // scheduled only: not paid, no payment date
        {"AB", "16122026", "REJEITADO", "", "0"},
        {"00", "00000000", kNotSet, kNotSet, "0"},
        {"00", "        ", kNotSet, kNotSet, "0"},
    };
    for (const auto &c : cases) {
        FakeScreen screen(cnab240Closed({fileHeader("001"), batchHeader("001"),
                           segmentA("001", "12", c.date, c.codes), trailer("5"), trailer("9")}));
        FakeLookup lookup = lookupWith({12});
        readCnab240(profileBrasil(), screen, lookup);
        ASSERT_EQ(screen.rows.size(), 1u) << c.codes.toStdString();
        EXPECT_EQ(screen.value(0, Column::SITUACAO), c.situacao) << c.codes.toStdString();
        // The cell is read directly because three states matter here: no value set, a null value
        // and a date. The absent case must be tested first, before the value is looked into.
        const auto &pay = screen.rows[0].cell(Column::DATA_PAGAMENTO);
        QString payText = !pay ? kNotSet : pay->isNull() ? "" : pay->toDate().toString(Qt::ISODate);
        EXPECT_EQ(payText, c.pagamento) << c.codes.toStdString();
        EXPECT_EQ(screen.value(0, Column::AGENDAMENTO), c.agendamento);
        // Banco do Brasil's file keeps tipo 0 and can be processed even when its only item is
        // scheduled with "BD"; Itaú's and Santander's readers answer 1 and false to the same code.
        EXPECT_EQ(screen.tipo, 0);
        EXPECT_EQ(screen.caption, "Confirmação de Pagamentos");
        EXPECT_TRUE(screen.processaEnabled);
    }
}

// The reference comes padded with zeros and must still find item 12, while the grid shows it as
// the file wrote it.
TEST(Cnab240Reader, BrasilFillsTheStandardSegmentAColumns)
{
    FakeScreen screen(cnab240Closed({fileHeader("001"), batchHeader("001", "20", "03"),
                       segmentA("001", "0000000012", "16122026", "00"), trailer("5"), trailer("9")}));
    FakeLookup lookup = lookupWith({12});
    readCnab240(profileBrasil(), screen, lookup);
    ASSERT_EQ(screen.rows.size(), 1u);
    EXPECT_EQ(screen.value(0, Column::ID), "1");
    EXPECT_EQ(screen.value(0, Column::FORNECEDOR), "FORNECEDOR DE TESTE LTDA");
    EXPECT_EQ(screen.value(0, Column::BANCO), "033");
    EXPECT_EQ(screen.value(0, Column::AGENCIA), "01234");
    EXPECT_EQ(screen.value(0, Column::DIGITO_AGENCIA), "5");
    EXPECT_EQ(screen.value(0, Column::CONTA_CORRENTE), "000000012345");
    EXPECT_EQ(screen.value(0, Column::NUMERO_PAGAMENTO), "0000000012");  // digits, zeros kept
    // From 000000000012345 at position 163, the last two digits being cents; the 99.99 at 120 must
    // not appear here.
    EXPECT_EQ(screen.value(0, Column::VALOR_PAGAMENTO), "123.45");
    // Taken from the lot header, since segment A is built without it.
    EXPECT_EQ(screen.value(0, Column::FORMA_PAGAMENTO), "03");
    EXPECT_EQ(screen.value(0, Column::NUMERO_TITULO), "120");
    EXPECT_EQ(screen.value(0, Column::ID_TITULO_PAGAR_MODALIDADE), "1200");
    EXPECT_EQ(screen.value(0, Column::CODIGO_BANCO), "001");
    EXPECT_EQ(screen.value(0, Column::TIPO), "D");
    EXPECT_EQ(screen.rows[0].campoTotal, CampoTotalForm::Account);
}

// ID is the item's place among the detail records, not the row's number. For Banco do Brasil item
// 99 takes 1, the J takes 2, the J-52 nothing and item 12 takes 3; for Itaú the J-52 takes 3 and
// item 12 moves to 4. Neither reader makes a row of the J-52.
TEST(Cnab240Reader, UnknownItemsAndJ52LeaveGapsOnlyWhereTheBankCountsThem)
{
    const QString j = record(240, {{1, "001"}, {8, "3"}, {14, "J"}, {18, "341"}, {62, "CEDENTE"},
                                   {92, "10122026"}, {100, "000000000005000"}, {145, "16122026"}, {153, "000000000005000"},
                                   {183, "13"}, {231, "00"}});
    // Differs from a plain J by the "52" at 18, where the J above has its bar code, and carries no
    // reference at 183.
    const QString j52 = record(240, {{1, "001"}, {8, "3"}, {14, "J"}, {18, "52"}, {231, "00"}});
    const QStringList lines = cnab240Closed({fileHeader("001"), batchHeader("001"),
                               segmentA("001", "99", "16122026", "00"),  // not in the database
                               j, j52, segmentA("001", "12", "16122026", "00"),
                               trailer("5"), trailer("9")});
    FakeLookup lookup = lookupWith({12, 13});
    FakeScreen brasil(lines);
    readCnab240(profileBrasil(), brasil, lookup);
    ASSERT_EQ(brasil.rows.size(), 2u);
    EXPECT_EQ(brasil.value(0, Column::ID), "2");  // the unknown item still counts
    EXPECT_EQ(brasil.value(1, Column::ID), "3");  // the J-52 does not

    // Itaú's reader refuses a file headed 001, so the bank is changed at the start of each line.
    // The code has the same length, so no other field moves, and the list is copied because
    // replaceInStrings changes the one it is called on.
    FakeScreen itau(QStringList(lines).replaceInStrings(QRegularExpression("^001"), "341"));
    readCnab240(profileItau(), itau, lookup);
    ASSERT_EQ(itau.rows.size(), 2u);
    EXPECT_EQ(itau.value(1, Column::ID), "4");  // Itaú counts the J-52 as a J record
}

// The same detail sits on the second line of both files: with a line after it, it gives a row; as
// the last line, it is passed over without an error. The short file goes to the screen without
// cnab240Closed.
TEST(Cnab240Reader, StopsOnceTheDetailsLeaveRoomForHeaderAndTrailer)
{
    FakeLookup lookup = lookupWith({12});
    FakeScreen threeLines(cnab240Closed({batchHeader("001"), segmentA("001", "12", "16122026", "00"), trailer("9")}));
    readCnab240(profileBrasil(), threeLines, lookup);
    EXPECT_EQ(threeLines.rows.size(), 1u);
    FakeScreen twoLines({batchHeader("001"), segmentA("001", "12", "16122026", "00")});
    readCnab240(profileBrasil(), twoLines, lookup);
    EXPECT_EQ(twoLines.rows.size(), 0u);
}

// One paid item is enough to make the file a confirmation of payments, even beside a scheduled
// one. A rejection leaves it a scheduling confirmation but enables processing; with nothing but
// "BD" there is nothing to process.
TEST(Cnab240Reader, ItauConfirmationKindFollowsTheCodes)
{
    struct Case { QStringList codes; int tipo; QString caption; bool enabled; QString situacao; };
    const Case cases[] = {
        {{"BD", "BD"}, 1, "Confirmação de Agendamento", false, kNotSet},
        {{"BD", "RJ"}, 1, "Confirmação de Agendamento", true, "REJEITADO"},
        {{"BD", "00"}, 0, "Confirmação de Pagamentos", true, "OK"},
    };
    for (const auto &c : cases) {
        FakeScreen screen(cnab240Closed({fileHeader("341"), batchHeader("341"),
                           segmentA("341", "12", "16122026", c.codes[0]),
                           segmentA("341", "13", "16122026", c.codes[1]), trailer("5"), trailer("9")}));
        FakeLookup lookup = lookupWith({12, 13});
        readCnab240(profileItau(), screen, lookup);
        ASSERT_EQ(screen.rows.size(), 2u);
        EXPECT_EQ(screen.tipo, c.tipo);
        EXPECT_EQ(screen.caption, c.caption);
        EXPECT_EQ(screen.processaEnabled, c.enabled);
        EXPECT_EQ(screen.value(1, Column::SITUACAO), c.situacao);
        // The first item is "BD" in all three cases and stays marked as scheduled, also in the
        // file captioned as payments.
        EXPECT_EQ(screen.value(0, Column::AGENDAMENTO), "1");
    }
}

// Itaú's SISPAG segment A, positions 24-43 for a credit in another bank (note 11 of
// Itaú's layout 080): agency 24-28, blank 29, account 30-41, blank 42, DAC 43; "if the
// DAC has two characters, the first goes at 42 and the second at 43".
TEST(Cnab240Reader, ItauReadsTheAccountDigitWhereTheBankPutsIt)
{
    struct Case { QString at42, at43, digit; };
    // A blank at 42 must be dropped, giving "4" and not " 4"; when both positions are filled they
    // are joined in order, "1" and "X" giving "1X".
    const Case cases[] = {{" ", "4", "4"}, {"1", "X", "1X"}};
    for (const Case &c : cases) {
        // Built here and not by segmentA, which fills 29 and 42 with digits and leaves 43 blank.
        const QString a = record(240, {{1, "341"}, {8, "3"}, {14, "A"}, {21, "033"}, {24, "00350"}, {29, " "},
                                       {30, "000000012345"}, {42, c.at42}, {43, c.at43},
                                       {44, "FAVORECIDO"}, {74, "12"}, {94, "15122026"},
                                       {120, "000000000009999"}, {155, "16122026"},
                                       {163, "000000000009999"}, {231, "00"}});
        FakeScreen screen(cnab240Closed({fileHeader("341"), batchHeader("341"), a, trailer("5"), trailer("9")}));
        FakeLookup lookup = lookupWith({12});
        readCnab240(profileItau(), screen, lookup);
        ASSERT_EQ(screen.rows.size(), 1u) << c.digit.toStdString();
        EXPECT_EQ(screen.value(0, Column::DIGITO_CONTA_CORRENTE), c.digit);
        EXPECT_EQ(screen.value(0, Column::CONTA_CORRENTE), "000000012345");
        EXPECT_EQ(screen.value(0, Column::AGENCIA), "00350");
        EXPECT_EQ(screen.value(0, Column::DIGITO_AGENCIA), "");  // Itaú leaves 29 blank
    }
}

// Positions 1-3 of the header name the bank whose file it is. Read by another bank's
// reader, its items would be found by our numbers and judged by that bank's codes.
TEST(Cnab240Reader, ANamedBanksReaderRefusesAnotherBanksFileTheGenericOneReadsAny)
{
    struct Case { const Cnab240Profile *profile; QString own, name; };
    const Case cases[] = {
        {&profileBrasil(), "001", "Banco do Brasil"}, {&profileBradescoCnab240(), "237", "Bradesco"},
        {&profileSantander(), "033", "Santander"},    {&profileItau(), "341", "Itaú"},
        {&profileReal(), "356", "Real"},              {&profileHsbc(), "399", "HSBC"},
    };
    // One header has to suit all the profiles: Santander's reader refuses a "1" at 143 as a
    // remittance, and HSBC's takes a "1" at 181 for a consistency file, so both positions get "2".
    auto file = [](const QString &bank) {
        return cnab240Closed({fileHeader(bank, {{143, "2"}, {181, "2"}}), batchHeader(bank),
                              segmentA(bank, "12", "16122026", "00"), trailer("5"), trailer("9")});
    };
    for (const Case &c : cases) {
        // Itaú's file is the foreign one for the other five banks; Itaú itself needs another, or
        // the file would be its own.
        const QString other = c.own == "341" ? "001" : "341";
        FakeScreen foreign(file(other));
        // Item 12 is known, so the empty grid checked below comes from the refusal and not from a
        // search that found nothing.
        FakeLookup lookup = lookupWith({12});
        EXPECT_THROW(readCnab240(*c.profile, foreign, lookup), rtl::EAbort) << c.name.toStdString();
        // The four values go in by a single arg call, which does not look for place markers inside
        // the texts already inserted, such as the path.
        EXPECT_EQ(foreign.warnings,
                  QStringList{QString("Atenção! O arquivo \"%1\" é um retorno do banco \"%2\" e não pode ser "
                                      "processado no retorno do %3 (%4).")
                                  .arg(foreign.filePath(), other, c.name, c.own)});
        EXPECT_TRUE(foreign.rows.empty());
        EXPECT_FALSE(foreign.processaEnabled);

        FakeScreen own(file(c.own));
        readCnab240(*c.profile, own, lookup);
        EXPECT_TRUE(own.warnings.isEmpty()) << own.warnings.join('\n').toStdString();
        EXPECT_EQ(own.rows.size(), 1u) << c.name.toStdString();
    }
    // 748 has no reader of its own among the cases above, yet the generic one must take it as it
    // takes the others.
    for (const char *bank : {"001", "341", "748"}) {
        FakeScreen any(file(bank));
        FakeLookup lookup = lookupWith({12});
        readCnab240(profileCnab240(), any, lookup);
        EXPECT_TRUE(any.warnings.isEmpty()) << bank;
        EXPECT_EQ(any.rows.size(), 1u) << bank;
    }
}

TEST(Cnab240Reader, ItauTaxWithoutBarCodeReadsThePublishedAmountPositions)
{
    // Both amounts have 14 digits, each with a digit right behind it. Reading 15 would take in the
    // "9" at 58 and turn 100.00 into 1000.09, or the first digit of the date at 100 and turn
    // 105.50 into 1055.01.
    const QString n = record(240, {{1, "341"}, {8, "3"}, {14, "N"}, {18, "01"},
                                   {44, "00000000010000"}, {58, "9"}, {86, "00000000010550"},
                                   {100, "16122026"}, {166, "CONTRIBUINTE"}, {196, "12"},
                                   {231, "00"}});
    FakeScreen screen(cnab240Closed({fileHeader("341"), batchHeader("341", "22", "17"), n, trailer("5"), trailer("9")}));
    FakeLookup lookup = lookupWith({12});
    readCnab240(profileItau(), screen, lookup);
    ASSERT_EQ(screen.rows.size(), 1u);
    // The value is compared as a number turned into text, so the zeros at the end of the cents are
    // gone: 100.00 shows as "100" and 105.50 as "105.5".
    EXPECT_EQ(screen.value(0, Column::VALOR_DOCUMENTO), "100");
    EXPECT_EQ(screen.value(0, Column::VALOR_PAGAMENTO), "105.5");
    EXPECT_EQ(screen.value(0, Column::FORNECEDOR), "CONTRIBUINTE");
    EXPECT_EQ(screen.value(0, Column::SITUACAO), "OK");
}

// The file is Itaú's in both runs; only the bank at 18 changes. With 341 there, the agency at 38
// is used and the row takes the Account form; with 237 the same digits are ignored and the row
// goes by name.
TEST(Cnab240Reader, SegmentOTakesTheAccountOnlyFromTheReadersOwnBank)
{
    auto segmentO = [](const QString &barBank) {
        return record(240, {{1, "341"}, {8, "3"}, {14, "O"}, {18, barBank}, {38, "1234"},
                            {42, "0056789"}, {66, "CONCESSIONARIA"}, {96, "10122026"},
                            {122, "000000000002000"}, {137, "16122026"}, {175, "12"}, {231, "00"}});
    };
    for (const auto &[bank, form, agencia] :
         {std::tuple{QString("341"), CampoTotalForm::Account, QString("1234")},
          std::tuple{QString("237"), CampoTotalForm::Name, QString("")}}) {
        FakeScreen screen(cnab240Closed({fileHeader("341"), batchHeader("341"), segmentO(bank), trailer("5"), trailer("9")}));
        FakeLookup lookup = lookupWith({12});
        readCnab240(profileItau(), screen, lookup);
        ASSERT_EQ(screen.rows.size(), 1u);
        EXPECT_EQ(screen.rows[0].campoTotal, form);
        EXPECT_EQ(screen.value(0, Column::AGENCIA), agencia);
    }
}

// A scheduling confirmation's "BD" ("Inclusão Efetuada com Sucesso") is the bank taking
// the payment in, not refusing it.
TEST(Cnab240Reader, SantanderRefusesARemittanceAndSchedulesWithoutPayment)
{
    // The "1" at 143 alone must cause the refusal: the lot has no items, and the bank is
    // Santander's own.
    FakeScreen remittance(cnab240Closed({fileHeader("033", {{143, "1"}}), batchHeader("033"), trailer("9")}));
    FakeLookup lookup = lookupWith({12});
    EXPECT_THROW(readCnab240(profileSantander(), remittance, lookup), rtl::EAbort);
    EXPECT_EQ(remittance.warnings,
              QStringList{"Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"});
    EXPECT_TRUE(remittance.rows.empty());
    EXPECT_FALSE(remittance.processaEnabled);

    FakeScreen noPayment(cnab240Closed({fileHeader("033", {{143, "2"}}), batchHeader("033"),
                          segmentA("033", "12", "16122026", "BD"), trailer("5"), trailer("9")}));
    readCnab240(profileSantander(), noPayment, lookup);
    ASSERT_EQ(noPayment.rows.size(), 1u);
    EXPECT_EQ(noPayment.value(0, Column::SITUACAO), kNotSet);
    EXPECT_EQ(noPayment.value(0, Column::AGENDAMENTO), "1");
    EXPECT_EQ(noPayment.tipo, 1);
    EXPECT_FALSE(noPayment.processaEnabled);
}

TEST(Cnab240Reader, HsbcConsistencyFileAndTransferBatch)
{
    // The "77" at 120 lies just before the amount, which starts at 122 in this record. Were it
    // read as part of the amount, 123.45 would become 7700000000123.45.
    auto hsbcA = [](const QString &ref, const QString &code) {
        return record(240, {{1, "399"}, {8, "3"}, {14, "A"}, {21, "399"}, {24, "00123"},
                            {30, "000000004567"}, {42, "8"}, {44, "FAVORECIDO"}, {74, ref},
                            {94, "16122026"}, {120, "77"}, {122, "0000000012345"}, {231, code}});
    };
    FakeLookup lookup = lookupWith({12});
    // Number 40 is known only as a transfer, so its row can exist only if the reader searches the
    // transfers for the lot of service "50".
    lookup.transfers << 40;
    // The second lot header follows the first lot's item with no trailer between them, so the
    // service must change at the header itself.
    FakeScreen consistency(cnab240Closed({fileHeader("399", {{181, "1"}}), batchHeader("399", "20"),
                            hsbcA("12", "BD"), batchHeader("399", "50"), hsbcA("40", "BD"),
                            trailer("5"), trailer("9")}));
    readCnab240(profileHsbc(), consistency, lookup);
    ASSERT_EQ(consistency.rows.size(), 2u);
    EXPECT_EQ(consistency.caption, "Consistência de Arquivo");
    EXPECT_EQ(consistency.tipo, 1);
    EXPECT_FALSE(consistency.processaEnabled);
    EXPECT_EQ(consistency.value(0, Column::VALOR_DOCUMENTO), "123.45");  // 120-121 left out
    EXPECT_EQ(consistency.value(0, Column::TIPO_DOCUMENTO), "20");
    EXPECT_EQ(consistency.value(0, Column::IR2), kNotSet);
    EXPECT_EQ(consistency.value(1, Column::TIPO), "T");
    // A transfer shows its own number, not ten times it as an electronic item does, and has 0 for
    // a modality id.
    EXPECT_EQ(consistency.value(1, Column::NUMERO_TITULO), "40");
    EXPECT_EQ(consistency.value(1, Column::ID_TITULO_PAGAR_MODALIDADE), "0");

    // This header ends at position 100, before the 181 that marks the kind of file above. The
    // error expected is a conversion error, not the EAbort of a refused file, and processing must
    // stay disabled.
    FakeScreen badHeader({record(100, {{1, "399"}})});
    EXPECT_THROW(readCnab240(profileHsbc(), badHeader, lookup), quira::common::EConvertError);
    EXPECT_FALSE(badHeader.processaEnabled);
}

// The letter in "D0000012" must not keep item 12 from being found by either reader. Only the
// number shown differs: Bradesco's gives "12", while Banco do Brasil's drops the letter and keeps
// the zeros, "0000012".
TEST(Cnab240Reader, BradescoDropsTheTypeLetterAndLeadingZeros)
{
    FakeLookup lookup = lookupWith({12});
    struct Case { const Cnab240Profile *profile; QString bank, expected; };
    for (const auto &[profile, bank, expected] :
         {Case{&profileBradescoCnab240(), "237", "12"}, Case{&profileBrasil(), "001", "0000012"}}) {
        FakeScreen screen(cnab240Closed({fileHeader(bank), batchHeader(bank),
                           segmentA(bank, "D0000012", "16122026", "00"), trailer("5"), trailer("9")}));
        readCnab240(*profile, screen, lookup);
        ASSERT_EQ(screen.rows.size(), 1u);
        EXPECT_EQ(screen.value(0, Column::NUMERO_PAGAMENTO), expected);
    }
}

TEST(Cnab240Reader, HostileFilesGiveAClearErrorOrNoRow)
{
    FakeLookup lookup = lookupWith({12});
    // A file with no lines is no error: the reader returns normally and the grid stays empty.
    FakeScreen empty(QStringList{});
    readCnab240(profileBrasil(), empty, lookup);
    EXPECT_TRUE(empty.rows.empty());

    // A record cut inside its amounts gets no verdict from what is left of them.
    FakeScreen truncated(cnab240Closed({fileHeader("001"), batchHeader("001"), segmentA("001", "12", "16122026", "00").left(170),
                                        trailer("5"), trailer("9")}));
    readCnab240(profileBrasil(), truncated, lookup);
    EXPECT_TRUE(truncated.rows.empty());
    EXPECT_FALSE(truncated.processaEnabled);
    ASSERT_EQ(truncated.warnings.size(), 1);
    EXPECT_TRUE(truncated.warnings[0].contains("linha 3: registro cortado, com 170 das 240 posições do leiaute"));

    // A path that cannot be opened ends in a runtime_error, not in an empty grid that would look
    // like a file without items.
    FakeScreen missing;
    missing.setPath("/nao/existe/retorno.ret");
    EXPECT_THROW(readCnab240(profileItau(), missing, lookup), std::runtime_error);

    QString binary;
    for (int i = 0; i < 2000; ++i)
        binary.append(QChar(char16_t((i * 37) % 256)));
    FakeScreen garbage({binary, binary, binary});
    EXPECT_THROW(readCnab240(profileItau(), garbage, lookup), rtl::EAbort);
    EXPECT_TRUE(garbage.rows.empty());
    // Only the complaint about the characters is expected: it must come before the bank in the
    // header is judged, or the clerk would be told of a foreign bank's file.
    ASSERT_EQ(garbage.warnings.size(), 1);
    EXPECT_TRUE(garbage.warnings[0].endsWith("não é um arquivo de retorno: a linha 1 tem caracteres que não são texto."));
}

// The payee's CPF or CNPJ of a credit is in the segment B that follows its segment A: the
// grid's column shows it as the file carries it.
TEST(Cnab240Reader, TheCpfCnpjColumnShowsTheDocumentOfTheSegmentB)
{
    // The segment B has no reference of its own; it belongs to the segment A just before it and
    // must add no row, hence two rows for three details.
    const QString b = record(240, {{1, "341"}, {8, "3"}, {14, "B"}, {18, "2"}, {19, "04252011000110"}});
    for (const Cnab240Profile *profile : {&profileItau(), &profileCnab240()}) {
        SCOPED_TRACE(profile->name);
        FakeScreen screen(cnab240Closed({fileHeader("341", {{143, "2"}}), batchHeader("341"), segmentA("341", "12", "16122026", "00"),
                           b, segmentA("341", "13", "16122026", "00"), trailer("5"), trailer("9")}));
        FakeLookup lookup = lookupWith({12, 13});
        readCnab240(*profile, screen, lookup);
        ASSERT_EQ(screen.rows.size(), 2u);
        EXPECT_EQ(screen.value(0, Column::CGC), "04252011000110");
        // The document must not carry over from the item before.
        EXPECT_EQ(screen.value(1, Column::CGC), "");  // no segment B follows it
    }
}

} // namespace cnab240_reader_test
