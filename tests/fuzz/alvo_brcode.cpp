/*
 * Runs one text through both BR Code readers. The fields of the in-place reader must point into
 * the input, or a std::logic_error is thrown; from the QString reader an EKitPixException counts
 * as an ordinary refusal.
 */
#include "tests/fuzz/alvos.h"

#include "platform/pixkit/brcode.h"
#include "platform/pixkit/pix_exception.h"

#include <stdexcept>

namespace fuzz_alvos {

namespace {

// A field of a text taken for sound lies within the text.
void conferirCampoBRCode(std::string_view texto, std::string_view campo)
{
    // An empty view may have a null pointer, which would fail the range test.
    if (campo.empty())
        return;
    if (campo.data() < texto.data() || campo.data() + campo.size() > texto.data() + texto.size())
        throw std::logic_error("campo do BR Code fora do texto");
}

} // namespace

void lerBRCode(std::string_view texto)
{
    pixkit::BRCodeView campos;
    // A false result means the text was accepted.
    if (!pixkit::lerBRCode(texto, campos)) {
        for (const std::string_view campo : {campos.chave, campos.infoAdicional, campos.url, campos.categoria,
                                             campos.moeda, campos.valor, campos.pais, campos.nome, campos.cidade,
                                             campos.cep, campos.txid, campos.crc})
            conferirCampoBRCode(texto, campo);
    }
    try {
        (void)pixkit::lerBRCode(QString::fromUtf8(texto.data(), qsizetype(texto.size())));
    } catch (const pixkit::EKitPixException &) {
        // the reason for the user
    }
}

} // namespace fuzz_alvos
