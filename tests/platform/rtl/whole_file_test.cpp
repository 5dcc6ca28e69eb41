// A file written stands under its name whole or not at all: a disk that fills up leaves
// the earlier file and no hidden one, and says why; a file replaced keeps its mode and
// its links; a name another file has is never taken.

#include "platform/rtl/whole_file.h"
#include "tests/remittance/small_filesystem.h"
#include "tests/support/written_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace whole_file_test {

using quira::test::contentOf;
using quira::test::writtenFile;

// The files of the folder, hidden ones too.
QStringList filesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A disk of 16 pages, the earlier Dup.txt on it and the rest filled but `freeKb`: a file of
// 12 KiB is refused whatever room is left short of it, and written once there is room.
TEST(WholeFile, AFullDiskLeavesTheEarlierFileAndNoHiddenOneAndSaysWhy)
{
    QTemporaryDir dir;
    const QString disk = dir.filePath("disco");
    ASSERT_TRUE(QDir().mkpath(disk));
    const QByteArray earlier = "anterior\r\n", whole(12 * 1024, 'x');
    const auto seen = quira::remittance::testing::inSmallFilesystem(disk, {16, false, false}, [&] {
        QStringList results;
        for (const int freeKb : {0, 4, 8, 28}) {
            QFile::remove(disk + "/.cheio");
            writtenFile(disk + "/Dup.txt", earlier);
            {
                QFile filler(disk + "/.cheio");
                filler.open(QIODevice::WriteOnly);
                const QByteArray page(4096, 'x');
                while (filler.write(page) == page.size() && filler.flush()) {
                }
            }
            QFile::resize(disk + "/.cheio", std::max<qint64>(0, QFileInfo(disk + "/.cheio").size() - freeKb * 1024));
            QString said;
            try {
                rtl::writeWholeFile(disk + "/Dup.txt", whole);
            } catch (const rtl::TextFileError &e) {
                said = QString::fromUtf8(e.what());
            }
            const QByteArray left = contentOf(disk + "/Dup.txt");
            results << QStringLiteral("%1|%2|%3|%4")
                           .arg(freeKb)
                           .arg(left == whole ? "novo" : left == earlier ? "anterior" : "cortado",
                                filesOf(disk).join(' '), said);
        }
        return results.join('\n');
    });
    if (!seen)
        GTEST_SKIP() << "este sistema não deixa montar um disco pequeno";
    const QString refused =
        "Erro ao gravar o arquivo \"" + disk + "/Dup.txt\": não há espaço livre no disco da pasta " + disk;
    EXPECT_EQ(*seen, QStringList({"0|anterior|.cheio Dup.txt|" + refused, "4|anterior|.cheio Dup.txt|" + refused,
                                  "8|anterior|.cheio Dup.txt|" + refused, "28|novo|.cheio Dup.txt|"})
                         .join('\n'));
}

// The new file keeps the earlier one's mode, and a name that is a link keeps its link:
// the file it names gets the bytes, as an editor writes it.
TEST(WholeFile, AFileReplacedKeepsItsModeAndALinkStaysALink)
{
    QTemporaryDir dir;
    const QString file = writtenFile(dir.filePath("Cheque.txt"), "antes");
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    rtl::writeWholeFile(file, "depois");
    EXPECT_EQ(contentOf(file), "depois");
    struct stat written {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0640u);

    ASSERT_TRUE(QFile::link(file, dir.filePath("ligacao.txt")));
    rtl::writeTextLines(dir.filePath("ligacao.txt"), {"pela ligação"});
    EXPECT_TRUE(QFileInfo(dir.filePath("ligacao.txt")).isSymLink());
    EXPECT_EQ(contentOf(file), QByteArray("pela liga\xE7\xE3o\r\n"));
    EXPECT_EQ(filesOf(dir.path()), QStringList({"Cheque.txt", "ligacao.txt"}));
}

// A copy for a folder a program watches takes a free name only; one dropped unnamed
// leaves nothing behind.
TEST(WholeFile, APendingFileTakesNoNameAnotherFileHas)
{
    QTemporaryDir dir;
    writtenFile(dir.filePath("LPT1.prn"), "de outro envio");
    {
        rtl::PendingFile copy(dir.filePath("LPT1.prn"), "\x1b@boleto\f");
        EXPECT_FALSE(copy.placeNew(dir.filePath("LPT1.prn")));
        EXPECT_TRUE(copy.placeNew(dir.filePath("2-LPT1.prn")));
        EXPECT_EQ(copy.path(), dir.filePath("2-LPT1.prn"));
    }
    EXPECT_EQ(contentOf(dir.filePath("LPT1.prn")), "de outro envio");
    EXPECT_EQ(contentOf(dir.filePath("2-LPT1.prn")), "\x1b@boleto\f");
    {
        rtl::PendingFile dropped(dir.filePath("3-LPT1.prn"), "largado");
    }
    EXPECT_EQ(filesOf(dir.path()), QStringList({"2-LPT1.prn", "LPT1.prn"}));
}

// A writer killed inside a claim's hidden file leaves its own hidden file beside it: the run
// that mends the claim takes those away, and no other file's.
TEST(WholeFile, TheLeftoversOfAWriterCutOffAreTakenAwayByItsFilesName)
{
    QTemporaryDir dir;
    const QString claimed = dir.filePath(".CB181201.REM.cobranca-10.parcial");
    const QStringList names = {"..CB181201.REM.cobranca-10.parcial.0badf00d.parcial",
                               "..CB181201.REM.cobranca-10.parcial.12345678.parcial",
                               "..CB181201.REM.cobranca-11.parcial.12345678.parcial", ".Dup.txt.0badf00d.parcial",
                               ".CB181201.REM.cobranca-10.parcial"};
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    rtl::removeLeftovers(claimed);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"..CB181201.REM.cobranca-11.parcial.12345678.parcial", ".CB181201.REM.cobranca-10.parcial",
                           ".Dup.txt.0badf00d.parcial"}));
}

} // namespace whole_file_test
