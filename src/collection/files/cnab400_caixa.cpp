#include "src/collection/files/cnab400_caixa.h"

#include "src/collection/files/cnab240_caixa.h"
#include "src/collection/files/cnab400.h"
#include "src/collection/files/codigos_cobranca.h"

namespace quira::collection::files {

namespace {

using namespace campos;
using C = CampoTitulo;

constexpr C kHeader[] = {
    C::Fixo(1, 11, "01REMESSA01"),
    C::Fixo(12, 26, "COBRANCA"),
    C::Numero(27, 30, agencia),
    C::Numero(31, 41, numeroConta),
    C::Texto(42, 42, digitoConta),
    C::Brancos(43, 46),
    C::Texto(47, 76, nomeCedente),
    C::Numero(77, 79, codigoBanco),
    C::Fixo(80, 94, "C ECON FEDERAL"),
    C::Exato(95, 100, dataArquivoDDMMAA),
    C::Brancos(101, 389),
    C::Exato(390, 394, [](const ContextoTitulo &c) { return QString::number(c.cobranca.NumeroArquivo); }),
    C::Fixo(395, 400, "000001"),
};

constexpr C kDetalhe[] = {
    C::Fixo(1, 1, "1"),
    C::Exato(2, 3, inscricaoCedente2),
    C::Numero(4, 17, cpfCedente),
    C::Numero(18, 21, agencia),
    C::Numero(22, 32, numeroConta),
    C::Texto(33, 33, digitoConta),
    C::Brancos(34, 35),
    C::Fixo(36, 37, "00"),
    C::Texto(38, 62, seuNumero),
    C::Numero(63, 72, nossoNumero),
    C::Numero(73, 73, [](const ContextoTitulo &c) { return c.digitoNossoNumero; }),
    C::Brancos(74, 76),
    // Every instruction line followed by a line break, which Formatar turns into blanks.
    C::Texto(77, 106, [](const ContextoTitulo &c) {
        QString texto;
        for (const QString &l : c.titulo.Instrucoes)
            texto += l + QStringLiteral("\r\n");
        return texto;
    }),
    C::Numero(107, 108, carteira),
    C::Exato(109, 110, ocorrencia),
    C::Texto(111, 120, seuNumero),
    C::Exato(121, 126, vencimentoDDMMAA),
    C::Exato(127, 139, valorDocumento),
    C::Numero(140, 142, codigoBanco),
    C::Zeros(143, 147),
    C::Fixo(148, 149, "09"),
    C::Fixo(150, 150, "N"),
    C::Exato(151, 156, emissaoDDMMAA),
    C::Brancos(157, 160),
    C::Zeros(161, 173),
    C::Zeros(174, 179),
    C::Zeros(180, 192),
    C::Zeros(193, 205),
    C::Zeros(206, 218),
    C::Exato(219, 220, inscricaoSacado2),
    C::Numero(221, 234, cpfSacado),
    C::Texto(235, 274, nomeSacado),
    C::Texto(275, 314, enderecoSacado),
    C::Texto(315, 326, bairroSacado),
    C::Exato(327, 334, cepSacado),
    C::Texto(335, 349, cidadeSacado),
    C::TextoDireita(350, 351, estadoSacado),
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

constexpr Remessa400 kRemessa{tabela(kHeader), tabela(kDetalhe), tabela(kTrailer), true};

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
};

constexpr CampoLido<TcbTitulo> kDetalheLidoFim[] = {
    {294, 299, [](TcbTitulo &t, QStringView v) { t.DataCredito = LerDataDDMMAA(v); }},
    {325, 354, [](TcbTitulo &t, QStringView v) { t.Sacado.Nome = v.toString(); }},
};

constexpr CampoLido<Cabecalho400> kNumeroArquivoLido[] = {
    {390, 394, [](Cabecalho400 &h, QStringView v) { h.numero = LerInteiro(v); }},
};

} // namespace

bool GerarRemessaCaixaCnab400(TcbCobranca &ACobranca, QStringList &Remessa)
{
    GerarRemessa400(kRemessa, ACobranca, Remessa, {}, [](ContextoTitulo &c) {
        if (BancoDoTitulo(c.titulo) != u"104")
            throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2")
                                .arg(QStringLiteral("104"), QString::fromUtf8(kNomeCaixa)));
        // Each title carries its own command; one the bank has no code for is refused
        // rather than sent as a new entry.
        const auto ocorrencia = OcorrenciaRemessaCaixa400(c.titulo.TipoOcorrencia);
        if (!ocorrencia)
            FalharOcorrencia(c.titulo);
        c.ocorrencia = *ocorrencia;
        c.digitoNossoNumero = c.titulo.DigitoNossoNumero();
    });
    return true;
}

bool LerRetornoCaixaCnab400(TcbCobranca &ACobranca, const QStringList &Retorno)
{
    ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
    const Retorno400 layout{
        QStringLiteral("104"),
        [] { return QString::fromUtf8(kNomeCaixa); },
        QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"),
        tabela(kNumeroArquivoLido),
        tabela(kDetalheLido),
        tabela(kDetalheLidoFim),
    };
    return LerRetorno400(layout, ACobranca, Retorno);
}

} // namespace quira::collection::files
