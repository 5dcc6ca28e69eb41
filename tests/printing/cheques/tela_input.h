#pragma once
// Real input on the cheque screen and its dialogs: keys typed into a box, buttons and
// grid rows clicked, a dialog brought in front once its modal loop runs.

#include "tests/platform/vcl/screen_fixture.h"

#include "platform/vcl/db_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace quira::printing::test {

inline void digita(QWidget *w, const QString &texto)
{
    w->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(w))
        line->selectAll();
    QTest::keyClicks(w, texto);
}

inline void tecla(Qt::Key key, Qt::KeyboardModifiers mod = {})
{
    QTest::keyClick(QApplication::focusWidget(), key, mod);
    settle();
}

inline void clica(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
}

inline void clicaLinha(vcl::TDBGrid *grid, int linha, Qt::KeyboardModifiers mod = {})
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, mod, grid->visualRect(grid->model()->index(linha, 1)).center());
    settle();
}

inline void ativa(QWidget *dialogo)
{
    QApplication::setActiveWindow(dialogo);
    QTest::qWaitForWindowActive(dialogo);
    settle();
}

} // namespace quira::printing::test
