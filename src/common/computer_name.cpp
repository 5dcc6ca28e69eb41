/*
 * Chooses between the session's client name and the local host name and returns the choice in
 * capitals; the overload without arguments gathers the two inputs.
 */
#include "src/common/computer_name.h"

#include <QSysInfo>

namespace quira::common {

QString NomeComputador(const QString &clientName, const QString &localName)
{
    const QString trimmed = clientName.trimmed();
    // The length is tested on the trimmed text: "PC1" has 3 characters and yields the local name.
    const bool useLocal = trimmed.isEmpty() || trimmed == QLatin1String("Console")
                          || trimmed == QLatin1String("MS Sans Serif") || trimmed.size() < 4
                          || clientName.contains(u'?') || clientName.contains(QChar(0x00FF));
    return (useLocal ? localName : clientName).toUpper();
}

QString NomeComputador()
{
    // The system call had room for 15 characters, the NetBIOS name's length.
    return NomeComputador(qEnvironmentVariable("ClientName"),
                          QSysInfo::machineHostName().left(15));
}

} // namespace quira::common
