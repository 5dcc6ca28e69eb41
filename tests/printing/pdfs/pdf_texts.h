#pragma once
// Whether a printed page reads right, from its texts' boxes: no word off its page, no two
// words over each other (read back from the PDF through poppler), and no rule of the page
// drawn through a text (from the generated report's drawing items).

#include "tests/platform/report/pdf_probe.h"

#include "platform/report/prepared_report.h"

#include <QStringList>

namespace quira::test {

// One line a fault: "página 1: "Código" (444.8-493.6 x 690.2-697.0) sob "24/000..." (...)".
QStringList textosForaDoLugar(const PdfProbe &pdf);

// The rules (lines) of the generated pages that cross the body of a text.
QStringList regrasSobreTextos(const report::PreparedReport &paginas);

} // namespace quira::test
