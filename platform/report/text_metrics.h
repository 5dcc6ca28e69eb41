#pragma once
// Text measured once for every device: at a fine resolution, in millimetres, so that a
// memo breaks into the same lines on screen, on paper and in a PDF.

#include <QFont>
#include <QStringList>

namespace report {

double textWidthMm(const QFont &font, const QString &text);
double lineHeightMm(const QFont &font);
// From a line's top to the letters' baseline.
double ascentMm(const QFont &font);
// `text` broken into lines no wider than `widthMm` (at blanks where it can, anywhere in
// a word longer than the line); line feeds always break.
QStringList wrapText(const QFont &font, const QString &text, double widthMm);

} // namespace report
