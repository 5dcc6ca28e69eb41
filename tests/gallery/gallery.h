#pragma once
// The gallery's pages: each saves pictures of its screens into the folder.

#include <QDate>
#include <QDir>
#include <QSize>
#include <QString>
#include <QStringList>

class QImage;
class QTabWidget;
class QWidget;
namespace quira::payables {
class TF_Titulo_Pagar;
}

namespace host::gallery {

// "[PASTA]": every page into PASTA (docs/screens when none is named); a VerbStatus.
// A wrong line throws host::UsageError.
int run(const QStringList &args);

// The day the gallery's demo rows are made on and its screens opened on, whatever the
// day it runs: a picture changes only when its screen does.
QDate demoDay();

// The title detail as wide as its visible tabs: the strip of a narrower one scrolls, and
// Qt scrolls a strip whose last tab is hidden off its first tabs, leaving it blank.
inline constexpr QSize kTamanhoDoDetalhe{1100, 700};

// Shows the screen at a readable size, saves FOLDER/NAME.png and hides it again.
bool save(QWidget *w, const QDir &dir, const QString &name);
// Saves FOLDER/NAME.png of a screen already showing and leaves it as it is (a modal one
// would end its showing if hidden).
bool snapshot(QWidget *w, const QDir &dir, const QString &name);
// Saves FOLDER/NAME.png of a picture made otherwise (a dialog over its screen, a page).
bool saveImage(const QImage &image, const QDir &dir, const QString &name);
// Lets the screen's events run, so that what it shows is drawn.
void settle();
// Turns `tabs` to `page` as a person clicks its tab, the strip scrolled from its first
// tab, not from wherever the last showing of the screen left it.
void showPage(QTabWidget *tabs, QWidget *page);
// The boleto print dialog, the invoice screen and the text printer's set-up dialog.
bool printingScreens(const QDir &dir);
// Shows the title list listing every title of the demo rows, at the pictures' size.
void showTitleList(quira::payables::TF_Titulo_Pagar &list);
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
// The Cobrança menu and its screens over the demo's receivables: the list, a title's
// Pix charge, its boleto and a collection return's report.
bool collectionScreens(const QDir &dir);

} // namespace host::gallery
