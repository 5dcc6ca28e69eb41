/*
 * Declares the value sets that describe a title and the file carrying it, together with the
 * functions that translate two of them to and from text. All are scoped enumerations over int, so
 * an ordinal is reached only through an explicit cast, and such a cast accepts numbers that no
 * enumerator has. For occurrence types and document kinds the ordinal is also the index into a
 * name table in enums.cpp, sized by the Count constants here. A new value in either therefore
 * needs its enumerator, its count and its name changed together.
 */
#pragma once
// Enumerations of the collection model. Their order is their ordinal: the collection
// files and the report rely on it, so values are only ever added at the end.

#include <QString>

namespace quira::collection {

enum class TTipoInscricao : int { tiPessoaFisica, tiPessoaJuridica, tiOutro };

// Yes comes first and is 0, the reverse of a bool: a zero-initialised value means adSim, and a
// cast from true gives adNao.
enum class TAceiteDocumento : int { adSim, adNao };

// Here too 0 is yes, so a bool must be translated, not cast.
enum class TImprimeComprovanteEntrega : int { aSim, aNao };

enum class TImprimeFichaRegistro : int { tSim, tNao };

enum class TEmissaoBoleto : int { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };

// TcbCobranca starts with laCNAB400, which is not the zero value, so a zeroed layout and a default
// one differ.
enum class TLayoutArquivo : int { laCNAB240, laCNAB400, laOutro };

// The test variants are values of their own: a comparison with tmRemessa alone does not match
// tmRemessaTeste. TcbCobranca starts as tmRetorno.
enum class TTipoMovimento : int { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

// 14 remittance commands, then 57 return events.
enum class TTipoOcorrencia : int {
    toRemessaRegistrar,
    toRemessaBaixar,
    toRemessaDebitarEmConta,
    toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento,
    toRemessaConcederDesconto,
    toRemessaCancelarDesconto,
    toRemessaAlterarVencimento,
    toRemessaProtestar,
    toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros,
    toRemessaAlterarNomeEnderecoSacado,
    toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    // The first return event, ordinal 14. A remittance command added at the end of the list would
    // come after the return events, so the ordinal alone would no longer tell the two groups
    // apart.
    toRetornoRegistroConfirmado,
    toRetornoRegistroRecusado,
    toRetornoComandoRecusado,
    toRetornoLiquidado,
    toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente,
    toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro,
    toRetornoLiquidadoPorConta,
    toRetornoBaixaSolicitada,
    toRetornoBaixado,
    toRetornoBaixadoPorDevolucao,
    toRetornoBaixadoFrancoPagamento,
    toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar,
    toRetornoBaixaOuLiquidacaoEstornada,
    toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento,
    toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento,
    toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto,
    toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto,
    toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados,
    toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento,
    toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada,
    toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar,
    toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto,
    toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
    toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado,
    toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
    toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio,
    toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros,
    toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido,
    toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado,
    toRetornoDespesasProtesto,
    toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas,
    toRetornoCustasCartorioDistribuidor,
    toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado,
    toRetornoDebitoTarifas,
    toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias,
};
// One more than the last ordinal, toRetornoOutrasOcorrencias being 70. It is written by hand and
// does not follow the enumeration by itself.
inline constexpr int TipoOcorrenciaCount = 71;

// The order is mostly alphabetical, but a new kind still goes after edWarrant: putting it in its
// alphabetical place would move the ordinal of every kind after it.
enum class TEspecieDocumento : int {
    edAluguel,
    edApoliceSeguro,
    edCheque,
    edContrato,
    edContribuicaoConfederativa,
    edCosseguros,
    edDividaAtivaEstado,
    edDividaAtivaMunicipio,
    edDividaAtivaUniao,
    edDuplicataMercantil,
    edDuplicataMercantialIndicacao,
    edDuplicataRural,
    edDuplicataServico,
    edDuplicataServicoIndicacao,
    edFatura,
    edLetraCambio,
    edMensalidadeEscolar,
    edNotaCreditoComercial,
    edNotaCreditoExportacao,
    edNotaCreditoIndustrial,
    edNotaCreditoRural,
    edNotaDebito,
    edNotaPromissoria,
    edNotaPromissoriaRural,
    edNotaSeguro,
    edOutros,
    edParcelaConsorcio,
    edRecibo,
    edTriplicataMercantil,
    edTriplicataServico,
    edWarrant,
};
// Ordinals 0 to 30. It must grow with the list, since it fixes the size of the name table.
inline constexpr int EspecieDocumentoCount = 31;

// The values' own names ("toRetornoLiquidado", "edRecibo"), for reports and for titles
// described in text; the lookups answer false for an unknown name.
QString NomeTipoOcorrencia(TTipoOcorrencia value);
// `value` is written only when the name is found, so a caller can set a fallback beforehand and
// must look at the result to tell the two cases apart.
bool TipoOcorrenciaPorNome(const QString &name, TTipoOcorrencia &value);
QString NomeEspecieDocumento(TEspecieDocumento value);
// Follows the same contract: on false, `value` still holds what the caller put there.
bool EspecieDocumentoPorNome(const QString &name, TEspecieDocumento &value);

} // namespace quira::collection
