#pragma once
// A file stands under its name only whole. It is written under a hidden name of its own in
// the same folder, every write checked, read back and made last on the disk, and only then
// renamed, the folder synced after. A disk that fills up, whenever it does, leaves the
// name as it was (the earlier file, or none), takes the hidden file away and says why in
// the clerk's words. Qt's QSaveFile is not enough: on a full memory disk it reports a cut
// file written.

#include "platform/rtl/text_file.h"

#include <QByteArray>
#include <QString>

namespace rtl {

// A file written whole under a hidden name, waiting for its final one; it goes away
// unless given that name. Failures raise TextFileError naming the final name and the cause.
class PendingFile {
public:
    PendingFile(QString path, const QByteArray &bytes);
    ~PendingFile();
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    // Gives the file its final name, over any file of that name.
    void replace();
    // Gives the file the name `path`, in the same folder, only where no file has it: false,
    // and the file still pending, when one does.
    bool placeNew(const QString &path);

    const QString &path() const { return m_path; }

private:
    QString m_path;
    QString m_hidden;  // empty once named
};

// Writes the bytes to `path` whole, over any file of that name.
void writeWholeFile(const QString &path, const QByteArray &bytes);

// Takes away the hidden files that writers of `path` cut off mid-write left beside it; for
// one who holds `path` alone, as a run mending what a killed run of its claim left.
void removeLeftovers(const QString &path);

} // namespace rtl
