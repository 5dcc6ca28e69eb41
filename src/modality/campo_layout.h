#pragma once
// The columns a bar-code layout may fill: columns of the payment-modality row as the
// database dictionary lists them, less the row's own keys, which a cut code must never
// overwrite.

#include <QString>
#include <QStringList>

namespace db {
class TQuery;
}

namespace quira::modality {

// The keys of the payment-modality row: refused as layout targets.
const QStringList &CamposChaveModalidade();

// True when `nome` is, letter for letter, a column of QUIRA_FIN.TITULO_PAGAR_MODALIDADE
// and not one of its keys. A lookup that fails counts as not found.
bool CampoLayoutPermitido(const QString &nome);

// Fills `query` (SQL and parameters) with the list of the columns a layout may fill,
// titled "Nome do Campo", for the search dialog.
void PreparaPesquisaCamposLayout(db::TQuery &query);

} // namespace quira::modality
