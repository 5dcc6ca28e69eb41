#pragma once
// Real input on the cheque screen and its dialogs: keys typed into a box, buttons and
// grid rows clicked, a dialog brought in front once its modal loop runs.

#include "tests/platform/vcl/screen_fixture.h"

#include "platform/vcl/db_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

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

inline void clicaLinha(vcl::TDBGrid *grid, int linha, Qt::KeyboardModifiers mod = {}, bool duplo = false)
{
    const QRect cell = grid->visualRect(grid->model()->index(linha, 1));
    // A double click's first press and release are a click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, mod, cell.center());
    if (duplo)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, mod, cell.center());
    settle();
}

// A dialog in front, as it is once its modal loop runs.
inline void ativa(QWidget *dialogo)
{
    QApplication::setActiveWindow(dialogo);
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
    settle();
}

} // namespace quira::printing::test
