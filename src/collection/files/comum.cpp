/*
 * Builds the small texts that a collection file needs from a title or payer, reads inscription
 * codes back, and raises the failures that name a title or a bank. The term helpers work in steps:
 * a date test decides whether there is a term at all, the days are counted from the due date, and
 * diasQueCabem refuses a count above the caller's limit. Nothing is kept between calls.
 */
#include "src/collection/files/comum.h"

#include "src/collection/field_format.h"
#include "src/collection/titulo.h"

namespace quira::collection::files {

QString IdentificacaoTitulo(const TcbTitulo &titulo)
{
    return QStringLiteral(" - Nosso número: %1 / Seu número: %2").arg(titulo.NossoNumero, titulo.SeuNumero);
}

void FalharOcorrencia(const TcbTitulo &titulo)
{
    throw Exception(QStringLiteral("Ocorrência inválida em remessa") + IdentificacaoTitulo(titulo));
}

void ConferirRetornoNaoVazio(const rtl::TextLines &Retorno)
{
    if (Retorno.isEmpty())
        throw Exception(QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

void FalharRetornoDeOutroBanco(const QString &codigo, const QString &nome)
{
    throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(codigo, nome));
}

QString EnderecoCompleto(const TcbPessoa &pessoa)
{
    const TcbEndereco &e = pessoa.Endereco;
    // The two separators are added whatever the parts hold, so an empty number leaves two spaces
    // in a row.
    return e.Rua + u' ' + e.Numero + u' ' + e.Complemento;
}

QString CepNumerico(const TcbPessoa &pessoa)
{
    QString digitos;
    for (QChar c : pessoa.Endereco->CEP())
        if (c.isDigit())
            digitos += c;
    // "1310-100" loses its hyphen, leaving seven digits, and comes out as "01310100".
    return Formatar(digitos, 8, false, u'0');
}

QString Inscricao2(TTipoInscricao tipo)
{
    switch (tipo) {
    case TTipoInscricao::tiPessoaFisica: return QStringLiteral("01");
    case TTipoInscricao::tiPessoaJuridica: return QStringLiteral("02");
    case TTipoInscricao::tiOutro: break;
    }
    // Reached by tiOutro and by a value outside the enumeration.
    return QStringLiteral("03");
}

QString Inscricao1(TTipoInscricao tipo, const char *outro)
{
    switch (tipo) {
    case TTipoInscricao::tiPessoaFisica: return QStringLiteral("1");
    case TTipoInscricao::tiPessoaJuridica: return QStringLiteral("2");
    case TTipoInscricao::tiOutro: break;
    }
    return QString::fromLatin1(outro);
}

TTipoInscricao InscricaoLida(QStringView codigo, bool doisDigitos)
{
    // The width must match the field: "1" read with doisDigitos matches neither code and gives
    // tiOutro, as blanks do.
    if (codigo == (doisDigitos ? u"01" : u"1"))
        return TTipoInscricao::tiPessoaFisica;
    if (codigo == (doisDigitos ? u"02" : u"2"))
        return TTipoInscricao::tiPessoaJuridica;
    return TTipoInscricao::tiOutro;
}

bool ProtestaAposVencimento(const TcbTitulo &t)
{
    // The comparison is strict, so a protest on the due date itself counts as none. The validity
    // checks matter because a null QDate orders before real dates.
    return t.DataProtesto.isValid() && t.DataVencimento.isValid() && t.DataProtesto > t.DataVencimento;
}

bool BaixaAposVencimento(const TcbTitulo &t)
{
    return t.DataBaixa.isValid() && t.DataVencimento.isValid() && t.DataBaixa > t.DataVencimento;
}

namespace {

// A count that does not fit its field would tell the bank another term, so it is
// refused (the caller names the title).
QString diasQueCabem(qint64 dias, int maximo, const char *prazo)
{
    if (dias > maximo)
        throw Exception(QStringLiteral("O prazo de %1 de %2 dias não cabe no arquivo (no máximo %3 dias)")
                            .arg(QString::fromUtf8(prazo)).arg(dias).arg(maximo));
    return QString::number(dias);
}

} // namespace

QString DiasProtesto(const TcbTitulo &t, int maximo)
{
    // The test comes first, so daysTo is at least 1 here: due on 10 March with protest on 15 March
    // gives "5".
    return ProtestaAposVencimento(t) ? diasQueCabem(t.DataVencimento.daysTo(t.DataProtesto), maximo, "protesto")
                                     : QString();
}

QString DiasBaixa(const TcbTitulo &t, int maximo)
{
    return BaixaAposVencimento(t) ? diasQueCabem(t.DataVencimento.daysTo(t.DataBaixa), maximo, "baixa") : QString();
}

QString BancoDoTitulo(const TcbTitulo &titulo)
{
    return Formatar(titulo.Cedente->ContaBancaria->Banco.Codigo(), 3, false, u'0');
}

} // namespace quira::collection::files
