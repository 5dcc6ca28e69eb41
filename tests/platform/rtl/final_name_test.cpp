// A file takes its final name only where no file has it, and keeps it once given; the
// reasons a folder refuses a file are told in the clerk's words.

#include "platform/rtl/file_errors.h"
#include "platform/rtl/final_name.h"
#include "platform/rtl/text_file.h"
#include "tests/support/written_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace final_name_test {

using quira::test::contentOf;
using quira::test::writtenFile;

// Both calls return 0 on success and an errno value on failure. The bytes are synced before the
// name is given, so that the final name does not stand for content still waiting to be written.
TEST(FinalName, TheHiddenFileTakesAFreeName)
{
    QTemporaryDir dir;
    const QString hidden = dir.filePath(".CB151201.REM.parcial"), named = dir.filePath("CB151201.REM");
    writtenFile(hidden, "0REMESSA\r\n");
    ASSERT_EQ(rtl::syncFileToDisk(hidden), 0);
    ASSERT_EQ(rtl::giveFinalName(hidden, named), 0);
    EXPECT_EQ(contentOf(named), "0REMESSA\r\n");
    EXPECT_FALSE(QFile::exists(hidden));
}

// The two files hold different bytes, so an overwrite or a swap would show: after EEXIST each name
// must still have its own content, and the hidden file is still there to be given another name.
TEST(FinalName, ANameTakenIsNeverTakenFromItsFile)
{
    QTemporaryDir dir;
    const QString hidden = dir.filePath(".CB151201.REM.parcial"), named = dir.filePath("CB151201.REM");
    writtenFile(hidden, "nosso");
    writtenFile(named, "do banco");
    EXPECT_EQ(rtl::giveFinalName(hidden, named), EEXIST);
    EXPECT_EQ(contentOf(named), "do banco");
    EXPECT_EQ(contentOf(hidden), "nosso");
    EXPECT_FALSE(rtl::sameFile(hidden, named));
    // A missing source is reported by its errno value, not by an exception.
    EXPECT_EQ(rtl::giveFinalName(dir.filePath("nenhum"), dir.filePath("outro")), ENOENT);
    EXPECT_EQ(rtl::syncFileToDisk(dir.filePath("nenhum")), ENOENT);
}

TEST(FinalName, TwoNamesOfOneFileAreTheSameFile)
{
    QTemporaryDir dir;
    const QString first = dir.filePath("a"), second = dir.filePath("b");
    writtenFile(first, "x");
    // QFile::link makes a symbolic link here, so sameFile has to compare the files the names lead
    // to, not the paths.
    ASSERT_TRUE(QFile::link(first, second));
    EXPECT_TRUE(rtl::sameFile(first, second));
    // A name with no file behind it compares as different and raises no error.
    EXPECT_FALSE(rtl::sameFile(first, dir.filePath("c")));
}

// The cause is chosen by the errno value. One without a sentence of its own, such as EXDEV, falls
// back to a general refusal that carries the number, 18 on Linux.
TEST(FileErrors, AFolderRefusingAFileIsToldInTheClerksWords)
{
    const struct {
        int error;
        const char *cause;
    } cases[] = {
        {ENOSPC, "não há espaço livre no disco da pasta /remessas"},
        {EROFS, "a pasta /remessas está num disco que só permite leitura"},
        {EACCES, "o usuário não tem permissão para gravar na pasta /remessas"},
        {EEXIST, "outro arquivo com o mesmo nome foi criado na pasta /remessas"},
        {EXDEV, "o sistema recusou a gravação na pasta /remessas (erro número 18)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rtl::fileErrorCause(c.error, rtl::folderOf("/remessas/CB151201.REM")), QString::fromUtf8(c.cause));
    // A file directly under the root has "/" as its folder, not an empty string.
    EXPECT_EQ(rtl::folderOf("/CB151201.REM"), "/");
}

// "No such file" is the folder's own refusal when the folder stands (the system's /proc,
// a name that is a broken link), and a file where the folder should be is named so.
TEST(FileErrors, ANameTheFolderCannotTakeIsNotAFolderThatIsMissing)
{
    // The error number alone does not settle the sentence; what stands at the folder's path does
    // too. ENOENT gives one cause for a missing folder and another for an existing one, and
    // ENOTDIR is told as a missing folder when the path runs through a file, as in arquivo/sub.
    QTemporaryDir dir;
    const QString file = writtenFile(dir.filePath("arquivo"), "x");
    const struct {
        int error;
        QString folder;
        QString cause;
    } cases[] = {
        {ENOENT, dir.filePath("sem"), "a pasta " + dir.filePath("sem") + " não existe"},
        {ENOENT, dir.path(), "a pasta " + dir.path() + " não aceita a criação do arquivo (o sistema diz que o caminho "
                                                       "não existe: uma pasta do sistema, ou um atalho quebrado)"},
        {ENOTDIR, file, file + " não é uma pasta"},
        {ENOTDIR, dir.filePath("arquivo/sub"), "a pasta " + dir.filePath("arquivo/sub") + " não existe"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rtl::fileErrorCause(c.error, c.folder), c.cause) << c.folder.toStdString();
    // The same cause must come through a real write: /proc exists, yet the system answers the
    // creation of a file there with "no such file".
    try {
        rtl::writeTextLines(QStringLiteral("/proc/CB151201.REM"), {"x"});
        FAIL() << "written in /proc";
    } catch (const rtl::TextFileError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("a pasta /proc não aceita a criação do arquivo")) << e.what();
    }
}

} // namespace final_name_test
