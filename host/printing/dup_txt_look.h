#pragma once
// The look of a "Dup.txt" as the printer prints it: each block of 36 lines a form, in the
// condensed pitch its first line selects, the control characters left out.

#include "platform/textprinter/text_document.h"

#include <QStringList>

namespace host {

textprinter::TextDocument lookOfDupTxt(const QStringList &lines);

} // namespace host
