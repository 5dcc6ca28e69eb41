#include "src/collection/files/cnab400_caixa.h"

#include "src/collection/files/cnab240_caixa.h"
#include "src/collection/files/cnab400.h"
#include "src/collection/files/codigos_cobranca.h"

namespace quira::collection::files {

namespace {

using namespace campos;
using C = CampoTitulo;

// CAIXA knows the company by its six-digit beneficiary code, not by its account.
constexpr C kHeader[] = {
    C::Fixo(1, 2, "01"),
    C::Texto(3, 9, [](const ContextoTitulo &c) {
        // A test file is marked as one, or the bank would take its titles for real.
        return c.cobranca.TipoMovimento == TTipoMovimento::tmRemessaTeste ? QStringLiteral("REM.TST")
                                                                           : QStringLiteral("REMESSA");
    }),
    C::Fixo(10, 11, "01"),
    C::Fixo(12, 26, "COBRANCA"),
    C::Exato(27, 30, agencia),
    C::Exato(31, 36, codigoCedente),
    C::Brancos(37, 46),
    C::Texto(47, 76, nomeCedente),
    C::Numero(77, 79, codigoBanco),
    C::Fixo(80, 94, "C ECON FEDERAL"),
    C::Exato(95, 100, dataArquivoDDMMAA),
    C::Brancos(101, 389),
    C::Exato(390, 394, [](const ContextoTitulo &c) { return QString::number(c.cobranca.NumeroArquivo); }),
    C::Fixo(395, 400, "000001"),
};

// The days to the protest, or else to the return of the title unpaid.
QString prazo(const ContextoTitulo &c)
{
    return ProtestaAposVencimento(c.titulo) ? DiasProtesto(c.titulo, 99) : DiasBaixa(c.titulo, 99);
}

constexpr C kDetalhe[] = {
    C::Fixo(1, 1, "1"),
    C::Exato(2, 3, inscricaoCedente2),
    C::Numero(4, 17, cpfCedente),
    C::Exato(18, 21, agencia),
    C::Exato(22, 27, codigoCedente),
    C::Exato(28, 29, [](const ContextoTitulo &c) { return EmissaoEntregaCaixa400(c.titulo.EmissaoBoleto); }),
    C::Fixo(30, 31, "00"),               // the interest of the day as the title gives it
    C::Texto(32, 56, seuNumero),
    // All seventeen digits: the first two are the wallet modality the bar code carries.
    C::Numero(57, 73, nossoNumero),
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
    // Protest after the term at 392-393, or return the title unpaid: the layout has no
    // third way.
    C::Exato(157, 158, [](const ContextoTitulo &c) {
        return QString::fromLatin1(ProtestaAposVencimento(c.titulo) ? "01" : "02");
    }),
    C::Zeros(159, 160),
    // The terms the title carries: a command that grants or cancels a rebate is read by
    // its amount.
    C::Exato(161, 173, jurosDia),
    C::Exato(174, 179, descontoAteDDMMAA),
    C::Exato(180, 192, desconto),
    C::Exato(193, 205, iof),
    C::Exato(206, 218, abatimento),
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
    C::Exato(392, 393, prazo),
    C::Fixo(394, 394, "1"),
    C::Exato(395, 400, sequencia),
};

constexpr C kTrailer[] = {
    C::Fixo(1, 1, "9"),
    C::Brancos(2, 394),
    C::Exato(395, 400, sequencia),
};

constexpr Remessa400 kRemessa{tabela(kHeader), tabela(kDetalhe), tabela(kTrailer), true};

// The company by its beneficiary code (a return carries no account), and the command's
// outcome at 109-110 with the reason of a refusal at 80-82.
constexpr CampoLido<TcbTitulo> kDetalheLido[] = {
    {2, 3, [](TcbTitulo &t, QStringView v) { DefinirInscricaoCedente(t, InscricaoLida(v, true)); }},
    {4, 17, [](TcbTitulo &t, QStringView v) { DefinirCedente(t, &TcbCedente::NumeroCPFCGC, v); }},
    {18, 21, [](TcbTitulo &t, QStringView v) { DefinirConta(t, &TcbContaBancaria::CodigoAgencia, v); }},
    {22, 27, [](TcbTitulo &t, QStringView v) { DefinirCedente(t, &TcbCedente::CodigoCedente, v); }},
    {32, 56, [](TcbTitulo &t, QStringView v) { t.SeuNumero = v.toString(); }},
    {57, 73, [](TcbTitulo &t, QStringView v) { t.NossoNumero = v.toString(); }},
    {80, 82, [](TcbTitulo &t, QStringView v) { t.MotivoRejeicaoComando = v.toString(); }},
    {107, 108, [](TcbTitulo &t, QStringView v) { t.Carteira = v.toString(); }},
    {109, 110, [](TcbTitulo &t, QStringView v) { t.TipoOcorrencia = OcorrenciaRetornoCaixa400(LerInteiro(v)); }},
    {153, 165, [](TcbTitulo &t, QStringView v) { t.ValorDocumento = LerValor(v); }},
};

constexpr CampoLido<TcbTitulo> kDetalheLidoFim[] = {
    {294, 299, [](TcbTitulo &t, QStringView v) { t.DataCredito = LerDataDDMMAA(v); }},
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
    });
    return true;
}

bool LerRetornoCaixaCnab400(TcbCobranca &ACobranca, const rtl::TextLines &Retorno)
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
