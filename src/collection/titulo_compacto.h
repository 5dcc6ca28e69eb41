#pragma once
// A title kept as the bytes of what sets it apart from a new title: the list of a return
// of a million titles keeps each in about a hundred bytes instead of the near kilobyte
// (and the texts of its own) a whole title takes. The title's shared parts (assignor,
// guarantor, the payer's address and account, the Pix settings) are not in the bytes:
// whoever keeps the bytes keeps them beside, as they are.

#include "src/collection/titulo.h"

#include <cstdint>
#include <vector>

namespace quira::collection::compacto {

// Appends to `bytes` every property of `titulo` that is not a new title's, the shared
// parts and the component's own name and tag aside.
void Gravar(const TcbTitulo &titulo, std::vector<std::uint8_t> &bytes);

// Makes `titulo` the title the bytes describe: each property they hold takes its value,
// every other property (the shared parts aside) a new title's. Applied to any title, it
// leaves the same properties as applied to a new one.
void Ler(const std::uint8_t *bytes, std::size_t size, TcbTitulo &titulo);

// The shared parts of a title, as they stand.
struct Partes {
    Compartilhado<TcbCedente> cedente;
    Compartilhado<TcbPessoa> avalista;
    Compartilhado<TEmissaoQrCode> emissaoQrCode;
    Compartilhado<TcbEndereco> enderecoSacado;
    Compartilhado<TcbContaBancaria> contaSacado;

    explicit Partes(const TcbTitulo &t);
    // True when each part is the very same one `t` holds.
    bool saoAsDe(const TcbTitulo &t) const;
    // Gives `t` these parts, touching none it already shares.
    void darA(TcbTitulo &t) const;
};

} // namespace quira::collection::compacto
