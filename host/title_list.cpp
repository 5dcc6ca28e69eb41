#include "host/title_list.h"

#include "host/screen_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>

namespace host {

void searchEveryTitle(QWidget *list)
{
    for (const char *box : {"CheckBox1", "CheckBox2", "CheckBox3"})
        controlOf<QCheckBox>(list, box)->setChecked(true);
    controlOf<QCheckBox>(list, "CheckBox4")->setChecked(false);
    auto *companies = controlOf<QComboBox>(list, "Combo_Empresa");
    companies->setCurrentIndex(companies->findData(0));
    controlOf<QAbstractButton>(list, "B_Pesquisa")->click();
}

int titleRow(QAbstractItemView *grid, qlonglong key)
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

QString selectTitles(QAbstractItemView *grid, const QList<qlonglong> &keys)
{
    QList<int> rows;
    for (const qlonglong key : keys) {
        const int row = titleRow(grid, key);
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

namespace {

QWidget *fileDialogShown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QFileDialog *>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace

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

} // namespace host
