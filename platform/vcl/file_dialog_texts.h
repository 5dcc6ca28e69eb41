#pragma once
// Qt's file dialog takes its words from Qt's translations, but two of its columns escape
// them: an entry's kind comes from the icon provider, whose words the translations leave
// out ("Folder"), and its date from the system's locale ("Dec 17 2026"). The dialog shows
// both in the words of its own translation and in the short date format of the screens.
//
// Whole in this header: the host, which links none of the screens' libraries, uses it too.

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>

namespace vcl {

class FileDialogTextsModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The columns of Qt's file system model that the model words.
    static constexpr int kKindColumn = 2;
    static constexpr int kDateColumn = 3;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == kKindColumn)
            return kindOf(*files, source);
        if (index.column() == kDateColumn) {
            const QDateTime when = files->lastModified(source);
            return when.isValid() ? when.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    static QString kindOf(const QFileSystemModel &files, const QModelIndex &source)
    {
        if (files.isDir(source))
            return QCoreApplication::translate("QFileDialog", "Folder");
        const QString suffix = files.fileInfo(source).suffix();
        if (suffix.isEmpty())
            return QCoreApplication::translate("QFileDialog", "File");
        return QCoreApplication::translate("QFileDialog", "%1 File").arg(suffix);
    }
};

// Puts the dialog's list behind that model; the dialog becomes Qt's own, not the
// desktop's native one, which would not show it.
inline void localizeFileDialog(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new FileDialogTextsModel(&dialog));
}

} // namespace vcl
