// The raw bytes a report becomes, read back with the command table of Epson's ESC/P
// reference (transcribed below), not with the encoder's own knowledge.

#include "platform/textprinter/escp.h"
#include "tests/support/test_paths.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

using namespace textprinter;

namespace {

// ESC/P Reference Manual: the codes a text report needs, with their parameter bytes.
struct EscpCode {
    QByteArray bytes;
    int parameters;
    const char *name;
};
const EscpCode kCodes[] = {
    {QByteArray("\x1b\x40", 2), 0, "ESC @ initialize printer"},
    {QByteArray("\x1b\x30", 2), 0, "ESC 0 select 1/8-inch line spacing"},
    {QByteArray("\x1b\x32", 2), 0, "ESC 2 select 1/6-inch line spacing"},
    {QByteArray("\x1b\x43", 2), 1, "ESC C n set page length in lines"},
    {QByteArray("\x1b\x50", 2), 0, "ESC P select 10.5-point, 10-cpi"},
    {QByteArray("\x1b\x4d", 2), 0, "ESC M select 10.5-point, 12-cpi"},
    {QByteArray("\x0f", 1), 0, "SI select condensed mode"},
    {QByteArray("\x12", 1), 0, "DC2 cancel condensed mode"},
    {QByteArray("\x1b\x45", 2), 0, "ESC E select bold font"},
    {QByteArray("\x1b\x46", 2), 0, "ESC F cancel bold font"},
    {QByteArray("\x1b\x24", 2), 2, "ESC $ nL nH set absolute horizontal print position (1/60 inch)"},
    {QByteArray("\x0d", 1), 0, "CR carriage return"},
    {QByteArray("\x0a", 1), 0, "LF line feed"},
    {QByteArray("\x0c", 1), 0, "FF form feed"},
};

// What a printer obeying those codes puts on paper.
struct Printed {
    int page;
    int line;
    double position;  // 1/60 inch from the left margin
    double cpi;
    bool bold;
    QByteArray text;
    // The doubles are compared exactly. That works because the expected positions are whole units
    // set by ESC $, and the 17 cpi pitch comes from the same division, 60.0 / 3.5, on both sides.
    bool operator==(const Printed &) const = default;
};

struct Paper {
    std::vector<Printed> texts;
    QList<QByteArray> commands;  // names, in order
    int pageLength = 0;
    int lineSpacing = 0;  // lines per inch
    // Counts form feeds, so a last page without one would not be counted.
    int pages = 0;
};

// Walks the bytes once, keeping the printer's state: at each offset it either carries out a
// command from the table or prints one character and moves the position by its width.
Paper obey(const QByteArray &bytes)
{
    Paper paper;
    bool elite = false, condensed = false, bold = false;
    int page = 1, line = 1;
    double position = 0;
    for (int i = 0; i < bytes.size();) {
        const EscpCode *code = nullptr;
        // No code in the table is the beginning of another, so at most one matches and the order
        // of the rows does not matter.
        for (const EscpCode &c : kCodes)
            if (bytes.mid(i, c.bytes.size()) == c.bytes)
                code = &c;
        if (!code) {
            const uchar b = uchar(bytes[i]);
            // An escape sequence the table lacks ends up here too, as a bare 0x1b, and fails the
            // test. EXPECT is used because ASSERT cannot return from a function that gives back a
            // value.
            EXPECT_TRUE(b >= 0x20) << "unknown control byte " << int(b) << " at " << i;
            // Condensed mode works on top of the selected pitch: 12 cpi becomes 20, and 10 cpi
            // becomes 60 / 3.5, about 17.14, each character being 3.5/60 inch wide.
            const double cpi = elite ? (condensed ? 20.0 : 12.0) : (condensed ? 60.0 / 3.5 : 10.0);
            const Printed *run = paper.texts.empty() ? nullptr : &paper.texts.back();
            // A character joins the last run if page, line, pitch and weight are the same and it
            // starts where that run ends. Seven characters at 10 cpi from 240 end at 240 + 7 x 6 =
            // 282, so an eighth at 282 would continue them. The tolerance absorbs rounding from
            // adding up widths.
            if (!run || run->page != page || run->line != line || run->cpi != cpi || run->bold != bold
                || std::abs(run->position + run->text.size() * 60.0 / run->cpi - position) > 1e-9)
                paper.texts.push_back({page, line, position, cpi, bold, {}});
            paper.texts.back().text += char(b);
            position += 60.0 / cpi;
            ++i;
            continue;
        }
        const QByteArray p = bytes.mid(i + code->bytes.size(), code->parameters);
        const QByteArray name = QByteArray(code->name);
        paper.commands << name;
        if (name.startsWith("ESC 0")) paper.lineSpacing = 8;
        if (name.startsWith("ESC 2")) paper.lineSpacing = 6;
        if (name.startsWith("ESC C")) paper.pageLength = uchar(p[0]);
        if (name.startsWith("ESC P")) elite = false;
        if (name.startsWith("ESC M")) elite = true;
        if (name.startsWith("SI")) condensed = true;
        if (name.startsWith("DC2")) condensed = false;
        if (name.startsWith("ESC E")) bold = true;
        if (name.startsWith("ESC F")) bold = false;
        // Low byte first: column 79 at 10 cpi is 78 x 6 = 468, sent as 212 and 1, since 212 + 256
        // = 468.
        if (name.startsWith("ESC $")) position = uchar(p[0]) + 256 * uchar(p[1]);
        // CR and LF are kept apart: CR goes back to the left without changing line, LF goes down
        // without moving sideways.
        if (name.startsWith("CR")) position = 0;
        if (name.startsWith("LF")) ++line;
        if (name.startsWith("FF")) {
            ++page;
            line = 1;
            ++paper.pages;
        }
        // Parameters are skipped with their command. Otherwise the 12 that ESC C carries for a
        // 12-line page would be read as a form feed.
        i += int(code->bytes.size()) + code->parameters;
    }
    return paper;
}

// A form of 12 lines by 80 columns with one text for each case: plain, bold, three condensed
// pitches, texts placed out of order, and texts that leave the form.
TextDocument twoPages()
{
    PrinterSettings s;
    s.lines = 12;
    s.columns = 80;
    s.lpp = TLinhasPorPolegada::Oito;
    s.pitch = TFonteTamanho::S10cpp;
    TextDocument document(s);
    document.place(1, 1, "QUIRA", 0);
    document.place(1, 41, "NEGRITO", negrito);
    document.place(3, 31, "DEZESSETE", comp17);  // placed after, printed in order of position
    document.place(3, 11, "DOZE", comp12);
    document.place(4, 21, "VINTE", comp20);
    document.place(13, 1, "FORA", 0);  // beyond the form's last line
    document.newPage();
    document.place(2, 5, "PAGINA 2", 0);
    document.place(2, 79, "ABCD", 0);  // past the right edge
    return document;
}

QByteArray golden()
{
    QFile file(quira::test::fixturePath(u"textprinter/duas_paginas.escp"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

TEST(EscP, TwoPageReportIsItsGoldenFile)
{
    const QByteArray bytes = escp::encode(twoPages());
    // With this variable set, the file is rewritten from the current encoder and the comparison
    // below then holds by itself. The inner block closes the file before golden() reads it. The
    // next test still checks its contents against the command table.
    if (qEnvironmentVariableIsSet("QUIRA_UPDATE_GOLDEN")) {
        QFile out(quira::test::fixturePath(u"textprinter/duas_paginas.escp"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // Compared as spaced hex, so a failure shows the control bytes in readable form.
    EXPECT_EQ(bytes.toHex(' ').toStdString(), golden().toHex(' ').toStdString());
}

TEST(EscP, GoldenFilePrintsTheTextsAtTheirPlacesByTheReferenceCodes)
{
    const Paper paper = obey(golden());
    ASSERT_GE(paper.commands.size(), 4);
    EXPECT_EQ(paper.commands.mid(0, 4),
              (QList<QByteArray>{"ESC @ initialize printer", "ESC 0 select 1/8-inch line spacing",
                                 "ESC C n set page length in lines", "ESC P select 10.5-point, 10-cpi"}));
    EXPECT_EQ(paper.lineSpacing, 8);
    EXPECT_EQ(paper.pageLength, 12);
    EXPECT_EQ(paper.pages, 2);
    const double cpi17 = 60.0 / 3.5;
    const std::vector<Printed> expected = {
        {1, 1, 0, 10, false, "QUIRA"},
        {1, 1, 240, 10, true, "NEGRITO"},     // column 41 at 10 cpi: 40 x 6/60 inch
        {1, 3, 60, 12, false, "DOZE"},        // column 11
        {1, 3, 180, cpi17, false, "DEZESSETE"},  // column 31
        {1, 4, 120, 20, false, "VINTE"},      // column 21
        {2, 2, 24, 10, false, "PAGINA 2"},    // column 5
        {2, 2, 468, 10, false, "AB"},         // column 79: what fits of ABCD in 80 columns
    };
    EXPECT_EQ(paper.texts, expected);
    // Each page ends in a form feed, the last one too, and nothing follows it.
    EXPECT_EQ(golden().back(), escp::FF);
    EXPECT_EQ(golden().count('\x0c'), 3);  // two feeds, and the 12 of ESC C
}

TEST(EscP, SixLinesAnInchAndCopies)
{
    PrinterSettings s;
    s.lines = 24;
    s.pitch = TFonteTamanho::S12cpp;
    s.copies = 2;
    TextDocument document(s);
    document.place(1, 1, "X", 0);
    const QByteArray bytes = escp::encode(document);
    // The length is given because the two zero bytes of ESC $ would otherwise end the string. 0x18
    // is the 24 lines of the page, and ESC 2 comes from the default line spacing, which was not
    // set above.
    const QByteArray one("\x1b\x40\x1b\x32\x1b\x43\x18\x1b\x4d\x1b\x24\x00\x00X\r\n\x0c", 17);
    // A second copy repeats the entire job, initialization included, not just the page.
    EXPECT_EQ(bytes.toHex(' ').toStdString(), (one + one).toHex(' ').toStdString());
}

TEST(EscP, TextIsWindows1252)
{
    // One byte for each letter: ç is 0xE7 and ã is 0xE3, where UTF-8 would take two bytes each.
    EXPECT_EQ(escp::encodeText(QString::fromUtf8("Ação")), QByteArray("A\xe7\xe3o"));
}

} // namespace
