/*
 * Writes the forms of a run as a PDF and a text file that appear under their final names only when
 * complete. Each hand-over adds its pages to those already accepted and makes both files again
 * from the first page, under hidden names in the same folder. They are checked, forced to disk and
 * renamed, and then the folder is synced. A failed step throws with the reason, and the pages
 * accepted earlier stay as they were.
 */
#include "host/verbs/printing/whole_look_files.h"

#include "platform/rtl/text_file.h"
#include "platform/textprinter/look_output.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace host {

namespace {

// The error comes as an argument because a cleanup call such as close may change errno before the
// message is built.
[[noreturn]] void naoGravado(const QString &path, int error)
{
    const QString motivo = error == ENOSPC ? QStringLiteral("não há espaço livre no disco")
                                           : QString::fromLocal8Bit(std::strerror(error));
    throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2").arg(path, motivo).toStdString());
}

// Every byte written, or the reason why not (told of the file `shown`): a short write is a
// full disk.
void writeWhole(const QString &path, const QByteArray &bytes, const QString &shown)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        naoGravado(shown, errno);
    qint64 done = 0;
    // A write may take only part: of 10000 bytes, 4096 taken leaves done at 4096, and the next
    // call asks for the other 5904.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            naoGravado(shown, error);
        }
        done += n;
    }
    // The system may accept bytes into its cache and fail only when storing them, so fsync and
    // close are checked too.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        naoGravado(shown, error);
    }
    if (::close(fd) != 0)
        naoGravado(shown, errno);
}

// A PDF is whole when it ends in its end mark after a cross-reference it points at.
bool wholePdf(const QByteArray &bytes)
{
    const QByteArray body = bytes.trimmed();
    if (!body.endsWith("%%EOF"))
        return false;
    const qsizetype start = body.lastIndexOf("startxref");
    if (start < 0)
        return false;
    bool ok = false;
    // The 9 skips "startxref" and the 5 drops "%%EOF". In a body of 1000 bytes with the keyword at
    // 981, the 5 bytes from 990 hold the number, say 950, and "xref" must stand at 950.
    const qint64 offset = body.mid(start + 9, body.size() - start - 9 - 5).trimmed().toLongLong(&ok);
    return ok && offset > 0 && offset < start && body.mid(offset, 4) == "xref";
}

// A file that cannot be opened reads as empty, which wholePdf then rejects.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A rename is kept through a power cut only once the folder itself is synced.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        naoGravado(folder, errno);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0)
        naoGravado(folder, error);
}

void renameOver(const QString &from, const QString &to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        naoGravado(to, errno);
}

} // namespace

WholeLookFiles::WholeLookFiles(QString folder, QString name) : m_folder(std::move(folder)), m_name(std::move(name)) {}

QString WholeLookFiles::pdfPath() const { return QDir(m_folder).filePath(m_name + QStringLiteral(".pdf")); }
QString WholeLookFiles::textPath() const { return QDir(m_folder).filePath(m_name + QStringLiteral(".txt")); }

QString WholeLookFiles::destination(const textprinter::PrinterSettings &) const
{
    return QStringLiteral("em %1 e %2").arg(pdfPath(), textPath());
}

void WholeLookFiles::deliver(const textprinter::TextDocument &document)
{
    QDir().mkpath(m_folder);
    // Works on a copy, so a throw below leaves m_pages without the refused document.
    auto pages = m_pages;
    for (const textprinter::TextPage &page : document.pages())
        pages.emplace_back(document.settings(), page);
    // Names no one takes for the forms: hidden, and not ending as theirs do.
    const QString pdf = QDir(m_folder).filePath(QLatin1Char('.') + m_name + QStringLiteral(".pdf.parcial"));
    const QString txt = QDir(m_folder).filePath(QLatin1Char('.') + m_name + QStringLiteral(".txt.parcial"));
    try {
        textprinter::writePdf(pdf, pages);
        const QByteArray written = readAll(pdf);
        if (!wholePdf(written))
            naoGravado(pdfPath(), ENOSPC);
        writeWhole(pdf, written, pdfPath());  // made last on the disk, checked byte by byte
        QByteArray text;
        for (const QString &line : textprinter::gridText(pages))
            text += rtl::Windows1252::encode(line) + QByteArrayLiteral("\r\n");
        writeWhole(txt, text, textPath());
        // Both files are complete before the first rename, which replaces any earlier file in one
        // step.
        renameOver(pdf, pdfPath());
        renameOver(txt, textPath());
        syncFolder(m_folder);
    } catch (...) {
        QFile::remove(pdf);
        QFile::remove(txt);
        throw;
    }
    m_pages = std::move(pages);
}

} // namespace host
