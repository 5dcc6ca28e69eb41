#pragma once
// Where a closed report goes: the back end of a text printer. The printer calls deliver()
// when Fechar hands a report over and discard() when a report is closed unprinted
// (cancelled set-up, Descartar). Both are virtual so that a printer made by the host is
// served by the host's own code, whichever library calls it.

#include "platform/textprinter/text_document.h"

namespace textprinter {

class TextPrinterOutput {
public:
    virtual ~TextPrinterOutput() = default;
    // Hands the report over; a failure raises (RawSendError for a port).
    virtual void deliver(const TextDocument &document) = 0;
    virtual void discard(const TextDocument &) {}
    // Where a report printed with these settings goes, in the words a clerk reads after
    // "impressos" ("na impressora FILA", "na pasta /x"): by default the port's target.
    virtual QString destination(const PrinterSettings &settings) const;
};

// The printer itself: the report's ESC/P bytes to its port's target. A report without
// any text feeds no form.
class RawOutput : public TextPrinterOutput {
public:
    void deliver(const TextDocument &document) override;
};

} // namespace textprinter
