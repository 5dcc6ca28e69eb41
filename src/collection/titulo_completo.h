#pragma once
// What a title must carry before a boleto or a remittance record is made of it: an
// amount above zero, a due date, the bank's number and the payer's name. A boleto without
// them would carry a bar code of zeros and a nosso número of its check digit alone, a
// record an amount of zero and a due date of zeros, and the bank would take either.

#include "src/collection/titulo.h"

#include <QString>

namespace quira::collection {

// Empty when `titulo` has all of it; else "o título 123 não tem valor do documento nem
// data de vencimento", naming the title by its document number, its own number or its
// place `posicao` (from 1) among the file's titles.
QString FaltasDoTitulo(const TcbTitulo &titulo, qsizetype posicao = 0);

// Raises Exception with that text when the title lacks any of it.
void ExigirTituloCompleto(const TcbTitulo &titulo, qsizetype posicao = 0);

} // namespace quira::collection
