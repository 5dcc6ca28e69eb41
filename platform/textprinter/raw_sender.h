#pragma once
// Hands a file's bytes, unchanged, to a printer port. A port ("LPT1", "PRN") names
// where its output goes on this machine, from the installation's settings:
//
//   cups:FILA            the CUPS queue FILA, as a raw job (lp -d FILA -o raw -- FILE)
//   dispositivo:/dev/x   written straight to the device
//   pasta:/some/dir      copied into the folder under a time-stamped name
//
// followed, after a blank, by the printer's code page for text files (code_page.h):
// "ascii" (the default, when none is named) or "pc850" ("cups:Epson_LX300 pc850").
//
// A port without a setting goes to a folder of the user's data (defaultFolder()). Every
// send returns once the queue or the device has the bytes (not the paper), so a caller may
// rewrite its file right after. A failure raises RawSendError naming port, target and
// reason.

#include "platform/textprinter/code_page.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>
#include <stdexcept>

namespace textprinter {

class RawSendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PortTarget {
    enum class Kind { Cups, Device, Folder };
    Kind kind = Kind::Folder;
    QString value;  // queue, device path or folder
    CodePage codePage = CodePage::Ascii;

    // "cups:FILA", "dispositivo:/dev/usb/lp0", "pasta:/tmp/x", each with its code page
    // after a blank or without; nothing when the text is none of them.
    static std::optional<PortTarget> parse(const QString &text);
    QString text() const;
    // The target as a clerk reads it: "na impressora FILA", "no dispositivo /dev/usb/lp0",
    // "na pasta /tmp/x".
    QString place() const;
};

// The targets of the ports (port name in any case -> target text). They live on the
// application object, so the host's printers and the library's see the same setting.
void setPortTargets(const QMap<QString, QString> &targets);
QMap<QString, QString> portTargets();
// The target text of a port: its setting, else "pasta:" and the default folder.
QString portTargetText(const QString &port);
QString defaultFolder();

class RawSender {
public:
    // Sends the file to the port's own target.
    static void sendFile(const QString &port, const QString &filePath);
    // Sends the file to `targetText` (a port's target, or one chosen in the set-up dialog).
    static void sendFile(const QString &port, const QString &targetText, const QString &filePath);
    // Sends bytes that are not in a file yet; `name` names them in a folder.
    static void sendBytes(const QString &port, const QString &targetText, const QByteArray &bytes,
                          const QString &name);
    // Sends a text file written in Windows-1252 ("Cheque.txt", "Dup.txt") in the code page
    // of the port's printer; the file stays as it is.
    static void sendTextFile(const QString &port, const QString &filePath);
};

} // namespace textprinter
