// One QApplication for the whole test program, on the offscreen platform with a small
// screen of 1024 by 600, as a clerk's netbook has.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SmallScreenEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        QFile screens(m_folder.filePath(QStringLiteral("telas.json")));
        ASSERT_TRUE(m_folder.isValid() && screens.open(QIODevice::WriteOnly));
        screens.write(R"({"screens": [{"name": "Tela", "x": 0, "y": 0, "width": 1024, "height": 600,)"
                      R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
        static int argc = 1;
        static char name[] = "test";
        static char *argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
    }
    void TearDown() override { delete m_app; }

private:
    QTemporaryDir m_folder;
    QApplication *m_app = nullptr;
};

const auto *const g_env = ::testing::AddGlobalTestEnvironment(new SmallScreenEnvironment);

} // namespace
