#pragma once
// A walk over a data set's own cursor (a report, a sum) that the screen's grids should
// neither follow record by record nor find left on the last record.

#include "platform/db/dataset.h"

namespace quira::framework {

class CursorPreservado {
public:
    explicit CursorPreservado(db::TDataSet &ds) : m_ds(ds), m_aqui(ds.GetBookmark()) { ds.DisableControls(); }
    ~CursorPreservado()
    {
        try {
            if (m_aqui.IsValid() && m_ds.BookmarkValid(m_aqui))
                m_ds.GotoBookmark(m_aqui);
        } catch (...) {
        }
        m_ds.EnableControls();
    }
    CursorPreservado(const CursorPreservado &) = delete;
    CursorPreservado &operator=(const CursorPreservado &) = delete;

private:
    db::TDataSet &m_ds;
    db::TBookmark m_aqui;
};

} // namespace quira::framework
