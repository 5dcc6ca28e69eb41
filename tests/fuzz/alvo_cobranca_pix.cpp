#include "tests/fuzz/alvos.h"

#include "host/verbs/pix/cobranca_pix.h"

#include "platform/pixkit/brcode.h"
#include "platform/pixkit/pix_exception.h"

#include <stdexcept>

namespace fuzz_alvos {

void lerCobrancaPix(const QByteArray &entrada)
{
    QString erro;
    const std::optional<QString> texto = host::pix::brCodeDaCobranca(entrada, erro);
    if (!texto) {
        if (erro.isEmpty())
            throw std::logic_error("cobrança recusada sem dizer por quê");
        return;
    }
    // What the verb prints is a code a bank's app reads: its own reader takes it.
    try {
        (void)pixkit::lerBRCode(*texto);
    } catch (const pixkit::EKitPixException &e) {
        throw std::logic_error("BR Code gerado que o leitor recusa: " + e.message().toStdString() + ": "
                               + texto->toStdString());
    }
}

} // namespace fuzz_alvos
