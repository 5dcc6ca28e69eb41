#include "host/title_list.h"

#include "host/module_library.h"
#include "host/screen_driver.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <stdexcept>

namespace host {

TitleListRun inTitleList(ModuleLibrary &library, const std::function<void(QWidget *)> &step)
{
    TitleListRun run;
    auto entry = library.entryAs<void (*)(void *, bool)>("ex_titulo_pagar");
    if (!entry) {
        run.failure = QStringLiteral("A biblioteca não exporta ex_titulo_pagar.");
        return run;
    }
    WhenShown list(QStringLiteral("F_Titulo_Pagar"), [&](QWidget *l) {
        try {
            step(l);
        } catch (const std::exception &e) {
            run.failure = QString::fromUtf8(e.what());
        }
        l->close();
    });
    entry(nullptr, false);
    run.shown = list.ran();
    return run;
}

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

bool firstStoredModalityRow(qlonglong &titulo, qlonglong &linha)
{
    db::TQuery q(QStringLiteral("Host_Base"));
    q.SQL.SetText(QStringLiteral("select SEQUENCIAL_TITULO_PAGAR, min(ID_TITULO_PAGAR_MODALIDADE)"
                                 "  from QUIRA_FIN.TITULO_PAGAR_MODALIDADE"
                                 " where SEQUENCIAL_TITULO_PAGAR = (select min(SEQUENCIAL_TITULO_PAGAR)"
                                 "                                    from QUIRA_FIN.TITULO_PAGAR_MODALIDADE)"
                                 " group by SEQUENCIAL_TITULO_PAGAR"));
    q.Open();
    if (q.IsEmpty())
        return false;
    titulo = q.Fields[0]->AsLargeInt();
    linha = q.Fields[1]->AsLargeInt();
    return true;
}

void leaveWithoutSaving(QWidget *screen)
{
    // The question is the way back's, not the verb's to tell.
    BoxAnswerer no([](const QString &) { return int(vcl::mrNo); }, false);
    controlOf<QAbstractButton>(screen, "B_Sair")->click();
}

QString inTitleDetail(QWidget *list, qlonglong key, const std::function<void(QWidget *detail)> &step)
{
    searchEveryTitle(list);
    if (QString failure = selectTitles(controlOf<QAbstractItemView>(list, "DBGrid1"), {key}); !failure.isEmpty())
        return failure;
    bool shown = false;
    QString failure;
    // Nothing may leave the step: it runs inside the detail's loop.
    WhenShown detail(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QWidget *d) {
        shown = true;
        try {
            step(d);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        // A detail without its "Sair" is not the one this host knows: it is closed anyway.
        try {
            leaveWithoutSaving(d);
        } catch (const std::exception &) {
            d->close();
        }
    });
    controlOf<QAbstractButton>(list, "B_Altera")->click();
    if (!shown && failure.isEmpty())
        failure = QStringLiteral("O detalhe do título %1 não abriu.").arg(key);
    return failure;
}

namespace {

// The grid's column of that title; -1 when it has none.
int columnTitled(const QAbstractItemModel &model, const char *title)
{
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.headerData(c, Qt::Horizontal).toString() == QLatin1String(title))
            return c;
    return -1;
}

// The grid's row of the stored modality row, which the detail lists in the order of
// their keys; -1 when the title has no such row or the grid shows another.
int modalityRowIndex(qlonglong titulo, qlonglong row, QAbstractItemView *grid)
{
    db::TQuery q(QStringLiteral("Host_Base"));
    q.SQL.SetText(QStringLiteral("select ID_TITULO_PAGAR_MODALIDADE, CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO"
                                 "  from QUIRA_FIN.TITULO_PAGAR_MODALIDADE where SEQUENCIAL_TITULO_PAGAR = :titulo"
                                 " order by ID_TITULO_PAGAR_MODALIDADE"));
    q.ParamByName(QStringLiteral("titulo"))->SetAsLargeInt(titulo);
    q.Open();
    int at = 0;
    for (q.First(); !q.Eof() && q.Fields[0]->AsLargeInt() != row; q.Next())
        ++at;
    const QAbstractItemModel &model = *grid->model();
    if (q.Eof() || at >= model.rowCount())
        return -1;
    const int bank = columnTitled(model, "Banco"), modality = columnTitled(model, "Modalidade");
    if (bank < 0 || modality < 0 || model.index(at, bank).data(Qt::EditRole).toString() != q.Fields[1]->AsString()
        || model.index(at, modality).data(Qt::EditRole).toString() != q.Fields[2]->AsString())
        return -1;
    return at;
}

} // namespace

QString inModalityScreen(QWidget *detail, qlonglong titulo, qlonglong row, const std::function<void(QWidget *screen)> &step)
{
    QWidget *tab = controlOf<QWidget>(detail, "TabSheet4");
    clickTabOf(tab);
    QAbstractButton *open = nullptr;
    if (row == 0) {
        open = controlOf<QAbstractButton>(tab, "SpeedButton1");
        if (!open->isEnabled())
            return QStringLiteral("O título %1 não tem valor livre para uma nova modalidade.").arg(titulo);
    } else {
        // The grid does not show the rows' keys: the row is found among the title's rows
        // in the order the detail lists them, and checked by its bank and modality.
        auto *grid = controlOf<QAbstractItemView>(tab, "DBGrid3");
        const int at = modalityRowIndex(titulo, row, grid);
        if (at < 0)
            return QStringLiteral("Modalidade %1 não encontrada no título %2.").arg(row).arg(titulo);
        grid->setFocus();
        grid->selectionModel()->setCurrentIndex(grid->model()->index(at, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        open = controlOf<QAbstractButton>(tab, "SpeedButton2");
    }
    bool shown = false;
    QString failure;
    WhenShown screen([] { return shownWindowOfClass("quira::modality::TF_Titulo_Pagar_Detalhe_Modalidade"); },
                     [&](QWidget *m) {
                         shown = true;
                         try {
                             step(m);
                         } catch (const std::exception &e) {
                             // Whoever was to work the screen cannot: it is left as it was.
                             failure = QString::fromUtf8(e.what());
                             if (m->isVisible())
                                 leaveWithoutSaving(m);
                         }
                     });
    open->click();
    if (!shown && failure.isEmpty())
        failure = QStringLiteral("A modalidade de pagamento do título %1 não abriu.").arg(titulo);
    return failure;
}

namespace {

QWidget *fileDialogShown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QFileDialog *>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

QWidget *printDialogShown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QPrintDialog") && w->isVisible())
            return w;
    return nullptr;
}

// The print dialog set to its file printer, Qt's "Print to File (PDF)", the last of
// its printers, with the file's name, and its Print clicked; false when it offers none.
bool answerPrintDialog(QWidget *dialog, const QString &file)
{
    auto *printers = controlOf<QComboBox>(dialog, "printers");
    printers->setCurrentIndex(printers->count() - 1);
    controlOf<QLineEdit>(dialog, "filename")->setText(file);
    // Qt's dialog names its printer box and file name, not its buttons.
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    if (!buttons)
        return false;
    for (QAbstractButton *b : buttons->buttons())
        if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) {
            b->click();
            return true;
        }
    return false;
}

} // namespace

int printPreviewToPdfPrinter(QWidget *preview, const QString &pdf)
{
    const QString status = controlOf<QLabel>(preview, "L_Status")->text();
    int pages = status.section(u' ', -1).toInt();
    QString failure;
    if (pages > 0) {
        // Printed beside the file and put in its place once whole: a run that fails
        // leaves the file that stood there as it was, and the dialog asks nothing about it.
        const QFileInfo target(pdf);
        // A folder of its own beside the file, so that the name is new to the dialog and
        // the finished file only moves.
        QTemporaryDir folder(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral("-XXXXXX"));
        if (!folder.isValid())
            failure = QStringLiteral("Não foi possível gravar em %1.").arg(target.absolutePath());
        const QString printedFile = folder.filePath(target.fileName());
        bool printed = false;
        // Nothing may leave the step: it runs inside the dialog's loop.
        WhenShown answer(&printDialogShown, [&](QWidget *dialog) {
            try {
                printed = answerPrintDialog(dialog, printedFile);
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
            }
            if (!printed)
                static_cast<QDialog *>(dialog)->reject();
        });
        if (failure.isEmpty())
            controlOf<QAbstractButton>(preview, "B_Imprime")->click();
        if (failure.isEmpty() && (!printed || QFileInfo(printedFile).size() == 0))
            failure = QStringLiteral("A impressão em %1 não se concluiu.").arg(target.absoluteFilePath());
        if (failure.isEmpty()) {
            QFile::remove(target.absoluteFilePath());
            if (!QFile::rename(printedFile, target.absoluteFilePath()))
                failure = QStringLiteral("Não foi possível gravar %1.").arg(target.absoluteFilePath());
        }
    }
    controlOf<QAbstractButton>(preview, "B_Sair")->click();
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
    return pages;
}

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
