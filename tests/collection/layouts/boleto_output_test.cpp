/*
 * Produces boletos as PDF files and as pictures from sample titles, then checks what a reader of
 * the page would get. A test fills a title with preencher, has GerarPDF or a form draw it, and in
 * the PDF tests hands the file through rodar to command-line tools (pdfinfo, pdftoppm, pdftotext,
 * pdfimages, zbarimg), which must be installed. The list of generated PDFs, the viewer and printer
 * callbacks and the clock outlive a single test, so the fixtures clean them up in TearDown. Tests
 * that compare pictures freeze the clock first, so both drawings see the same date.
 */
#include "src/collection/exception.h"
#include "src/collection/layouts/boleto_form.h"
#include "src/collection/layouts/preparar_boleto.h"
#include "src/collection/layouts/saida_boleto.h"
#include "platform/rtl/clock.h"

#include "../sample_titles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace quira::collection;
using namespace quira::collection::layouts;

namespace {

// Only standard output comes back: the exit code and the error stream are not looked at, so a tool
// that fails shows up as missing text in the caller's check. A program that cannot start or runs
// past 60 seconds records a failure under its name, and the test goes on.
QString rodar(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << programa.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext may break or space the typed line as the page lays it out, so both sides of that
// comparison go through here first.
QString semEspacos(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

// The address is written after samples::fill, so these values stand whatever the sample holds.
// Bank, amount, dates and payer stay as the sample gives them.
void preencher(TcbTitulo &t, const QString &banco)
{
    samples::fill(t, banco);
    t.Sacado.Endereco->Rua = QStringLiteral("Rua das Acácias");
    t.Sacado.Endereco->Numero = QStringLiteral("42");
    t.Sacado.Endereco->Cidade = QStringLiteral("Curitiba");
}

class EveryBank : public ::testing::TestWithParam<QString> {
protected:
    void TearDown() override { LimparPDFsGerados(); }
};

TEST_P(EveryBank, PdfPageCarriesBarCodeTypedLineAmountDateAndPayer)
{
    TcbTitulo t;
    preencher(t, GetParam());
    // Every bank's title asks for a Pix code, including those whose layout draws none. The bank's
    // code is spliced into the payload, so the text decoded later belongs to this title.
    t.EmissaoQrCode->Gerar = 1;
    t.QRCodePix.QrCode = QStringLiteral("00020101021226850014br.gov.bcb.pix2563pix.example.com.br/qr/v2/cobv/"
                                        "9d36b84fc70b478fb95c12729b90ca255204000053039865406") + GetParam()
                         + QStringLiteral("5802BR5913Fulano de Tal6008BRASILIA62070503***6304ABCD");
    QStringList instrucoes;
    // "X" asks for neither preview nor printing: the file is only written.
    const QString pdf = GerarPDF(t, QStringLiteral("X"), QStringLiteral("A"), instrucoes);
    const QString codigo = t.CodigoBarra().Codigo;
    ASSERT_EQ(codigo.size(), 44);
    ASSERT_TRUE(QFileInfo::exists(pdf));

    // The line break in the pattern matters: without it, 12 pages would match as 1.
    EXPECT_TRUE(rodar(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    QTemporaryDir dir;
    // In grey, as zbar reads it, and uncompressed: writing and reading back a PNG of the
    // page took longer than rendering and decoding it.
    rodar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                      QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("p"))});
    // With -singlefile no page number is added to the prefix, and -gray gives the extension, hence
    // p.pgm.
    const QString pagina = dir.filePath(QStringLiteral("p.pgm"));
    ASSERT_TRUE(QFileInfo::exists(pagina));
    // zbarimg prints one symbol a line as type, colon, content; splitting by line lets the checks
    // below compare whole symbols rather than fragments.
    const QStringList simbolos = rodar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), pagina}).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(simbolos.contains(QStringLiteral("I2/5:") + codigo)) << simbolos.join(u'|').toStdString();
    // The comparison works both ways: the general layout must show the Pix code, and any other
    // layout must leave it out even though the title asked for one.
    const bool comPix = LayoutDoTitulo(t) == TipoBoleto::Geral;
    EXPECT_EQ(simbolos.contains(QStringLiteral("QR-Code:") + t.QRCodePix.QrCode), comPix) << simbolos.join(u'|').toStdString();

    const QString texto = rodar(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(semEspacos(texto).contains(semEspacos(t.CodigoBarra().LinhaDigitavel())));
    // These three values are not set by preencher; they follow samples::fill and must change with
    // it.
    EXPECT_TRUE(texto.contains(QStringLiteral("1.234,56")));
    EXPECT_TRUE(texto.contains(QStringLiteral("05/03/2025")));
    EXPECT_TRUE(texto.contains(QStringLiteral("JOÃO DA SILVA")));
}

// The bank's code becomes the test's suffix in place of an index. GoogleTest accepts only unique
// names of letters, digits and underscores there, so the codes must keep to that.
INSTANTIATE_TEST_SUITE_P(Bancos, EveryBank, ::testing::ValuesIn(samples::bankCodes()),
                         [](const auto &info) { return info.param.toStdString(); });

struct Saida : ::testing::Test {
    TcbTitulo t;
    void SetUp() override { preencher(t, QStringLiteral("341")); }
    // The callbacks a test installs capture its local counters by reference, so they must be
    // dropped before another test can call them. The clock source is reset for the same reason: a
    // later test must not inherit a frozen date.
    void TearDown() override
    {
        LimparPDFsGerados();
        DefinirVisualizador({});
        DefinirImpressora({});
        rtl::Clock::setWorkstationSource({});
    }
};

TEST_F(Saida, FileNameIsSafeAndInsideTheTemporaryFolder)
{
    rtl::Clock::setWorkstationSource([] { return QDateTime(QDate(2025, 12, 13), QTime(14, 30, 5)); });
    t.NossoNumero = QStringLiteral("../../12/34");
    t.NumeroDocumento = QStringLiteral("NF:7*?\\x");
    // Dots, slashes and the other punctuation fall out: "../../12/34" gives 1234 and "NF:7*?\x"
    // gives NF7x. The moment follows as day, month, year, hour, minute and second: 13122025143005.
    EXPECT_EQ(NomeArquivoPDF(t), QStringLiteral("Tit1234NF7x13122025143005.pdf"));
    t.NossoNumero = QStringLiteral("1234");
    t.NumeroDocumento = QStringLiteral("../../etc/x");
    // The stale entry shows that GerarPDF replaces the caller's list with the title's instructions
    // instead of adding to it.
    QStringList instrucoes{QStringLiteral("antes")};
    const QString pdf = GerarPDF(t, QString(), QStringLiteral("A"), instrucoes);
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), QDir(QDir::tempPath()).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(instrucoes.isEmpty());
    // The generated file is remembered by its full path, and clearing the list must delete the
    // file too, not merely forget it.
    EXPECT_EQ(PDFsGerados(), QStringList{pdf});
    LimparPDFsGerados();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// A caller keeps the path it was given (to attach the file to an e-mail): the file is
// still there once the process that wrote it has ended.
TEST_F(Saida, ThePdfStaysWhenTheProcessEnds)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // A null value means the variable was not set, which differs from set but empty; the restore
    // below depends on that difference.
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", pasta.path().toUtf8());
    // The fast style forks at the statement itself, so the child inherits the filled title and the
    // redirected temporary folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // std::exit runs the exit handlers and the destructors of static objects, so any clean-up hung
    // on them would have deleted the PDF before the folder is listed.
    EXPECT_EXIT(
        {
            QStringList instrucoes;
            GerarPDF(t, QStringLiteral("X"), QStringLiteral("A"), instrucoes);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    if (tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);
    const QStringList pdfs = QDir(pasta.path()).entryList({QStringLiteral("Tit*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_GT(QFileInfo(pasta.filePath(pdfs[0])).size(), 0);
}

TEST_F(Saida, SameTitleInTheSameSecondKeepsBothFiles)
{
    // With the clock frozen, both calls work out the same name from the same title, number and
    // second. The second file must get a different name that still begins with the common stem.
    rtl::FixedClock relogio(QDateTime(QDate(2025, 12, 13), QTime(14, 30, 5)));
    QStringList instrucoes;
    const QString primeiro = GerarPDF(t, QString(), QStringLiteral("A"), instrucoes);
    const QString segundo = GerarPDF(t, QString(), QStringLiteral("A"), instrucoes);
    EXPECT_NE(primeiro, segundo);
    EXPECT_TRUE(QFileInfo(primeiro).size() > 0);
    EXPECT_TRUE(QFileInfo(segundo).size() > 0);
    EXPECT_TRUE(QFileInfo(segundo).fileName().startsWith(QStringLiteral("Tit12345678NF12313122025143005")));
}

TEST_F(Saida, OperationDecidesPreviewOrPrint)
{
    int previews = 0, impressoes = 0;
    // The counters are never reset, so each check below adds to the previous one: one preview and
    // one print through GerarPDF, then one more of each through Visualizar and Imprimir.
    DefinirVisualizador([&](int paginas, const QString &) { ++previews; EXPECT_EQ(paginas, 1); });
    DefinirImpressora([&](int paginas, const QString &) { ++impressoes; EXPECT_EQ(paginas, 1); });
    t.Instrucoes = QStringList{QStringLiteral("Linha um"), QStringLiteral("Linha dois")};
    QStringList instrucoes{QStringLiteral("velha")};
    GerarPDF(t, QStringLiteral("X"), QStringLiteral("A"), instrucoes);
    EXPECT_EQ(instrucoes, t.Instrucoes);
    EXPECT_EQ(previews + impressoes, 0);
    // The operation is accepted as a full word here and as a single letter in the printing call
    // below.
    GerarPDF(t, QStringLiteral("Visualizar"), QStringLiteral("A"), instrucoes);
    EXPECT_EQ(previews, 1);
    GerarPDF(t, QStringLiteral("I"), QStringLiteral("B"), instrucoes);
    EXPECT_EQ(impressoes, 1);
    Visualizar(t);
    Imprimir(t);
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(impressoes, 2);
}

TEST_F(Saida, FailureWritesNothing)
{
    // An own number of zero makes the title impossible to prepare.
    t.NossoNumero = QStringLiteral("0");
    QStringList instrucoes;
    EXPECT_THROW(GerarPDF(t, QStringLiteral("X"), QStringLiteral("A"), instrucoes), Exception);
    EXPECT_TRUE(PDFsGerados().isEmpty());
    TcbTitulo bom;
    preencher(bom, QStringLiteral("237"));
    // The good title comes first, so the failure arrives after a title that could have been drawn;
    // even then no PDF may be left for the batch.
    std::vector<TcbTitulo *> lote{&bom, &t};
    EXPECT_THROW(GerarPDF(lote), Exception);
    EXPECT_TRUE(PDFsGerados().isEmpty());
}

// A boleto without its amount or its payer would carry a bar code of no amount and no one
// to pay it: the form is refused by name, and no PDF is written.
TEST_F(Saida, ABoletoWithoutItsAmountOrPayerIsRefusedByName)
{
    // A default Currency is zero, which counts as no amount. With the payer's name cleared as
    // well, one message must name both gaps.
    t.ValorDocumento = rtl::Currency();
    t.Sacado.Nome.clear();
    TBoleto form(LayoutDoTitulo(t));
    try {
        Preparar(t, form);
        ADD_FAILURE() << "o boleto foi preparado";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("O título NF123 não tem valor do documento nem sacado (o nome de quem paga)."));
    }
    // The batch path must refuse the same title, not only Preparar called directly.
    std::vector<TcbTitulo *> lote{&t};
    EXPECT_THROW(GerarPDF(lote), Exception);
    EXPECT_TRUE(PDFsGerados().isEmpty());
}

TEST_F(Saida, ManyBoletosInOnePdfAndOptionalBandsAddPages)
{
    // titulos owns the titles and lote only points to them. Growing the vector moves the
    // unique_ptrs, not the titles, so the pointers stay valid.
    std::vector<std::unique_ptr<TcbTitulo>> titulos;
    std::vector<TcbTitulo *> lote;
    for (const char *b : {"001", "104", "021"}) {
        titulos.push_back(std::make_unique<TcbTitulo>());
        preencher(*titulos.back(), QLatin1String(b));
        lote.push_back(titulos.back().get());
    }
    titulos.back()->ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
    titulos.back()->ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    // Three titles give three pages, and the two optional bands on the last one bring the total to
    // four.
    const QString pdf = GerarPDF(lote);
    EXPECT_TRUE(rodar(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))));
}

// Pages of a PDF file as pictures, in order.
QList<QImage> paginasDe(const QString &pdf)
{
    // pdftoppm pads page numbers to equal width, so sorting by name gives page order. The images
    // are loaded into memory before the folder is deleted on return.
    QTemporaryDir dir;
    rodar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), pdf, dir.filePath(QStringLiteral("p"))});
    QList<QImage> imagens;
    for (const QString &ppm : QDir(dir.path()).entryList({QStringLiteral("p-*.ppm")}, QDir::Files, QDir::Name))
        imagens << QImage(dir.filePath(ppm));
    return imagens;
}

// The book fills one form a layout again for every title: each of its pages is the page of
// the title's own PDF, whatever the titles before it set on the form (a bank's name moved
// and enlarged, an address hidden, a Pix code, the optional bands, another bank's logo).
TEST_F(Saida, EachPageOfTheBookIsThePageOfItsTitleAlone)
{
    rtl::FixedClock relogio(QDateTime(QDate(2025, 2, 12), QTime(9, 0)));
    struct Caso { const char *banco; bool pix, entrega, registro, endereco; int registrada; };
    // Banks 341, 104 and 399 each come twice in a row with different options, so a setting left on
    // the form by the first title would show on the second.
    const Caso casos[] = {
        {"594", false, true, false, false, 1}, {"237", false, true, false, true, 1},
        {"341", true, true, true, false, 1},   {"341", false, false, false, true, 1},
        {"033", false, false, false, false, 1}, {"001", false, false, true, false, 1},
        {"104", false, true, false, false, 1}, {"104", false, false, false, true, 1},
        {"399", false, false, false, false, 0}, {"399", false, true, true, true, 0},
        {"021", false, true, false, false, 1},
    };
    std::vector<std::unique_ptr<TcbTitulo>> titulos;
    std::vector<TcbTitulo *> lote;
    QList<QImage> sozinhos;
    int n = 0;
    for (const Caso &c : casos) {
        titulos.push_back(std::make_unique<TcbTitulo>());
        TcbTitulo &t = *titulos.back();
        preencher(t, QLatin1String(c.banco));
        // n grows only on the next line, so the first title gets 12345600 with NF1, the second
        // 12345601 with NF2.
        t.NossoNumero = QString::number(12345600 + n);
        t.NumeroDocumento = QStringLiteral("NF%1").arg(++n);
        t.CobrancaRegistrada = c.registrada;
        t.Cedente->EnderecoCedente = c.endereco ? QStringLiteral("Av. Industrial, 1000 - Curitiba - PR") : QString();
        t.EmissaoQrCode->Gerar = c.pix ? 1 : 0;
        t.QRCodePix.QrCode = c.pix ? QStringLiteral("00020101021226580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-"
                                                    "4266554400005204000053039865406100.005802BR5913Fulano6008BRASILIA6304A1B2")
                                   : QString();
        t.ImprimeComprovanteEntrega = c.entrega ? TImprimeComprovanteEntrega::aSim : TImprimeComprovanteEntrega::aNao;
        t.ImprimeFichaRegistro = c.registro ? TImprimeFichaRegistro::tSim : TImprimeFichaRegistro::tNao;
        QStringList instrucoes;
        sozinhos << paginasDe(GerarPDF(t, QStringLiteral("X"), QStringLiteral("A"), instrucoes));
        lote.push_back(&t);
    }
    const QList<QImage> livro = paginasDe(GerarPDF(lote));
    ASSERT_EQ(livro.size(), sozinhos.size());
    // More pages than titles proves that optional bands did add pages; otherwise the comparison
    // would not cover them.
    ASSERT_GT(livro.size(), int(std::size(casos)));
    for (qsizetype i = 0; i < livro.size(); ++i)
        EXPECT_EQ(livro[i], sozinhos[i]) << "página " << i + 1;
}

// A PDF of many boletos of one bank carries the bank's logo once, however many bands and
// pages show it, and each bar code as one lossless row of bars.
TEST_F(Saida, ThePdfCarriesEachBanksLogoOnceAndTheBarCodesWithoutLoss)
{
    std::vector<std::unique_ptr<TcbTitulo>> titulos;
    std::vector<TcbTitulo *> lote;
    for (int i = 0; i < 4; ++i) {
        titulos.push_back(std::make_unique<TcbTitulo>());
        preencher(*titulos.back(), i == 3 ? QStringLiteral("033") : QStringLiteral("341"));
        titulos.back()->NossoNumero = QString::number(12345600 + i);
        lote.push_back(titulos.back().get());
    }
    titulos.front()->ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    // page num type width height color comp bpc enc interp object ...
    QMap<QString, QSet<QString>> objetos;  // by picture size and encoding
    // vezes counts every placement listed, while objetos keeps the distinct object numbers. A
    // picture shared by several bands raises the first and leaves the second alone.
    QMap<QString, int> vezes;
    for (const QString &linha : rodar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), GerarPDF(lote)})
                                   .split(u'\n', Qt::SkipEmptyParts)
                                   .mid(2)) {
        // Counting from zero, columns 3 and 4 are width and height, 8 the encoding and 10 the
        // object number, giving keys such as "450x90 jpeg".
        const QStringList c = linha.simplified().split(u' ');
        ASSERT_GE(c.size(), 11) << linha.toStdString();
        const QString tipo = c[3] + u'x' + c[4] + u' ' + c[8];
        objetos[tipo].insert(c[10]);
        ++vezes[tipo];
    }
    // Itaú's logo in the receipt and the ficha de compensação of three boletos and in the
    // first one's ficha de registro, one picture; Santander's in its two bands, another.
    EXPECT_EQ(vezes.value(QStringLiteral("450x90 jpeg")), 3 + 2 + 2 + 2);
    EXPECT_EQ(objetos.value(QStringLiteral("450x90 jpeg")).size(), 2);
    EXPECT_EQ(vezes.value(QStringLiteral("405x1 image")), 4);
    // Each title has its own number and so its own bars: four placements, four objects.
    EXPECT_EQ(objetos.value(QStringLiteral("405x1 image")).size(), 4);
    EXPECT_EQ(vezes.size(), 2) << QStringList(vezes.keys()).join(u',').toStdString();
}

// The form stretches one row of bars over the bar code's box: the page is the one the
// full picture of the bars gives.
TEST_F(Saida, OneRowOfBarsDrawsTheSamePageAsThePictureOfTheBarCode)
{
    rtl::FixedClock relogio(QDateTime(QDate(2025, 2, 12), QTime(9, 0)));
    TBoleto form(TipoBoleto::Geral);
    PrepararBoleto(t, form);
    // The pointer reaches into the form, so the picture assigned further down is what the next
    // prepare draws.
    report::Image *barras = form.image(QStringLiteral("imgCodigoBarras3"));
    ASSERT_NE(barras, nullptr);
    EXPECT_EQ(barras->picture.height(), 1);
    // The first page drawn warms the font engine's caches, whose first glyphs come out a
    // shade apart from later ones: both pictures are drawn after it.
    (void)form.prepare().pageImage(0, 300);
    const QImage umaLinha = form.prepare().pageImage(0, 300);
    barras->picture = t.CodigoBarra().Imagem();
    // Confirms that the full picture really replaced the single row; otherwise the page would be
    // compared with itself.
    ASSERT_EQ(barras->picture.height(), 50);
    EXPECT_EQ(form.prepare().pageImage(0, 300), umaLinha);
}

TEST_F(Saida, PicturesOfTheBoletoAndItsFicha)
{
    const QImage boleto = ImagemBoleto(t);
    // An A4 page at 96 dots per inch: 210 mm is 793.7 dots and 297 mm is 1122.5, rounded to 794
    // and 1123.
    EXPECT_EQ(boleto.size(), QSize(794, 1123));
    EXPECT_EQ(boleto.depth(), 1);
    const QImage ficha = ImagemFichaCompensacao(t);
    EXPECT_EQ(ficha.width(), boleto.width());
    // The ficha keeps the full width but only 404 of the 1123 rows.
    EXPECT_EQ(ficha.height(), boleto.height() - 719);
    // The picture is the printed boleto: bank 104's comes from its own form.
    rtl::FixedClock relogio(QDateTime(QDate(2025, 2, 12), QTime(9, 0)));
    TcbTitulo caixa;
    preencher(caixa, QStringLiteral("104"));
    TBoleto form104(TipoBoleto::B104);
    PrepararBoleto104(caixa, form104);
    // The printed page must be reduced to black and white by plain threshold, as another dithering
    // would set different dots.
    const QImage impresso = form104.prepare().pageImage(0, 96).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    EXPECT_EQ(ImagemBoleto(caixa), impresso);
    TBoleto geral(TipoBoleto::Geral);
    PrepararBoleto(caixa, geral);
    // The general form gives a different picture for the same title, so the equality above does
    // tell the two forms apart.
    EXPECT_NE(ImagemBoleto(caixa), geral.prepare().pageImage(0, 96).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
}

} // namespace

namespace {

// One boleto per form, drawn as a reviewer sees it; with QUIRA_BOLETO_DOCS set the pages
// are also kept in that folder.
TEST(Formularios, OnePagePerFormDecodesAtPrintResolution)
{
    struct Caso { const char *arquivo; const char *banco; int registrada; };
    const QString docs = qEnvironmentVariable("QUIRA_BOLETO_DOCS");
    QTemporaryDir dir;
    for (const Caso &c : {Caso{"tboleto_341", "341", 1}, Caso{"tboleto021", "021", 1}, Caso{"tboleto104", "104", 1},
                          Caso{"tboleto_sem_registro_399", "399", 0}}) {
        TcbTitulo t;
        preencher(t, QLatin1String(c.banco));
        t.CobrancaRegistrada = c.registrada;
        t.Cedente->EnderecoCedente = QStringLiteral("Av. Industrial, 1000 - Curitiba - PR");
        t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias do vencimento")};
        if (QLatin1String(c.banco) == u"341") {
            t.EmissaoQrCode->Gerar = 1;
            t.QRCodePix.QrCode = QStringLiteral("00020101021226580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-426655440000"
                                                "5204000053039865406100.005802BR5913Fulano de Tal6008BRASILIA6304A1B2");
        }
        TBoleto form(LayoutDoTitulo(t));
        // The date is passed in, so the pages do not change with the day the test runs.
        Preparar(t, form, QDate(2025, 2, 12));
        const QImage page = form.prepare().pageImage(0, 192, QImage::Format_RGB32);
        const QString png = dir.filePath(QLatin1String(c.arquivo) + QStringLiteral(".png"));
        ASSERT_TRUE(page.save(png));
        EXPECT_TRUE(rodar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png})
                        .contains(QStringLiteral("I2/5:") + t.CodigoBarra().Codigo))
            << c.arquivo;
        // The page was drawn at 192 dots per inch for decoding; halving it keeps a copy at 96.
        if (!docs.isEmpty())
            page.scaled(page.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                .save(QDir(docs).filePath(QLatin1String(c.arquivo) + QStringLiteral(".png")));
    }
}

} // namespace
