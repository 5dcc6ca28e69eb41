/*
 * Switches controls between editing and viewing by walking the widget tree and choosing by class
 * what each control gets. HabilitaControles makes some edits read-only and enables or disables
 * other controls, while ModoEdicaoTela hands edit controls to ModoEdicaoControle, which changes
 * read-only state, tab stop and colour together. Some tests want the exact class and others accept
 * derived ones, so a subclass may be treated differently from its base.
 */
#include "src/framework/modo_edicao.h"

#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/num_edit.h"
#include "platform/vcl/walk.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPalette>

namespace quira::framework {

using namespace vcl;

namespace {

bool isEditKind(const QWidget *w)  // the platform's custom edit: single or multi-line
{
    return isA<QLineEdit>(w) || isA<QPlainTextEdit>(w);
}

bool isButtonKind(const QWidget *w)
{
    return isA<QPushButton>(w) || isA<QToolButton>(w) || isA<TRadioGroup>(w) || isA<QCheckBox>(w);
}

bool isMemoClass(const QWidget *w) { return isExactly<TMemo>(w) || isExactly<TDBMemo>(w); }

// Exact classes only: a subclass of one of these does not match, and ModoEdicaoControle then
// leaves it untouched.
bool isModeControl(const QWidget *w)
{
    return isExactly<TEdit>(w) || isExactly<TDBEdit>(w) || isMemoClass(w) || isExactly<TDateEdit>(w)
        || isExactly<TDBDateEdit>(w) || isExactly<TDBLookupComboBox>(w) || isExactly<TDBCalcEdit>(w)
        || isExactly<TDBComboBox>(w);
}

void setReadOnly(QWidget *w, bool on)
{
    // A data-aware control puts its own read-only state back whenever its data set moves
    // or changes state: the screen's choice goes where that state comes from.
    if (auto *link = dynamic_cast<FieldLink *>(w)) {
        link->setLinkReadOnly(on);
        return;
    }
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setReadOnly(on);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->setReadOnly(on);
    else if (auto *d = qobject_cast<QAbstractSpinBox *>(w))
        d->setReadOnly(on);
    else if (auto *l = qobject_cast<TDBLookupComboBox *>(w))
        l->setReadOnly(on);
    else if (auto *c = qobject_cast<TDBComboBox *>(w))
        c->setReadOnly(on);
}

void setColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

// Read from the application's palette at each call, so a control already in view mode keeps its
// old colour if that palette changes later.
QColor menuColour() { return QApplication::palette("QMenu").color(QPalette::Window); }

// Without a tab stop the control can still be focused with the mouse, so its text can be selected
// and copied.
void setTabStop(QWidget *w, bool on) { w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

} // namespace

void HabilitaControles(QWidget *container, bool Habilita)
{
    for (QWidget *child : childControls(container)) {
        // A control with children is entered and then still tested itself below, so a container of
        // a listed class is also switched as a whole.
        if (!childControls(child).empty())
            HabilitaControles(child, Habilita);
        // Tested before the wider edit test: these become read-only and keep their enabled state,
        // while other edits are disabled by the next branch.
        if (isExactly<TEdit>(child) || isA<TDBEdit>(child))
            setReadOnly(child, !Habilita);
        else if (isEditKind(child) || isButtonKind(child) || isA<QAbstractSpinBox>(child)
                 || isA<TDBLookupComboBox>(child) || isA<QAbstractItemView>(child))
            child->setEnabled(Habilita);
    }
}

void ModoEdicaoTela(QWidget *container, int Modo)
{
    for (QWidget *child : childControls(container)) {
        // Here it takes two children to enter a control, while HabilitaControles enters at one. A
        // control with fewer is judged by its own class.
        if (childControls(child).size() > 1)
            ModoEdicaoTela(child, Modo);
        else if (isEditKind(child))
            ModoEdicaoControle(child, Modo);
        else if (isButtonKind(child))
            child->setEnabled(Modo == 1);
        else if (isA<QDateEdit>(child) || isA<TDBLookupComboBox>(child) || isA<TDBComboBox>(child))
            ModoEdicaoControle(child, Modo);
    }
}

void ModoEdicaoControle(QWidget *control, int Modo)
{
    if (!isModeControl(control))
        return;
    // Mode 2, for example, makes an edit writable here, while ModoEdicaoTela disables the buttons
    // because it compares with 1.
    if (Modo != 0) {
        // Undoes an earlier disabling, such as one by HabilitaControles. View mode does not touch
        // the enabled state, so a disabled control stays disabled there.
        control->setEnabled(true);
        setReadOnly(control, false);
        setTabStop(control, true);
        setColour(control, Qt::white);
        return;
    }
    setReadOnly(control, true);
    // Memos keep their tab stop so that their text can still be scrolled.
    if (!isMemoClass(control))
        setTabStop(control, false);
    setColour(control, menuColour());
}

void ModoEdicaoControle(QWidget *control, bool editar) { ModoEdicaoControle(control, editar ? 1 : 0); }

} // namespace quira::framework
