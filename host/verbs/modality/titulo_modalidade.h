#pragma once
// What the payment-modality screen gets from the title detail, stood in for until that
// screen opens it: the current payable title as the title list's query holds it, and the
// title's modality query with its cached updates, its computed columns and the new-row
// defaults and before-post write-back the modality screen relies on. Used by the
// modalidade verb, the gallery and the screen's tests.

#include "platform/db/query.h"
#include "platform/db/update_sql.h"

namespace host::modality {

class TituloModalidade {
public:
    TituloModalidade();
    ~TituloModalidade();
    TituloModalidade(const TituloModalidade &) = delete;
    TituloModalidade &operator=(const TituloModalidade &) = delete;

    // Opens the title and its modality rows; false when the title does not exist.
    bool abre(int titulo);

    // The current title, with the columns the screen reads of the title list's row.
    db::TQuery Q_TituloPagar;
    db::TQuery Q_Titulo_Modalidade;
    db::TUpdateSQL Upd_Titulo_Modalidade;
};

} // namespace host::modality
