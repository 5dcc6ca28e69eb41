#include "src/collection/pix/pix_settings.h"

#include "src/collection/pix/pix_cd_psp_itau.h"

#include <QSettings>

namespace quira::collection {

QString arquivoConfiguracaoInstalacao()
{
    const QString fromEnvironment = qEnvironmentVariable("QUIRA_SETTINGS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QUIRA"),
                     QStringLiteral("quirafin"))
        .fileName();
}

void LerConfiguracaoPix()
{
    QSettings settings(arquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    TPixItauEnderecos::padrao() = TPixItauEnderecos::lerDe(settings);
}

} // namespace quira::collection
