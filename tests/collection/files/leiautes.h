#pragma once
// The records of the three published collection layouts, transcribed field by field:
// Itaú's CNAB 400 (February 2016), CAIXA's SIGCB CNAB 400 (January 2016) and CAIXA's
// SIGCB CNAB 240 (April 2017), remittance and return.

#include "tests/collection/files/leiaute.h"

namespace leiaute {

namespace itau400 {
extern const Registro kRemessaHeader, kRemessaDetalhe, kRemessaTrailer;
extern const Registro kRetornoHeader, kRetornoDetalhe, kRetornoTrailer;
} // namespace itau400

namespace caixa400 {
extern const Registro kRemessaHeader, kRemessaDetalhe, kRemessaTrailer;
extern const Registro kRetornoHeader, kRetornoDetalhe, kRetornoTrailer;
} // namespace caixa400

namespace caixa240 {
extern const Registro kRemessaHeaderArquivo, kRemessaHeaderLote, kSegmentoP, kSegmentoQ;
extern const Registro kRemessaTrailerLote, kRemessaTrailerArquivo;
extern const Registro kRetornoHeaderArquivo, kRetornoHeaderLote, kSegmentoT, kSegmentoU;
extern const Registro kRetornoTrailerLote, kRetornoTrailerArquivo;
} // namespace caixa240

} // namespace leiaute
