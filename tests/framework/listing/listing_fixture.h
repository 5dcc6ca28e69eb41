#pragma once
// A grid over rows held in memory, and the way back from a listing's PDF: positions of
// the layout's pixels (inside the 10 mm margin) as the points pdftotext reports.

#include "platform/db/data_source.h"
#include "platform/db/mem_table.h"
#include "platform/report/output_devices.h"
#include "platform/report/pdf_book.h"
#include "platform/vcl/db_grid.h"
#include "tests/platform/report/pdf_probe.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace listing_test {

constexpr double kMarginPx = 10 / 25.4 * 96;
constexpr double kPointsPerPx = 0.75;
// Where a left edge of the layout, in pixels from the band's left, lands on the PDF page.
inline double pontos(double px) { return (px + kMarginPx) * kPointsPerPx; }

// Rows of payable-like data: code, name, amount, due date, notes.
struct Tabela {
    db::TMemTable dados;
    db::TDataSource fonte;
    vcl::TDBGrid grid{QStringLiteral("DBGrid1")};

    explicit Tabela(int linhas = 3)
    {
        dados.AddFieldDef("CODIGO", db::ftInteger);
        dados.AddFieldDef("NOME", db::ftString, 40);
        dados.AddFieldDef("VALOR", db::ftCurrency);
        dados.AddFieldDef("VENCIMENTO", db::ftDate);
        dados.AddFieldDef("OBS", db::ftString, 200);
        dados.Open();
        const char *nomes[] = {"ALFA", "BETA", "GAMA"};
        for (int i = 0; i < linhas; ++i) {
            dados.Append();
            dados.FieldByName("CODIGO")->SetAsInteger(i + 1);
            dados.FieldByName("NOME")->SetAsString(QString::fromLatin1(nomes[i % 3]) + QString::number(i + 1));
            dados.FieldByName("VALOR")->SetAsCurrency(*rtl::Currency::parse(QString::number(1234.56 + i, 'f', 2)));
            dados.FieldByName("VENCIMENTO")->SetAsDate(QDate(2026, 12, 10).addDays(i));
            dados.FieldByName("OBS")->SetAsString(QStringLiteral("Obs%1").arg(i + 1));
            dados.Post();
        }
        dados.First();
        fonte.SetDataSet(&dados);
        grid.setDataSource(&fonte);
    }
    ~Tabela() { grid.setDataSource(nullptr); }
    void colunas(std::vector<vcl::TColumn> c) { grid.setColumns(std::move(c)); }
};

// Writes the pages to a PDF of its own and reads it back.
class Pdf {
public:
    explicit Pdf(const report::PreparedReport &pages)
    {
        EXPECT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("listagem.pdf");
        report::exportPdf(pages, m_path);
        m_probe = std::make_unique<PdfProbe>(m_path);
    }
    const PdfProbe &operator*() const { return *m_probe; }
    const PdfProbe *operator->() const { return m_probe.get(); }
    // The only word `text` on page 1 (fails the test when it is not there once).
    PdfWord word(const QString &text) const
    {
        const QList<PdfWord> found = m_probe->find(text, 1);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.isEmpty() ? PdfWord{} : found.first();
    }
    bool has(const QString &text) const { return !m_probe->find(text).isEmpty(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<PdfProbe> m_probe;
};

// Catches what would go to the preview window.
struct Visualizacoes {
    std::vector<report::PreparedReport> paginas;
    Visualizacoes()
    {
        report::setPreviewRunner([this](const report::PreparedReport &r, QWidget *) { paginas.push_back(r); });
    }
    ~Visualizacoes() { report::setPreviewRunner({}); }
};

// Sends what goes to the default printer into a PDF file.
struct ImpressoraPdf {
    QTemporaryDir dir;
    QString path;
    ImpressoraPdf() : path(dir.filePath("impresso.pdf"))
    {
        report::setDefaultPrinterSetup([this](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
        });
    }
    ~ImpressoraPdf() { report::setDefaultPrinterSetup({}); }
};

} // namespace listing_test
