#pragma once
// The banks' occurrence and document-kind codes of the collection files, both ways.
// The tables themselves are data in codigos_cobranca.cpp, one block per layout.

#include "src/collection/enums.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace quira::collection::files {

// Itaú (341) and Indusval (653), CNAB 400.
std::optional<QString> OcorrenciaRemessaItau400(TTipoOcorrencia tipo);  // none: not allowed
TTipoOcorrencia OcorrenciaRetornoItau400(int codigo);
QString EspecieRemessaItau400(TEspecieDocumento especie);
// Blank gives edOutros; fails with EConvertError when not a number.
TEspecieDocumento EspecieRetornoItau400(QStringView codigo);
// The one-character code of the wallet `carteira` (its number, as on the title).
QString CodigoCarteiraItau400(const QString &carteira);

// CAIXA (104), CNAB 240.
std::optional<QString> MovimentoRemessaCaixa240(TTipoOcorrencia tipo);
TTipoOcorrencia OcorrenciaRetornoCaixa240(int codigo);
// The movement code of a W segment in CAIXA's pre-check of a remittance: every W there
// is a record of the remittance the bank refused, never a confirmation.
TTipoOcorrencia RecusaPreCriticaCaixa240(int codigo);
QString EspecieRemessaCaixa240(TEspecieDocumento especie);

// CAIXA (104): who issues and who delivers the boleto, two digits.
QString EmissaoEntregaCaixa240(TEmissaoBoleto emissao);
QString EmissaoEntregaCaixa400(TEmissaoBoleto emissao);

// CAIXA (104), CNAB 400.
std::optional<QString> OcorrenciaRemessaCaixa400(TTipoOcorrencia tipo);
TTipoOcorrencia OcorrenciaRetornoCaixa400(int codigo);

} // namespace quira::collection::files
