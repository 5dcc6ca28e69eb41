/*
 * Gives Qt the paper upright and the orientation apart: 297 x 210 mm becomes 210 x 297 turned to
 * landscape, and a square page stays portrait.
 */
#include "platform/report/page_layout.h"

#include <QPageSize>

namespace report {

QPageLayout pageLayoutFor(QSizeF sizeMm)
{
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QSizeF portrait = landscape ? sizeMm.transposed() : sizeMm;
    const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace report
