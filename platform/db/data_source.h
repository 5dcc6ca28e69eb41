#pragma once
// Joins controls to a data set. Any number of controls (and any number of data sources)
// may share one data set, so two screens show and edit the same record buffer.
// Subscribers get every event of the data set: field and record changes, scrolling,
// state changes, and the call to write pending text before a post.

#include "platform/db/dataset.h"

#include <functional>
#include <map>

namespace db {

class TDataSource {
public:
    using Listener = std::function<void(TDataEvent event, TField *field)>;

    TDataSource() = default;
    explicit TDataSource(TDataSet *dataSet) { SetDataSet(dataSet); }
    ~TDataSource();
    TDataSource(const TDataSource &) = delete;
    TDataSource &operator=(const TDataSource &) = delete;

    QString Name;
    // For WeakRef: controls bound to this source hold it through one.
    const Lifetime &lifetime() const { return m_lifetime; }
    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *dataSet);
    TDataSetState State() const { return m_dataSet ? m_dataSet->State() : dsInactive; }

    // A control that starts typing in browse state puts the data set into edit state.
    bool AutoEdit = true;
    // Puts the data set into edit state when AutoEdit allows it; true when editable.
    bool Edit();
    // While disabled, subscribers hear nothing.
    bool Enabled = true;

    // Returns an id for Unsubscribe.
    int Subscribe(Listener listener);
    void Unsubscribe(int id);

    // The platform's own three events.
    std::function<void(TDataSource &, TField *)> OnDataChange;  // field change (field) or any record/scroll/data-set change (nullptr)
    std::function<void(TDataSource &)> OnStateChange;
    std::function<void(TDataSource &)> OnUpdateData;

private:
    friend class TDataSet;
    void dataEvent(TDataEvent event, TField *field);
    void dataSetGone() { m_dataSet = nullptr; }

    TDataSet *m_dataSet = nullptr;
    std::map<int, Listener> m_listeners;
    int m_nextId = 1;
    Lifetime m_lifetime;
};

} // namespace db
