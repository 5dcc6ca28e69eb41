/*
 * Keeps a bank's code in one stored form and derives its check digit and name from that on each
 * read.
 */
#include "src/collection/banco.h"

#include "src/collection/banco_registry.h"
#include "src/collection/check_digits.h"
#include "src/collection/field_format.h"

namespace quira::collection {

void TcbBanco::setCodigo(const QString &value)
{
    const QString code = Formatar(value, 3, false, u'0');
    // "0" is filled to "000" and so counts as no code.
    m_codigo = code == QLatin1String("000") ? QString() : code;
}

QString TcbBanco::Digito() const
{
    return m_codigo.isEmpty() ? QString() : Modulo11(m_codigo, 9, false);
}

QString TcbBanco::Nome() const
{
    return DespacharGetNomeBanco(m_codigo);
}

} // namespace quira::collection
