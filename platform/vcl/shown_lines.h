#pragma once
// A message's text as a screen or a console shows it: the carriage return alone, with
// which the module's texts break their lines, becomes a line end, so that no sentence is
// glued to the next or written over it.

#include <QString>

namespace vcl {

inline QString shownLines(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

} // namespace vcl
