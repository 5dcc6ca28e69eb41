#pragma once
// The look of what a text printer's port received: the ESC/P bytes of a report read back
// into its pages (line spacing, form length, pitches, emphasis and the place of every
// text), so that a form printed into a folder can be drawn as it would come out of the
// printer. The bytes do not carry the form's width: the look spans its widest line, and
// at least the 80 columns of a standard carriage.

#include "platform/textprinter/text_document.h"

#include <QByteArray>
#include <optional>

namespace host {

// Nothing when the bytes do not begin as a report of the text printer (ESC @, line
// spacing, form length, pitch).
std::optional<textprinter::TextDocument> lookOfEscP(const QByteArray &bytes);

} // namespace host
