// The CNAB 240 fields that are written into the record's reused text: for awkward values
// of the payee's columns (blanks around, empty, too long, not ASCII, digits among other
// marks) each gives what the general text routines give, and a check finds the same
// values too long.

#include "src/remittance/cnab240/bradesco_writer.h"
#include "tests/remittance/record_writing.h"
#include "src/remittance/cnab240/generic_writer.h"
#include "src/remittance/cnab240/hsbc_writer.h"
#include "src/remittance/cnab240/itau_records.h"
#include "src/remittance/cnab240/santander_writer.h"
#include "src/remittance/fields.h"
#include "tests/remittance/fake_environment.h"

#include <gtest/gtest.h>

namespace cnab240_fields_test {

using namespace quira::remittance;
using namespace quira::remittance::cnab240;
using namespace quira::remittance::testing;

namespace {

// One row's awkward texts, held as UTF-8. Each field names the column that Item fills with it.
struct Payee {
    const char *digit;    // DIGITO_CONTA_CORRENTE
    const char *cep;      // CEP_FORNECEDOR
    const char *kind;     // TIPO_PESSOA_FAVORECIDO
    const char *type;     // TIPO
    const char *key;      // SEQUENCIAL_ITEM_PAGAMENTO
    const char *taxId;    // CNPJ_FAVORECIDO
};

// The first row is the ordinary one, and later tests use it alone when the payee doesn't matter.
// The fifth is the only one too long: its type and key join to 23 characters against 20, and its
// tax id has 19 against 14. The last has the Arabic-Indic three, a digit to QChar but not ASCII.
const Payee kPayees[] = {
    {"7", "14010-100", "J", "D", "12", "11.444.777/0001-61"},
    {" 1X ", "1310-100", "F", " ", "  34 ", "123.456.789-09"},
    {"", "", "", "", "", ""},
    {" ", "-", "f", "D", "ÁÉ", "ab"},
    {"12345", "0001234567890", " F", "D ", "123456789012345678901", "0001234567890123456"},
    {"é", "CEP 01.310-200", "FF", "D", "٣", "11 444 777 0001 61"},
};

// Decoding as UTF-8 makes "é" one character rather than two bytes, so that widths count
// characters.
QString text(const char *utf8) { return QString::fromUtf8(utf8); }

// The old routines' texts, filled as the record fills them.
QString blankFilled(const QString &value, int width) { return value.leftJustified(width, u' ', true); }
// Numbers keep their right end: "12345" in four places gives "2345", and "7" gives "0007".
// blankFilled does the reverse, keeping the left end and filling on the right.
QString zeroFilled(const QString &value, int width)
{
    // rightJustified without its truncate argument returns a longer value whole, so that case is
    // cut first.
    return value.size() > width ? value.right(width) : value.rightJustified(width, u'0');
}

// Owns all that a record points to. The record holds addresses of this object's own members, so an
// Item must stay where it was built: a copy's record would still point into the first one.
struct Item {
    MapRow row;
    MapRow parameter;
    MapRow payment;
    Lot lot{QStringLiteral("01"), QStringLiteral("01"), 1, 1};
    Cnab240Record r;

    Item(const Payee &p, const char *bank, const char *modality)
    {
        // Set before the row is filled, because MODALIDADE_PAGAMENTO is taken from the lot and the
        // two must agree.
        lot.modalidade = QString::fromLatin1(modality);
        // The payee's bank, 237, differs from every bank the tests give an Item, so each starts as
        // a payment to another bank. The parameter and payment rows stay empty.
        row.values() = {{"DIGITO_CONTA_CORRENTE", text(p.digit)},
                        {"DIGITO_CONTA_CORRENTE_HSBC", text(p.digit)},
                        {"CEP_FORNECEDOR", text(p.cep)},
                        {"TIPO_PESSOA_FAVORECIDO", text(p.kind)},
                        {"TIPO", text(p.type)},
                        {"SEQUENCIAL_ITEM_PAGAMENTO", text(p.key)},
                        {"CNPJ_FAVORECIDO", text(p.taxId)},
                        {"MODALIDADE_PAGAMENTO", lot.modalidade},
                        {"CODIGO_BANCO_FORNECEDOR", "237"}};
        r.bank = QString::fromLatin1(bank);
        r.item = &row;
        r.parameter = &parameter;
        r.payment = &payment;
        r.lot = &lot;
        r.sequence = 1;
        // A one-digit hour and minute show whether the time is zero-filled.
        r.now = QTime(9, 5, 7);
    }
};

} // namespace

// Positions given to mid count from zero, so mid(41, 2) is the layout's columns 42 and 43.
TEST(Cnab240Fields, PayeeFieldsAreWhatTheTextRoutinesGive)
{
    for (const Payee &p : kPayees) {
        const QString digit = text(p.digit).trimmed();
        const QString cep = CEPNumerico(text(p.cep));
        // The kind is compared as it stands: "f", " F", "FF" and the empty text all give "2".
        const QString kind = text(p.kind) == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2");
        // Type and key are joined before trimming, so blanks at the ends go but one between them
        // stays: " " and "  34 " give "34", while "D " keeps its blank before the key.
        const QString reference = (text(p.type) + text(p.key)).trimmed();
        const std::string name = p.digit + std::string("/") + p.cep + "/" + p.key;

        Item generic(p, "748", "01");
        const QString a = generic::segmentA().write(generic.r);
        // Two fields of one character each: "1X" fills both, "7" gives "7 ", and "12345" is cut to
        // "12".
        EXPECT_EQ(a.mid(41, 2), blankFilled(digit.mid(0, 1), 1) + blankFilled(digit.mid(1, 1), 1)) << name;
        EXPECT_EQ(a.mid(73, 20), blankFilled(reference, 20)) << name;
        const QString b = generic::segmentB().write(generic.r);
        EXPECT_EQ(b.mid(17, 1), kind) << name;
        // The expected text isn't filled, so this holds only if CEPNumerico gives enough
        // characters even for an empty CEP.
        EXPECT_EQ(b.mid(117, 5), cep.left(5)) << name;
        EXPECT_EQ(b.mid(122, 3), cep.mid(5, 3)) << name;

        Item itau(p, "341", "01");
        const QString itauB = itau::segmentB(itau.r).write(itau.r);
        EXPECT_EQ(itauB.mid(17, 1), kind) << name;
        EXPECT_EQ(itauB.mid(117, 8), cep.left(8)) << name;
        const QString itauA = itau::segmentA(itau.r).write(itau.r);
        // To another bank, a single digit stands in the second place: "7" gives " 7", "12345"
        // gives "12", and an empty one gives two blanks.
        const QString otherBank = digit.size() < 2 ? QStringLiteral(" ") + (digit.isEmpty() ? QStringLiteral(" ") : digit.left(1))
                                                   : digit.left(2);
        EXPECT_EQ(itauA.mid(41, 2), otherBank) << name;
        // The record points to this row, so the change reaches the next write. With the payee at
        // Itaú itself, only the digit's first character is expected, in the second place.
        itau.row.values().insert("CODIGO_BANCO_FORNECEDOR", "341");
        EXPECT_EQ(itau::segmentA(itau.r).write(itau.r).mid(42, 1), blankFilled(digit.left(1), 1)) << name;

        Item hsbc(p, "399", "01");
        const QString hsbcA = hsbc::segmentA().write(hsbc.r);
        EXPECT_EQ(hsbcA.mid(41, 1), blankFilled(digit.left(1), 1)) << name;
        const QString hsbcB = hsbc::segmentB().write(hsbc.r);
        // A short number is filled with zeros on the left; one of nineteen digits keeps its last
        // fourteen.
        EXPECT_EQ(hsbcB.mid(18, 14), zeroFilled(CNPJNumerico(text(p.taxId)), 14)) << name;
        EXPECT_EQ(hsbcB.mid(117, 5), cep.left(5)) << name;
        EXPECT_EQ(hsbcB.mid(122, 3), cep.mid(5, 3)) << name;
    }
}

// Compares checkRecord with the overflows noted while the record is really written. The two must
// agree in number for each payee.
TEST(Cnab240Fields, TheCheckFindsTheSameValuesTooLong)
{
    for (const Payee &p : kPayees) {
        const bool longReference = (text(p.type) + text(p.key)).trimmed().size() > 20;
        const bool longTaxId = CNPJNumerico(text(p.taxId)).size() > 14;

        Item generic(p, "748", "01");
        // One list gathers both segments, so the count below is for the pair.
        Overflows found;
        checkRecord(generic::segmentA(), generic.r, found);
        checkRecord(generic::segmentB(), generic.r, found);
        Overflows built;
        test::writeNoting(generic::segmentA(), generic.r, built);
        test::writeNoting(generic::segmentB(), generic.r, built);
        ASSERT_EQ(found.size(), built.size()) << p.key;
        // The fifth payee's digit and CEP are also longer than their places, yet only the
        // reference is counted: the others are cut without being reported.
        EXPECT_EQ(found.size(), longReference ? 1u : 0u) << p.key;

        Item hsbc(p, "399", "01");
        Overflows hsbcFound;
        checkRecord(hsbc::segmentB(), hsbc.r, hsbcFound);
        // An assertion that stops the test, since front() below needs a list that isn't empty.
        ASSERT_EQ(hsbcFound.size(), longTaxId ? 1u : 0u) << p.taxId;
        if (longTaxId) {
            EXPECT_EQ(hsbcFound.front().field, QStringLiteral("CNPJ_FAVORECIDO"));
        }
    }
}

TEST(Cnab240Fields, SantanderStatesTheHourAndMinuteOfTheRun)
{
    Item santander(kPayees[0], "033", "01");
    EXPECT_EQ(santander::segmentB().write(santander.r).mid(210, 4), QStringLiteral("0905"));
    // A null time must give four blanks, not "0000", which would read as midnight.
    santander.r.now = QTime();
    EXPECT_EQ(santander::segmentB().write(santander.r).mid(210, 4), QStringLiteral("    "));
}

TEST(Cnab240Fields, TheAccountKindOfACreditIsSavingsOnlyForItsTwoCodes)
{
    struct Case {
        const char *bank;
        const char *kind;
        const char *stated;
    };
    // The code is matched untrimmed, so " 02" counts as "CC". Bank 748 leaves the place blank even
    // for a savings code.
    const Case cases[] = {{"341", "02", "PP"}, {"341", "12", "PP"}, {"341", "01", "CC"}, {"341", "", "CC"},
                          {"341", " 02", "CC"}, {"748", "02", "  "}};
    for (const Case &c : cases) {
        Item credit(kPayees[0], c.bank, "41");
        credit.row.values().insert("TIPO_CONTA_TITULO_PAGAR", QString::fromLatin1(c.kind));
        // The same generic segment serves both banks here; the record's bank decides whether the
        // kind is stated.
        EXPECT_EQ(generic::segmentA().write(credit.r).mid(224, 2), QString::fromLatin1(c.stated)) << c.kind;
    }
}

TEST(Cnab240Fields, ALotOrSequenceTooLongKeepsItsLowOrderDigits)
{
    Item big(kPayees[0], "748", "01");
    big.lot.numero = 12345;
    big.r.sequence = 1234567;
    const QString a = generic::segmentA().write(big.r);
    // 12345 in four places leaves "2345", and 1234567 in five leaves "34567".
    EXPECT_EQ(a.mid(3, 4), QStringLiteral("2345"));
    EXPECT_EQ(a.mid(8, 5), QStringLiteral("34567"));
    big.lot.numero = 7;
    big.r.sequence = 42;
    // Reads as lot "0007", a constant "3", then sequence "00042", which shows that short numbers
    // are zero-filled and don't disturb their neighbours.
    EXPECT_EQ(generic::segmentA().write(big.r).mid(3, 10), QStringLiteral("0007300042"));
}

// Bradesco's segment A reads the item's launch form once for its clearing code, its TED
// purpose and its account kind; each stays what the item's own form gives. The bank takes
// no DOC: form 03 is a TED, and 218-219 are blanks.
TEST(Cnab240Fields, BradescoSegmentAStatesWhatTheItemsLaunchFormGives)
{
    MapRow payment({{"DATA_PAGAMENTO", QDate(2026, 12, 15)}});
    MapRow parameter;
    BradescoWriter writer;
    // One writer serves all eighteen pairs of form and bank, so anything kept from the previous
    // item's form would show in the next.
    writer.prepare(&payment, &parameter, QDate(2026, 12, 14), QTime(10, 30));
    // A QR code (47) is paid as a slip, without A.
    for (const char *form : {"01", "03", "41", "43", "44", "45"}) {
        for (const char *bank : {"237", "341", ""}) {
            const QString m = QString::fromLatin1(form);
            MapRow item({{"MODALIDADE_PAGAMENTO", m}, {"CODIGO_BANCO_FORNECEDOR", QString::fromLatin1(bank)},
                         {"FINALIDADE_DOC", "5"}, {"TIPO_CONTA_TITULO_PAGAR", "12"}, {"TIPO", "D"},
                         {"SEQUENCIAL_ITEM_PAGAMENTO", 12}});
            const Lot lot{QStringLiteral("20"), m, 1, 1};
            const ItemRecords records = writer.itemRecords(lot, item, 1, nullptr);
            ASSERT_FALSE(records.records.empty()) << form;
            const QString a = records.records.front();
            const std::string name = std::string(form) + "/" + bank;
            // An empty bank converts to 0, so the clearing code is also compared for an item
            // without a bank.
            EXPECT_EQ(a.mid(17, 3), bradescoClearingCode(QString::fromLatin1(bank).toLongLong(), m)) << name;
            // Forms 01 and 45 are left out, and for them the purpose and the account kind are
            // blank.
            const bool ted = isOneOf(m, {"03", "41", "43", "44"});
            EXPECT_EQ(a.mid(217, 2), QStringLiteral("  ")) << name;
            // The purpose "5" is zero-filled to five places.
            EXPECT_EQ(a.mid(219, 5), ted ? QStringLiteral("00005") : QStringLiteral("     ")) << name;
            EXPECT_EQ(a.mid(224, 2), ted ? QStringLiteral("PP") : QStringLiteral("  ")) << name;
            EXPECT_EQ(a.mid(73, 20), QStringLiteral("D12").leftJustified(20)) << name;
        }
    }
}

// A date is checked by its length: a year outside 1000-9999 is found too long, or not,
// exactly as writing the record finds it.
TEST(Cnab240Fields, ADateIsCheckedAsWritingItFindsIt)
{
    const Payee &p = kPayees[0];
    // Covers a missing value, a null date, both edges of the four-digit years, a year before the
    // common era and a text that is no date.
    const QVariant dates[] = {QVariant(), QVariant(QDate()), QVariant(QDate(2026, 1, 2)), QVariant(QDate(999, 12, 31)),
                              QVariant(QDate(1000, 1, 1)), QVariant(QDate(9999, 12, 31)),
                              QVariant(QDate(10000, 1, 1)), QVariant(QDate(-44, 3, 15)), QVariant(QStringLiteral("x"))};
    for (const QVariant &date : dates) {
        Item generic(p, "748", "01");
        generic.row.values().insert("DATA_VENCIMENTO_SEM_FORMATO", date);
        Overflows found, built;
        checkRecord(generic::segmentB(), generic.r, found);
        const QString b = test::writeNoting(generic::segmentB(), generic.r, built);
        // Read back through the row, so the expected text starts from the same conversion of the
        // variant, even for "x".
        const QDate d = generic.row.date(QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO"));
        ASSERT_EQ(found.size(), built.size()) << date.toString().toStdString();
        EXPECT_EQ(found.size(), dateDDMMYYYY(d).size() > 8 ? 1u : 0u) << date.toString().toStdString();
        if (!found.empty()) {
            EXPECT_EQ(found.front().field, built.front().field);
            EXPECT_EQ(found.front().length, built.front().length);
        }
        // A text over eight characters keeps its last eight, and an empty one becomes eight zeros.
        EXPECT_EQ(b.mid(127, 8), zeroFilled(dateDDMMYYYY(d), 8)) << date.toString().toStdString();
    }
}

// The batch's payment date is formatted once a run; a year outside four digits is
// written and checked as before.
TEST(Cnab240Fields, ThePaymentDateIsWrittenAndCheckedAsItsText)
{
    MapRow parameter;
    MapRow item({{"MODALIDADE_PAGAMENTO", "01"}, {"CODIGO_BANCO_FORNECEDOR", "237"}, {"TIPO", "D"},
                 {"SEQUENCIAL_ITEM_PAGAMENTO", 12}, {"VALOR_BRUTO", "10.00"}});
    const Lot lot{QStringLiteral("20"), QStringLiteral("01"), 1, 1};
    for (const QDate &d : {QDate(), QDate(2026, 12, 15), QDate(999, 1, 2), QDate(10000, 1, 2), QDate(-7, 8, 9)}) {
        MapRow payment({{"DATA_PAGAMENTO", d}});
        // A new writer for each date, since prepare takes the payment row and the date's text is
        // kept for the run.
        BradescoWriter writer;
        writer.prepare(&payment, &parameter, QDate(2026, 12, 14), QTime(10, 30));
        const QString a = writer.itemRecords(lot, item, 1, nullptr).records.front();
        EXPECT_EQ(a.mid(93, 8), zeroFilled(dateDDMMYYYY(d), 8)) << d.toString().toStdString();
        Overflows found;
        // The same item again, now with a list to note overflows; the records are not needed.
        writer.itemRecords(lot, item, 1, &found);
        const bool longer = dateDDMMYYYY(d).size() > 8;
        // At most one is expected, so the item's other values must fit their fields.
        ASSERT_EQ(found.size(), longer ? 1u : 0u) << d.toString().toStdString();
        if (longer) {
            EXPECT_EQ(found.front().field, QStringLiteral("DATA_PAGAMENTO"));
            EXPECT_EQ(found.front().length, dateDDMMYYYY(d).size());
        }
    }
}

} // namespace cnab240_fields_test
