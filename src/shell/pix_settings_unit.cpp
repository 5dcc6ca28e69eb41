// The Pix provider's addresses and key password are settings of the installation: they
// are read from its INI file when the library starts.

#include "src/collection/pix/pix_cd_psp_itau.h"
#include "src/shell/module_units.h"
#include "src/shell/settings.h"

#include <QSettings>

namespace quira::shell {

ModuleUnit pixSettingsUnit()
{
    ModuleUnit unit;
    unit.name = "shell.pix_settings";
    unit.initialization = [] {
        QSettings settings(InstallationSettings::filePath(), QSettings::IniFormat);
        collection::TPixItauEnderecos::padrao() = collection::TPixItauEnderecos::lerDe(settings);
    };
    return unit;
}

} // namespace quira::shell
