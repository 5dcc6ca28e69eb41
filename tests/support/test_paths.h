#pragma once
// The checkout's and the build's folders, for a test that reads a file of the source tree
// or starts a program of the build. Only test_paths.cpp is compiled with those folders on
// its command line: every other test unit compiles to the same object in every clone, and
// a second clone finds it in the compiler cache.
//
//   QFile f(quira::test::fixturePath(u"remittance/campos_pagfor.rem"));

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace quira::test {

// `relative` below the checkout ("schema"); the checkout itself when empty.
QString sourcePath(QStringView relative = {});
// `relative` below the checkout's tests/fixtures ("collection/boletos.json").
QString fixturePath(QStringView relative = {});
// `relative` below the build folder ("host/quira-host").
QString binaryPath(QStringView relative = {});
// binaryPath() in the file system's encoding, for a C API (dlopen).
QByteArray binaryPathEncoded(QStringView relative = {});

} // namespace quira::test
