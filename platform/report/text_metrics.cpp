/*
 * Measures text in pixels against one in-memory image of fixed resolution, never the output
 * device, and converts the result to millimetres. The free functions do the measuring and keep
 * nothing; the TextMeasures methods look in their tables first and call the free function of the
 * same name only on a miss.
 */
#include "platform/report/text_metrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace report {

namespace {

constexpr double kReferenceDpi = 1200;

const QPaintDevice *referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 1200 / 0.0254 gives 47244 dots per metre. The one-pixel image is never drawn on; it only
        // lends its resolution to the font metrics.
        const int dotsPerMetre = qRound(kReferenceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

constexpr double mmPerPixel() { return 25.4 / kReferenceDpi; }

} // namespace

double textWidthMm(const QFont &font, const QString &text)
{
    QFontMetricsF metrics(font, referenceDevice());
    return metrics.horizontalAdvance(text) * mmPerPixel();
}

double lineHeightMm(const QFont &font)
{
    QFontMetricsF metrics(font, referenceDevice());
    return metrics.height() * mmPerPixel();
}

double ascentMm(const QFont &font)
{
    QFontMetricsF metrics(font, referenceDevice());
    return metrics.ascent() * mmPerPixel();
}

QStringList wrapText(const QFont &font, const QString &text, double widthMm)
{
    QStringList lines;
    const double widthPx = widthMm / mmPerPixel();
    QString normalised = text;
    // The pair goes first: replacing lone carriage returns before it would turn each "\r\n" into
    // two breaks.
    normalised.replace("\r\n", "\n").replace('\r', '\n');
    for (const QString &paragraph : normalised.split('\n')) {
        // An empty paragraph still yields a line, so blank lines keep their height, and a width of
        // zero or less leaves the paragraph whole.
        if (paragraph.isEmpty() || widthPx <= 0) {
            lines.append(paragraph);
            continue;
        }
        QTextLayout layout(paragraph, font, const_cast<QPaintDevice *>(referenceDevice()));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text the line takes, so it is set before the next
            // createLine.
            line.setLineWidth(widthPx);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (piece.endsWith(' ')) piece.chop(1);
            lines.append(piece);
        }
        layout.endLayout();
    }
    return lines;
}

const TextMeasures::Lines &TextMeasures::lines(const QFont &font)
{
    auto found = m_lines.constFind(font);
    // The returned reference holds only until the next insertion, so callers read their figure
    // from it at once.
    if (found == m_lines.cend())
        found = m_lines.insert(font, Lines{report::lineHeightMm(font), report::ascentMm(font)});
    return *found;
}

double TextMeasures::lineHeightMm(const QFont &font) { return lines(font).heightMm; }
double TextMeasures::ascentMm(const QFont &font) { return lines(font).ascentMm; }

double TextMeasures::textWidthMm(const QFont &font, const QString &text)
{
    Text key{font, text, 0};
    if (const double *width = m_widths.object(key))
        return *width;
    const double width = report::textWidthMm(font, text);
    // The cache owns the new double and may delete it, hence the local is returned.
    m_widths.insert(std::move(key), new double(width));
    return width;
}

QStringList TextMeasures::wrapText(const QFont &font, const QString &text, double widthMm)
{
    Text key{font, text, widthMm};
    if (const QStringList *wrapped = m_wrapped.object(key))
        return *wrapped;
    const QStringList wrapped = report::wrapText(font, text, widthMm);
    m_wrapped.insert(std::move(key), new QStringList(wrapped));
    return wrapped;
}

} // namespace report
