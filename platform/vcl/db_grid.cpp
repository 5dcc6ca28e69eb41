/*
 * Shows the records of a data set in a Qt table view and keeps the two in step. The model holds a
 * copy of the records' values with a parallel list of bookmarks, while a row open for insert or
 * edit is read from the data set itself. Data source events go through onEvent(), which takes a
 * change into the copy where it can and otherwise has the grid reload everything. In the other
 * direction, a move to another row in the view sends the data set to that row's bookmark, and an
 * edited cell is written into the field of the current record. The grid blocks signals while it
 * sets its own current cell, so following the data set does not send it moving again.
 */
#include "platform/vcl/db_grid.h"

#include "platform/report/display_format.h"

#include "platform/db/convert.h"
#include "platform/db/data_source.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/format_settings.h"
#include "platform/vcl/silent_walk.h"

#include <QFont>
#include <QHeaderView>
#include <QLayout>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace vcl {

namespace {

// Turns a value into cell text by its field's category, not by the type of the variant alone. Null
// gives an empty text, and categories not handled in the switch fall through to the variant's own
// toString().
QString displayOf(const db::TField *f, const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (f->Category()) {
    case db::TFieldCategory::DateTime: {
        const QDateTime dt = v.toDateTime();
        // A time of exactly midnight is taken as "no time": 00:00:00 shows the date alone,
        // 00:00:01 shows date and time.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(formatSettings().shortDateFormat);
        return dt.toString(formatSettings().shortDateFormat + QStringLiteral(" hh:mm:ss"));
    }
    case db::TFieldCategory::Integer:
    case db::TFieldCategory::Float:
    case db::TFieldCategory::Currency:
    case db::TFieldCategory::Unknown:
        // The display format is applied to doubles and 64-bit integers; a value held in another
        // type, such as a plain int, goes on to toString() below.
        if (!f->DisplayFormat.isEmpty() && (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong))
            return report::displayText(v, f->DisplayFormat);
        // Without a format a number still shows with the decimal comma, as its field's text.
        if (v.typeId() == QMetaType::Double)
            return db::convert::floatToText(v.toDouble());
        break;
    default: break;
    }
    return v.toString();
}

} // namespace

// A name the data set does not know, or a row without a data set or values, gives an invalid
// QVariant, so a style handler can ask for a field that may be missing.
QVariant GridRow::value(const QString &fieldName) const
{
    const db::TField *f = m_dataSet ? m_dataSet->FindField(fieldName) : nullptr;
    if (!f || !m_values)
        return {};
    return m_values->Value(*f);
}

// --- model

DataSetModel::DataSetModel(TDBGrid *grid) : m_grid(grid) {}

// The listener given to the source captures this model, so it has to be withdrawn before the model
// goes.
DataSetModel::~DataSetModel() { unsubscribe(); }

db::TDataSet *DataSetModel::dataSet() const
{
    db::TDataSource *source = m_source.get();
    return source ? source->DataSet() : nullptr;
}

void DataSetModel::unsubscribe()
{
    // A source already gone took the listener with it.
    if (db::TDataSource *source = m_source.get(); source && m_subscription)
        source->Unsubscribe(m_subscription);
    m_subscription = 0;
}

// The old subscription is dropped while m_source still points at the source that issued it; once
// m_source is replaced the number would be handed to the wrong source. A null source is allowed
// and leaves the grid without rows.
void DataSetModel::setDataSource(db::TDataSource *source)
{
    unsubscribe();
    m_source = source;
    if (source)
        m_subscription = source->Subscribe([this](db::TDataEvent e, db::TField *f) { onEvent(e, f); });
    rebuild();
}

void DataSetModel::onEvent(db::TDataEvent event, db::TField *)
{
    // rebuild() moves the data set through its records; an event answered in the middle of that
    // would read or change rows that are half filled.
    if (m_rebuilding)
        return;
    db::TDataSet *ds = dataSet();
    switch (event) {
    case db::TDataEvent::FieldChange:
    case db::TDataEvent::RecordChange:
        readCurrentRow();
        break;
    case db::TDataEvent::DataSetScroll:
        // Outside browse state the open record's row is placed by the state events, so a scroll
        // moves the view just while browsing.
        if (ds && ds->State() == db::dsBrowse)
            m_grid->followCurrent();
        break;
    case db::TDataEvent::StateChange:
    case db::TDataEvent::DataSetChange:
        // A grid filled a record at a time, as a return is, must not read every row again
        // for each record it takes.
        if (follow(event))
            m_grid->followChange();
        else
            m_grid->reload();
        break;
    case db::TDataEvent::UpdateRecord:
        break;
    }
}

// Reads the records afresh inside a model reset. With no columns set, it makes them from the
// visible fields of the active data set; columns that exist are kept, even when another data set
// is attached.
void DataSetModel::rebuild()
{
    beginResetModel();
    m_changeTaken = false;
    db::TDataSet *ds = dataSet();
    if (ds && ds->Active() && columns.empty())
        for (const auto &f : ds->Fields)
            if (f->Visible)
                columns.push_back({f->FieldName(), f->DisplayLabel(), 0, Qt::AlignLeft, true, false});
    // The placeholder of an insert goes first, from both lists, so that what remains stands for
    // stored records. The open-record case below keeps these rows and may add a new placeholder.
    if (m_pendingRow >= 0) {
        m_rows.erase(m_rows.begin() + m_pendingRow);
        m_bookmarks.erase(m_bookmarks.begin() + m_pendingRow);
    }
    m_pendingRow = -1;
    m_editRow = -1;
    if (ds && ds->Active()) {
        m_rebuilding = true;
        try {
            const bool open = ds->State() == db::dsInsert || ds->State() == db::dsEdit;
            // While a record is open the records cannot be walked: the rows known stay.
            if (!open) {
                m_rows.clear();
                m_bookmarks.clear();
                SilentWalk walk(*ds);
                for (ds->First(); !ds->Eof(); ds->Next()) {
                    m_rows.push_back(ds->CurrentRecordValues());
                    m_bookmarks.push_back(ds->GetBookmark());
                }
            }
            // The placeholder goes where the new record will stand, counted from 1 by the data
            // set: InsertRecNo() 3 gives row 2. The clamp keeps it within the list, so with 4 rows
            // held a position of 9 gives row 4, the end.
            if (ds->State() == db::dsInsert) {
                m_pendingRow = std::clamp(ds->InsertRecNo() - 1, 0, int(m_rows.size()));
                m_rows.insert(m_rows.begin() + m_pendingRow, db::TRecordValues());
                m_bookmarks.insert(m_bookmarks.begin() + m_pendingRow, db::TBookmark{});
            } else if (ds->State() == db::dsEdit) {
                m_editRow = storedCurrentRow(*ds);
            }
        } catch (...) {
            // The reset must be closed and the flag lowered before the error goes on; otherwise
            // attached views would stay in the middle of a reset and later events would be
            // ignored.
            m_rebuilding = false;
            endResetModel();
            throw;
        }
        m_rebuilding = false;
    } else {
        m_rows.clear();
        m_bookmarks.clear();
    }
    endResetModel();
}

// Tries to take a change of state into the rows held without reading all of them. False means the
// rows can no longer be trusted to match, and the caller then reloads the grid.
bool DataSetModel::follow(db::TDataEvent event)
{
    db::TDataSet *ds = dataSet();
    if (!ds || !ds->Active() || m_rebuilding)
        return false;
    // The placeholder is no stored record: 6 rows with an insert open are 5 stored ones. The
    // helpers compare this number with RecordCount() to notice records added or removed elsewhere.
    const int stored = int(m_rows.size()) - (m_pendingRow >= 0 ? 1 : 0);
    switch (ds->State()) {
    case db::dsInsert:
        return followInsert(*ds, stored);
    case db::dsEdit:
        return followEdit(*ds);
    case db::dsBrowse:
        return followBrowse(*ds, event, stored);
    default:
        return false;
    }
}

// Adds one empty row for the record being inserted. Its values and bookmark stay empty because
// valuesAt() reads a pending row from the data set.
bool DataSetModel::followInsert(db::TDataSet &ds, int stored)
{
    m_changeTaken = false;
    if (m_pendingRow >= 0)
        return m_editRow < 0;  // the insert told once more
    // A row still marked as edited, or a record count other than the rows held, means something
    // happened that was not followed, so the rows are read again.
    if (m_editRow >= 0 || ds.RecordCount() != stored)
        return false;
    const int row = std::clamp(ds.InsertRecNo() - 1, 0, stored);
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, db::TRecordValues());
    m_bookmarks.insert(m_bookmarks.begin() + row, db::TBookmark{});
    m_pendingRow = row;
    m_liveToldChanged = false;
    endInsertRows();
    return true;
}

// An edit changes no rows; the row is just marked live so that its values come from the data set.
// An edit reported while an insert is pending does not fit and leads to a reload, as does a
// current record that is not among the bookmarks.
bool DataSetModel::followEdit(db::TDataSet &ds)
{
    m_changeTaken = false;
    if (m_pendingRow >= 0)
        return false;
    if (m_editRow >= 0)
        return true;
    m_editRow = storedCurrentRow(ds);
    m_liveToldChanged = false;
    return m_editRow >= 0;
}

// Handles the return to browse state after an insert or edit. Whether an insert was posted or
// cancelled is told by the count: with 5 stored rows, 6 records mean a post and 5 a cancel, and
// another number leads to a reload.
bool DataSetModel::followBrowse(db::TDataSet &ds, db::TDataEvent event, int stored)
{
    if (m_pendingRow >= 0) {
        // The insert ended: the record posted stands where the data set put it, or the
        // row goes with a cancel.
        const int count = ds.RecordCount();
        const int row = m_pendingRow;
        if (count == stored + 1) {
            const int at = ds.RecNo() - 1;
            if (at < 0 || at > stored)
                return false;
            // A posted record may land elsewhere than it was inserted, for instance in a sorted
            // data set. Qt wants the target of a move counted before the row is taken out: from
            // row 2 to row 5 it is told 6, from row 2 to row 0 it is told 0. A move onto the same
            // place must not be announced at all, hence the test.
            if (at != row) {
                beginMoveRows({}, row, row, {}, at > row ? at + 1 : at);
                m_rows.erase(m_rows.begin() + row);
                m_bookmarks.erase(m_bookmarks.begin() + row);
                m_rows.insert(m_rows.begin() + at, db::TRecordValues());
                m_bookmarks.insert(m_bookmarks.begin() + at, db::TBookmark{});
                // Set before endMoveRows(), because a view may read cells as soon as it is told,
                // and the moved row is still empty in m_rows until its values are stored below.
                m_pendingRow = at;
                endMoveRows();
            }
            m_rows[size_t(at)] = ds.CurrentRecordValues();
            m_bookmarks[size_t(at)] = ds.GetBookmark();
            m_pendingRow = -1;
            emit dataChanged(index(at, 0), index(at, columnCount() - 1));
        } else if (count == stored) {
            beginRemoveRows({}, row, row);
            m_rows.erase(m_rows.begin() + row);
            m_bookmarks.erase(m_bookmarks.begin() + row);
            // Cleared before endRemoveRows(), or a view reading at that moment would take the row
            // that moved up into this place for the one being inserted.
            m_pendingRow = -1;
            endRemoveRows();
        } else {
            return false;
        }
        // The post or cancel is now in the rows. The flag lets the DataSetChange that may follow
        // it pass without a full reload.
        m_changeTaken = true;
        return true;
    }
    if (m_editRow >= 0) {
        // The mark is taken off before the checks, so the row is no longer live whichever way they
        // end. If the record changed its place or the count differs, the rows are read again.
        const int row = std::exchange(m_editRow, -1);
        if (ds.RecordCount() != stored || storedCurrentRow(ds) != row)
            return false;
        m_rows[size_t(row)] = ds.CurrentRecordValues();
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        m_changeTaken = true;
        return true;
    }
    // The flag serves for one DataSetChange and is used up by it; a second one without a new post
    // or cancel reloads the grid.
    if (event != db::TDataEvent::DataSetChange || !std::exchange(m_changeTaken, false))
        return false;
    // The records as the post or the cancel taken in left them, as long as the data set
    // still counts as many and stands on the row it stood on.
    return ds.RecordCount() == stored && (stored == 0 || storedCurrentRow(ds) >= 0);
}

// Finds the current record among the rows by bookmark, or gives -1. The guess from the position is
// accepted only when the bookmark agrees: RecNo() 4 tries row 3 first, and otherwise rowOf()
// searches from the top.
int DataSetModel::storedCurrentRow(const db::TDataSet &ds) const
{
    const db::TBookmark here = ds.GetBookmark();
    if (!here.IsValid())
        return -1;
    // The record at the data set's position is looked at first: after an append, a post
    // or a move it is the one.
    const int hint = ds.RecNo() - 1;
    if (hint >= 0 && hint < int(m_bookmarks.size()) && m_bookmarks[size_t(hint)] == here)
        return hint;
    return rowOf(here);
}

// Both marks are -1 when nothing is open, so the test for a negative row keeps -1 from matching
// them.
bool DataSetModel::isLive(int row) const
{
    return row >= 0 && (row == m_pendingRow || row == m_editRow);
}

// The result refers either to the caller's live buffer or to an entry of m_rows. The buffer must
// therefore outlive its use, and the reference must not be kept across a change of the rows.
const db::TRecordValues &DataSetModel::valuesAt(int row, db::TRecordValues &live) const
{
    if (isLive(row)) {
        // The row is being read now, so the next field change has to be announced again;
        // readCurrentRow() stays quiet until this happens.
        m_liveToldChanged = false;
        if (const db::TDataSet *ds = dataSet()) {
            live = ds->CurrentRecordValues();
            return live;
        }
    }
    return m_rows[std::size_t(row)];
}

void DataSetModel::readCurrentRow()
{
    db::TDataSet *ds = dataSet();
    const int row = currentRow();
    if (!ds || row < 0 || row >= int(m_rows.size()))
        return;
    // The record open for editing or inserting is read as it stands when shown: the view
    // is told once that it changed, until it reads the row again (a record filled in
    // code changes a field after another before anything is drawn).
    if (isLive(row)) {
        if (std::exchange(m_liveToldChanged, true))
            return;
    } else {
        m_rows[std::size_t(row)] = ds->CurrentRecordValues();
    }
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// The view row of the data set's current record: the placeholder while inserting, otherwise the
// row with its bookmark. When the bookmark is not found the position is used, kept within the
// rows: with 5 rows, RecNo() 0 gives row 0 and RecNo() 8 gives row 4. It is -1 with no rows or no
// active data set.
int DataSetModel::currentRow() const
{
    db::TDataSet *ds = dataSet();
    if (!ds || !ds->Active() || m_rows.empty())
        return -1;
    if (m_pendingRow >= 0)
        return m_pendingRow;
    const int row = storedCurrentRow(*ds);
    return row >= 0 ? row : std::clamp(ds->RecNo() - 1, 0, int(m_rows.size()) - 1);
}

// A row out of range and the placeholder both give an invalid bookmark; callers test IsValid() and
// leave such rows alone.
db::TBookmark DataSetModel::bookmarkAt(int row) const
{
    return row >= 0 && row < int(m_bookmarks.size()) ? m_bookmarks[std::size_t(row)] : db::TBookmark{};
}

int DataSetModel::rowOf(const db::TBookmark &bookmark) const
{
    if (!bookmark.IsValid())
        return -1;
    for (std::size_t i = 0; i < m_bookmarks.size(); ++i)
        if (m_bookmarks[i] == bookmark)
            return int(i);
    return -1;
}

// Looked up by name at each call, so no field pointer is kept that could outlive its data set.
// Null for a column whose field the data set lacks, which then shows empty and cannot be edited.
db::TField *DataSetModel::fieldOf(int column) const
{
    db::TDataSet *ds = dataSet();
    if (!ds || column < 0 || column >= int(columns.size()))
        return nullptr;
    return ds->FindField(columns[std::size_t(column)].FieldName);
}

// A table has no child rows, so a valid parent must give 0, here and for the columns.
int DataSetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns.size());
}

namespace {

bool isEmptyValue(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

} // namespace

// Answers for one cell and one role. The value comes from the rows held or, for an open record,
// from the data set; then OnCellStyle may change how it looks before the role is picked out of the
// style.
QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    db::TField *f = fieldOf(index.column());
    if (!f || index.row() >= int(m_rows.size()))
        return {};
    db::TRecordValues live;
    const db::TRecordValues &values = valuesAt(index.row(), live);
    const QVariant v = values.Value(*f);
    const TColumn &column = columns[std::size_t(index.column())];
    // An editor gets the raw value, without display format or style.
    if (role == Qt::EditRole)
        return v;
    CellStyle style;
    style.alignment = column.Alignment;
    // The handler runs anew for each role that needs it, so it is called many times per cell and
    // should be quick and change nothing. For the text it is asked just when the value is empty,
    // as style.shown can replace only an empty cell.
    if (m_grid->OnCellStyle && (role == Qt::ForegroundRole || role == Qt::BackgroundRole || role == Qt::FontRole
                                || role == Qt::DecorationRole || role == Qt::TextAlignmentRole
                                || role == Qt::ToolTipRole || (role == Qt::DisplayRole && isEmptyValue(v)))) {
        const bool current = index.row() == currentRow();
        // Selected here means the current record in a grid that has the focus, not the rows chosen
        // with multiple selection.
        style.selected = current && m_grid->hasFocus();
        GridRow row(dataSet(), &values, current);
        m_grid->OnCellStyle(row, column, style);
    }
    switch (role) {
    case Qt::DisplayRole: return isEmptyValue(v) && !style.shown.isEmpty() ? QVariant(style.shown) : displayOf(f, v);
    case Qt::ToolTipRole: return style.tip.isEmpty() ? QVariant() : QVariant(style.tip);
    case Qt::TextAlignmentRole: return int(style.alignment | Qt::AlignVCenter);
    case Qt::ForegroundRole: return style.text.isValid() ? QVariant(style.text) : QVariant();
    case Qt::BackgroundRole: return style.background.isValid() ? QVariant(style.background) : QVariant();
    case Qt::DecorationRole: return style.icon.isNull() ? QVariant() : QVariant(style.icon);
    case Qt::FontRole: {
        if (!style.bold)
            return {};
        QFont bold = m_grid->font();
        bold.setBold(true);
        return bold;
    }
    default: return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers go to the base class, which numbers the rows from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= int(columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    return columns[std::size_t(section)].Title;
}

// A cell can be edited when grid, column, field and data set all allow it. A field that was found
// proves there is a data set, so dataSet() needs no test of its own.
Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    db::TField *field = fieldOf(index.column());
    if (!readOnly && field && !field->ReadOnly && !columns[std::size_t(index.column())].ReadOnly
        && dataSet()->CanModify())
        f |= Qt::ItemIsEditable;
    return f;
}

// SetValue() acts on the data set's current record, so a value for another row is refused rather
// than written into the wrong record. A data set that is browsing is first put into edit state
// through the source, and nothing is written if that is refused.
bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || index.row() != currentRow())
        return false;
    db::TField *f = fieldOf(index.column());
    return f && guarded(m_grid, [&] {
        if (dataSet()->State() != db::dsEdit && dataSet()->State() != db::dsInsert && !m_source->Edit())
            return;
        f->SetValue(value);
    });
}

// --- grid

TDBGrid::TDBGrid(const QString &name, QWidget *parent)
    : QTableView(parent), m_model(std::make_unique<DataSetModel>(this))
{
    if (!name.isEmpty())
        setObjectName(name);
    setModel(m_model.get());
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Scrolled by whole columns the handle is a column long and a column wide: two wide
    // columns a few pixels too wide for the view gave half a bar, read as the view standing
    // at the right. By pixels it stands where the view is and is as long as what shows.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The row numbers take the width they need: a fixed one cut them to their first digit.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section < 0 || section >= int(m_model->columns.size()))
            return;
        // A copy, because the click handler may replace or reorder the columns while it still uses
        // the one it was given.
        const TColumn column = m_model->columns[std::size_t(section)];
        guarded(this, [&] { OnTitleClick(column); });
    });
    if (parent && parent->layout())
        parent->layout()->addWidget(this);
}

// The model is a member and is destroyed before the QTableView base, so the view has to let go of
// it first.
TDBGrid::~TDBGrid() { setModel(nullptr); }

db::TDataSource *TDBGrid::DataSource() const { return m_model->dataSource(); }

// The model has already read the rows here; reload() is still needed to set widths and hidden
// columns and to place the current cell.
void TDBGrid::setDataSource(db::TDataSource *source)
{
    m_model->setDataSource(source);
    reload();
}

std::vector<TColumn> &TDBGrid::Columns() { return m_model->columns; }

void TDBGrid::setColumns(std::vector<TColumn> columns)
{
    m_model->columns = std::move(columns);
    reload();
}

void TDBGrid::addColumn(const QString &fieldName, const QString &title, int width, Qt::Alignment alignment)
{
    m_model->columns.push_back({fieldName, title, width, alignment, true, false});
    reload();
}

int TDBGrid::columnOf(const QString &fieldName) const
{
    for (std::size_t i = 0; i < m_model->columns.size(); ++i)
        if (m_model->columns[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Has to run after the columns or the rows are rebuilt, since it needs the sections to exist and
// the fields to be found.
void TDBGrid::applyColumns()
{
    const int charWidth = fontMetrics().averageCharWidth();
    for (int i = 0; i < int(m_model->columns.size()); ++i) {
        const TColumn &c = m_model->columns[std::size_t(i)];
        setColumnHidden(i, !c.Visible);
        int width = c.Width;
        if (width <= 0) {
            db::TField *f = m_model->fieldOf(i);
            // Without a set width it follows the field's display width, within 40 to 400 pixels.
            // At 7 pixels a character, 10 characters give 78, 3 give 29 and so 40, and 100 give
            // 708 and so 400.
            width = std::clamp((f ? f->DisplayWidth() : 10) * charWidth + 8, 40, 400);
        }
        // The widths were laid out for a smaller font: a column is never narrower than
        // its title, which would otherwise show cut on both sides.
        if (!c.Title.isEmpty() && !c.WidthFixed)
            width = std::max(width, horizontalHeader()->sectionSizeHint(i));
        setColumnWidth(i, width);
    }
}

// Both parts are needed: the triggers stop the view from opening an editor, and the model's flag
// takes the editable mark off the cells.
void TDBGrid::setReadOnly(bool on)
{
    m_readOnly = on;
    m_model->readOnly = on;
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

void TDBGrid::setMultiSelect(bool on)
{
    m_multiSelect = on;
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// Bookmarks of the chosen rows from top to bottom, sorted here because the selection comes in no
// promised order. A row being inserted has no valid bookmark and is left out; without multiple
// selection the list is empty.
std::vector<db::TBookmark> TDBGrid::SelectedRows() const
{
    std::vector<db::TBookmark> out;
    if (!m_multiSelect || !selectionModel())
        return out;
    QModelIndexList rows = selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &i : rows)
        if (db::TBookmark b = m_model->bookmarkAt(i.row()); b.IsValid())
            out.push_back(b);
    return out;
}

void TDBGrid::selectAllRows()
{
    if (m_multiSelect)
        selectAll();
}

void TDBGrid::clearSelectedRows() { clearSelection(); }

// The label is made at the first call, and the margin keeps the last rows from being hidden behind
// it. Later calls change just the text and place.
void TDBGrid::setFooterCount(const QString &prefix)
{
    m_footerPrefix = prefix;
    if (!m_footer) {
        m_footer = new QLabel(this);
        m_footer->setObjectName(QStringLiteral("Footer"));
        m_footer->setIndent(4);
        setViewportMargins(0, 0, 0, fontMetrics().height() + 6);
    }
    m_footer->setText(footerText());
    placeFooter();
}

// The count is of rows shown, so a record being inserted is counted before it is posted.
QString TDBGrid::footerText() const
{
    if (m_footerPrefix.isEmpty())
        return {};
    return m_footerPrefix + formatFixed(m_model->rowCount(), 0, true);
}

void TDBGrid::placeFooter()
{
    if (!m_footer)
        return;
    const int h = fontMetrics().height() + 6;
    const QRect r = contentsRect();
    // QRect::bottom() is the last line inside the rectangle, hence the + 1: for a height of 200
    // from 0 and a label of 20 the top is 199 - 20 + 1 = 180. A visible scroll bar 15 high moves
    // it up to 165.
    m_footer->setGeometry(r.left(), r.bottom() - h + 1 - (horizontalScrollBar()->isVisible() ? horizontalScrollBar()->height() : 0),
                          r.width(), h);
}

void TDBGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placeFooter();
}

int TDBGrid::currentRow() const { return m_model->currentRow(); }

// Rebuilds rows and columns and returns to the current record. The column is noted first because
// the model reset clears the current cell.
void TDBGrid::reload()
{
    const int column = std::max(0, currentIndex().column());
    const bool keep = signalsBlocked();
    blockSignals(true);
    m_model->rebuild();
    applyColumns();
    const int row = m_model->currentRow();
    if (row >= 0 && selectionModel()) {
        // With the selection model silent, currentChanged() is not called, so placing the cell
        // does not move the data set. The view is not told either, which is why the viewport is
        // redrawn by hand at the end.
        QSignalBlocker b(selectionModel());
        setCurrentIndex(m_model->index(row, std::min(column, std::max(0, m_model->columnCount() - 1))));
    }
    blockSignals(keep);
    if (m_footer)
        m_footer->setText(footerText());
    viewport()->update();
}

void TDBGrid::followChange()
{
    // A record posted where it was being inserted stays the current row.
    const int row = m_model->currentRow();
    if (row >= 0 && currentIndex().row() != row)
        followCurrent();
    if (m_footer)
        m_footer->setText(footerText());
}

// Moves the view to the data set's current record, keeping the column. It does nothing when there
// is no current row.
void TDBGrid::followCurrent()
{
    const int row = m_model->currentRow();
    if (row < 0 || !selectionModel())
        return;
    QSignalBlocker b(selectionModel());
    const bool keep = blockSignals(true);
    const QModelIndex index = m_model->index(row, std::max(0, currentIndex().column()));
    // Moving to another record must not undo the rows the user chose.
    if (m_multiSelect)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else
        setCurrentIndex(index);
    blockSignals(keep);
    viewport()->update();
}

// Takes the data set along when the user moves to another row. A move within the row needs
// nothing, and neither does a row without a valid bookmark or one the data set already stands on.
void TDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid() || (previous.isValid() && current.row() == previous.row()))
        return;
    db::TDataSet *ds = m_model->dataSet();
    const db::TBookmark target = m_model->bookmarkAt(current.row());
    if (!ds || !target.IsValid() || ds->GetBookmark() == target)
        return;
    guarded(this, [&] { ds->GotoBookmark(target); });
}

} // namespace vcl
