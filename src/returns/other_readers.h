#pragma once
// The readers of the banks' own layouts: Bradesco PAGFOR 500, Unibanco and Safra 400.

#include "src/returns/return_context.h"

#include <QDate>

namespace quira::returns {

void readPagfor500(ReturnScreen &screen, ItemLookup &lookup);
// `today` places the layout's two-digit years.
void readUnibanco(ReturnScreen &screen, ItemLookup &lookup, const QDate &today);
void readSafra(ReturnScreen &screen, ItemLookup &lookup);

} // namespace quira::returns
