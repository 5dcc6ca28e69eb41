#pragma once
// The file a verb reads, named on its command line; "-" is the standard input, so that
// a script can pipe what it made straight in.

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class QTemporaryFile;

namespace host {

// The whole input; nothing, with the reason in `error`, when it cannot be read.
std::optional<QByteArray> readVerbInput(const QString &argument, QString &error);

// A path the module can open for the input: the file itself, or for "-" a private copy
// of the standard input in the temporary folder, removed with this object.
class VerbInputFile {
public:
    explicit VerbInputFile(const QString &argument);
    ~VerbInputFile();
    VerbInputFile(const VerbInputFile &) = delete;
    VerbInputFile &operator=(const VerbInputFile &) = delete;

    // Empty when the standard input could not be copied; error() says why.
    QString path() const { return m_path; }
    QString error() const { return m_error; }

private:
    std::unique_ptr<QTemporaryFile> m_copy;
    QString m_path, m_error;
};

// Checks that `path` can be written as a new file: its folder exists, and the path is
// not a folder itself. Empty when it can, else the message for the user.
QString whyNotWritable(const QString &path);

} // namespace host
