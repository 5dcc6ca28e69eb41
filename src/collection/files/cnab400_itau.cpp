#include "src/collection/files/cnab400_itau.h"

#include "src/collection/banco_registry.h"
#include "src/collection/files/cnab400.h"
#include "src/collection/files/codigos_cobranca.h"

namespace quira::collection::files {

namespace {

using namespace campos;
using C = CampoTitulo;

constexpr C kHeader[] = {
    C::Fixo(1, 11, "01REMESSA01"),
    C::Fixo(12, 26, "COBRANCA"),
    C::Exato(27, 30, agencia),
    C::Zeros(31, 32),
    C::Exato(33, 37, numeroConta),
    C::Exato(38, 38, digitoConta),
    C::Brancos(39, 46),
    C::Texto(47, 76, nomeCedente),
    C::Numero(77, 79, codigoBanco),
    C::Texto(80, 94, [](const ContextoTitulo &c) { return c.nomeBanco; }),
    C::Exato(95, 100, dataArquivoDDMMAA),
    C::Brancos(101, 394),
    C::Fixo(395, 400, "000001"),
};

constexpr C kDetalhe[] = {
    C::Fixo(1, 1, "1"),
    C::Exato(2, 3, inscricaoCedente2),
    C::Numero(4, 17, cpfCedente),
    C::Exato(18, 21, agencia),
    C::Zeros(22, 23),
    C::Exato(24, 28, numeroConta),
    C::Exato(29, 29, digitoConta),
    C::Brancos(30, 33),
    C::Zeros(34, 37),                    // no instruction to cancel
    C::Texto(38, 62, seuNumero),
    C::Numero(63, 70, nossoNumero),
    C::Zeros(71, 83),
    C::Numero(84, 86, carteira),
    C::Brancos(87, 107),
    C::Texto(108, 108, [](const ContextoTitulo &c) { return CodigoCarteiraItau400(c.titulo.Carteira); }),
    C::Exato(109, 110, ocorrencia),
    C::Texto(111, 120, [](const ContextoTitulo &c) { return c.titulo.NumeroDocumento; }),
    C::Exato(121, 126, vencimentoDDMMAA),
    C::Exato(127, 139, valorDocumento),
    C::Numero(140, 142, codigoBanco),
    C::Zeros(143, 147),
    C::Exato(148, 149, [](const ContextoTitulo &c) { return c.especie; }),
    C::Texto(150, 150, aceite),
    C::Exato(151, 156, emissaoDDMMAA),
    C::Brancos(157, 160),
    C::Exato(161, 173, jurosDia),
    C::Exato(174, 179, descontoAteDDMMAA),
    C::Exato(180, 192, desconto),
    C::Exato(193, 205, iof),
    C::Exato(206, 218, abatimento),
    C::Exato(219, 220, inscricaoSacado2),
    C::Numero(221, 234, cpfSacado),
    C::Texto(235, 264, nomeSacado),
    C::Brancos(265, 274),
    C::Texto(275, 314, enderecoSacado),
    C::Texto(315, 326, bairroSacado),
    C::Exato(327, 334, cepSacado),
    C::Texto(335, 349, cidadeSacado),
    C::TextoDireita(350, 351, estadoSacado),
    C::Brancos(352, 385),
    C::Zeros(386, 391),                  // no date of interest apart from the due date
    C::Zeros(392, 393),                  // no term of protest or return
    C::Brancos(394, 394),
    C::Exato(395, 400, sequencia),
};

constexpr C kTrailer[] = {
    C::Fixo(1, 1, "9"),
    C::Brancos(2, 394),
    C::Exato(395, 400, sequencia),
};

constexpr Remessa400 kRemessa{tabela(kHeader), tabela(kDetalhe), tabela(kTrailer)};

// What a detail of the return sets; the header's cedente name and bank come after.
constexpr CampoLido<TcbTitulo> kDetalheLido[] = {
    {2, 3, [](TcbTitulo &t, QStringView v) { DefinirInscricaoCedente(t, InscricaoLida(v, true)); }},
    {4, 17, [](TcbTitulo &t, QStringView v) { DefinirCedente(t, &TcbCedente::NumeroCPFCGC, v); }},
    {18, 21, [](TcbTitulo &t, QStringView v) { DefinirConta(t, &TcbContaBancaria::CodigoAgencia, v); }},
    {24, 28, [](TcbTitulo &t, QStringView v) {
         DefinirConta(t, &TcbContaBancaria::NumeroConta, v);
         DefinirCedente(t, &TcbCedente::CodigoCedente, v);
     }},
    {29, 29, [](TcbTitulo &t, QStringView v) {
         DefinirConta(t, &TcbContaBancaria::DigitoConta, v);
         DefinirCedente(t, &TcbCedente::DigitoCodigoCedente, v);
     }},
    {38, 62, [](TcbTitulo &t, QStringView v) { t.SeuNumero = v.toString(); }},
    {63, 70, [](TcbTitulo &t, QStringView v) { t.NossoNumero = v.toString(); }},
    {83, 85, [](TcbTitulo &t, QStringView v) { t.Carteira = v.toString(); }},
    {109, 110, [](TcbTitulo &t, QStringView v) { t.TipoOcorrencia = OcorrenciaRetornoItau400(LerInteiro(v)); }},
    {153, 165, [](TcbTitulo &t, QStringView v) { t.ValorDocumento = LerValor(v); }},
    {174, 175, [](TcbTitulo &t, QStringView v) { t.EspecieDocumento = EspecieRetornoItau400(v); }},
};

constexpr CampoLido<TcbTitulo> kDetalheLidoFim[] = {
    {296, 301, [](TcbTitulo &t, QStringView v) { t.DataCredito = LerDataDDMMAA(v); }},
    {325, 354, [](TcbTitulo &t, QStringView v) { t.Sacado.Nome = v.toString(); }},
};

constexpr CampoLido<Cabecalho400> kNumeroArquivoLido[] = {
    {109, 113, [](Cabecalho400 &h, QStringView v) { h.numero = LerInteiro(v); }},
};

} // namespace

bool GerarRemessaCnab400Itau(const QString &codigoBanco, TcbCobranca &ACobranca, QStringList &Remessa)
{
    Remessa.clear();
    const QString nomePlugin = DespacharGetNomeBanco(codigoBanco);
    GerarRemessa400(
        kRemessa, ACobranca, Remessa,
        [&](ContextoTitulo &c) {
            // Itaú's layout fixes its name in the header, without the points of the bank's name.
            c.nomeBanco = codigoBanco == u"341" ? QStringLiteral("BANCO ITAU SA")
                                                : c.titulo.Cedente->ContaBancaria->Banco.Nome();
        },
        [&](ContextoTitulo &c) {
            if (BancoDoTitulo(c.titulo) != codigoBanco)
                throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(codigoBanco, nomePlugin));
            const auto ocorrencia = OcorrenciaRemessaItau400(c.titulo.TipoOcorrencia);
            if (!ocorrencia)
                FalharOcorrencia(c.titulo);
            c.ocorrencia = *ocorrencia;
            c.especie = EspecieRemessaItau400(c.titulo.EspecieDocumento);
        });
    return true;
}

bool LerRetornoCnab400Itau(const QString &codigoBanco, TcbCobranca &ACobranca, const rtl::TextLines &Retorno)
{
    const Retorno400 layout{
        codigoBanco,
        [&] { return DespacharGetNomeBanco(codigoBanco); },
        QStringLiteral(" não é um arquivo de retorno de cobrança"),
        tabela(kNumeroArquivoLido),
        tabela(kDetalheLido),
        tabela(kDetalheLidoFim),
        true,
    };
    return LerRetorno400(layout, ACobranca, Retorno);
}

bool GerarRemessa341(TcbCobranca &c, QStringList &r) { return GerarRemessaCnab400Itau(QStringLiteral("341"), c, r); }
bool LerRetorno341(TcbCobranca &c, const rtl::TextLines &r) { return LerRetornoCnab400Itau(QStringLiteral("341"), c, r); }
bool GerarRemessa653(TcbCobranca &c, QStringList &r) { return GerarRemessaCnab400Itau(QStringLiteral("653"), c, r); }
bool LerRetorno653(TcbCobranca &c, const rtl::TextLines &r) { return LerRetornoCnab400Itau(QStringLiteral("653"), c, r); }

} // namespace quira::collection::files
