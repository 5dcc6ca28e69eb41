/*
 * Records the return lines left unread, with their line numbers, in the collection's list, and
 * tests a line's width before its fields are read.
 */
#include "src/collection/files/registro_nao_lido.h"

#include "src/collection/cobranca.h"

namespace quira::collection::files {

void NomearNaoLido(TcbCobranca &ACobranca, qsizetype indice, const QString &motivo)
{
    ACobranca.RegistrosNaoLidos.append(QStringLiteral("Linha %1: %2").arg(indice + 1).arg(motivo));
}

bool RegistroInteiro(TcbCobranca &ACobranca, const rtl::TextLine &linha, qsizetype indice, int tamanho)
{
    if (linha.size() == tamanho)
        return true;
    // An empty line also gives false, but without an entry; one holding only spaces has a size and
    // is named.
    if (!linha.isEmpty())
        NomearNaoLido(ACobranca, indice,
                      QStringLiteral("o registro tem %1 caracteres e o leiaute, %2: não foi lido")
                          .arg(linha.size())
                          .arg(tamanho));
    return false;
}

} // namespace quira::collection::files
