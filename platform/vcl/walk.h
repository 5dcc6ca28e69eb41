#pragma once
// Walking the controls of a screen: in tab order, by exact class (descendants do not
// count) or by kind (the class and its descendants).

#include <QObject>
#include <QWidget>
#include <functional>
#include <vector>

namespace vcl {

// Controls that can take the focus with Tab, in tab order, inside root.
std::vector<QWidget *> tabOrder(QWidget *root);

// Focusable controls: visible and enabled, with visible and enabled parents up to root,
// in tab order, tab stop or not.
std::vector<QWidget *> focusableControls(QWidget *root);

// A control whose children are its own inner parts rather than controls of the screen
// (edits, buttons, combo boxes, grids, labels).
bool isLeafControl(const QWidget *w);

// The controls placed directly in a container, in creation order; empty for a leaf.
std::vector<QWidget *> childControls(QWidget *container);

template <class T>
bool isExactly(const QObject *o)
{
    return o && o->metaObject() == &T::staticMetaObject;
}

template <class T>
bool isA(const QObject *o)
{
    return qobject_cast<const T *>(o) != nullptr;
}

// Every object owned (directly or not) by owner whose class is exactly T, in creation order.
template <class T>
std::vector<T *> componentsOfExactClass(QObject *owner)
{
    std::vector<T *> out;
    for (QObject *o : owner->findChildren<QObject *>())
        if (isExactly<T>(o))
            out.push_back(static_cast<T *>(o));
    return out;
}

template <class T>
std::vector<T *> componentsOfKind(QObject *owner)
{
    std::vector<T *> out;
    for (T *o : owner->findChildren<T *>())
        out.push_back(o);
    return out;
}

} // namespace vcl
