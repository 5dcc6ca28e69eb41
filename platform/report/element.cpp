#include "platform/report/element.h"

#include "platform/report/band.h"

#include <algorithm>

namespace report {

Element::Element(Band *band, const QString &name) : m_band(band), m_name(name) {}

Element::~Element() = default;

double Element::printedShift(const RenderContext &context) const
{
    double shift = 0;
    // A chain of elements, each under the one before; a loop in it would be a design
    // fault, cut after as many steps as the band has elements.
    size_t steps = m_band->elements().size();
    for (const Element *above = shiftRelativeTo; above && steps > 0; above = above->shiftRelativeTo, --steps)
        shift += std::max(0.0, above->printedHeight(context) - above->height);
    return shift;
}

void Element::bringToFront() { m_band->moveElement(this, true); }
void Element::sendToBack() { m_band->moveElement(this, false); }

QRectF Element::boxMm(const RenderContext &context, QPointF originMm, double h) const
{
    const double k = context.mmPerUnit;
    return QRectF(originMm.x() + left * k, originMm.y() + top * k, width * k, h * k);
}

} // namespace report
