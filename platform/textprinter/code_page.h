#pragma once
// What a text file for a matrix printer becomes on its way to the port. The files stay
// Windows-1252 on disk, but a dot-matrix printer prints bytes through its own character
// table: an Epson as it comes reads 0xE1 ("á" in Windows-1252) as "ß". So the text is
// either folded to plain ASCII, which every table prints alike (the default), or sent in
// PC 850 after the ESC/P commands that put PC 850 in use.

#include <QByteArray>
#include <QString>
#include <optional>

namespace textprinter {

enum class CodePage {
    Ascii,  // accented letters folded to their plain letter; what has none becomes "?"
    Pc850,  // ESC ( t assigns PC 850 to table 1, ESC t 1 selects it; then the text in it
};

// "ascii" or "pc850", in any case; nothing for any other word.
std::optional<CodePage> codePageNamed(const QString &name);
QString codePageName(CodePage page);

// The bytes that print `text` on a printer of that code page.
QByteArray printerBytes(const QString &text, CodePage page);

} // namespace textprinter
