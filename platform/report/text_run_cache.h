#pragma once
// Lines of text laid out once and drawn again wherever they recur. A book of a thousand
// boletos prints the same labels, and often the same values, on every page: shaping a
// line (finding its glyphs and their places) costs more than drawing it, so the glyphs
// of each line are kept for the pages after it.

#include <QCache>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>

class QPainter;
class QRectF;

namespace report {

class TextRunCache {
public:
    // Keeps the glyphs of at most `lines` different lines, dropping the least used.
    explicit TextRunCache(int lines = 4096);

    // Draws `text` as painter.setFont(font) and painter.drawText(rect, flags |
    // Qt::TextDontClip | Qt::TextSingleLine, text) would, to the same glyphs at the same
    // places. One cache serves one device: glyphs are laid out at its resolution.
    void drawLine(QPainter &painter, const QRectF &rect, int flags, const QString &text, const QFont &font);

private:
    // Fonts that are equal but leave other attributes to the painter's own font may
    // still print apart: what a font sets is part of the key.
    struct Key {
        QString text;
        QFont font;
        bool operator==(const Key &other) const
        {
            return text == other.text && font == other.font && font.resolveMask() == other.font.resolveMask();
        }
        friend size_t qHash(const Key &key, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, key.text, key.font, key.font.resolveMask());
        }
    };
    struct Line {
        QList<QGlyphRun> runs;   // from the line's top left corner
        double advance = 0;      // device pixels, for the alignments
    };
    static Line layOut(QPainter &painter, const QString &text, const QFont &font);

    QCache<Key, Line> m_lines;
};

} // namespace report
