#pragma once
// The two fixed lists the payment-modality screen offers in its searches: the INSS GPS
// payment codes (with the kind of document each identifies the payer by) and the
// Citibank branches. Each becomes a query of constant rows, so the shared search dialog
// lists it as it lists any table.

#include <QString>
#include <vector>

namespace quira::modality {

struct CodigoPagamentoGps {
    int codigo;
    const char *descricao;
    // "1" DEBCAD, "2" Referência, "3" CNPJ, "6" CEI, "7" NIT/PIS/PASEP, "8" NB,
    // "9" Número do Título de Cobrança.
    const char *tipoDocumento;
};
const std::vector<CodigoPagamentoGps> &CodigosPagamentoGps();

struct FilialCitibank {
    const char *codigo;
    const char *filial;
};
const std::vector<FilialCitibank> &FiliaisCitibank();

// SQL_TipoDocUnb: the codes as rows "Código", "Descrição", "Tipo documento", ordered by
// the document type.
QString SqlTipoDocUnb();
// SQL_FilialCitiBank: the branches as rows "Código", "Filial".
QString SqlFilialCitiBank();

} // namespace quira::modality
