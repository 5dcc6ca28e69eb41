#pragma once
// A program under test stopped at the statements it sends to a database server by the
// preload tests/support/statement_stop.cpp, whose settings (QUIRA_STOP_...) are told there.
//
//   auto program = startHost(arguments, ini, statementStop({"QUIRA_STOP_BY=kill", "QUIRA_STOP_AFTER=3"}));

#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace quira::test {

// The environment that loads the preload into a program, with `settings` ("NAME=value").
QStringList statementStop(const QStringList &settings);
// The preload's file, for a test that sets what the programs it starts inherit.
QByteArray statementStopLibrary();
// Whether the program stopped itself (the preload's SIGSTOP); false once it ended.
bool stoppedItself(QProcess &program);

} // namespace quira::test
