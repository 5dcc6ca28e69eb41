/*
 * Writes and reads the 240-column collection files of bank 104, and routes calls for that bank to
 * this layout or to the 400-column one. A remittance is built from constant field tables: a file
 * header, a batch header, segments P and Q for each title, and the two trailers, all fed from a
 * Contexto. A return is checked at its first two lines, and then LeitorRetornoCaixa240 walks the
 * rest, pairing T with U segments and adding titles to the TcbCobranca. The reader also keeps
 * counts and totals while a batch is open and holds them against the trailers. Unusable files
 * raise exceptions, while records it cannot use are reported in the collection and reading goes
 * on.
 */
#include "src/collection/files/cnab240_caixa.h"
#include "src/collection/valor_centavos.h"

#include "src/collection/files/cnab400_caixa.h"
#include "src/collection/files/codigos_cobranca.h"
#include "src/collection/files/conferencia_retorno.h"
#include "src/collection/files/registro_nao_lido.h"
#include "src/collection/files/registro_titulo.h"

#include <array>

namespace quira::collection::files {

namespace {

// Length that a line of the return must have; the reader checks it before it slices a record by
// position.
constexpr int kTamanho = 240;

// The sequence is that of the segment within the batch, the command the movement code.
using Contexto = ContextoTitulo;
using F = records::Makers<ContextoTitulo>;
using namespace campos;

QString inscricaoCedente(const Contexto &c) { return Inscricao1(c.titulo.Cedente->TipoInscricao, "9"); }
QString numeroArquivo(const Contexto &c) { return QString::number(c.cobranca.NumeroArquivo); }
QString dataArquivo(const Contexto &c) { return DataDDMMAAAA(c.cobranca.DataArquivo.date()); }

// Zero and negative amounts give an empty text, so an optional charge that does not apply puts no
// digits of its own in the field.
QString centavosSePositivo(rtl::Currency v) { return v > rtl::Currency() ? Centavos(v) : QString(); }

// CAIXA knows the company by its six-digit beneficiary code, not by its account: the
// fields of the account in the other banks' CNAB 240 are its own or zeros here.
constexpr CampoTitulo kHeaderArquivoCampos[] = {
    F::constant(1, 3, "104"),
    F::constant(4, 7, "0000"),
    F::constant(8, 8, "0"),
    F::blanks(9, 17),
    F::number(18, 18, inscricaoCedente, Exato),
    F::number(19, 32, cpfCedente),
    F::zeros(33, 52),
    F::number(53, 57, agencia, Exato),
    F::number(58, 58, digitoAgencia),
    F::number(59, 64, codigoCedente, Exato),
    F::zeros(65, 71),
    F::zeros(72, 72),
    F::text(73, 102, nomeCedente),
    F::constant(103, 132, "CAIXA ECONOMICA FEDERAL"),
    F::blanks(133, 142),
    F::constant(143, 143, "1"),
    F::date(144, 151, dataArquivo, Exato),
    F::number(152, 157, [](const Contexto &c) {
        // The time comes from the same value as the file's date: 14:05:09 gives "140509". Without
        // a valid date and time the six positions still get six digits.
        return c.cobranca.DataArquivo.isValid() ? c.cobranca.DataArquivo.time().toString(QStringLiteral("HHmmss"))
                                                : QStringLiteral("000000");
    }, Exato),
    F::number(158, 163, numeroArquivo, Exato),
    F::constant(164, 166, "101"),
    F::zeros(167, 171),
    F::blanks(172, 191),
    F::text(192, 211, [](const Contexto &c) {
        // Marks a test remittance in the file itself; for other movements the field gets an empty
        // text.
        return c.cobranca.TipoMovimento == TTipoMovimento::tmRemessaTeste ? QStringLiteral("REMESSA-TESTE") : QString();
    }),
    F::blanks(212, 240),
};
// Positions are 1-based and inclusive, and the ranges adjoin from 1 to 240. Widening a field means
// moving the start of the next one as well.
constexpr RegistroTitulo kHeaderArquivo{
    "header de arquivo da remessa CAIXA CNAB 240", 240, kHeaderArquivoCampos, PrepararTexto};

// The batch number 0001 is repeated in both segments and in the batch trailer, so the four tables
// must agree. The beneficiary code goes in twice, at 34 and at 60. The file number has eight
// positions here against six in the file header, and the company's registration number fifteen
// against fourteen.
constexpr CampoTitulo kHeaderLoteCampos[] = {
    F::constant(1, 3, "104"),
    F::constant(4, 7, "0001"),
    F::constant(8, 8, "1"),
    F::constant(9, 9, "R"),
    F::constant(10, 11, "01"),
    F::constant(12, 13, "00"),
    F::constant(14, 16, "060"),
    F::blanks(17, 17),
    F::number(18, 18, inscricaoCedente, Exato),
    F::number(19, 33, cpfCedente),
    F::number(34, 39, codigoCedente, Exato),
    F::zeros(40, 53),
    F::number(54, 58, agencia, Exato),
    F::number(59, 59, digitoAgencia),
    F::number(60, 65, codigoCedente, Exato),
    F::zeros(66, 72),   // no personalised boleto model
    F::zeros(73, 73),
    F::text(74, 103, nomeCedente),
    F::blanks(104, 183),
    F::number(184, 191, numeroArquivo, Exato),
    F::date(192, 199, dataArquivo, Exato),
    F::zeros(200, 207),
    F::blanks(208, 240),
};
constexpr RegistroTitulo kHeaderLote{
    "header de lote da remessa CAIXA CNAB 240", 240, kHeaderLoteCampos, PrepararTexto};

// 99 is the largest number that fits the two positions 222 to 223.
QString diasProtesto(const Contexto &c) { return DiasProtesto(c.titulo, 99); }
// 999 is the largest number that fits the three positions 225 to 227.
QString diasBaixa(const Contexto &c) { return DiasBaixa(c.titulo, 999); }

// The first of a title's two records: dates, amounts and instructions, while Q carries the payer.
// The code, date and amount of interest all depend on the same test, ValorMoraJuros above zero,
// and those of the discount on ValorDesconto above zero; changing one test alone would make the
// three fields contradict each other.
constexpr CampoTitulo kSegmentoPCampos[] = {
    F::constant(1, 3, "104"),
    F::constant(4, 7, "0001"),
    F::constant(8, 8, "3"),
    F::number(9, 13, sequencia, Exato),
    F::constant(14, 14, "P"),
    F::blanks(15, 15),
    F::number(16, 17, ocorrencia, Exato),
    F::number(18, 22, agencia, Exato),
    F::number(23, 23, digitoAgencia),
    F::number(24, 29, codigoCedente, Exato),
    F::zeros(30, 39),
    F::constant(40, 40, "0"),                // a seventeen-digit nosso número, not the old eighteen
    // All seventeen digits: the first two are the wallet modality the bar code carries.
    F::number(41, 57, nossoNumero),
    F::constant(58, 58, "1"),                // simple collection
    F::constant(59, 59, "1"),                // registered
    F::constant(60, 60, "2"),                // book-entry document
    F::number(61, 62, [](const Contexto &c) { return EmissaoEntregaCaixa240(c.titulo.EmissaoBoleto); }, Exato),
    F::number(63, 73, seuNumero),
    F::blanks(74, 77),
    F::date(78, 85, [](const Contexto &c) { return DataDDMMAAAA(c.titulo.DataVencimento); }, Exato),
    F::amount(86, 100, valorDocumento, Exato),
    F::zeros(101, 105),
    F::constant(106, 106, "0"),
    F::number(107, 108, [](const Contexto &c) { return EspecieRemessaCaixa240(c.titulo.EspecieDocumento); }, Exato),
    F::text(109, 109, aceite),
    F::date(110, 117, [](const Contexto &c) { return DataDDMMAAAA(c.titulo.DataDocumento); }, Exato),
    // Interest by the day when the title charges it, else exempt.
    F::number(118, 118, [](const Contexto &c) {
        // An interest of 0.00 gives code 3, and the date and amount after it are then empty.
        return QString(c.titulo.ValorMoraJuros > rtl::Currency() ? u'1' : u'3');
    }, Exato),
    F::date(119, 126, [](const Contexto &c) {
        // A date set on a title without interest is left out, to agree with code 3 before it.
        const TcbTitulo &t = c.titulo;
        return t.ValorMoraJuros > rtl::Currency() ? DataDDMMAAAA(t.DataMoraJuros) : QString();
    }, Exato),
    F::amount(127, 141, [](const Contexto &c) { return centavosSePositivo(c.titulo.ValorMoraJuros); }, Exato),
    F::number(142, 142, [](const Contexto &c) {
        // Code 0 says there is no discount; the two fields that follow use the same condition.
        return QString(c.titulo.ValorDesconto > rtl::Currency() ? u'1' : u'0');
    }, Exato),
    F::date(143, 150, [](const Contexto &c) {
        // As with interest, the discount's date is written only together with an amount.
        const TcbTitulo &t = c.titulo;
        return t.ValorDesconto > rtl::Currency() ? DataDDMMAAAA(t.DataDesconto) : QString();
    }, Exato),
    F::amount(151, 165, [](const Contexto &c) { return centavosSePositivo(c.titulo.ValorDesconto); }, Exato),
    F::amount(166, 180, iof, Exato),
    F::amount(181, 195, abatimento, Exato),
    F::text(196, 220, seuNumero),
    F::number(221, 221, [](const Contexto &c) {
        // The number of days at 222 to 223 comes from diasProtesto, separately from this code.
        return QString(ProtestaAposVencimento(c.titulo) ? u'1' : u'3');
    }, Exato),
    F::number(222, 223, diasProtesto, Exato),
    F::number(224, 224, [](const Contexto &c) {
        // Code 1 asks for the write-off and 2 does not; the days follow at 225 to 227.
        return QString(BaixaAposVencimento(c.titulo) ? u'1' : u'2');
    }, Exato),
    F::number(225, 227, diasBaixa, Exato),
    F::constant(228, 229, "09"),
    F::zeros(230, 239),
    F::blanks(240, 240),
};
constexpr RegistroTitulo kSegmentoP{
    "segmento P da remessa CAIXA CNAB 240", 240, kSegmentoPCampos, PrepararTexto};

// The second record of the title. It repeats the batch number and movement code of its P segment,
// and its sequence number is the next one.
constexpr CampoTitulo kSegmentoQCampos[] = {
    F::constant(1, 3, "104"),
    F::constant(4, 7, "0001"),
    F::constant(8, 8, "3"),
    F::number(9, 13, sequencia, Exato),
    F::constant(14, 14, "Q"),
    F::blanks(15, 15),
    F::number(16, 17, ocorrencia, Exato),
    F::number(18, 18, [](const Contexto &c) { return Inscricao1(c.titulo.Sacado.TipoInscricao, "9"); }, Exato),
    F::number(19, 33, cpfSacado),
    F::text(34, 73, nomeSacado),
    F::text(74, 113, enderecoSacado),
    F::text(114, 128, bairroSacado),
    F::number(129, 136, cepSacado, Exato),
    F::text(137, 151, cidadeSacado),
    F::text(152, 153, estadoSacado).alignedRight(),
    F::constant(154, 154, "0"),
    F::zeros(155, 169),
    F::blanks(170, 209),
    F::zeros(210, 212),
    F::blanks(213, 240),
};
constexpr RegistroTitulo kSegmentoQ{
    "segmento Q da remessa CAIXA CNAB 240", 240, kSegmentoQCampos, PrepararTexto};

// The record count is the batch header and trailer plus two segments for each title: 3 titles give
// 2 + 2 * 3 = 8. Only the first wallet's count and total are filled, as segment P writes wallet
// code 1 for all titles; the others stay zero.
constexpr CampoTitulo kTrailerLoteCampos[] = {
    F::constant(1, 3, "104"),
    F::constant(4, 7, "0001"),
    F::constant(8, 8, "5"),
    F::blanks(9, 17),
    F::number(18, 23, [](const Contexto &c) { return QString::number(2 + 2 * qint64(c.titulos)); }, Exato),
    // The bank holds the batch against these totals of its simple collection.
    F::number(24, 29, [](const Contexto &c) { return QString::number(c.titulos); }, Exato),
    F::amount(30, 46, [](const Contexto &c) { return Centavos(c.valorTitulos); }, Exato),
    F::zeros(47, 69),
    F::zeros(70, 92),
    F::blanks(93, 240),
};
constexpr RegistroTitulo kTrailerLote{
    "trailer de lote da remessa CAIXA CNAB 240", 240, kTrailerLoteCampos, PrepararTexto};

// Counts the whole file, so two more records than the batch: 3 titles give 4 + 2 * 3 = 10. The
// number of batches is fixed at one because the generator writes a single batch.
constexpr CampoTitulo kTrailerArquivoCampos[] = {
    F::constant(1, 3, "104"),
    F::constant(4, 7, "9999"),
    F::constant(8, 8, "9"),
    F::blanks(9, 17),
    F::constant(18, 23, "000001"),
    F::number(24, 29, [](const Contexto &c) { return QString::number(4 + 2 * qint64(c.titulos)); }, Exato),
    F::blanks(30, 240),
};
constexpr RegistroTitulo kTrailerArquivo{
    "trailer de arquivo da remessa CAIXA CNAB 240", 240, kTrailerArquivoCampos, PrepararTexto};

} // namespace

namespace {

QString montar(const RegistroTitulo &registro, const Contexto &c)
{
    return MontarDoTitulo(registro, c);
}

// Called for each title, so one from another bank stops the remittance instead of being written
// under the 104 header.
void conferirBanco(const TcbTitulo &t)
{
    if (BancoDoTitulo(t) != u"104")
        throw Exception(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                            .arg(t.NossoNumero, QStringLiteral("104"), QString::fromUtf8(kNomeCaixa)));
}

// --- return ------------------------------------------------------------------------------

// The file header names the company by its beneficiary code; it carries no account.
constexpr records::ReadField<TcbTitulo> kCedenteLidoCampos[] = {
    {18, 18, [](TcbTitulo &t, QStringView v) { t.Cedente->TipoInscricao = InscricaoLida(v, false); }},
    {19, 32, [](TcbTitulo &t, QStringView v) { t.Cedente->NumeroCPFCGC = v.toString(); }},
    {53, 57, [](TcbTitulo &t, QStringView v) { t.Cedente->ContaBancaria->CodigoAgencia = v.toString(); }},
    {58, 58, [](TcbTitulo &t, QStringView v) { t.Cedente->ContaBancaria->DigitoAgencia = v.toString(); }},
    {59, 64, [](TcbTitulo &t, QStringView v) { t.Cedente->CodigoCedente = v.toString(); }},
    {73, 102, [](TcbTitulo &t, QStringView v) { t.Cedente->Nome = v.trimmed().toString(); }},
};
// The positions are the ones kHeaderArquivo writes. The bank code is not among these fields;
// LerRetornoCaixaCnab240 sets it afterwards.
constexpr records::Reading<TcbTitulo> kCedenteLido{
    "cedente do header do retorno CAIXA CNAB 240", kCedenteLidoCampos};

// The nosso número stands at 40 to 56 here, one position before the place where segment P writes
// it. Only the payer's name is trimmed; the other texts keep the full width of their columns,
// blanks included.
constexpr records::ReadField<TcbTitulo> kSegmentoTCampos[] = {
    {16, 17, [](TcbTitulo &t, QStringView v) { t.TipoOcorrencia = OcorrenciaRetornoCaixa240(LerInteiro(v)); }},
    // The wallet modality and the fifteen digits: the nosso número as the title has it.
    {40, 56, [](TcbTitulo &t, QStringView v) { t.NossoNumero = v.toString(); }},
    {59, 69, [](TcbTitulo &t, QStringView v) { t.SeuNumero = v.toString(); }},
    {74, 81, [](TcbTitulo &t, QStringView v) { t.DataVencimento = LerDataDDMMAAAA(v); }},
    {82, 96, [](TcbTitulo &t, QStringView v) { t.ValorDocumento = LerValor(v); }},
    {133, 133, [](TcbTitulo &t, QStringView v) { t.Sacado.TipoInscricao = InscricaoLida(v, false); }},
    {134, 148, [](TcbTitulo &t, QStringView v) { t.Sacado.NumeroCPFCGC = v.toString(); }},
    {149, 188, [](TcbTitulo &t, QStringView v) { t.Sacado.Nome = v.trimmed().toString(); }},
    {199, 213, [](TcbTitulo &t, QStringView v) { t.ValorDespesaCobranca = LerValor(v); }},
    {214, 223, [](TcbTitulo &t, QStringView v) { t.MotivoRejeicaoComando = v.toString(); }},
};
// The wallet at position 58 is not stored in the title; lerTitulo reads it straight from the line
// for the batch totals.
constexpr records::Reading<TcbTitulo> kSegmentoT{"segmento T do retorno CAIXA CNAB 240", kSegmentoTCampos};

// Applied to the title that segment T has already filled, so it sets only fields T leaves alone.
// When the columns are blank, ValorPago becomes zero but ValorCredito stays without a value, which
// keeps "not stated" apart from a credit of zero.
constexpr records::ReadField<TcbTitulo> kSegmentoUCampos[] = {
    {18, 32, [](TcbTitulo &t, QStringView v) { t.ValorMoraJuros = LerValor(v); }},
    {33, 47, [](TcbTitulo &t, QStringView v) { t.ValorDesconto = LerValor(v); }},
    {48, 62, [](TcbTitulo &t, QStringView v) { t.ValorAbatimento = LerValor(v); }},
    {63, 77, [](TcbTitulo &t, QStringView v) { t.ValorIOF = LerValor(v); }},
    // What the payer paid and the net the bank credits, its fees off (the report's
    // credit follows it); a segment that leaves them blank states neither.
    {78, 92, [](TcbTitulo &t, QStringView v) { t.ValorPago = LerValorInformado(v).value_or(rtl::Currency()); }},
    {93, 107, [](TcbTitulo &t, QStringView v) { t.ValorCredito = LerValorInformado(v); }},
    {108, 122, [](TcbTitulo &t, QStringView v) { t.ValorOutrasDespesas = LerValor(v); }},
    {123, 137, [](TcbTitulo &t, QStringView v) { t.ValorOutrosCreditos = LerValor(v); }},
    {146, 153, [](TcbTitulo &t, QStringView v) { t.DataCredito = LerDataDDMMAAAA(v); }},
};
constexpr records::Reading<TcbTitulo> kSegmentoU{"segmento U do retorno CAIXA CNAB 240", kSegmentoUCampos};

// A refusal of the pre-check: the movement code, and the remittance's record it
// speaks of with the fields and errors the bank found in it.
constexpr records::ReadField<TcbTitulo> kSegmentoWCampos[] = {
    {16, 17, [](TcbTitulo &t, QStringView v) { t.TipoOcorrencia = RecusaPreCriticaCaixa240(LerInteiro(v)); }},
};
// Only the occurrence is read through the table; lerRecusa puts the record number and the bank's
// text together itself.
constexpr records::Reading<TcbTitulo> kSegmentoW{"segmento W da pré-crítica CAIXA CNAB 240", kSegmentoWCampos};

// What the first batch header says of the file. A date that cannot be read leaves `data` invalid,
// and the file date is then left invalid too.
struct Lote {
    int numero = 0;
    QDate data;
};

constexpr records::ReadField<Lote> kHeaderLoteLidoCampos[] = {
    {184, 191, [](Lote &l, QStringView v) { l.numero = LerInteiro(v); }},
    {192, 199, [](Lote &l, QStringView v) { l.data = LerDataDDMMAAAA(v); }},
};
constexpr records::Reading<Lote> kHeaderLoteLido{
    "header de lote do retorno CAIXA CNAB 240", kHeaderLoteLidoCampos};

// The file header's remittance/return code: a return, or the pre-check's verdict on
// a remittance.
struct CodigoRetorno {
    char16_t codigo;
    TPreCritica preCritica;
};
// A code that is not listed here makes the reader refuse the file. That includes the 1 our own
// header writes at position 143, so a remittance opened by mistake is not read as a return.
constexpr CodigoRetorno kCodigosRetorno[] = {
    {u'2', TPreCritica::pcNenhuma},
    {u'3', TPreCritica::pcRemessaProcessada},
    {u'4', TPreCritica::pcRemessaProcessadaParcial},
    {u'5', TPreCritica::pcRemessaRejeitada},
};

// The batch trailer's count and total of titles of each wallet kind (T position 58).
struct TotalCarteira {
    char16_t carteira;
    // First and last positions of the two fields in the batch trailer, 1-based and inclusive.
    int quantidadeDe, quantidadeAte, valorDe, valorAte;
    const char16_t *nome;
};
// The index of a row is also the index of its running total in m_carteiras. A title whose wallet
// is not listed is still read but enters none of the totals.
constexpr TotalCarteira kTotaisCarteira[] = {
    {u'1', 24, 29, 30, 46, u"cobrança simples"},
    {u'3', 47, 52, 53, 69, u"cobrança caucionada"},
    {u'4', 70, 75, 76, 92, u"cobrança descontada"},
};

// The titles of every collection batch of a return, each a T segment with the U segment
// that follows it; every other record is named with its line, as is a title that lacks
// its U (it stays in the list with what its T gives) and a title whose answer repeats
// one already read (it is not read again). The trailers' counts and totals are held
// against the records, and a batch or a file without its trailer is named. In a
// pre-check, each W segment is a title refused.
class LeitorRetornoCaixa240 {
public:
    // Keeps references to the collection, the lines and the header's title, so all three must
    // outlive the reader.
    LeitorRetornoCaixa240(TcbCobranca &cobranca, const rtl::TextLines &linhas, const TcbTitulo &doCabecalho)
        : m_cobranca(cobranca), m_linhas(linhas), m_doCabecalho(doCabecalho),
          m_repetidas(linhas, {{4, 7}, {9, 13}}, linhas.size() / 2)
    {
    }

    // Starts after the records the caller has handled. Empty lines are passed over without being
    // counted. Once the lines run out, a batch still open or an end never seen means a trailer is
    // missing.
    void lerDesde(qsizetype inicio)
    {
        for (qsizetype i = inicio; i < m_linhas.size(); ++i) {
            const rtl::TextLine linha = m_linhas.at(i);
            if (linha.isEmpty())
                continue;
            if (!RegistroInteiro(m_cobranca, linha, i, kTamanho)) {
                contar(1);  // a record still, the bank's count has it
                continue;
            }
            // A title takes two lines. Moving the index to the last line taken keeps its U segment
            // from being read again as one without a T.
            i = lerRegistro(i);
        }
        if (!m_lote.isEmpty())
            NomearFaltaDoTrailer(m_cobranca, m_linhas.size(), QStringLiteral("o trailer do lote ") + m_lote);
        if (!m_fimDoArquivo)
            NomearFaltaDoTrailer(m_cobranca, m_linhas.size(),
                                 QStringLiteral("o trailer de arquivo (registro do tipo \"9\")"));
    }

    // The batch header of line `indice` opens a batch of collection titles, or one
    // whose records are named unread. A batch still open has lost its trailer.
    void abrirLote(qsizetype indice)
    {
        // This has to look at m_lote before the new number replaces it. Titles already read from
        // the batch left open stay in the list.
        if (!m_lote.isEmpty())
            NomearFaltaDoTrailer(m_cobranca, indice, QStringLiteral("o trailer do lote ") + m_lote);
        const rtl::TextLine linha = m_linhas.at(indice);
        m_lote = records::slice(linha, 4, 7).toString();
        // Decided once for the batch. The records of another kind of batch are still counted,
        // since the file trailer includes them.
        m_loteCobranca = records::slice(linha, 9, 11) == u"T01";
        m_registrosLote = 0;
        m_carteiras = {};
        ++m_lotes;
        // Comes after the batch is set and its counter is zeroed, so the header counts as the
        // batch's first record.
        contar(1);
        if (!m_loteCobranca)
            NomearNaoLido(m_cobranca, indice,
                          QStringLiteral("o lote %1 não é um lote de retorno de cobrança: os seus registros não "
                                         "foram lidos").arg(m_lote));
    }

    // Call it before lerDesde: it decides whether a W segment becomes a title and whether the
    // wallet totals are checked.
    void preCritica(TPreCritica p) { m_preCritica = p; }

private:
    // A record of the file, and of the batch open.
    void contar(int registros)
    {
        // The file's count always grows, the batch's only while one is open.
        m_registros += registros;
        if (!m_lote.isEmpty())
            m_registrosLote += registros;
    }

    // Reads the record of line `i` (and the U that completes a T); answers the last line taken.
    qsizetype lerRegistro(qsizetype i)
    {
        const rtl::TextLine linha = m_linhas.at(i);
        const auto tipo = records::slice(linha, 8, 8);
        // A batch header leaves before the count below because abrirLote counts it, after closing
        // the books of the batch before.
        if (tipo == u"1") {
            abrirLote(i);
            return i;
        }
        // Counted before the trailers are handled, because both trailers include themselves in the
        // number they state.
        contar(1);
        // A trailer with another batch's number does not close this one; it falls through and is
        // named as outside a batch.
        if (tipo == u"5" && records::slice(linha, 4, 7) == m_lote) {
            fecharLote(i);
            return i;
        }
        // Only the first file trailer is taken; another one after it is named unread further down.
        if (tipo == u"9" && !m_fimDoArquivo) {
            fecharArquivo(i);
            return i;
        }
        // Past this point the record is a detail of the open batch, so the segment code at
        // position 14 has a meaning.
        if (tipo != u"3" || m_lote.isEmpty() || records::slice(linha, 4, 7) != m_lote) {
            NomearNaoLido(m_cobranca, i, QStringLiteral("registro fora de um lote do arquivo: não foi lido"));
            return i;
        }
        if (!m_loteCobranca)
            return i;  // the batch header named it
        // A U segment that belongs to a T never gets here, since lerTitulo takes both lines; one
        // that does has no title to complete.
        const auto segmento = records::slice(linha, 14, 14);
        if (segmento == u"T")
            return lerTitulo(i);
        if (segmento == u"W" && m_preCritica != TPreCritica::pcNenhuma)
            lerRecusa(i);
        else if (segmento == u"W")
            nomearRecusa(i);
        else if (segmento == u"U")
            NomearNaoLido(m_cobranca, i, QStringLiteral("segmento U sem o segmento T do seu título: não foi lido"));
        else
            NomearNaoLido(m_cobranca, i, QStringLiteral("segmento %1 não lido").arg(segmento.toString()));
        return i;
    }

    // The batch's records, its header and trailer included; and, in a return, its
    // titles and their amounts by wallet (a pre-check's trailer counts the remittance's
    // titles, which it does not list).
    void fecharLote(qsizetype i)
    {
        // For a batch of three complete titles, the expected record count is 1 header + 6 segments
        // + 1 trailer = 8.
        const rtl::TextLine trailer = m_linhas.at(i);
        const QString lote = QStringLiteral(" do lote ") + m_lote;
        ConferirQuantidade(m_cobranca, trailer, i, 18, 23, QStringLiteral("a quantidade de registros") + lote,
                           m_registrosLote);
        if (m_preCritica == TPreCritica::pcNenhuma) {
            for (std::size_t k = 0; k < std::size(kTotaisCarteira); ++k) {
                const TotalCarteira &c = kTotaisCarteira[k];
                const QString em = QStringLiteral(" em %1%2").arg(QStringView(c.nome), lote);
                ConferirQuantidade(m_cobranca, trailer, i, c.quantidadeDe, c.quantidadeAte,
                                   QStringLiteral("a quantidade de títulos") + em, m_carteiras[k].titulos, false);
                ConferirTotal(m_cobranca, trailer, i, c.valorDe, c.valorAte,
                              QStringLiteral("o valor total dos títulos") + em, m_carteiras[k].valor);
            }
        }
        // Closes the batch; detail records that come before the next batch header are then named
        // as outside one.
        m_lote.clear();
    }

    void fecharArquivo(qsizetype i)
    {
        // The open batch is reported here and cleared, so that lerDesde does not name the same
        // missing trailer again at the end.
        if (!m_lote.isEmpty()) {
            NomearFaltaDoTrailer(m_cobranca, i, QStringLiteral("o trailer do lote ") + m_lote);
            m_lote.clear();
        }
        const rtl::TextLine trailer = m_linhas.at(i);
        ConferirQuantidade(m_cobranca, trailer, i, 18, 23, QStringLiteral("a quantidade de lotes do trailer de arquivo"),
                           m_lotes);
        // With one batch of one complete title the count is 6: file header, batch header, T, U,
        // batch trailer and file trailer.
        ConferirQuantidade(m_cobranca, trailer, i, 24, 29,
                           QStringLiteral("a quantidade de registros do trailer de arquivo"), m_registros);
        m_fimDoArquivo = true;
    }

    // Looks at a line without taking it. Past the end it answers false, and the length is tested
    // before any position is sliced. The batch number must match, so a U from another batch is not
    // joined to this title.
    bool ehSegmentoU(qsizetype indice) const
    {
        if (indice >= m_linhas.size())
            return false;
        const rtl::TextLine linha = m_linhas.at(indice);
        return linha.size() == kTamanho && records::slice(linha, 8, 8) == u"3" && records::slice(linha, 4, 7) == m_lote
               && records::slice(linha, 14, 14) == u"U";
    }

    qsizetype lerTitulo(qsizetype i)
    {
        // Keeps the line of the T segment, since `i` moves on when a U follows; the wallet and the
        // repeat check both need it.
        const qsizetype t = i;
        TcbTitulo titulo;
        titulo.Cedente = m_doCabecalho.Cedente;
        // The line number passed along is 1-based, hence the added one.
        Ler(kSegmentoT, m_linhas.at(i), int(i + 1), titulo);
        if (ehSegmentoU(i + 1)) {
            ++i;
            // The main loop will not see this line, so it has to be counted here for both
            // trailers.
            contar(1);
            Ler(kSegmentoU, m_linhas.at(i), int(i + 1), titulo);
        } else {
            NomearNaoLido(m_cobranca, i,
                          QStringLiteral("segmento T sem o seu segmento U: o título de nosso número %1 está no "
                                         "relatório sem os juros, descontos, abatimento, IOF, outros valores e "
                                         "data de crédito do U").arg(titulo.NossoNumero));
        }
        // Index 57 is position 58 of the layout, counted from zero.
        const QChar carteira = m_linhas.at(t).at(57);
        for (std::size_t k = 0; k < std::size(kTotaisCarteira); ++k) {
            if (carteira == QChar(kTotaisCarteira[k].carteira)) {
                // Done before the repeat check: a repeated answer is left out of the list but
                // still enters the wallet's count and total, which are compared with what the
                // trailer says of the batch's records.
                ++m_carteiras[k].titulos;
                m_carteiras[k].valor += titulo.ValorDocumento;
            }
        }
        // Passes the first line and the number of lines taken, 1 for a lone T or 2 with its U. A
        // negative answer means nothing earlier matches, and the title is added.
        if (const qsizetype anterior = m_repetidas.Anterior(t, int(i - t) + 1); anterior >= 0)
            NomearRepetida(m_cobranca, t, anterior, titulo.NossoNumero);
        else
            m_cobranca.Titulos.AddCompacto(titulo);
        return i;
    }

    // The bank's pre-validation refused a record of the remittance: its code, the record
    // it speaks of and its text as the bank wrote them.
    void nomearRecusa(qsizetype i)
    {
        const rtl::TextLine linha = m_linhas.at(i);
        // Used when the file header announced an ordinary return: the refusal is reported with its
        // line but makes no title.
        NomearNaoLido(m_cobranca, i,
                      QStringLiteral("recusa da pré-crítica (segmento W), movimento %1, registro %2: %3")
                          .arg(records::slice(linha, 16, 17).toString(), records::slice(linha, 18, 23).toString(),
                               records::slice(linha, 25, 157).view().trimmed().toString()));
    }

    // In the pre-check, a refusal is the answer for the title the remittance's record
    // carried: the report shows it with the bank's reason.
    void lerRecusa(qsizetype i)
    {
        const rtl::TextLine linha = m_linhas.at(i);
        // This title has the occurrence, the header's assignor and the reason, but no nosso número
        // or amounts, because the reader takes none from a W segment.
        TcbTitulo titulo;
        titulo.Cedente = m_doCabecalho.Cedente;
        Ler(kSegmentoW, linha, int(i + 1), titulo);
        // Both texts go in through one arg call, so a percent sign followed by a digit in the
        // bank's text is not taken for a placeholder.
        titulo.MotivoRejeicaoComando = QStringLiteral("registro %1 da remessa: %2")
                                           .arg(records::slice(linha, 18, 23).toString(),
                                                records::slice(linha, 25, 157).view().trimmed().toString());
        m_cobranca.Titulos.AddCompacto(titulo);
    }

    // Running count and sum of one wallet in the open batch, started afresh by abrirLote.
    struct Carteira {
        qint64 titulos = 0;
        rtl::Currency valor;
    };

    TcbCobranca &m_cobranca;
    const rtl::TextLines &m_linhas;
    const TcbTitulo &m_doCabecalho;
    RespostasRepetidas m_repetidas;
    TPreCritica m_preCritica = TPreCritica::pcNenhuma;
    QString m_lote;              // the batch open, empty between batches
    bool m_loteCobranca = false;
    // Set by the first file trailer. It stops a second one from being checked and tells lerDesde
    // whether the end was seen.
    bool m_fimDoArquivo = false;
    qint64 m_registros = 1;      // the file's, its header's included
    // Batches opened, whether of collection or not, as the file trailer counts them all.
    qint64 m_lotes = 0;
    qint64 m_registrosLote = 0;
    std::array<Carteira, std::size(kTotaisCarteira)> m_carteiras{};
};

} // namespace

// Returns true or throws: for an empty collection, a title of another bank, or an occurrence
// without a movement code. The last two can be found after some records are written, so `Remessa`
// is complete only on a normal return.
bool GerarRemessaCaixaCnab240(TcbCobranca &ACobranca, QStringList &Remessa)
{
    Remessa.clear();
    const int n = ACobranca.Titulos.Count();
    if (n == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar remessa"));
    // The first title supplies the company's data for the headers and trailers, so the titles of
    // one remittance are expected to share their assignor.
    const TcbTitulo &primeiro = *ACobranca.Titulos.Items(0);
    conferirBanco(primeiro);

    // The trailer adds up what the segments say, each amount already in its cents.
    rtl::Currency total;
    // Amounts are brought to cents one at a time, before adding. Two of 10.004 written as 10.00
    // must total 20.00, while their raw sum is 20.008 and could come out a cent higher.
    for (int k = 0; k < n; ++k)
        total += ValorAoCentavo(ACobranca.Titulos.Items(k)->ValorDocumento);
    // Sequence and movement stay empty because the header and trailer tables do not use them; the
    // count and total at the end are for the trailers.
    const Contexto cabecalho{ACobranca, primeiro, 0, {}, {}, {}, n, total};
    Remessa.append(montar(kHeaderArquivo, cabecalho));
    Remessa.append(montar(kHeaderLote, cabecalho));

    for (int k = 1; k <= n; ++k) {
        const TcbTitulo &titulo = *ACobranca.Titulos.Items(k - 1);
        conferirBanco(titulo);
        // FalharOcorrencia must not return, since the movement code is dereferenced just after.
        const auto movimento = MovimentoRemessaCaixa240(titulo.TipoOcorrencia);
        if (!movimento)
            FalharOcorrencia(titulo);
        // P gets the odd number and Q the even one: the third title has 5 and 6. The field has
        // five positions, so 49999 titles, ending at 99998, are the most whose numbers fit.
        Contexto c{ACobranca, titulo, 2 * k - 1, *movimento, {}, {}, n, total};
        Remessa.append(montar(kSegmentoP, c));
        c.sequencia = 2 * k;
        Remessa.append(montar(kSegmentoQ, c));
    }

    Remessa.append(montar(kTrailerLote, cabecalho));
    Remessa.append(montar(kTrailerArquivo, cabecalho));
    return true;
}

bool LerRetornoCaixaCnab240(TcbCobranca &ACobranca, const rtl::TextLines &Retorno)
{
    // Results of an earlier reading are wiped before the checks, so a refused file does not leave
    // old titles or messages beside the new error.
    ACobranca.Titulos.Clear();
    ACobranca.RegistrosNaoLidos.clear();
    ACobranca.Divergencias.clear();
    ACobranca.FaltamRegistros = false;
    ACobranca.PreCritica = TPreCritica::pcNenhuma;
    ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    // Has to come before first(), which needs at least one line.
    ConferirRetornoNaoVazio(Retorno);

    const rtl::TextLine header = Retorno.first();
    const auto codigo = records::slice(header, 143, 143);
    const CodigoRetorno *retorno = nullptr;
    // The code is viewed as a one-character string without a terminator, which is why the length
    // is given.
    for (const CodigoRetorno &c : kCodigosRetorno)
        if (codigo == QStringView(&c.codigo, 1))
            retorno = &c;
    if (!retorno)
        throw Exception(ACobranca.NomeArquivo
                        + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    ACobranca.PreCritica = retorno->preCritica;
    if (records::slice(header, 1, 3) != u"104")
        FalharRetornoDeOutroBanco(QStringLiteral("104"), QString::fromUtf8(kNomeCaixa));
    if (records::slice(header, 8, 8) != u"0")
        throw Exception(QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de "
                                       "cobrança com layout CNAB240"));

    // A file with only a header gets an empty line here instead of a read past the end.
    const rtl::TextLine loteHeader = Retorno.size() > 1 ? Retorno.at(1) : rtl::TextLine();
    if (records::slice(loteHeader, 9, 11) != u"T01")
        throw Exception(QStringLiteral("Este não é um lote de retorno de cobrança"));
    Lote lote;
    Ler(kHeaderLoteLido, loteHeader, 2, lote);
    ACobranca.NumeroArquivo = lote.numero;
    // The batch header gives a date without a time, so the file is dated at midnight.
    ACobranca.DataArquivo = lote.data.isValid() ? QDateTime(lote.data, QTime(0, 0)) : QDateTime();

    // The assignor is the header's, one for every title.
    TcbTitulo doCabecalho;
    Ler(kCedenteLido, header, 1, doCabecalho);
    // The reader gives this assignor to the titles it makes, so the bank must be set before
    // reading starts.
    doCabecalho.Cedente->ContaBancaria->Banco.setCodigo(QStringLiteral("104"));

    // A complete title takes two lines, so half the line count leaves enough room for such a file.
    ACobranca.Titulos.Reservar(int(Retorno.size() / 2));
    LeitorRetornoCaixa240 leitor(ACobranca, Retorno, doCabecalho);
    // The order matters: first the kind of file, then the batch header at index 1, which was only
    // checked so far, and then the records from index 2. Starting without abrirLote would leave
    // the first batch's details outside any batch.
    leitor.preCritica(retorno->preCritica);
    leitor.abrirLote(1);
    leitor.lerDesde(2);
    return true;
}

// The collection's layout picks the generator. For laOutro the answer is false and `Remessa` is
// left untouched.
bool GerarRemessa104(TcbCobranca &ACobranca, QStringList &Remessa)
{
    switch (ACobranca.LayoutArquivo) {
    case TLayoutArquivo::laCNAB240: return GerarRemessaCaixaCnab240(ACobranca, Remessa);
    case TLayoutArquivo::laCNAB400: return GerarRemessaCaixaCnab400(ACobranca, Remessa);
    case TLayoutArquivo::laOutro: break;
    }
    return false;
}

bool LerRetorno104(TcbCobranca &ACobranca, const rtl::TextLines &Retorno)
{
    // Cleared here too, so that no titles of an earlier file remain when the length is refused
    // below.
    ACobranca.Titulos.Clear();
    ConferirRetornoNaoVazio(Retorno);
    // The length of the first line decides the layout, whatever the collection was set to before,
    // and LayoutArquivo is updated to match. A length of 240 or 400 is read; another, such as 239,
    // sets laOutro and throws.
    switch (Retorno.first().size()) {
    case 240:
        ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
        return LerRetornoCaixaCnab240(ACobranca, Retorno);
    case 400:
        ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
        return LerRetornoCaixaCnab400(ACobranca, Retorno);
    default:
        ACobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw Exception(QStringLiteral("Tamanho de registro inválido: %1").arg(Retorno.first().size()));
    }
}

} // namespace quira::collection::files
