#pragma once
// Data grid over a data set: one row per record, the current record as the current
// row, columns with field, title, width, alignment, visibility and read-only, an
// optional multi-select kept as bookmarks, title clicks, per-cell colours and icons,
// and a footer count.

#include "platform/db/dataset.h"
#include "platform/vcl/event.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QPointer>
#include <QTableView>
#include <memory>
#include <vector>

class QLabel;

namespace db {
class TDataSource;
}

namespace vcl {

struct TColumn {
    QString FieldName;
    QString Title;
    int Width = 0;  // pixels; 0 takes the field's display width
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool Visible = true;
    bool ReadOnly = false;
    // The width stands even where the title is wider (a narrow column of icons); other
    // columns are never narrower than their titles.
    bool WidthFixed = false;
};

// One record as the grid holds it, for the cell-style handler.
class GridRow {
public:
    GridRow(const db::TDataSet *dataSet, const db::TRecordValues *values, bool current)
        : m_dataSet(dataSet), m_values(values), m_current(current) {}
    QVariant value(const QString &fieldName) const;
    bool isNull(const QString &fieldName) const { return value(fieldName).isNull(); }
    bool isCurrent() const { return m_current; }

private:
    const db::TDataSet *m_dataSet;
    const db::TRecordValues *m_values;
    bool m_current;
};

struct CellStyle {
    QColor text;        // invalid: the grid's default
    QColor background;
    QIcon icon;
    Qt::Alignment alignment = {};
    bool bold = false;
    bool selected = false;  // the cell is selected in the focused grid
    QString shown;          // what the cell reads in place of its empty value
    QString tip;            // what hovering over the cell tells
};

class DataSetModel;

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(const QString &name = {}, QWidget *parent = nullptr);
    ~TDBGrid() override;

    db::TDataSource *DataSource() const;
    void setDataSource(db::TDataSource *source);

    // Columns; with none set, every visible field is a column.
    std::vector<TColumn> &Columns();
    void setColumns(std::vector<TColumn> columns);
    void addColumn(const QString &fieldName, const QString &title, int width = 0,
                   Qt::Alignment alignment = Qt::AlignLeft);
    int columnOf(const QString &fieldName) const;
    void applyColumns();

    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on);

    // Multi-select: the chosen records, as bookmarks of the data set.
    void setMultiSelect(bool on);
    bool multiSelect() const { return m_multiSelect; }
    std::vector<db::TBookmark> SelectedRows() const;
    void selectAllRows();
    void clearSelectedRows();

    // Title click, with the clicked column.
    Event<const TColumn &> OnTitleClick;
    // Cell colours and icons: called for each cell shown.
    Event<const GridRow &, const TColumn &, CellStyle &> OnCellStyle;

    // Footer: "Total:" and the number of records, shown under the grid.
    void setFooterCount(const QString &prefix);
    QString footerText() const;

    // The row on screen of the current record (-1 when none).
    int currentRow() const;
    // Re-reads every row (after the data set changed outside the grid's notice).
    void reload();
    // After a change the model took in row by row: the current row and the footer.
    void followChange();
    // Moves the current row to the data set's current record.
    void followCurrent();
    DataSetModel *dataModel() const { return m_model.get(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void placeFooter();
    std::unique_ptr<DataSetModel> m_model;
    bool m_readOnly = false;
    bool m_multiSelect = false;
    QLabel *m_footer = nullptr;
    QString m_footerPrefix;
};

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(TDBGrid *grid);
    ~DataSetModel() override;

    void setDataSource(db::TDataSource *source);
    // The data source while it lives.
    db::TDataSource *dataSource() const { return m_source.get(); }
    db::TDataSet *dataSet() const;
    std::vector<TColumn> columns;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // Reads every row again.
    void rebuild();
    // Takes in the change of state or of records the data set just told, one row at a
    // time where the change is one record begun, posted or cancelled; false when the
    // change is of another kind, and every row is to be read again.
    bool follow(db::TDataEvent event);
    int currentRow() const;
    db::TBookmark bookmarkAt(int row) const;
    int rowOf(const db::TBookmark &bookmark) const;
    db::TField *fieldOf(int column) const;
    bool readOnly = false;

private:
    void onEvent(db::TDataEvent event, db::TField *field);
    void unsubscribe();
    void readCurrentRow();
    bool followInsert(db::TDataSet &ds, int stored);
    bool followEdit(db::TDataSet &ds);
    bool followBrowse(db::TDataSet &ds, db::TDataEvent event, int stored);
    // The row the data set's current record holds, -1 when the rows do not know it.
    int storedCurrentRow(const db::TDataSet &ds) const;
    // The values row `row` shows: the record being edited or inserted as it stands.
    const db::TRecordValues &valuesAt(int row, db::TRecordValues &live) const;
    bool isLive(int row) const;
    TDBGrid *m_grid;
    db::WeakRef<db::TDataSource> m_source;
    int m_subscription = 0;
    // Each stored record's values as they were read, and its bookmark: values are made
    // when a cell is shown. The record being inserted has a row of its own, without a
    // bookmark, whose cells are read from the data set.
    std::vector<db::TRecordValues> m_rows;
    std::vector<db::TBookmark> m_bookmarks;
    int m_pendingRow = -1;  // row of a record being inserted
    int m_editRow = -1;     // row of the record being edited
    // A post or a cancel taken in row by row, whose change of records the data set tells
    // next: no news.
    bool m_changeTaken = false;
    // The view was told the open record changed and has not read it since.
    mutable bool m_liveToldChanged = false;
    bool m_rebuilding = false;
};

} // namespace vcl
