/*
 * Sorts a return's occurrence types into payments, write-offs, refusals, fees and the rest by
 * looking them up in a constant table. It keeps no state.
 */
#include "src/collection/files/natureza_ocorrencia.h"

namespace quira::collection::files {

namespace {

using O = TTipoOcorrencia;
using N = NaturezaOcorrencia;

struct Natureza {
    O tipo;
    N natureza;
};

// A type missing from this table is not an error but falls to Outra, so a new payment type must be
// added here or it will not be seen as one. The search stops at the first match, so a type should
// stand here once.
constexpr Natureza kNaturezas[] = {
    {O::toRetornoLiquidado, N::Liquidacao},
    {O::toRetornoLiquidadoEmCartorio, N::Liquidacao},
    {O::toRetornoLiquidadoParcialmente, N::Liquidacao},
    {O::toRetornoLiquidadoSaldoRestante, N::Liquidacao},
    {O::toRetornoLiquidadoSemRegistro, N::Liquidacao},
    {O::toRetornoLiquidadoPorConta, N::Liquidacao},
    {O::toRetornoDebitoEmConta, N::Liquidacao},
    {O::toRetornoBaixaSolicitada, N::Baixa},
    {O::toRetornoBaixado, N::Baixa},
    {O::toRetornoBaixadoPorDevolucao, N::Baixa},
    {O::toRetornoBaixadoFrancoPagamento, N::Baixa},
    {O::toRetornoBaixaPorProtesto, N::Baixa},
    {O::toRetornoRegistroRecusado, N::Rejeicao},
    {O::toRetornoComandoRecusado, N::Rejeicao},
    {O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, N::Rejeicao},
    {O::toRetornoDebitoTarifas, N::Tarifa},
    {O::toRetornoDespesasProtesto, N::Tarifa},
    {O::toRetornoDespesasSustacaoProtesto, N::Tarifa},
    {O::toRetornoDebitoCustasAntecipadas, N::Tarifa},
    {O::toRetornoCustasCartorioDistribuidor, N::Tarifa},
    {O::toRetornoCustasEdital, N::Tarifa},
};

} // namespace

NaturezaOcorrencia NaturezaDe(TTipoOcorrencia tipo)
{
    // A linear search, so the order of the rows does not matter while types are not repeated.
    for (const Natureza &n : kNaturezas) {
        if (n.tipo == tipo)
            return n.natureza;
    }
    return N::Outra;
}

} // namespace quira::collection::files
