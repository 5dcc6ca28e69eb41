/*
 * Reads what a verb takes in, from a named file or the standard input, and checks the places it
 * will write to. Both ways of reading share openInput and then readWithin, which hands over
 * bounded pieces: readVerbInput gathers them in memory, while VerbInputFile writes them to a
 * temporary copy for code that needs a path to open. Failures come back as text for the user,
 * except in refuseStandardOutput, which throws.
 */
#include "host/verb_input.h"

#include "host/verb.h"

#include "platform/rtl/file_errors.h"
#include "platform/rtl/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonParseError>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

bool isStandardInput(const QString &argument) { return argument == QLatin1String("-"); }

// What the module's messages call the copy of the standard input.
const QString kStandardInputName = QStringLiteral("(entrada padrão)");

struct JsonComplaint {
    QJsonParseError::ParseError error;
    const char *text;
};

// Searched by code in jsonProblem; a parser error with no row here still gets a message, with its
// position alone.
const JsonComplaint kJsonComplaints[] = {
    {QJsonParseError::UnterminatedObject, "objeto não terminado"},
    {QJsonParseError::MissingNameSeparator, "falta o ':' depois de um nome"},
    {QJsonParseError::UnterminatedArray, "lista não terminada"},
    {QJsonParseError::MissingValueSeparator, "falta a ',' entre dois valores"},
    {QJsonParseError::IllegalValue, "valor ilegal"},
    {QJsonParseError::TerminationByNumber, "o texto acaba no meio de um número"},
    {QJsonParseError::IllegalNumber, "número ilegal"},
    {QJsonParseError::IllegalEscapeSequence, "sequência de escape ilegal"},
    {QJsonParseError::IllegalUTF8String, "texto que não é UTF-8"},
    {QJsonParseError::UnterminatedString, "texto entre aspas não terminado"},
    {QJsonParseError::MissingObject, "falta um objeto"},
    {QJsonParseError::DeepNesting, "objetos e listas aninhados demais"},
    {QJsonParseError::DocumentTooLarge, "documento grande demais"},
    {QJsonParseError::GarbageAtEnd, "há texto depois do fim do documento"},
};

} // namespace

QString jsonProblem(const QByteArray &content, const QJsonParseError &error)
{
    // Tested before the parser's own complaint, so that input of nothing but blanks is told as
    // empty.
    if (content.trimmed().isEmpty())
        return QStringLiteral("está vazio");
    for (const JsonComplaint &c : kJsonComplaints)
        if (c.error == error.error)
            return QStringLiteral("%1, na posição %2").arg(QString::fromUtf8(c.text)).arg(error.offset);
    return QStringLiteral("erro de JSON na posição %1").arg(error.offset);
}

namespace {

// The input opened: the standard input, or the file named once it is known to be a
// regular file within `bound` (a FIFO without a writer would hold the verb for ever).
bool openInput(QFile &file, const QString &argument, const rtl::InputBound &bound, QString &error)
{
    if (isStandardInput(argument)) {
        // The QFile borrows stdin: closing it leaves the stream itself open.
        if (file.open(stdin, QIODevice::ReadOnly))
            return true;
        error = QStringLiteral("Não foi possível ler a entrada padrão: %1").arg(file.errorString());
        return false;
    }
    try {
        // The refusal is thrown, and turned here into the text that callers expect in `error`.
        // readWithin counts the bytes again, so a file that grows after this check is still held
        // to the bound.
        rtl::checkInputFile(argument, bound);
    } catch (const rtl::TextFileError &refused) {
        error = QString::fromStdString(refused.what());
        return false;
    }
    file.setFileName(argument);
    if (file.open(QIODevice::ReadOnly))
        return true;
    error = QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(argument, file.errorString());
    return false;
}

// Hands the input to `take` a piece at a time, never more than `bound` in all: an
// endless stream is refused once it passes the bound, in the room of one piece.
bool readWithin(QFile &file, const QString &argument, const rtl::InputBound &bound,
                const std::function<bool(const QByteArray &)> &take, QString &error)
{
    // One piece is at most 1,048,576 bytes. With a bound of 1,500,000, a first full piece is
    // handed over, and a second brings the total to 2,097,152 and is refused.
    constexpr qint64 kPiece = 1 << 20;
    qint64 total = 0;
    while (true) {
        const QByteArray piece = file.read(kPiece);
        // A failed read also gives an empty piece, so the error is looked at first; otherwise a
        // broken read would pass for the end of the input.
        if (file.error() != QFileDevice::NoError) {
            error = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(argument, file.errorString());
            return false;
        }
        if (piece.isEmpty())
            return true;
        total += piece.size();
        // Counted before the piece is handed over, so `take` never receives bytes past the bound.
        // An input of exactly the bound is accepted.
        if (total > bound.bytes) {
            error = rtl::streamTooLarge(isStandardInput(argument) ? QStringLiteral("A entrada padrão")
                                                                  : QStringLiteral("O arquivo %1").arg(argument),
                                        bound);
            return false;
        }
        // `error` is not set here: a `take` that returns false has to keep its own reason.
        if (!take(piece))
            return false;
    }
}

} // namespace

std::optional<QByteArray> readVerbInput(const QString &argument, const rtl::InputBound &bound, QString &error)
{
    QFile file;
    if (!openInput(file, argument, bound, error))
        return std::nullopt;
    QByteArray content;
    const auto keep = [&content](const QByteArray &piece) {
        content.append(piece);
        return true;
    };
    if (!readWithin(file, argument, bound, keep, error))
        return std::nullopt;
    // An empty input is a success and gives an empty array; only nullopt means failure.
    return content;
}

VerbInputFile::VerbInputFile(const QString &argument, const rtl::InputBound &bound)
{
    if (!isStandardInput(argument)) {
        // A named file is neither opened nor checked here. m_folder stays null, which tells
        // readWith() to run without changing folder.
        m_path = argument;
        return;
    }
    QFile input;
    if (!openInput(input, argument, bound, m_error))
        return;
    m_folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("quira_entrada_XXXXXX")));
    // With no valid folder the copy has no name, and the test below stops before trying to open
    // it.
    QFile copy(m_folder->isValid() ? m_folder->filePath(kStandardInputName) : QString());
    if (!m_folder->isValid() || !copy.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("Não foi possível guardar a entrada padrão: %1")
                      .arg(m_folder->isValid() ? copy.errorString() : m_folder->errorString());
        // Removes the folder at once; m_path is still empty, which tells the caller that the copy
        // failed.
        m_folder.reset();
        return;
    }
    const auto keep = [&copy, this](const QByteArray &piece) {
        // A short write, as on a full disk, counts as a failure and stops the reading.
        if (copy.write(piece) == piece.size())
            return true;
        m_error = QStringLiteral("Não foi possível guardar a entrada padrão: %1").arg(copy.errorString());
        return false;
    };
    // QFile buffers what it writes, so a full disk may show only at the flush. m_error is then
    // still empty and is filled below; a reason already set by the reading is kept.
    if (!readWithin(input, argument, bound, keep, m_error) || !copy.flush()) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("Não foi possível guardar a entrada padrão: %1").arg(copy.errorString());
        copy.close();
        m_folder.reset();
        return;
    }
    // A bare name, not a full path: it leads to the copy only while readWith() has made the copy's
    // folder current.
    m_path = kStandardInputName;
}

// Defined here, where QTemporaryDir is a complete type; the header only declares it, and
// unique_ptr needs the whole type to delete it.
VerbInputFile::~VerbInputFile() = default;

// The current folder belongs to the whole process, so during `read` any other relative path also
// resolves inside the copy's folder. Callers that use one there must make it absolute beforehand.
void VerbInputFile::readWith(const std::function<void()> &read) const
{
    if (!m_folder) {
        read();
        return;
    }
    const QString previous = QDir::currentPath();
    // Set up before the folder changes, so the previous one is restored even when `read` throws.
    const auto back = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    QDir::setCurrent(m_folder->path());
    read();
}

namespace {

QString sentence(const QString &cause)
{
    return cause.left(1).toUpper() + cause.mid(1) + QLatin1Char('.');
}

} // namespace

// Only the folder is examined: nothing is created, and a file already at `path` is not opened. For
// "saida/a.pdf" run from /home/u, the folder tested is /home/u/saida.
QString whyNotWritable(const QString &path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || file.isDir())
        return QStringLiteral("%1 não é um nome de arquivo.").arg(path);
    // The folder as the system sees it: missing, out of the user's reach, no folder at
    // all, or one the user may not write in.
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    const QByteArray name = QFile::encodeName(file.absolutePath());
    struct stat found {};
    // EACCES from stat means that a folder on the way cannot be passed through, not that this one
    // refuses writing, so it gets its own wording.
    if (::stat(name.constData(), &found) != 0)
        return sentence(errno == EACCES ? QStringLiteral("o usuário não tem permissão para chegar à pasta %1").arg(folder)
                                        : rtl::fileErrorCause(errno, folder));
    if (!S_ISDIR(found.st_mode))
        return sentence(rtl::fileErrorCause(ENOTDIR, folder));
    // Making a file in a folder takes both the right to write and the right to enter it. The
    // system is asked, rather than the mode bits read, so a disk mounted read-only is caught too.
    if (::access(name.constData(), W_OK | X_OK) != 0)
        return sentence(rtl::fileErrorCause(errno, folder));
    return QString();
}

void refuseStandardOutput(const QString &argument, const QString &usage)
{
    // Only "-" itself is refused; an empty argument passes, as when an optional output was not
    // given.
    if (isStandardInput(argument))
        throw UsageError(QStringLiteral("A saída não pode ser - (a saída padrão): informe o nome de um arquivo ou pasta.\n")
                         + usage);
}

QString whyNoFolder(const QString &folder)
{
    // mkpath makes missing parents too and succeeds on a folder that already stands, so calling
    // this again does no harm.
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(folder));
    return QString();
}

void printWritten(const QStringList &paths)
{
    QTextStream out(stdout);
    for (const QString &path : paths)
        if (QFileInfo(path).isFile())
            out << path << "\n";
}

} // namespace host
