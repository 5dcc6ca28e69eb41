#pragma once

#include <QPageLayout>
#include <QSizeF>

namespace report {

// The paper layout (no margins) of a page of that size in millimetres.
QPageLayout pageLayoutFor(QSizeF sizeMm);

} // namespace report
