#pragma once
// A report as the bytes an Epson ESC/P dot-matrix printer takes: reset, line spacing,
// form length and default pitch once; per line every text at its absolute position with
// its pitch and emphasis; CR LF after each line and a form feed after every page. What
// lies beyond the form (past its last line, or past its right edge) is left out, so it
// can neither print on the next form nor wrap into the next line.

#include "platform/textprinter/text_document.h"

#include <QByteArray>

namespace textprinter::escp {

inline constexpr char ESC = 0x1B;
inline constexpr char SI = 0x0F;   // condensed on
inline constexpr char DC2 = 0x12;  // condensed off
inline constexpr char CR = 0x0D;
inline constexpr char LF = 0x0A;
inline constexpr char FF = 0x0C;

// The text's bytes: Windows-1252, '?' where it has none.
QByteArray encodeText(const QString &text);

// The whole report, each copy after the other.
QByteArray encode(const TextDocument &document);

} // namespace textprinter::escp
