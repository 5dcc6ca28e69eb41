#pragma once
// The one application object a test program may have, for the tests that build the
// host's screens.

#include <QApplication>

namespace quira::returns::test {

inline QApplication &application()
{
    static int argc = 1;
    static char name[] = "test_returns";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

} // namespace quira::returns::test
