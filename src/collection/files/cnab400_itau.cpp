#include "src/collection/files/cnab400_itau.h"

#include "src/collection/banco_registry.h"
#include "src/collection/cobranca.h"
#include "src/collection/files/codigos_cobranca.h"
#include "src/collection/files/comum.h"
#include "src/collection/files/registro.h"
#include "src/collection/titulo.h"

namespace quira::collection::files {

namespace {

constexpr int kTamanho = 400;

struct Contexto {
    const TcbCobranca &cobranca;
    const TcbTitulo &titulo;
    int sequencia = 0;
    QString ocorrencia;
    QString especie;
    QString nomeBanco;
};

using C = Campo<Contexto>;

const TcbContaBancaria &conta(const Contexto &c) { return c.titulo.Cedente.ContaBancaria; }
QString sequencia(const Contexto &c) { return QString::number(c.sequencia); }

constexpr C kHeader[] = {
    C::Fixo(1, 11, "01REMESSA01"),
    C::Fixo(12, 26, "COBRANCA"),
    C::Numero(27, 30, [](const Contexto &c) { return conta(c).CodigoAgencia; }),
    C::Zeros(31, 32),
    C::Numero(33, 37, [](const Contexto &c) { return conta(c).NumeroConta; }),
    C::Texto(38, 38, [](const Contexto &c) { return conta(c).DigitoConta; }),
    C::Brancos(39, 46),
    C::Texto(47, 76, [](const Contexto &c) { return c.titulo.Cedente.Nome; }),
    C::Numero(77, 79, [](const Contexto &c) { return conta(c).Banco.Codigo(); }),
    C::Texto(80, 94, [](const Contexto &c) { return c.nomeBanco; }),
    C::Exato(95, 100, [](const Contexto &c) { return DataDDMMAA(c.cobranca.DataArquivo.date()); }),
    C::Brancos(101, 394),
    C::Fixo(395, 400, "000001"),
};

constexpr C kDetalhe[] = {
    C::Fixo(1, 1, "1"),
    C::Exato(2, 3, [](const Contexto &c) { return Inscricao2(c.titulo.Cedente.TipoInscricao); }),
    C::Numero(4, 17, [](const Contexto &c) { return c.titulo.Cedente.NumeroCPFCGC; }),
    C::Numero(18, 21, [](const Contexto &c) { return conta(c).CodigoAgencia; }),
    C::Zeros(22, 23),
    C::Numero(24, 28, [](const Contexto &c) { return conta(c).NumeroConta; }),
    C::Texto(29, 29, [](const Contexto &c) { return conta(c).DigitoConta; }),
    C::Brancos(30, 37),
    C::Texto(38, 62, [](const Contexto &c) { return c.titulo.SeuNumero; }),
    C::Numero(63, 70, [](const Contexto &c) { return c.titulo.NossoNumero; }),
    C::Zeros(71, 83),
    C::Numero(84, 86, [](const Contexto &c) { return c.titulo.Carteira; }),
    C::Brancos(87, 107),
    C::Fixo(108, 108, "I"),
    C::Exato(109, 110, [](const Contexto &c) { return c.ocorrencia; }),
    C::Texto(111, 120, [](const Contexto &c) { return c.titulo.NumeroDocumento; }),
    C::Exato(121, 126, [](const Contexto &c) { return DataDDMMAA(c.titulo.DataVencimento); }),
    C::Exato(127, 139, [](const Contexto &c) { return Centavos(c.titulo.ValorDocumento); }),
    C::Numero(140, 142, [](const Contexto &c) { return conta(c).Banco.Codigo(); }),
    C::Zeros(143, 147),
    C::Exato(148, 149, [](const Contexto &c) { return c.especie; }),
    C::Texto(150, 150, [](const Contexto &c) {
        return QString(c.titulo.AceiteDocumento == TAceiteDocumento::adSim ? u'A' : u'N');
    }),
    C::Exato(151, 156, [](const Contexto &c) { return DataDDMMAA(c.titulo.DataDocumento); }),
    C::Brancos(157, 160),
    C::Exato(161, 173, [](const Contexto &c) { return Centavos(c.titulo.ValorMoraJuros); }),
    C::Exato(174, 179, [](const Contexto &c) { return DataDDMMAA(c.titulo.DataDesconto); }),
    C::Exato(180, 192, [](const Contexto &c) { return Centavos(c.titulo.ValorDesconto); }),
    C::Exato(193, 205, [](const Contexto &c) { return Centavos(c.titulo.ValorIOF); }),
    C::Exato(206, 218, [](const Contexto &c) { return Centavos(c.titulo.ValorAbatimento); }),
    C::Exato(219, 220, [](const Contexto &c) { return Inscricao2(c.titulo.Sacado.TipoInscricao); }),
    C::Numero(221, 234, [](const Contexto &c) { return c.titulo.Sacado.NumeroCPFCGC; }),
    C::Texto(235, 264, [](const Contexto &c) { return c.titulo.Sacado.Nome; }),
    C::Brancos(265, 274),
    C::Texto(275, 314, [](const Contexto &c) { return EnderecoCompleto(c.titulo.Sacado); }),
    C::Texto(315, 326, [](const Contexto &c) { return c.titulo.Sacado.Endereco.Bairro; }),
    C::Exato(327, 334, [](const Contexto &c) { return CepNumerico(c.titulo.Sacado); }),
    C::Texto(335, 349, [](const Contexto &c) { return c.titulo.Sacado.Endereco.Cidade; }),
    C::TextoDireita(350, 351, [](const Contexto &c) { return c.titulo.Sacado.Endereco.Estado(); }),
    C::Brancos(352, 394),
    C::Exato(395, 400, sequencia),
};

constexpr C kTrailer[] = {
    C::Fixo(1, 1, "9"),
    C::Brancos(2, 394),
    C::Exato(395, 400, sequencia),
};

// What a detail of the return sets; the header's cedente name and bank come after.
constexpr CampoLido<TcbTitulo> kDetalheLido[] = {
    {2, 3, [](TcbTitulo &t, QStringView v) { t.Cedente.TipoInscricao = InscricaoLida(v, true); }},
    {4, 17, [](TcbTitulo &t, QStringView v) { t.Cedente.NumeroCPFCGC = v.toString(); }},
    {18, 21, [](TcbTitulo &t, QStringView v) { t.Cedente.ContaBancaria.CodigoAgencia = v.toString(); }},
    {24, 28, [](TcbTitulo &t, QStringView v) {
         t.Cedente.ContaBancaria.NumeroConta = v.toString();
         t.Cedente.CodigoCedente = v.toString();
     }},
    {29, 29, [](TcbTitulo &t, QStringView v) {
         t.Cedente.ContaBancaria.DigitoConta = v.toString();
         t.Cedente.DigitoCodigoCedente = v.toString();
     }},
    {38, 62, [](TcbTitulo &t, QStringView v) { t.SeuNumero = v.toString(); }},
    {63, 70, [](TcbTitulo &t, QStringView v) { t.NossoNumero = v.toString(); }},
    {83, 85, [](TcbTitulo &t, QStringView v) { t.Carteira = v.toString(); }},
    {109, 110, [](TcbTitulo &t, QStringView v) { t.TipoOcorrencia = OcorrenciaRetornoItau400(LerInteiro(v)); }},
    {153, 165, [](TcbTitulo &t, QStringView v) { t.ValorDocumento = LerValor(v); }},
    {174, 175, [](TcbTitulo &t, QStringView v) { t.EspecieDocumento = EspecieRetornoItau400(v); }},
    {176, 188, [](TcbTitulo &t, QStringView v) { t.ValorDespesaCobranca = LerValor(v); }},
    {215, 227, [](TcbTitulo &t, QStringView v) { t.ValorIOF = LerValor(v); }},
    {228, 240, [](TcbTitulo &t, QStringView v) { t.ValorAbatimento = LerValor(v); }},
    {241, 253, [](TcbTitulo &t, QStringView v) { t.ValorDesconto = LerValor(v); }},
    {267, 279, [](TcbTitulo &t, QStringView v) { t.ValorMoraJuros = LerValor(v); }},
    {280, 292, [](TcbTitulo &t, QStringView v) { t.ValorOutrosCreditos = LerValor(v); }},
    {296, 301, [](TcbTitulo &t, QStringView v) { t.DataCredito = LerDataDDMMAA(v); }},
    {325, 354, [](TcbTitulo &t, QStringView v) { t.Sacado.Nome = v.toString(); }},
};

struct Cabecalho {
    QString nomeCedente;
    QDate data;
    int numero = 0;
};

constexpr CampoLido<Cabecalho> kHeaderLido[] = {
    {47, 76, [](Cabecalho &h, QStringView v) { h.nomeCedente = v.trimmed().toString(); }},
    {95, 100, [](Cabecalho &h, QStringView v) { h.data = LerDataDDMMAA(v); }},
    {109, 113, [](Cabecalho &h, QStringView v) { h.numero = LerInteiro(v); }},
};

template <class T, size_t N>
std::span<const T> tabela(const T (&t)[N]) { return {t, N}; }

QString montarTitulo(std::span<const C> campos, const Contexto &c)
{
    try {
        return Montar(campos, kTamanho, c);
    } catch (const EConvertError &e) {
        throw EConvertError(e.message() + IdentificacaoTitulo(c.titulo));
    } catch (const Exception &e) {
        throw Exception(e.message() + IdentificacaoTitulo(c.titulo));
    }
}

} // namespace

bool GerarRemessaCnab400Itau(const QString &codigoBanco, TcbCobranca &ACobranca, QStringList &Remessa)
{
    Remessa.clear();
    const QString nomePlugin = DespacharGetNomeBanco(codigoBanco);
    const TcbTitulo &primeiro = *ACobranca.Titulos.Items(0);

    Contexto cabecalho{ACobranca, primeiro};
    cabecalho.nomeBanco = primeiro.Cedente.ContaBancaria.Banco.Nome();
    Remessa.append(Montar(tabela(kHeader), kTamanho, cabecalho));

    for (int i = 0; i < ACobranca.Titulos.Count(); ++i) {
        const TcbTitulo &titulo = *ACobranca.Titulos.Items(i);
        if (BancoDoTitulo(titulo) != codigoBanco)
            throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(codigoBanco, nomePlugin));
        Contexto c{ACobranca, titulo, i + 2};
        const auto ocorrencia = OcorrenciaRemessaItau400(titulo.TipoOcorrencia);
        if (!ocorrencia)
            FalharOcorrencia(titulo);
        c.ocorrencia = *ocorrencia;
        c.especie = EspecieRemessaItau400(titulo.EspecieDocumento);
        Remessa.append(montarTitulo(tabela(kDetalhe), c));
    }

    Contexto fim{ACobranca, primeiro, int(ACobranca.Titulos.Count()) + 2};
    Remessa.append(Montar(tabela(kTrailer), kTamanho, fim));
    return true;
}

bool LerRetornoCnab400Itau(const QString &codigoBanco, TcbCobranca &ACobranca, const QStringList &Retorno)
{
    ACobranca.Titulos.Clear();
    if (Retorno.isEmpty())
        throw Exception(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const QString &primeira = Retorno.first();
    if (Trecho(primeira, 1, 19) != u"02RETORNO01COBRANCA")
        throw Exception(ACobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança"));
    if (Trecho(primeira, 77, 79) != codigoBanco)
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2")
                            .arg(codigoBanco, DespacharGetNomeBanco(codigoBanco)));

    Cabecalho h;
    Ler(tabela(kHeaderLido), primeira, 1, h);
    ACobranca.DataArquivo = h.data.isValid() ? QDateTime(h.data, QTime(0, 0)) : QDateTime();
    ACobranca.NumeroArquivo = h.numero;

    // Every detail counts, the last line's too: a file cut before its trailer keeps
    // the titles it holds. Lines of any other kind (the trailer, blanks) are skipped.
    for (qsizetype i = 1; i < Retorno.size(); ++i) {
        const QString &linha = Retorno.at(i);
        if (!linha.startsWith(u'1'))
            continue;
        TcbTitulo titulo;
        Ler(tabela(kDetalheLido), linha, int(i + 1), titulo);
        titulo.Cedente.Nome = h.nomeCedente;
        titulo.Cedente.ContaBancaria.Banco.setCodigo(codigoBanco);
        titulo.Sacado.TipoInscricao = TTipoInscricao::tiOutro;
        ACobranca.Titulos.Add(titulo);
    }
    return true;
}

bool GerarRemessa341(TcbCobranca &c, QStringList &r) { return GerarRemessaCnab400Itau(QStringLiteral("341"), c, r); }
bool LerRetorno341(TcbCobranca &c, const QStringList &r) { return LerRetornoCnab400Itau(QStringLiteral("341"), c, r); }
bool GerarRemessa653(TcbCobranca &c, QStringList &r) { return GerarRemessaCnab400Itau(QStringLiteral("653"), c, r); }
bool LerRetorno653(TcbCobranca &c, const QStringList &r) { return LerRetornoCnab400Itau(QStringLiteral("653"), c, r); }

} // namespace quira::collection::files
