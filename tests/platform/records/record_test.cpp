// The record kit's tables: built whole or refused, written by kind, and values too long
// for their fields cut, noted or refused as each field says.

#include "platform/records/record.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quira::records;

namespace {

struct Item {
    QString code;
    QString name;
};
using F = Makers<Item>;

// These getters feed the fields below; each field formats the text it is given, so the code stays
// a string even where it is written as a number.
QString code(const Item &i) { return i.code; }
QString name(const Item &i) { return i.name; }

// Both ends are inclusive and the fields touch: 2 + 4 + 6 + 2 + 2 = 16. The names serve textOf and
// the fault notes, so a field without one cannot be asked for by name.
constexpr Field<Item> kItemFields[] = {
    F::constant(1, 2, "IT"),
    F::number(3, 6, code).named("CODE"),
    F::text(7, 12, name).named("NAME"),
    F::blanks(13, 14),
    F::zeros(15, 16),
};
// Built at compile time: a gap or an overlap here would not compile.
constexpr Record<Item> kItem{"item", 16, kItemFields};

TEST(RecordTable, RefusesATableThatDoesNotTileItsRecord)
{
    struct Case {
        const char *what;
        std::vector<Field<Item>> fields;
        int length;
    };
    // Each table has one fault. In the gap, position 3 belongs to no field. The field from 1 to 0
    // has no width, so the next one still starts where it should and only a check on the field
    // itself can find it.
    const Case cases[] = {
        {"gap", {F::constant(1, 2, "AB"), F::blanks(4, 5)}, 5},
        {"overlap", {F::constant(1, 2, "AB"), F::number(2, 5, code)}, 5},
        {"short of its length", {F::constant(1, 2, "AB"), F::blanks(3, 4)}, 5},
        {"past its length", {F::constant(1, 2, "AB"), F::blanks(3, 6)}, 5},
        {"field ending before it starts", {F::blanks(1, 0), F::blanks(1, 5)}, 5},
        {"constant wider than its field", {F::constant(1, 2, "ABC"), F::blanks(3, 5)}, 5},
    };
    for (const Case &c : cases) {
        EXPECT_THROW((Record<Item>(c.what, c.length, std::span<const Field<Item>>(c.fields))), std::logic_error)
            << c.what;
    }
    // The counterpart that must pass, so that the refusals above are down to the faults and not to
    // building a record at run time.
    const std::vector<Field<Item>> sound = {F::constant(1, 2, "AB"), F::number(3, 5, code)};
    EXPECT_NO_THROW((Record<Item>("sound", 5, std::span<const Field<Item>>(sound))));
}

TEST(RecordTable, WritesEachKindAndReadsItBackByTheSameTable)
{
    const QString line = kItem.write({"42", "Ana"});
    // The number is filled with zeros on the left and the name with blanks on the right, so five
    // blanks follow "Ana": three of its own field and two of the blank one.
    EXPECT_EQ(line, "IT0042Ana     00");
    EXPECT_EQ(line.size(), kItem.length());
    const rtl::TextLine read{QStringView(line)};
    EXPECT_EQ(kItem.textOf(read, "CODE"), u"0042");
    // The field comes back at its full width, padding included; trimming is left to the caller.
    EXPECT_EQ(kItem.textOf(read, "NAME"), u"Ana   ");
    // An unknown name gives an empty text, not an exception.
    EXPECT_TRUE(kItem.textOf(read, "NONE").isEmpty());

    QString file = line;
    // Adds the record straight after the last one, with no line break between them.
    kItem.appendTo(file, {"7", "Bia"});
    EXPECT_EQ(file, "IT0042Ana     00IT0007Bia     00");
}

TEST(RecordTable, TextAlignedRightIsBlankFilled)
{
    // The table is static because a constexpr record refers to it, and a constant expression may
    // only refer to objects with static storage. The date and amount fields both take the code
    // "12" and fill it with zeros to "0012".
    static constexpr Field<Item> fields[] = {F::text(1, 4, name).alignedRight(), F::date(5, 8, code), F::amount(9, 12, code)};
    constexpr Record<Item> record{"alinhado", 12, fields};
    EXPECT_EQ(record.write({"12", "SP"}), "  SP00120012");
}

TEST(RecordTable, OverflowPolicies)
{
    struct Case {
        Kind kind;
        Overflow overflow;
        const char *value;
        const char *written;  // nullptr: refused
        int faults;
    };
    // All fields are 4 wide. Refusal looks at the significant digits: "001234" has six characters
    // but fits as 1234, while "12345" does not.
    const Case cases[] = {
        {Kind::Alphanumeric, Overflow::Cut, "ABCDEF", "ABCD", 0},       // a text keeps its start
        {Kind::Numeric, Overflow::Cut, "123456", "3456", 0},            // a number its low-order digits
        {Kind::Alphanumeric, Overflow::NoteAndCut, "ABCDEF", "ABCD", 1},
        {Kind::Amount, Overflow::NoteAndCut, "123456", "3456", 1},
        {Kind::Amount, Overflow::NoteAndCut, "1234", "1234", 0},
        {Kind::Amount, Overflow::Refuse, "12345", nullptr, 0},
        {Kind::Amount, Overflow::Refuse, "001234", "1234", 0},          // zeros in front do not count
        {Kind::Alphanumeric, Overflow::Refuse, "ABCDE", nullptr, 0},
    };
    for (const Case &c : cases) {
        const Field<Item> fields[] = {valued<Item>(c.kind, 1, 4, code, c.overflow).named("CODE")};
        const Record<Item> record{"politica", 4, fields};
        Faults faults;
        if (!c.written) {
            try {
                // Passing a fault list does not soften a refusal: the exception comes all the
                // same.
                record.write({c.value, {}}, &faults);
                ADD_FAILURE() << c.value << " was not refused";
            } catch (const Refused &r) {
                EXPECT_EQ(r.from(), 1);
                EXPECT_EQ(r.to(), 4);
                // The exception carries the whole value, not the part that would have fitted.
                EXPECT_EQ(r.value(), QString::fromLatin1(c.value).trimmed());
            }
            continue;
        }
        EXPECT_EQ(record.write({c.value, {}}, &faults), c.written) << c.value;
        ASSERT_EQ(int(faults.size()), c.faults) << c.value;
        if (c.faults) {
            EXPECT_EQ(faults[0].field, "CODE");
            EXPECT_EQ(faults[0].from, 1);
            EXPECT_EQ(faults[0].to, 4);
            // The length noted is that of the value before the cut. Both rows that expect a fault
            // have six characters; one of another length would need its own expected number.
            EXPECT_EQ(faults[0].length, 6);
        }
    }
}

TEST(RecordTable, CheckFindsWhatWritingWouldNoteAndNonDigitsInNumbers)
{
    static constexpr Field<Item> fields[] = {
        F::number(1, 4, code, Overflow::NoteAndCut).named("CODE"),
        F::text(5, 6, name, Overflow::NoteAndCut).named("NAME"),
        F::text(7, 8, name).named("CUT"),
    };
    constexpr Record<Item> record{"conferido", 8, fields};
    Faults faults;
    // "12A" fits its four positions but is no number. "ABC" is too long for both text fields, yet
    // only NAME asks for a note; CUT takes the default policy and cuts in silence, which leaves
    // two faults in field order.
    record.check({"12A", "ABC"}, faults);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].field, "CODE");
    EXPECT_EQ(faults[0].cause, Fault::NotDigits);
    EXPECT_EQ(faults[1].field, "NAME");
    EXPECT_EQ(faults[1].cause, Fault::TooLong);
    EXPECT_EQ(faults[1].length, 3);

    // Emptied first, so that whatever it holds afterwards comes from the second check.
    faults.clear();
    record.check({"12", "AB"}, faults);
    EXPECT_TRUE(faults.empty());
}

// Changes the value in place; the record takes it as its last argument and applies it to field
// values.
void upper(QString &value) { value = value.toUpper(); }

// The order matters because a character rule can change the length: toUpper turns ß into SS, so a
// value fitted first could outgrow its field. Here "abcd" becomes "ABCD" and is then cut to "ABC".
TEST(RecordTable, TheFamilysCharacterRuleComesBeforeTheFit)
{
    static constexpr Field<Item> fields[] = {F::text(1, 3, name), F::constant(4, 5, "ok")};
    constexpr Record<Item> record{"maiusculas", 5, fields, upper};
    // A constant is written as it stands.
    EXPECT_EQ(record.write({{}, "abcd"}), "ABCok");
}

} // namespace
