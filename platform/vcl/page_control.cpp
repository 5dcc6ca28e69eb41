/*
 * Keeps a list of pages, a tab bar and a widget stack in step. Pages enter themselves from their
 * constructor, and hidden tabs stay in the bar, so a page's index is also its tab's index. Changes
 * of page go through display(), which switches the stack and runs OnShow, while syncBar() then
 * brings the bar into line. m_syncing marks the bar's changes made by code, so that userPicked()
 * takes only the others for the user's.
 */
#include "platform/vcl/page_control.h"

#include "platform/vcl/control_events.h"
#include "platform/vcl/dispatch.h"

#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vcl {

TTabSheet::TTabSheet(const QString &name, const QString &caption, TPageControl *owner)
    : QWidget(nullptr), m_owner(owner), m_caption(caption)
{
    setObjectName(name);
    // The owner must not be null. The page's OnShow is still unset here, so a first page is
    // displayed without it running.
    owner->addPage(this);
}

void TTabSheet::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    m_owner->captionChanged(this);
}

void TTabSheet::setTabVisible(bool on)
{
    if (on == m_tabVisible)
        return;
    m_tabVisible = on;
    m_owner->tabVisibilityChanged(this);
}

int TTabSheet::PageIndex() const
{
    const auto &pages = m_owner->m_pages;
    return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

TPageControl::TPageControl(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new QTabBar(this);
    m_bar->setObjectName(name + QStringLiteral("_abas"));
    m_bar->setDrawBase(true);
    m_bar->setExpanding(false);
    m_stack = new QStackedWidget(this);
    m_stack->setFrameShape(QFrame::StyledPanel);
    // Stands in the stack for "no page", which is what display(nullptr) shows.
    m_empty = new QWidget(m_stack);
    m_stack->addWidget(m_empty);
    layout->addWidget(m_bar);
    layout->addWidget(m_stack, 1);
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) { userPicked(index); });
    if (parent && parent->layout())
        parent->layout()->addWidget(this);
}

void TPageControl::addPage(TTabSheet *page)
{
    // The first tab added becomes current and signals it, which must not pass for a pick. The
    // rollback restores the former value, so a nested call does not lift an outer guard.
    QScopedValueRollback guard(m_syncing, true);
    m_pages.push_back(page);
    m_stack->addWidget(page);
    m_bar->addTab(page->Caption());
    // The first page of a new control is the one displayed, as a designed screen opens.
    if (!m_active)
        display(page);
    syncBar();
}

std::vector<TTabSheet *> TPageControl::visibleTabs() const
{
    std::vector<TTabSheet *> out;
    for (TTabSheet *p : m_pages)
        if (p->TabVisible())
            out.push_back(p);
    return out;
}

void TPageControl::setActivePage(TTabSheet *page)
{
    if (page && page->PageControl() != this)
        return;
    QScopedValueRollback guard(m_syncing, true);
    display(page);
    syncBar();
}

void TPageControl::tabVisibilityChanged(TTabSheet *page)
{
    // Hiding the current tab makes the bar move to another by itself; the guard ignores that move
    // and syncBar() settles the final place.
    QScopedValueRollback guard(m_syncing, true);
    m_bar->setTabVisible(page->PageIndex(), page->TabVisible());
    if (page->TabVisible()) {
        // A tab coming back on a control that displays nothing is the one to show.
        if (!m_active)
            display(page);
    } else if (page == m_active) {
        // With A, B and C showing and B active, hiding B displays C; hiding C then displays A.
        const int at = page->PageIndex();
        TTabSheet *next = nullptr;
        for (int i = at + 1; i < PageCount() && !next; ++i)
            if (Pages(i)->TabVisible())
                next = Pages(i);
        for (int i = at - 1; i >= 0 && !next; --i)
            if (Pages(i)->TabVisible())
                next = Pages(i);
        display(next);
    }
    syncBar();
}

void TPageControl::captionChanged(TTabSheet *page) { m_bar->setTabText(page->PageIndex(), page->Caption()); }

void TPageControl::display(TTabSheet *page)
{
    if (page == m_active)
        return;
    // Set before OnShow runs, so the handler sees the new page as active and may choose another;
    // the caller's syncBar() then follows that last choice.
    m_active = page;
    m_stack->setCurrentWidget(page ? static_cast<QWidget *>(page) : m_empty);
    if (page && page->OnShow)
        guarded(page, [page] { page->OnShow(page); });
}

void TPageControl::syncBar()
{
    if (m_active && m_active->TabVisible())
        m_bar->setCurrentIndex(m_active->PageIndex());
    // A bar whose every tab is hidden still draws the top of one of them, cut to a stroke
    // or two under the controls above it. It keeps its place in the focus chain, as the
    // page control does for the keyboard: Tab leaves the control before it and lands here.
    m_bar->setMaximumHeight(visibleTabs().empty() ? 0 : QWIDGETSIZE_MAX);
}

void TPageControl::userPicked(int index)
{
    if (m_syncing || index < 0 || index >= PageCount())
        return;
    TTabSheet *page = Pages(index);
    if (!page->TabVisible() || page == m_active)
        return;
    {
        QScopedValueRollback guard(m_syncing, true);
        display(page);
    }
    // Runs after the page's OnShow and outside the guard, with the new page already active.
    if (auto *ev = findEvents(this); ev && ev->OnChange)
        guarded(this, [this, ev] { ev->OnChange(this); });
}

QWidget *scrollingClient(QWidget *page)
{
    // The page must not have a layout yet. Fields belong on the returned widget, which fills the
    // area and scrolls once its minimum size no longer fits.
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *area = new QScrollArea;
    area->setObjectName(page->objectName() + QStringLiteral("_Rolagem"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *inside = new QWidget;
    area->setWidget(inside);
    outer->addWidget(area);
    return inside;
}

} // namespace vcl
