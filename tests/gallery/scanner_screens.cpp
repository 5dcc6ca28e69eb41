// The bar-code scanner's port settings dialog, as the modality screen's "&Leitor" button
// opens it, with the settings the screens were designed with.

#include "tests/gallery/gallery.h"

#include "platform/serial/com_setup_dialog.h"

namespace host::gallery {

bool scannerScreens(const QDir &dir)
{
    serial::ComSetupDialog dialog{serial::PortSettings{}};
    dialog.adjustSize();
    return save(&dialog, dir, QStringLiteral("setup_porta_serial"));
}

} // namespace host::gallery
