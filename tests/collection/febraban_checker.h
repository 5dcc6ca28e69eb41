#pragma once
// An independent reading of a boleto bar code and typed line by the FEBRABAN rules,
// written apart from the engine so that the two can be held against each other.

#include <QDate>
#include <QString>
#include <cstdint>

namespace febraban {

struct Expected {
    QString bank;      // three digits
    QDate due;         // null: a boleto without due date ("0000")
    int64_t cents = 0;
};

// Empty when the bar code is sound, else what is wrong with it.
QString checkBarCode(const QString &code, const Expected &expected);
// The 44 digits the typed line stands for, after checking its three field digits; empty
// when the line is malformed or a field digit is wrong.
QString barCodeFromTypedLine(const QString &line);
// The factor of a due date with the 2025 restart, by the cycle of 9000 days.
int dueDateFactor(const QDate &due);

} // namespace febraban
