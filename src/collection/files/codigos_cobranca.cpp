/*
 * Translates between the program's occurrences, document kinds and boleto issue modes and the
 * codes the banks use in their files. The data sits in constant tables, one set per bank and
 * layout, and three small searches (codigoDe, tipoDe, especieDe) serve most of the public
 * functions, which merely pair a search with a table. Codes to be written are text, so that
 * leading zeros survive; codes read back are compared as numbers. What happens to a value without
 * a row differs by search: an occurrence to send gives no code, a received one becomes
 * toRetornoOutrasOcorrencias, and a kind to send becomes "99".
 */
#include "src/collection/files/codigos_cobranca.h"

#include "src/collection/files/registro.h"

#include <span>

namespace quira::collection::files {

namespace {

using O = TTipoOcorrencia;
using E = TEspecieDocumento;

// One command that a remittance can send. Two types may share a code, since the search goes by
// type, but a second row for the same type would never be reached.
struct Remessa {
    O tipo;
    const char *codigo;
};
struct Retorno {
    // Both ends belong to the range; a single code is written with the two equal, as in {2, 2}.
    int de, ate;  // a range of the bank's codes
    O tipo;
};
// Several kinds may map to one code, so the way back needs a table of its own.
struct Especie {
    E especie;
    const char *codigo;
};

// Leaves the decision to the caller: a missing row gives nullopt and not a default code, because a
// wrong command would make the bank act on the title.
std::optional<QString> codigoDe(std::span<const Remessa> tabela, O tipo)
{
    for (const Remessa &r : tabela)
        if (r.tipo == tipo)
            return QString::fromLatin1(r.codigo);
    return std::nullopt;
}

// The first range that holds the code wins, so ranges within a table should not overlap. With
// kRetornoItau, 28 lies in 26 to 30 and gives toRetornoDebitoTarifas; 10 lies in none and gives
// toRetornoOutrasOcorrencias, so an unlisted code does not stop the reading.
O tipoDe(std::span<const Retorno> tabela, int codigo)
{
    for (const Retorno &r : tabela)
        if (codigo >= r.de && codigo <= r.ate)
            return r.tipo;
    return O::toRetornoOutrasOcorrencias;
}

// Never fails: a kind the layout has no code for is sent as "99". A cheque, for example, is "01"
// in kEspecieCaixa240 but has no row in kEspecieItau.
QString especieDe(std::span<const Especie> tabela, E especie)
{
    for (const Especie &e : tabela)
        if (e.especie == especie)
            return QString::fromLatin1(e.codigo);
    return QStringLiteral("99");
}

// --- Itaú / Indusval, CNAB 400 ---------------------------------------------------------

constexpr Remessa kRemessaItau[] = {
    {O::toRemessaRegistrar, "01"},
    {O::toRemessaBaixar, "02"},
    {O::toRemessaConcederAbatimento, "04"},
    {O::toRemessaCancelarAbatimento, "05"},
    {O::toRemessaAlterarVencimento, "06"},
    {O::toRemessaAlterarNumeroControle, "08"},
    {O::toRemessaProtestar, "09"},
    {O::toRemessaCancelarInstrucaoProtesto, "18"},
    {O::toRemessaDispensarJuros, "47"},
};

// The rows are grouped by meaning and not by number, which is harmless because no two ranges
// overlap. Keep it so when adding one: 45 and 46 stand outside the 35 to 44 range on purpose, as
// they have types of their own.
constexpr Retorno kRetornoItau[] = {
    {2, 2, O::toRetornoRegistroConfirmado},
    {3, 3, O::toRetornoRegistroRecusado},
    {6, 6, O::toRetornoLiquidado},
    {8, 8, O::toRetornoLiquidado},
    {9, 9, O::toRetornoBaixado},
    {11, 11, O::toRetornoTituloEmSer},
    {12, 12, O::toRetornoAbatimentoConcedido},
    {13, 13, O::toRetornoAbatimentoCancelado},
    {14, 14, O::toRetornoVencimentoAlterado},
    {16, 17, O::toRetornoComandoRecusado},
    {19, 19, O::toRetornoRecebimentoInstrucaoProtestar},
    {20, 20, O::toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, 23, O::toRetornoEncaminhadoACartorio},
    {32, 32, O::toRetornoProtestado},
    // The bank's costs of protest (33) and of stopping one (34); the monthly debits of
    // both (45, 46).
    {33, 33, O::toRetornoDespesasProtesto},
    {45, 45, O::toRetornoDespesasProtesto},
    {34, 34, O::toRetornoDespesasSustacaoProtesto},
    {46, 46, O::toRetornoDespesasSustacaoProtesto},
    {26, 30, O::toRetornoDebitoTarifas},
    {35, 44, O::toRetornoDebitoTarifas},
    {48, 48, O::toRetornoDebitoTarifas},
    {51, 56, O::toRetornoDebitoTarifas},
};

// Some pairs fold into one code, such as both mercantile duplicatas into "01" and both promissory
// notes into "02". The distinction is lost in the file and cannot be recovered from the return.
constexpr Especie kEspecieItau[] = {
    {E::edDuplicataMercantil, "01"}, {E::edDuplicataMercantialIndicacao, "01"},
    {E::edNotaPromissoria, "02"},    {E::edNotaPromissoriaRural, "02"},
    {E::edNotaSeguro, "03"},         {E::edMensalidadeEscolar, "04"},
    {E::edRecibo, "05"},             {E::edContrato, "06"},
    {E::edCosseguros, "07"},         {E::edDuplicataServico, "08"},
    {E::edDuplicataServicoIndicacao, "08"},
    {E::edLetraCambio, "09"},        {E::edNotaDebito, "13"},
};

// The code of the wallet's kind that goes with its number; the other wallets are "I".
struct CodigoCarteira {
    // Held as a number so that the text "147" and "0147" find the same row.
    int carteira;
    const char *codigo;
};
constexpr CodigoCarteira kCodigoCarteiraItau[] = {
    {147, "E"},  // book-entry, dollar
    {150, "U"},  // direct, dollar
    {191, "1"},  // trade bills moved to discount
};

// The return names each kind by one code only.
struct EspecieLida {
    int codigo;
    E especie;
};
// Where kEspecieItau sends two kinds under one code, this picks the plain one: an
// edNotaPromissoriaRural goes out as "02" and comes back as edNotaPromissoria.
constexpr EspecieLida kEspecieRetornoItau[] = {
    {1, E::edDuplicataMercantil}, {2, E::edNotaPromissoria}, {3, E::edNotaSeguro},
    {4, E::edMensalidadeEscolar}, {5, E::edRecibo},          {6, E::edContrato},
    {7, E::edCosseguros},         {8, E::edDuplicataServico}, {9, E::edLetraCambio},
    {13, E::edNotaDebito},
};

// --- CAIXA, CNAB 240 -------------------------------------------------------------------

constexpr Remessa kMovimentoCaixa240[] = {
    {O::toRemessaRegistrar, "01"},
    {O::toRemessaBaixar, "02"},
    {O::toRemessaConcederAbatimento, "04"},
    {O::toRemessaCancelarAbatimento, "05"},
    {O::toRemessaAlterarVencimento, "06"},
    {O::toRemessaConcederDesconto, "07"},
    {O::toRemessaCancelarDesconto, "08"},
    {O::toRemessaProtestar, "09"},
    // Stop the protest and keep the title in collection: 10 would also write it off.
    {O::toRemessaCancelarInstrucaoProtesto, "11"},
    {O::toRemessaDispensarJuros, "31"},
    {O::toRemessaAlterarNomeEnderecoSacado, "31"},
};

// Codes do not carry over between layouts: 26 is a refused command here, but a title sent to the
// notary's office in kRetornoCaixa400. Look up a code only in the table of the layout it was read
// from.
constexpr Retorno kRetornoCaixa240[] = {
    {2, 2, O::toRetornoRegistroConfirmado},
    {3, 3, O::toRetornoRegistroRecusado},
    {30, 30, O::toRetornoRegistroRecusado},
    {6, 6, O::toRetornoLiquidado},
    {17, 17, O::toRetornoLiquidado},
    {46, 46, O::toRetornoLiquidado},            // paid on line
    {7, 7, O::toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, 8, O::toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, 9, O::toRetornoBaixado},
    {12, 12, O::toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, 13, O::toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, 14, O::toRetornoRecebimentoInstrucaoAlterarVencimento},
    {19, 19, O::toRetornoRecebimentoInstrucaoProtestar},
    {20, 20, O::toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, 23, O::toRetornoEncaminhadoACartorio},
    {24, 24, O::toRetornoRetiradoDeCartorio},
    {25, 25, O::toRetornoProtestado},
    {26, 26, O::toRetornoComandoRecusado},
    {27, 27, O::toRetornoRecebimentoInstrucaoAlterarDados},
    {28, 28, O::toRetornoDebitoTarifas},
    {43, 43, O::toRetornoProtestoOuSustacaoEstornado},
    {44, 44, O::toRetornoBaixaOuLiquidacaoEstornada},
    {47, 47, O::toRetornoBaixaOuLiquidacaoEstornada},  // an on-line payment undone
    {45, 45, O::toRetornoDadosAlterados},
};

// The pre-check "informa a rejeição de registro e respectiva ocorrência de erro": a W
// names the record of the remittance at its 18-23 (C075, the notice code 02) with the
// fields and errors found in it. An instruction (26) or a change of data (30) refused is
// a command refused; every other code, the title's entry refused.
constexpr Retorno kRecusaPreCriticaCaixa240[] = {
    {26, 26, O::toRetornoComandoRecusado},
    {30, 30, O::toRetornoComandoRecusado},
};

// Each listed kind has its own code here, "01" to "22", unlike in the Itaú table.
constexpr Especie kEspecieCaixa240[] = {
    {E::edCheque, "01"},                 {E::edDuplicataMercantil, "02"},
    {E::edDuplicataMercantialIndicacao, "03"}, {E::edDuplicataServico, "04"},
    {E::edDuplicataServicoIndicacao, "05"},    {E::edDuplicataRural, "06"},
    {E::edLetraCambio, "07"},            {E::edNotaCreditoComercial, "08"},
    {E::edNotaCreditoExportacao, "09"},  {E::edNotaCreditoIndustrial, "10"},
    {E::edNotaCreditoRural, "11"},       {E::edNotaPromissoria, "12"},
    {E::edNotaPromissoriaRural, "13"},   {E::edTriplicataMercantil, "14"},
    {E::edTriplicataServico, "15"},      {E::edNotaSeguro, "16"},
    {E::edRecibo, "17"},                 {E::edFatura, "18"},
    {E::edNotaDebito, "19"},             {E::edApoliceSeguro, "20"},
    {E::edMensalidadeEscolar, "21"},     {E::edParcelaConsorcio, "22"},
};

// Who prints the boleto (the bank, the company, the bank again, the bank no more) and
// who delivers it: CAIXA posts what it prints, the company delivers its own.
struct Emissao {
    // The search key; emissaoCaixa expects one row per mode.
    TEmissaoBoleto emissao;
    // First digit: who prints. Second digit: who delivers, 1 for the bank and 2 or 0 as the rows
    // below pair them.
    const char *caixa240;
    // The reissue modes fall back to the plain ones: "41" becomes "11" and "50" becomes "20".
    const char *caixa400;  // without the reissue codes
};
// Row order matters: emissaoCaixa takes the second row, by its index, as the default. A row
// inserted above it would silently change that default.
constexpr Emissao kEmissaoCaixa[] = {
    {TEmissaoBoleto::ebBancoEmite, "11", "11"},
    {TEmissaoBoleto::ebClienteEmite, "20", "20"},
    {TEmissaoBoleto::ebBancoReemite, "41", "11"},
    {TEmissaoBoleto::ebBancoNaoReemite, "50", "20"},
};

// --- CAIXA, CNAB 400 -------------------------------------------------------------------

// The bank's command codes of its CNAB 400 remittance: entry, write-off request, rebate
// granted, rebate cancelled, due date changed and other data changed.
constexpr Remessa kRemessaCaixa400[] = {
    {O::toRemessaRegistrar, "01"},
    {O::toRemessaBaixar, "02"},
    {O::toRemessaConcederAbatimento, "03"},
    {O::toRemessaCancelarAbatimento, "04"},
    {O::toRemessaAlterarVencimento, "05"},
    {O::toRemessaAlterarNomeEnderecoSacado, "09"},
};

// Wide ranges gather codes the program does not tell apart: 6 to 12 all become
// toRetornoDadosAlterados, as does 30. A code in no range, such as 13, becomes
// toRetornoOutrasOcorrencias.
constexpr Retorno kRetornoCaixa400[] = {
    {1, 1, O::toRetornoRegistroConfirmado},
    {2, 2, O::toRetornoBaixado},
    {23, 24, O::toRetornoBaixado},
    {3, 3, O::toRetornoAbatimentoConcedido},
    {4, 4, O::toRetornoAbatimentoCancelado},
    {5, 5, O::toRetornoVencimentoAlterado},
    {6, 12, O::toRetornoDadosAlterados},
    {30, 30, O::toRetornoDadosAlterados},
    {20, 20, O::toRetornoTituloEmSer},
    {21, 22, O::toRetornoLiquidado},
    {25, 25, O::toRetornoProtestado},
    {26, 26, O::toRetornoEncaminhadoACartorio},
    {27, 27, O::toRetornoProtestoSustado},
    {28, 29, O::toRetornoProtestoOuSustacaoEstornado},
    {31, 32, O::toRetornoDebitoTarifas},
    {33, 33, O::toRetornoBaixaOuLiquidacaoEstornada},
    {99, 99, O::toRetornoRegistroRecusado},
};

} // namespace

std::optional<QString> OcorrenciaRemessaItau400(TTipoOcorrencia tipo) { return codigoDe(kRemessaItau, tipo); }
TTipoOcorrencia OcorrenciaRetornoItau400(int codigo) { return tipoDe(kRetornoItau, codigo); }
QString EspecieRemessaItau400(TEspecieDocumento especie) { return especieDe(kEspecieItau, especie); }

TEspecieDocumento EspecieRetornoItau400(QStringView codigo)
{
    // Tested before the conversion, because a blank field is a kind not informed, while LerInteiro
    // would fail on it.
    if (codigo.trimmed().isEmpty())
        return E::edOutros;
    // Comparing numbers makes "08" match the row of 8, edDuplicataServico. A number without a row,
    // "99" included, ends as edOutros.
    const int n = LerInteiro(codigo);
    for (const EspecieLida &e : kEspecieRetornoItau)
        if (e.codigo == n)
            return e.especie;
    return E::edOutros;
}

std::optional<QString> MovimentoRemessaCaixa240(TTipoOcorrencia tipo) { return codigoDe(kMovimentoCaixa240, tipo); }
TTipoOcorrencia OcorrenciaRetornoCaixa240(int codigo) { return tipoDe(kRetornoCaixa240, codigo); }

// Narrows the answer to two refusals. The table lists just the refused commands, and the general
// fallback of tipoDe is turned into a refused entry: 26 gives toRetornoComandoRecusado, 1 gives
// toRetornoRegistroRecusado. A row of the table with toRetornoOutrasOcorrencias would be turned as
// well. Note that 30 means a refused entry in an ordinary return, yet a refused command here.
TTipoOcorrencia RecusaPreCriticaCaixa240(int codigo)
{
    const O tipo = tipoDe(kRecusaPreCriticaCaixa240, codigo);
    return tipo == O::toRetornoOutrasOcorrencias ? O::toRetornoRegistroRecusado : tipo;
}
QString EspecieRemessaCaixa240(TEspecieDocumento especie) { return especieDe(kEspecieCaixa240, especie); }

std::optional<QString> OcorrenciaRemessaCaixa400(TTipoOcorrencia tipo) { return codigoDe(kRemessaCaixa400, tipo); }
TTipoOcorrencia OcorrenciaRetornoCaixa400(int codigo) { return tipoDe(kRetornoCaixa400, codigo); }

// The title keeps its wallet as text, so it is trimmed and converted first: " 150 " gives "U",
// while "109", an empty text or letters give "I".
QString CodigoCarteiraItau400(const QString &carteira)
{
    bool numero = false;
    const int n = carteira.trimmed().toInt(&numero);
    // toInt answers 0 when the text is no number; checking the flag keeps such a text from
    // matching a row for wallet 0, should one be added.
    for (const CodigoCarteira &c : kCodigoCarteiraItau)
        if (numero && c.carteira == n)
            return QString::fromLatin1(c.codigo);
    return QStringLiteral("I");
}

namespace {

// The reference points into a constant table that lives as long as the program, so callers may
// keep it.
const Emissao &emissaoCaixa(TEmissaoBoleto emissao)
{
    for (const Emissao &e : kEmissaoCaixa)
        if (e.emissao == emissao)
            return e;
    // A mode without a row is treated as ebClienteEmite, "20" in both layouts: the company prints
    // and delivers.
    return kEmissaoCaixa[1];
}

} // namespace

// Both layouts share one row search and differ only in the column they take, so a new mode needs
// both codes filled in.
QString EmissaoEntregaCaixa240(TEmissaoBoleto emissao) { return QString::fromLatin1(emissaoCaixa(emissao).caixa240); }
QString EmissaoEntregaCaixa400(TEmissaoBoleto emissao) { return QString::fromLatin1(emissaoCaixa(emissao).caixa400); }

} // namespace quira::collection::files
