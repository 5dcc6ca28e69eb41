#pragma once
// A person or company of the collection model (payer, guarantor), and the assignor.

#include "src/collection/compartilhado.h"
#include "src/collection/conta_bancaria.h"
#include "src/collection/endereco.h"
#include "src/collection/enums.h"

#include <QString>

namespace quira::collection {

class TcbPessoa {
public:
    TcbPessoa() = default;
    virtual ~TcbPessoa() = default;
    TcbPessoa &operator=(const TcbPessoa &) = delete;

    void Assign(const TcbPessoa &source);

    TTipoInscricao TipoInscricao = TTipoInscricao::tiPessoaFisica;
    QString NumeroCPFCGC;
    QString Nome;
    QString EnderecoCedente;  // the address as one text, as the boleto prints it
    QString RazaoSocial;
    // Shared with the person it was assigned from until either changes it.
    Compartilhado<TcbEndereco> Endereco;
    Compartilhado<TcbContaBancaria> ContaBancaria;

protected:
    // Copied only when a shared person is changed.
    friend class Compartilhado<TcbPessoa>;
    TcbPessoa(const TcbPessoa &) = default;
};

class TcbCedente : public TcbPessoa {
public:
    TcbCedente() = default;

    // Everything a person copies plus the agreement, assignor and company codes; the
    // company's identification at the bank, which nothing prints or reads, stays the
    // receiver's.
    void Assign(const TcbCedente &source);

    QString CodigoConvenio;
    QString IdentificacaoEmpresa;
    QString CodigoEmpresaBanco;
    QString CodigoCedente;
    QString DigitoCodigoCedente;
    QString LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;  // bank 104: the assignor code has seven positions

private:
    friend class Compartilhado<TcbCedente>;
    TcbCedente(const TcbCedente &) = default;
};

} // namespace quira::collection
