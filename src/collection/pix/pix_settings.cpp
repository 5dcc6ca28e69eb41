/*
 * Loads the provider's addresses from the installation's INI file into the shared defaults; this
 * must run before providers are created, since they start from those defaults.
 */
#include "src/collection/pix/pix_settings.h"

#include "src/collection/pix/pix_cd_psp_itau.h"

#include "platform/rtl/installation_settings.h"

#include <QSettings>

namespace quira::collection {

QString arquivoConfiguracaoInstalacao()
{
    return rtl::InstallationSettingsFile();
}

void LerConfiguracaoPix()
{
    QSettings settings(arquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    TPixItauEnderecos::padrao() = TPixItauEnderecos::lerDe(settings);
}

} // namespace quira::collection
