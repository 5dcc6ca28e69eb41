/*
 * Turns picture and shape elements into drawing items in millimetres; nothing is painted here,
 * PreparedReport::paintPage does that later. Each render takes the element's box from boxMm and
 * appends at most one PageItem to `out`, so the order of the render calls is the drawing order.
 * The copy and restore pairs keep an element's whole state and put it back.
 */
#include "platform/report/graphic_elements.h"

namespace report {

namespace {

// The size a picture has when printed as it is: by its own resolution, or at 96 dpi
// when it records none.
QSizeF naturalSizeMm(const QImage &image)
{
    // Each axis has its own resolution. 96 pixels with none recorded measure 25.4 mm.
    const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / 0.0254;
    return QSizeF(image.width() / dpmX * 1000.0, image.height() / dpmY * 1000.0);
}

} // namespace

void Image::render(const RenderContext &context, QPointF originMm, QList<PageItem> &out) const
{
    if (picture.isNull())
        return;
    const QRectF box = boxMm(context, originMm, height);
    QRectF target;
    QImage shown = picture;
    if (stretch) {
        target = box;
        if (keepAspect) {
            // A 200 x 100 picture in a 50 x 50 mm box becomes 50 x 25, at the box's top left
            // unless `center` moves it 12.5 mm down.
            QSizeF size = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
            target = QRectF(box.topLeft(), size);
            if (center)
                target.moveCenter(box.center());
        }
    } else {
        target = QRectF(box.topLeft(), naturalSizeMm(picture));
        if (center)
            target.moveCenter(box.center());
        const QRectF visible = target.intersected(box);
        if (visible.isEmpty())
            return;
        // A 400 x 200 picture measuring 100 x 50 mm, centred on a box 60 mm wide, starts 20 mm
        // left of it; at 4 pixels per mm the copy takes 240 pixels from column 80.
        if (visible != target) {
            // Crop to the box, in the picture's own pixels.
            const double sx = picture.width() / target.width();
            const double sy = picture.height() / target.height();
            const QRect source(qRound((visible.left() - target.left()) * sx),
                               qRound((visible.top() - target.top()) * sy),
                               qRound(visible.width() * sx), qRound(visible.height() * sy));
            shown = picture.copy(source);
            target = visible;
        }
    }
    PageItem item;
    item.kind = PageItem::Kind::Image;
    item.rect = target;
    item.image = shown;
    item.smooth = smooth;
    out.append(item);
}

void Shape::render(const RenderContext &context, QPointF originMm, QList<PageItem> &out) const
{
    const QRectF box = boxMm(context, originMm, height);
    PageItem item;
    item.penColor = penColor;
    item.penStyle = penStyle;
    item.penWidthMm = penWidth * context.mmPerUnit;
    item.fill = fill;
    switch (kind) {
    case Kind::HorizontalLine:
        item.kind = PageItem::Kind::Line;
        // No height: paintItem draws from the top left corner to the bottom right.
        item.rect = QRectF(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
        break;
    case Kind::VerticalLine:
        item.kind = PageItem::Kind::Line;
        item.rect = QRectF(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
        break;
    case Kind::Rectangle: item.kind = PageItem::Kind::Rectangle; item.rect = box; break;
    case Kind::RoundedRectangle: item.kind = PageItem::Kind::RoundedRectangle; item.rect = box; break;
    case Kind::Ellipse: item.kind = PageItem::Kind::Ellipse; item.rect = box; break;
    }
    out.append(item);
}

// Copies for a design kept and put back (Report::keepDesign).
std::unique_ptr<Element> Image::copy() const { return std::unique_ptr<Element>(new Image(*this)); }
// The cast is unchecked, so `kept` must be an Image, as copy() makes.
void Image::restore(const Element &kept) { *this = static_cast<const Image &>(kept); }
std::unique_ptr<Element> Shape::copy() const { return std::unique_ptr<Element>(new Shape(*this)); }
void Shape::restore(const Element &kept) { *this = static_cast<const Shape &>(kept); }

} // namespace report
