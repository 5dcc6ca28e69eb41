#pragma once
// A page control whose tabs are hidden and shown one by one, as screens that offer one
// page per bank or per kind of payment need. Each page (TTabSheet) keeps its caption
// and whether its tab shows. The active page is the one displayed: hiding its tab moves
// the display to the next page whose tab shows (or the one before), and with no tab
// left nothing is displayed; a page can still be made active while its tab is hidden,
// and is then displayed without a tab. OnChange (in events(control)) tells that the
// user picked a tab; a page's OnShow that it became the displayed one, whoever chose it.

#include "platform/vcl/event.h"

#include <QWidget>
#include <vector>

class QStackedWidget;
class QTabBar;

namespace vcl {

class TPageControl;

class TTabSheet : public QWidget {
    Q_OBJECT
public:
    // Adds the page at the end of `owner`, with its tab showing.
    TTabSheet(const QString &name, const QString &caption, TPageControl *owner);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool TabVisible() const { return m_tabVisible; }
    void setTabVisible(bool on);
    TPageControl *PageControl() const { return m_owner; }
    int PageIndex() const;

    NotifyEvent OnShow;

private:
    friend class TPageControl;
    TPageControl *m_owner;
    QString m_caption;
    bool m_tabVisible = true;
};

class TPageControl : public QWidget {
    Q_OBJECT
public:
    explicit TPageControl(const QString &name = {}, QWidget *parent = nullptr);

    int PageCount() const { return int(m_pages.size()); }
    TTabSheet *Pages(int index) const { return m_pages.at(std::size_t(index)); }
    // The displayed page; nullptr when none is.
    TTabSheet *ActivePage() const { return m_active; }
    void setActivePage(TTabSheet *page);
    int ActivePageIndex() const { return m_active ? m_active->PageIndex() : -1; }
    // Pages whose tab shows, in order.
    std::vector<TTabSheet *> visibleTabs() const;

    QTabBar *tabBar() const { return m_bar; }

private:
    friend class TTabSheet;
    void addPage(TTabSheet *page);
    void tabVisibilityChanged(TTabSheet *page);
    void captionChanged(TTabSheet *page);
    void display(TTabSheet *page);
    void syncBar();
    void userPicked(int index);

    QTabBar *m_bar;
    QStackedWidget *m_stack;
    QWidget *m_empty;
    std::vector<TTabSheet *> m_pages;
    TTabSheet *m_active = nullptr;
    bool m_syncing = false;
};

// The client of a page too tall for a clerk's screen: the page scrolls it, so the screen
// still fits and every field on the page can be reached. The scroll area is named after
// the page with "_Rolagem".
QWidget *scrollingClient(QWidget *page);

} // namespace vcl
