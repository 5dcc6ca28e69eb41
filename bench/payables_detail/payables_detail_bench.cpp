// The title detail on one title among 100,000 that has 2,000 receipts (some reversed,
// some of a modality row), 200 approval rows and 50 invoice instalments: the showing
// with every data set of the screen, the sum of the payments no modality row covers,
// and the payment history report prepared.

#include "src/framework/rights.h"
#include "src/payables/titulo_pagar.h"
#include "src/payables/titulo_pagar_busca.h"
#include "src/payables/titulo_pagar_detalhe.h"
#include "tests/support/db_fixture.h"

#include "src/common/rotinas_globais.h"

#include "platform/db/field.h"
#include "platform/report/report.h"
#include "platform/rtl/clock.h"
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using quira::payables::TF_Titulo_Pagar;
using quira::payables::TF_Titulo_Pagar_Detalhe;

// Times three pieces of work of the payable-title detail screen against a database filled once
// from SQL text. The first call of base() starts the offscreen application, fixes the clock, loads
// the rows, opens the list on the one title and shows its detail. The three benchmarks then work
// on that same open detail, so what one leaves in it is what the next one starts from. Each takes
// the detail from base() before its loop, which keeps the loading out of the timing and lets it
// run alone under a filter.
QApplication &application()
{
    // QApplication keeps a reference to argc and the pointers of argv, so these have to live as
    // long as the application does; plain locals would be gone after the return.
    static int argc = 1;
    static char name[] = "bench_payables_detail";
    static char *argv[] = {name, nullptr};
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before the next line. With "offscreen" no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// The rows are dated relative to this day and both clocks answer it, so the data and the screens
// agree on what today is, whenever the benchmark runs.
const QDate kHoje(2027, 3, 10);
// The SQL below repeats this number as a literal, so the two must change together. By the plain
// rule title 77777 would be settled (77777 % 10 is 7, not below 4); the added OR in the CASE of
// DATA_BAIXA keeps it open.
constexpr int kChave = 77777;

const QStringList kDados = {
    "INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Empresa Um', 1), (2, 'Empresa Dois', 1)",
    "INSERT INTO QUIRA.CONFIG_QUIRA (MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1, APROVACAO_PAGAMENTO, CONTA_MOEDA_INTERNACIONAL)"
    " VALUES (1, 2, 1, 0)",
    "INSERT INTO QUIRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$'), (2, 'Dólar', 'US$')",
    "INSERT INTO QUIRA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :hoje - 2, 5.25)",
    "INSERT INTO QUIRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata')",
    "INSERT INTO QUIRA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, 'QUIRA')",
    "INSERT INTO QUIRA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('QUIRA', 1), ('QUIRA', 2)",
    "INSERT INTO QUIRA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (1, 'QUIRA', 1)",
    "INSERT INTO QUIRA_FIN.PARAMETROS (ID_PARAMETRO, CODIGO_EMPRESA, ALTERA_TITULO_PAGAR, QTDE_APROVACAO_FINANCEIRA)"
    " VALUES (1, 1, 0, 2), (2, 2, 0, 2)",
    "INSERT INTO QUIRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 341, '0350')",
    "INSERT INTO QUIRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA) VALUES (1, 1, '12345')",
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 500)"
    " INSERT INTO QUIRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, TIPO_PESSOA, RAZAO_SOCIAL, NOME_FANTASIA, SITUACAO)"
    " SELECT I, 'J', 'FORNECEDOR ' || I, 'F' || I, 'A' FROM N",
    // 100,000 titles, the one of the benchmark among them, in dollars.
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 100000)"
    " INSERT INTO QUIRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
    " SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, ORIGEM, CODIGO_INDICE, CODIGO_FORNECEDOR, DATA_EMISSAO,"
    " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, DATA_BAIXA, VALOR, VALOR_PAGO, TIPO_DESCONTO, SITUACAO_APROVACAO,"
    " USUARIO_CRIACAO, DATA_CRIACAO, MODALIDADE_PAGAMENTO)"
    " SELECT I, 1 + I % 2, 1 + I % 2, 1, 'NF-' || I, 'D', CASE WHEN I = 77777 THEN 2 ELSE 1 END, 1 + (I / 10) % 500,"
    "        :hoje - 120, :hoje + I % 60, :hoje + I % 60, CASE WHEN I % 10 < 4 OR I = 77777 THEN NULL ELSE :hoje - 5 END,"
    "        CASE WHEN I = 77777 THEN 500000 ELSE 100 + I % 900 END, 0, 'P', 'N', 'QUIRA', :hoje - 120, '00' FROM N",
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 2000)"
    " INSERT INTO QUIRA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, ESPECIE,"
    " DOCUMENTO, DATA, VALOR, SITUACAO) SELECT 500000 + I, 1, 'TED', 'D' || I, :hoje - 100 + I % 100, 100 + I,"
    " CASE WHEN I % 3 = 0 THEN 'C' END FROM N",
    // 1,900 payments (one in ten of a modality row, one in four in dollars) and 50 of them reversed.
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1900)"
    " INSERT INTO QUIRA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
    " SEQUENCIAL_MOVIMENTO_BANCARIO, DATA_PAGAMENTO, VALOR, VALOR_LIQUIDO, MOEDA_PAGAMENTO, VALOR_COTACAO, USUARIO,"
    " DATA_CRIACAO, CODIGO_TIPO_BAIXA, ID_TITULO_PAGAR_MODALIDADE)"
    " SELECT I, 77777, 500000 + I, :hoje - 100 + I % 100, 100 + I, 100 + I, CASE WHEN I % 4 = 0 THEN 2 ELSE 1 END, 5.25,"
    "        'QUIRA', :hoje - 100 + I % 100, 1, CASE WHEN I % 10 = 0 THEN 1 END FROM N",
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 50)"
    " INSERT INTO QUIRA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, SEQUENCIAL_MOVIMENTO_ESTORNADO,"
    " SEQUENCIAL_MOVIMENTO_ESTORNO, DATA, USUARIO, DATA_CRIACAO) SELECT I, 500000 + I * 38, 501900 + I, :hoje - 10, 'QUIRA',"
    " :hoje - 10 FROM N",
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 50)"
    " INSERT INTO QUIRA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO,"
    " SEQUENCIAL_TITULO_PAGAR, VALOR, VALOR_LIQUIDO, MOEDA_PAGAMENTO) SELECT I, I, 77777, 80, 80, 1 FROM N",
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 200)"
    " INSERT INTO QUIRA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA)"
    " SELECT 10 + I, 77777, CASE I % 4 WHEN 0 THEN 'V' WHEN 1 THEN 'R' WHEN 2 THEN 'N' ELSE 'X' END, 'QUIRA',"
    " :hoje - 200 + I FROM N",
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 50)"
    " INSERT INTO QUIRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, ESPECIE, SERIE, VALOR_TOTAL)"
    " SELECT I, 'NE-' || I, 'NF', '1', 10000 FROM N",
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 50)"
    " INSERT INTO QUIRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_VENCIMENTO, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR,"
    " VALOR, VALOR_PAGO) SELECT I, I, 77777, 10000, 100 FROM N",
};

// The screen's members come after the database's, so in a destruction, which runs in reverse
// order, the list would go before the database it reads.
struct Base {
    Base()
    {
        // Qt needs its application object before the first widget is made, so this comes ahead of
        // the list.
        application();
        // Server and workstation clocks get the same fixed moment, so no difference between them
        // can enter a date calculation.
        rtl::Clock::setServerSource([] { return QDateTime(kHoje, QTime(10, 0)); });
        rtl::Clock::setWorkstationSource([] { return QDateTime(kHoje, QTime(10, 0)); });
        quira::framework::setDireitosSource([] { return quira::framework::Direitos{}; });
        // Set before the list is made, so that a box raised while the screens open is answered
        // too. The service is a member of this object, so the object must stay where it is while
        // screens can ask.
        vcl::setDialogService(&mudo);
        // kDados is const, so the day is put into a copy.
        QStringList linhas = kDados;
        // Written with no decimals or exponent, the day goes into the SQL as a whole number, and
        // ":hoje - 120" becomes plain subtraction in days.
        const QString hoje = QString::number(db::DateToSerial(kHoje), 'f', 0);
        for (QString &l : linhas)
            l.replace(":hoje", hoje);
        // The database has to be there before the screen whose queries read it.
        fixture = std::make_unique<quira::test::DbFixture>(linhas);
        lista = std::make_unique<TF_Titulo_Pagar>();
        lista->show();
        // The list on the one title, as the other screens reopen it.
        db::TQuery &q = lista->Q_TituloPagar;
        // The new parameters take effect at the next opening, so the query is closed, given the
        // key and opened again.
        q.Close();
        quira::payables::DefineParametrosBusca(q, 0, quira::common::UsuarioBanco(), kChave, true, true, true);
        q.Open();
        // The benchmarks call FormShow again without setting this flag, so it is set here, ahead
        // of the first showing.
        detalhe().AtivaOuDesativa = true;
        // This first showing stays outside the timing: BM_Exibicao measures repeated showings, and
        // the other two benchmarks find the detail already open on its title.
        detalhe().FormShow(nullptr);
    }
    // Usable only once the list exists, as the pointer is followed unchecked; the constructor
    // first calls it after making the list.
    TF_Titulo_Pagar_Detalhe &detalhe() { return *lista->F_Titulo_Pagar_Detalhe; }

    // No box waits for an answer while timing.
    struct Mudo : vcl::DialogService {
        int message(const vcl::MessageRequest &) override { return vcl::mrNo; }
        std::optional<QString> input(const vcl::InputRequest &) override { return std::nullopt; }
    } mudo;
    std::unique_ptr<quira::test::DbFixture> fixture;
    std::unique_ptr<TF_Titulo_Pagar> lista;
};

// Kept to the end of the process: the screens go with it.
Base &base()
{
    // Built by whichever benchmark runs first, and reused by the rest.
    static Base *b = new Base;
    return *b;
}

// Every data set of the showing, the captions, the tabs and the control states.
void BM_Exibicao(benchmark::State &state)
{
    TF_Titulo_Pagar_Detalhe &d = base().detalhe();
    for (auto _ : state) {
        d.FormShow(nullptr);
        benchmark::DoNotOptimize(d.Q_Baixa.RecordCount());
    }
    // Read after the loop, from the last showing. They tell how many rows the time stands for, so
    // a showing that found no data is seen as zeros.
    state.counters["recebimentos"] = d.Q_Baixa.RecordCount();
    state.counters["aprovacoes"] = d.Q_HistoricoAprovacao.RecordCount();
    state.counters["notas"] = d.Q_NotaEntrada.RecordCount();
}
// A fixed count replaces the library's own choice, which would repeat the work until a minimum
// time is reached.
BENCHMARK(BM_Exibicao)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TotalPagoSemModalidade(benchmark::State &state)
{
    TF_Titulo_Pagar_Detalhe &d = base().detalhe();
    // Declared outside the loop so that the last sum is still there for the counter. Of the 1,900
    // payments, the 190 whose number divides by 10 name a modality row, which leaves 1,710 without
    // one.
    rtl::Currency total;
    for (auto _ : state)
        benchmark::DoNotOptimize(total = d.TotalPagoSemModalidade());
    state.counters["total"] = total.toDouble();
    // Shown once more after the timing, so the next benchmark starts from a freshly shown detail.
    d.FormShow(nullptr);
}
BENCHMARK(BM_TotalPagoSemModalidade)->Unit(benchmark::kMillisecond)->Iterations(20);

// The history report of 2,000 receipts laid out, as the print button previews it.
void BM_RelatorioHistorico(benchmark::State &state)
{
    TF_Titulo_Pagar_Detalhe &d = base().detalhe();
    int paginas = 0;
    for (auto _ : state) {
        // The report is made anew on each pass, so the time covers building it as well as laying
        // out its pages.
        auto relatorio = d.RB_Relatorio();
        paginas = relatorio->prepare().pageCount();
    }
    state.counters["paginas"] = paginas;
}
BENCHMARK(BM_RelatorioHistorico)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
