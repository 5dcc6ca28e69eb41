#include "src/collection/files/cnab400_caixa.h"

#include "src/collection/cobranca.h"
#include "src/collection/files/cnab240_caixa.h"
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
    QString digitoNossoNumero;
};

using C = Campo<Contexto>;

const TcbContaBancaria &conta(const Contexto &c) { return c.titulo.Cedente.ContaBancaria; }
QString sequencia(const Contexto &c) { return QString::number(c.sequencia); }

constexpr C kHeader[] = {
    C::Fixo(1, 11, "01REMESSA01"),
    C::Fixo(12, 26, "COBRANCA"),
    C::Numero(27, 30, [](const Contexto &c) { return conta(c).CodigoAgencia; }),
    C::Numero(31, 41, [](const Contexto &c) { return conta(c).NumeroConta; }),
    C::Texto(42, 42, [](const Contexto &c) { return conta(c).DigitoConta; }),
    C::Brancos(43, 46),
    C::Texto(47, 76, [](const Contexto &c) { return c.titulo.Cedente.Nome; }),
    C::Numero(77, 79, [](const Contexto &c) { return conta(c).Banco.Codigo(); }),
    C::Fixo(80, 94, "C ECON FEDERAL"),
    C::Exato(95, 100, [](const Contexto &c) { return DataDDMMAA(c.cobranca.DataArquivo.date()); }),
    C::Brancos(101, 389),
    C::Exato(390, 394, [](const Contexto &c) { return QString::number(c.cobranca.NumeroArquivo); }),
    C::Fixo(395, 400, "000001"),
};

constexpr C kDetalhe[] = {
    C::Fixo(1, 1, "1"),
    C::Exato(2, 3, [](const Contexto &c) { return Inscricao2(c.titulo.Cedente.TipoInscricao); }),
    C::Numero(4, 17, [](const Contexto &c) { return c.titulo.Cedente.NumeroCPFCGC; }),
    C::Numero(18, 21, [](const Contexto &c) { return conta(c).CodigoAgencia; }),
    C::Numero(22, 32, [](const Contexto &c) { return conta(c).NumeroConta; }),
    C::Texto(33, 33, [](const Contexto &c) { return conta(c).DigitoConta; }),
    C::Brancos(34, 35),
    C::Fixo(36, 37, "00"),
    C::Texto(38, 62, [](const Contexto &c) { return c.titulo.SeuNumero; }),
    C::Numero(63, 72, [](const Contexto &c) { return c.titulo.NossoNumero; }),
    C::Numero(73, 73, [](const Contexto &c) { return c.digitoNossoNumero; }),
    C::Brancos(74, 76),
    // Every instruction line followed by a line break, which Formatar turns into blanks.
    C::Texto(77, 106, [](const Contexto &c) {
        QString texto;
        for (const QString &l : c.titulo.Instrucoes)
            texto += l + QStringLiteral("\r\n");
        return texto;
    }),
    C::Numero(107, 108, [](const Contexto &c) { return c.titulo.Carteira; }),
    C::Exato(109, 110, [](const Contexto &c) { return c.ocorrencia; }),
    C::Texto(111, 120, [](const Contexto &c) { return c.titulo.SeuNumero; }),
    C::Exato(121, 126, [](const Contexto &c) { return DataDDMMAA(c.titulo.DataVencimento); }),
    C::Exato(127, 139, [](const Contexto &c) { return Centavos(c.titulo.ValorDocumento); }),
    C::Numero(140, 142, [](const Contexto &c) { return conta(c).Banco.Codigo(); }),
    C::Zeros(143, 147),
    C::Fixo(148, 149, "09"),
    C::Fixo(150, 150, "N"),
    C::Exato(151, 156, [](const Contexto &c) { return DataDDMMAA(c.titulo.DataDocumento); }),
    C::Brancos(157, 160),
    C::Zeros(161, 173),
    C::Zeros(174, 179),
    C::Zeros(180, 192),
    C::Zeros(193, 205),
    C::Zeros(206, 218),
    C::Exato(219, 220, [](const Contexto &c) { return Inscricao2(c.titulo.Sacado.TipoInscricao); }),
    C::Numero(221, 234, [](const Contexto &c) { return c.titulo.Sacado.NumeroCPFCGC; }),
    C::Texto(235, 274, [](const Contexto &c) { return c.titulo.Sacado.Nome; }),
    C::Texto(275, 314, [](const Contexto &c) { return EnderecoCompleto(c.titulo.Sacado); }),
    C::Texto(315, 326, [](const Contexto &c) { return c.titulo.Sacado.Endereco.Bairro; }),
    C::Exato(327, 334, [](const Contexto &c) { return CepNumerico(c.titulo.Sacado); }),
    C::Texto(335, 349, [](const Contexto &c) { return c.titulo.Sacado.Endereco.Cidade; }),
    C::TextoDireita(350, 351, [](const Contexto &c) { return c.titulo.Sacado.Endereco.Estado(); }),
    C::Zeros(352, 357),
    C::Zeros(358, 367),
    C::Brancos(368, 389),
    C::Fixo(390, 391, "00"),
    C::Fixo(392, 393, "00"),
    C::Fixo(394, 394, "1"),
    C::Exato(395, 400, sequencia),
};

constexpr C kTrailer[] = {
    C::Fixo(1, 1, "9"),
    C::Brancos(2, 394),
    C::Exato(395, 400, sequencia),
};

constexpr CampoLido<TcbTitulo> kDetalheLido[] = {
    {2, 3, [](TcbTitulo &t, QStringView v) { t.Cedente.TipoInscricao = InscricaoLida(v, true); }},
    {4, 17, [](TcbTitulo &t, QStringView v) { t.Cedente.NumeroCPFCGC = v.toString(); }},
    {18, 21, [](TcbTitulo &t, QStringView v) { t.Cedente.ContaBancaria.CodigoAgencia = v.toString(); }},
    {22, 32, [](TcbTitulo &t, QStringView v) { t.Cedente.ContaBancaria.NumeroConta = v.toString(); }},
    {33, 33, [](TcbTitulo &t, QStringView v) { t.Cedente.ContaBancaria.DigitoConta = v.toString(); }},
    {38, 62, [](TcbTitulo &t, QStringView v) { t.SeuNumero = v.toString(); }},
    {63, 72, [](TcbTitulo &t, QStringView v) { t.NossoNumero = v.toString(); }},
    {80, 82, [](TcbTitulo &t, QStringView v) {
         t.TipoOcorrencia = OcorrenciaRetornoCaixa400(LerInteiro(v));
         t.MotivoRejeicaoComando = v.toString();
     }},
    {107, 108, [](TcbTitulo &t, QStringView v) { t.Carteira = v.toString(); }},
    {153, 165, [](TcbTitulo &t, QStringView v) { t.ValorDocumento = LerValor(v); }},
    {176, 188, [](TcbTitulo &t, QStringView v) { t.ValorDespesaCobranca = LerValor(v); }},
    {215, 227, [](TcbTitulo &t, QStringView v) { t.ValorIOF = LerValor(v); }},
    {228, 240, [](TcbTitulo &t, QStringView v) { t.ValorAbatimento = LerValor(v); }},
    {241, 253, [](TcbTitulo &t, QStringView v) { t.ValorDesconto = LerValor(v); }},
    {267, 279, [](TcbTitulo &t, QStringView v) { t.ValorMoraJuros = LerValor(v); }},
    {280, 292, [](TcbTitulo &t, QStringView v) { t.ValorOutrosCreditos = LerValor(v); }},
    {294, 299, [](TcbTitulo &t, QStringView v) { t.DataCredito = LerDataDDMMAA(v); }},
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
    {390, 394, [](Cabecalho &h, QStringView v) { h.numero = LerInteiro(v); }},
};

template <class T, size_t N>
std::span<const T> tabela(const T (&t)[N]) { return {t, N}; }

QString montar(std::span<const C> campos, const Contexto &c)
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

bool GerarRemessaCaixaCnab400(TcbCobranca &ACobranca, QStringList &Remessa)
{
    Remessa.clear();
    const TcbTitulo &primeiro = *ACobranca.Titulos.Items(0);
    Contexto cabecalho{ACobranca, primeiro};
    Remessa.append(montar(tabela(kHeader), cabecalho));

    for (int i = 0; i < ACobranca.Titulos.Count(); ++i) {
        const TcbTitulo &titulo = *ACobranca.Titulos.Items(i);
        if (BancoDoTitulo(titulo) != u"104")
            throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2")
                                .arg(QStringLiteral("104"), QString::fromUtf8(kNomeCaixa)));
        // Each title carries its own command; one the bank has no code for is refused
        // rather than sent as a new entry.
        const auto ocorrencia = OcorrenciaRemessaCaixa400(titulo.TipoOcorrencia);
        if (!ocorrencia)
            FalharOcorrencia(titulo);
        Contexto c{ACobranca, titulo, i + 2, *ocorrencia, titulo.DigitoNossoNumero()};
        Remessa.append(montar(tabela(kDetalhe), c));
    }

    Contexto fim{ACobranca, primeiro, int(ACobranca.Titulos.Count()) + 2};
    Remessa.append(montar(tabela(kTrailer), fim));
    return true;
}

bool LerRetornoCaixaCnab400(TcbCobranca &ACobranca, const QStringList &Retorno)
{
    ACobranca.Titulos.Clear();
    ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
    if (Retorno.isEmpty())
        throw Exception(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const QString &primeira = Retorno.first();
    if (Trecho(primeira, 1, 19) != u"02RETORNO01COBRANCA")
        throw Exception(ACobranca.NomeArquivo
                        + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    if (Trecho(primeira, 77, 79) != u"104")
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2")
                            .arg(QStringLiteral("104"), QString::fromUtf8(kNomeCaixa)));

    Cabecalho h;
    Ler(tabela(kHeaderLido), primeira, 1, h);
    ACobranca.DataArquivo = h.data.isValid() ? QDateTime(h.data, QTime(0, 0)) : QDateTime();
    ACobranca.NumeroArquivo = h.numero;

    // Every detail counts, the last line's too; other lines are skipped.
    for (qsizetype i = 1; i < Retorno.size(); ++i) {
        const QString &linha = Retorno.at(i);
        if (!linha.startsWith(u'1'))
            continue;
        TcbTitulo titulo;
        Ler(tabela(kDetalheLido), linha, int(i + 1), titulo);
        titulo.Cedente.Nome = h.nomeCedente;
        titulo.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("104"));
        ACobranca.Titulos.Add(titulo);
    }
    return true;
}

} // namespace quira::collection::files
