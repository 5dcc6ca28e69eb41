#pragma once
// The frame that the CNAB 400 collection files of Itaú, Indusval and CAIXA share: a
// remittance of header, one detail per title and trailer, and a return of header and
// details ("1") read by position tables.

#include "platform/rtl/text_lines.h"
#include "src/collection/files/registro_titulo.h"

#include <functional>

namespace quira::collection::files {

struct Remessa400 {
    RegistroTitulo header;
    RegistroTitulo detalhe;
    RegistroTitulo trailer;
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

struct Retorno400 {
    QString codigoBanco;
    std::function<QString()> nomeBanco;  // asked only for the message of another bank's file
    QString naoEhRetorno;                // the message after the file's name
    records::Reading<Cabecalho400> numeroArquivo;  // read after the common header fields
    // A detail is read by `antes`, the common amounts and `depois`, in this order.
    records::Reading<TcbTitulo> antes;
    records::Reading<TcbTitulo> depois;
    bool sacadoOutro = false;            // the payer's inscription kind is set to tiOutro
    // Where the trailer counts the records between the header and itself and adds up
    // the titles' amounts (153-165); zeros where the layout's trailer states neither.
    struct {
        int quantidadeDe = 0;
        int quantidadeAte = 0;
        int valorDe = 0;
        int valorAte = 0;
    } totaisTrailer;
};

// Fills ACobranca.Titulos with one title per detail of the file, an answer the file
// repeats once; what the trailer states of the file, and the trailer itself, are held
// against the records (ACobranca.Divergencias).
bool LerRetorno400(const Retorno400 &layout, TcbCobranca &ACobranca, const rtl::TextLines &Retorno);

} // namespace quira::collection::files
