/*
 * Reads the bytes in one pass and builds the document only afterwards. The header gives the base
 * pitch and form. The loop then tracks pitch, emphasis, line and position, cutting the text into
 * runs at each control code. Runs are collected first because the copies and the width, which the
 * document's settings need, are known only at the end. A second pass over the runs measures that
 * width, and a third places them page by page.
 */
#include "host/verbs/cheques/escp_look.h"

#include "platform/rtl/text_file.h"
#include "platform/textprinter/escp.h"

#include <algorithm>
#include <vector>

namespace host {

namespace {

using namespace textprinter;

// The two switches are kept apart because the printer sets them by separate codes: ESC M or P
// changes elite, SI or DC2 condensed, and neither disturbs the other.
struct Pitch {
    bool elite = false;
    bool condensed = false;
};

TFonteTamanho sizeOf(Pitch p)
{
    if (p.condensed)
        return p.elite ? TFonteTamanho::S20cpp : TFonteTamanho::S17cpp;
    return p.elite ? TFonteTamanho::S12cpp : TFonteTamanho::S10cpp;
}

TEstilos condensationOf(TFonteTamanho size)
{
    switch (size) {
    case TFonteTamanho::S12cpp: return comp12;
    case TFonteTamanho::S17cpp: return comp17;
    case TFonteTamanho::S20cpp: return comp20;
    case TFonteTamanho::S10cpp: break;
    }
    return 0;
}

// One run of text under a single pitch and emphasis. Page counts from 0 and line from 1;
// startTicks is the distance from the left edge in 1/120 inch.
struct Read {
    int page = 0;
    int line = 1;
    int startTicks = 0;
    QByteArray bytes;
    TEstilos styles = 0;
};

// The header the printer's reports open with; false when the bytes have none.
bool readHeader(const QByteArray &b, qsizetype &i, PrinterSettings &s, Pitch &base)
{
    // Past the end this yields NUL, which matches none of the codes tested, so a header cut short
    // is refused without reading outside the array.
    auto at = [&](qsizetype k) { return k < b.size() ? b.at(k) : '\0'; };
    if (at(i) != escp::ESC || at(i + 1) != '@')
        return false;
    i += 2;
    if (at(i) != escp::ESC || (at(i + 1) != '0' && at(i + 1) != '2'))
        return false;
    s.lpp = at(i + 1) == '0' ? TLinhasPorPolegada::Oito : TLinhasPorPolegada::Seis;
    i += 2;
    if (at(i) != escp::ESC || at(i + 1) != 'C' || i + 2 >= b.size())
        return false;
    // Unsigned, so that a form of 128 lines or more does not turn negative; a length of 0 is
    // refused at the end.
    s.lines = static_cast<unsigned char>(b.at(i + 2));
    i += 3;
    if (at(i) != escp::ESC || (at(i + 1) != 'M' && at(i + 1) != 'P'))
        return false;
    base.elite = at(i + 1) == 'M';
    i += 2;
    if (at(i) == escp::SI) {
        base.condensed = true;
        ++i;
    }
    s.pitch = sizeOf(base);
    return s.lines > 0;
}

} // namespace

std::optional<TextDocument> lookOfEscP(const QByteArray &b)
{
    PrinterSettings s;
    Pitch base;
    qsizetype i = 0;
    if (!readHeader(b, i, s, base))
        return std::nullopt;
    std::vector<Read> texts;
    Read current;
    Pitch pitch = base;
    bool bold = false;
    int pages = 1;
    bool pageEnded = false;  // a form feed was the last thing: what follows is a new page
    // Must run before pitch, bold or position changes, since the pending bytes belong to the old
    // state. The next run starts where this one ends unless a code moves it.
    const auto flush = [&] {
        if (current.bytes.isEmpty())
            return;
        const TFonteTamanho size = sizeOf(pitch);
        current.styles = (bold ? TEstilos(negrito) : 0) | (size == s.pitch ? 0 : condensationOf(size));
        const int next = current.startTicks + int(current.bytes.size()) * characterTicks(size);
        texts.push_back(current);
        current.bytes.clear();
        current.startTicks = next;
    };
    // The page is counted late, when something follows the form feed, so the last form feed adds
    // no empty page. Two form feeds in a row do count a blank one.
    const auto onNewPage = [&] {
        if (pageEnded) {
            ++pages;
            pageEnded = false;
        }
        current.page = pages - 1;
    };
    while (i < b.size()) {
        const char c = b.at(i);
        if (c == escp::ESC && i + 1 < b.size()) {
            flush();
            const char code = b.at(i + 1);
            i += 2;
            switch (code) {
            case '@':
                // The report again after its last page: the further copies repeat it
                // byte for byte, so they are counted rather than read.
                if (pageEnded) {
                    // i - 2 is where this ESC @ stands, hence the length of one copy: 1500 bytes
                    // with the second report at 500 give 3 copies.
                    s.copies = int(b.size() / (i - 2));
                    i = b.size();
                }
                break;
            case '$':
                if (i + 1 < b.size()) {
                    // Low byte first: 44 and 1 make 300, which is 5 inches or 600 ticks.
                    const int position = static_cast<unsigned char>(b.at(i)) | static_cast<unsigned char>(b.at(i + 1)) << 8;
                    current.startTicks = position * 2;  // ESC $ counts in 1/60 inch
                    i += 2;
                }
                break;
            case 'E': bold = true; break;
            case 'F': bold = false; break;
            case 'M': pitch.elite = true; break;
            case 'P': pitch.elite = false; break;
            default: break;
            }
            continue;
        }
        ++i;
        if (c == escp::SI || c == escp::DC2) {
            flush();
            pitch.condensed = c == escp::SI;
        } else if (c == escp::CR) {
            flush();
            current.startTicks = 0;
        } else if (c == escp::LF) {
            // A line feed keeps the horizontal position; only CR, a form feed or ESC $ sets it
            // anew.
            flush();
            onNewPage();
            ++current.line;
        } else if (c == escp::FF) {
            flush();
            onNewPage();
            pageEnded = true;
            current.line = 1;
            current.startTicks = 0;
        } else {
            // Only a run's first byte can open a page, because a form feed empties the run before
            // it sets pageEnded.
            if (current.bytes.isEmpty())
                onNewPage();
            current.bytes += c;
        }
    }
    flush();
    const int cell = characterTicks(s.pitch);
    int widest = 0;
    for (const Read &t : texts) {
        const TFonteTamanho size = pitchOf(t.styles, s.pitch);
        widest = std::max(widest, t.startTicks + int(t.bytes.size()) * characterTicks(size));
    }
    // Rounded up so that a partly used cell still counts: 1000 ticks in cells of 12 need 84
    // columns.
    s.columns = std::max(80, (widest + cell - 1) / cell);
    std::vector<std::vector<const Read *>> byPage(static_cast<size_t>(pages));
    for (const Read &t : texts)
        byPage[size_t(t.page)].push_back(&t);
    // Placed page by page: a document places on its last page.
    TextDocument document(s);
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            document.newPage();
        for (const Read *t : byPage[size_t(p)]) {
            // Rounded to the nearest cell, counting from 1: with cells of 12 ticks, 594 to 605 all
            // fall in column 51.
            const int column = (t->startTicks + cell / 2) / cell + 1;
            document.place(t->line, column, rtl::Windows1252::decode(t->bytes), t->styles);
        }
    }
    return document;
}

} // namespace host
