#pragma once
// A number as a clerk types it in a Brazilian amount box: "1.234,56", "1234,56", "1234",
// "-0,5"; thousands in groups of three after the first, a comma before the decimals. A
// lone point with no comma is read as the decimal point a keypad types ("12.5"), unless
// it stands before a group of three ("1.500" is fifteen hundred).

#include <QString>
#include <optional>

namespace vcl {

// The number in plain C form ("1234.56", "-5"); nothing when the text is no number, such
// as "1.23.4,5", "12,34,5" or one with letters.
std::optional<QString> plainNumber(const QString &typed);

} // namespace vcl
