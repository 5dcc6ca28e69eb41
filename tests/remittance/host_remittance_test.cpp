#include "include/quirafin/exports.h"
#include "src/remittance/log_report.h"
#include "tests/remittance/demo_batch.h"
#include "src/remittance/host_form_data.h"
#include "src/remittance/remittance_run.h"
#include "src/remittance/cnab240/itau_writer.h"
#include "tests/remittance/sqlite_batch.h"

#include "platform/report/data_source.h"
#include "platform/report/pdf_book.h"
#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/answerer.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

using namespace quira::remittance;
using namespace quira::remittance::testing;

namespace {

// Fonts and pictures of the report need the application object.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "test_remittance_host";
    static char *argv[] = {name, nullptr};
    if (!qApp)
        new QApplication(argc, argv);
}

QString runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The gate's report as the host's preview would show it, written to a PDF file.
class PdfLogReport : public LogReport {
public:
    PdfLogReport(QString path, QImage logo) : m_path(std::move(path)), m_logo(std::move(logo)) {}
    void preview(const LogReportLabels &labels, const LogKey &key) override
    {
        const auto rows = Q_Relatorio(key);
        TF_Relatorio_Log_Remessa_Pagfor form(labels, *rows, m_logo);
        report::exportPdf(form.report().prepare(), m_path);
    }

private:
    QString m_path;
    QImage m_logo;
};

} // namespace

TEST(HostRemittance, SettledTitleBadCpfAndIncompleteModalityGiveTheReportAndNoFile)
{
    ensureApplication();
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    vcl::Answerer answerer;
    SqliteBatch b;
    b.addItems(4);
    b.exec("insert into QUIRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, TIPO_PESSOA, RAZAO_SOCIAL, CGC)"
           " values (600, 'F', 'José da Silva', '123.456.789-00')");
    b.exec("update QUIRA_FIN.TITULO_PAGAR set DATA_BAIXA = TO_DATE('10/12/2026', 'DD/MM/YYYY')"
           " where SEQUENCIAL_TITULO_PAGAR = 1");
    b.exec("update QUIRA_FIN.TITULO_PAGAR set CODIGO_FORNECEDOR = 600 where SEQUENCIAL_TITULO_PAGAR = 2");
    // A utility bill whose modality row lacks the typed line.
    b.exec("update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set MODALIDADE_PAGAMENTO = '13' where SEQUENCIAL_TITULO_PAGAR = 3");

    QTemporaryDir out;
    const QString pdf = out.path() + "/log.pdf";
    QImage logo(60, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    {
        HostFormData data(b.form);
        HostSenha senha(b.dialog);
        VclMessages messages;
        PdfLogReport report(pdf, logo);
        RunEnvironment env{data, senha, messages, report};
        EXPECT_THROW(cnab240::GeraPagamentoEletronicoItau(env), rtl::EAbort);
    }

    EXPECT_EQ(b.value("select count(*) from QUIRA_FIN.LOG_REMESSA_PAGFOR").toInt(), 3);
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, "Envio do arquivo cancelado !");
    EXPECT_TRUE(QDir(b.dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(b.value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO").toString(), "A");
    // The rows are the run's.
    EXPECT_EQ(b.value("select count(*) from QUIRA_FIN.LOG_REMESSA_PAGFOR where SEQUENCIAL_PAGAMENTO = 77"
                      " and USUARIO = 'QUIRA'").toInt(), 3);
    EXPECT_EQ(b.value("select SEQUENCIAL_PAGA_ELETRONICO from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                      " where SEQUENCIAL_CONTA_CORRENTE = 5").toInt(), 7);

    const QString text = runTool("pdftotext", {"-layout", pdf, "-"});
    for (const char *expected : {"Número Pagamento: 77", "Data Pagamento: 15/12/2026", "Título já está liquidado!",
                                 "CPF 123.456.789-00 está inválido!", "José da Silva",
                                 "\"Pagamento\" obriga que seja informado a"})  // the note wraps
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The company's logo heads the page.
    const QStringList images = runTool("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 3) << images.join('\n').toStdString();  // two heading lines, one picture
}

TEST(HostRemittance, TheExportWritesChecksAndRecordsTheBatch)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    vcl::Answerer answerer;
    SqliteBatch b;
    b.addItems(30);
    PagamentoBancoHostForm *form = &b.form;
    ex_gera_pagamento_eletronico_itau(&form, &b.dialog);

    const QString path = b.dir.path() + "/PG141200.REM";
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, "Arquivo " + path + " gerado !");
    const QStringList lines = readRecords(path);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString &l : lines)
        EXPECT_EQ(l.size(), 240);
    EXPECT_EQ(b.value("select NOME_ARQUIVO from QUIRA_FIN.PAGAMENTO_ELETRONICO").toString(), "PG141200");
    EXPECT_EQ(b.value("select SITUACAO from QUIRA_FIN.PAGAMENTO_ELETRONICO").toString(), "E");
    // Only the paying account's sequence moves.
    EXPECT_EQ(b.value("select SEQUENCIAL_PAGA_ELETRONICO from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                      " where SEQUENCIAL_CONTA_CORRENTE = 5").toInt(), 8);
    EXPECT_EQ(b.value("select SEQUENCIAL_PAGA_ELETRONICO from QUIRA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                      " where SEQUENCIAL_CONTA_CORRENTE = 6").toInt(), 40);
    EXPECT_EQ(b.dialog.ValorTotalArquivo, b.dialog.ValorTotalPagamento);
    EXPECT_EQ(b.dialog.QtdeRegistrosArquivo, lines.size());
}

TEST(HostRemittance, ARefusedCpfIsLoggedInTheTable)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    SqliteBatch b;
    b.addItems(2);
    b.exec("update QUIRA_MAT.FORNECEDOR set TIPO_PESSOA = 'F' where CODIGO_FORNECEDOR = 500");
    b.exec("update QUIRA_FIN.TITULO_PAGAR set DATA_BAIXA = TO_DATE('10/12/2026', 'DD/MM/YYYY')"
           " where SEQUENCIAL_TITULO_PAGAR = 1");
    HostFormData data(b.form);
    HostSenha senha(b.dialog);
    data.openItems();
    ItemValidator v(data, senha);
    Cursor &items = data.openItems();
    items.first();
    v.commonSettled(items.current());
    v.commonTaxId(items.current());
    EXPECT_EQ(data.logCount(), 2);
    EXPECT_EQ(b.value("select OBSERVACAO from QUIRA_FIN.LOG_REMESSA_PAGFOR where OBSERVACAO like 'CPF%'").toString(),
              "CPF 11.444.777/0001-61 está inválido!");
    const auto rows = Q_Relatorio(data.logKey());
    EXPECT_EQ(rows->rowCount(), 2);
    data.clearLog();
    EXPECT_EQ(data.logCount(), 0);
}

TEST(HostRemittance, TheErrorLogReportRendersToPdf)
{
    ensureApplication();
    report::MemoryDataSource rows({"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "CODIGO_FORNECEDOR",
                                   "RAZAO_SOCIAL", "OBSERVACAO"});
    rows.appendRow({1, "NF-1", 500, "Fornecedora Ação Ltda", "Título já está liquidado!"});
    rows.appendRow({2, "NF-2", 600, "José da Silva", "CPF 123.456.789-00 está inválido!"});
    rows.appendRow({0, QVariant(), 700, QVariant(),
                    "\"Pagamento\" obriga que seja informado a linha digitável do boleto!"});
    TF_Relatorio_Log_Remessa_Pagfor form({"Empresa: Quira Indústria Ltda", "Número Pagamento: 77",
                                          "Data Pagamento: 15/12/2026"}, rows);
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/log.pdf";
    report::exportPdf(form.report().prepare(), pdf);
    const QString text = runTool("pdftotext", {"-layout", pdf, "-"});
    for (const char *expected : {"Inconsistências Arquivo Remessa Pag-For", "Empresa: Quira Indústria Ltda",
                                 "Número Pagamento: 77", "Data Pagamento: 15/12/2026", "Chave", "Observação",
                                 "Título já está liquidado!", "CPF 123.456.789-00 está inválido!", "NF-2",
                                 "Página: 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}
