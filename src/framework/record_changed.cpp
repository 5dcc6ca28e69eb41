/*
 * Walks the fields of the current record and stops at the first one that counts as a change.
 */
#include "src/framework/record_changed.h"

#include "platform/db/dataset.h"

namespace quira::framework {

bool RegistroAlterado(const db::TDataSet &ds)
{
    // A new record in a still empty data set must be checked too, hence the insert exception.
    if (!ds.Active() || (ds.IsEmpty() && ds.State() != db::dsInsert))
        return false;
    for (const auto &f : ds.Fields) {
        if (f->FieldKind() != db::fkData)
            continue;
        if (f->IsBlob()) {
            if (f->BlobModified())
                return true;
            continue;
        }
        // Compared as text, so a value typed back to its old text is no change.
        if (ds.State() == db::dsEdit && f->NewValue().toString() != f->OldValue().toString())
            return true;
        if (ds.State() == db::dsInsert && !f->IsNull())
            return true;
    }
    return false;
}

} // namespace quira::framework
