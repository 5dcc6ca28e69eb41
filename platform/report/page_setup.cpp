/*
 * Converts between design units and millimetres and derives paper, margins and printable area from
 * the setup. Both conversions share one factor, so they undo each other.
 */
#include "platform/report/page_setup.h"

namespace report {

namespace {
double millimetresPerUnit(Unit unit)
{
    switch (unit) {
    case Unit::Millimetres: return 1.0;
    case Unit::Inches: return 25.4;
    case Unit::Points: return 25.4 / 72.0;
    case Unit::ScreenPixels: return 25.4 / 96.0;
    }
    // Reached just by a value outside the enum, which then counts as millimetres.
    return 1.0;
}
} // namespace

double toMillimetres(double value, Unit unit) { return value * millimetresPerUnit(unit); }
double fromMillimetres(double mm, Unit unit) { return mm / millimetresPerUnit(unit); }

QSizeF PageSetup::paperSizeMm() const
{
    const QSizeF portrait = paper == Paper::A4 ? QSizeF(210.0, 297.0) : QSizeF(215.9, 279.4);
    return orientation == Orientation::Portrait ? portrait : portrait.transposed();
}

QMarginsF PageSetup::marginsMm() const
{
    return QMarginsF(toMillimetres(leftMargin, unit), toMillimetres(topMargin, unit),
                     toMillimetres(rightMargin, unit), toMillimetres(bottomMargin, unit));
}

double PageSetup::contentWidth() const
{
    // Margins are already in `unit`, so the paper alone is converted: A4 with margins of 10 mm
    // leaves 190.
    return fromMillimetres(paperSizeMm().width(), unit) - leftMargin - rightMargin;
}

double PageSetup::contentHeight() const
{
    return fromMillimetres(paperSizeMm().height(), unit) - topMargin - bottomMargin;
}

} // namespace report
