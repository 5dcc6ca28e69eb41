/*
 * Stands between one data set and its listeners. SetDataSet keeps the link registered on both
 * sides, and dataEvent hands each event to the subscribers first, then to the matching handler.
 */
#include "platform/db/data_source.h"

namespace db {

TDataSource::~TDataSource()
{
    if (m_dataSet)
        m_dataSet->detachSource(this);
}

void TDataSource::SetDataSet(TDataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    // Detached first, so the old data set no longer knows this source when the new one is
    // attached.
    if (m_dataSet)
        m_dataSet->detachSource(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->attachSource(this);
    dataEvent(TDataEvent::DataSetChange, nullptr);
}

bool TDataSource::Edit()
{
    if (!m_dataSet || !m_dataSet->Active())
        return false;
    if (m_dataSet->State() == dsBrowse && AutoEdit)
        m_dataSet->Edit();
    // The state is read again because Edit() may not have been called, or may not have led to an
    // editable state.
    return m_dataSet->State() == dsEdit || m_dataSet->State() == dsInsert;
}

int TDataSource::Subscribe(Listener listener)
{
    const int id = m_nextId++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void TDataSource::Unsubscribe(int id) { m_listeners.erase(id); }

void TDataSource::dataEvent(TDataEvent event, TField *field)
{
    if (!Enabled)
        return;
    // A listener may unsubscribe while it is called.
    const auto listeners = m_listeners;
    // Walks the copy but checks the live map: a listener removed by an earlier one is skipped, and
    // one added meanwhile waits for the next event.
    for (const auto &[id, listener] : listeners)
        if (listener && m_listeners.count(id))
            listener(event, field);
    switch (event) {
    case TDataEvent::FieldChange:
        if (OnDataChange)
            OnDataChange(*this, field);
        break;
    case TDataEvent::RecordChange:
    case TDataEvent::DataSetChange:
    case TDataEvent::DataSetScroll:
        if (OnDataChange)
            OnDataChange(*this, nullptr);
        break;
    case TDataEvent::StateChange:
        if (OnStateChange)
            OnStateChange(*this);
        break;
    case TDataEvent::UpdateRecord:
        if (OnUpdateData)
            OnUpdateData(*this);
        break;
    }
}

} // namespace db
