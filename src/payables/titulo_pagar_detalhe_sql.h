#pragma once
// The form definition of the title detail's own data sets: the statement of each, keyed
// by the title (or by what its before-open handler sets), and of the search dialogs of
// the header and the "Documento" tab.

#include <QString>

namespace quira::payables::sql {

// Advance totals (:Chave).
extern const char *const Total;
// Payment history (:sequencial, :HOJE); the direct payments' conditions end with the
// marker "/*FILTRO*/".
extern const char *const Baixa;
extern const char *const MarcaFiltroBaixa;
// Configuration and the first two foreign currencies the title was paid in
// (:sequencial_titulo_pagar).
extern const char *const ConfigQuira;
// The currency symbols of the summary captions (:sequencial_titulo_pagar).
QString CifrasResumo();
// Settled totals per currency (:sequencial, :moeda_internacional1, :moeda_internacional2).
extern const char *const Resumo;
extern const char *const Cotacao;
extern const char *const ValorAtualizado;
extern const char *const HistoricoCancelamentoPagFor;
extern const char *const Parametros;
extern const char *const HistoricoAprovacao;
extern const char *const NotaEntrada;
extern const char *const TipoBaixa;
extern const char *const ConversaoDoTitulo;
extern const char *const ConversaoOrigem;
extern const char *const ConversaoDestino;
extern const char *const Conversao;
extern const char *const TitulosAdiantamento;
extern const char *const HistoricoCancelamento;
extern const char *const VencimentosNotaEntrada;

// Closing: the minimum due term of the paying company, and of the title's budget items.
extern const char *const PrazoMinimo;
extern const char *const PrazoMinimoEmpenho;
// Whether the title was settled by compensation against receivables (:chave).
extern const char *const CompensacaoReceber;

// Searches.
extern const char *const PesquisaEmpresa;
extern const char *const PesquisaEspecie;
extern const char *const PesquisaFornecedor;
extern const char *const PesquisaBanco;
extern const char *const PesquisaIndice;
extern const char *const PesquisaContrato;
extern const char *const PesquisaMatricula;
extern const char *const PesquisaOrdemVenda;

} // namespace quira::payables::sql
