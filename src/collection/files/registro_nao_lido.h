#pragma once
// The records of a return that no title of the list holds whole. A clerk acts on the
// report: whatever it leaves out is named with its line, so that nothing of the bank's
// answer is lost without a word.

#include "platform/rtl/text_lines.h"

#include <QString>

namespace quira::collection {
class TcbCobranca;
}

namespace quira::collection::files {

// Adds "Linha N: motivo" to ACobranca.RegistrosNaoLidos; `indice` counts from 0.
void NomearNaoLido(TcbCobranca &ACobranca, qsizetype indice, const QString &motivo);

// Whether the line is a whole record of the layout's width; a line of another width is
// named (its fields would be read at the wrong places, or not at all). A blank line holds
// no record and is passed over.
bool RegistroInteiro(TcbCobranca &ACobranca, const rtl::TextLine &linha, qsizetype indice, int tamanho);

} // namespace quira::collection::files
