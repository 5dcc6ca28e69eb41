// Every record the engine writes, for titles that go through each command, each wallet
// and each way of issuing the boleto, held field by field against the banks' published
// layouts: numeric fields digits only, fixed contents as published, codes out of the
// layouts' tables.

#include "apoio.h"
#include "tests/collection/files/leiautes.h"
#include "tests/support/test_paths.h"

#include "src/collection/files/cnab240_caixa.h"
#include "src/collection/files/cnab400_itau.h"

#include <QFile>

using namespace apoio;
using namespace quira::collection;
namespace L = leiaute;

namespace {

using O = TTipoOcorrencia;

// The order matters: variar picks by i % 4, and the CAIXA tests index it with their own loop from
// 0 to 3.
const TEmissaoBoleto kEmissoes[] = {TEmissaoBoleto::ebBancoEmite, TEmissaoBoleto::ebClienteEmite,
                                    TEmissaoBoleto::ebBancoReemite, TEmissaoBoleto::ebBancoNaoReemite};

// The other terms of the i-th title, so that each code of the records comes up.
void variar(TcbTitulo &t, int i)
{
    // The cycles overlap. Odd titles take the second or fourth way of issuing and also carry
    // acceptance, interest and a discount; even titles take the first or third and have none of
    // these set here. A test that needs another pairing must set it after this call.
    t.EmissaoBoleto = kEmissoes[i % 4];
    // The cast needs the enumerators to run from 0 up to the count without gaps.
    t.EspecieDocumento = TEspecieDocumento(i % EspecieDocumentoCount);
    t.AceiteDocumento = i % 2 ? TAceiteDocumento::adSim : TAceiteDocumento::adNao;
    t.Sacado.TipoInscricao = i % 3 ? TTipoInscricao::tiPessoaFisica : TTipoInscricao::tiPessoaJuridica;
    // The dates below are offsets from DataVencimento, so the title needs its due date before this
    // function runs. The discount changes with i: title 1 gets 10.01, title 3 gets 10.03.
    if (i % 2) {
        t.ValorMoraJuros = rtl::Currency::fromCents(45);
        t.DataMoraJuros = t.DataVencimento.addDays(1);
        t.ValorDesconto = rtl::Currency::fromCents(1000 + i);
        t.DataDesconto = t.DataVencimento.addDays(-5);
    }
    // Remainder 1 gets a protest date, remainder 2 a write-off date and remainder 0 neither, so no
    // title gets both here. The titles with neither are also the ones whose payer is a company.
    if (i % 3 == 1)
        t.DataProtesto = t.DataVencimento.addDays(10);
    if (i % 3 == 2)
        t.DataBaixa = t.DataVencimento.addDays(30);
    // Only every fifth title (0, 5, 10 and so on) has a rebate, of 2.00; the others are set to
    // zero.
    t.ValorAbatimento = rtl::Currency::fromCents(i % 5 ? 0 : 200);
    t.SeuNumero = QStringLiteral("DOC-%1").arg(i);
}

class Leiautes : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepararBancos();
        // A fixed date and file number keep the records the same whatever day the tests run.
        cobranca.DataArquivo = QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30));
        cobranca.NumeroArquivo = 7;
    }
    TcbCobranca cobranca;
};

TEST_F(Leiautes, Itau400)
{
    const O comandos[] = {O::toRemessaRegistrar, O::toRemessaBaixar, O::toRemessaConcederAbatimento,
                          O::toRemessaCancelarAbatimento, O::toRemessaAlterarVencimento,
                          O::toRemessaAlterarNumeroControle, O::toRemessaProtestar,
                          O::toRemessaCancelarInstrucaoProtesto, O::toRemessaDispensarJuros};
    // Nine commands by eleven wallets make 99 titles. Because eleven shares no factor with four,
    // the running index takes each wallet through all four ways of issuing as the commands
    // advance.
    const char *carteiras[] = {"108", "180", "121", "150", "109", "191", "104", "188", "147", "112", "115"};
    int i = 0;
    for (O comando : comandos)
        for (const char *carteira : carteiras)
            Adicionar(cobranca, "341", [&](TcbTitulo &t) {
                variar(t, i++);
                t.TipoOcorrencia = comando;
                t.Carteira = carteira;
            });
    QStringList l;
    ASSERT_TRUE(files::GerarRemessa341(cobranca, l));
    // One line per title plus header and trailer, 101 in all. Fatal, because the loop below
    // indexes the list by title.
    ASSERT_EQ(l.size(), i + 2);
    L::Conferir(l.first(), L::itau400::kRemessaHeader);
    for (int k = 1; k <= i; ++k)
        L::Conferir(l[k], L::itau400::kRemessaDetalhe);
    L::Conferir(l.last(), L::itau400::kRemessaTrailer);
}

TEST_F(Leiautes, Caixa400)
{
    const O comandos[] = {O::toRemessaRegistrar, O::toRemessaBaixar, O::toRemessaConcederAbatimento,
                          O::toRemessaCancelarAbatimento, O::toRemessaAlterarVencimento,
                          O::toRemessaAlterarNomeEnderecoSacado};
    // Registered and unregistered wallets, each with the modality of its nosso número.
    const struct {
        // Three pairs, six commands and four ways of issuing give 72 titles in each pass, so 74
        // lines.
        const char *carteira;
        const char *nossoNumero;
    } carteiras[] = {{"01", "14000000000012345"}, {"02", "24000000000012345"}, {"01", "11000000000000077"}};
    for (TTipoMovimento movimento : {TTipoMovimento::tmRemessa, TTipoMovimento::tmRemessaTeste}) {
        SCOPED_TRACE(int(movimento));
        // Both passes share the fixture's cobranca. Without clearing it, the second pass would
        // write 144 titles while i counts only 72.
        cobranca.Titulos.Clear();
        cobranca.TipoMovimento = movimento;
        int i = 0;
        for (O comando : comandos)
            for (const auto &c : carteiras)
                for (int e = 0; e < 4; ++e)
                    Adicionar(cobranca, "104", [&](TcbTitulo &t) {
                        variar(t, i++);
                        t.TipoOcorrencia = comando;
                        t.Carteira = c.carteira;
                        t.NossoNumero = c.nossoNumero;
                        // Set after variar, which makes its own choice of issuing, so that this
                        // loop decides.
                        t.EmissaoBoleto = kEmissoes[e];
                    });
        QStringList l;
        ASSERT_TRUE(files::GerarRemessa104(cobranca, l));
        ASSERT_EQ(l.size(), i + 2);
        L::Conferir(l.first(), L::caixa400::kRemessaHeader);
        for (int k = 1; k <= i; ++k)
            L::Conferir(l[k], L::caixa400::kRemessaDetalhe);
        L::Conferir(l.last(), L::caixa400::kRemessaTrailer);
    }
}

TEST_F(Leiautes, Caixa240)
{
    const O comandos[] = {O::toRemessaRegistrar, O::toRemessaBaixar, O::toRemessaConcederAbatimento,
                          O::toRemessaCancelarAbatimento, O::toRemessaAlterarVencimento,
                          O::toRemessaConcederDesconto, O::toRemessaCancelarDesconto, O::toRemessaProtestar,
                          O::toRemessaCancelarInstrucaoProtesto, O::toRemessaDispensarJuros,
                          O::toRemessaAlterarNomeEnderecoSacado};
    const char *modalidades[] = {"11", "14", "21", "24"};
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    int i = 0;
    for (O comando : comandos)
        for (const char *modalidade : modalidades)
            for (int e = 0; e < 4; ++e)
                Adicionar(cobranca, "104", [&](TcbTitulo &t) {
                    variar(t, i++);
                    t.TipoOcorrencia = comando;
                    // i has already been advanced by variar's argument, so the first title gets
                    // 100001, padded to fifteen digits behind the two of the modality.
                    t.NossoNumero = modalidade + QString::number(100000 + i).rightJustified(15, u'0');
                    t.EmissaoBoleto = kEmissoes[e];
                });
    QStringList l;
    ASSERT_TRUE(files::GerarRemessa104(cobranca, l));
    // Each title takes two lines, segments P and Q, and the file and the batch each add a header
    // and a trailer: 176 titles give 356 lines.
    ASSERT_EQ(l.size(), 2 * i + 4);
    L::Conferir(l[0], L::caixa240::kRemessaHeaderArquivo);
    L::Conferir(l[1], L::caixa240::kRemessaHeaderLote);
    for (int k = 0; k < i; ++k) {
        const QString &p = l[2 + 2 * k];
        L::Conferir(p, L::caixa240::kSegmentoP);
        L::Conferir(l[3 + 2 * k], L::caixa240::kSegmentoQ);
        // CAIXA delivers to its agency, by e-mail or by SMS only the boletos it prints.
        const QString entrega = L::Ler(p, L::caixa240::kSegmentoP, "entrega");
        if (entrega == u"2" || entrega == u"3" || entrega == u"4") {
            EXPECT_EQ(L::Ler(p, L::caixa240::kSegmentoP, "emissao"), "1") << k;
        }
    }
    L::Conferir(l[l.size() - 2], L::caixa240::kRemessaTrailerLote);
    L::Conferir(l.last(), L::caixa240::kRemessaTrailerArquivo);
}

} // namespace

namespace {

// If the file does not open, the failure is recorded and the list comes back empty, so the
// callers' size assertions stop the test before they index it.
QStringList linhasDe(const char *semente)
{
    QFile f(quira::test::fixturePath(u"collection_files/") + QLatin1String(semente));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << semente;
    // Latin-1 turns each byte into one character, so positions in the string are positions in the
    // file; decoding as UTF-8 could shift the fields after an accented letter.
    QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // A closing line break leaves an empty last piece, which would otherwise be taken for the
    // trailer.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// The CAIXA returns kept as fuzzing seeds and read into the recorded reference, and the
// return whose batch trailer is as CAIXA writes it, are laid out as CAIXA sends them: the
// counts and totals of each wallet in the batch trailer (24-115) left at zero.
TEST(LeiautesRetorno, CaixaSeedReturnsFollowTheLayouts)
{
    const QStringList caixa400 = linhasDe("fuzz/retorno_104_cnab400.ret");
    // Header, at least one detail and trailer.
    ASSERT_GE(caixa400.size(), 3);
    L::Conferir(caixa400.first(), L::caixa400::kRetornoHeader);
    for (int i = 1; i < caixa400.size() - 1; ++i)
        L::Conferir(caixa400[i], L::caixa400::kRetornoDetalhe);
    L::Conferir(caixa400.last(), L::caixa400::kRetornoTrailer);

    for (const char *arquivo : {"fuzz/retorno_104_cnab240.ret", "retorno_104_cnab240_trailer_zerado.ret"}) {
        SCOPED_TRACE(arquivo);
        const QStringList caixa240 = linhasDe(arquivo);
        ASSERT_GE(caixa240.size(), 4);
        L::Conferir(caixa240[0], L::caixa240::kRetornoHeaderArquivo);
        L::Conferir(caixa240[1], L::caixa240::kRetornoHeaderLote);
        // Index 13 is position 14, the segment letter. Any line not marked T is held to the U
        // table.
        for (int i = 2; i < caixa240.size() - 2; ++i)
            L::Conferir(caixa240[i], caixa240[i].mid(13, 1) == u"T" ? L::caixa240::kSegmentoT : L::caixa240::kSegmentoU);
        const QString trailerLote = caixa240[caixa240.size() - 2];
        L::Conferir(trailerLote, L::caixa240::kRetornoTrailerLote);
        // Positions 24 to 115 inclusive are 92 characters, starting at index 23.
        EXPECT_EQ(trailerLote.mid(23, 92), QString(92, u'0'));
        L::Conferir(caixa240.last(), L::caixa240::kRetornoTrailerArquivo);
    }
}

} // namespace
