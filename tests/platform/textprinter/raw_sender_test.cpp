// The hand-over to a port: a fake lp on PATH records what it was given, a pipe stands for
// the printer's device, and a folder target receives whole, time-stamped copies.

#include "platform/textprinter/raw_sender.h"

#include "platform/rtl/clock.h"
#include "tests/remittance/small_filesystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>

using namespace textprinter;

namespace {

// A file that cannot be opened reads as empty, so comparing it with the expected bytes fails
// without a separate check.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is closed on return, so its contents are complete for whoever reads it next.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An lp that writes each argument on a line of args.txt and copies the job's file to
// job.bin; it answers as CUPS does, or fails for the queue "quebrada".
class FakeLp {
public:
    // Puts a script named lp in a folder of its own and that folder at the front of PATH, so a
    // program looked up by name is found there before the system's lp. The script finds its output
    // folder from its own path, and takes the queue from its second argument, which holds only
    // while the sender passes -d and the queue first.
    FakeLp()
    {
        const QString script = m_dir.filePath("lp");
        writeFile(script, QByteArray("#!/bin/sh\n"
                                     "out=\"$(dirname \"$0\")\"\n"
                                     ": > \"$out/args.txt\"\n"
                                     "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out/args.txt\"; done\n"
                                     "for last in \"$@\"; do :; done\n"
                                     "cp \"$last\" \"$out/job.bin\"\n"
                                     "if [ \"$2\" = quebrada ]; then echo \"lp: The printer or class does not exist.\" >&2; exit 1; fi\n"
                                     "echo \"request id is $2-1 (1 file(s))\"\n"));
        ::chmod(QFile::encodeName(script).constData(), 0755);
        // Kept before the change so that the destructor can put it back.
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ":" + m_path);
    }
    // PATH is restored before the members are destroyed, and so before the temporary folder it
    // pointed to is removed.
    ~FakeLp() { qputenv("PATH", m_path); }
    // One argument for each line of args.txt. Empty lines are dropped, so an empty argument would
    // not show up here.
    QStringList arguments() const
    {
        return QString::fromUtf8(readFile(m_dir.filePath("args.txt"))).split('\n', Qt::SkipEmptyParts);
    }
    QByteArray job() const { return readFile(m_dir.filePath("job.bin")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

// The length is explicit because a zero byte stands among the data, and it takes in the literal's
// closing zero too. Escapes, a zero and 0xFF show up a transfer that treats the job as text.
const QByteArray kBytes("\x1b\x40\x1b\x32 linha\r\n\x0c\x00\xff", 16);

TEST(RawSender, CupsGetsTheFileAsARawJobWithItsArgumentsAsAList)
{
    FakeLp lp;
    QTemporaryDir dir;
    // Blanks and a semicolon in the name would break a command line put together for a shell;
    // passed as one item of a list, the path arrives whole.
    const QString path = dir.filePath("pasta com brancos/Dup; rm -rf x.txt");
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeFile(path, kBytes);
    RawSender::sendFile("PRN", "cups:Epson_LX300", path);
    // The path is the original file's, so a job that is already a file is not copied first. The
    // "--" ends the options, so what follows is taken as a file name.
    EXPECT_EQ(lp.arguments(), (QStringList{"-d", "Epson_LX300", "-o", "raw", "--", path}));
    EXPECT_EQ(lp.job(), kBytes);
}

TEST(RawSender, BytesNotInAFileYetGoToCupsThroughATemporaryFile)
{
    FakeLp lp;
    RawSender::sendBytes("LPT1", "cups:Fila", kBytes, "LPT1.prn");
    // The fake lp copied the job while it ran, so this holds whatever becomes of the temporary
    // file afterwards.
    EXPECT_EQ(lp.job(), kBytes);
    // The sixth argument, the temporary file's path, is left out because it changes from run to
    // run.
    EXPECT_EQ(lp.arguments().mid(0, 5), (QStringList{"-d", "Fila", "-o", "raw", "--"}));
}

TEST(RawSender, LpFailingNamesPortQueueAndWhatLpSaid)
{
    FakeLp lp;
    try {
        RawSender::sendBytes("LPT1", "cups:quebrada", kBytes, "LPT1.prn");
        // Reached only if nothing was thrown, which would otherwise let the test pass in silence.
        FAIL() << "no error";
    } catch (const RawSendError &e) {
        // The reason after the colon is what the script wrote to its error output before exiting
        // with 1.
        EXPECT_EQ(QString::fromUtf8(e.what()), "Não foi possível enviar a impressão à porta LPT1 (cups:quebrada): "
                                               "lp: The printer or class does not exist.");
    }
}

TEST(RawSender, ADeviceGetsTheBytesUnchanged)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("lp0");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    // Opening a pipe for writing waits until someone opens it for reading, so the reader needs a
    // thread of its own. It reads until the sender closes its end.
    std::thread printer([&] {
        QFile device(fifo);
        if (device.open(QIODevice::ReadOnly))
            received = device.readAll();
    });
    RawSender::sendBytes("PRN", "dispositivo:" + fifo, kBytes, "Dup.txt");
    // The bytes may be looked at only after the join, when the reader has finished writing them.
    printer.join();
    EXPECT_EQ(received, kBytes);
}

TEST(RawSender, ADeviceThatCannotBeOpenedNamesPortTargetAndReason)
{
    try {
        RawSender::sendBytes("PRN", "dispositivo:/nao/existe/lp0", kBytes, "Dup.txt");
        FAIL() << "no error";
    } catch (const RawSendError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Não foi possível enviar a impressão à porta PRN (dispositivo:/nao/existe/lp0): "
                  "No such file or directory");
    }
    // The failed send must not have made an ordinary file in the device's place.
    EXPECT_FALSE(QFileInfo::exists("/nao/existe/lp0"));
}

TEST(RawSender, AFolderGetsWholeCopiesUnderTimeStampedNames)
{
    // With the clock stopped, both sends below fall in the same millisecond and would claim the
    // same name.
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45, 120)));
    QTemporaryDir source, spool;
    const QString path = source.filePath("Dup.txt");
    writeFile(path, kBytes);
    // The folder "fila" does not exist yet; the send creates it.
    const QString target = "pasta:" + spool.filePath("fila");
    RawSender::sendFile("PRN", target, path);
    RawSender::sendFile("PRN", target, path);
    const QStringList names = QDir(spool.filePath("fila")).entryList(QDir::Files, QDir::Name);
    // The second copy gets a "-2" after the time instead of replacing the first. It is listed
    // first because "2" sorts before "P".
    EXPECT_EQ(names, (QStringList{"20261214-103045-120-2-PRN-Dup.txt", "20261214-103045-120-PRN-Dup.txt"}));
    for (const QString &name : names)
        EXPECT_EQ(readFile(spool.filePath("fila/" + name)), kBytes);
}

// A folder whose disk is full gets no file, neither cut under a name of its own nor left
// hidden, and the send says why.
TEST(RawSender, AFolderOnAFullDiskGetsNoFileAndTheSendSaysWhy)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45, 120)));
    QTemporaryDir dir;
    const QString disk = dir.filePath("disco");
    ASSERT_TRUE(QDir().mkpath(disk + "/fila"));
    // The lambda sums up what happened in one string, and the checks are made outside. If nothing
    // is thrown, the message stays empty and the comparison below fails.
    const auto seen = quira::remittance::testing::inSmallFilesystem(disk, {4, true, false}, [&] {
        QString said;
        try {
            RawSender::sendBytes("LPT1", "pasta:" + disk + "/fila", kBytes, "LPT1.prn");
        } catch (const RawSendError &e) {
            said = QString::fromUtf8(e.what());
        }
        // Hidden files are listed as well, so a partial file left under a dot name would be seen.
        return said + "|" + QDir(disk + "/fila").entryList(QDir::Files | QDir::Hidden).join(' ');
    });
    if (!seen)
        GTEST_SKIP() << "este sistema não deixa montar um disco pequeno";
    const QString fila = disk + "/fila";
    // Nothing follows the last bar: the folder's listing is empty.
    EXPECT_EQ(*seen, "Não foi possível enviar a impressão à porta LPT1 (pasta:" + fila + "): Erro ao gravar o arquivo \""
                         + fila + "/20261214-103045-120-LPT1-LPT1.prn\": não há espaço livre no disco da pasta " + fila
                         + "|");
}

TEST(RawSender, PortsTakeTheirTargetFromTheSettingOrGoToTheDefaultFolder)
{
    // The key is in lower case and is asked for below as LPT1, so port names match without regard
    // to case.
    setPortTargets({{"lpt1", "cups:Matricial"}});
    EXPECT_EQ(portTargetText("LPT1"), "cups:Matricial");
    EXPECT_EQ(portTargetText("PRN"), "pasta:" + defaultFolder());
    // The targets are shared by the entire process; emptying them restores the defaults for the
    // tests that follow.
    setPortTargets({});
    EXPECT_EQ(portTargetText("LPT1"), "pasta:" + defaultFolder());
}

TEST(RawSender, AnUnknownTargetIsRefused)
{
    // Neither an unknown kind nor a known kind with nothing after the colon gives a target.
    EXPECT_FALSE(PortTarget::parse("lpt:1"));
    EXPECT_FALSE(PortTarget::parse("cups:"));
    // Blanks around the setting are dropped before it is read.
    EXPECT_EQ(PortTarget::parse(" dispositivo:/dev/usb/lp0 ")->value, "/dev/usb/lp0");
    try {
        // A setting that cannot be read becomes an error at the time of sending, not a silent fall
        // back to the default folder.
        RawSender::sendBytes("LPT1", "impressora", kBytes, "x");
        FAIL() << "no error";
    } catch (const RawSendError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Não foi possível enviar a impressão à porta LPT1 (impressora): "
                                                           "destino desconhecido"));
    }
}

} // namespace

namespace {

// A line of Cheque.txt or Dup.txt as the file holds it, in Windows-1252.
const QByteArray kLinha1252("\x1b\x0f" "Agropecu\xe1ria S\xe3o Jo\xe3o \xc7" "A\xc7\xc3O n\xba 1 \xb0 \x80\r\n", 40);

// A target setting, in which %1 stands for the spool folder, and the exact bytes that should reach
// it.
struct CodePageCase {
    const char *target;
    QByteArray sent;
};

} // namespace

TEST(RawSender, ATextFileReachesThePortInItsPrintersCodePage)
{
    // ESC ( t 3 0 1 3 0 puts PC 850 in table 1, ESC t 1 prints through it.
    const QByteArray pc850 = QByteArray("\x1b(t\x03\x00\x01\x03\x00\x1bt\x01", 11);
    // The same line under three settings; the first two agree because plain letters are the
    // default. The leading control bytes pass unchanged in each. In PC 850, á goes from 0xE1 to
    // 0xA0 and ã from 0xE3 to 0xC6, while the euro sign has no place in either form and becomes
    // "?".
    const CodePageCase casos[] = {
        // As it comes, an ESC/P printer reads 0xE1 as "ß": plain letters print right on any table.
        {"pasta:%1", QByteArray("\x1b\x0f" "Agropecuaria Sao Joao CACAO no 1 o ?\r\n")},
        {"pasta:%1 ascii", QByteArray("\x1b\x0f" "Agropecuaria Sao Joao CACAO no 1 o ?\r\n")},
        {"pasta:%1 PC850",
         pc850 + QByteArray("\x1b\x0f" "Agropecu\xa0ria S\xc6o Jo\xc6o \x80" "A\x80\xc7O n\xa7 1 \xf8 ?\r\n", 40)},
    };
    QTemporaryDir source;
    const QString path = source.filePath("Cheque.txt");
    writeFile(path, kLinha1252);
    for (const CodePageCase &c : casos) {
        // A new folder in each round, so the single file found in it is this round's.
        QTemporaryDir spool;
        setPortTargets({{"PRN", QString::fromLatin1(c.target).arg(spool.path())}});
        RawSender::sendTextFile("PRN", path);
        const QStringList names = QDir(spool.path()).entryList(QDir::Files);
        ASSERT_EQ(names.size(), 1) << c.target;
        EXPECT_EQ(readFile(spool.filePath(names.first())), c.sent) << c.target;
    }
    setPortTargets({});
    // The file itself stays as it was written.
    EXPECT_EQ(readFile(path), kLinha1252);
}

TEST(RawSender, TheCodePageFollowsTheTargetAfterABlank)
{
    const struct {
        const char *texto;
        PortTarget::Kind kind;
        const char *value;
        CodePage codePage;
        // What text() writes back: the code page in lower case, with ascii left out because it is
        // the default, and extra blanks gone.
        const char *volta;
    } casos[] = {
        {"cups:Epson_LX300", PortTarget::Kind::Cups, "Epson_LX300", CodePage::Ascii, "cups:Epson_LX300"},
        {"cups:Epson_LX300 pc850", PortTarget::Kind::Cups, "Epson_LX300", CodePage::Pc850, "cups:Epson_LX300 pc850"},
        {" dispositivo:/dev/usb/lp0   PC850 ", PortTarget::Kind::Device, "/dev/usb/lp0", CodePage::Pc850,
         "dispositivo:/dev/usb/lp0 pc850"},
        {"pasta:/var/spool/quira ascii", PortTarget::Kind::Folder, "/var/spool/quira", CodePage::Ascii,
         "pasta:/var/spool/quira"},
        // A last word that names no code page is part of the folder's name.
        {"pasta:/tmp/minha pasta", PortTarget::Kind::Folder, "/tmp/minha pasta", CodePage::Ascii, "pasta:/tmp/minha pasta"},
    };
    for (const auto &c : casos) {
        const auto t = PortTarget::parse(QString::fromLatin1(c.texto));
        // Fatal, because the lines below dereference the result.
        ASSERT_TRUE(t) << c.texto;
        EXPECT_EQ(t->kind, c.kind) << c.texto;
        EXPECT_EQ(t->value, QLatin1String(c.value)) << c.texto;
        EXPECT_EQ(t->codePage, c.codePage) << c.texto;
        EXPECT_EQ(t->text(), QLatin1String(c.volta)) << c.texto;
    }
    // A code page with no target before it is not a setting.
    EXPECT_FALSE(PortTarget::parse("pc850"));
}
