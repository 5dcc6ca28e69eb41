/*
 * Computes where texts land on a line printer's form, in whole steps of 1/120 inch.
 * TextDocument::place folds a text when the settings ask for it, derives its extent from pitch,
 * line spacing and margins, marks overflow and links it with the texts it runs into on the last
 * page. TextPage::grid ignores those extents and works with one cell per character.
 */
#include "platform/textprinter/text_document.h"

#include <algorithm>

namespace textprinter {

// Steps taken by one character: 120 / 12 gives 10 characters an inch, 120 / 7 gives 17.14.
int characterTicks(TFonteTamanho pitch)
{
    switch (pitch) {
    case TFonteTamanho::S10cpp: return 12;
    case TFonteTamanho::S12cpp: return 10;
    case TFonteTamanho::S17cpp: return 7;  // condensed 10 cpi: 17.14 characters an inch
    case TFonteTamanho::S20cpp: return 6;
    }
    return 12;
}

// 120 / 15 is 8 lines an inch, 120 / 20 is 6.
int lineTicks(TLinhasPorPolegada lpp) { return lpp == TLinhasPorPolegada::Oito ? 15 : 20; }

// Tested from the narrowest down, so comp12 | comp20 gives 20 cpi; negrito alone falls through to
// the default pitch.
TFonteTamanho pitchOf(TEstilos styles, TFonteTamanho defaultPitch)
{
    if (styles & comp20)
        return TFonteTamanho::S20cpp;
    if (styles & comp17)
        return TFonteTamanho::S17cpp;
    if (styles & comp12)
        return TFonteTamanho::S12cpp;
    return defaultPitch;
}

QString pitchName(TFonteTamanho pitch)
{
    switch (pitch) {
    case TFonteTamanho::S10cpp: return QStringLiteral("10 cpi");
    case TFonteTamanho::S12cpp: return QStringLiteral("12 cpi");
    case TFonteTamanho::S17cpp: return QStringLiteral("17 cpi");
    case TFonteTamanho::S20cpp: return QStringLiteral("20 cpi");
    }
    return {};
}

namespace {

// Latin letters without a canonical decomposition, by the plain letter they are read as.
QChar plainLetterOf(QChar c)
{
    static const struct {
        char16_t letter;
        char plain;
    } kPlain[] = {
        {u'Æ', 'A'}, {u'æ', 'a'}, {u'Ð', 'D'}, {u'ð', 'd'}, {u'Ø', 'O'}, {u'ø', 'o'},
        {u'Þ', 'T'}, {u'þ', 't'}, {u'ß', 's'}, {u'ª', 'a'}, {u'º', 'o'}, {u'µ', 'u'},
    };
    for (const auto &p : kPlain)
        if (c.unicode() == p.letter)
            return QLatin1Char(p.plain);
    QChar base = c;
    // The first character of a decomposition may be accented itself, so the loop goes on until a
    // character without one is left.
    while (base.decompositionTag() == QChar::Canonical)
        base = base.decomposition().at(0);
    // A letter whose base is not an ASCII letter, such as an accented Greek one, is returned with
    // its accent.
    return base.unicode() < 0x80 && base.isLetter() ? base : c;
}

} // namespace

QString transliterate(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.unicode() >= 0x80 && c.isLetter())
            c = plainLetterOf(c);
    return out;
}

// 80 columns at 10 cpi without a margin give 80 * 12 = 960 steps, or 8 inches.
int PrinterSettings::widthTicks() const { return (leftMargin + columns) * characterTicks(pitch); }

int PrinterSettings::heightTicks() const { return (topMargin + lines) * lineTicks(lpp); }

QStringList TextPage::grid(int lines) const
{
    QStringList rows(std::max(lines, 0));
    for (const PlacedText &item : items) {
        if (item.line < 1 || item.line > lines)
            continue;
        QString &row = rows[item.line - 1];
        // A column left of the first still shows what lands on the page.
        const int first = std::max(item.column, 1) - 1;
        // Cuts what lies left of the paper: at column -1, first is 0 and mid(0 - (-2)) drops two
        // characters, those at columns -1 and 0.
        const QString visible = item.text.mid(first - (item.column - 1));
        // Padding makes the whole target stretch exist first, so the replace overwrites cells and
        // does not shift what follows them.
        if (row.size() < first + visible.size())
            row = row.leftJustified(first + visible.size(), QLatin1Char(' '));
        row.replace(first, visible.size(), visible);
    }
    for (QString &row : rows)
        while (row.endsWith(QLatin1Char(' ')))
            row.chop(1);
    return rows;
}

TextDocument::TextDocument(PrinterSettings settings) : m_settings(std::move(settings))
{
    // place writes to m_pages.back(), so a document must have a page from the start.
    m_pages.emplace_back();
}

const PlacedText &TextDocument::place(int line, int column, const QString &text, TEstilos styles)
{
    PlacedText item;
    item.line = line;
    item.column = column;
    item.text = m_settings.accents == TAcentuacao::Transliterate ? transliterate(text) : text;
    item.styles = styles;
    const int cell = characterTicks(m_settings.pitch);
    // The column is counted in the default pitch and only the length uses the text's own. At 10
    // cpi without a margin, five comp20 characters at column 11 run from 10 * 12 = 120 to 120 + 5
    // * 6 = 150.
    item.startTicks = (m_settings.leftMargin + column - 1) * cell;
    item.endTicks = item.startTicks + int(item.text.size()) * characterTicks(pitchOf(styles, m_settings.pitch));
    item.topTicks = (m_settings.topMargin + line - 1) * lineTicks(m_settings.lpp);
    item.overflow = line < 1 || line > m_settings.lines || column < 1 || item.endTicks > m_settings.widthTicks();

    TextPage &page = m_pages.back();
    const int index = int(page.items.size());
    for (int i = 0; i < index; ++i) {
        PlacedText &other = page.items[size_t(i)];
        // Extents are half-open, so a text ending at step 120 does not touch one starting there.
        // Both texts record the other's index.
        if (other.line == line && item.startTicks < other.endTicks && other.startTicks < item.endTicks) {
            other.overlaps.push_back(index);
            item.overlaps.push_back(i);
        }
    }
    page.items.push_back(std::move(item));
    // The reference holds only until the next text is placed on this page, which may reallocate
    // the items.
    return page.items.back();
}

void TextDocument::newPage() { m_pages.emplace_back(); }

bool TextDocument::hasText() const
{
    for (const TextPage &page : m_pages)
        for (const PlacedText &item : page.items)
            if (!item.text.isEmpty())
                return true;
    return false;
}

// The pointers lead into the given pages and are valid only while those live and their items are
// not moved.
std::vector<const PlacedText *> overflowsOf(const std::vector<TextPage> &pages)
{
    std::vector<const PlacedText *> found;
    for (const TextPage &page : pages)
        for (const PlacedText &item : page.items)
            if (item.overflow)
                found.push_back(&item);
    return found;
}

} // namespace textprinter
