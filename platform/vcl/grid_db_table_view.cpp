/*
 * Keeps a grid's columns and looks up their fields in the data set at each call, so a change of
 * data source needs no update here. Without a source or a matching field the lookups give null,
 * and WidthOf() still returns a usable width.
 */
#include "platform/vcl/grid_db_table_view.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

namespace vcl {

void TcxGridDBTableView::addColumn(const QString &fieldName, const QString &caption, int width, bool visible)
{
    Columns.push_back({fieldName, caption, width, visible});
}

db::TDataSet *TcxGridDBTableView::DataSet() const { return DataSource ? DataSource->DataSet() : nullptr; }

db::TField *TcxGridDBTableView::FieldOf(const TcxGridDBColumn &column) const
{
    db::TDataSet *ds = DataSet();
    return ds && !column.FieldName.isEmpty() ? ds->FindField(column.FieldName) : nullptr;
}

int TcxGridDBTableView::WidthOf(const TcxGridDBColumn &column) const
{
    if (column.Width > 0)
        return column.Width;
    const db::TField *f = FieldOf(column);
    const int charWidth = QFontMetrics(QFont()).averageCharWidth();
    // With no field, 10 characters are assumed: at 7 pixels each that makes 10 * 7 + 8 = 78,
    // within the limits of 40 and 400.
    return std::clamp((f ? f->DisplayWidth() : 10) * charWidth + 8, 40, 400);
}

} // namespace vcl
