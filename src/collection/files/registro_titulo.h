#pragma once
// What the record tables of the collection layouts read: the collection, the title of
// the record (the first one for headers and trailers), the record's sequence and what
// the layout worked out for the title; and the fields that several layouts take from
// them in the same way.

#include "src/collection/cobranca.h"
#include "src/collection/files/comum.h"
#include "src/collection/files/registro.h"
#include "src/collection/titulo.h"

#include <utility>

namespace quira::collection::files {

struct ContextoTitulo {
    const TcbCobranca &cobranca;
    const TcbTitulo &titulo;
    int sequencia = 0;           // of the record in the file, or of the segment in the batch
    QString ocorrencia;          // the layout's code for the title's command
    QString especie;             // the layout's code for the kind of document
    QString nomeBanco;
    int titulos = 0;             // in the file
    rtl::Currency valorTitulos;  // the face values of the file's titles together
};

// A layout's tables are written with `using F = records::Makers<ContextoTitulo>`, and
// its records with PrepararTexto as their character rule.
using CampoTitulo = records::Field<ContextoTitulo>;
using RegistroTitulo = records::Record<ContextoTitulo>;

// What a return's detail says of the assignor is set only where it differs from the
// assignor the title already holds (the previous title's), so that the titles of one
// file keep sharing one assignor while they read the same.
inline void DefinirCedente(TcbTitulo &t, QString TcbCedente::*campo, QStringView v)
{
    if ((*std::as_const(t.Cedente)).*campo != v)
        (*t.Cedente).*campo = v.toString();
}
inline void DefinirConta(TcbTitulo &t, QString TcbContaBancaria::*campo, QStringView v)
{
    if ((*std::as_const(t.Cedente)->ContaBancaria).*campo != v)
        (*t.Cedente->ContaBancaria).*campo = v.toString();
}
inline void DefinirInscricaoCedente(TcbTitulo &t, TTipoInscricao tipo)
{
    if (std::as_const(t.Cedente)->TipoInscricao != tipo)
        t.Cedente->TipoInscricao = tipo;
}
// `codigo` as TcbBanco keeps it (three digits).
inline void DefinirBancoCedente(TcbTitulo &t, const QString &codigo)
{
    if (std::as_const(t.Cedente)->ContaBancaria->Banco.Codigo() != codigo)
        t.Cedente->ContaBancaria->Banco.setCodigo(codigo);
}

// Montar, with a failure naming the title (" - Nosso número: ... / Seu número: ...").
QString MontarDoTitulo(const RegistroTitulo &registro, const ContextoTitulo &c);

namespace campos {

inline const TcbContaBancaria &conta(const ContextoTitulo &c) { return c.titulo.Cedente->ContaBancaria; }
inline QString sequencia(const ContextoTitulo &c) { return QString::number(c.sequencia); }
inline QString ocorrencia(const ContextoTitulo &c) { return c.ocorrencia; }
inline QString agencia(const ContextoTitulo &c) { return conta(c).CodigoAgencia; }
inline QString numeroConta(const ContextoTitulo &c) { return conta(c).NumeroConta; }
inline QString digitoConta(const ContextoTitulo &c) { return conta(c).DigitoConta; }
inline QString digitoAgencia(const ContextoTitulo &c) { return conta(c).DigitoAgencia; }
inline QString codigoCedente(const ContextoTitulo &c) { return c.titulo.Cedente->CodigoCedente; }
inline QString codigoBanco(const ContextoTitulo &c) { return conta(c).Banco.Codigo(); }
inline QString nomeCedente(const ContextoTitulo &c) { return c.titulo.Cedente->Nome; }
inline QString cpfCedente(const ContextoTitulo &c) { return c.titulo.Cedente->NumeroCPFCGC; }
inline QString inscricaoCedente2(const ContextoTitulo &c) { return Inscricao2(c.titulo.Cedente->TipoInscricao); }
inline QString dataArquivoDDMMAA(const ContextoTitulo &c) { return DataDDMMAA(c.cobranca.DataArquivo.date()); }
inline QString seuNumero(const ContextoTitulo &c) { return c.titulo.SeuNumero; }
inline QString nossoNumero(const ContextoTitulo &c) { return c.titulo.NossoNumero; }
inline QString carteira(const ContextoTitulo &c) { return c.titulo.Carteira; }
inline QString valorDocumento(const ContextoTitulo &c) { return Centavos(c.titulo.ValorDocumento); }
inline QString vencimentoDDMMAA(const ContextoTitulo &c) { return DataDDMMAA(c.titulo.DataVencimento); }
inline QString emissaoDDMMAA(const ContextoTitulo &c) { return DataDDMMAA(c.titulo.DataDocumento); }
inline QString jurosDia(const ContextoTitulo &c) { return Centavos(c.titulo.ValorMoraJuros); }
inline QString descontoAteDDMMAA(const ContextoTitulo &c) { return DataDDMMAA(c.titulo.DataDesconto); }
inline QString desconto(const ContextoTitulo &c) { return Centavos(c.titulo.ValorDesconto); }
inline QString iof(const ContextoTitulo &c) { return Centavos(c.titulo.ValorIOF); }
inline QString abatimento(const ContextoTitulo &c) { return Centavos(c.titulo.ValorAbatimento); }
inline QString aceite(const ContextoTitulo &c)
{
    return QString(c.titulo.AceiteDocumento == TAceiteDocumento::adSim ? u'A' : u'N');
}
inline QString inscricaoSacado2(const ContextoTitulo &c) { return Inscricao2(c.titulo.Sacado.TipoInscricao); }
inline QString cpfSacado(const ContextoTitulo &c) { return c.titulo.Sacado.NumeroCPFCGC; }
inline QString nomeSacado(const ContextoTitulo &c) { return c.titulo.Sacado.Nome; }
inline QString enderecoSacado(const ContextoTitulo &c) { return EnderecoCompleto(c.titulo.Sacado); }
inline QString bairroSacado(const ContextoTitulo &c) { return c.titulo.Sacado.Endereco->Bairro; }
inline QString cepSacado(const ContextoTitulo &c) { return CepNumerico(c.titulo.Sacado); }
inline QString cidadeSacado(const ContextoTitulo &c) { return c.titulo.Sacado.Endereco->Cidade; }
inline QString estadoSacado(const ContextoTitulo &c) { return c.titulo.Sacado.Endereco->Estado(); }

} // namespace campos

} // namespace quira::collection::files
