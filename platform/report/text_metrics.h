#pragma once
// Text measured once for every device: at a fine resolution, in millimetres, so that a
// memo breaks into the same lines on screen, on paper and in a PDF.

#include <QCache>
#include <QFont>
#include <QHash>
#include <QStringList>

namespace report {

double textWidthMm(const QFont &font, const QString &text);
double lineHeightMm(const QFont &font);
// From a line's top to the letters' baseline.
double ascentMm(const QFont &font);
// `text` broken into lines no wider than `widthMm` (at blanks where it can, anywhere in
// a word longer than the line); line feeds always break.
QStringList wrapText(const QFont &font, const QString &text, double widthMm);

// The same measures, each taken once for a font and a text and kept: a form filled
// again for every title measures the same labels in the same fonts on every page.
class TextMeasures {
public:
    double textWidthMm(const QFont &font, const QString &text);
    double lineHeightMm(const QFont &font);
    double ascentMm(const QFont &font);
    QStringList wrapText(const QFont &font, const QString &text, double widthMm);

private:
    struct Lines {
        double heightMm, ascentMm;
    };
    struct Text {
        QFont font;
        QString text;
        double widthMm;   // the wrapping width; 0 for a text measured whole
        bool operator==(const Text &other) const
        {
            return widthMm == other.widthMm && text == other.text && font == other.font;
        }
        friend size_t qHash(const Text &key, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, key.font, key.text, key.widthMm);
        }
    };
    const Lines &lines(const QFont &font);

    QHash<QFont, Lines> m_lines;
    QCache<Text, double> m_widths{4096};
    QCache<Text, QStringList> m_wrapped{512};
};

} // namespace report
