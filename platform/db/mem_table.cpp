/*
 * A data set with no source behind it: opening hands over the columns defined in code, fetching
 * brings nothing, and rows come from Append and Post. Definitions change only while the table is
 * closed, and closing does not clear them here.
 */
#include "platform/db/mem_table.h"

#include "platform/db/convert.h"
#include "platform/db/errors.h"
#include "platform/db/record_store.h"

namespace db {

TMemTable::TMemTable() = default;

TMemTable::~TMemTable()
{
    // An exception leaving a destructor would end the program, so a failing Close is swallowed.
    try {
        Close();
    } catch (...) {
    }
}

void TMemTable::AddFieldDef(const QString &name, TFieldType type, int size)
{
    if (Active())
        throw EDatabaseError(QStringLiteral("%1: campos só podem ser definidos com a tabela fechada").arg(DescribeForError()));
    m_defs.push_back({name, type, size});
}

void TMemTable::ClearFieldDefs()
{
    if (Active())
        throw EDatabaseError(QStringLiteral("%1: campos só podem ser definidos com a tabela fechada").arg(DescribeForError()));
    m_defs.clear();
}

void TMemTable::CopyFieldDefs(const TDataSet &source)
{
    ClearFieldDefs();
    for (const auto &f : source.Fields)
        if (f->FieldKind() == fkData)
            AddFieldDef(f->FieldName(), f->DataType(), f->Size());
}

std::vector<TDataSet::ColumnDef> TMemTable::InternalOpen() { return m_defs; }

bool TMemTable::FetchRows(int) { return false; }

void TMemTable::EmptyTable()
{
    if (!Active())
        return;
    // A pending edit is dropped first, while its record still exists.
    Cancel();
    Store().clear();
    Store().allFetched = true;
    NotifyControls(TDataEvent::DataSetChange);
}

void TMemTable::LoadFrom(TDataSet &source)
{
    const TBookmark mark = source.GetBookmark();
    // Must be paired with EnableControls on both ways out. The source's position is restored only
    // after a full copy.
    source.DisableControls();
    try {
        source.First();
        while (!source.Eof()) {
            Append();
            // Fields the source lacks keep what Append gave them.
            for (const auto &f : Fields)
                if (TField *s = source.FindField(f->FieldName()))
                    f->SetValue(s->Value());
            Post();
            source.Next();
        }
    } catch (...) {
        source.EnableControls();
        throw;
    }
    if (mark.IsValid() && source.BookmarkValid(mark))
        source.GotoBookmark(mark);
    source.EnableControls();
}

} // namespace db
