// What quira-gallery tells a script, and every screen it draws within a clerk's reach.

#include "tests/support/host_program.h"
#include "tests/support/written_file.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using quira::test::HostRun;

namespace {

class GalleryProgram : public ::testing::Test {
protected:
    QString file(const QString &name, const QByteArray &content)
    {
        return quira::test::writtenFile(m_dir.filePath(name), content);
    }
    HostRun gallery(const QStringList &args) { return quira::test::runGallery(args, m_dir.filePath("quirafin.ini")); }

    QTemporaryDir m_dir;
};

struct Case {
    QStringList args;
    int status;
    QString says;  // on standard error for 1 and 2, on standard output for 0
};

} // namespace

TEST_F(GalleryProgram, TellsItsStatus)
{
    const QString notAFolder = file("arquivo", "x");
    const std::vector<Case> cases = {
        {{m_dir.filePath("telas")}, 0, "gravado:"},
        {{notAFolder + "/telas"}, 1, "Não foi possível criar a pasta"},
        {{"a", "b"}, 2, "uso: quira-gallery"},
    };
    for (const Case &c : cases) {
        const HostRun r = gallery(c.args);
        const QString shown = c.status == 0 ? r.out : r.err;
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(shown.contains(c.says)) << c.args.join(' ').toStdString() << " does not say «"
                                            << c.says.toStdString() << "»:\n" << shown.toStdString();
    }
}

// Every screen of the gallery on a clerk's screen of 1366 by 768: set to the room it has
// there with its window frame, every control it shows is within reach or in an area
// that scrolls to it.
TEST_F(GalleryProgram, EveryScreenOfTheGalleryFitsAScreenOf1366By768)
{
    const QString screens = file("telas.json", R"({"screens": [{"name": "Tela", "x": 0, "y": 0, "width": 1366,)"
                                               R"( "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    const std::unique_ptr<QProcess> gallery = quira::test::startGallery(
        {m_dir.filePath("telas")}, m_dir.filePath("quirafin.ini"),
        {"QT_QPA_PLATFORM=offscreen:configfile=" + screens, "QUIRA_GALERIA_VERIFICA=1"});
    ASSERT_TRUE(gallery->waitForFinished(300000));
    const QString out = QString::fromUtf8(gallery->readAllStandardOutput());
    QStringList unreachable;
    for (const QString &line : out.split(u'\n'))
        if (line.startsWith("não cabe: "))
            unreachable << line;
    EXPECT_TRUE(unreachable.isEmpty()) << unreachable.join(u'\n').toStdString();
    EXPECT_GT(out.count("gravado: "), 80) << out.toStdString();
    EXPECT_EQ(gallery->exitCode(), 0) << gallery->readAllStandardError().toStdString();
}
