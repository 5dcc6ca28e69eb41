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

namespace vcl {

namespace {

QString displayOf(const db::TField *f, const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (f->Category()) {
    case db::TFieldCategory::DateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(formatSettings().shortDateFormat);
        return dt.toString(formatSettings().shortDateFormat + QStringLiteral(" hh:mm:ss"));
    }
    case db::TFieldCategory::Integer:
    case db::TFieldCategory::Float:
    case db::TFieldCategory::Currency:
    case db::TFieldCategory::Unknown:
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

QVariant GridRow::value(const QString &fieldName) const
{
    const db::TField *f = m_dataSet ? m_dataSet->FindField(fieldName) : nullptr;
    if (!f || !m_values)
        return {};
    return m_values->Value(*f);
}

// --- model

DataSetModel::DataSetModel(TDBGrid *grid) : m_grid(grid) {}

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
    if (m_rebuilding)
        return;
    db::TDataSet *ds = dataSet();
    switch (event) {
    case db::TDataEvent::FieldChange:
    case db::TDataEvent::RecordChange:
        readCurrentRow();
        break;
    case db::TDataEvent::DataSetScroll:
        if (ds && ds->State() == db::dsBrowse)
            m_grid->followCurrent();
        break;
    case db::TDataEvent::StateChange:
    case db::TDataEvent::DataSetChange:
        m_grid->reload();
        break;
    case db::TDataEvent::UpdateRecord:
        break;
    }
}

void DataSetModel::rebuild()
{
    beginResetModel();
    m_rows.clear();
    m_bookmarks.clear();
    m_pendingRow = -1;
    db::TDataSet *ds = dataSet();
    if (ds && ds->Active() && columns.empty())
        for (const auto &f : ds->Fields)
            if (f->Visible)
                columns.push_back({f->FieldName(), f->DisplayLabel(), 0, Qt::AlignLeft, true, false});
    if (ds && ds->Active()) {
        m_rebuilding = true;
        try {
            const bool inserting = ds->State() == db::dsInsert;
            const db::TRecordValues pending = inserting ? ds->CurrentRecordValues() : db::TRecordValues();
            if (!inserting && ds->State() != db::dsEdit) {
                SilentWalk walk(*ds);
                for (ds->First(); !ds->Eof(); ds->Next()) {
                    m_rows.push_back(ds->CurrentRecordValues());
                    m_bookmarks.push_back(ds->GetBookmark());
                }
            } else {
                // While a record is open the records cannot be walked: keep those known.
                m_rows = std::move(m_rowsKept);
                m_bookmarks = std::move(m_bookmarksKept);
            }
            if (inserting) {
                m_pendingRow = std::clamp(ds->RecNo() - 1, 0, int(m_rows.size()));
                m_rows.insert(m_rows.begin() + m_pendingRow, pending);
                m_bookmarks.insert(m_bookmarks.begin() + m_pendingRow, db::TBookmark{});
            }
        } catch (...) {
            m_rebuilding = false;
            endResetModel();
            throw;
        }
        m_rebuilding = false;
    }
    m_rowsKept = m_rows;
    m_bookmarksKept = m_bookmarks;
    if (m_pendingRow >= 0) {
        m_rowsKept.erase(m_rowsKept.begin() + m_pendingRow);
        m_bookmarksKept.erase(m_bookmarksKept.begin() + m_pendingRow);
    }
    endResetModel();
}

void DataSetModel::readCurrentRow()
{
    db::TDataSet *ds = dataSet();
    const int row = currentRow();
    if (!ds || row < 0 || row >= int(m_rows.size()))
        return;
    m_rows[std::size_t(row)] = ds->CurrentRecordValues();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int DataSetModel::currentRow() const
{
    db::TDataSet *ds = dataSet();
    if (!ds || !ds->Active() || m_rows.empty())
        return -1;
    if (m_pendingRow >= 0)
        return m_pendingRow;
    const db::TBookmark here = ds->GetBookmark();
    const int row = rowOf(here);
    return row >= 0 ? row : std::clamp(ds->RecNo() - 1, 0, int(m_rows.size()) - 1);
}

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

db::TField *DataSetModel::fieldOf(int column) const
{
    db::TDataSet *ds = dataSet();
    if (!ds || column < 0 || column >= int(columns.size()))
        return nullptr;
    return ds->FindField(columns[std::size_t(column)].FieldName);
}

int DataSetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    db::TField *f = fieldOf(index.column());
    if (!f || index.row() >= int(m_rows.size()))
        return {};
    const db::TRecordValues &values = m_rows[std::size_t(index.row())];
    const QVariant v = values.Value(*f);
    const TColumn &column = columns[std::size_t(index.column())];
    if (role == Qt::EditRole)
        return v;
    CellStyle style;
    style.alignment = column.Alignment;
    if (m_grid->OnCellStyle && (role == Qt::ForegroundRole || role == Qt::BackgroundRole || role == Qt::FontRole
                                || role == Qt::DecorationRole || role == Qt::TextAlignmentRole)) {
        const bool current = index.row() == currentRow();
        style.selected = current && m_grid->hasFocus();
        GridRow row(dataSet(), &values, current);
        m_grid->OnCellStyle(row, column, style);
    }
    switch (role) {
    case Qt::DisplayRole: return displayOf(f, v);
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
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= int(columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    return columns[std::size_t(section)].Title;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    db::TField *field = fieldOf(index.column());
    if (!readOnly && field && !field->ReadOnly && !columns[std::size_t(index.column())].ReadOnly
        && dataSet()->CanModify())
        f |= Qt::ItemIsEditable;
    return f;
}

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
        const TColumn column = m_model->columns[std::size_t(section)];
        guarded(this, [&] { OnTitleClick(column); });
    });
    if (parent && parent->layout())
        parent->layout()->addWidget(this);
}

TDBGrid::~TDBGrid() { setModel(nullptr); }

db::TDataSource *TDBGrid::DataSource() const { return m_model->dataSource(); }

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

void TDBGrid::applyColumns()
{
    const int charWidth = fontMetrics().averageCharWidth();
    for (int i = 0; i < int(m_model->columns.size()); ++i) {
        const TColumn &c = m_model->columns[std::size_t(i)];
        setColumnHidden(i, !c.Visible);
        int width = c.Width;
        if (width <= 0) {
            db::TField *f = m_model->fieldOf(i);
            width = std::clamp((f ? f->DisplayWidth() : 10) * charWidth + 8, 40, 400);
        }
        // The widths were laid out for a smaller font: a column is never narrower than
        // its title, which would otherwise show cut on both sides.
        if (!c.Title.isEmpty() && !c.WidthFixed)
            width = std::max(width, horizontalHeader()->sectionSizeHint(i));
        setColumnWidth(i, width);
    }
}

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
    m_footer->setGeometry(r.left(), r.bottom() - h + 1 - (horizontalScrollBar()->isVisible() ? horizontalScrollBar()->height() : 0),
                          r.width(), h);
}

void TDBGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placeFooter();
}

int TDBGrid::currentRow() const { return m_model->currentRow(); }

void TDBGrid::reload()
{
    const int column = std::max(0, currentIndex().column());
    const bool keep = signalsBlocked();
    blockSignals(true);
    m_model->rebuild();
    applyColumns();
    const int row = m_model->currentRow();
    if (row >= 0 && selectionModel()) {
        QSignalBlocker b(selectionModel());
        setCurrentIndex(m_model->index(row, std::min(column, std::max(0, m_model->columnCount() - 1))));
    }
    blockSignals(keep);
    if (m_footer)
        m_footer->setText(footerText());
    viewport()->update();
}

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
