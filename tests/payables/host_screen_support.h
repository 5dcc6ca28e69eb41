#pragma once
// The payables screens as the ERP reaches them: the host's main window on a fresh demo
// database with the built library loaded, and what a test needs to drive the module's
// modal screens from outside their loops: waiting for a window, finding its controls by
// name, the menus, keys, typed text and the answers to the boxes the screens ask.

#include "host/host_session.h"
#include "host/main_window.h"
#include "tests/support/window_waits.h"

#include <QAbstractItemView>
#include <QColor>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace quira::test {
class ServerDatabase;
}

namespace quira::test::host_screen {

using quira::test::filho;
using quira::test::janela;
using quira::test::quandoAparecer;

// The row of a title in a grid whose second column is the key (-1 when not listed).
int linhaDe(QAbstractItemView *grid, int chave);
QColor corDe(QAbstractItemView *grid, int chave);

void clicaMenu(host::MainWindow &window, const char *menu, const char *entrada);
// A key to the control that has the focus in that window.
void tecla(QWidget *janela, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Into the control, then the text as keys, accented letters included.
void digita(QWidget *w, const QString &texto);
// The next box the module asks: its text must contain `contem`; the button captioned
// `botao` ("&Sim", "&Não", "Cancelar", "OK") is clicked. The texts answered so far
// gather in `respondidas`.
void responde(const QString &contem, const QString &botao, QStringList *respondidas = nullptr);
// Types `texto` into a closed list, as a clerk picks an item by its first letters. A list
// searches the letters typed close together and starts again at a letter typed later
// than the platform's typing interval: a machine busy elsewhere spaces the test's keys
// that far apart, and "Pix" became a search for "P", then "i", then "x". The letters go
// as one search, however slowly they arrive.
void digitaNaLista(QWidget *lista, const QString &texto);
// Waits for the focus to reach the control of that name (an exit check may move it on
// an event of its own); fails naming where it is when it does not.
::testing::AssertionResult focoChegaEm(const char *nome);
// Runs `fn` on the modal window of that class once it shows.
void quandoModal(const char *classe, std::function<void(QWidget *)> fn);
// Clicks the tab captioned `aba` of a tab widget.
void clicaAba(QWidget *pagina, const QString &aba);

class HostScreen : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QVariant valor(const QString &sql);

    QTemporaryDir m_dir;
    // Before the session, so that its connection closes before the database goes.
    std::unique_ptr<ServerDatabase> m_server;
    host::HostSession session;
};

} // namespace quira::test::host_screen
