#pragma once
// The host's file dialogs: Qt's own dialog rather than the desktop's, so that it opens
// titled and centred on the screen that asked for it on every desktop, and a test can
// answer it by typing into it.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace host {

// Open: a file that exists. Save: any name, asking before an existing file is replaced.
// New: a name no file has; an existing file is refused in the dialog, never offered to be
// replaced, and the dialog stays open for another name.
enum class FileChoice { Open, Save, New };

// The path chosen, or empty when the user cancels. `start` is a file or a folder;
// `filters` as QFileDialog takes them ("Retorno (*.ret *.RET)"). For New, `asWritten`
// gives the file a name chosen becomes (its name in capitals, say), refused as well when
// it is there.
QString chooseFile(QWidget *parent, FileChoice kind, const QString &title, const QString &start,
                   const QStringList &filters, const std::function<QString(const QString &)> &asWritten = {});

} // namespace host
