#pragma once
// The table view and the banded table view of the component pack's grid, as far as
// the screens that print them need: the data controller's data source and the columns
// in view order, each with its field, caption, width and visibility.

#include <QString>
#include <vector>

namespace db {
class TDataSet;
class TDataSource;
class TField;
}

namespace vcl {

struct TcxGridDBColumn {
    QString FieldName;
    QString Caption;
    int Width = 0;  // pixels; 0 takes the field's display width
    bool Visible = true;
};

class TcxGridDBTableView {
public:
    TcxGridDBTableView() = default;
    virtual ~TcxGridDBTableView() = default;
    TcxGridDBTableView(const TcxGridDBTableView &) = delete;
    TcxGridDBTableView &operator=(const TcxGridDBTableView &) = delete;

    // The data controller's data source; not owned.
    db::TDataSource *DataSource = nullptr;
    std::vector<TcxGridDBColumn> Columns;

    void addColumn(const QString &fieldName, const QString &caption, int width = 0, bool visible = true);
    // The data set behind the data controller, or null.
    db::TDataSet *DataSet() const;
    // The column's field in the data set, or null.
    db::TField *FieldOf(const TcxGridDBColumn &column) const;
    // The column's width in pixels (its own, else from the field's display width).
    int WidthOf(const TcxGridDBColumn &column) const;
};

class TcxGridDBBandedTableView : public TcxGridDBTableView {};

} // namespace vcl
