/*
 * Both handlers call Close without setting a modal result themselves; descendants may override
 * them.
 */
#include "src/framework/filter.h"

namespace quira::framework {

TFilter::TFilter(QWidget *parent) : OkCancelaForm(parent, QStringLiteral("Filter")) {}

void TFilter::B_OKClick(QObject *) { Close(); }

void TFilter::B_CancelaClick(QObject *) { Close(); }

} // namespace quira::framework
