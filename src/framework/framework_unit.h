#pragma once
// The framework's part in the library's life, which the shell calls at its moments
// (framework_unit.cpp in the shell's folder): the framework knows nothing of it.
//   installFilter / removeFilter   at load and unload: the list screens' filter dialog;
//   createSingletons               in the main block: the search dialogs and the
//                                  exception dialog, each handed to `adopt`, the owner;
//   installErrorDialog             in DBSync: the exception dialog translates what the
//                                  screens raise; returns the handler for the application;
//   freeSingletons                 in LibExit.

#include <QObject>
#include <exception>
#include <functional>

namespace quira::framework {

void installFilter();
void removeFilter();
void createSingletons(const std::function<void(QObject *)> &adopt);
std::function<void(const std::exception &)> installErrorDialog();
void freeSingletons();

} // namespace quira::framework
