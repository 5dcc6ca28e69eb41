#include "host/verbs/recibo/receipt_run.h"

#include "host/screen_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace host {

namespace {

// Every title of every company, open, settled or overdue, as the list searches them.
void searchEveryTitle(QWidget *list)
{
    for (const char *box : {"CheckBox1", "CheckBox2", "CheckBox3"})
        controlOf<QCheckBox>(list, box)->setChecked(true);
    controlOf<QCheckBox>(list, "CheckBox4")->setChecked(false);
    auto *companies = controlOf<QComboBox>(list, "Combo_Empresa");
    companies->setCurrentIndex(companies->findData(0));
    controlOf<QAbstractButton>(list, "B_Pesquisa")->click();
}

// The grid's row of the title, by its "Chave" column; -1 when the list does not show it.
int rowOf(QAbstractItemView *grid, qlonglong key)
{
    const QAbstractItemModel &model = *grid->model();
    int keyColumn = -1;
    for (int c = 0; c < model.columnCount() && keyColumn < 0; ++c)
        if (model.headerData(c, Qt::Horizontal).toString() == QLatin1String("Chave"))
            keyColumn = c;
    for (int r = 0; keyColumn >= 0 && r < model.rowCount(); ++r)
        if (model.index(r, keyColumn).data(Qt::EditRole).toLongLong() == key)
            return r;
    return -1;
}

// The titles selected as Ctrl+clicks leave them, the first one current; the title the
// list does not show is named.
QString selectTitles(QAbstractItemView *grid, const QList<qlonglong> &keys)
{
    QList<int> rows;
    for (const qlonglong key : keys) {
        const int row = rowOf(grid, key);
        if (row < 0)
            return QStringLiteral("Título %1 não encontrado.").arg(key);
        rows << row;
    }
    grid->setFocus();
    QItemSelectionModel *selection = grid->selectionModel();
    const QAbstractItemModel &model = *grid->model();
    selection->setCurrentIndex(model.index(rows.first(), 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    for (const int row : rows.mid(1))
        selection->select(model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return {};
}

QWidget *fileDialogShown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QFileDialog *>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// The preview's pages into the PDF through its "Arquivo" button and the file dialog it
// asks; the number of pages, 0 when it has none.
int printPreviewToFile(QWidget *preview, const QString &pdf)
{
    const QString status = controlOf<QLabel>(preview, "L_Status")->text();
    const int pages = status.section(u' ', -1).toInt();
    if (pages > 0) {
        // The whole path in the name box, then the dialog's Save, as a clerk types it.
        WhenShown answer(&fileDialogShown, [&pdf](QWidget *w) {
            auto *dialog = static_cast<QFileDialog *>(w);
            dialog->setOption(QFileDialog::DontConfirmOverwrite);
            controlOf<QLineEdit>(dialog, "fileNameEdit")->setText(QFileInfo(pdf).absoluteFilePath());
            static_cast<QDialog *>(dialog)->accept();
        });
        controlOf<QAbstractButton>(preview, "B_Arquivo")->click();
    }
    controlOf<QAbstractButton>(preview, "B_Sair")->click();
    return pages;
}

} // namespace

ReceiptResult printReceipts(QWidget *list, const ReceiptRequest &request)
{
    searchEveryTitle(list);
    ReceiptResult result;
    result.failure = selectTitles(controlOf<QAbstractItemView>(list, "DBGrid1"), request.keys);
    if (!result.failure.isEmpty())
        return result;
    bool previewed = false;
    WhenShown dateDialog(QStringLiteral("F_Titulo_Pagar_DataPagamento"), [&request](QWidget *dialog) {
        if (request.day.isValid())
            controlOf<QDateEdit>(dialog, "data_pagamento")->setDate(request.day);
        controlOf<QAbstractButton>(dialog, "B_OK")->click();
    });
    WhenShown preview(QStringLiteral("F_Preview"), [&](QWidget *w) {
        previewed = true;
        result.pages = printPreviewToFile(w, request.pdf);
    });
    controlOf<QAbstractButton>(list, "B_Recibo")->click();
    if (previewed && result.pages == 0)
        result.failure = QStringLiteral("Não há Dados para Imprimir! ");
    return result;
}

} // namespace host
