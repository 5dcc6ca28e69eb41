#include "platform/report/element.h"

#include "platform/report/band.h"

namespace report {

Element::Element(Band *band, const QString &name) : m_band(band), m_name(name) {}

Element::~Element() = default;

void Element::bringToFront() { m_band->moveElement(this, true); }
void Element::sendToBack() { m_band->moveElement(this, false); }

QRectF Element::boxMm(const RenderContext &context, QPointF originMm, double h) const
{
    const double k = context.mmPerUnit;
    return QRectF(originMm.x() + left * k, originMm.y() + top * k, width * k, h * k);
}

} // namespace report
