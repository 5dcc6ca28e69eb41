// Where the printer ports go on this machine is a setting of the installation: the
// [impressora] section of its INI file, one line a port (LPT1=cups:FILA,
// PRN=dispositivo:/dev/usb/lp0, LPT1=pasta:/var/spool/quira). It is read when the library
// starts and handed to the text printers, the host's as well as the module's.

#include "src/shell/module_units.h"
#include "src/shell/settings.h"

#include "platform/textprinter/raw_sender.h"

#include <QSettings>

namespace quira::shell {

ModuleUnit printerPortsUnit()
{
    ModuleUnit unit;
    unit.name = "shell.printer_ports";
    unit.initialization = [] { textprinter::setPortTargets(InstallationSettings::printerPorts()); };
    return unit;
}

} // namespace quira::shell
