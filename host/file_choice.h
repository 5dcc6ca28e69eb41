#pragma once
// The host's file dialogs: Qt's own dialog rather than the desktop's, so that it opens
// titled and centred on the screen that asked for it on every desktop, and a test can
// answer it by typing into it.

#include <QString>
#include <QStringList>

class QWidget;

namespace host {

enum class FileChoice { Open, Save };

// The path chosen, or empty when the user cancels. `start` is a file or a folder;
// `filters` as QFileDialog takes them ("Retorno (*.ret *.RET)").
QString chooseFile(QWidget *parent, FileChoice kind, const QString &title, const QString &start,
                   const QStringList &filters);

} // namespace host
