// The verbs of the ERP stand-in on a fresh demo database (a file, or one of its own on the
// server in the run there): the boletos of an invoice and the duplicatas of a romaneio
// printed into a folder, as PDF and text, with the titles' marks.

#include "platform/rtl/text_file.h"
#include "tests/support/host_program.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_server.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The host runs as a separate process, so these tests see what a caller of the program sees: the
// exit code, the two output streams and the files left in the folder.
const QString kHost = quira::test::binaryPath(u"host/quira-host");

// What one finished run left behind: standard output cut into its non-empty lines, standard error
// whole, for searching.
struct HostRun {
    int exitCode;
    QStringList out;
    QString err;
};

class PrintingVerbs : public ::testing::Test {
protected:
    // Every path of a test hangs from m_dir, so a folder that could not be made ends the test
    // here, before the host is started.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_database = quira::test::hostTestDatabase(m_dir.filePath("demo.db"), m_server);
    }
    // Each call starts a new process on the same database, settings and folders. What a second
    // call of a test knows of the first is therefore what the first one stored there.
    HostRun host(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUIRA_SETTINGS", m_dir.filePath("quirafin.ini"));  // nothing set: ports go to folders
        env.insert("XDG_DATA_HOME", m_dir.filePath("dados"));
        p.setProcessEnvironment(env);
        // A file the host writes under a bare name lands in m_dir, where a test can look for it.
        p.setWorkingDirectory(m_dir.path());
        p.start(kHost, QStringList{"--database", m_database} + args);
        EXPECT_TRUE(p.waitForFinished(120000));
        // Dropping the empty parts keeps the closing newline from adding an empty entry, so a test
        // can compare the whole list.
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                QString::fromUtf8(p.readAllStandardError())};
    }
    QString out(const QString &name) const { return m_dir.filePath("saida/" + name); }
    QTemporaryDir m_dir;
    std::unique_ptr<quira::test::ServerDatabase> m_server;
    QString m_database;
};

TEST_F(PrintingVerbs, BoletosOfAnInvoiceAreNumberedAndDrawnIntoTheFolder)
{
    const HostRun run = host({"boletos", "bradesco", "--nota", "123", "--primeiro", "1500", "--saida", m_dir.filePath("saida")});
    EXPECT_EQ(run.exitCode, 0);
    // The two titles take running numbers from --primeiro: 1500 and 1501. After the message comes
    // a line per title with its number and mark, then the paths of the two files.
    EXPECT_EQ(run.out, (QStringList{QString::fromUtf8("2 boletos impressos, números 1500 a 1501 (títulos 123-1 e 123-2),"
                                                      " em %1 e %2.")
                                        .arg(out("boletos-bradesco-123.pdf"), out("boletos-bradesco-123.txt")),
                                    "123-1;1500;I", "123-2;1501;I", out("boletos-bradesco-123.pdf"),
                                    out("boletos-bradesco-123.txt")}));
    const QStringList text = rtl::readTextLines(out("boletos-bradesco-123.txt"));
    ASSERT_EQ(text.size(), 2 * 25);
    EXPECT_EQ(text[10], "1.500");
    EXPECT_EQ(text[25 + 10], "1.501");
    EXPECT_TRUE(QFile(out("boletos-bradesco-123.pdf")).size() > 0);
}

// Asked again for titles it printed, the verb answers No to the question of new numbers:
// nothing is printed, and its status says so, with the reason.
TEST_F(PrintingVerbs, ABoletosRunThatPrintsNothingEndsOneAndSaysWhy)
{
    const QStringList args{"boletos", "bradesco", "--nota", "123", "--primeiro", "1500", "--saida", m_dir.filePath("saida")};
    ASSERT_EQ(host(args).exitCode, 0);
    const QByteArray first = [&] {
        QFile pdf(out("boletos-bradesco-123.pdf"));
        return pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
    }();
    QStringList again = args;
    // Entry 5 is the value after --primeiro. A run that renumbered the titles would show 1600 and
    // 1601 below.
    again[5] = "1600";
    const HostRun run = host(again);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(
        "Nenhum boleto foi impresso: a nova numeração dos títulos já impressos não foi confirmada.")))
        << run.err.toStdString();
    ASSERT_EQ(run.out.size(), 5);
    EXPECT_TRUE(run.out[0].startsWith(QString::fromUtf8("Os títulos 123-1 (nº 1500 do Bradesco) e 123-2 (nº 1501 do "
                                                         "Bradesco) já foram impressos")));
    // Entries 0 to 2 belong to the question; the last two are the titles, still with their first
    // numbers.
    EXPECT_EQ(run.out.mid(3), (QStringList{"123-1;1500;I", "123-2;1501;I"}));
    QFile pdf(out("boletos-bradesco-123.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The same bytes as after the first run: the refused run did not draw the PDF again.
    EXPECT_EQ(pdf.readAll(), first);
}

TEST_F(PrintingVerbs, TeldravoDuplicatasTakeTheConditionsGiven)
{
    const HostRun run = host({"duplicatas", "teldravo", "--romaneio", "1", "--condicoes", "3,00%", "--saida",
                          m_dir.filePath("saida")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.mid(0, 5),
              (QStringList{QString::fromUtf8("4 duplicatas impressas (títulos 123-1, 123-2, 124-1 e 124-2) em %1 e %2.")
                               .arg(out("duplicatas-teldravo-1.pdf"), out("duplicatas-teldravo-1.txt")),
                           "123-1;I", "123-2;I", "124-1;I", "124-2;I"}));
    const QStringList text = rtl::readTextLines(out("duplicatas-teldravo-1.txt"));
    ASSERT_EQ(text.size(), 4 * 37);
    // Skipping 37 characters starts the comparison at column 38, counted from one, past what
    // stands at the left of the line.
    EXPECT_EQ(text[14].mid(37), "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 3,00% AO MES");
}

TEST_F(PrintingVerbs, QuenhardelsDupTxtStaysInTheFolderAndNotAtThePort)
{
    const HostRun run = host({"duplicatas", "quenhardel", "--romaneio", "1", "--saida", m_dir.filePath("saida")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, (QStringList{QString::fromUtf8("4 duplicatas impressas (títulos 123-1, 123-2, 124-1 e 124-2)"
                                                      " na pasta %1 (arquivo %2, porta PRN).")
                                        .arg(out("PRN"), out("Dup.txt")),
                                    "123-1;I", "123-2;I", "124-1;I", "124-2;I", out("Dup.pdf"), out("Dup.txt")}));
    // Four forms of 36 lines and one closing line make 145.
    EXPECT_EQ(rtl::readTextLines(out("Dup.txt")).size(), 4 * 36 + 1);
    // The four duplicatas reach the port's folder as a single file, not as one each.
    EXPECT_EQ(QDir(out("PRN")).entryList(QDir::Files).size(), 1);
    // The working directory is m_dir, so a Dup.txt written there instead of in the folder given
    // would show up here.
    EXPECT_FALSE(QFile::exists(m_dir.filePath("Dup.txt")));
}

} // namespace
