/*
 * Writes and reads the CNAB 400 collection files of banks 341 and 653 from tables of fixed
 * positions. To write, GerarRemessaCnab400Itau hands GerarRemessa400 three record tables and two
 * callbacks; the callbacks put the bank name, the occurrence and the kind into the ContextoTitulo
 * from which the tables take their values. To read, LerRetornoCnab400Itau hands LerRetorno400
 * reading tables whose small functions store each slice in a title or in the file's header data.
 * The per-bank functions at the end only fix the bank code, so a change to a table reaches both
 * banks.
 */
#include "src/collection/files/cnab400_itau.h"

#include "src/collection/banco_registry.h"
#include "src/collection/files/cnab400.h"
#include "src/collection/files/codigos_cobranca.h"

namespace quira::collection::files {

namespace {

using namespace campos;
using F = records::Makers<ContextoTitulo>;

// Positions count from 1 and include both ends, and the fields cover 1 to 400 without a gap:
// "01REMESSA01" has 11 characters and fills 1 to 11. Moving one end means moving its neighbour
// too. The number at 395 is constant because the header is the first record; details and trailer
// take theirs from sequencia.
constexpr CampoTitulo kHeaderCampos[] = {
    F::constant(1, 11, "01REMESSA01"),
    F::constant(12, 26, "COBRANCA"),
    F::number(27, 30, agencia, Exato),
    F::zeros(31, 32),
    F::number(33, 37, numeroConta, Exato),
    F::number(38, 38, digitoConta, Exato),
    F::blanks(39, 46),
    F::text(47, 76, nomeCedente),
    F::number(77, 79, codigoBanco),
    F::text(80, 94, [](const ContextoTitulo &c) { return c.nomeBanco; }),
    F::date(95, 100, dataArquivoDDMMAA, Exato),
    F::blanks(101, 394),
    F::constant(395, 400, "000001"),
};
constexpr RegistroTitulo kHeader{"header da remessa Itaú CNAB 400", 400, kHeaderCampos, PrepararTexto};

// The values at 109-110 and 148-149 come from the context, where the second callback of
// GerarRemessaCnab400Itau has to put them first. The wallet's number at 84-86 is completed by the
// one-character code at 108.
constexpr CampoTitulo kDetalheCampos[] = {
    F::constant(1, 1, "1"),
    F::number(2, 3, inscricaoCedente2, Exato),
    F::number(4, 17, cpfCedente),
    F::number(18, 21, agencia, Exato),
    F::zeros(22, 23),
    F::number(24, 28, numeroConta, Exato),
    F::number(29, 29, digitoConta, Exato),
    F::blanks(30, 33),
    F::zeros(34, 37),                    // no instruction to cancel
    F::text(38, 62, seuNumero),
    F::number(63, 70, nossoNumero),
    F::zeros(71, 83),
    F::number(84, 86, carteira),
    F::blanks(87, 107),
    F::text(108, 108, [](const ContextoTitulo &c) { return CodigoCarteiraItau400(c.titulo.Carteira); }),
    F::number(109, 110, ocorrencia, Exato),
    F::text(111, 120, [](const ContextoTitulo &c) { return c.titulo.NumeroDocumento; }),
    F::date(121, 126, vencimentoDDMMAA, Exato),
    F::amount(127, 139, valorDocumento, Exato),
    F::number(140, 142, codigoBanco),
    F::zeros(143, 147),
    F::number(148, 149, [](const ContextoTitulo &c) { return c.especie; }, Exato),
    F::text(150, 150, aceite),
    F::date(151, 156, emissaoDDMMAA, Exato),
    F::blanks(157, 160),
    F::amount(161, 173, jurosDia, Exato),
    F::date(174, 179, descontoAteDDMMAA, Exato),
    F::amount(180, 192, desconto, Exato),
    F::amount(193, 205, iof, Exato),
    F::amount(206, 218, abatimento, Exato),
    F::number(219, 220, inscricaoSacado2, Exato),
    F::number(221, 234, cpfSacado),
    F::text(235, 264, nomeSacado),
    F::blanks(265, 274),
    F::text(275, 314, enderecoSacado),
    F::text(315, 326, bairroSacado),
    F::number(327, 334, cepSacado, Exato),
    F::text(335, 349, cidadeSacado),
    F::text(350, 351, estadoSacado).alignedRight(),
    F::blanks(352, 385),
    F::zeros(386, 391),                  // no date of interest apart from the due date
    F::zeros(392, 393),                  // no term of protest or return
    F::blanks(394, 394),
    F::number(395, 400, sequencia, Exato),
};
constexpr RegistroTitulo kDetalhe{"detalhe da remessa Itaú CNAB 400", 400, kDetalheCampos, PrepararTexto};

constexpr CampoTitulo kTrailerCampos[] = {
    F::constant(1, 1, "9"),
    F::blanks(2, 394),
    F::number(395, 400, sequencia, Exato),
};
constexpr RegistroTitulo kTrailer{"trailer da remessa Itaú CNAB 400", 400, kTrailerCampos, PrepararTexto};

constexpr Remessa400 kRemessa{kHeader, kDetalhe, kTrailer};

// What a detail of the return sets; the header's cedente name and bank come after.
constexpr records::ReadField<TcbTitulo> kDetalheLidoCampos[] = {
    {2, 3, [](TcbTitulo &t, QStringView v) { DefinirInscricaoCedente(t, InscricaoLida(v, true)); }},
    {4, 17, [](TcbTitulo &t, QStringView v) { DefinirCedente(t, &TcbCedente::NumeroCPFCGC, v); }},
    {18, 21, [](TcbTitulo &t, QStringView v) { DefinirConta(t, &TcbContaBancaria::CodigoAgencia, v); }},
    {24, 28, [](TcbTitulo &t, QStringView v) {
         // The five account digits are stored twice, as the account number and as the cedente's
         // code; the digit at 29 is treated the same way. A change to one copy must keep the pair
         // in step.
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
    {147, 152, [](TcbTitulo &t, QStringView v) { t.DataVencimento = LerDataDDMMAA(v); }},
    {153, 165, [](TcbTitulo &t, QStringView v) { t.ValorDocumento = LerValor(v); }},
    {174, 175, [](TcbTitulo &t, QStringView v) { t.EspecieDocumento = EspecieRetornoItau400(v); }},
};
constexpr records::Reading<TcbTitulo> kDetalheLido{"detalhe do retorno Itaú CNAB 400", kDetalheLidoCampos};

// Kept apart from kDetalheLidoCampos because Retorno400 takes the two readings separately.
constexpr records::ReadField<TcbTitulo> kDetalheLidoFimCampos[] = {
    // The principal "lançado em conta corrente": what the bank credits for the title.
    {254, 266, [](TcbTitulo &t, QStringView v) { t.ValorCredito = LerValorInformado(v); }},
    {296, 301, [](TcbTitulo &t, QStringView v) { t.DataCredito = LerDataDDMMAA(v); }},
    {325, 354, [](TcbTitulo &t, QStringView v) { t.Sacado.Nome = v.toString(); }},
};
constexpr records::Reading<TcbTitulo> kDetalheLidoFim{
    "fim do detalhe do retorno Itaú CNAB 400", kDetalheLidoFimCampos};

// Read into the Cabecalho400 and not into a title, since the number belongs to the return as a
// whole.
constexpr records::ReadField<Cabecalho400> kNumeroArquivoLidoCampos[] = {
    {109, 113, [](Cabecalho400 &h, QStringView v) { h.numero = LerInteiro(v); }},
};
constexpr records::Reading<Cabecalho400> kNumeroArquivoLido{
    "número do retorno Itaú CNAB 400", kNumeroArquivoLidoCampos};

} // namespace

bool GerarRemessaCnab400Itau(const QString &codigoBanco, TcbCobranca &ACobranca, QStringList &Remessa)
{
    // Lines left in the list by an earlier call must not end up ahead of the new header.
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
            // TcbCobranca::GerarRemessa picks the bank from the first title alone, so a mixed
            // collection is caught here: a title of 653 in a file for 341 stops the remittance
            // with an exception.
            if (BancoDoTitulo(c.titulo) != codigoBanco)
                throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(codigoBanco, nomePlugin));
            // No row for the occurrence means that this layout has no command for it;
            // toRemessaConcederDesconto, for one, ends in FalharOcorrencia.
            const auto ocorrencia = OcorrenciaRemessaItau400(c.titulo.TipoOcorrencia);
            if (!ocorrencia)
                FalharOcorrencia(c.titulo);
            // Dereferencing is valid only because an empty optional does not get past
            // FalharOcorrencia, which therefore must not return.
            c.ocorrencia = *ocorrencia;
            // Unlike the occurrence, a kind without a row does not fail: it goes out as "99".
            c.especie = EspecieRemessaItau400(c.titulo.EspecieDocumento);
        });
    return true;
}

bool LerRetornoCnab400Itau(const QString &codigoBanco, TcbCobranca &ACobranca, const rtl::TextLines &Retorno)
{
    // The bank's CNAB 240 collection return is another layout, which no table here
    // reads: the answer false lets the caller say so, rather than call it no return.
    if (!Retorno.isEmpty() && Retorno.first().size() == 240)
        return false;
    // The name function captures codigoBanco by reference, so this layout must not outlive the
    // call. Wrapping the lookup in a function leaves it to LerRetorno400 whether and when to ask
    // for the name.
    const Retorno400 layout{
        codigoBanco,
        [&] { return DespacharGetNomeBanco(codigoBanco); },
        QStringLiteral(" não é um arquivo de retorno de cobrança"),
        kNumeroArquivoLido,
        kDetalheLido,
        kDetalheLidoFim,
        true,
        {213, 220, 221, 234},
    };
    return LerRetorno400(layout, ACobranca, Retorno);
}

// These four drop the bank code from the signature, which leaves just the collection and the
// lines, the same pair for both banks.
bool GerarRemessa341(TcbCobranca &c, QStringList &r) { return GerarRemessaCnab400Itau(QStringLiteral("341"), c, r); }
bool LerRetorno341(TcbCobranca &c, const rtl::TextLines &r) { return LerRetornoCnab400Itau(QStringLiteral("341"), c, r); }
bool GerarRemessa653(TcbCobranca &c, QStringList &r) { return GerarRemessaCnab400Itau(QStringLiteral("653"), c, r); }
bool LerRetorno653(TcbCobranca &c, const rtl::TextLines &r) { return LerRetornoCnab400Itau(QStringLiteral("653"), c, r); }

} // namespace quira::collection::files
