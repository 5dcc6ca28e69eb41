#pragma once
// The client machine's name: the terminal session's client station when there is one,
// else the local computer.

#include <QString>

namespace quira::common {

QString NomeComputador();
// The rule itself, for a given "ClientName" value and local name.
QString NomeComputador(const QString &clientName, const QString &localName);

} // namespace quira::common
