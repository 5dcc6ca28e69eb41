// The look drawn from a port's bytes is the report the printer was given: reports of
// every line spacing and pitch, with emphasis, condensed texts, accents, empty pages
// and copies, written by the printer's encoder and read back.

#include "host/verbs/cheques/escp_look.h"

#include "platform/textprinter/escp.h"

#include <gtest/gtest.h>
#include <functional>
#include <ostream>

namespace {

using namespace textprinter;

// One report to print and read back: the settings it is made with and a function that places its
// texts.
struct Case {
    const char *name;
    TLinhasPorPolegada lpp;
    TFonteTamanho pitch;
    int lines;
    int columns;
    int copies;
    std::function<void(TextDocument &)> fill;
    // gtest finds this by argument lookup and prints the case's name when a test fails, in place
    // of the raw bytes of the struct.
    friend void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }
};

// What a page shows, text by text: line, column, text and styles.
std::vector<std::tuple<int, int, QString, TEstilos>> texts(const TextPage &page)
{
    std::vector<std::tuple<int, int, QString, TEstilos>> out;
    for (const PlacedText &t : page.items)
        out.emplace_back(t.line, t.column, t.text, t.styles);
    // Sorted by line, column, text and styles, so two pages compare equal whatever order their
    // texts were placed in.
    std::sort(out.begin(), out.end());
    return out;
}

class EscPLook : public ::testing::TestWithParam<Case> {};

// A full circle: the document is filled, encoded to ESC/P bytes and read back by lookOfEscP, and
// the result is compared with the document and not with stored bytes.
TEST_P(EscPLook, ReadsBackWhatThePrinterWasGiven)
{
    const Case &c = GetParam();
    PrinterSettings s;
    s.lpp = c.lpp;
    s.pitch = c.pitch;
    s.lines = c.lines;
    s.columns = c.columns;
    s.copies = c.copies;
    TextDocument sent(s);
    c.fill(sent);

    const auto look = host::lookOfEscP(escp::encode(sent));
    // Fatal, because each check below reads through the optional.
    ASSERT_TRUE(look.has_value());
    EXPECT_EQ(look->settings().lpp, c.lpp);
    EXPECT_EQ(look->settings().pitch, c.pitch);
    EXPECT_EQ(look->settings().lines, c.lines);
    EXPECT_EQ(look->settings().copies, c.copies);
    // The width is held only to a lower bound: a report of 160 or 136 columns must come back with
    // at least 80, not with its exact width.
    EXPECT_GE(look->settings().columns, std::min(c.columns, 80));
    // Fatal, as the loop below uses one index for both lists of pages.
    ASSERT_EQ(look->pages().size(), sent.pages().size());
    for (size_t p = 0; p < sent.pages().size(); ++p) {
        EXPECT_EQ(texts(look->pages()[p]), texts(sent.pages()[p])) << "page " << p + 1;
        // The grid compares the page as laid out over all its lines, besides the separate texts
        // and styles compared above.
        EXPECT_EQ(look->pages()[p].grid(c.lines), sent.pages()[p].grid(c.lines)) << "page " << p + 1;
    }
    EXPECT_TRUE(look->overflows().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Reports, EscPLook,
    ::testing::Values(
        Case{"cheques_side_by_side", TLinhasPorPolegada::Seis, TFonteTamanho::S10cpp, 24, 160, 1,
             [](TextDocument &d) {
                 d.place(2, 60, "(3,00)", 0);
                 d.place(2, 140, "(2.101,00)", 0);
                 d.place(4, 14, "(TRES REAIS****)", negrito);
                 d.newPage();
                 d.place(24, 1, "ultima linha", 0);
             }},
        Case{"condensed_inside_pica", TLinhasPorPolegada::Oito, TFonteTamanho::S10cpp, 36, 80, 1,
             [](TextDocument &d) {
                 d.place(1, 1, "Cabeçalho", negrito);
                 d.place(1, 30, "miúdo", comp17);
                 d.place(1, 50, "elite", comp12);
                 // Two styles joined in one mask, and both must come back on the same text.
                 d.place(3, 5, "vinte", comp20 | negrito);
             }},
        Case{"condensed_report", TLinhasPorPolegada::Seis, TFonteTamanho::S17cpp, 66, 136, 1,
             [](TextDocument &d) {
                 for (int line = 1; line <= 66; line += 5)
                     d.place(line, line, QStringLiteral("linha %1").arg(line), 0);
                 d.place(10, 120, "fim", negrito);
             }},
        Case{"elite_with_an_empty_page", TLinhasPorPolegada::Seis, TFonteTamanho::S12cpp, 30, 96, 1,
             [](TextDocument &d) {
                 d.place(5, 10, "antes", 0);
                 // Two breaks in a row leave the second of three pages without text, and it must
                 // survive the reading so that "depois" stays on the third.
                 d.newPage();
                 d.newPage();
                 d.place(1, 1, "depois", 0);
             }},
        Case{"three_copies", TLinhasPorPolegada::Oito, TFonteTamanho::S20cpp, 12, 80, 3,
             [](TextDocument &d) {
                 d.place(1, 3, "via", 0);
                 d.newPage();
                 d.place(12, 70, "assinatura", 0);
             }}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(EscPLookRefusal, BytesThatAreNoReportOfThePrinter)
{
    // The literals are split after \x1b because a hexadecimal escape would take the following "2"
    // or "C" as more of its digits. The last array gives its length because it holds a zero byte,
    // where the bytes would otherwise end.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("texto puro\r\n\f"), QByteArray("\x1b@\x1b" "2"),
                                    QByteArray("\x1b@\x1b" "2\x1b" "C\x00\x1bP", 8)})
        EXPECT_FALSE(host::lookOfEscP(bytes).has_value()) << bytes.toHex().toStdString();
}

} // namespace
