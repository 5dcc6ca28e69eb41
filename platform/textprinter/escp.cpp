/*
 * Turns a laid-out report into one string of printer bytes. encode() writes the header and then
 * each page into a single copy, and repeats that copy as often as asked. The Pitch handed down
 * from encode() records which pitch switches the printer has on: it starts as the header leaves
 * them, and placeItem() returns to the default after each text, so the next one starts from a
 * known state.
 */
#include "platform/textprinter/escp.h"

#include "platform/rtl/text_file.h"

#include <algorithm>
#include <map>

namespace textprinter::escp {

namespace {

// ESC/P builds its pitches from two switches: elite (12 cpi, ESC M) or pica (10 cpi,
// ESC P), and condensed (SI, ended by DC2), which turns 10 into 17.14 and 12 into 20.
struct Pitch {
    bool elite = false;
    bool condensed = false;
    bool operator==(const Pitch &) const = default;
};

Pitch pitchFor(TFonteTamanho size)
{
    switch (size) {
    case TFonteTamanho::S10cpp: return {false, false};
    case TFonteTamanho::S12cpp: return {true, false};
    case TFonteTamanho::S17cpp: return {false, true};
    case TFonteTamanho::S20cpp: return {true, true};
    }
    return {};
}

void command(QByteArray &out, char code)
{
    out += ESC;
    out += code;
}

// Sends only the switches that differ, so `current` must match what the printer has on. From 10 to
// 20 cpi both go out (ESC M, SI); from 17 to 20 only ESC M does.
void switchPitch(QByteArray &out, Pitch &current, Pitch wanted)
{
    if (current.elite != wanted.elite)
        command(out, wanted.elite ? 'M' : 'P');
    if (current.condensed != wanted.condensed)
        out += wanted.condensed ? SI : DC2;
    current = wanted;
}

void header(QByteArray &out, const PrinterSettings &s)
{
    command(out, '@');
    command(out, s.lpp == TLinhasPorPolegada::Oito ? '0' : '2');
    // The printer counts the form length in lines of the spacing in force, so the spacing goes
    // first: 2 margin lines and 64 text lines at 1/6 inch make 66, an 11-inch form. Each form feed
    // then advances by this length.
    command(out, 'C');
    out += char(s.topMargin + s.lines);
    const Pitch base = pitchFor(s.pitch);
    command(out, base.elite ? 'M' : 'P');
    if (base.condensed)
        out += SI;
}

// The part of a text that lies on the paper: nothing left of its edge or right of the
// form's last column.
QString onPaper(const PlacedText &item, int width, int cell, int &start)
{
    start = item.startTicks;
    int first = 0;
    if (start < 0) {
        // Rounds up, so a character cut by the left edge is dropped too: start -30 with cells of
        // 12 gives 41 / 12 = 3 dropped, and the rest begins at tick 6.
        first = (-start + cell - 1) / cell;
        start += first * cell;
    }
    const int room = std::max(0, (width - start) / cell);
    return item.text.mid(first, room);
}

void placeItem(QByteArray &out, const PlacedText &item, const PrinterSettings &s, Pitch &current)
{
    const TFonteTamanho size = pitchOf(item.styles, s.pitch);
    int start = 0;
    const QString text = onPaper(item, s.widthTicks(), characterTicks(size), start);
    if (text.isEmpty())
        return;
    const int position = (start + 1) / 2;  // ESC $ counts in 1/60 inch
    command(out, '$');
    // Low byte first: tick 720 is position 360, sent as 0x68 0x01.
    out += char(position & 0xFF);
    out += char(position >> 8);
    const bool bold = item.styles & negrito;
    if (bold)
        command(out, 'E');
    switchPitch(out, current, pitchFor(size));
    out += encodeText(text);
    switchPitch(out, current, pitchFor(s.pitch));
    if (bold)
        command(out, 'F');
}

void page(QByteArray &out, const TextPage &page, const PrinterSettings &s, Pitch &current)
{
    std::map<int, std::vector<const PlacedText *>> lines;
    for (const PlacedText &item : page.items)
        if (item.line >= 1 && item.line <= s.lines)
            lines[item.line].push_back(&item);
    const int last = lines.empty() ? 0 : lines.rbegin()->first;
    for (int i = 0; i < s.topMargin; ++i)
        out += QByteArrayLiteral("\r\n");
    // Lines without text still send CR LF, which keeps the later ones at their height; below the
    // last used line the form feed does the rest.
    for (int line = 1; line <= last; ++line) {
        auto found = lines.find(line);
        if (found != lines.end()) {
            auto &items = found->second;
            std::stable_sort(items.begin(), items.end(), [](const PlacedText *a, const PlacedText *b) {
                return a->startTicks < b->startTicks;
            });
            for (const PlacedText *item : items)
                placeItem(out, *item, s, current);
        }
        out += CR;
        out += LF;
    }
    out += FF;
}

} // namespace

QByteArray encodeText(const QString &text) { return rtl::Windows1252::encode(text); }

QByteArray encode(const TextDocument &document)
{
    const PrinterSettings &s = document.settings();
    QByteArray copy;
    header(copy, s);
    Pitch current = pitchFor(s.pitch);
    for (const TextPage &p : document.pages())
        page(copy, p, s, current);
    QByteArray out;
    // A count of zero or less still prints one copy. Each copy opens with its own reset, so none
    // depends on the state the one before left.
    for (int i = 0; i < std::max(1, s.copies); ++i)
        out += copy;
    return out;
}

} // namespace textprinter::escp
