/*
 * Lists a screen's controls either along Qt's focus chain, keeping those usable inside the root,
 * or as the direct children of a container.
 */
#include "platform/vcl/walk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>

namespace vcl {

namespace {

bool insideAndShown(QWidget *w, QWidget *root)
{
    // A widget outside root runs out of parents before meeting it and is refused; root itself must
    // be visible and enabled too.
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (!p->isVisible() || !p->isEnabled())
            return false;
        if (p == root)
            return true;
    }
    return false;
}

} // namespace

std::vector<QWidget *> tabOrder(QWidget *root)
{
    std::vector<QWidget *> out;
    // This tests one bit: Qt::StrongFocus contains it, Qt::ClickFocus does not.
    for (QWidget *w : focusableControls(root))
        if (w->focusPolicy() & Qt::TabFocus)
            out.push_back(w);
    return out;
}

std::vector<QWidget *> focusableControls(QWidget *root)
{
    std::vector<QWidget *> out;
    QWidget *w = root->nextInFocusChain();
    // The chain is a ring through the whole window, so coming back to root ends the walk; the
    // guard bounds it if root never comes round.
    for (int guard = 0; w && w != root && guard < 100000; ++guard, w = w->nextInFocusChain()) {
        if (w->focusPolicy() == Qt::NoFocus || w->focusProxy())
            continue;
        if (insideAndShown(w, root))
            out.push_back(w);
    }
    return out;
}

bool isLeafControl(const QWidget *w)
{
    // Tested first, so that even the "vclLeaf" property cannot hide the controls a scroll area
    // holds.
    if (qobject_cast<const QScrollArea *>(w))
        return false;
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QLabel *>(w)
        || qobject_cast<const QTabBar *>(w) || qobject_cast<const QAbstractSlider *>(w)
        || w->property("vclLeaf").toBool();
}

std::vector<QWidget *> childControls(QWidget *container)
{
    std::vector<QWidget *> out;
    if (isLeafControl(container))
        return out;
    // A dialog parented to the container is also a direct child, but a window of its own.
    for (QWidget *w : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow())
            out.push_back(w);
    return out;
}

} // namespace vcl
