#pragma once
// Read-only grid of a data set grouped by one field (the component pack's grid view with
// a grouping column): one group row per value of that field, in the order the values
// first occur, with the records of that value beneath it. The selected record row is the
// data set's current record; choosing one moves the data set there.

#include "platform/db/dataset.h"
#include "platform/vcl/db_grid.h"

#include <QTreeWidget>
#include <memory>

namespace db {
class TDataSource;
}

namespace vcl {

class TDBGroupedGrid : public QTreeWidget {
    Q_OBJECT
public:
    explicit TDBGroupedGrid(const QString &name = {}, QWidget *parent = nullptr);
    ~TDBGroupedGrid() override;

    db::TDataSource *DataSource() const { return m_source; }
    // The data source must outlive the binding (or be unbound first).
    void setDataSource(db::TDataSource *source);
    // A group row reads caption + " : " + value (the value alone without a caption).
    void setGroupField(const QString &fieldName, const QString &caption = {});
    void setColumns(std::vector<TColumn> columns);

    // Expands every group.
    void FullExpand();
    int groupCount() const { return topLevelItemCount(); }
    QString groupText(int group) const;
    bool groupExpanded(int group) const;
    // The texts of the records of a group, one list of column texts per record.
    std::vector<QStringList> groupRows(int group) const;

    // Re-reads the records (the data set must be browsing).
    void reload();

private:
    void onEvent(db::TDataEvent event);
    void followCurrent();
    void chooseItem(QTreeWidgetItem *item);

    db::TDataSource *m_source = nullptr;
    int m_subscription = 0;
    QString m_groupField;
    QString m_groupCaption;
    std::vector<TColumn> m_columns;
    bool m_following = false;
    bool m_reloading = false;
    std::shared_ptr<bool> m_alive;
};

} // namespace vcl
