/*
 * Lays out the lines of a printer text as pages of 36 lines, placing each at its own line number
 * and dropping control characters.
 */
#include "host/printing/dup_txt_look.h"

namespace host {

namespace {

constexpr int kLinesPerForm = 36;
// Eight inches of paper at the condensed 17 cpi.
constexpr int kColumns = 136;

QString printable(const QString &line)
{
    QString text;
    for (QChar c : line)
        if (c.unicode() >= 0x20)
            text += c;
    return text;
}

} // namespace

textprinter::TextDocument lookOfDupTxt(const QStringList &lines)
{
    textprinter::PrinterSettings s;
    s.lines = kLinesPerForm;
    s.columns = kColumns;
    s.lpp = textprinter::TLinhasPorPolegada::Seis;
    s.pitch = textprinter::TFonteTamanho::S17cpp;
    s.port = QStringLiteral("PRN");
    textprinter::TextDocument document(s);
    // Whole forms only: 80 lines make 2 forms, and the last 8 are not placed.
    const int forms = int(lines.size()) / kLinesPerForm;
    for (int form = 0; form < forms; ++form) {
        if (form > 0)
            document.newPage();
        for (int line = 1; line <= kLinesPerForm; ++line) {
            const QString text = printable(lines.at(form * kLinesPerForm + line - 1));
            // Blank lines are skipped; the others keep their position because each is placed by
            // number.
            if (!text.trimmed().isEmpty())
                document.place(line, 1, text, 0);
        }
    }
    return document;
}

} // namespace host
