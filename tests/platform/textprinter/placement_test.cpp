// Where a text lands: its column counts in the report's default pitch, its own pitch
// decides how far it runs, and whatever leaves the form is kept and told.

#include "platform/textprinter/text_document.h"

#include <QChar>
#include <gtest/gtest.h>

using namespace textprinter;

namespace {

// One case of the table: what is placed, then where it should start and end on paper, whether it
// leaves the form, and what its grid line shows.
struct Placement {
    const char *what;
    TFonteTamanho pitch;
    int line;
    int column;
    const char *text;
    TEstilos styles;
    // Negative when the text begins left of the first column.
    double start;  // inches from the paper's left edge
    double end;
    bool overflow;
    int gridBlanks;        // the line of the grid as printed: blanks, then text
    const char *gridText;  // ("" when not on the page)
};

// The start uses the report's pitch and the length uses the text's own. Column 25 at 12 cpi starts
// at 24 / 12 = 2.0 inches, and 20 characters at 20 cpi take 1 inch, ending at 3.0. Sixteen
// characters from column 71 end near 7.93 at comp17, inside the 8 inches of 80 columns at 10 cpi;
// in plain pitch they would reach 8.6.
const Placement kPlacements[] = {
    {"10 cpi", TFonteTamanho::S10cpp, 1, 1, "ABC", 0, 0.0, 0.3, false, 0, "ABC"},
    {"12 cpi", TFonteTamanho::S12cpp, 2, 13, "X", 0, 1.0, 1.0 + 1 / 12.0, false, 12, "X"},
    {"comp17 mid-line at 10 cpi", TFonteTamanho::S10cpp, 3, 11, "ABCDEFGHIJKLMNOPQ", comp17, 1.0,
     1.0 + 17 * 7 / 120.0, false, 10, "ABCDEFGHIJKLMNOPQ"},
    {"comp20 mid-line at 12 cpi", TFonteTamanho::S12cpp, 4, 25, "12345678901234567890", comp20, 2.0, 3.0, false, 24, "12345678901234567890"},
    {"bold keeps the pitch", TFonteTamanho::S12cpp, 5, 7, "NEGRITO", negrito, 0.5, 0.5 + 7 / 12.0, false, 6, "NEGRITO"},
    {"bold condensed to 12 at 10", TFonteTamanho::S10cpp, 6, 6, "01/02", negrito | comp12, 0.5, 0.5 + 5 / 12.0,
     false, 5, "01/02"},
    {"past the right edge", TFonteTamanho::S10cpp, 7, 79, "ABC", 0, 7.8, 8.1, true, 78, "ABC"},
    {"condensed fits where plain would not", TFonteTamanho::S10cpp, 8, 71, "ABCDEFGHIJKLMNOP", comp17, 7.0,
     7.0 + 16 * 7 / 120.0, false, 70, "ABCDEFGHIJKLMNOP"},
    {"beyond the last line", TFonteTamanho::S10cpp, 67, 1, "Z", 0, 0.0, 0.1, true, 0, ""},
    {"column before the first", TFonteTamanho::S10cpp, 9, 0, "AB", 0, -0.1, 0.1, true, 0, "B"},
};

class PlacementTable : public ::testing::TestWithParam<Placement> {};

TEST_P(PlacementTable, GivesGridExtentAndOverflow)
{
    const Placement &p = GetParam();
    PrinterSettings s;
    s.lines = 66;
    s.columns = 80;
    s.pitch = p.pitch;
    TextDocument document(s);
    const PlacedText &item = document.place(p.line, p.column, QString::fromUtf8(p.text), p.styles);
    // The tolerance covers fractions such as 1/12 that a double cannot hold exactly.
    EXPECT_NEAR(item.startInches(), p.start, 1e-9);
    EXPECT_NEAR(item.endInches(), p.end, 1e-9);
    EXPECT_EQ(item.overflow, p.overflow);
    EXPECT_EQ(document.overflows().size(), p.overflow ? 1u : 0u);
    const QStringList grid = document.pages().front().grid(s.lines);
    // The grid has one entry for each line of the form, blank ones included; the fatal check
    // guards the index used below.
    ASSERT_EQ(grid.size(), 66);
    const QString expected = QString(p.gridBlanks, QLatin1Char(' ')) + QString::fromUtf8(p.gridText);
    if (p.line >= 1 && p.line <= 66)
        EXPECT_EQ(grid[p.line - 1], expected);
    else
        EXPECT_EQ(grid.join(QString()), QString());
}

INSTANTIATE_TEST_SUITE_P(Placements, PlacementTable, ::testing::ValuesIn(kPlacements),
                         [](const auto &info) {
                             // Test names may hold only letters, digits and underscores, so "10
                             // cpi" becomes "10_cpi". Two descriptions must not become equal after
                             // this, since names in a suite must be unique.
                             std::string name = info.param.what;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(Placement, TextsThatRunIntoEachOtherOnOneLineAreOverlaps)
{
    PrinterSettings s;
    s.pitch = TFonteTamanho::S10cpp;
    TextDocument document(s);
    document.place(13, 2, "OBS", 0);                // columns 2-4
    document.place(13, 5, "101", 0);                // 5-7: touches nothing
    // Column 6 at 10 cpi starts at 0.5 inch and three comp17 characters end at 0.675, while "101"
    // covers 0.4 to 0.7.
    document.place(13, 6, "XYZ", comp17);           // inside 101
    document.place(14, 5, "OTHER LINE", 0);         // another line
    const auto &items = document.pages().front().items;
    EXPECT_TRUE(items[0].overlaps.empty());
    // Overlaps hold indexes into the page's items and are noted on both sides: item 1 names 2, and
    // item 2 names 1.
    EXPECT_EQ(items[1].overlaps, std::vector<int>{2});
    EXPECT_EQ(items[2].overlaps, std::vector<int>{1});
    EXPECT_TRUE(items[3].overlaps.empty());
    // The later text is what the grid shows where both fall.
    EXPECT_EQ(document.pages().front().grid(66)[12], " OBS1XYZ");
}

TEST(Placement, MarginsMoveTheFormOnThePaper)
{
    PrinterSettings s;
    s.pitch = TFonteTamanho::S12cpp;
    s.lpp = TLinhasPorPolegada::Oito;
    s.leftMargin = 2;
    s.topMargin = 4;
    TextDocument document(s);
    const PlacedText &item = document.place(3, 1, "A", 0);
    EXPECT_NEAR(item.startInches(), 2 / 12.0, 1e-9);
    EXPECT_EQ(item.topTicks, (4 + 2) * 15);
}

// Every Latin-1 letter that Unicode decomposes canonically prints as its base letter; the
// few that have no decomposition print as the plain letter they are read as.
TEST(Transliteration, EveryLatin1LetterFoldsToItsCanonicalBase)
{
    // The two strings pair up by position, so Æ reads as A and þ as t. Both must keep the same
    // length and order.
    const QString noDecomposition = QString::fromUtf8("ªµºÆÐØÞßæðøþ");
    const QString readAs = QString::fromUtf8("auoADOTsadot");
    int folded = 0;
    for (char16_t code = 0xA0; code <= 0xFF; ++code) {
        const QChar c(code);
        const QString result = transliterate(QString(c));
        ASSERT_EQ(result.size(), 1) << int(code);
        // Signs such as × and ÷ sit among the letters of this range and must come through
        // unchanged.
        if (!c.isLetter()) {
            EXPECT_EQ(result, QString(c)) << int(code);
            continue;
        }
        const qsizetype at = noDecomposition.indexOf(c);
        // ª, µ and º do have a decomposition, but a compatibility one and not a canonical one, so
        // they are checked against the pairs above.
        if (c.decompositionTag() == QChar::Canonical) {
            // É decomposes into E and a combining accent; the first of the two is the base letter.
            EXPECT_EQ(result.at(0), c.decomposition().at(0)) << int(code);
            EXPECT_LT(result.at(0).unicode(), 0x80);
            ++folded;
        } else {
            ASSERT_GE(at, 0) << "letter without a reading: " << int(code);
            EXPECT_EQ(result.at(0), readAs.at(at)) << int(code);
        }
    }
    // The first half has 32 codes less × and five letters, 26; the second has 32 less ÷ and four
    // letters, 27.
    EXPECT_EQ(folded, 53);  // À..ß less Æ Ð Ø Þ ß, à..ÿ less æ ð ø þ
    // The dash is outside Latin-1 and stays, which shows that folding touches letters and not
    // whatever is beyond ASCII.
    EXPECT_EQ(transliterate(QString::fromUtf8("PROTESTAR 05 DIAS APÓS O VENCIMENTO – Ação")),
              QString::fromUtf8("PROTESTAR 05 DIAS APOS O VENCIMENTO – Acao"));
}

TEST(Transliteration, PrinterFoldsOnlyWhenAskedTo)
{
    PrinterSettings s;
    s.accents = TAcentuacao::Transliterate;
    TextDocument folding(s);
    // Folding happens on placing, so the stored text is already the plain one.
    EXPECT_EQ(folding.place(1, 1, QString::fromUtf8("São João"), 0).text, "Sao Joao");
    s.accents = TAcentuacao::Normal;
    TextDocument keeping(s);
    EXPECT_EQ(keeping.place(1, 1, QString::fromUtf8("São João"), 0).text, QString::fromUtf8("São João"));
}

} // namespace
