#pragma once
// Pieces of the collection report, kept apart so that their rules can be checked alone.

#include "src/collection/enums.h"
#include "platform/rtl/currency.h"

#include <QLocale>
#include <QString>

namespace quira::collection::files {

// The report's text for an occurrence; "Outra ocorrência não identificada" for the
// kinds without one of their own.
QString DescricaoOcorrencia(TTipoOcorrencia tipo);

// "#,##0.00" with the locale's separators, rounded half away from zero.
QString FormatarValor(rtl::Currency valor, const QLocale &locale = QLocale());

// Lays `texto` into `padrao` ('#' for each character) from the right: leftover '#'
// in front become blanks, characters beyond the pattern stay in front.
QString PadraoDaDireita(const QString &texto, const QString &padrao);
// From the left: missing characters become blanks, extra ones follow at the end.
QString PadraoDaEsquerda(const QString &texto, const QString &padrao);

} // namespace quira::collection::files
