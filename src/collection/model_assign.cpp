// Assign of the address, bank, account, person and assignor: each copies its own list of
// properties, owned parts member by member.

#include "src/collection/banco.h"
#include "src/collection/conta_bancaria.h"
#include "src/collection/endereco.h"
#include "src/collection/pessoa.h"

namespace quira::collection {

void TcbEndereco::Assign(const TcbEndereco &source)
{
    Rua = source.Rua;
    Numero = source.Numero;
    Complemento = source.Complemento;
    Bairro = source.Bairro;
    Cidade = source.Cidade;
    setEstado(source.Estado());
    setCEP(source.CEP());
    EMail = source.EMail;
}

void TcbContaBancaria::Assign(const TcbContaBancaria &source)
{
    Banco.Assign(source.Banco);
    CodigoAgencia = source.CodigoAgencia;
    DigitoAgencia = source.DigitoAgencia;
    PostoAgencia = source.PostoAgencia;
    NumeroConta = source.NumeroConta;
    DigitoConta = source.DigitoConta;
    NomeCliente = source.NomeCliente;
    TipoConta = source.TipoConta;
    UsoBanco = source.UsoBanco;
    TipoContrato = source.TipoContrato;
    NumeroContrato = source.NumeroContrato;
    DigitoContrato = source.DigitoContrato;
}

void TcbPessoa::Assign(const TcbPessoa &source)
{
    TipoInscricao = source.TipoInscricao;
    NumeroCPFCGC = source.NumeroCPFCGC;
    Nome = source.Nome;
    EnderecoCedente = source.EnderecoCedente;
    RazaoSocial = source.RazaoSocial;
    Endereco.Assign(source.Endereco);
    ContaBancaria.Assign(source.ContaBancaria);
}

void TcbCedente::Assign(const TcbCedente &source)
{
    TcbPessoa::Assign(source);
    CodigoConvenio = source.CodigoConvenio;
    CodigoCedente = source.CodigoCedente;
    DigitoCodigoCedente = source.DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = source.LinhaDigitavelRecibPagador;
    Cedente7posicoes = source.Cedente7posicoes;
}

} // namespace quira::collection
