#pragma once
// The frame that the CNAB 400 collection files of Itaú, Indusval and CAIXA share: a
// remittance of header, one detail per title and trailer, and a return of header and
// details ("1") read by position tables.

#include "platform/rtl/text_lines.h"
#include "src/collection/files/registro_titulo.h"

#include <functional>

namespace quira::collection::files {

struct Remessa400 {
    std::span<const CampoTitulo> header;
    std::span<const CampoTitulo> detalhe;
    std::span<const CampoTitulo> trailer;
    bool cabecalhoNomeiaTitulo = false;  // a failing header or trailer names the first title too
};

// `cabecalho` completes the header's context from the first title; `titulo` checks each
// title and sets its codes in its context, failing for one the file cannot carry.
void GerarRemessa400(const Remessa400 &layout, const TcbCobranca &ACobranca, QStringList &Remessa,
                     const std::function<void(ContextoTitulo &)> &cabecalho,
                     const std::function<void(ContextoTitulo &)> &titulo);

// What the header of a return gives.
struct Cabecalho400 {
    QString nomeCedente;
    QDate data;
    int numero = 0;
};

// The header fields at the same positions in every CNAB 400 return.
inline constexpr CampoLido<Cabecalho400> kCabecalho400Lido[] = {
    {47, 76, [](Cabecalho400 &h, QStringView v) { h.nomeCedente = v.trimmed().toString(); }},
    {95, 100, [](Cabecalho400 &h, QStringView v) { h.data = LerDataDDMMAA(v); }},
};

// The amounts that every CNAB 400 return detail carries at the same positions.
inline constexpr CampoLido<TcbTitulo> kValores400Lidos[] = {
    {176, 188, [](TcbTitulo &t, QStringView v) { t.ValorDespesaCobranca = LerValor(v); }},
    {215, 227, [](TcbTitulo &t, QStringView v) { t.ValorIOF = LerValor(v); }},
    {228, 240, [](TcbTitulo &t, QStringView v) { t.ValorAbatimento = LerValor(v); }},
    {241, 253, [](TcbTitulo &t, QStringView v) { t.ValorDesconto = LerValor(v); }},
    {267, 279, [](TcbTitulo &t, QStringView v) { t.ValorMoraJuros = LerValor(v); }},
    {280, 292, [](TcbTitulo &t, QStringView v) { t.ValorOutrosCreditos = LerValor(v); }},
};

struct Retorno400 {
    QString codigoBanco;
    std::function<QString()> nomeBanco;  // asked only for the message of another bank's file
    QString naoEhRetorno;                // the message after the file's name
    std::span<const CampoLido<Cabecalho400>> numeroArquivo;  // read after the common header fields
    // A detail is read by `antes`, the common amounts and `depois`, in this order.
    std::span<const CampoLido<TcbTitulo>> antes;
    std::span<const CampoLido<TcbTitulo>> depois;
    bool sacadoOutro = false;            // the payer's inscription kind is set to tiOutro
};

// Fills ACobranca.Titulos with one title per detail of the file.
bool LerRetorno400(const Retorno400 &layout, TcbCobranca &ACobranca, const rtl::TextLines &Retorno);

} // namespace quira::collection::files
