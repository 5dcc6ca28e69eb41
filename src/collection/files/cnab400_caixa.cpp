#include "src/collection/files/cnab400_caixa.h"

#include "src/collection/files/cnab240_caixa.h"
#include "src/collection/files/cnab400.h"
#include "src/collection/files/codigos_cobranca.h"
#include "src/collection/files/natureza_ocorrencia.h"

#include <algorithm>

namespace quira::collection::files {

namespace {

using namespace campos;
using F = records::Makers<ContextoTitulo>;

// CAIXA knows the company by its six-digit beneficiary code, not by its account.
constexpr CampoTitulo kHeaderCampos[] = {
    F::constant(1, 2, "01"),
    F::text(3, 9, [](const ContextoTitulo &c) {
        // A test file is marked as one, or the bank would take its titles for real.
        return c.cobranca.TipoMovimento == TTipoMovimento::tmRemessaTeste ? QStringLiteral("REM.TST")
                                                                           : QStringLiteral("REMESSA");
    }),
    F::constant(10, 11, "01"),
    F::constant(12, 26, "COBRANCA"),
    F::number(27, 30, agencia, Exato),
    F::number(31, 36, codigoCedente, Exato),
    F::blanks(37, 46),
    F::text(47, 76, nomeCedente),
    F::number(77, 79, codigoBanco),
    F::constant(80, 94, "C ECON FEDERAL"),
    F::date(95, 100, dataArquivoDDMMAA, Exato),
    F::blanks(101, 389),
    F::number(390, 394, [](const ContextoTitulo &c) { return QString::number(c.cobranca.NumeroArquivo); }, Exato),
    F::constant(395, 400, "000001"),
};
constexpr RegistroTitulo kHeader{"header da remessa CAIXA CNAB 400", 400, kHeaderCampos, PrepararTexto};

// The days to the protest, or else to the return of the title unpaid.
QString prazo(const ContextoTitulo &c)
{
    return ProtestaAposVencimento(c.titulo) ? DiasProtesto(c.titulo, 99) : DiasBaixa(c.titulo, 99);
}

constexpr CampoTitulo kDetalheCampos[] = {
    F::constant(1, 1, "1"),
    F::number(2, 3, inscricaoCedente2, Exato),
    F::number(4, 17, cpfCedente),
    F::number(18, 21, agencia, Exato),
    F::number(22, 27, codigoCedente, Exato),
    F::number(28, 29, [](const ContextoTitulo &c) { return EmissaoEntregaCaixa400(c.titulo.EmissaoBoleto); }, Exato),
    F::constant(30, 31, "00"),               // the interest of the day as the title gives it
    F::text(32, 56, seuNumero),
    // All seventeen digits: the first two are the wallet modality the bar code carries.
    F::number(57, 73, nossoNumero),
    F::blanks(74, 76),
    // Every instruction line followed by a line break, which Formatar turns into blanks.
    F::text(77, 106, [](const ContextoTitulo &c) {
        QString texto;
        for (const QString &l : c.titulo.Instrucoes)
            texto += l + QStringLiteral("\r\n");
        return texto;
    }),
    F::number(107, 108, carteira),
    F::number(109, 110, ocorrencia, Exato),
    F::text(111, 120, seuNumero),
    F::date(121, 126, vencimentoDDMMAA, Exato),
    F::amount(127, 139, valorDocumento, Exato),
    F::number(140, 142, codigoBanco),
    F::zeros(143, 147),
    F::constant(148, 149, "09"),
    F::constant(150, 150, "N"),
    F::date(151, 156, emissaoDDMMAA, Exato),
    // Protest after the term at 392-393, or return the title unpaid: the layout has no
    // third way.
    F::number(157, 158, [](const ContextoTitulo &c) {
        return QString::fromLatin1(ProtestaAposVencimento(c.titulo) ? "01" : "02");
    }, Exato),
    F::zeros(159, 160),
    // The terms the title carries: a command that grants or cancels a rebate is read by
    // its amount.
    F::amount(161, 173, jurosDia, Exato),
    F::date(174, 179, descontoAteDDMMAA, Exato),
    F::amount(180, 192, desconto, Exato),
    F::amount(193, 205, iof, Exato),
    F::amount(206, 218, abatimento, Exato),
    F::number(219, 220, inscricaoSacado2, Exato),
    F::number(221, 234, cpfSacado),
    F::text(235, 274, nomeSacado),
    F::text(275, 314, enderecoSacado),
    F::text(315, 326, bairroSacado),
    F::number(327, 334, cepSacado, Exato),
    F::text(335, 349, cidadeSacado),
    F::text(350, 351, estadoSacado).alignedRight(),
    F::zeros(352, 357),
    F::zeros(358, 367),
    F::blanks(368, 389),
    F::constant(390, 391, "00"),
    F::number(392, 393, prazo, Exato),
    F::constant(394, 394, "1"),
    F::number(395, 400, sequencia, Exato),
};
constexpr RegistroTitulo kDetalhe{"detalhe da remessa CAIXA CNAB 400", 400, kDetalheCampos, PrepararTexto};

constexpr CampoTitulo kTrailerCampos[] = {
    F::constant(1, 1, "9"),
    F::blanks(2, 394),
    F::number(395, 400, sequencia, Exato),
};
constexpr RegistroTitulo kTrailer{"trailer da remessa CAIXA CNAB 400", 400, kTrailerCampos, PrepararTexto};

constexpr Remessa400 kRemessa{kHeader, kDetalhe, kTrailer, true};

// The company by its beneficiary code (a return carries no account), and the command's
// outcome at 109-110 with the reason of a refusal at 80-82.
constexpr records::ReadField<TcbTitulo> kDetalheLidoCampos[] = {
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
constexpr records::Reading<TcbTitulo> kDetalheLido{"detalhe do retorno CAIXA CNAB 400", kDetalheLidoCampos};

// The motive the report shows is what the occurrence is: a refusal's reason at 80-82, a
// payment's or write-off's channel at 189-191; a code of zeros states none.
QString motivoCaixa400(const TcbTitulo &t, QStringView canal)
{
    const NaturezaOcorrencia natureza = NaturezaDe(t.TipoOcorrencia);
    const QString motivo = natureza == NaturezaOcorrencia::Liquidacao || natureza == NaturezaOcorrencia::Baixa
                               ? canal.toString()
                               : t.MotivoRejeicaoComando;
    const bool nenhum = std::all_of(motivo.begin(), motivo.end(), [](QChar c) { return c == u'0' || c == u' '; });
    return nenhum ? QString() : motivo;
}

constexpr records::ReadField<TcbTitulo> kDetalheLidoFimCampos[] = {
    {189, 191, [](TcbTitulo &t, QStringView v) { t.MotivoRejeicaoComando = motivoCaixa400(t, v); }},
    // What the payer paid, in its three parts: the principal, and the interest and the
    // fine the common amounts read at 267-279 and 280-292.
    {254, 266, [](TcbTitulo &t, QStringView v) {
         t.ValorPago = LerValorInformado(v).value_or(rtl::Currency()) + t.ValorMoraJuros + t.ValorOutrosCreditos;
     }},
    {294, 299, [](TcbTitulo &t, QStringView v) { t.DataCredito = LerDataDDMMAA(v); }},
};
constexpr records::Reading<TcbTitulo> kDetalheLidoFim{
    "fim do detalhe do retorno CAIXA CNAB 400", kDetalheLidoFimCampos};

constexpr records::ReadField<Cabecalho400> kNumeroArquivoLidoCampos[] = {
    {390, 394, [](Cabecalho400 &h, QStringView v) { h.numero = LerInteiro(v); }},
};
constexpr records::Reading<Cabecalho400> kNumeroArquivoLido{
    "número do retorno CAIXA CNAB 400", kNumeroArquivoLidoCampos};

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
        kNumeroArquivoLido,
        kDetalheLido,
        kDetalheLidoFim,
    };
    return LerRetorno400(layout, ACobranca, Retorno);
}

} // namespace quira::collection::files
