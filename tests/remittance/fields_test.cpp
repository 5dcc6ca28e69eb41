/*
 * Checks the text helpers and record tables that bank files are built from, mostly by holding one
 * path against another: an appending or in-place function must give the text of the function that
 * returns it, or of Qt's formatter. The RecordTables tests build small records from fields whose
 * positions count from 1, write them from a context, and look at both the line and the faults
 * noted. The tests share no state, so their order does not matter.
 */
#include "src/remittance/fields.h"
#include "src/remittance/row_fields.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quira::remittance;
namespace records = quira::records;
using rtl::Currency;

// Zeros go on the left and blanks on the right, and a value wider than its field comes back whole:
// "12345" in width 3 stays as it is. Blanks in the input count as characters, so " 1 " in width 4
// gets one zero.
TEST(FieldToolkit, FillsPadAndNeverCut)
{
    struct Case { QString in; int width; QString zeros; QString blanks; };
    const Case cases[] = {
        {"12345", 3, "12345", "12345"},
        {"7", 3, "007", "7  "},
        {"", 2, "00", "  "},
        {"AB", 4, "00AB", "AB  "},
        {" 1 ", 4, "0 1 ", " 1  "},
        {"ção", 5, "00ção", "ção  "},
        {"abc", 3, "abc", "abc"},
        {QString(), 3, "000", "   "},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CompletaZeros(c.in, c.width), c.zeros) << c.in.toStdString();
        EXPECT_EQ(CompletaEspacos(c.in, c.width), c.blanks) << c.in.toStdString();
        QString inPlace = c.in;
        zeroFillInPlace(inPlace, c.width);
        EXPECT_EQ(inPlace, c.zeros) << c.in.toStdString();
    }
    EXPECT_EQ(Espacos(3), "   ");
    EXPECT_EQ(Espacos(-1), "");
}

TEST(FieldToolkit, FoldingKeepsTheLength)
{
    const QString in = QStringLiteral("Ação Ribeirão ÇÉ ü \"x\" 'y'");
    const QString out = TiraAcentos(in);
    EXPECT_EQ(out.size(), in.size());
    EXPECT_TRUE(out.startsWith(QStringLiteral("Acao Ribeirao CE ")));
}

TEST(FieldToolkit, TheFieldsFoldingIsTheSharedOne)
{
    QString everyLatin;
    for (char16_t c = 0x20; c < 0x200; ++c)
        everyLatin += QChar(c);
    QString everyAscii;
    for (char16_t c = 0; c < 0x80; ++c)
        everyAscii += QChar(c);
    for (const QString &text : {everyLatin, everyAscii, QStringLiteral("plain text"), QStringLiteral("\u201Caspas\u201D \u2020 ã"),
                                QString(), QStringLiteral(""), QStringLiteral("RUA SÃO JOÃO"), QStringLiteral("ação \u2020"),
                                QStringLiteral("a\u2020ç"), QStringLiteral("ÁÉÍ"), QStringLiteral("plain \u01FF"),
                                QStringLiteral("Rua das Flores, 12 - apto b"), QStringLiteral("ABC 123"),
                                QStringLiteral("straße"), QStringLiteral("joão `~^ z"), QStringLiteral("\t\x7F")})
    {
        EXPECT_EQ(foldText(text), TiraAcentos(text)) << text.toStdString();
        EXPECT_EQ(foldedUpperText(text), upperText(foldText(text))) << text.toStdString();
        // QString compares a null and an empty string as equal, so the null has to be checked by
        // itself.
        EXPECT_EQ(foldedUpperText(text).isNull(), text.isNull()) << text.toStdString();
    }
}

TEST(FieldToolkit, UpperCaseIsTheGeneralOne)
{
    // Some capitals need care: ß becomes SS, so the text grows, and the capital of ÿ lies outside
    // Latin-1.
    for (const QString text : {"", "ABC 123", "abc", "Rua das Flores, 12 - apto b", "joão ação", "straße",
                               "ÿ and ǆ", "mixed Case @ email.com", "ÇÃO já"}) {
        const QString keep = text;
        EXPECT_EQ(upperText(text), text.toUpper()) << text.toStdString();
        EXPECT_EQ(text, keep);
    }
}

TEST(FieldToolkit, DigitsTaxNumbersAndPostalCodes)
{
    EXPECT_EQ(SomenteNumeros("123.456.789-09"), "12345678909");
    EXPECT_EQ(SomenteNumeros("abc"), "");
    EXPECT_EQ(SomenteLetrasNumeros("ABC-1D.23 é"), "ABC1D23");
    EXPECT_EQ(CNPJNumerico("11.222.333/0001-81"), "11222333000181");
    // Short numbers are filled with zeros on the left: a CPF of 11 digits gets three to reach the
    // 14 of a CNPJ, and a text without digits gives zeros throughout.
    EXPECT_EQ(CNPJNumerico("123.456.789-09"), "00012345678909");
    EXPECT_EQ(CNPJNumerico(""), "00000000000000");
    EXPECT_EQ(CEPNumerico("14010-100"), "14010100");
    EXPECT_EQ(CEPNumerico("1310-100"), "01310100");
    EXPECT_EQ(CEPNumerico("-"), "00000000");
}

TEST(FieldToolkit, AmountsInCentsRoundHalfAwayFromZero)
{
    struct Case { const char *amount; const char *cents; };
    // Rounding is done once, on the full amount: 0.005 is half a cent and gives 1, while 0.0049
    // gives 0, though rounding it first to three decimals would give 1. For -2.345 the half moves
    // away from zero, to -235.
    const Case cases[] = {{"1234.5", "123450"}, {"0.05", "5"}, {"0.005", "1"},
                          {"0.0049", "0"},      {"100.004", "10000"}, {"-2.345", "-235"}};
    for (const auto &c : cases)
        EXPECT_EQ(centsText(*Currency::parse(c.amount)), c.cents) << c.amount;
}

TEST(FieldToolkit, DatesAndMissingDates)
{
    EXPECT_EQ(dateDDMMYYYY(QDate(2026, 3, 4)), "04032026");
    EXPECT_EQ(dateYYYYMMDD(QDate(2026, 3, 4)), "20260304");
    EXPECT_EQ(dateDDMMYYYY(QDate()), "00000000");
    EXPECT_EQ(timeHHMMSS(QTime(9, 5, 7)), "090507");
}

// The layouts append their dates where they write them: each appended text is the one
// its format gives, for dates of every kind of year and none.
TEST(FieldToolkit, AppendedDatesAreTheTextsTheirFormatsGive)
{
    // Besides ordinary and leap dates, these hold a missing date and years that do not fill, or do
    // not fit, four digits.
    const QDate dates[] = {QDate(), QDate(2026, 12, 14), QDate(2000, 2, 29), QDate(1997, 10, 7), QDate(2009, 1, 5),
                           QDate(999, 1, 2), QDate(10000, 3, 4), QDate(-44, 5, 6), QDate(1000, 1, 1)};
    const struct {
        void (*append)(QString &, const QDate &);
        QString (*format)(const QDate &);
    } formats[] = {{appendDDMMYYYY, dateDDMMYYYY}, {appendYYYYMMDD, dateYYYYMMDD}, {appendDDMMYY, dateDDMMYY},
                   {appendYYMMDD, dateYYMMDD}};
    for (const QDate &date : dates)
        for (const auto &f : formats) {
            QString text = QStringLiteral("x");
            f.append(text, date);
            EXPECT_EQ(text, QStringLiteral("x") + f.format(date)) << qPrintable(date.toString(Qt::ISODate));
        }
}

// The clock and the postal code are written for every item from digits; each must give
// what the locale's formatter and CEPNumerico give.
TEST(FieldToolkit, TimesAndPostalCodesFromDigitsAreTheGeneralOnes)
{
    // The last three are not valid times, for which toString gives an empty string, so nothing may
    // follow the x. 23:59:59.999 has to be cut to its seconds, not rounded up.
    const QTime times[] = {QTime(0, 0), QTime(9, 5, 7), QTime(10, 30, 45), QTime(23, 59, 59, 999),
                           QTime(12, 0, 0, 1), QTime(), QTime(24, 0), QTime(7, 60)};
    for (const QTime &t : times) {
        QString hhmm = QStringLiteral("x");
        appendTimeDigits(hhmm, t, false);
        EXPECT_EQ(hhmm, QStringLiteral("x") + t.toString(QStringLiteral("HHmm"))) << t.toString().toStdString();
        EXPECT_EQ(timeHHMMSS(t), t.toString(QStringLiteral("HHmmss"))) << t.toString().toStdString();
    }
    // These vary the count of digits against the widths 8 and 14, from none to nineteen, with
    // leading zeros and digits of another script among them. Agreement with the general function
    // is all that is asked.
    const char *const ceps[] = {"14010-100", "1310-100", "-",          "",         "00000-000", "00001-234",
                                "123456789", "0123456789", "CEP 01.310-200", "abc", "١٢٣٤٥-٦٧٨ 9", "  05 ",
                                "11.444.777/0001-61", "123.456.789-09", "0001234567890123456"};
    for (const char *raw : ceps) {
        const QString text = QString::fromUtf8(raw);
        QString cep = text;
        quira::common::digitsAsNumberInPlace(cep, 8);
        EXPECT_EQ(cep, CEPNumerico(text)) << raw;
        QString cnpj = text;
        quira::common::digitsAsNumberInPlace(cnpj, 14);
        EXPECT_EQ(cnpj, CNPJNumerico(text)) << raw;
    }
    QString null;
    quira::common::digitsAsNumberInPlace(null, 8);
    EXPECT_EQ(null, CEPNumerico(QString()));
}

TEST(FieldToolkit, BarCodeCheckDigitAndParts)
{
    // Itaú's published example bar code: 341 9 1 ... (check digit at position 5).
    const QString code = QStringLiteral("34191100100000123451234567890123456789012345");
    // By the slip's modulus 11, with weights 2 to 9 repeating from the right over the other 43
    // digits, the sum is 693, or 63 times 11; remainder 0 gives the digit 1, which is what
    // position 5 holds.
    EXPECT_EQ(DigitoCodigoBarras(code), code.mid(4, 1).toInt());
    const BarCodeParts p = splitBarCode(code);
    EXPECT_EQ(p.bank, "341");
    EXPECT_EQ(p.currency, "9");
    EXPECT_EQ(p.dueFactor, "1001");
    EXPECT_EQ(p.amount, "0000012345");
    EXPECT_EQ(p.freeField, "1234567890123456789012345");
    EXPECT_TRUE(splitBarCode("123").bank.isEmpty());
    // Remainders 0, 1 and 10 give 1.
    EXPECT_GE(DigitoCodigoBarras(""), 1);
}

TEST(FieldToolkit, TypedLineGivesTheBarCode)
{
    // Fields of the typed line carry the bar code in the order bank+currency, free
    // field in three parts with their digits, general digit, factor and amount.
    const QString bar = QStringLiteral("34191100100000123451234567890123456789012345");
    // This makes 47 digits: blocks of 10, 11 and 11, the general digit, and 14 for factor and
    // amount. The three block digits are plain zeros, not computed ones, so the conversion must
    // drop them without checking them, which leaves the 44 of the bar code.
    const QString line = bar.mid(0, 4) + bar.mid(19, 5) + "0" + bar.mid(24, 10) + "0"
        + bar.mid(34, 10) + "0" + bar.mid(4, 1) + bar.mid(5, 14);
    EXPECT_EQ(barCodeFromTypedLine(line), bar);
    EXPECT_EQ(barCodeFromTypedLine("1"), "");
}

namespace {
struct Ctx { QString v; };
QString valueOf(const Ctx &c) { return c.v; }
}

// One value goes to both fields. "12" fits: the number becomes 0012 and the text gets two blanks.
// "123456" is too long for either 4-wide field, but only the number is noted, since the text field
// is declared with Cut and loses its end unreported.
TEST(RecordTables, AValueThatDoesNotFitIsReportedAndTheWidthHolds)
{
    using F = RowFields<Ctx>;
    const records::ComposedRecord<Ctx> t("teste", 10,
        {F::constant(1, 2, "AB"), F::number(3, 6, valueOf, "VALOR", Digits), F::text(7, 10, valueOf, "TEXTO", Cut)});
    Overflows over;
    EXPECT_EQ(t.write({"12"}, &over), "AB001212  ");
    EXPECT_TRUE(over.empty());
    const QString line = t.write({"123456"}, &over);
    EXPECT_EQ(line.size(), 10);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].field, "VALOR");
    EXPECT_EQ(over[0].width(), 4);
    EXPECT_EQ(over[0].length, 6);
}

namespace {
// The part is pointed at, not owned; null stands for no part.
struct PartCtx {
    const records::Record<PartCtx> *part = nullptr;
};
const records::Record<PartCtx> *partOf(const PartCtx &c) { return c.part; }
}

// A part is fitted to its field as a value is: cut with an overflow noted when longer
// (numbers keep their low-order end), filled when shorter, blanks or zeros when there is
// none; the constants and runs around it keep their places.
TEST(RecordTables, APartIsFittedToItsFieldAsAValueIs)
{
    using T = records::ComposedRecord<PartCtx>;
    using F = RowFields<PartCtx>;
    const T two("dois", 2, {F::constant(1, 2, "12")});
    const T four("quatro", 4, {F::constant(1, 4, "1234")});
    const T six("seis", 6, {F::constant(1, 6, "123456")});
    // Makes the same part field, positions 3 to 6, in either kind, because the kind decides which
    // end is filled or cut.
    auto partAt = [](records::Kind kind) {
        records::Field<PartCtx> f = F::part(3, 6, partOf, "PARTE");
        f.shape.kind = kind;
        return f;
    };
    const T numeric("numérico", 9,
                    {F::constant(1, 2, "AB"), partAt(records::Kind::Numeric), F::zeros(7, 7), F::blanks(8, 9)});
    const T text("texto", 9,
                 {F::constant(1, 2, "AB"), partAt(records::Kind::Alphanumeric), F::zeros(7, 7), F::blanks(8, 9)});
    // In the 4-wide field the part 123456 keeps 3456 as a number and 1234 as text, and both note
    // the length 6; the part 12 becomes 0012, or 12 and two blanks.
    const struct {
        const T *part;
        const char *numeric;
        const char *text;
        int overflow;  // the part's length noted, 0 for none
    } cases[] = {
        {nullptr, "AB00000  ", "AB    0  ", 0},
        {&two, "AB00120  ", "AB12  0  ", 0},
        {&four, "AB12340  ", "AB12340  ", 0},
        {&six, "AB34560  ", "AB12340  ", 6},
    };
    for (const auto &c : cases) {
        for (const auto &[table, expected] : {std::pair{&numeric, c.numeric}, std::pair{&text, c.text}}) {
            Overflows over;
            // The record starts after this x, yet its positions must count from its own start: an
            // overflow is still expected to say 3.
            QString line = QStringLiteral("x");
            table->appendTo(line, {c.part}, &over);
            EXPECT_EQ(line, QStringLiteral("x") + QString::fromUtf8(expected)) << table->name();
            EXPECT_EQ(table->write({c.part}), QString::fromUtf8(expected));
            ASSERT_EQ(over.size(), c.overflow ? 1u : 0u) << expected;
            if (c.overflow) {
                EXPECT_EQ(over[0].field, "PARTE");
                EXPECT_EQ(over[0].from, 3);
                EXPECT_EQ(over[0].length, c.overflow);
            }
        }
    }
}

// A table is checked when it is built, so a wrong layout throws before any line is written. The
// four cases leave position 3 uncovered, cover position 2 twice, end at 2 of 5, and put three
// characters in two positions.
TEST(RecordTables, GapsOverlapsAndWrongTotalsAreRefused)
{
    using T = records::ComposedRecord<Ctx>;
    using F = RowFields<Ctx>;
    EXPECT_THROW(T("gap", 4, {F::constant(1, 2, "AB"), F::constant(4, 4, "C")}), std::logic_error);
    EXPECT_THROW(T("overlap", 3, {F::constant(1, 2, "AB"), F::constant(2, 3, "CD")}), std::logic_error);
    EXPECT_THROW(T("short", 5, {F::constant(1, 2, "AB")}), std::logic_error);
    EXPECT_THROW(T("constant", 2, {F::constant(1, 2, "ABC")}), std::logic_error);
}

TEST(FieldToolkit, TheLengthsToldAreThoseOfTheTextsWritten)
{
    // The values sit where the length changes (9 to 10, 99 to 100) on both sides of zero. The
    // smallest qint64 has no positive counterpart, so a length found by negating the number would
    // overflow.
    const qint64 numbers[] = {0, 7, 9, 10, 99, 100, -1, -9, -10, 123456789012345,
                              std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
    for (qint64 n : numbers) {
        QString text = QStringLiteral("x");
        appendNumber(text, n);
        EXPECT_EQ(text, QStringLiteral("x") + QString::number(n)) << n;
        EXPECT_EQ(numberLength(n), text.size() - 1) << n;
    }
    const QDate dates[] = {QDate(), QDate(2026, 3, 4), QDate(1000, 1, 1), QDate(999, 12, 31),
                           QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-1, 5, 6), QDate(-12345, 1, 2)};
    for (const QDate &d : dates) {
        const QString written = dateDDMMYYYY(d);
        // Years before 1 or above 9999 need not give eight characters, so the length told cannot
        // be a fixed 8.
        EXPECT_EQ(lengthDDMMYYYY(d), written.size()) << written.toStdString();
        EXPECT_EQ(written, d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000"));
        EXPECT_EQ(dateYYYYMMDD(d), d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000"));
    }
}

namespace {
struct AmountRecord {
    Currency amount;
    QStringList *negatives = nullptr;
};
Currency amountOf(const AmountRecord &r) { return r.amount; }
}

// An item's check of an amount must find what writing the record finds, and note the
// same amounts below zero.
TEST(RecordTables, AnAmountIsCheckedAsWritingItWouldFindIt)
{
    using F = RowFields<AmountRecord>;
    // The amount has five positions, at most 99999 cents: 999.99 and 999.994 fit, while 999.995
    // rounds to 100000 cents, one digit too many.
    const records::ComposedRecord<AmountRecord> t("valores", 7,
        {F::constant(1, 2, "AB"), F::cents<amountOf>(3, 7, "VALOR")});
    const char *amounts[] = {"999.99", "999.994", "999.995", "1000", "-99.99", "-99.995", "-999.99", "0", "-0.004"};
    for (const char *a : amounts) {
        QStringList checkedNegatives, writtenNegatives;
        Overflows checked, written, writtenFaults;
        checkRecord(t, {*Currency::parse(a), &checkedNegatives}, checked);
        t.write({*Currency::parse(a), &writtenNegatives}, &writtenFaults);
        // write puts its faults in one list; sortFaults parts them into overflows and amounts
        // below zero, the two results checkRecord gives, so that they can be compared.
        sortFaults(writtenFaults, written, &writtenNegatives);
        ASSERT_EQ(checked.size(), written.size()) << a;
        for (size_t i = 0; i < checked.size(); ++i) {
            EXPECT_EQ(checked[i].field, written[i].field) << a;
            EXPECT_EQ(checked[i].from, written[i].from) << a;
            EXPECT_EQ(checked[i].width(), written[i].width()) << a;
            EXPECT_EQ(checked[i].length, written[i].length) << a;
        }
        EXPECT_EQ(checkedNegatives, writtenNegatives) << a;
        // -0.004 is below zero but rounds to no cents, so it is not noted as negative.
        EXPECT_EQ(checkedNegatives.isEmpty(), !QByteArray(a).startsWith("-") || QByteArray(a) == "-0.004") << a;
    }
}
