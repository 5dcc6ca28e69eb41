#pragma once
// What a control that shows every record uses to walk them.

#include "platform/db/dataset.h"

#include <utility>

namespace vcl {

// Walks the records without the data set's scroll events, which belong to the user's
// moves; the current record is back in place afterwards.
class SilentWalk {
public:
    explicit SilentWalk(db::TDataSet &ds)
        : m_ds(ds), m_before(std::exchange(ds.BeforeScroll, nullptr)),
          m_after(std::exchange(ds.AfterScroll, nullptr)), m_here(ds.GetBookmark()),
          m_pendingBefore(ds.ControlsNotifyPending())
    {
        ds.DisableControls();
    }
    ~SilentWalk()
    {
        try {
            if (m_here.IsValid() && m_ds.BookmarkValid(m_here))
                m_ds.GotoBookmark(m_here);
        } catch (...) {
        }
        m_ds.BeforeScroll = std::move(m_before);
        m_ds.AfterScroll = std::move(m_after);
        const bool voltou = m_ds.GetBookmark() == m_here;
        if (voltou)
            m_ds.EnableControlsAfterWalk(m_pendingBefore);
        else
            m_ds.EnableControls();
    }
    SilentWalk(const SilentWalk &) = delete;
    SilentWalk &operator=(const SilentWalk &) = delete;

private:
    db::TDataSet &m_ds;
    db::TDataSetNotifyEvent m_before, m_after;
    db::TBookmark m_here;
    bool m_pendingBefore;
};

} // namespace vcl
