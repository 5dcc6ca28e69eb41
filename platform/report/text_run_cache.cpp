#include "platform/report/text_run_cache.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace report {

namespace {

constexpr int kPlainFlags = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip
                            | Qt::TextSingleLine;

// Whether the line is laid out here as QPainter lays out a single line of text. What it
// does for other alignments, for its variants of one text ("\x9c") and for separators
// that still break a single line is left to it.
bool laidOutHere(int flags, const QString &text)
{
    if (flags & ~kPlainFlags)
        return false;
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\x9c' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

// A single line prints its tabs and line breaks as blanks.
QString asSingleLine(const QString &text)
{
    QString line = text;
    for (QChar &c : line)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    return line;
}

// QPainter counts glyph positions in 64ths of a pixel and starts a line at its place cut
// down to them (toward zero), then adds the glyphs' advances: the cached glyphs start
// there too, or a line that starts left of the page would land a 64th apart.
double onGlyphGrid(double pixels)
{
    return double(int(pixels * 64)) / 64;
}

} // namespace

TextRunCache::TextRunCache(int lines) : m_lines(std::max(1, lines)) {}

TextRunCache::Line TextRunCache::layOut(QPainter &painter, const QString &text, const QFont &font)
{
    // The font as the painter resolves it for its device: the one drawText would use.
    painter.setFont(font);
    QTextLayout layout(asSingleLine(text), painter.font(), painter.device());
    QTextOption option;
    option.setTextDirection(painter.layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);   // as wide as a line that never wraps
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    return Line{layout.glyphRuns(), line.horizontalAdvance()};
}

void TextRunCache::drawLine(QPainter &painter, const QRectF &rect, int flags, const QString &text, const QFont &font)
{
    if (!laidOutHere(flags, text)) {
        painter.setFont(font);
        painter.drawText(rect, flags | Qt::TextDontClip | Qt::TextSingleLine, text);
        return;
    }
    if (text.isEmpty())
        return;
    Key key{text, font};
    const Line *line = m_lines.object(key);
    if (!line) {
        auto *laidOut = new Line(layOut(painter, text, font));
        // One line costs one of at least one place: the cache keeps it, and it stays until
        // the next insertion.
        m_lines.insert(std::move(key), laidOut);
        line = laidOut;
    }
    double x = rect.x();
    if (flags & Qt::AlignRight)
        x += rect.width() - line->advance;
    else if (flags & Qt::AlignHCenter)
        x += (rect.width() - line->advance) / 2;
    const QPointF origin(onGlyphGrid(x), onGlyphGrid(rect.y()));
    for (const QGlyphRun &run : line->runs)
        painter.drawGlyphRun(origin, run);
}

} // namespace report
