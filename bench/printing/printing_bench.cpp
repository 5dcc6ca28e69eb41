// 10,000 Quenhardel duplicatas into "Dup.txt" with their marks (the file handed to a
// folder port), and 10,000 Bradesco boleto pages composed, encoded to ESC/P and marked,
// on a SQLite database of 10,000 receivable titles.

#include "include/quirafin/nota_faturada.h"
#include "src/common/extenso.h"
#include "src/printing/duplicata_quenhardel.h"
#include "src/printing/impressao_boleto.h"
#include "tests/printing/boleto_rows.h"
#include "tests/support/db_fixture.h"

#include "platform/db/query.h"
#include "platform/textprinter/escp.h"
#include "platform/textprinter/raw_sender.h"
#include "platform/textprinter/setup_dialog.h"
#include "platform/textprinter/text_printer.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Sets the number of titles, and with ten to an invoice gives 1,000 invoices. The boleto benchmark
// builds the same number of boletos.
constexpr int kTitles = 10000;

// Builds the application on first use and shares it between both benchmarks, since Qt allows one
// per process.
QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_printing";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// One customer, 1,000 invoices of ten titles each, all of them chosen for printing.
struct Titles {
    // The connection name given here is the one that every TQuery in this file is opened with.
    quira::test::DbFixture db{quira::test::DbFixtureOptions{false, QStringLiteral("Data_Base"), {}}};
    // Fills the tables in a single transaction, so that the 10,000 titles and their links do not
    // each pay for a commit.
    Titles()
    {
        db.database().StartTransaction();
        db.exec("insert into QUIRA.CONFIG_QUIRA (CODIGO_COOPERATIVA) values (0)");
        db.exec("insert into QUIRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL,"
                " ENDERECO, NUMERO, CIDADE, CEP, UF) values (1, 'Agropecuária Boa Vista Ltda', 'J', '11222333000181',"
                " '9012345678', 'Rua das Palmeiras', '120', 'Londrina', '86010-000', 'PR')");
        db::TQuery nota(QStringLiteral("Data_Base"));
        nota.SQL.SetText("insert into QUIRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_CLIENTE,"
                         " SEQUENCIAL_ROMANEIO, DATA_EMISSAO, VALOR_TOTAL) values (:n, :n, 1, 1, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 0)");
        db::TQuery titulo(QStringLiteral("Data_Base"));
        titulo.SQL.SetText("insert into QUIRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_CLIENTE,"
                           " DATA_EMISSAO, DATA_VENCIMENTO, VALOR, SITUACAO_DUPLICATA) values (:t, :numero, 1,"
                           " TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('31/12/2026', 'DD/MM/YYYY'), :valor, 'G')");
        db::TQuery relacao(QStringLiteral("Data_Base"));
        relacao.SQL.SetText("insert into QUIRA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO,"
                            " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) values (:t, :t, :n)");
        for (int t = 1; t <= kTitles; ++t) {
            // Integer division groups the titles by ten: t = 1 to 10 gives invoice 1, t = 11 gives
            // 2 and t = 10,000 gives 1,000.
            const int n = (t - 1) / 10 + 1;
            // True for the first title of each group, so the invoice is inserted once and before
            // the titles linked to it. The CLAUSULA_IN row under key 0 marks that invoice as
            // chosen.
            if (t % 10 == 1) {
                nota.ParamByName("n")->SetAsInteger(n);
                nota.ExecSQL();
                db.exec(QString("insert into QUIRA.CLAUSULA_IN (CHAVE, NUMERO) values (0, %1)").arg(n));
            }
            titulo.ParamByName("t")->SetAsInteger(t);
            // Invoice number and position within it: t = 25 falls in invoice 3 as its fifth title,
            // giving "3-5".
            titulo.ParamByName("numero")->SetAsString(QString("%1-%2").arg(n).arg((t - 1) % 10 + 1));
            // Amounts run from 101.37 to 13,800.00, different for each title.
            titulo.ParamByName("valor")->SetAsFloat(100 + t * 1.37);
            titulo.ExecSQL();
            // The title's key doubles as the link's own key, so each title belongs to exactly one
            // invoice.
            relacao.ParamByName("t")->SetAsInteger(t);
            relacao.ParamByName("n")->SetAsInteger(n);
            relacao.ExecSQL();
        }
        db.database().Commit();
    }
};

// Yields one row for each open title, since each has one link, one invoice and one customer. It
// takes no parameters and does not filter on SITUACAO_DUPLICATA or CLAUSULA_IN.
const QString kDuplicatas = QStringLiteral(
    "select t.SEQUENCIAL_TITULO_RECEBER as sequencial_titulo_receber, t.DATA_EMISSAO as data_emissao,"
    " t.NUMERO_TITULO as numero_titulo, t.DATA_VENCIMENTO as data_vencimento, t.VALOR as valor,"
    " nf.NOTA_SAIDA as nota_saida, cli.RAZAO_SOCIAL as razao_social, cli.ENDERECO || ', ' || cli.NUMERO as endereco,"
    " cli.CEP as cep, cli.CGC as cgc, cli.INSCRICAO_ESTADUAL as inscricao_estadual, cli.CIDADE as descricao,"
    " cli.UF as uf"
    " from QUIRA_MAT.NOTA_SAIDA nf, QUIRA_FIN.RELACIONAMENTO_TITULO_RECEBER rt, QUIRA_FIN.TITULO_RECEBER t,"
    " QUIRA_FIN.CLIENTE cli"
    " where rt.SEQUENCIAL_NOTA_SAIDA = nf.SEQUENCIAL_NOTA_SAIDA"
    " and t.SEQUENCIAL_TITULO_RECEBER = rt.SEQUENCIAL_TITULO_RECEBER and cli.CODIGO_CLIENTE = t.CODIGO_CLIENTE"
    " and t.DATA_BAIXA is null");

void BM_DuplicatasQuenhardel(benchmark::State &state)
{
    application();
    Titles titles;
    QTemporaryDir folder;
    // The run writes "Dup.txt" by a relative name, so the temporary folder becomes the current one
    // for the benchmark. The old path is kept to be restored at the end.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    // Sends what is printed to PRN into a spool folder inside the temporary one, so no real port
    // is needed.
    textprinter::setPortTargets({{"PRN", "pasta:" + folder.filePath("spool")}});
    db::TQuery notaFiscal(QStringLiteral("Data_Base")), impressao(QStringLiteral("Data_Base")),
        verifica(QStringLiteral("Data_Base")), marchant(QStringLiteral("Data_Base"));
    // A fixed single row stands in for the host's invoice query; it is opened here because the
    // form receives it as a query already positioned on its invoice.
    notaFiscal.SQL.SetText("select 1 as SEQUENCIAL_ROMANEIO from DUAL");
    notaFiscal.Open();
    // Returns one row with a quantity of 0 when the parameter is 1, the value notaFiscal supplies,
    // and no row for anything else.
    verifica.SQL.SetText("select 0 as QUANTIDADE from DUAL where 1 = :SEQUENCIAL_ROMANEIO");
    quira::common::TExtenso extenso;
    NotaFaturadaHostForm form;
    // The form holds plain pointers to the queries and to extenso, so these locals must outlive
    // every use of it.
    form.Q_Nota_Fiscal = &notaFiscal;
    form.Extenso1 = &extenso;
    form.Q_Impressao_Duplicata = &impressao;
    form.Q_VerificaMarchant = &verifica;
    form.Q_Duplicata_Marchant = &marchant;
    form.SQLDuplicata = kDuplicatas;
    for (auto _ : state) {
        quira::printing::ImpressaoDuplicataQuenhardel(form);
        state.PauseTiming();
        // Sets all titles back to 'G' outside the timing, so each iteration starts from the same
        // state.
        titles.db.exec("update QUIRA_FIN.TITULO_RECEBER set SITUACAO_DUPLICATA = 'G'");
        state.ResumeTiming();
    }
    // Counts after the last reset, confirming that all 10,000 titles stand at 'G' again.
    if (titles.db.value("select count(*) from QUIRA_FIN.TITULO_RECEBER where SITUACAO_DUPLICATA = 'G'").toInt() != kTitles)
        state.SkipWithError("the marks were not reset");
    state.counters["duplicatas"] = kTitles;
    // Port targets and current directory are process-wide, so both are put back for whatever runs
    // next. This happens before the folder's destructor removes the directory.
    textprinter::setPortTargets({});
    QDir::setCurrent(previous);
}
BENCHMARK(BM_DuplicatasQuenhardel)->Unit(benchmark::kMillisecond)->Iterations(5);

// The printer's hand-over, encoding every page to ESC/P as the port would get it.
class EncodingOutput : public textprinter::TextPrinterOutput {
public:
    // Keeps the size of the latest document only; the encoding itself falls within the timed work.
    void deliver(const textprinter::TextDocument &document) override { bytes = textprinter::escp::encode(document).size(); }
    qsizetype bytes = 0;
};

void BM_BoletosBradesco(benchmark::State &state)
{
    application();
    // The titles share the numbers 1 to 10,000 with the boletos built below.
    Titles titles;
    quira::printing::test::BoletoRows rows;
    for (int t = 1; t <= kTitles; ++t)
        rows.add(quira::printing::test::typicalBoleto(t));
    // Answers the printer setup with yes without showing a dialog; cleared once the loop ends.
    textprinter::setSetupRunner([](textprinter::SetupChoice &, QWidget *) { return true; });
    auto output = std::make_shared<EncodingOutput>();
    textprinter::TTextPrinter RDprint(output);
    RDprint.Acentuacao = textprinter::TAcentuacao::Transliterate;
    for (auto _ : state) {
        // Returns to the first boleto, so that an iteration does not begin where the previous one
        // left the rows.
        rows.First();
        quira::printing::ImprimeBoletosNotaSaidaBradesco(rows, RDprint);
    }
    textprinter::setSetupRunner(nullptr);
    // Reports the number of boletos supplied, at one page each; the output class here does not
    // count pages.
    state.counters["pages"] = kTitles;
    state.counters["bytes"] = double(output->bytes);
}
BENCHMARK(BM_BoletosBradesco)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
