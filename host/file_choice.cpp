/*
 * Sets up a Qt file dialog for opening, saving or naming a new file, runs it modally and returns
 * the chosen path. For a new file the check sits in the dialog's accept(), so a refusal happens
 * while the dialog is still open and chooseFile sees only a name that passed.
 */
#include "host/file_choice.h"

#include "platform/vcl/dialogs.h"
#include "platform/vcl/file_dialog_texts.h"

#include <QFileDialog>

namespace host {

namespace {

// A save dialog that takes only a name no file has: the file there is somebody's (a bank's
// file, maybe sent), and nothing the clerk answers replaces it.
class NewFileDialog : public QFileDialog {
public:
    NewFileDialog(QWidget *parent, const QString &title, bool refuseExisting,
                  std::function<QString(const QString &)> asWritten)
        : QFileDialog(parent, title), m_refuseExisting(refuseExisting), m_asWritten(std::move(asWritten))
    {
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        // A folder is let through to the base accept(), which enters it instead of ending the
        // dialog.
        if (m_refuseExisting && !files.isEmpty() && !QFileInfo(files.first()).isDir()) {
            QStringList names{files.first()};
            if (m_asWritten)
                names << m_asWritten(files.first());
            // Both the name as chosen and the name as it will be written are tested: if asWritten
            // capitalizes, a.rem is refused when A.REM exists.
            for (const QString &name : names) {
                if (!QFileInfo::exists(name))
                    continue;
                vcl::MessageDlg(QStringLiteral("O arquivo %1 já existe no diretório! Por favor, digite outro nome!")
                                    .arg(QFileInfo(name).absoluteFilePath()),
                                vcl::MsgType::Warning, vcl::mbOK);
                // Leaving without the base accept() keeps exec() running, so the clerk can type
                // another name.
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    bool m_refuseExisting;
    std::function<QString(const QString &)> m_asWritten;
};

} // namespace

QString chooseFile(QWidget *parent, FileChoice kind, const QString &title, const QString &start,
                   const QStringList &filters, const std::function<QString(const QString &)> &asWritten)
{
    NewFileDialog dialog(parent, title, kind == FileChoice::New, asWritten);
    dialog.setObjectName(QStringLiteral("D_Arquivo"));
    vcl::localizeFileDialog(dialog);
    dialog.setNameFilters(filters);
    if (kind == FileChoice::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The dialog refuses an existing file itself: it has nothing to ask.
        if (kind == FileChoice::New)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    const QFileInfo where(start);
    if (!start.isEmpty() && where.isDir()) {
        dialog.setDirectory(where.absoluteFilePath());
    } else if (!start.isEmpty() && where.dir().exists()) {
        // A start that is not a folder is split: /x/a.rem opens /x with a.rem filled in, even if
        // that file does not exist yet. When /x is missing too, the dialog keeps its default
        // folder.
        dialog.setDirectory(where.absolutePath());
        dialog.selectFile(where.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace host
