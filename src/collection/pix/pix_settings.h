#pragma once
// The Pix provider's addresses and key password are settings of the installation, not of
// the code: they are read from its INI file when the library starts.

#include <QString>

namespace quira::collection {

// The installation's INI file: $QUIRA_SETTINGS when set, else the user's
// QUIRA/quirafin.ini, the file the rest of the library reads too.
QString arquivoConfiguracaoInstalacao();

// Start-up: TPixItauEnderecos::padrao() from the installation's [PixItau] section.
void LerConfiguracaoPix();

} // namespace quira::collection
