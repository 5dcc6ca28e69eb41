#pragma once
// The application the host-screen tests run in: the offscreen platform on one screen of
// 1280 by 800, the smallest a clerk's workstation is taken to have, so that what opens
// "at its size" opens on the room it would have there. The fixture opens a fresh demo
// database with the library loaded and a settings file of its own, so that no size or
// place kept by another test shows.

#include "host/host_session.h"
#include "tests/support/host_program.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_server.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quira::test {

inline void screenApplication()
{
    if (qApp)
        return;
    static QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens": [{"name": "Tela", "x": 0, "y": 0, "width": 1280, "height": 800,)"
                   R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    static QByteArray platform = "offscreen:configfile=" + config.toUtf8();
    static char name[] = "quira_host_screen_tests";
    static char option[] = "-platform";
    static char *argv[] = {name, option, platform.data(), nullptr};
    static int argc = 3;
    new QApplication(argc, argv);
    // The application goes once the tests are done, while Qt is whole: left to the end of
    // the program, a window the library still holds would be freed, when the library is
    // unloaded, after Qt's own objects are gone.
    struct ApplicationEnd : ::testing::Environment {
        void TearDown() override { delete qApp; }
    };
    ::testing::AddGlobalTestEnvironment(new ApplicationEnd);
}

class HostScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screenApplication();
        ASSERT_TRUE(m_dir.isValid());
        qputenv("QUIRA_SETTINGS", m_dir.filePath(QStringLiteral("quirafin.ini")).toUtf8());
        session.openDatabase(databaseToOpen());
        // As quira-host logs in: on a server the station's login works as the stand-in's account.
        session.logIn({});
        session.start(binaryPath(u"src/libquirafin.so"), host::HostSession::defaultHandOver(1, 1));
    }
    void TearDown() override { session.stop(); }
    // The demo database the host opens: a file of the test's folder, or a server's in the
    // run on the server.
    virtual QString databaseToOpen() { return hostTestDatabase(m_dir.filePath(QStringLiteral("demo.db")), m_server); }

    QTemporaryDir m_dir;
    // Before the session, so that its connection closes before the database goes.
    std::unique_ptr<ServerDatabase> m_server;
    host::HostSession session;
};

} // namespace quira::test
