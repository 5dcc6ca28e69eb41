/*
 * Carries bytes to the place a printer port stands for: a CUPS queue, a device or a folder. Port
 * settings are kept as text on the application object; portTargetText() looks one up and
 * PortTarget::parse() splits it into kind, value and code page. The send methods then choose
 * runLp(), writeDevice() or writeIntoFolder() by kind. All three work synchronously and report
 * trouble through fail(), which throws, so a normal return means that the step succeeded.
 */
#include "platform/textprinter/raw_sender.h"

#include "platform/rtl/clock.h"
#include "platform/rtl/text_file.h"
#include "platform/rtl/whole_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QVariantMap>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace textprinter {

namespace {

const char *const kTargetsProperty = "quiraPortTargets";
// lp returns once the job is in the queue; a queue that takes longer is not answering.
constexpr int kLpTimeoutMs = 120000;

// Callers rely on this not returning: parseOrFail() reads the target right after it. The three
// texts are filled in by one arg() call, so a "%1" inside a reason stays as it is.
[[noreturn]] void fail(const QString &port, const QString &target, const QString &reason)
{
    throw RawSendError(QStringLiteral("Não foi possível enviar a impressão à porta %1 (%2): %3")
                           .arg(port, target, reason)
                           .toStdString());
}

PortTarget parseOrFail(const QString &port, const QString &targetText)
{
    const auto target = PortTarget::parse(targetText);
    if (!target)
        fail(port, targetText,
             QStringLiteral("destino desconhecido; use cups:FILA, dispositivo:CAMINHO ou pasta:PASTA"));
    return *target;
}

void runLp(const QString &port, const PortTarget &target, const QString &filePath)
{
    QProcess lp;
    lp.setProgram(QStringLiteral("lp"));
    // A list of arguments, no shell: queue and path reach lp as they are.
    lp.setArguments({QStringLiteral("-d"), target.value, QStringLiteral("-o"), QStringLiteral("raw"),
                     QStringLiteral("--"), filePath});
    lp.start();
    if (!lp.waitForStarted())
        fail(port, target.text(), QStringLiteral("o programa lp não pôde ser iniciado (%1)").arg(lp.errorString()));
    if (!lp.waitForFinished(kLpTimeoutMs)) {
        lp.kill();
        // Waits for the killed process to end, so that it is gone before the QProcess is
        // destroyed.
        lp.waitForFinished();
        fail(port, target.text(), QStringLiteral("o lp não respondeu"));
    }
    // Checked before the exit code, which means something only after a normal exit.
    if (lp.exitStatus() != QProcess::NormalExit)
        fail(port, target.text(), QStringLiteral("o lp terminou de forma anormal"));
    if (lp.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        fail(port, target.text(),
             said.isEmpty() ? QStringLiteral("o lp terminou com o código %1").arg(lp.exitCode()) : said);
    }
}

void writeDevice(const QString &port, const PortTarget &target, const QByteArray &bytes)
{
    // No O_CREAT: a device that is not there is an error, not a new file.
    const QByteArray path = QFile::encodeName(target.value);
    // O_NOCTTY keeps a serial device from becoming the program's controlling terminal; O_CLOEXEC
    // keeps the descriptor out of programs started meanwhile, such as lp.
    const int fd = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        fail(port, target.text(), QString::fromLocal8Bit(std::strerror(errno)));
    qint64 done = 0;
    // A device may take fewer bytes than offered: if 400 of 1000 are written, the next round
    // offers the remaining 600. An interrupted write is repeated; one that takes nothing ends the
    // send, since the loop would otherwise not move on.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Kept before close(), which may set errno itself.
            const int error = errno;
            ::close(fd);
            fail(port, target.text(), QString::fromLocal8Bit(std::strerror(error)));
        }
        done += n;
    }
    // A device can report a late write error only on closing, so this result counts too.
    if (::close(fd) != 0)
        fail(port, target.text(), QString::fromLocal8Bit(std::strerror(errno)));
}

void writeIntoFolder(const QString &port, const PortTarget &target, const QByteArray &bytes, const QString &name)
{
    QDir folder(target.value);
    // Creates the folder with its missing parents; one that is already there is no error.
    if (!folder.mkpath(QStringLiteral(".")))
        fail(port, target.text(), QStringLiteral("a pasta não pôde ser criada"));
    const QString stamp = rtl::Clock::workstationNow().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    // `name` may be a full path, as from sendFile(); only its last part goes into the new name.
    // "Dup.txt" on LPT1 becomes STAMP-LPT1-Dup.txt, and if that is taken STAMP-2-LPT1-Dup.txt.
    const QString file = QFileInfo(name).fileName();
    const auto nameOf = [&](int n) {
        return folder.filePath(n == 1 ? QStringLiteral("%1-%2-%3").arg(stamp, port, file)
                                      : QStringLiteral("%1-%2-%3-%4").arg(stamp).arg(n).arg(port, file));
    };
    // Whoever watches the folder only ever sees whole files, and none replaced: a name
    // another send took meanwhile makes this one take the next.
    try {
        rtl::PendingFile whole(nameOf(1), bytes);
        for (int n = 1; !whole.placeNew(nameOf(n)); ++n) {
        }
    } catch (const rtl::TextFileError &error) {
        // Turned into a RawSendError, so callers meet one error type whatever the kind of target.
        fail(port, target.text(), QString::fromUtf8(error.what()));
    }
}

QByteArray readWhole(const QString &port, const QString &targetText, const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        fail(port, targetText, QStringLiteral("%1: %2").arg(filePath, file.errorString()));
    return file.readAll();
}

} // namespace

std::optional<PortTarget> PortTarget::parse(const QString &text)
{
    static const struct {
        const char *prefix;
        Kind kind;
    } kKinds[] = {{"cups:", Kind::Cups}, {"dispositivo:", Kind::Device}, {"pasta:", Kind::Folder}};
    QString trimmed = text.trimmed();
    CodePage codePage = CodePage::Ascii;
    // Only the last word can be a code page, and only if codePageNamed() knows it:
    // "cups:Epson_LX300 pc850" gives the queue Epson_LX300 and PC 850, while "pasta:/tmp/my files"
    // keeps its blank, as "files" names no code page.
    const qsizetype blank = trimmed.lastIndexOf(QLatin1Char(' '));
    if (blank > 0) {
        if (const auto named = codePageNamed(trimmed.mid(blank + 1))) {
            codePage = *named;
            trimmed = trimmed.left(blank).trimmed();
        }
    }
    for (const auto &k : kKinds) {
        const QLatin1String prefix(k.prefix);
        // The prefix counts in any case, but something must follow it: "cups:" alone is no target.
        if (trimmed.startsWith(prefix, Qt::CaseInsensitive) && trimmed.size() > prefix.size())
            return PortTarget{k.kind, trimmed.mid(prefix.size()), codePage};
    }
    return std::nullopt;
}

QString PortTarget::text() const
{
    // ASCII is what parse() assumes when no code page is named, so it is left off: "CUPS:Fila
    // ascii" comes back as "cups:Fila".
    const QString page = codePage == CodePage::Ascii ? QString() : QLatin1Char(' ') + codePageName(codePage);
    switch (kind) {
    case Kind::Cups: return QStringLiteral("cups:") + value + page;
    case Kind::Device: return QStringLiteral("dispositivo:") + value + page;
    case Kind::Folder: return QStringLiteral("pasta:") + value + page;
    }
    return value;
}

QString PortTarget::place() const
{
    switch (kind) {
    case Kind::Cups: return QStringLiteral("na impressora ") + value;
    case Kind::Device: return QStringLiteral("no dispositivo ") + value;
    case Kind::Folder: return QStringLiteral("na pasta ") + value;
    }
    return value;
}

// Replaces the whole set, so ports missing from `targets` lose their setting. Names are stored in
// upper case, as portTargetText() looks them up; of two that differ only in case, the later in the
// map's order wins. Without an application object nothing is kept.
void setPortTargets(const QMap<QString, QString> &targets)
{
    if (!qApp)
        return;
    QVariantMap map;
    for (auto it = targets.begin(); it != targets.end(); ++it)
        map.insert(it.key().toUpper(), it.value());
    qApp->setProperty(kTargetsProperty, map);
}

QMap<QString, QString> portTargets()
{
    QMap<QString, QString> targets;
    if (!qApp)
        return targets;
    const QVariantMap map = qApp->property(kTargetsProperty).toMap();
    for (auto it = map.begin(); it != map.end(); ++it)
        targets.insert(it.key(), it.value().toString());
    return targets;
}

QString defaultFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    return base + QStringLiteral("/impressora");
}

QString portTargetText(const QString &port)
{
    const QString configured = portTargets().value(port.toUpper());
    // A setting of blanks alone counts as none.
    return configured.trimmed().isEmpty() ? QStringLiteral("pasta:") + defaultFolder() : configured;
}

void RawSender::sendFile(const QString &port, const QString &filePath)
{
    sendFile(port, portTargetText(port), filePath);
}

void RawSender::sendFile(const QString &port, const QString &targetText, const QString &filePath)
{
    const PortTarget target = parseOrFail(port, targetText);
    if (target.kind == PortTarget::Kind::Cups) {
        // lp reads the file itself, so it is not loaded here. Checking first gives an error that
        // names the missing file.
        if (!QFileInfo(filePath).isFile())
            fail(port, targetText, QStringLiteral("%1: arquivo não encontrado").arg(filePath));
        runLp(port, target, QFileInfo(filePath).absoluteFilePath());
        return;
    }
    const QByteArray bytes = readWhole(port, targetText, filePath);
    if (target.kind == PortTarget::Kind::Device)
        writeDevice(port, target, bytes);
    else
        writeIntoFolder(port, target, bytes, filePath);
}

void RawSender::sendTextFile(const QString &port, const QString &filePath)
{
    const QString targetText = portTargetText(port);
    // The target is parsed here for its code page alone; sendBytes() parses the same text again to
    // send. An "á" stored as 0xE1 is decoded first, then goes out as a plain "a" for ASCII or as
    // 0xA0 in PC 850.
    const PortTarget target = parseOrFail(port, targetText);
    const QString text = rtl::Windows1252::decode(readWhole(port, targetText, filePath));
    sendBytes(port, targetText, printerBytes(text, target.codePage), filePath);
}

void RawSender::sendBytes(const QString &port, const QString &targetText, const QByteArray &bytes,
                          const QString &name)
{
    const PortTarget target = parseOrFail(port, targetText);
    switch (target.kind) {
    case PortTarget::Kind::Device:
        writeDevice(port, target, bytes);
        return;
    case PortTarget::Kind::Folder:
        writeIntoFolder(port, target, bytes, name);
        return;
    case PortTarget::Kind::Cups: {
        // Qt replaces the X's to make the name unique and deletes the file when this block ends.
        // That is late enough, because runLp() returns or throws only once lp is done with it.
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/quira-XXXXXX-") + QFileInfo(name).fileName());
        // The flush matters: lp is another process and sees only what has left this one's buffer.
        if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
            fail(port, targetText, file.errorString());
        runLp(port, target, file.fileName());
        return;
    }
    }
}

} // namespace textprinter
