#include "host/file_choice.h"

#include "platform/vcl/file_dialog_texts.h"

#include <QFileDialog>

namespace host {

QString chooseFile(QWidget *parent, FileChoice kind, const QString &title, const QString &start,
                   const QStringList &filters)
{
    QFileDialog dialog(parent, title);
    dialog.setObjectName(QStringLiteral("D_Arquivo"));
    vcl::localizeFileDialog(dialog);
    dialog.setNameFilters(filters);
    if (kind == FileChoice::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    const QFileInfo where(start);
    if (!start.isEmpty() && where.isDir()) {
        dialog.setDirectory(where.absoluteFilePath());
    } else if (!start.isEmpty() && where.dir().exists()) {
        dialog.setDirectory(where.absolutePath());
        dialog.selectFile(where.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace host
