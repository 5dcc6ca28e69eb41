#pragma once
// CNAB 400 collection files of Itaú (341) and Indusval (653): both banks use the same
// remittance and return records and differ only in the bank they accept.

#include "platform/rtl/text_lines.h"
#include <QString>
#include <QStringList>

namespace quira::collection {
class TcbCobranca;
}

namespace quira::collection::files {

// `codigoBanco` is "341" or "653". Fills `Remessa` with header, one detail per title and
// trailer; fails on a title of another bank, an occurrence without a code or a value
// that does not fit its field.
bool GerarRemessaCnab400Itau(const QString &codigoBanco, TcbCobranca &ACobranca, QStringList &Remessa);
// Fills ACobranca.Titulos with one title per detail ("1") of the file.
bool LerRetornoCnab400Itau(const QString &codigoBanco, TcbCobranca &ACobranca, const rtl::TextLines &Retorno);

bool GerarRemessa341(TcbCobranca &ACobranca, QStringList &Remessa);
bool LerRetorno341(TcbCobranca &ACobranca, const rtl::TextLines &Retorno);
bool GerarRemessa653(TcbCobranca &ACobranca, QStringList &Remessa);
bool LerRetorno653(TcbCobranca &ACobranca, const rtl::TextLines &Retorno);

} // namespace quira::collection::files
