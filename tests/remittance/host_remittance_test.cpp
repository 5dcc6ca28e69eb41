#include "include/quirafin/exports.h"
#include "tests/remittance/record_writing.h"
#include "src/remittance/log_report.h"
#include "tests/remittance/demo_batch.h"
#include "src/remittance/host_form_data.h"
#include "src/remittance/remittance_run.h"
#include "src/remittance/cnab240/itau_records.h"
#include "src/remittance/cnab240/itau_writer.h"
#include "tests/remittance/sqlite_batch.h"
#include "tests/support/db_fixture.h"
#include "tests/support/test_server.h"
#include "tests/support/test_paths.h"

#include "platform/db/claim_locks.h"
#include "platform/db/update_sql.h"
#include "platform/oracle/schema_loader.h"
#include "platform/report/data_source.h"
#include "platform/report/pdf_book.h"
#include "platform/rtl/abort.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/answerer.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <optional>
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
        TF_Relatorio_Log_Remessa_Pagfor form(labels, *rows, m_logo, logReportBank(key));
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

// The writers walk each lot over the rows the batch's items query fetched; a lot must hold
// what the items query narrowed to it gives: the same rows in the same order, column for
// column, its count and total its own. The batch's first item belongs to its second lot,
// the slips of its third lot come between the others, and one item is in no lot.
TEST(HostRemittance, EachLotHoldsWhatTheItemsQueryNarrowedToTheLotGives)
{
    SqliteBatch b;
    b.addItems(40);
    b.exec("update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set MODALIDADE_PAGAMENTO = '41'"
           " where ID_TITULO_PAGAR_MODALIDADE in (1, 30)");
    b.exec("update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set FINALIDADE_DOC = null where ID_TITULO_PAGAR_MODALIDADE = 5");
    HostFormData data(b.form);
    data.openItems();
    const std::vector<Lot> lots = data.openLots();
    ASSERT_EQ(lots.size(), 3u);
    db::TQuery lotQuery(QStringLiteral("Host_Base"));
    lotQuery.SQL.SetText(HostFormData::lotItemsSql(b.form.SQLArquivo));
    const QueryRow expected(&lotQuery);
    // Every column of a row as the writers read it (a sum in floating point by its amount alone).
    const auto rowOf = [&](const auto &row) {
        QStringList values;
        for (int i = 0; i < lotQuery.FieldCount(); ++i) {
            const QString &column = lotQuery.Fields[i]->FieldName();
            values << column + u'=' + QString::number(row.money(column).raw());
            if (column != QLatin1String("VALOR_TOTAL"))
                values << row.text(column);
        }
        return values.join(u'|');
    };
    int rows = 0;
    for (const Lot &lot : lots) {
        lotQuery.Close();
        lotQuery.ParamByName(QStringLiteral("sequencial_pagamento"))->SetValue(77);
        lotQuery.ParamByName(QStringLiteral("data_pagamento"))->SetValue(QDate(2026, 12, 15));
        lotQuery.ParamByName(QStringLiteral("finalidade_doc"))->SetValue(lot.finalidade);
        lotQuery.ParamByName(QStringLiteral("modalidade_pagamento"))->SetValue(lot.modalidade);
        lotQuery.Open();
        // The query orders nothing, so each engine gives its rows in an order of its own: a
        // lot holds the same rows, in the batch's order.
        QStringList narrowed, held;
        for (lotQuery.First(); !lotQuery.Eof(); lotQuery.Next(), ++rows)
            narrowed << rowOf(expected);
        Cursor &items = data.openLotItems(lot);
        for (items.first(); !items.eof(); items.next())
            held << rowOf(items.current());
        narrowed.sort();
        held.sort();
        EXPECT_EQ(held, narrowed) << lot.modalidade.toStdString();
    }
    EXPECT_EQ(rows, 39);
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
    ASSERT_TRUE(titleItem(items.current()));
    v.titleTests(items.current());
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

// The log of a remittance to Itaú, Santander, Real or Banco do Brasil is titled with its
// bank, by the bank of the batch's paying account; Bradesco's stays the Pag-For one.
TEST(HostRemittance, TheErrorLogIsTitledWithTheBatchsBank)
{
    quira::test::DbFixture db(QStringList{
        "insert into QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO) values (1, 341), (2, 33), (3, 356), "
        "(4, 1), (5, 237)",
        "insert into QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA) values "
        "(1, 1), (2, 2), (3, 3), (4, 4), (5, 5)",
        "insert into QUIRA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_CONTA_CORRENTE) values "
        "(1, 1), (2, 2), (3, 3), (4, 4), (5, 5), (6, null)"});
    const char *const titles[] = {"Itaú", "Santander", "Real", "Banco do Brasil", "Pag-For", "Pag-For"};
    for (int batch = 1; batch <= 6; ++batch) {
        SCOPED_TRACE(batch);
        report::MemoryDataSource rows({"SEQUENCIAL_TITULO_PAGAR"});
        TF_Relatorio_Log_Remessa_Pagfor form({}, rows, QImage(), logReportBank(LogKey{batch, "QUIRA"}));
        EXPECT_EQ(form.report().title,
                  QString("Inconsistências Arquivo Remessa ") + QString::fromUtf8(titles[batch - 1]));
    }
}

namespace {

// A batch's header query on connection `database`, positioned on batch `key`.
struct BatchOn {
    db::TQuery pagamento;
    PagamentoBancoHostForm form;
    BatchOn(const QString &database, int key) : pagamento(database)
    {
        pagamento.SQL.SetText(QStringLiteral("select * from QUIRA_FIN.V_PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                                  .arg(key));
        pagamento.Open();
        form.Q_Pagamento = &pagamento;
    }
};

QStringList messagesOf(report::MemoryDataSource &rows)
{
    QStringList out;
    for (rows.first(); !rows.eof(); rows.next())
        out << rows.value(QStringLiteral("OBSERVACAO")).toString();
    return out;
}

} // namespace

// Batches 77 and 78 in one database file, on two connections as two programs hold it.
struct SharedFile {
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("quira.db"));
    db::TDatabase first{QStringLiteral("Data_Base")};
    db::TDatabase second{QStringLiteral("Data_Base_2")};
    SharedFile()
    {
        ora::OpenOrCreate(first, file, quira::test::sourcePath(u"schema"), false);
        first.Execute(QStringLiteral(
            "insert into QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (1, 'Quira Indústria Ltda')"));
        first.Execute(QStringLiteral("insert into QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO) values (5, 341)"));
        first.Execute(QStringLiteral("insert into QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA,"
                                     " SEQUENCIAL_AGENCIA) values (5, 1, 5)"));
        for (int key : {77, 78})
            first.Execute(QStringLiteral("insert into QUIRA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA,"
                                         " SEQUENCIAL_CONTA_CORRENTE, TIPO, SITUACAO) values (%1, 1, 5, 'E', 'A')")
                              .arg(key));
        ora::OpenOrCreate(second, file, quira::test::sourcePath(u"schema"), false);
    }
    QVariant value(const QString &sql)
    {
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(sql);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields[0]->Value();
    }
};

TEST(HostRemittance, TwoRunsOnOneDatabaseSeeOnlyTheirOwnLog)
{
    SharedFile shared;
    db::TDatabase &first = shared.first;
    db::TDatabase &second = shared.second;
    BatchOn a(QStringLiteral("Data_Base"), 77);
    BatchOn b(QStringLiteral("Data_Base_2"), 78);
    HostFormData runA(a.form, QStringLiteral("Data_Base"));
    HostFormData runB(b.form, QStringLiteral("Data_Base_2"));
    // The two validations go on at once, each on its own connection.
    runA.clearLog();
    runA.RegistraLogRemessaPagfor(1, 500, QStringLiteral("Título já está liquidado!"));
    runB.clearLog();
    runB.RegistraLogRemessaPagfor(2, 600, QStringLiteral("CPF 123.456.789-00 está inválido!"));
    runA.RegistraLogRemessaPagfor(3, 500, QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
    runB.clearLog();  // B starts over: A's rows stay
    runB.RegistraLogRemessaPagfor(4, 600, QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!"));

    EXPECT_EQ(runA.logCount(), 2);
    EXPECT_EQ(runB.logCount(), 1);
    EXPECT_EQ(messagesOf(*Q_Relatorio(runA.logKey(), QStringLiteral("Data_Base"))),
              (QStringList{"Título já está liquidado!", "Modalidade de pagamento inválida ou não preenchida!"}));
    EXPECT_EQ(messagesOf(*Q_Relatorio(runB.logKey(), QStringLiteral("Data_Base_2"))),
              QStringList{"\"Tipo de Serviço\" inválido ou não preenchido!"});

    // A row of the log commits nothing the host holds open.
    first.StartTransaction();
    runA.RegistraLogRemessaPagfor(5, 500, QStringLiteral("Título já está liquidado!"));
    first.Rollback();
    EXPECT_EQ(runA.logCount(), 2);
    a.pagamento.Close();
    b.pagamento.Close();
    second.Close();
    first.Close();
}

// A batch's claim is one run's across connections; a run gone without letting go (its
// program ended) leaves its row for the next run, which reads it whole; a file name is one
// claim's; the recording marks the claim with the batch.
TEST(HostRemittance, AClaimIsOneRunsAcrossConnectionsAndOutlivesARunGone)
{
    SharedFile shared;
    BatchOn a(QStringLiteral("Data_Base"), 77);
    BatchOn b(QStringLiteral("Data_Base_2"), 78);
    const QString path = shared.dir.filePath(QStringLiteral("PG141200.REM"));
    const QString hidden = shared.dir.filePath(QStringLiteral(".PG141200.REM.pagamento-77.parcial"));
    {
        HostFormData runA(a.form, QStringLiteral("Data_Base"));
        HostFormData runB(b.form, QStringLiteral("Data_Base_2"));
        ASSERT_EQ(runA.claimBatch(77, std::nullopt).kind, ClaimAnswer::Taken);
        const ClaimAnswer second = runB.claimBatch(77, std::nullopt);
        ASSERT_EQ(second.kind, ClaimAnswer::Sending);
        EXPECT_TRUE(second.holder.estacao.endsWith(QStringLiteral("(processo %1)").arg(QCoreApplication::applicationPid())))
            << second.holder.estacao.toStdString();
        EXPECT_TRUE(runB.abandonedClaims().empty());

        EXPECT_TRUE(runA.reserveFile(77, path, hidden));
        ASSERT_EQ(runB.claimBatch(78, std::nullopt).kind, ClaimAnswer::Taken);
        EXPECT_FALSE(runB.reserveFile(78, path, QStringLiteral("/outro")));
        EXPECT_TRUE(runB.reserveFile(78, path + QStringLiteral("1"), QStringLiteral("/outro")));
        runB.dropClaim(78);
        // runA ends without letting go, as a program killed does.
    }
    HostFormData next(b.form, QStringLiteral("Data_Base_2"));
    const std::vector<BatchClaimRow> left = next.abandonedClaims();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].sequencialPagamento, 77);
    EXPECT_FALSE(left[0].recorded);
    EXPECT_EQ(left[0].caminho, path);
    EXPECT_EQ(left[0].temporario, hidden);
    EXPECT_TRUE(left[0].inicio.isValid());
    next.dropClaim(77);

    ASSERT_EQ(next.claimBatch(77, std::nullopt).kind, ClaimAnswer::Taken);
    next.recordSent({77, 5, QStringLiteral("PG141200")});
    EXPECT_EQ(shared.value(QStringLiteral("select SITUACAO from QUIRA_FIN.ENVIO_REMESSA")).toString(), "R");
    next.dropClaim(77);
    const ClaimAnswer sent = next.claimBatch(77, std::nullopt);
    EXPECT_EQ(sent.kind, ClaimAnswer::Sent);
    EXPECT_EQ(sent.lastSend.nomeArquivo, "PG141200");
    EXPECT_EQ(shared.value(QStringLiteral("select count(*) from QUIRA_FIN.ENVIO_REMESSA")).toInt(), 0);
    a.pagamento.Close();
    b.pagamento.Close();
}

// A name another batch was sent in today is taken, wherever its station wrote the file
// and whether or not the file is still there: the record says so, not the folder. The
// batch's own name, sent again, and a name sent another day are free.
TEST(HostRemittance, ANameAnotherBatchWasSentInTodayIsTakenWhereverItsFileIs)
{
    std::optional<rtl::FixedClock> clock;
    clock.emplace(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    SharedFile shared;
    BatchOn a(QStringLiteral("Data_Base"), 77);
    BatchOn b(QStringLiteral("Data_Base_2"), 78);
    HostFormData runA(a.form, QStringLiteral("Data_Base"));
    HostFormData runB(b.form, QStringLiteral("Data_Base_2"));
    ASSERT_EQ(runA.claimBatch(77, std::nullopt).kind, ClaimAnswer::Taken);
    ASSERT_TRUE(runA.reserveFile(77, QStringLiteral("/estacao-1/remessa/PG141200.REM"), QStringLiteral("/p")));
    runA.recordSent({77, 5, QStringLiteral("PG141200"), QStringLiteral("/estacao-1/remessa/PG141200.REM")});
    runA.dropClaim(77);

    ASSERT_EQ(runB.claimBatch(78, std::nullopt).kind, ClaimAnswer::Taken);
    EXPECT_FALSE(runB.reserveFile(78, QStringLiteral("/estacao-2/remessa/PG141200.REM"), QStringLiteral("/p")));
    EXPECT_TRUE(runB.reserveFile(78, QStringLiteral("/estacao-2/remessa/PG141201.REM"), QStringLiteral("/p")));
    runB.dropClaim(78);
    a.form.EnviarNovamente = true;
    ASSERT_EQ(runA.claimBatch(77, 1).kind, ClaimAnswer::Taken);
    EXPECT_TRUE(runA.reserveFile(77, QStringLiteral("/estacao-2/remessa/PG141200.REM"), QStringLiteral("/p")));
    runA.dropClaim(77);

    clock.reset();
    clock.emplace(QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
    ASSERT_EQ(runB.claimBatch(78, std::nullopt).kind, ClaimAnswer::Taken);
    EXPECT_TRUE(runB.reserveFile(78, QStringLiteral("/estacao-2/remessa/PG141200.REM"), QStringLiteral("/p")));
    runB.dropClaim(78);
    a.pagamento.Close();
    b.pagamento.Close();
}

// Each file a batch is sent in joins its history beside the earlier ones, with the station
// and the time; the batch is taken again only after the file that is still its last, and
// never once the bank answered an item of it. A batch sent before the history was kept
// answers the file its row names.
TEST(HostRemittance, ABatchSentIsTakenAgainOnlyAfterItsLastFileAndUnanswered)
{
    SharedFile shared;
    BatchOn a(QStringLiteral("Data_Base"), 77);
    const QString first = shared.dir.filePath(QStringLiteral("PG141200.REM"));
    const QString again = shared.dir.filePath(QStringLiteral("PG151200.REM"));
    HostFormData run(a.form, QStringLiteral("Data_Base"));
    EXPECT_FALSE(run.sendAgainChosen());
    a.form.EnviarNovamente = true;
    EXPECT_TRUE(run.sendAgainChosen());

    ASSERT_EQ(run.claimBatch(77, std::nullopt).kind, ClaimAnswer::Taken);
    run.recordSent({77, 5, QStringLiteral("PG141200"), first});
    run.dropClaim(77);
    const ClaimAnswer sent = run.claimBatch(77, std::nullopt);
    ASSERT_EQ(sent.kind, ClaimAnswer::Sent);
    EXPECT_EQ(sent.lastSend.envio, 1);
    EXPECT_EQ(sent.lastSend.nomeArquivo, "PG141200");
    EXPECT_EQ(sent.lastSend.caminho, first);
    EXPECT_EQ(sent.lastSend.estacao, db::ClaimLocks::thisStation());
    EXPECT_TRUE(sent.lastSend.data.isValid());
    EXPECT_FALSE(sent.answered);
    EXPECT_EQ(run.claimBatch(77, 2).kind, ClaimAnswer::Sent);

    ASSERT_EQ(run.claimBatch(77, 1).kind, ClaimAnswer::Taken);
    run.recordSent({77, 5, QStringLiteral("PG151200"), again});
    run.dropClaim(77);
    // The first file is no longer the last: a clerk told of it is told again.
    const ClaimAnswer twice = run.claimBatch(77, 1);
    ASSERT_EQ(twice.kind, ClaimAnswer::Sent);
    EXPECT_EQ(twice.lastSend.envio, 2);
    EXPECT_EQ(twice.lastSend.caminho, again);
    EXPECT_EQ(shared.value(QStringLiteral("select LISTAGG(NOME_ARQUIVO || ':' || CAMINHO_ARQUIVO, ' ') WITHIN GROUP (ORDER BY ENVIO)"
                                          " from QUIRA_FIN.ENVIO_REMESSA_HISTORICO where SEQUENCIAL_PAGAMENTO = 77"))
                  .toString(),
              QStringLiteral("PG141200:%1 PG151200:%2").arg(first, again));
    EXPECT_EQ(shared.value(QStringLiteral("select NOME_ARQUIVO from QUIRA_FIN.PAGAMENTO_ELETRONICO"
                                          " where SEQUENCIAL_PAGAMENTO = 77")).toString(), "PG151200");

    // The bank answered an item: paid, it goes no more.
    shared.first.Execute(QStringLiteral("insert into QUIRA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO,"
                                        " SEQUENCIAL_PAGAMENTO, RETORNO) values (7701, 77, 'S')"));
    const ClaimAnswer paid = run.claimBatch(77, 2);
    EXPECT_EQ(paid.kind, ClaimAnswer::Sent);
    EXPECT_TRUE(paid.answered);

    // Sent before the history: the row's file, no station, no time.
    shared.first.Execute(QStringLiteral("update QUIRA_FIN.PAGAMENTO_ELETRONICO set SITUACAO = 'E', NOME_ARQUIVO ="
                                        " 'PG010100' where SEQUENCIAL_PAGAMENTO = 78"));
    const ClaimAnswer old = run.claimBatch(78, std::nullopt);
    ASSERT_EQ(old.kind, ClaimAnswer::Sent);
    EXPECT_EQ(old.lastSend.envio, 0);
    EXPECT_EQ(old.lastSend.nomeArquivo, "PG010100");
    EXPECT_TRUE(old.lastSend.estacao.isEmpty());
    EXPECT_EQ(run.claimBatch(78, 0).kind, ClaimAnswer::Taken);
    run.dropClaim(78);
    a.pagamento.Close();
}

TEST(HostRemittance, TheModalityRowHoldsItsSeventyFourColumnsUnderTheirNames)
{
    quira::test::DbFixture db;
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("select * from QUIRA_FIN.TITULO_PAGAR_MODALIDADE"));
    q.Open();
    QStringList columns;
    for (int i = 0; i < q.FieldCount(); ++i)
        columns << q.Fields[i]->FieldName().toUpper();
    const QStringList expected = {
        "ID_TITULO_PAGAR_MODALIDADE", "SEQUENCIAL_TITULO_PAGAR", "VALOR", "MODALIDADE_PAGAMENTO",
        "RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO", "CNPJ_CPF_FAVORECIDO", "CODIGO_BANCO_FORNECEDOR",
        "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
        "TIPO_DOCUMENTO", "CAMPO_LIVRE", "FINALIDADE_DOC", "TIPO_CONTA", "INSTRUCAO", "CARTEIRA", "VALOR_DOCUMENTO",
        "FATOR_VENCIMENTO", "CODIGO_BANCO", "CODIGO_EMPRESA_LOCAL", "DIGITO_CODIGO_BARRA", "NOSSO_NUMERO",
        "HORA_CONSULTA_SALDO", "CODIGO_BANCO_MODALIDADE", "CODIGO_COMPENSACAO", "ID_PARAMETRO_PAGAMENTO_INSS",
        "DESCRICAO_MODALIDADE", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "CODIGO_RECEITA_TRIBUTO",
        "NUMERO_REFERENCIA_TRIBUTO", "CODIGO_DIVIDA_ATIVA", "INSCRICAO_ESTADUAL", "NUMERO_PARCELA_NOTIFICACAO",
        "EXERCICIO", "RENAVAM", "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO", "PLACA", "VALOR_RECEITA_BRUTA_ACUMULADA",
        "PAGAMENTO_FGTS", "ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "CODIGO_FILIAL",
        "LINHA_DIGITAVEL_BOLETO", "VALOR_HONORARIO", "CODIGO_INDICE", "CODIGO_BARRA_BOLETO", "VALOR_OUTRAS_ENTIDADES",
        "ID_TIPO_CODBAR", "NOVO_RENAVAM", "CODIGO_RASTREAMENTO", "RECONHECIMENTO_DIVIDA", "CODIGO_MOTIVO_ALEGACAO",
        "MOEDA", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO", "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_PAGADOR",
        "CNPJ_CPF_PAGADOR", "RAZAO_SOCIAL_SACADOR", "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR", "TIPO_CHAVE", "CHAVE_PIX",
        "PIX_QRCODE", "INDICATIVO_FORMA_PAGAMENTO", "COMP_TIPO_SERVICO", "FINALIDADE_TED",
        "VALOR_ATUALIZACAO_MONETARIA"};
    ASSERT_EQ(expected.size(), 74);
    QStringList sortedColumns = columns, sortedExpected = expected;
    sortedColumns.sort();
    sortedExpected.sort();
    EXPECT_EQ(sortedColumns, sortedExpected);
    // Its keys come from their sequence.
    EXPECT_GE(db.value(QStringLiteral("select QUIRA_FIN.SQ_TITULO_PAGAR_MODALIDADE.NEXTVAL from DUAL")).toInt(), 1000);
}

// A row of the host's queries reads its columns from the values as fetched; what it gives
// is what the general reads of the same values give, for every declared type and every
// kind of value the engine may hold in it.
TEST(HostRemittance, AQueryRowReadsEveryColumnAsTheGeneralReadsDo)
{
    if (quira::test::testsRunOnServer())
        GTEST_SKIP() << "lê valores de qualquer tipo em qualquer coluna e os textos no próprio motor embutido";
    quira::test::DbFixture db(QStringList{
        "CREATE TABLE QUIRA_FIN.LEITURAS (ORDEM INTEGER, S VARCHAR2(20), I NUMBER(10), F NUMBER(15,2), D DATE,"
        " E INTEGER)",
        "INSERT INTO QUIRA_FIN.LEITURAS VALUES (1, 'texto', 42, 2.5, 46000.25, 42)",
        "INSERT INTO QUIRA_FIN.LEITURAS VALUES (2, NULL, NULL, NULL, NULL, NULL)",
        "INSERT INTO QUIRA_FIN.LEITURAS VALUES (3, '', 0, -0.005, 46001, 0)",
        "INSERT INTO QUIRA_FIN.LEITURAS VALUES (4, ' 17 ', -9007199254740993, 1e15, '2024-03-15', -9223372036854775808)",
        "INSERT INTO QUIRA_FIN.LEITURAS VALUES (5, 12, 'x', 'abc', '15/03/2024', 9223372036854775807)",
        "INSERT INTO QUIRA_FIN.LEITURAS VALUES (6, 2.75, 3.5, 7, 'texto', 3.5)",
        "INSERT INTO QUIRA_FIN.LEITURAS VALUES (7, '2026-12-15', 123456789012, 1234567.891, 0, '12')",
        "INSERT INTO QUIRA_FIN.LEITURAS VALUES (8, 'São Paulo – ç', 1, 1, '2024-03-15 ção', -7)",
    });
    struct GeneralRow : Row {
        const Row &row;
        explicit GeneralRow(const Row &r) : row(r) {}
        QVariant value(const QString &column) const override { return row.value(column); }
    };
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("select S, I, F, D, E, I + 0 IE, S || '' SE from QUIRA_FIN.LEITURAS order by ORDEM"));
    q.Open();
    const QueryRow row(&q);
    const GeneralRow general(row);
    const auto attempt = [](const std::function<QString()> &read) {
        try {
            return read();
        } catch (const std::exception &e) {
            return QStringLiteral("erro: ") + QString::fromUtf8(e.what());
        }
    };
    const auto reads = [&](const Row &r, const QString &c) {
        return QStringList{attempt([&] { return QString(r.isNull(c) ? "nulo" : "valor"); }),
                           attempt([&] { return r.text(c); }),
                           // Read into a text a record reuses, numbers written straight in.
                           attempt([&] {
                               QString into = QStringLiteral("texto anterior");
                               r.textInto(c, into);
                               return into;
                           }),
                           attempt([&] { return r.money(c).toString(4); }),
                           attempt([&] { return QString::number(r.integer(c)); }),
                           attempt([&] { return r.date(c).toString(Qt::ISODate); })}
            .join(QStringLiteral(" | "));
    };
    int rows = 0;
    for (q.First(); !q.Eof(); q.Next(), ++rows)
        for (const QString column : {"S", "I", "F", "D", "E", "IE", "SE", "AUSENTE"})
            EXPECT_EQ(reads(row, column).toStdString(), reads(general, column).toStdString())
                << "registro " << rows + 1 << ", " << column.toStdString();
    EXPECT_EQ(rows, 8);
    // With no current row every column reads as null.
    q.Close();
    EXPECT_EQ(reads(row, "S").toStdString(), reads(general, "S").toStdString());
    EXPECT_TRUE(row.isNull(QStringLiteral("S")));
}

// A record's check skips a column whose text is plain ASCII already within the field:
// a query row says so from the value as fetched, and only where no transform could
// make the text longer than it is.
TEST(HostRemittance, AQueryRowTellsAPlainTextWithinAWidthWithoutReadingIt)
{
    if (quira::test::testsRunOnServer())
        GTEST_SKIP() << "lê valores de qualquer tipo em qualquer coluna e os textos no próprio motor embutido";
    quira::test::DbFixture db(QStringList{
        "CREATE TABLE QUIRA_FIN.LARGURAS (ORDEM INTEGER, S VARCHAR2(20), I NUMBER(10))",
        "INSERT INTO QUIRA_FIN.LARGURAS VALUES (1, 'SP', 42)",
        "INSERT INTO QUIRA_FIN.LARGURAS VALUES (2, 'SPX', NULL)",
        "INSERT INTO QUIRA_FIN.LARGURAS VALUES (3, 'Ã', NULL)",
        "INSERT INTO QUIRA_FIN.LARGURAS VALUES (4, 'ß', NULL)",
        "INSERT INTO QUIRA_FIN.LARGURAS VALUES (5, NULL, NULL)",
        "INSERT INTO QUIRA_FIN.LARGURAS VALUES (6, '', NULL)",
    });
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("select S, I from QUIRA_FIN.LARGURAS order by ORDEM"));
    q.Open();
    const QueryRow row(&q);
    QStringList within;
    for (q.First(); !q.Eof(); q.Next())
        within << QStringLiteral("%1 %2 %3")
                      .arg(row.plainTextWithin(QStringLiteral("S"), 2))
                      .arg(row.plainTextWithin(QStringLiteral("S"), 3))
                      .arg(row.plainTextWithin(QStringLiteral("I"), 2));
    // 'ß' is two bytes, and in upper case two letters.
    EXPECT_EQ(within, (QStringList{"1 1 0", "0 1 1", "0 0 1", "0 0 1", "1 1 1", "1 1 1"}));
    // With no current row a column reads as an empty text.
    q.Close();
    EXPECT_TRUE(row.plainTextWithin(QStringLiteral("S"), 0));
}

// A query row keeps what it read of the current row, and answers a column read again
// from it; every way the column can change between two reads is followed: another row,
// an edit, a posted and a cancelled change, the query opened again and refreshed after
// the table changed (to a text of the same length, at the same place).
TEST(HostRemittance, AQueryRowReadsAColumnAgainOnceItChanged)
{
    quira::test::DbFixture db(QStringList{
        "CREATE TABLE QUIRA_FIN.RELEITURAS (ORDEM INTEGER, S VARCHAR2(20), D DATE)",
        "INSERT INTO QUIRA_FIN.RELEITURAS VALUES (1, 'um', '2024-03-15')",
        "INSERT INTO QUIRA_FIN.RELEITURAS VALUES (2, 'dois', '2024-04-16')",
    });
    db::TQuery q(QStringLiteral("Data_Base"));
    db::TUpdateSQL update;
    q.UpdateObject = &update;
    q.SetCachedUpdates(true);
    q.SQL.SetText(QStringLiteral("select S, D from QUIRA_FIN.RELEITURAS order by ORDEM"));
    q.Open();
    const QueryRow row(&q);
    QString scratch;
    // Each column read twice, the second read answered from what the first kept, and
    // every read of it giving the same.
    const auto reads = [&] {
        QStringList all;
        for (int i = 0; i < 2; ++i) {
            row.textInto(QStringLiteral("S"), scratch);
            all << row.text(QStringLiteral("S")) << scratch << row.date(QStringLiteral("D")).toString(Qt::ISODate);
        }
        all.removeDuplicates();
        return all.join(QStringLiteral(" | ")).toStdString();
    };
    EXPECT_EQ(reads(), "um | 2024-03-15");
    q.Next();
    EXPECT_EQ(reads(), "dois | 2024-04-16");
    q.First();
    EXPECT_EQ(reads(), "um | 2024-03-15");
    q.Edit();
    q.FieldByName(QStringLiteral("S"))->SetAsString(QStringLiteral("ed"));
    q.FieldByName(QStringLiteral("D"))->SetAsDateTime(QDateTime(QDate(2025, 1, 2), QTime()));
    EXPECT_EQ(reads(), "ed | 2025-01-02");
    q.Post();
    EXPECT_EQ(reads(), "ed | 2025-01-02");
    q.CancelUpdates();
    q.First();
    EXPECT_EQ(reads(), "um | 2024-03-15");
    q.SetCachedUpdates(false);
    db.exec(QStringLiteral("update QUIRA_FIN.RELEITURAS set S = 'UM', D = '2024-03-16' where ORDEM = 1"));
    q.Close();
    q.Open();
    EXPECT_EQ(reads(), "UM | 2024-03-16");
    db.exec(QStringLiteral("update QUIRA_FIN.RELEITURAS set S = 'Um' where ORDEM = 1"));
    q.Refresh();
    EXPECT_EQ(reads(), "Um | 2024-03-16");
}

// Itaú's segment B states the Pix key of a transfer as the payee registered it, or the
// payee's e-mail (folded, cut to 100, in upper case). The item's check passes over a plain ASCII text the row tells
// fits; what it finds must be what writing the field finds, whatever the text.
TEST(HostRemittance, ItauKeyOrEmailIsCheckedAsItIsWritten)
{
    using namespace quira::remittance::cnab240;
    const QString a99(99, u'a');
    struct Case {
        const char *modality;
        QString key;
        QString email;
        int overflowLength;  // 0: none
    };
    const std::vector<Case> cases{
        {"01", {}, QStringLiteral("ana@example.com"), 0},
        {"01", {}, QString(100, u'e'), 0},
        {"01", {}, QString(130, u'e'), 0},  // cut, as the bank is told
        {"01", {}, QStringLiteral("joão@exemplo.com.br"), 0},
        {"01", {}, a99 + QStringLiteral("ß"), 0},  // folded to one letter first
        {"01", {}, a99 + QStringLiteral("ﬁ"), 101},  // cut to 100, then "FI"
        {"01", {}, QString(98, u'a') + QStringLiteral("ß"), 0},
        {"01", {}, {}, 0},
        {"45", QString(100, u'k'), QStringLiteral("nunca@lida.com"), 0},
        {"45", QString(101, u'k'), {}, 101},
        {"45", a99 + QStringLiteral("ß"), {}, 0},  // a key keeps its case: nothing grows
        {"45", QStringLiteral("chave-pix-ção"), {}, 0},
        {"45", {}, {}, 0},
    };
    QStringList rows{"CREATE TABLE QUIRA_FIN.CHAVES (ORDEM INTEGER, CHAVE_PIX VARCHAR2(200),"
                     " EMAIL_FORNECEDOR VARCHAR2(200))"};
    auto literal = [](const QString &t) {
        return t.isNull() ? QStringLiteral("NULL") : "'" + t + "'";
    };
    for (size_t i = 0; i < cases.size(); ++i)
        rows << QStringLiteral("INSERT INTO QUIRA_FIN.CHAVES VALUES (%1, %2, %3)")
                    .arg(i)
                    .arg(literal(cases[i].key), literal(cases[i].email));
    quira::test::DbFixture db(rows);
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("select CHAVE_PIX, EMAIL_FORNECEDOR from QUIRA_FIN.CHAVES order by ORDEM"));
    q.Open();
    const QueryRow row(&q);

    // The field alone, at the start of a record of its width.
    const Cnab240Record any;
    auto field = std::find_if(itau::segmentB(any).fields().begin(), itau::segmentB(any).fields().end(),
                              [](const auto &f) { return f.shape.from == 128; });
    ASSERT_NE(field, itau::segmentB(any).fields().end());
    const Cnab240Table table("chave ou e-mail", 100, {field->moved(-127)});

    size_t i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i) {
        SCOPED_TRACE(i);
        Lot lot;
        lot.modalidade = QString::fromLatin1(cases[i].modality);
        Cnab240Record r;
        r.item = &row;
        r.lot = &lot;
        Overflows checked, written;
        checkRecord(table, r, checked);
        test::writeNoting(table, r, written);
        ASSERT_EQ(checked.size(), written.size());
        ASSERT_EQ(written.size(), cases[i].overflowLength ? 1u : 0u);
        if (!written.empty()) {
            EXPECT_EQ(checked[0].field, written[0].field);
            EXPECT_EQ(checked[0].length, written[0].length);
            EXPECT_EQ(written[0].length, cases[i].overflowLength);
        }
    }
    EXPECT_EQ(i, cases.size());
}

// The items query joins the titles' items and the transfers', which select no bill dates:
// the bill's segment O still states the dates its modality row holds (Banco do Brasil the
// title's due date and the batch's payment date), not zeros.
TEST(HostRemittance, ABillStatesItsDatesThroughTheItemsQuery)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    using Export = void (*)(PagamentoBancoHostForm **, PagamentoBancoSenhaHostForm *);
    struct Case {
        int bank;
        Export run;
        const char *dates;  // O 92-107
    };
    const Case cases[] = {{756, ex_gera_pagamento_eletronico_cnab240, "2012202616122026"},
                          {237, ex_gera_pagamento_eletronico_bradescocnab240, "2012202616122026"},
                          {1, ex_gera_pagamento_eletronico_brasil, "1512202615122026"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bank);
        vcl::Answerer answerer;
        SqliteBatch b(c.bank);
        b.addItems(1);
        b.exec(QStringLiteral(
                   "update QUIRA_FIN.TITULO_PAGAR_MODALIDADE set MODALIDADE_PAGAMENTO = '11',"
                   " CODIGO_BARRA_BOLETO = '83620000000899000481234567890123456789012345',"
                   " DATA_VENCIMENTO_BOLETO = TO_DATE('20/12/2026', 'DD/MM/YYYY'),"
                   " DATA_PAGAMENTO_BOLETO = TO_DATE('16/12/2026', 'DD/MM/YYYY'), PAGAMENTO_FGTS = 0;"
                   "update QUIRA_FIN.TITULO_PAGAR set MODALIDADE_PAGAMENTO = '11'"));
        PagamentoBancoHostForm *form = &b.form;
        c.run(&form, &b.dialog);
        const QStringList lines = readRecords(b.dir.path() + "/PG141200.REM");
        ASSERT_EQ(lines.size(), 5) << answerer.last().text.toStdString();
        EXPECT_EQ(lines.at(2).mid(13, 1), "O");
        EXPECT_EQ(lines.at(2).mid(91, 16), QString::fromLatin1(c.dates));
    }
}
