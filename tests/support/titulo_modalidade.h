#pragma once
// What the payment-modality screen gets from the title detail, stood in for where the
// screen runs on its own: the current payable title as the title list's query holds it,
// and the title's modality query with its cached updates, its computed columns and the
// new-row defaults and before-post write-back the modality screen relies on. Used by the
// gallery, the screen's tests and its benchmarks.

#include "platform/db/query.h"
#include "platform/db/update_sql.h"

#include <functional>

namespace quira::modality {
class TF_Titulo_Pagar_Detalhe_Modalidade;
}

namespace quira::test {

class TituloModalidade {
public:
    TituloModalidade();
    ~TituloModalidade();
    TituloModalidade(const TituloModalidade &) = delete;
    TituloModalidade &operator=(const TituloModalidade &) = delete;

    // Opens the title and its modality rows; false when the title does not exist.
    bool abre(int titulo);
    // Shows `tela` on a new row of the title; `enquantoMostra` runs while it shows, then
    // the row is dropped and the screen closes with the title as it was.
    void naNovaLinha(quira::modality::TF_Titulo_Pagar_Detalhe_Modalidade &tela,
                     const std::function<void()> &enquantoMostra);

    // The current title, with the columns the screen reads of the title list's row.
    db::TQuery Q_TituloPagar;
    db::TQuery Q_Titulo_Modalidade;
    db::TUpdateSQL Upd_Titulo_Modalidade;
};

} // namespace quira::test
