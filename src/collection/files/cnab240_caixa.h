#pragma once
// CAIXA (104) collection files: the choice between its two layouts, and the CNAB 240
// remittance (file header, one batch with a P and a Q segment per title, trailers) and
// return (T and U segments).

#include "platform/rtl/text_lines.h"
#include <QString>
#include <QStringList>

namespace quira::collection {
class TcbCobranca;
}

namespace quira::collection::files {

// By ACobranca.LayoutArquivo: CNAB 240, CNAB 400, or false for any other layout.
bool GerarRemessa104(TcbCobranca &ACobranca, QStringList &Remessa);
// By the length of the first line: 240 or 400; any other length fails.
bool LerRetorno104(TcbCobranca &ACobranca, const rtl::TextLines &Retorno);

bool GerarRemessaCaixaCnab240(TcbCobranca &ACobranca, QStringList &Remessa);
bool LerRetornoCaixaCnab240(TcbCobranca &ACobranca, const rtl::TextLines &Retorno);

// The bank's name as its collection messages show it.
inline constexpr const char *kNomeCaixa = "Caixa Econ. Federal";

} // namespace quira::collection::files
