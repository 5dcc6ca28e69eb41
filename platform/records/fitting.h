#pragma once
// Fitting one field's value into its span of a record: the non-template half of
// Record<Ctx>, where every field of every record passes.

#include "platform/records/fault.h"
#include "platform/records/field.h"

#include <QChar>
#include <QString>

namespace quira::records {

// `span` is the record's character at the field's `from`. The value is refused, goes
// through the field's and the file's character rules, is noted or cut as its shape says,
// and is filled to the width.
void writeValue(QChar *span, const Shape &shape, QString &value, Prepare prepare, Faults *faults);
// A part's record, or nothing, fitted as a value is, without a character rule.
void writePart(QChar *span, const Shape &shape, QString &record, Faults *faults);
// A constant, blanks or zeros.
void writeFixed(QChar *span, const Shape &shape);
// The faults writing the value would note or refuse, and a numeric kind's non-digits,
// without writing it.
void checkValue(const Shape &shape, QString &value, Prepare prepare, Faults &faults);
// The text a field's value is read into while a record is written or checked, its room
// kept from field to field and record to record.
QString &fieldScratch();

} // namespace quira::records
