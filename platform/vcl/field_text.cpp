/*
 * Converts between a field's value and the text of its edit box. editText() and storedText() both
 * look at the edit mask first, then at whether the field is an amount, so an amount with a mask
 * goes by its mask in both directions. Typed text that fits neither mask nor number raises
 * EConvertError and is not stored.
 */
#include "platform/vcl/field_text.h"

#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/report/display_format.h"
#include "platform/vcl/edit_mask.h"
#include "platform/vcl/typed_number.h"

namespace vcl {

bool isAmount(const db::TField &field)
{
    const db::TFieldCategory c = field.Category();
    return c == db::TFieldCategory::Float || c == db::TFieldCategory::Currency;
}

bool storedAsTyped(const db::TField &field) { return field.EditMask.isEmpty() && !isAmount(field); }

QString editText(const db::TField &field, bool typing)
{
    if (field.IsNull())
        return {};
    if (!field.EditMask.isEmpty())
        return EditMask(field.EditMask).shown(field.AsString());
    if (isAmount(field) && !field.DisplayFormat.isEmpty() && !typing)
        return report::displayText(field.Value(), field.DisplayFormat);
    return field.AsString();
}

QString storedText(const db::TField &field, const QString &typed)
{
    if (!field.EditMask.isEmpty()) {
        const EditMask mask(field.EditMask);
        if (const auto value = mask.stored(typed))
            return *value;
        throw db::EConvertError(mask.refusal(typed));
    }
    // Blank text in an amount is passed on unparsed, so that emptying the box is not refused as a
    // bad number.
    if (!isAmount(field) || typed.trimmed().isEmpty())
        return typed;
    if (const auto plain = plainNumber(typed))
        return *plain;
    throw db::EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(typed));
}

bool takesCharacter(const db::TField &field, QChar c)
{
    return field.EditMask.isEmpty() || EditMask(field.EditMask).takes(c);
}

} // namespace vcl
