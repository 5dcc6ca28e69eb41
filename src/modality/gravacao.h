#pragma once
// The statements a cached query of the register writes its rows with: the insert and the
// update list the columns in the order given, and the update and the delete find the row
// by the old value of its key, so a changed key still finds it.

#include "platform/db/query.h"
#include "platform/db/update_sql.h"

#include <QStringList>
#include <functional>

namespace quira::modality {

// `valor` gives the value written for a column (":COLUNA" when unset or empty).
void PreparaGravacao(db::TUpdateSQL &update, const QString &tabela, const QStringList &colunas, const QString &chave,
                     const std::function<QString(const QString &coluna)> &valor = {});

// A query of the register on "Data_Base" named `nome`, reading `sql`, in cached-update
// mode, writing its rows through `update` with the statements above.
void PreparaConsultaGravada(db::TQuery &query, const QString &nome, const QString &sql, db::TUpdateSQL &update,
                            const QString &tabela, const QStringList &colunas, const QString &chave,
                            const std::function<QString(const QString &coluna)> &valor = {});

} // namespace quira::modality
