#pragma once
// The account through which the assignor collects.

#include "src/collection/banco.h"
#include "src/collection/compartilhado.h"

#include <QString>

namespace quira::collection {

class TcbContaBancaria {
public:
    TcbContaBancaria() = default;
    TcbContaBancaria &operator=(const TcbContaBancaria &) = delete;

    // Copies every property: the plug-ins read the correspondent bank and the print
    // settings, and the boleto prints CIP and responsibility.
    void Assign(const TcbContaBancaria &source);

    TcbBanco Banco;
    QString CodigoAgencia;
    QString DigitoAgencia;
    QString PostoAgencia;
    QString NumeroConta;
    QString DigitoConta;
    QString BancoCorrespondente;
    QString CodigoAgenciaCorrespondente;
    QString DigitoAgenciaCorrespondente;
    QString NumeroContaCorrespondente;
    QString DigitoContaCorrespondente;
    QString CIP;
    QString NomeCliente;
    QString TipoConta;
    QString UsoBanco;
    QString TipoContrato;
    QString NumeroContrato;
    QString DigitoContrato;
    int ImprimirDigitoBoleto = 0;    // 1: the boleto prints the nosso número with its digit
    int NossoNumeroRegraPadrao = 0;  // 1: bank 237 shows its three-position portfolio
    QString BoletoResponsabilidade;

private:
    // Copied only when a shared account is changed.
    friend class Compartilhado<TcbContaBancaria>;
    TcbContaBancaria(const TcbContaBancaria &) = default;
};

} // namespace quira::collection
