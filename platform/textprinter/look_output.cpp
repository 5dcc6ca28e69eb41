#include "platform/textprinter/look_output.h"

#include "platform/rtl/text_file.h"

#include <QDir>
#include <QStringList>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <stdexcept>

namespace textprinter {

namespace {

const QColor kPaper(255, 253, 240);
const QColor kGuide(225, 225, 210);
const QColor kRuler(120, 120, 120);
// Height of a character: about a ninth of an inch, as a 9-pin head prints it.
constexpr int kCharacterTicks = 13;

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
    p.setPen(QPen(kRuler, 0));
    p.setFont(monospaced(14, false));
    for (int column = 1; column <= s.columns; ++column) {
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
    const double narrow = cell * 0.9 / advance;
    p.setFont(font);
    p.setPen(item.overflow ? Qt::red : Qt::black);
    const double baseline = item.topTicks + (line + metrics.ascent() - metrics.descent()) / 2.0;
    for (int k = 0; k < item.text.size(); ++k) {
        p.save();
        p.translate(item.startTicks + k * cell + cell / 2.0, baseline);
        p.scale(narrow, 1.0);
        p.drawText(QPointF(-advance / 2.0, 0), QString(item.text.at(k)));
        p.restore();
    }
}

QSizeF pageInches(const PrinterSettings &s)
{
    return QSizeF(double(kLookGutterTicks + s.widthTicks() + kLookGutterTicks / 2) / kTicksPerInch,
                  double(kLookGutterTicks + s.heightTicks() + kLookGutterTicks / 2) / kTicksPerInch);
}

void commitOrFail(QSaveFile &file)
{
    if (!file.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar %1: %2").arg(file.fileName(), file.errorString()).toStdString());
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
    image.fill(Qt::white);
    image.setDotsPerMeterX(int(dotsPerInch / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dotsPerInch / 0.0254 + 0.5));
    QPainter p(&image);
    p.scale(double(dotsPerInch) / kTicksPerInch, double(dotsPerInch) / kTicksPerInch);
    p.translate(kLookGutterTicks, kLookGutterTicks);
    paintPage(p, settings, page);
    return image;
}

void writePdf(const QString &path, const std::vector<std::pair<PrinterSettings, TextPage>> &pages)
{
    if (pages.empty())
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        commitOrFail(file);
    constexpr int kResolution = 1200;
    QPdfWriter writer(&file);
    writer.setResolution(kResolution);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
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
    p.end();
    commitOrFail(file);
}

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
    const QString last = files.takeLast();
    return QStringLiteral("em ") + (files.isEmpty() ? last : files.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last);
}

void LookOutput::deliver(const TextDocument &document)
{
    QDir().mkpath(m_folder);
    const size_t first = m_pages.size();
    for (const TextPage &page : document.pages())
        m_pages.emplace_back(document.settings(), page);
    if (m_formats.png) {
        for (size_t i = first; i < m_pages.size(); ++i) {
            QSaveFile file(pngPath(int(i) + 1));
            if (!file.open(QIODevice::WriteOnly) || !renderPage(m_pages[i].first, m_pages[i].second).save(&file, "PNG"))
                file.cancelWriting();
            commitOrFail(file);
        }
    }
    if (m_formats.pdf)
        writePdf(pdfPath(), m_pages);
    if (m_formats.text)
        rtl::writeTextLines(textPath(), gridText(m_pages));
}

} // namespace textprinter
