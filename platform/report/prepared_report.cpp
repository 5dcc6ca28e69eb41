/*
 * Replays a page's items, kept in millimetres, on a painter, and builds pictures, PNG files and
 * text lists from the same pages. Everything drawn goes through paintPage, which takes the scale
 * from the painter's device; pageImage paints on a picture and exportPng saves one such picture
 * per page. An index out of range draws nothing and gives a null picture or an empty list.
 */
#include "platform/report/prepared_report.h"

#include "platform/report/report_error.h"
#include "platform/report/text_run_cache.h"

#include <QFileInfo>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace report {

namespace {

// At 600 dpi a millimetre is 600 / 25.4 = 23.6 pixels; the axes may differ.
struct DeviceScale {
    double x, y;   // device pixels per millimetre
    QPointF point(QPointF mm) const { return {mm.x() * x, mm.y() * y}; }
    QRectF rect(const QRectF &mm) const { return {point(mm.topLeft()), point(mm.bottomRight())}; }
};

QPen penFor(const PageItem &item, const DeviceScale &s)
{
    if (item.penStyle == Qt::NoPen)
        return Qt::NoPen;
    QPen pen(item.penColor);
    pen.setStyle(item.penStyle);
    // Never thinner than one device pixel: 0.1 mm is 0.38 pixels at 96 dpi and is drawn as 1, but
    // 2.36 at 600 dpi.
    pen.setWidthF(std::max(1.0, item.penWidthMm * s.y));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paintItem(QPainter &painter, const PageItem &item, const DeviceScale &s, TextRunCache *runs)
{
    const QRectF r = s.rect(item.rect);
    switch (item.kind) {
    case PageItem::Kind::Text:
        if (item.fill.isValid())
            painter.fillRect(r, item.fill);
        painter.setPen(item.color);
        // With a cache the line's glyphs can be reused from page to page; without one the painter
        // lays the text out each time. Text wider or taller than its box is not cut off here.
        if (runs) {
            runs->drawLine(painter, r, item.flags, item.text, item.font);
        } else {
            painter.setFont(item.font);
            painter.drawText(r, item.flags | Qt::TextDontClip | Qt::TextSingleLine, item.text);
        }
        break;
    case PageItem::Kind::Line:
        painter.setPen(penFor(item, s));
        painter.drawLine(r.topLeft(), r.bottomRight());
        break;
    case PageItem::Kind::Rectangle:
    case PageItem::Kind::RoundedRectangle:
    case PageItem::Kind::Ellipse:
        painter.setPen(penFor(item, s));
        painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        if (item.kind == PageItem::Kind::Rectangle)
            painter.drawRect(r);
        else if (item.kind == PageItem::Kind::Ellipse)
            painter.drawEllipse(r);
        else
            painter.drawRoundedRect(r, 15, 15, Qt::RelativeSize);
        painter.setBrush(Qt::NoBrush);
        break;
    case PageItem::Kind::Image:
        if (item.fill.isValid())
            painter.fillRect(r, item.fill);
        // Both hints are set for each picture, on or off, because the painter keeps them for the
        // next one.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, item.smooth);
        // A picture drawn without smoothing is a code to be read (a bar code, a QR code):
        // a PDF keeps its pixels as they are rather than compressing it as a photograph,
        // which blurs the edges of the bars and takes more room than they do.
        painter.setRenderHint(QPainter::LosslessImageRendering, !item.smooth);
        painter.drawImage(r, item.image);
        break;
    }
}

} // namespace

void PreparedReport::paintPage(QPainter &painter, int index, TextRunCache *runs) const
{
    if (index < 0 || index >= pages.size())
        return;
    const QPaintDevice *device = painter.device();
    const DeviceScale scale{device->logicalDpiX() / 25.4, device->logicalDpiY() / 25.4};
    // The caller's pen, brush, font and hints come back at restore(), whatever the items changed.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PageItem &item : pages[index].items)
        paintItem(painter, item, scale, runs);
    painter.restore();
}

QImage PreparedReport::pageImage(int index, double dpi, QImage::Format format) const
{
    if (index < 0 || index >= pages.size())
        return QImage();
    const QSizeF mm = pages[index].sizeMm;
    const QSize size(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi));
    // One-bit pictures are painted in colour first and reduced to black and white at the end.
    QImage image(size, format == QImage::Format_Mono || format == QImage::Format_MonoLSB
                           ? QImage::Format_RGB32 : format);
    // Must be set before painting, since paintPage reads its scale from the picture: 96 dpi is
    // stored as 3780 dots per metre.
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    {
        // The block ends the painter before the picture is converted or returned.
        QPainter painter(&image);
        paintPage(painter, index);
    }
    if (image.format() != format)
        image = image.convertToFormat(format, Qt::ThresholdDither | Qt::MonoOnly);
    return image;
}

QStringList PreparedReport::exportPng(const QString &basePath, double dpi) const
{
    QStringList files;
    for (int i = 0; i < pageCount(); ++i) {
        // Page 1 gives "-001.png" and page 1000 "-1000.png": the three digits are a minimum.
        const QString path = QString("%1-%2.png").arg(basePath).arg(i + 1, 3, 10, QChar('0'));
        // Pages saved before a failure stay on disk, though their names are not returned.
        if (!pageImage(i, dpi).save(path, "PNG"))
            throw ReportError(QString("Não foi possível gravar o arquivo \"%1\".").arg(path));
        files.append(path);
    }
    return files;
}

QStringList PreparedReport::pageTexts(int index) const
{
    QStringList texts;
    if (index >= 0 && index < pages.size())
        for (const PageItem &item : pages[index].items)
            if (item.kind == PageItem::Kind::Text)
                texts.append(item.text);
    return texts;
}

} // namespace report
