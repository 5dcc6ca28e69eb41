#pragma once
// The host's own screens as a clerk reaches them: the main window's menu opened by a click
// on its title and the entry clicked; the screen, once it is the modal one, is worked by
// `drive` and then left by its "Sair" if it is still showing. And the lists those screens
// show, found and worked by a row's key.

#include "host/main_window.h"

#include <QDialog>
#include <QString>
#include <functional>

class QTableWidget;

namespace quira::test {

// False when the menu, the entry or the screen never showed. A null `screen` takes whatever
// modal screen the entry opens.
bool openFromMenu(host::MainWindow &window, const char *menu, const char *entry, const char *screen,
                  const std::function<void(QDialog *)> &drive);

// The text of the screen's label of that name.
QString labelText(QWidget *screen, const char *name);

// The row whose first column reads `key`; -1 when none.
int rowWithKey(QTableWidget *list, qint64 key);
// The keys of the list's rows, in their order.
QList<qint64> keysOf(QTableWidget *list);
// The row clicked, as a clerk picks it (with Ctrl to add it to those picked).
void clickRow(QTableWidget *list, qint64 key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The row's box ticked as a clerk ticks it: the row clicked, then Space.
void tickRow(QTableWidget *list, qint64 key);

} // namespace quira::test
