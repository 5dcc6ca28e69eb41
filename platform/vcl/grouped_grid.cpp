/*
 * Shows a data set as a tree of two levels, with a group for each value of one field and its
 * records as rows below. reload() walks the data set and builds the tree anew, storing each
 * record's bookmark id in its row. By that id followCurrent() selects the current record's row,
 * and chooseItem() moves the data set to the row the user picks. m_following keeps a selection
 * made by the code from moving the data set, and m_reloading drops the events raised by the walk.
 */
#include "platform/vcl/grouped_grid.h"

#include "platform/db/data_source.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/silent_walk.h"

#include <QHeaderView>
#include <QScopedValueRollback>

namespace vcl {

namespace {

// Rows keep their bookmark id under this role, while group items keep their bare value under
// Qt::UserRole.
constexpr int kBookmarkRole = Qt::UserRole + 1;

} // namespace

TDBGroupedGrid::TDBGroupedGrid(const QString &name, QWidget *parent)
    : QTreeWidget(parent), m_alive(std::make_shared<bool>(true))
{
    placeControl(this, name, parent);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setRootIsDecorated(true);
    setAllColumnsShowFocus(true);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        guarded(this, [this, item] { chooseItem(item); });
    });
}

// The data source may go first: the subscription is then left inert, never reached.
TDBGroupedGrid::~TDBGroupedGrid() { *m_alive = false; }

void TDBGroupedGrid::setDataSource(db::TDataSource *source)
{
    // The old source must be left before m_source is replaced, as the subscription number belongs
    // to that source.
    if (m_source && m_subscription)
        m_source->Unsubscribe(m_subscription);
    m_subscription = 0;
    m_source = source;
    if (m_source) {
        std::weak_ptr<bool> alive = m_alive;
        m_subscription = m_source->Subscribe([this, alive](db::TDataEvent event, db::TField *) {
            if (auto token = alive.lock(); token && *token)
                onEvent(event);
        });
    }
    reload();
}

void TDBGroupedGrid::setGroupField(const QString &fieldName, const QString &caption)
{
    m_groupField = fieldName;
    m_groupCaption = caption;
    reload();
}

void TDBGroupedGrid::setColumns(std::vector<TColumn> columns)
{
    m_columns = std::move(columns);
    QStringList titles;
    for (const TColumn &c : m_columns)
        titles << c.Title;
    // This also sets the number of columns, so it has to come before the sections are resized.
    setHeaderLabels(titles);
    for (int i = 0; i < int(m_columns.size()); ++i)
        if (m_columns[size_t(i)].Width > 0)
            header()->resizeSection(i, m_columns[size_t(i)].Width);
    reload();
}

void TDBGroupedGrid::onEvent(db::TDataEvent event)
{
    // The walk of reload() itself ends with a change notice.
    if (m_reloading)
        return;
    db::TDataSet *ds = m_source ? m_source->DataSet() : nullptr;
    switch (event) {
    case db::TDataEvent::DataSetChange:
    case db::TDataEvent::StateChange:
    case db::TDataEvent::RecordChange:
        // During an edit or insert the tree is left as it is: reload() fills it in browse state
        // only and would leave it empty.
        if (!ds || ds->State() == db::dsBrowse || ds->State() == db::dsInactive)
            reload();
        break;
    case db::TDataEvent::DataSetScroll:
        followCurrent();
        break;
    default:
        break;
    }
}

void TDBGroupedGrid::reload()
{
    const QScopedValueRollback<bool> reloading(m_reloading, true);
    // Clearing and filling the tree can change its current item, which chooseItem() would
    // otherwise take for the user's choice.
    m_following = true;
    // A group the user closed stays closed when the records are read again.
    QStringList collapsed;
    for (int g = 0; g < topLevelItemCount(); ++g)
        if (!topLevelItem(g)->isExpanded())
            collapsed << topLevelItem(g)->data(0, Qt::UserRole).toString();
    clear();
    db::TDataSet *ds = m_source ? m_source->DataSet() : nullptr;
    if (ds && ds->Active() && ds->State() == db::dsBrowse && !m_groupField.isEmpty()) {
        const db::TField *group = ds->FindField(m_groupField);
        // The walk ends with this block, before followCurrent() asks for the current record.
        SilentWalk walk(*ds);
        // An unknown group field leaves the tree empty.
        for (ds->First(); group && !ds->Eof(); ds->Next()) {
            const QString value = group->AsString();
            QTreeWidgetItem *parent = nullptr;
            // The group is searched among those already built, so equal values need not be
            // adjacent: records A, B, A give group A with two rows and then B with one. Groups
            // stand in the order in which their values first occur.
            for (int g = 0; g < topLevelItemCount() && !parent; ++g)
                if (topLevelItem(g)->data(0, Qt::UserRole).toString() == value)
                    parent = topLevelItem(g);
            if (!parent) {
                parent = new QTreeWidgetItem(
                    this, {m_groupCaption.isEmpty() ? value : m_groupCaption + QStringLiteral(" : ") + value});
                // The bare value is kept apart from the caption, since matching groups and
                // remembering the closed ones both compare it.
                parent->setData(0, Qt::UserRole, value);
                parent->setFirstColumnSpanned(true);
            }
            QStringList texts;
            for (const TColumn &c : m_columns) {
                const db::TField *f = ds->FindField(c.FieldName);
                texts << (f ? f->AsString() : QString());
            }
            auto *item = new QTreeWidgetItem(parent, texts);
            item->setData(0, kBookmarkRole, QVariant::fromValue<qulonglong>(ds->GetBookmark().id));
            for (int i = 0; i < int(m_columns.size()); ++i)
                item->setTextAlignment(i, m_columns[size_t(i)].Alignment | Qt::AlignVCenter);
        }
    }
    // Groups are opened once their rows are in; one that was not there before starts open.
    for (int g = 0; g < topLevelItemCount(); ++g)
        topLevelItem(g)->setExpanded(!collapsed.contains(topLevelItem(g)->data(0, Qt::UserRole).toString()));
    m_following = false;
    followCurrent();
}

void TDBGroupedGrid::followCurrent()
{
    db::TDataSet *ds = m_source ? m_source->DataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    const qulonglong current = ds->GetBookmark().id;
    // setCurrentItem() signals a change of the current item, and the flag makes chooseItem()
    // ignore it.
    m_following = true;
    for (int g = 0; g < topLevelItemCount(); ++g)
        for (int r = 0; r < topLevelItem(g)->childCount(); ++r)
            if (QTreeWidgetItem *item = topLevelItem(g)->child(r);
                item->data(0, kBookmarkRole).toULongLong() == current)
                setCurrentItem(item);
    m_following = false;
}

void TDBGroupedGrid::chooseItem(QTreeWidgetItem *item)
{
    // A group item has no parent and stands for no record, so choosing it leaves the data set
    // where it is. The item is null when the tree has no current item.
    if (m_following || !item || !item->parent())
        return;
    db::TDataSet *ds = m_source ? m_source->DataSet() : nullptr;
    if (!ds || !ds->Active())
        return;
    const db::TBookmark mark{item->data(0, kBookmarkRole).toULongLong()};
    // A row whose bookmark is no longer valid is ignored, and the record already current is not
    // gone to again.
    if (ds->BookmarkValid(mark) && !(ds->GetBookmark() == mark))
        ds->GotoBookmark(mark);
}

void TDBGroupedGrid::FullExpand() { expandAll(); }

QString TDBGroupedGrid::groupText(int group) const
{
    // A group number out of range gives no item, and so an empty text here, false in
    // groupExpanded() and no rows in groupRows().
    QTreeWidgetItem *item = topLevelItem(group);
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

bool TDBGroupedGrid::groupExpanded(int group) const
{
    QTreeWidgetItem *item = topLevelItem(group);
    return item && item->isExpanded();
}

std::vector<QStringList> TDBGroupedGrid::groupRows(int group) const
{
    std::vector<QStringList> rows;
    QTreeWidgetItem *item = topLevelItem(group);
    for (int r = 0; item && r < item->childCount(); ++r) {
        QStringList texts;
        // Each row gets one text per column, in the order given to setColumns().
        for (int c = 0; c < columnCount(); ++c)
            texts << item->child(r)->text(c);
        rows.push_back(texts);
    }
    return rows;
}

} // namespace vcl
