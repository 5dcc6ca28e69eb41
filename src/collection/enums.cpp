/*
 * Translates occurrence types and document kinds to their names and back. Each enumeration has one
 * table whose index is the value's ordinal, so going from value to name is a direct lookup, while
 * going from name to value searches the same table through findByName. The tables are constant and
 * hold plain text; a QString is made only when a name is returned.
 */
#include "src/collection/enums.h"

#include <array>

namespace quira::collection {

namespace {

// Must follow TTipoOcorrencia entry by entry: toRetornoLiquidado is ordinal 17 and its name stands
// at index 17. The compiler rejects a name too many but accepts one too few, leaving a null
// pointer at the end, and it cannot notice two names exchanged.
constexpr std::array<const char *, TipoOcorrenciaCount> kTipoOcorrencia = {
    "toRemessaRegistrar",
    "toRemessaBaixar",
    "toRemessaDebitarEmConta",
    "toRemessaConcederAbatimento",
    "toRemessaCancelarAbatimento",
    "toRemessaConcederDesconto",
    "toRemessaCancelarDesconto",
    "toRemessaAlterarVencimento",
    "toRemessaProtestar",
    "toRemessaCancelarInstrucaoProtesto",
    "toRemessaDispensarJuros",
    "toRemessaAlterarNomeEnderecoSacado",
    "toRemessaAlterarNumeroControle",
    "toRemessaOutrasOcorrencias",
    "toRetornoRegistroConfirmado",
    "toRetornoRegistroRecusado",
    "toRetornoComandoRecusado",
    "toRetornoLiquidado",
    "toRetornoLiquidadoEmCartorio",
    "toRetornoLiquidadoParcialmente",
    "toRetornoLiquidadoSaldoRestante",
    "toRetornoLiquidadoSemRegistro",
    "toRetornoLiquidadoPorConta",
    "toRetornoBaixaSolicitada",
    "toRetornoBaixado",
    "toRetornoBaixadoPorDevolucao",
    "toRetornoBaixadoFrancoPagamento",
    "toRetornoBaixaPorProtesto",
    "toRetornoRecebimentoInstrucaoBaixar",
    "toRetornoBaixaOuLiquidacaoEstornada",
    "toRetornoTituloEmSer",
    "toRetornoRecebimentoInstrucaoConcederAbatimento",
    "toRetornoAbatimentoConcedido",
    "toRetornoRecebimentoInstrucaoCancelarAbatimento",
    "toRetornoAbatimentoCancelado",
    "toRetornoRecebimentoInstrucaoConcederDesconto",
    "toRetornoDescontoConcedido",
    "toRetornoRecebimentoInstrucaoCancelarDesconto",
    "toRetornoDescontoCancelado",
    "toRetornoRecebimentoInstrucaoAlterarDados",
    "toRetornoDadosAlterados",
    "toRetornoRecebimentoInstrucaoAlterarVencimento",
    "toRetornoVencimentoAlterado",
    "toRetornoAlteracaoDadosNovaEntrada",
    "toRetornoAlteracaoDadosBaixa",
    "toRetornoRecebimentoInstrucaoProtestar",
    "toRetornoProtestado",
    "toRetornoRecebimentoInstrucaoSustarProtesto",
    "toRetornoProtestoSustado",
    "toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente",
    "toRetornoDebitoEmConta",
    "toRetornoRecebimentoInstrucaoAlterarNomeSacado",
    "toRetornoNomeSacadoAlterado",
    "toRetornoRecebimentoInstrucaoAlterarEnderecoSacado",
    "toRetornoEnderecoSacadoAlterado",
    "toRetornoEncaminhadoACartorio",
    "toRetornoRetiradoDeCartorio",
    "toRetornoRecebimentoInstrucaoDispensarJuros",
    "toRetornoJurosDispensados",
    "toRetornoManutencaoTituloVencido",
    "toRetornoRecebimentoInstrucaoAlterarTipoCobranca",
    "toRetornoTipoCobrancaAlterado",
    "toRetornoDespesasProtesto",
    "toRetornoDespesasSustacaoProtesto",
    "toRetornoDebitoCustasAntecipadas",
    "toRetornoCustasCartorioDistribuidor",
    "toRetornoCustasEdital",
    "toRetornoProtestoOuSustacaoEstornado",
    "toRetornoDebitoTarifas",
    "toRetornoAcertoDepositaria",
    "toRetornoOutrasOcorrencias",
};

// Same rule as the table above, against TEspecieDocumento: edAluguel is at index 0, edRecibo at 27
// and edWarrant at 30. These texts are what the lookup by name accepts, so altering one also
// changes which input is recognised.
constexpr std::array<const char *, EspecieDocumentoCount> kEspecieDocumento = {
    "edAluguel",
    "edApoliceSeguro",
    "edCheque",
    "edContrato",
    "edContribuicaoConfederativa",
    "edCosseguros",
    "edDividaAtivaEstado",
    "edDividaAtivaMunicipio",
    "edDividaAtivaUniao",
    "edDuplicataMercantil",
    "edDuplicataMercantialIndicacao",
    "edDuplicataRural",
    "edDuplicataServico",
    "edDuplicataServicoIndicacao",
    "edFatura",
    "edLetraCambio",
    "edMensalidadeEscolar",
    "edNotaCreditoComercial",
    "edNotaCreditoExportacao",
    "edNotaCreditoIndustrial",
    "edNotaCreditoRural",
    "edNotaDebito",
    "edNotaPromissoria",
    "edNotaPromissoriaRural",
    "edNotaSeguro",
    "edOutros",
    "edParcelaConsorcio",
    "edRecibo",
    "edTriplicataMercantil",
    "edTriplicataServico",
    "edWarrant",
};

// Searches from the start and turns the matching index into the enumerator, which is right only
// while table and enumeration have the same order. N comes from the table's type, so one template
// serves both tables.
template <typename E, size_t N>
bool findByName(const std::array<const char *, N> &names, const QString &name, E &value)
{
    for (size_t i = 0; i < N; ++i) {
        // The comparison is exact, including case: "edRecibo" is found, "EDRECIBO" is not.
        if (name == QLatin1String(names[i])) {
            value = E(int(i));
            return true;
        }
    }
    return false;
}

} // namespace

QString NomeTipoOcorrencia(TTipoOcorrencia value)
{
    // The bounds-checked at() throws std::out_of_range for a number cast to the type that has no
    // name. A negative one becomes a very large size_t and fails the same way.
    return QString::fromLatin1(kTipoOcorrencia.at(size_t(value)));
}

bool TipoOcorrenciaPorNome(const QString &name, TTipoOcorrencia &value)
{
    return findByName(kTipoOcorrencia, name, value);
}

QString NomeEspecieDocumento(TEspecieDocumento value)
{
    // Checked like the occurrence names: ordinals 0 to 30 have a name, and 31 throws.
    return QString::fromLatin1(kEspecieDocumento.at(size_t(value)));
}

bool EspecieDocumentoPorNome(const QString &name, TEspecieDocumento &value)
{
    return findByName(kEspecieDocumento, name, value);
}

} // namespace quira::collection
