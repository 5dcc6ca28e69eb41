#pragma once
// The application the host-screen tests run in: the offscreen platform on one screen of
// 1280 by 800, the smallest a clerk's workstation is taken to have, so that what opens
// "at its size" opens on the room it would have there.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
}

} // namespace quira::test
