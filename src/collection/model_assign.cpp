// Assign of the address, bank, account, person, assignor and Pix settings: each copies
// what the boleto prints and what the bank plug-ins read, owned parts member by member.

#include "src/collection/banco.h"
#include "src/collection/conta_bancaria.h"
#include "src/collection/emissao_qr_code.h"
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
    // The correspondent bank and the print settings too: the plug-ins read them and the
    // boleto prints them, so a title copied into a list must keep them.
    BancoCorrespondente = source.BancoCorrespondente;
    CodigoAgenciaCorrespondente = source.CodigoAgenciaCorrespondente;
    DigitoAgenciaCorrespondente = source.DigitoAgenciaCorrespondente;
    NumeroContaCorrespondente = source.NumeroContaCorrespondente;
    DigitoContaCorrespondente = source.DigitoContaCorrespondente;
    CIP = source.CIP;
    BoletoResponsabilidade = source.BoletoResponsabilidade;
    ImprimirDigitoBoleto = source.ImprimirDigitoBoleto;
    NossoNumeroRegraPadrao = source.NossoNumeroRegraPadrao;
}

void TcbPessoa::Assign(const TcbPessoa &source)
{
    TipoInscricao = source.TipoInscricao;
    NumeroCPFCGC = source.NumeroCPFCGC;
    Nome = source.Nome;
    EnderecoCedente = source.EnderecoCedente;
    RazaoSocial = source.RazaoSocial;
    Endereco = source.Endereco;
    ContaBancaria = source.ContaBancaria;
}

void TcbCedente::Assign(const TcbCedente &source)
{
    TcbPessoa::Assign(source);
    CodigoConvenio = source.CodigoConvenio;
    CodigoCedente = source.CodigoCedente;
    DigitoCodigoCedente = source.DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = source.LinhaDigitavelRecibPagador;
    Cedente7posicoes = source.Cedente7posicoes;
    CodigoEmpresaBanco = source.CodigoEmpresaBanco;  // bank 653 puts it into the bar code
}

void TEmissaoQrCode::Assign(const TEmissaoQrCode &source)
{
    Gerar = source.Gerar;
    static_cast<TConfiguracaoPix &>(*this) = source;
    static_cast<TValoresCobrancaPix &>(*this) = source;
    ValorAbatimento = source.ValorAbatimento;
    TempoExpiracao = source.TempoExpiracao;
    AlterarValor = source.AlterarValor;
    TXID = source.TXID;
    idLocation = source.idLocation;
    Location = source.Location;
}

} // namespace quira::collection
