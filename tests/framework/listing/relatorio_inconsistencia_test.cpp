// The printed list of accounting inconsistencies, sent to the printer from its screen.

#include "listing_fixture.h"

#include "platform/oracle/oracle.h"
#include "platform/report/printing.h"
#include "src/framework/erro.h"
#include "src/framework/relatorio_inconsistencia.h"
#include "tests/support/db_fixture.h"

#include <QRegularExpression>

using namespace quira::framework;
using namespace listing_test;

namespace {

// Sixty numbered words and a closing marker, long enough to need several lines in its column.
// Finding conta1 and FIM on the page shows where the text starts and ends, and that nothing was
// cut.
const QString kDescricaoLonga = [] {
    QStringList palavras;
    for (int i = 1; i <= 60; ++i)
        palavras << QStringLiteral("conta%1").arg(i);
    return palavras.join(' ') + QStringLiteral(" FIM");
}();

class Inconsistencias : public ::testing::Test {
protected:
    void SetUp() override
    {
        ora::Install();
        // The first row carries the later date, the 14th, and the second the 13th. Insertion order
        // and date order therefore differ, and the printed order shows which one the report
        // follows.
        m_db = std::make_unique<quira::test::DbFixture>(QStringList{
            "insert into QUIRA_FIS.INCONSISTENCIA_CONTABILIZACAO values (1, TO_DATE('14/12/2026', 'DD/MM/YYYY'), "
            "'K-77', 'NFE', 'DOC123', 'Conta contábil sem centro de custo')"});
        db::TQuery q("Data_Base");
        q.SQL.SetText("insert into QUIRA_FIS.INCONSISTENCIA_CONTABILIZACAO values (2, TO_DATE('13/12/2026', "
                      "'DD/MM/YYYY'), 'K-78', 'DUP', 'DOC124', :D)");
        q.ParamByName("D")->SetAsString(kDescricaoLonga);
        q.ExecSQL();
        // Stands in for the printer setup dialog: it counts each request and accepts it, so an
        // unexpected dialog shows up as a count and does not block the test.
        report::setPrinterSetupRunner([this](QPrinter &, int, QWidget *) {
            ++m_dialogos;
            return true;
        });
    }
    // The runner captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { report::setPrinterSetupRunner({}); }
    std::unique_ptr<quira::test::DbFixture> m_db;
    int m_dialogos = 0;
};

TEST_F(Inconsistencias, ImprimeSendsTheReportStraightToThePrinterWithItsHeader)
{
    ImpressoraPdf impressora;
    TF_ProcessarContabilizacaoInconsistencia tela;
    tela.Q_Inconsistencia.Open();
    // Printing starts from the last record, so the check on RecNo after the click shows that the
    // report put the screen's query back where it was.
    tela.Q_Inconsistencia.Last();
    tela.sEmpresaContabil = "ALFA INDUSTRIA LTDA";
    tela.B_Imprime->click();
    EXPECT_EQ(m_dialogos, 0);
    EXPECT_EQ(tela.Q_Inconsistencia.RecNo(), 2);

    const PdfProbe pdf(impressora.path);
    ASSERT_EQ(pdf.pageCount(), 1);
    const QString texto = pdf.pageWords(1).join(' ');
    EXPECT_TRUE(texto.contains("Relação Inconsistências Contabilização"));
    EXPECT_TRUE(texto.contains("Empresa: ALFA INDUSTRIA LTDA"));
    static const QRegularExpression periodo(R"(Período: (\d\d/\d\d/\d\d\d\d) a (\d\d/\d\d/\d\d\d\d))");
    const auto m = periodo.match(texto);
    ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
    // The screen was given no period, so the one it prints starts and ends on the same day.
    EXPECT_EQ(m.captured(1), m.captured(2));
    EXPECT_EQ(tela.Relatorio->pplbPeriodo->caption, tela.sPeriodoContabil);
    // The column titles on one line, left to right (the header's "Empresa:" is another word).
    double esquerda = -1, linha = -1;
    // Each title must share the line of the previous one, within half a point, and start further
    // right. The -1 start values let the first title pass, as it has nothing to be compared with.
    for (const char *titulo : {"Empresa", "Espécie", "Documento", "Descrição", "Data", "Chave"}) {
        const QList<PdfWord> w = pdf.find(QString::fromUtf8(titulo), 1);
        ASSERT_EQ(w.size(), 1) << titulo;
        if (linha >= 0) {
            EXPECT_NEAR(w[0].yMin, linha, 0.5) << titulo;
        }
        EXPECT_GT(w[0].xMin, esquerda) << titulo;
        linha = w[0].yMin;
        esquerda = w[0].xMin;
    }
    // Ordered by date: the longer description of the 13th comes first, printed whole.
    EXPECT_LT(texto.indexOf("DOC124"), texto.indexOf("DOC123"));
    EXPECT_TRUE(texto.contains("13/12/2026"));
    EXPECT_TRUE(texto.contains("conta1 conta2"));
    EXPECT_TRUE(texto.contains("conta60 FIM"));
    EXPECT_TRUE(texto.contains("Emissão:"));
    const PdfWord pag = pdf.find("Pag.:", 1).value(0);
    bool numero = false;
    // A "1" can stand elsewhere on the page, so only one on the same line as "Pag.:" and to its
    // right counts as the page number.
    for (const PdfWord &w : pdf.find("1", 1))
        numero = numero || (std::abs(w.yMin - pag.yMin) < 0.5 && w.xMin > pag.xMax);
    EXPECT_TRUE(numero);

    // The long description wraps inside its column and pushes the next line down.
    const PdfWord fim = pdf.find("FIM", 1).value(0);
    const PdfWord primeiro = pdf.find("conta1", 1).value(0);
    EXPECT_GT(fim.yMin, primeiro.yMin);
    // The 14th's row is printed second, so it must start below the last line of the wrapped
    // description, not merely below its first.
    EXPECT_GT(pdf.find("DOC123", 1).value(0).yMin, fim.yMin);
    // The column's right edge lies at 6.35 + 61 + 96 = 163.35 mm, about 463 points from the left
    // of the page; one more point is allowed for rounding.
    EXPECT_LT(fim.xMax, (6.35 + 61 + 96) * kPointsPerMm + 1);
}

// Prepares the same report object twice with a different company in between. The second run must
// show the new company and still carry the period, which was set only once, so the texts are
// fetched from the screen at each run and not kept from the first.
TEST_F(Inconsistencias, TheHeaderTakesTheScreensTextsEachTimeItPrints)
{
    TF_ProcessarContabilizacaoInconsistencia tela;
    tela.Q_Inconsistencia.Open();
    tela.sEmpresaContabil = "PRIMEIRA";
    tela.sPeriodoContabil = "01/12/2026 a 01/12/2026";
    EXPECT_TRUE(tela.Relatorio->Prepara().pageTexts(0).contains("PRIMEIRA"));
    tela.sEmpresaContabil = "SEGUNDA";
    const QStringList textos = tela.Relatorio->Prepara().pageTexts(0);
    EXPECT_TRUE(textos.contains("SEGUNDA"));
    EXPECT_TRUE(textos.contains("01/12/2026 a 01/12/2026"));
}

} // namespace
