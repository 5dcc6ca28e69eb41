// A Cheque action's print run of 1,000 cheques, three side by side: composed and encoded
// to ESC/P as the port would get it, with the 1,000 movements numbered in one transaction;
// and the same run drawn to PDF by the text printer's look. The copies of those cheques,
// paying three titles each, written into "Cheque.txt", and the issued-cheque list of their
// 3,000 titles drawn to PDF.

#include "src/printing/cheques/impressao_cheque_orvalen.h"
#include "src/printing/cheques/rel_cheque_emitido.h"
#include "tests/support/db_fixture.h"

#include "platform/db/query.h"
#include "platform/report/pdf_book.h"
#include "platform/rtl/text_file.h"
#include "platform/textprinter/escp.h"
#include "platform/textprinter/look_output.h"
#include "platform/textprinter/setup_dialog.h"
#include "platform/vcl/num_edit.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Sizes the whole run: the movements inserted, the last cheque chosen on the screen, the count
// that numerados() expects and the line total checked for the copies. Changing it here keeps them
// in step.
constexpr int kCheques = 1000;

// Creates the one QApplication of the process on the first call, and later benchmarks get the same
// object back. argc and argv are static because QApplication keeps referring to them for as long
// as it lives.
QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_cheques";
    static char *argv[] = {name, nullptr};
    // Has to come before the QApplication is constructed, since the platform plugin is chosen
    // there. A value already set in the environment is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// The fixture's starting rows, with referenced rows ahead of those that name them: company, then
// parameters, bank, branch and account. The last entry is a block that selects company 1 for the
// session. Run relies on these keys when it fills the screen with bank 1, branch 0001 and account
// 11111.
const QStringList kLinhas = {
    "INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE) VALUES (1, 'Empresa Um', 'São Paulo')",
    "INSERT INTO QUIRA_FIN.PARAMETROS (ID_PARAMETRO, CODIGO_EMPRESA, IMPRIMIR_VALOR_EXTENSO) VALUES (1, 1, 1)",
    "INSERT INTO QUIRA_FIN.BANCO (CODIGO_BANCO, NOME, QUANTIDADE_LINHAS, LARGURA, QUANTIDADE_CHEQUES, LINHA_VALOR,"
    " COLUNA_VALOR, LINHA_EXTENSO1, COLUNA_EXTENSO1, LINHA_EXTENSO2, COLUNA_EXTENSO2, LINHA_NOMINAL, COLUNA_NOMINAL,"
    " LINHA_DATA, COLUNA_DATA, LINHA_ANO, COLUNA_ANO)"
    " VALUES (1, 'BANCO DO BRASIL SA', 24, 80, 3, 2, 60, 4, 14, 6, 2, 8, 6, 10, 36, 10, 70)",
    "INSERT INTO QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (1, 1, '0001', 'Centro')",
    "INSERT INTO QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME)"
    " VALUES (1, 1, 1, '11111', 'Conta Movimento')",
    "BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(1); END;",
};

// 1,000 cheques of one account, listed on the screen and chosen for one run.
struct Run {
    // Declared before tela, so the screen is destroyed first, while the database it works on still
    // exists.
    quira::test::DbFixture db{kLinhas};
    std::unique_ptr<quira::printing::TF_Impressao_Cheque_Orvalen> tela;
    // Stores the movements first and then works the screen as a user would, leaving it ready for
    // Imprime_Cheque(). None of this is timed, because the benchmarks construct the object before
    // their loops.
    Run()
    {
        // One transaction around all the inserts spares a commit for each row.
        db.database().StartTransaction();
        db::TQuery q(QStringLiteral("Data_Base"));
        // DOCUMENTO starts as '-', the mark of a movement without a cheque number; numerados() and
        // desnumera() both depend on it.
        q.SQL.SetText("INSERT INTO QUIRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE,"
                      " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, NOMINAL, VALOR, DATA, CODIGO_EMPRESA)"
                      " VALUES (:m, 1, 'CHE', '-', :nominal, :valor, TO_DATE('05/03/2024', 'DD/MM/YYYY'), 1)");
        for (int m = 1; m <= kCheques; ++m) {
            q.ParamByName("m")->SetAsInteger(m);
            // The number is padded to four digits, so m = 7 gives "Fornecedor de Materiais 0007
            // Ltda".
            q.ParamByName("nominal")->SetAsString(QString("Fornecedor de Materiais %1 Ltda").arg(m, 4, 10, QChar('0')));
            // Every cheque gets a different amount, from 1,037.41 for m = 1 to 38,410.00 for m =
            // 1,000, so the amounts printed vary along the run.
            q.ParamByName("valor")->SetAsFloat(1000 + m * 37.41);
            q.ExecSQL();
        }
        db.database().Commit();
        tela = std::make_unique<quira::printing::TF_Impressao_Cheque_Orvalen>();
        tela->NumEdit_Banco->setValue(1);
        // The exit handlers are called by hand after each value, in the order bank, branch,
        // account, before b_executaClick() lists the movements.
        tela->NumEdit_BancoExit();
        tela->Edit1->setText("0001");
        tela->Edit1Exit();
        tela->NumEdit_Conta->setValue(11111);
        tela->b_executaClick(nullptr);
        // The range 1 to kCheques holds exactly as many numbers as there are movements.
        tela->NumEdit_Inicial->setValue(1);
        tela->NumEdit_Final->setValue(kCheques);
    }
    // Puts every movement back to '-', so that the next iteration again has the full run to
    // number.
    void desnumera() { db.exec("UPDATE QUIRA_FIN.MOVIMENTO_BANCARIO SET DOCUMENTO = '-'"); }
    // True only if exactly kCheques movements have a document other than '-'. A null DOCUMENTO
    // would not be counted, as SQL does not treat null as different from '-'.
    bool numerados() { return db.value("SELECT COUNT(*) FROM QUIRA_FIN.MOVIMENTO_BANCARIO WHERE DOCUMENTO <> '-'").toInt() == kCheques; }
};

// The printer's hand-over, encoding every page to ESC/P as the port would get it.
class EncodingOutput : public textprinter::TextPrinterOutput {
public:
    // Each delivery overwrites the figures, so after several iterations they describe the last
    // document, not a sum.
    void deliver(const textprinter::TextDocument &document) override
    {
        bytes = textprinter::escp::encode(document).size();
        pages = int(document.pages().size());
    }
    qsizetype bytes = 0;
    int pages = 0;
};

void BM_ChequesEscP(benchmark::State &state)
{
    application();
    // Accepts the printer setup at once, so no dialog waits for a user. The runner is a global
    // setting and is cleared after the loop.
    textprinter::setSetupRunner([](textprinter::SetupChoice &, QWidget *) { return true; });
    Run run;
    auto output = std::make_shared<EncodingOutput>();
    run.tela->RDprint1.setOutput(output);
    for (auto _ : state) {
        run.tela->Imprime_Cheque();
        state.PauseTiming();
        // Checked before desnumera() wipes the numbers, and with the timer paused so that neither
        // query counts.
        if (!run.numerados())
            state.SkipWithError("the movements were not numbered");
        run.desnumera();
        state.ResumeTiming();
    }
    textprinter::setSetupRunner(nullptr);
    state.counters["cheques"] = kCheques;
    state.counters["pages"] = output->pages;
    state.counters["bytes"] = double(output->bytes);
}
BENCHMARK(BM_ChequesEscP)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ChequesPdf(benchmark::State &state)
{
    application();
    textprinter::setSetupRunner([](textprinter::SetupChoice &, QWidget *) { return true; });
    Run run;
    QTemporaryDir folder;
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration gets a new output, made with the timer paused, so pageCount() below
        // refers to this iteration's document alone. Only the first of the three formats is
        // switched on.
        auto look = std::make_shared<textprinter::LookOutput>(folder.path(), "cheques",
                                                              textprinter::LookOutput::Formats{true, false, false});
        run.tela->RDprint1.setOutput(look);
        state.ResumeTiming();
        run.tela->Imprime_Cheque();
        state.PauseTiming();
        pages = look->pageCount();
        // Without this the second iteration would start from movements that already carry numbers.
        run.desnumera();
        state.ResumeTiming();
    }
    textprinter::setSetupRunner(nullptr);
    state.counters["cheques"] = kCheques;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ChequesPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// Can go up to 10 before title keys collide: they are m * 10 + i, so an eleventh title of cheque 1
// would get 21, the key of cheque 2's first.
constexpr int kTitulos = 3;

// The same cheques, each paying three titles of a supplier of its own.
struct Copias : Run {
    // The Run constructor has finished by now, so the movements that the payments refer to are
    // already committed.
    Copias()
    {
        // The title kind that every title below refers to as 1.
        db.exec("INSERT INTO QUIRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE) VALUES (1, 'DUP')");
        db.database().StartTransaction();
        db::TQuery fornecedor(QStringLiteral("Data_Base"));
        fornecedor.SQL.SetText("INSERT INTO QUIRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (:f, :nome)");
        db::TQuery titulo(QStringLiteral("Data_Base"));
        titulo.SQL.SetText("INSERT INTO QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO,"
                           " NUMERO_TITULO_BANCO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, VALOR)"
                           " VALUES (:t, 1, :numero, '.', :f, 1, 100)");
        db::TQuery pagamento(QStringLiteral("Data_Base"));
        pagamento.SQL.SetText("INSERT INTO QUIRA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
                              " SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (:t, :t, :m, 100, 100)");
        for (int m = 1; m <= kCheques; ++m) {
            fornecedor.ParamByName("f")->SetAsInteger(m);
            fornecedor.ParamByName("nome")->SetAsString(QString("Fornecedor de Materiais %1 Ltda").arg(m, 4, 10, QChar('0')));
            fornecedor.ExecSQL();
            for (int i = 1; i <= kTitulos; ++i) {
                // Cheque 7's second title gets key 72 and number "NF72"; the last key is 10003.
                const int t = m * 10 + i;
                titulo.ParamByName("t")->SetAsInteger(t);
                titulo.ParamByName("numero")->SetAsString(QString("NF%1").arg(t));
                titulo.ParamByName("f")->SetAsInteger(m);
                titulo.ExecSQL();
                // The title's key also serves as the payment's own key, which gives exactly one
                // payment per title.
                pagamento.ParamByName("t")->SetAsInteger(t);
                pagamento.ParamByName("m")->SetAsInteger(m);
                pagamento.ExecSQL();
            }
        }
        db.database().Commit();
    }
};

void BM_CopiasChequeTxt(benchmark::State &state)
{
    application();
    Copias copias;
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath("Cheque.txt");
    qsizetype linhas = 0;
    for (auto _ : state) {
        // Composing the lines and writing the file are both timed; the same file is written in
        // each iteration.
        const QStringList texto = copias.tela->LinhasCopias(1);
        rtl::writeTextLines(arquivo, texto);
        linhas = texto.size();
    }
    // Checks the last iteration's text: 1,000 cheques at 34 lines make 34,000. Only the total is
    // compared, not the length of each copy.
    if (linhas != qsizetype(kCheques) * 34)
        state.SkipWithError("a copy is not one page of 34 lines");
    state.counters["cheques"] = kCheques;
    state.counters["lines"] = double(linhas);
}
BENCHMARK(BM_CopiasChequeTxt)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RelacaoChequesPdf(benchmark::State &state)
{
    application();
    Copias copias;
    QTemporaryDir pasta;
    // The movement keys are taken from the screen's selection once, before timing starts.
    QList<qint64> movimentos;
    for (const auto &c : copias.tela->SelecaoCheques())
        movimentos << c.movimento;
    int paginas = 0;
    for (auto _ : state) {
        // Made anew in each iteration, so the figure includes creating the form, opening the
        // report, preparing it and exporting the PDF.
        quira::printing::TF_Rel_Cheque_Emitido relacao;
        relacao.NomeBanco = "BANCO DO BRASIL SA";
        relacao.AbreRelatorio(movimentos);
        const report::PreparedReport r = relacao.Prepara();
        report::exportPdf(r, QDir(pasta.path()).filePath("relacao.pdf"));
        paginas = r.pageCount();
    }
    state.counters["rows"] = kCheques * kTitulos;
    state.counters["pages"] = paginas;
}
BENCHMARK(BM_RelacaoChequesPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
