#pragma once
// Elements that draw: pictures, lines and shapes.

#include "platform/report/element.h"

#include <QColor>
#include <QImage>

namespace report {

class Image : public Element {
public:
    using Element::Element;
    QImage picture;
    bool stretch = false;      // fills the box
    bool keepAspect = false;   // when stretched, keeps the picture's proportions
    bool center = false;
    bool smooth = true;        // false keeps bar codes sharp when scaled

    void render(const RenderContext &context, QPointF originMm, QList<PageItem> &out) const override;
    std::unique_ptr<Element> copy() const override;
    void restore(const Element &kept) override;

protected:
    Image(const Image &) = default;
    Image &operator=(const Image &) = default;
};

class Shape : public Element {
public:
    // Lines run through the middle of the box.
    enum class Kind { HorizontalLine, VerticalLine, Rectangle, RoundedRectangle, Ellipse };
    using Element::Element;
    Kind kind = Kind::Rectangle;
    double penWidth = 0;           // design units; 0 the thinnest line
    QColor penColor = Qt::black;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor fill;                   // invalid: not filled

    void render(const RenderContext &context, QPointF originMm, QList<PageItem> &out) const override;
    std::unique_ptr<Element> copy() const override;
    void restore(const Element &kept) override;

protected:
    Shape(const Shape &) = default;
    Shape &operator=(const Shape &) = default;
};

} // namespace report
