#pragma once
// The text a bound edit box shows of its field and what the text typed there stores: a
// field with an edit mask is shown in the mask and takes only text that fits it; an
// amount is shown in its display format, plainly while it is being typed in ("1500",
// "1234,5", so that what a clerk types after it still reads), and read as a Brazilian
// clerk types it. Any other field shows and takes its text as it stands.

#include <QString>

namespace db {
class TField;
}

namespace vcl {

// A number with decimals, the kind typed as an amount.
bool isAmount(const db::TField &field);
QString editText(const db::TField &field, bool typing);
// The text to store through the field's SetAsString; raises db::EConvertError, with the
// typed text, when it is no value of the field.
QString storedText(const db::TField &field, const QString &typed);
// True when the text is only stored as typed (no mask, no amount), and shows as typed.
bool storedAsTyped(const db::TField &field);
// Whether a typed character can be part of a value of the field.
bool takesCharacter(const db::TField &field, QChar c);

} // namespace vcl
