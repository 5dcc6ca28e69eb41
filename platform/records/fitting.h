#pragma once
// Fitting one field's value into its span of a record: the non-template half of
// Record<Ctx>, where every field of every record passes.

#include "platform/records/fault.h"
#include "platform/records/field.h"

#include <QChar>
#include <QString>

namespace quira::records {

// A file family's character rule, applied to each value before it is fitted (upper
// case, accents folded); it may change the value where it stands.
using Prepare = void (*)(QString &);

// `span` is the record's character at the field's `from`. The value is refused, noted
// or cut as its shape says, and filled to the width.
void writeValue(QChar *span, const Shape &shape, QString &value, Prepare prepare, Faults *faults);
// A constant, blanks or zeros.
void writeFixed(QChar *span, const Shape &shape);
// The faults writing the value would note or refuse, and a numeric kind's non-digits,
// without writing it.
void checkValue(const Shape &shape, QString &value, Prepare prepare, Faults &faults);

} // namespace quira::records
