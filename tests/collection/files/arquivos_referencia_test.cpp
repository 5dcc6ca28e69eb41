// The remittance files of every layout and the returns read back, held against a
// recorded reference: every occurrence and every kind of document through each layout,
// a collection of varied titles, and the report of the returns read. The position
// tests say the records follow the banks' layouts; this says the files stay the same
// byte for byte.
//

#include "apoio.h"
#include "tests/collection/referencia.h"
#include "tests/support/test_paths.h"

#include "src/collection/banco_registry.h"
#include "src/collection/files/cnab240_caixa.h"
#include "src/collection/files/cnab400_itau.h"
#include "platform/rtl/text_file.h"

#include <QFile>

using namespace apoio;
using namespace quira::collection;

namespace {


// One bank and file format to record. nome is the label put in front of the lines it produces,
// banco the code handed to Adicionar, and layout the value set in LayoutArquivo. Bank 104 stands
// twice because its two formats give different files.
struct Layout {
    const char *nome;
    const char *banco;
    TLayoutArquivo layout;
};

// The order here is the order of the recorded reference, so a layout put in the middle shifts the
// lines after it and the reference must be recorded anew.
const Layout kLayouts[] = {
    {"341/400", "341", TLayoutArquivo::laCNAB400},
    {"653/400", "653", TLayoutArquivo::laCNAB400},
    {"104/400", "104", TLayoutArquivo::laCNAB400},
    {"104/240", "104", TLayoutArquivo::laCNAB240},
};

// Brings the one collection object back to a known start before each file: no titles, the given
// layout, and an ordinary remittance again after a test one. Date, time and file number are fixed
// so that the headers do not change from run to run.
void prepararCobranca(TcbCobranca &c, const Layout &l)
{
    c.Titulos.Clear();
    c.LayoutArquivo = l.layout;
    c.DataArquivo = QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30));
    c.NumeroArquivo = 7;
    c.TipoMovimento = TTipoMovimento::tmRemessa;
}

// Picks the writer from the bank of the first title, so the collection must hold at least one. A
// refusal comes back as a single line, "falso" or "erro: " and the message, and so is recorded
// like any file.
QStringList remessa(TcbCobranca &c)
{
    QStringList linhas;
    try {
        if (!DespacharGerarRemessa(ChaveBanco(c.Titulos.Items(0)->Cedente->ContaBancaria->Banco.Codigo()), c, linhas))
            return {QStringLiteral("falso")};
    } catch (const Exception &e) {
        return {QStringLiteral("erro: ") + e.message()};
    }
    return linhas;
}

// Titles that move most fields of the records.
const std::vector<std::function<void(TcbTitulo &)>> &ajustes()
{
    // Each entry changes a title after Adicionar has filled it in; the first leaves it as it is.
    // Adding one changes the "varios" file of each layout.
    static const std::vector<std::function<void(TcbTitulo &)>> v = {
        [](TcbTitulo &) {},
        [](TcbTitulo &t) {
            t.ValorMoraJuros = rtl::Currency::fromCents(50);
            t.DataMoraJuros = QDate(2024, 4, 1);
            t.ValorDesconto = rtl::Currency::fromCents(120);
            t.DataDesconto = QDate(2024, 3, 20);
            t.ValorIOF = rtl::Currency::fromCents(7);
            t.ValorAbatimento = rtl::Currency::fromCents(1000);
            t.AceiteDocumento = TAceiteDocumento::adSim;
            t.EmissaoBoleto = TEmissaoBoleto::ebBancoEmite;
        },
        [](TcbTitulo &t) {
            t.DataProtesto = QDate(2024, 4, 10);
            t.DataBaixa = QDate(2024, 6, 30);
            t.Instrucoes = {"Não receber após o vencimento", "Multa de 2%"};
            t.EmissaoBoleto = TEmissaoBoleto::ebBancoReemite;
            t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
            t.Sacado.NumeroCPFCGC = "11222333000181";
            t.Sacado.Nome = "Ótica Bela Vista de São João das Missões S/A Ltda";
            t.Sacado.Endereco->setCEP("1310-10");
        },
        [](TcbTitulo &t) {
            t.DataVencimento = QDate();
            t.DataDocumento = QDate();
            t.ValorDocumento = rtl::Currency::fromRaw(12345678);
            // Twenty digits, more than the seventeen that the CAIXA 240 record has for this
            // number, and the next value is overlong too, so the reference also records how each
            // layout deals with values that may not fit.
            t.NossoNumero = "98765432109876543210";
            t.SeuNumero = "SEU-NUMERO-MUITO-LONGO-DEMAIS-0001";
            t.Cedente->TipoInscricao = TTipoInscricao::tiOutro;
            t.Sacado.TipoInscricao = TTipoInscricao::tiOutro;
            t.EmissaoBoleto = TEmissaoBoleto::ebBancoNaoReemite;
        },
    };
    return v;
}

QStringList remessas()
{
    QStringList l;
    for (const Layout &layout : kLayouts) {
        const QString nome = QString::fromLatin1(layout.nome);
        TcbCobranca c;
        prepararCobranca(c, layout);
        for (const auto &ajuste : ajustes())
            Adicionar(c, layout.banco, ajuste);
        // Only the file of varied titles is a test remittance: umTitulo calls prepararCobranca,
        // which sets tmRemessa again.
        c.TipoMovimento = TTipoMovimento::tmRemessaTeste;
        for (const QString &linha : remessa(c))
            l << nome + QStringLiteral("\tvarios\t") + linha;

        // One title changed by `ajuste`: its detail (CNAB 400) or P segment (CNAB 240), or the refusal.
        const auto umTitulo = [&](const QString &rotulo, const std::function<void(TcbTitulo &)> &ajuste) {
            prepararCobranca(c, layout);
            Adicionar(c, layout.banco, ajuste);
            const QStringList r = remessa(c);
            // A refusal is one line, so it falls to the join and is recorded whole. In a file,
            // index 0 is the header; CNAB 400 has its detail at 1, while CNAB 240 has the batch
            // header there and the P segment at 2.
            const QString linha = r.size() > 2 ? r.at(layout.layout == TLayoutArquivo::laCNAB240 ? 2 : 1) : r.join(u' ');
            l << nome + u'\t' + rotulo + u'\t' + linha;
        };
        // Walks the enumeration by number up to its count, so a new value enters the reference
        // without a change here.
        for (int k = 0; k < TipoOcorrenciaCount; ++k)
            umTitulo(QStringLiteral("ocorrencia ") + NomeTipoOcorrencia(TTipoOcorrencia(k)),
                     [k](TcbTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia(k); });
        for (int k = 0; k < EspecieDocumentoCount; ++k)
            umTitulo(QStringLiteral("especie ") + NomeEspecieDocumento(TEspecieDocumento(k)),
                     [k](TcbTitulo &t) { t.EspecieDocumento = TEspecieDocumento(k); });
    }
    return l;
}

// The returns kept for the fuzzing, read through the component, and its report.
QStringList retornos(const QTemporaryDir &dir)
{
    QStringList l;
    for (const char *arquivo : {"retorno_341_cnab400.ret", "retorno_104_cnab400.ret", "retorno_104_cnab240.ret"}) {
        QFile f(quira::test::fixturePath(u"collection_files/fuzz/") + QLatin1String(arquivo));
        // An ASSERT cannot stand in a function that returns a value, so a missing fixture is
        // reported and the loop goes on with empty content.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
        TcbCobranca c;
        c.NomeArquivo = GravarArquivo(dir, QStringLiteral("retorno.ret"), f.readAll());
        QStringList relatorio;
        try {
            c.LerRetorno();
            relatorio = c.GerarRelatorio();
        } catch (const Exception &e) {
            relatorio << QStringLiteral("erro: ") + e.message();
        }
        // The temporary folder has another path in each run; the fixed word keeps the report
        // comparable with the recorded one.
        const QString texto = relatorio.join(u'\n').replace(dir.path(), QStringLiteral("PASTA"));
        // The report is cut into single lines, each labelled with its return, and a carriage
        // return is written as a visible \r so that it shows in the reference.
        for (const QString &linha : texto.split(u'\n'))
            l << QString::fromLatin1(arquivo) + u'\t' + QString(linha).replace(u'\r', QStringLiteral("\\r"));
    }
    return l;
}

} // namespace

TEST(ArquivosReferencia, EveryLayoutWritesAndReadsItsRecordedFiles)
{
    // The banks must be set up before the first title is made, because remessas() begins adding
    // titles at once.
    PrepararBancos();
    QTemporaryDir dir;
    const QStringList atual = remessas() + retornos(dir);
    referencia::Conferir(atual, "arquivos.txt");
}
