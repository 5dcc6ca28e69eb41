#pragma once
// The gallery's pages: each saves pictures of its screens into the folder.

#include <QDir>
#include <QString>

class QWidget;

namespace host::gallery {

// Shows the screen at a readable size, saves FOLDER/NAME.png and hides it again.
bool save(QWidget *w, const QDir &dir, const QString &name);
// Saves FOLDER/NAME.png of a screen already showing and leaves it as it is (a modal one
// would end its showing if hidden).
bool snapshot(QWidget *w, const QDir &dir, const QString &name);
// The boleto print dialog, the invoice screen and the text printer's set-up dialog.
bool printingScreens(const QDir &dir);
// The payable-title list and its detail on the demo rows.
bool payablesScreens(const QDir &dir);
// The bank register's list, detail tabs and dialogs, over Itaú in the demo rows.
bool bankScreens(const QDir &dir);
// The serial bar-code scanner's port settings dialog.
bool scannerScreens(const QDir &dir);
// The cheque printing screen and its add and modify dialogs on the demo rows.
bool chequesScreens(const QDir &dir);
// The payment-modality screen, one picture of each bank page.
bool modalityScreens(const QDir &dir);
// A title's modality rows and payee, the receipt date dialog and a page of each receipt.
bool receiptScreens(const QDir &dir);

} // namespace host::gallery
