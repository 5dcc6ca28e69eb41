#pragma once
// A data set whose rows live in memory: fields are defined in code, then the table is
// opened empty and filled with Append/Post. Same states, events and navigation as a query.
//
//   db::TMemTable grid;
//   grid.AddFieldDef("TITULO", db::ftString, 20);
//   grid.AddFieldDef("VALOR", db::ftCurrency);
//   grid.Open();
//   grid.Append(); grid.FieldByName("TITULO")->SetAsString("123"); grid.Post();

#include "platform/db/dataset.h"

namespace db {

class TMemTable : public TDataSet {
public:
    TMemTable();
    ~TMemTable() override;

    // Defines a field; only while the table is closed.
    void AddFieldDef(const QString &name, TFieldType type, int size = 0);
    void ClearFieldDefs();
    int FieldDefCount() const { return int(m_defs.size()); }
    // Field definitions copied from another data set's fields (its data fields only).
    void CopyFieldDefs(const TDataSet &source);
    // Removes every record (stays open).
    void EmptyTable();
    // Appends a copy of every record of `source` (fields matched by name).
    void LoadFrom(TDataSet &source);

protected:
    std::vector<ColumnDef> InternalOpen() override;
    bool FetchRows(int count) override;

private:
    std::vector<ColumnDef> m_defs;
};

} // namespace db
