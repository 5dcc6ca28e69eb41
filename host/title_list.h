#pragma once
// The library's payable-title list (F_Titulo_Pagar) and the report preview its screens
// open (F_Preview), worked from outside as a clerk works them.

#include <QList>
#include <QString>
#include <functional>

class QAbstractItemView;
class QWidget;

namespace host {

class ModuleLibrary;

// What became of a run of the title list.
struct TitleListRun {
    bool shown = false;  // the list showed and `step` ran
    QString failure;     // the library has no list, or what `step` raised
};
// The library's title list opened as the ERP opens it (ex_titulo_pagar), `step` run
// inside its loop, where nothing may leave it but through the result, and the list then
// closed.
TitleListRun inTitleList(ModuleLibrary &library, const std::function<void(QWidget *list)> &step);

// Every title of every company, open, settled or overdue, as the list searches them.
void searchEveryTitle(QWidget *list);

// The grid's row of the title, by its "Chave" column; -1 when the list does not show it.
int titleRow(QAbstractItemView *grid, qlonglong key);

// The titles selected as Ctrl+clicks leave them, the first one current; the title the
// list does not show is named ("Título 12 não encontrado."), else the text is empty.
QString selectTitles(QAbstractItemView *grid, const QList<qlonglong> &keys);

// The title's detail (F_Titulo_Pagar_Detalhe) opened as a clerk opens it: every title
// searched, the title made current and "Altera" clicked. `step` runs inside the detail's
// loop; "Sair" then leaves it, a question about unsaved changes of the title answered
// No. Empty when the detail showed and `step` ran without raising, else what went wrong
// ("Título 12 não encontrado.", the step's error).
QString inTitleDetail(QWidget *list, qlonglong key, const std::function<void(QWidget *detail)> &step);

// From the detail, the payment-modality screen on a new row of the title (`row` 0:
// "Adiciona" of the tab "Modalidade Pagamento") or on its stored row `row` ("Modifica"
// with that row current). `step` runs inside the screen's loop, and the screen is left
// to whoever works it: the call returns once it has closed. Empty when it showed and
// `step` ran without raising, else what went wrong.
QString inModalityScreen(QWidget *detail, qlonglong titulo, qlonglong row, const std::function<void(QWidget *screen)> &step);

// The first stored payment-modality row, of the title with the lowest key, for what the
// ERP reaches only inside a row's modality screen; false when there is none.
bool firstStoredModalityRow(qlonglong &titulo, qlonglong &linha);

// The screen closed by its "Sair", a question about unsaved changes answered No.
void leaveWithoutSaving(QWidget *screen);

// The preview's pages into the PDF through its "Arquivo" button and the file dialog it
// asks, then the preview closed by "Sair"; the number of pages, 0 when it has none.
int printPreviewToFile(QWidget *preview, const QString &pdf);

// The same for a preview that offers no "Arquivo": its "Imprime", and in the print
// dialog the file printer with the file's name; the preview is then closed. The file is
// written whole or not at all; a std::runtime_error says why not.
int printPreviewToPdfPrinter(QWidget *preview, const QString &pdf);

} // namespace host
