#pragma once
// The file a verb reads, named on its command line; "-" is the standard input, so that
// a script can pipe what it made straight in.

#include "platform/rtl/input_bound.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QTemporaryDir;
struct QJsonParseError;

namespace host {

// The whole input; nothing, with the reason in `error`, when it cannot be read, is no
// regular file (a device, a FIFO) or passes `bound`, which is told before the rest of an
// endless stream is read.
std::optional<QByteArray> readVerbInput(const QString &argument, const rtl::InputBound &bound, QString &error);

// What is wrong with a verb's JSON input, in Portuguese: that it is empty, or the parser's
// complaint and where it stands ("objeto não terminado, na posição 31").
QString jsonProblem(const QByteArray &content, const QJsonParseError &error);

// A path the module can open for the input: the file itself, or for "-" a private copy
// of the standard input, removed with this object. The copy bears the name "(entrada
// padrão)" in a folder of its own, and the module opens it by that name from inside
// readWith(), so that what the module tells of the file names the standard input rather
// than a temporary path.
class VerbInputFile {
public:
    // The standard input is copied a piece at a time, never past `bound`; a file named
    // is the module's to read, within its own bound.
    VerbInputFile(const QString &argument, const rtl::InputBound &bound);
    ~VerbInputFile();
    VerbInputFile(const VerbInputFile &) = delete;
    VerbInputFile &operator=(const VerbInputFile &) = delete;

    // Empty when the standard input could not be copied; error() says why.
    QString path() const { return m_path; }
    QString error() const { return m_error; }
    // Runs `read`, which opens path(): for the standard input from within the copy's
    // folder, the current folder given back afterwards whatever `read` does.
    void readWith(const std::function<void()> &read) const;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path, m_error;
};

// Checks that `path` can be written as a new file: its folder exists, is a folder the
// user may write in, and the path is not a folder itself. Empty when it can, else the
// message for the user, with the true cause ("A pasta … não existe.", "… está num disco
// que só permite leitura.").
QString whyNotWritable(const QString &path);

// A verb writes its files and folders by name and tells on its standard output what it
// did, so "-" names no output: a UsageError (then `usage`) rather than a file called "-".
void refuseStandardOutput(const QString &argument, const QString &usage);

// Makes the folder a verb writes its files into; empty when it stands, else the message
// for the user (a file in its way, no right to make it).
QString whyNoFolder(const QString &folder);

// The paths of `paths` that stand as files, one a line on the standard output: what a
// verb wrote, and nothing it only meant to write.
void printWritten(const QStringList &paths);

} // namespace host
