/*
 * Draws report pages on a picture of their form and writes them out as PDF, PNG and text.
 * renderPage() and pdfBytes() both set the painter to ticks of 1/120 inch, move the origin past
 * the gutter and leave the drawing to paintPage(), so the two formats show the same picture; the
 * text comes from each page's grid instead. LookOutput::deliver() adds a report's pages to those
 * kept from earlier ones, prepares the files from that list, and keeps the longer list only once
 * they are all in place.
 */
#include "platform/textprinter/look_output.h"

#include "platform/rtl/text_file.h"
#include "platform/rtl/whole_file.h"

#include <QBuffer>
#include <QDir>
#include <QStringList>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <memory>

namespace textprinter {

namespace {

const QColor kPaper(255, 253, 240);
const QColor kGuide(225, 225, 210);
const QColor kRuler(120, 120, 120);
// Height of a character: about a ninth of an inch, as a 9-pin head prints it.
constexpr int kCharacterTicks = 13;

// The size is in the painter's units, here ticks, so the letters scale with the form at any
// resolution. Without DejaVu Sans Mono the system's fixed-width font takes over.
QFont monospaced(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    if (!QFontDatabase::hasFamily(font.family()))
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void paintRuler(QPainter &p, const PrinterSettings &s)
{
    const int cell = characterTicks(s.pitch);
    const int line = lineTicks(s.lpp);
    // A pen of width 0 draws one device pixel wide whatever the painter's scale, so the rules stay
    // thin in the 1200 dpi PDF as well.
    p.setPen(QPen(kRuler, 0));
    p.setFont(monospaced(14, false));
    for (int column = 1; column <= s.columns; ++column) {
        // The mark stands at the column's left edge, counted from the left margin: with a margin
        // of 2 and cells of 12, column 10 lies at 11 * 12 = 132. Its number ends 16 ticks above
        // the form, clear of the longest mark of 14.
        const int x = (s.leftMargin + column - 1) * cell;
        const int tick = column % 10 == 0 ? 14 : (column % 5 == 0 ? 9 : 4);
        p.drawLine(x, -tick, x, 0);
        if (column % 10 == 0)
            p.drawText(QRectF(x - 30, -kLookGutterTicks, 60, kLookGutterTicks - 16), Qt::AlignHCenter | Qt::AlignBottom,
                       QString::number(column));
    }
    for (int n = 1; n <= s.lines; ++n) {
        const int y = (s.topMargin + n - 1) * line;
        p.drawText(QRectF(-kLookGutterTicks, y, kLookGutterTicks - 8, line), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(n));
        p.setPen(QPen(kGuide, 0));
        p.drawLine(0, y + line, s.widthTicks(), y + line);
        // The numbers are drawn with this pen as well, so the ruler's colour has to be back before
        // the next one.
        p.setPen(QPen(kRuler, 0));
    }
}

// Each character in its own cell, narrowed to the pitch, so the columns on the picture
// are the printer's whatever the font's own width.
void paintItem(QPainter &p, const PrinterSettings &s, const PlacedText &item)
{
    const int cell = characterTicks(pitchOf(item.styles, s.pitch));
    const int line = lineTicks(s.lpp);
    // A matrix printer's characters keep their height whatever the line spacing, and
    // fill their cell's width at every pitch.
    const QFont font = monospaced(std::min(kCharacterTicks, line * 17 / 20), item.styles & negrito);
    const QFontMetricsF metrics(font);
    const double advance = metrics.horizontalAdvance(QLatin1Char('M'));
    // Stretches or narrows the letter to nine tenths of its cell: an advance of 8 in a cell of 12
    // gives 10.8 / 8 = 1.35. Only the width is scaled.
    const double narrow = cell * 0.9 / advance;
    p.setFont(font);
    p.setPen(item.overflow ? Qt::red : Qt::black);
    // Centres the letter's box in the line: for a line of 20, ascent 12 and descent 3 the baseline
    // lies 14.5 below the top, which leaves 2.5 free above and below.
    const double baseline = item.topTicks + (line + metrics.ascent() - metrics.descent()) / 2.0;
    for (int k = 0; k < item.text.size(); ++k) {
        // Saved and restored for each character, or the shifts and scales would add up along the
        // text.
        p.save();
        p.translate(item.startTicks + k * cell + cell / 2.0, baseline);
        p.scale(narrow, 1.0);
        p.drawText(QPointF(-advance / 2.0, 0), QString(item.text.at(k)));
        p.restore();
    }
}

QSizeF pageInches(const PrinterSettings &s)
{
    // A full gutter left of and above the form, half of one right of and below it: a form 960
    // ticks wide gives 60 + 960 + 30 = 1050 ticks, 8.75 inches.
    return QSizeF(double(kLookGutterTicks + s.widthTicks() + kLookGutterTicks / 2) / kTicksPerInch,
                  double(kLookGutterTicks + s.heightTicks() + kLookGutterTicks / 2) / kTicksPerInch);
}

QByteArray textBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += rtl::Windows1252::encode(line) + QByteArrayLiteral("\r\n");
    return bytes;
}

} // namespace

void paintPage(QPainter &p, const PrinterSettings &s, const TextPage &page)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRect(0, 0, s.widthTicks(), s.heightTicks()), kPaper);
    paintRuler(p, s);
    p.setPen(QPen(kRuler, 0));
    // Without a brush only the outline is drawn; a filled rectangle would cover the guide lines.
    // The texts come last and are not clipped, so those off the form show over the ruler and the
    // margin.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, s.widthTicks(), s.heightTicks()));
    for (const PlacedText &item : page.items)
        paintItem(p, s, item);
    p.restore();
}

QImage renderPage(const PrinterSettings &settings, const TextPage &page, int dotsPerInch)
{
    const QSizeF inches = pageInches(settings);
    QImage image(int(inches.width() * dotsPerInch + 0.5), int(inches.height() * dotsPerInch + 0.5),
                 QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and paintPage() fills only the form, not the margin
    // around it.
    image.fill(Qt::white);
    // Stored in the PNG as its resolution, so a viewer can show the form at its real size: 240 dpi
    // becomes 9449 dots per metre.
    image.setDotsPerMeterX(int(dotsPerInch / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dotsPerInch / 0.0254 + 0.5));
    QPainter p(&image);
    // Scale before shift, so that the shift counts in ticks: at 240 dpi the factor is 2 and the
    // gutter of 60 ticks takes 120 pixels.
    p.scale(double(dotsPerInch) / kTicksPerInch, double(dotsPerInch) / kTicksPerInch);
    p.translate(kLookGutterTicks, kLookGutterTicks);
    paintPage(p, settings, page);
    return image;
}

namespace {

QByteArray pngBytes(const QString &path, const PrinterSettings &settings, const TextPage &page)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!renderPage(settings, page).save(&buffer, "PNG"))
        throw rtl::TextFileError(
            QStringLiteral("Não foi possível desenhar a página de \"%1\"").arg(path).toStdString());
    return bytes;
}

QByteArray pdfBytes(const std::vector<std::pair<PrinterSettings, TextPage>> &pages)
{
    QByteArray bytes;
    if (pages.empty())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    constexpr int kResolution = 1200;
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The painter opens the first page when it starts on the writer, so that page's size has to be
    // set before. Later pages set theirs just before newPage(), since reports may differ in form.
    writer.setPageSize(QPageSize(pageInches(pages.front().first), QPageSize::Inch));
    QPainter p(&writer);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(QPageSize(pageInches(pages[i].first), QPageSize::Inch));
            writer.newPage();
        }
        p.save();
        p.scale(double(kResolution) / kTicksPerInch, double(kResolution) / kTicksPerInch);
        p.translate(kLookGutterTicks, kLookGutterTicks);
        paintPage(p, pages[i].first, pages[i].second);
        p.restore();
    }
    // Ending the painter completes the PDF in the buffer; before this the bytes are not a whole
    // document.
    p.end();
    return bytes;
}

} // namespace

QStringList gridText(const std::vector<std::pair<PrinterSettings, TextPage>> &pages)
{
    QStringList lines;
    for (size_t i = 0; i < pages.size(); ++i) {
        lines << QStringLiteral("--- página %1 ---").arg(i + 1);
        lines << pages[i].second.grid(pages[i].first.lines);
    }
    return lines;
}

LookOutput::LookOutput(QString folder, QString name, Formats formats)
    : m_folder(std::move(folder)), m_name(std::move(name)), m_formats(formats)
{
}

QString LookOutput::pdfPath() const { return QDir(m_folder).filePath(m_name + QStringLiteral(".pdf")); }
QString LookOutput::textPath() const { return QDir(m_folder).filePath(m_name + QStringLiteral(".txt")); }
QString LookOutput::pngPath(int page) const
{
    return QDir(m_folder).filePath(QStringLiteral("%1-%2.png").arg(m_name).arg(page));
}

QString LookOutput::destination(const PrinterSettings &) const
{
    QStringList files;
    if (m_formats.pdf)
        files << pdfPath();
    if (m_formats.text)
        files << textPath();
    if (files.isEmpty())  // pictures alone, one a page
        return QStringLiteral("na pasta ") + m_folder;
    // The last file is taken off to be joined with " e ": one file reads "em A", two read "em A e
    // B".
    const QString last = files.takeLast();
    return QStringLiteral("em ") + (files.isEmpty() ? last : files.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last);
}

void LookOutput::deliver(const TextDocument &document)
{
    QDir().mkpath(m_folder);
    // Works on a copy of the list, so an exception on the way leaves m_pages as it was.
    auto pages = m_pages;
    for (const TextPage &page : document.pages())
        pages.emplace_back(document.settings(), page);
    // Every file whole before any is named, and the text last: a failure leaves the files
    // and the pages kept as they were, or with only the pictures and the PDF new.
    std::vector<std::unique_ptr<rtl::PendingFile>> files;
    if (m_formats.png)
        for (size_t i = m_pages.size(); i < pages.size(); ++i)
            files.push_back(std::make_unique<rtl::PendingFile>(
                pngPath(int(i) + 1), pngBytes(pngPath(int(i) + 1), pages[i].first, pages[i].second)));
    if (m_formats.pdf && !pages.empty())
        files.push_back(std::make_unique<rtl::PendingFile>(pdfPath(), pdfBytes(pages)));
    if (m_formats.text)
        files.push_back(std::make_unique<rtl::PendingFile>(textPath(), textBytes(gridText(pages))));
    for (const auto &file : files)
        file->replace();
    m_pages = std::move(pages);
}

} // namespace textprinter
