// The payable-title list on 100,000 titles (40,000 open, 8,000 of them overdue; 500
// suppliers; approvals on one title in twenty; a payment for each settled one): the
// default search with the grid filled, a supplier-name search, a sort by the due date
// and the reopening on one key.

#include "src/framework/rights.h"
#include "src/payables/titulo_pagar.h"
#include "tests/support/db_fixture.h"

#include "platform/db/field.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_grid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using quira::payables::TF_Titulo_Pagar;

// Times the payable-title list by driving its own controls, click handlers and query. The first
// call of base() loads the titles and shows the list, and the benchmarks share that one list.
// Since each leaves its own search, sort or key behind, each sets up the search it needs, in most
// cases through padrao(), before relying on the rows. The last benchmark also takes the grid off
// the query and has to put it back.
QApplication &application()
{
    // Static because QApplication goes on using argc and argv after its constructor has returned.
    static int argc = 1;
    static char name[] = "bench_payables_list";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Due dates are counted from this day, so the split into overdue and not yet due never shifts.
// Title 1 is open and overdue, due 2 days before; title 11 is open and due 11 days after; title 5
// is settled, due 5 days before and paid the day before that.
const QDate kHoje(2027, 3, 10);

// i = 1..100000; open when i % 10 < 4, overdue among them when (i / 10) % 5 == 0.
const QStringList kDados = {
    "INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Empresa Um', 1), (2, 'Empresa Dois', 1)",
    "INSERT INTO QUIRA.CONFIG_QUIRA (MOEDA_NACIONAL, APROVACAO_PAGAMENTO) VALUES (1, 1)",
    "INSERT INTO QUIRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
    "INSERT INTO QUIRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata')",
    "INSERT INTO QUIRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, 'QUIRA')",
    "INSERT INTO QUIRA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('QUIRA', 1), ('QUIRA', 2)",
    "INSERT INTO QUIRA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (1, 'QUIRA', 1)",
    "INSERT INTO QUIRA_FIN.PARAMETROS (ID_PARAMETRO, CODIGO_EMPRESA, ALTERA_TITULO_PAGAR) VALUES (1, 1, 0)",
    // Two suppliers share each two-letter start of their names.
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 500)"
    " INSERT INTO QUIRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, TIPO_PESSOA, RAZAO_SOCIAL, NOME_FANTASIA, SITUACAO)"
    " SELECT I, 'J', CHAR(65 + (I % 250) % 26) || CHAR(65 + (I % 250) / 26) || ' COMERCIO ' || I, 'F' || I, 'A' FROM N",
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 100000)"
    " INSERT INTO QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
    " SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, ORIGEM, CODIGO_INDICE, CODIGO_FORNECEDOR, DATA_EMISSAO,"
    " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, DATA_BAIXA, VALOR, VALOR_PAGO, TIPO_DESCONTO, SITUACAO_APROVACAO,"
    " USUARIO_CRIACAO, MODALIDADE_PAGAMENTO)"
    " SELECT I, 1 + I % 2, 1 + I % 2, 1, 'NF-' || I, 'D', 1, 1 + (I / 10) % 500, :hoje - 120, V, V,"
    "        CASE WHEN I % 10 < 4 THEN NULL ELSE V - 1 END, 100 + I % 900,"
    "        CASE WHEN I % 10 < 4 THEN 0 ELSE 100 + I % 900 END, 'P', CASE WHEN I % 20 = 0 THEN 'A' ELSE 'N' END,"
    "        'QUIRA', '00'"
    "   FROM (SELECT I, CASE WHEN I % 10 < 4 AND (I / 10) % 5 = 0 THEN :hoje - 1 - I % 30"
    "                        WHEN I % 10 < 4 THEN :hoje + I % 60 ELSE :hoje - I % 90 END V FROM N)",
    "INSERT INTO QUIRA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA)"
    " SELECT SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, 'A', 'QUIRA', DATA_EMISSAO + 1"
    "   FROM QUIRA_FIN.TITULO_PAGAR WHERE SITUACAO_APROVACAO = 'A'",
    "INSERT INTO QUIRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, ESPECIE, DOCUMENTO, DATA, VALOR)"
    " SELECT SEQUENCIAL_TITULO_PAGAR, 1, 'CHQ', SEQUENCIAL_TITULO_PAGAR, DATA_BAIXA, VALOR"
    "   FROM QUIRA_FIN.TITULO_PAGAR WHERE DATA_BAIXA IS NOT NULL",
    "INSERT INTO QUIRA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO,"
    " DATA_PAGAMENTO, VALOR)"
    " SELECT SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, DATA_BAIXA, VALOR"
    "   FROM QUIRA_FIN.TITULO_PAGAR WHERE DATA_BAIXA IS NOT NULL",
};

// Declared in this order, the list would be destroyed before the database that it reads.
struct Base {
    Base()
    {
        // The application object must exist before the list, the first widget made here.
        application();
        rtl::Clock::setServerSource([] { return QDateTime(kHoje, QTime(10, 0)); });
        rtl::Clock::setWorkstationSource([] { return QDateTime(kHoje, QTime(10, 0)); });
        quira::framework::setDireitosSource([] { return quira::framework::Direitos{}; });
        // The day is written into a copy of the statements as a whole number, so the date
        // arithmetic is done by the SQL itself.
        QStringList linhas = kDados;
        const QString hoje = QString::number(db::DateToSerial(kHoje), 'f', 0);
        for (QString &l : linhas)
            l.replace(":hoje", hoje);
        fixture = std::make_unique<quira::test::DbFixture>(linhas);
        lista = std::make_unique<TF_Titulo_Pagar>();
        // A set size, given before the showing, keeps the number of visible grid rows the same
        // from run to run.
        lista->resize(1100, 600);
        lista->show();
    }
    std::unique_ptr<quira::test::DbFixture> fixture;
    std::unique_ptr<TF_Titulo_Pagar> lista;
};

// Kept to the end of the process: the screens go with it.
Base &base()
{
    static Base *b = new Base;
    return *b;
}

// Puts the list back on its default search whatever the previous benchmark left, and runs it.
// Calling the click handler directly means the search has run when this returns.
void padrao(TF_Titulo_Pagar &lista)
{
    lista.ComboBox1->setCurrentIndex(0);
    // BM_PesquisaFavorecido leaves its two letters here, and they have to go before the default
    // search.
    lista.Word_Search->clear();
    lista.B_PesquisaClick(nullptr);
}

// "Abertos" (the default): the search and every row of it in the grid.
void BM_PesquisaAbertos(benchmark::State &state)
{
    TF_Titulo_Pagar &lista = *base().lista;
    int rows = 0;
    for (auto _ : state) {
        padrao(lista);
        rows = lista.DBGrid1->model()->rowCount();
        // Reads a cell of the last row, so that the far end of the result is reached and not just
        // the rows in view. The index is rows - 1, so the search must find at least one title.
        benchmark::DoNotOptimize(lista.DBGrid1->model()->index(rows - 1, 11).data());
    }
    state.counters["linhas"] = rows;
}
BENCHMARK(BM_PesquisaAbertos)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Favorecido" "Iniciado" on a two-letter start: two suppliers' open titles.
void BM_PesquisaFavorecido(benchmark::State &state)
{
    TF_Titulo_Pagar &lista = *base().lista;
    int rows = 0;
    for (auto _ : state) {
        // Set on each pass, inside the timing, together with the comparison and the text that the
        // search depends on.
        lista.ComboBox1->setCurrentIndex(4);
        lista.ComboBox2->setCurrentText("Iniciado");
        // The names start in capitals, so finding them relies on a search that ignores case. "GB"
        // comes from I % 250 = 32 (32 % 26 is 6, G; 32 / 26 is 1, B), so from suppliers 32 and
        // 282. Each has 200 titles, 80 of them open, which makes 160 rows.
        lista.Word_Search->setText("gb");
        lista.B_PesquisaClick(nullptr);
        rows = lista.DBGrid1->model()->rowCount();
    }
    state.counters["linhas"] = rows;
}
BENCHMARK(BM_PesquisaFavorecido)->Unit(benchmark::kMillisecond)->Iterations(5);

// A click on the "Vencimento" title of the default list.
void BM_OrdenaVencimento(benchmark::State &state)
{
    TF_Titulo_Pagar &lista = *base().lista;
    // The search is done before the loop, so only the click's work is timed.
    padrao(lista);
    const vcl::TColumn vencimento = lista.DBGrid1->Columns().at(6);
    for (auto _ : state) {
        // Each pass clicks the same title again, on the list as the previous click left it.
        lista.OnCliqueTitulo(lista.DBGrid1, vencimento);
        benchmark::DoNotOptimize(lista.DBGrid1->model()->rowCount());
    }
}
BENCHMARK(BM_OrdenaVencimento)->Unit(benchmark::kMillisecond)->Iterations(3);

// What other screens do to show one title: the kept text, the key, every state.
void BM_ReabreChave(benchmark::State &state)
{
    TF_Titulo_Pagar &lista = *base().lista;
    padrao(lista);
    db::TQuery &q = lista.Q_TituloPagar;
    // Moves on by one at each pass, so no title is asked for twice. The 20 passes take 12345 to
    // 12364, of which 8 are open and 12 settled, so the search must admit settled titles too.
    int chave = 12345;
    for (auto _ : state) {
        q.Close();
        // The text is set again at each pass, so the reopening does not depend on what an earlier
        // search or sort left in the query.
        q.SQL.SetText(lista.GetSQLPrincipal());
        quira::payables::DefineParametrosBusca(q, 0, "QUIRA", chave++, true, true, true);
        q.Open();
        benchmark::DoNotOptimize(q.FieldByName("VALOR_ATUALIZADO")->AsFloat());
    }
}
BENCHMARK(BM_ReabreChave)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
namespace {

// The same search with no grid on the query: what the database side costs.
void BM_PesquisaAbertosSemGrade(benchmark::State &state)
{
    TF_Titulo_Pagar &lista = *base().lista;
    // Taken off before the loop, so the searches below do not fill the grid.
    lista.DBGrid1->setDataSource(nullptr);
    for (auto _ : state) {
        padrao(lista);
        // With no grid reading the rows, moving to the last one makes the timing cover more than
        // the opening of the query.
        lista.Q_TituloPagar.Last();
    }
    // The list is shared, so the grid gets its data source back for whatever uses it next.
    lista.DBGrid1->setDataSource(&lista.DS_TituloPagar);
}
BENCHMARK(BM_PesquisaAbertosSemGrade)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
