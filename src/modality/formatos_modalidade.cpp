/*
 * Gives whichever of the listed columns the dataset holds a two-decimal display format or a
 * three-digit mask; a listed column the dataset lacks is skipped, so one call serves datasets with
 * different column sets.
 */
#include "src/modality/formatos_modalidade.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace quira::modality {

namespace {

const char *const kValoresFormatados[] = {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO",
                                "VALOR_OUTRAS_ENTIDADES", "VALOR_ATUALIZACAO_MONETARIA"};
const char *const kCodigosBanco[] = {"CODIGO_BANCO_MODALIDADE", "CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO"};

} // namespace

void FormataColunasModalidade(db::TDataSet &linhas)
{
    // The zeros are mandatory digits and the # optional, so 0.5 shows with its leading zero and
    // two decimals.
    for (const char *nome : kValoresFormatados)
        if (db::TField *f = linhas.FindField(QLatin1String(nome)))
            f->DisplayFormat = QStringLiteral("##,###,##0.00");
    for (const char *nome : kCodigosBanco)
        if (db::TField *f = linhas.FindField(QLatin1String(nome)))
            f->EditMask = QStringLiteral("999");
}

} // namespace quira::modality
