/*
 * Reads the default bar-code type of one bank with a single parameterised query; the query object
 * is local to the call, so no result is kept between calls.
 */
#include "src/modality/tipo_codbar_padrao.h"

#include "platform/db/query.h"

namespace quira::modality {

double BuscaTipoCodBarPadrao(double CodigoBanco)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT ID_TIPO_CODBAR FROM QUIRA_FIN.TIPO_CODBAR"
                                 " WHERE CODIGO_BANCO = :codigo_banco AND CODIGO_BARRA_PADRAO = 1"));
    q.ParamByName(QStringLiteral("codigo_banco"))->SetAsFloat(CodigoBanco);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields[0]->AsFloat();
}

} // namespace quira::modality
