// Fields read back from lines of text or of bytes, short lines included, and a field
// that does not convert named by its positions.

#include "platform/records/reading.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace quira::records;
using rtl::TextLine;

namespace {

// Positions count from 1 and include both ends, so 2 to 3 of "12345" is "23". A field running past
// the end gives what is there, and one starting past it is empty.
TEST(FieldText, FieldsOfShortLines)
{
    const QString line = "12345";
    EXPECT_EQ(slice(line, 2, 3), u"23");
    EXPECT_EQ(slice(line, 4, 9), u"45");
    EXPECT_TRUE(slice(line, 6, 9).isEmpty());
    EXPECT_TRUE(slice(QString(), 1, 3).isEmpty());
}

TEST(FieldText, LinesOfTextAndOfBytesReadAlike)
{
    // 2 + 70 + 1 = 73 characters, so Z sits at position 73 and 74 is the first past the end.
    // Latin-1 uses one byte for each, which keeps positions equal in both lines.
    const QString text = QStringLiteral("AB") + QString(70, u'x') + QStringLiteral("Z");
    const QByteArray bytes = text.toLatin1();
    const TextLine lines[] = {TextLine(QStringView(text)), TextLine(bytes.constData(), bytes.size())};
    for (const TextLine &line : lines) {
        EXPECT_EQ(slice(line, 1, 2), u"AB");
        EXPECT_EQ(slice(line, 1, 73).toString(), text);  // wider than the field's own room
        EXPECT_EQ(slice(line, 73, 80), u"Z");
        EXPECT_TRUE(slice(line, 74, 80).isEmpty());
    }
}

struct Totals {
    int count = 0;
    QString name;
};

// A setter reports a value it cannot convert by throwing; the reading adds the positions. toInt
// works in base 10, so "012" is 12 and "0x2" is refused.
void count(Totals &t, QStringView v)
{
    bool ok = false;
    t.count = v.toInt(&ok);
    if (!ok)
        throw std::invalid_argument("not a number");
}

// First position, last position, setter. The name may reach position 8, but a shorter line is
// fine: "012 Ana" has 7 characters and gives " Ana", which the setter trims.
constexpr ReadField<Totals> kTotalsFields[] = {
    {1, 3, count},
    {4, 8, [](Totals &t, QStringView v) { t.name = v.trimmed().toString(); }},
};
constexpr Reading<Totals> kTotals{"totais", kTotalsFields};

TEST(Reading, SetsEachFieldAndNamesTheOneThatDoesNotConvert)
{
    Totals t;
    int failedFrom = 0, failedTo = 0;
    // Told the positions of the field whose setter threw; the exception itself still reaches the
    // caller.
    const auto failed = [&](int from, int to) {
        failedFrom = from;
        failedTo = to;
    };
    const QString good = "012 Ana";
    kTotals.read(TextLine(QStringView(good)), t, failed);
    EXPECT_EQ(t.count, 12);
    EXPECT_EQ(t.name, "Ana");
    // Positions start at 1, so 0 shows that the callback was not called.
    EXPECT_EQ(failedFrom, 0);

    const QString bad = "0x2 Bia";
    EXPECT_THROW(kTotals.read(TextLine(QStringView(bad)), t, failed), std::invalid_argument);
    EXPECT_EQ(failedFrom, 1);
    EXPECT_EQ(failedTo, 3);
}

TEST(Reading, RefusesFieldsOutOfOrder)
{
    // The first two tables hold fields that are sound one by one: these share position 3, the next
    // pair goes back to an earlier position. The third has a field that ends before it starts.
    const ReadField<Totals> overlapping[] = {{1, 3, count}, {3, 5, count}};
    const ReadField<Totals> backwards[] = {{4, 5, count}, {1, 3, count}};
    const ReadField<Totals> reversed[] = {{3, 1, count}};
    EXPECT_THROW(Reading<Totals>("sobreposto", overlapping), std::logic_error);
    EXPECT_THROW(Reading<Totals>("invertido", backwards), std::logic_error);
    EXPECT_THROW(Reading<Totals>("ao contrario", reversed), std::logic_error);
}

} // namespace
