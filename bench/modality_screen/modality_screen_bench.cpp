// The payment-modality screen on the demo database: its creation (every bank page built),
// and showings of one instance, as the title detail reuses it, on stored rows of the
// fourteen paying banks in turn; and the Itaú page of a shown new row taking each of its
// modalities in turn. The figures to hold against: creation under 1 s, a showing under
// 50 ms on average, no widget added after the first showing, and the 23 Itaú modalities
// under 0.5 s in all.

#include "tests/support/titulo_modalidade.h"
#include "src/framework/pesquisa_global.h"
#include "src/framework/pesquisa_global2.h"
#include "src/framework/rights.h"
#include "src/modality/listas_lancamento.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"
#include "tests/support/db_fixture.h"

#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/form.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using quira::modality::TF_Titulo_Pagar_Detalhe_Modalidade;

constexpr int kTitulo = 60;
constexpr int kBancos[] = {1, 33, 41, 237, 341, 356, 399, 409, 422, 637, 745, 748, 756, 237};

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_modality_screen";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

struct Base {
    Base()
    {
        application();
        quira::test::DbFixtureOptions o;
        o.withDemo = true;
        fixture = std::make_unique<quira::test::DbFixture>(o);
        quira::framework::setDireitosSource([] { return quira::framework::Direitos{}; });
        pesquisa = std::make_unique<quira::framework::TF_PesquisaGlobal>();
        pesquisa2 = std::make_unique<quira::framework::TF_PesquisaGlobal2>();
        pesquisa5 = std::make_unique<quira::framework::TF_PesquisaGlobal5>();
        quira::framework::F_PesquisaGlobal = pesquisa.get();
        quira::framework::F_PesquisaGlobal2 = pesquisa2.get();
        quira::framework::F_PesquisaGlobal5 = pesquisa5.get();
        // One stored row a paying bank, on boleto; the last Bradesco one in its
        // CNAB 240 layout.
        int id = 8000;
        for (const int banco : kBancos) {
            db::TQuery q(QStringLiteral("Data_Base"));
            q.SQL.SetText(QStringLiteral(
                "INSERT INTO QUIRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
                " CODIGO_BANCO_MODALIDADE, CODIGO_BANCO_FORNECEDOR, MODALIDADE_PAGAMENTO, VALOR)"
                " VALUES (:id, :titulo, :banco, :banco, '31', 123.45)"));
            q.ParamByName(QStringLiteral("id"))->SetAsInteger(++id);
            q.ParamByName(QStringLiteral("titulo"))->SetAsInteger(kTitulo);
            q.ParamByName(QStringLiteral("banco"))->SetAsInteger(banco);
            q.ExecSQL();
        }
    }
    std::unique_ptr<quira::test::DbFixture> fixture;
    // Made once the application stands.
    std::unique_ptr<quira::framework::TF_PesquisaGlobal> pesquisa;
    std::unique_ptr<quira::framework::TF_PesquisaGlobal2> pesquisa2;
    std::unique_ptr<quira::framework::TF_PesquisaGlobal5> pesquisa5;
};

Base &base()
{
    static Base *b = new Base;
    return *b;
}

void BM_Criacao(benchmark::State &state)
{
    base();
    quira::test::TituloModalidade dados;
    dados.abre(kTitulo);
    for (auto _ : state) {
        TF_Titulo_Pagar_Detalhe_Modalidade tela(&dados.Q_TituloPagar);
        benchmark::DoNotOptimize(tela.PageControl1);
    }
}
BENCHMARK(BM_Criacao)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each iteration opens the next stored row in "&Modifica" and closes the screen as soon
// as it shows.
void BM_Exibicoes(benchmark::State &state)
{
    base();
    quira::test::TituloModalidade dados;
    dados.abre(kTitulo);
    TF_Titulo_Pagar_Detalhe_Modalidade tela(&dados.Q_TituloPagar);
    quira::modality::F_Titulo_Pagar_Detalhe_Modalidade = &tela;
    qsizetype depoisDaPrimeira = -1;
    int vez = 0;
    for (auto _ : state) {
        const int id = 8001 + vez % int(std::size(kBancos));
        dados.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), id);
        vcl::TForm::whenNextShown([&tela](vcl::TForm *) {
            // Closed without saving, as the showing is all that is measured.
            if (tela.MainTable->State() == db::dsEdit || tela.MainTable->State() == db::dsInsert)
                tela.MainTable->Cancel();
            tela.MainTable->CancelUpdates();
            tela.Close();
        });
        tela.AlteraRegistro(&dados.Q_Titulo_Modalidade);
        if (++vez == 1)
            depoisDaPrimeira = tela.findChildren<QWidget *>().size();
    }
    vcl::TForm::whenNextShown(nullptr);
    quira::modality::F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
    state.counters["widgets_primeira"] = double(depoisDaPrimeira);
    state.counters["widgets_ultima"] = double(tela.findChildren<QWidget *>().size());
}
BENCHMARK(BM_Exibicoes)->Unit(benchmark::kMillisecond)->Iterations(200);

// One iteration: every modality of the Itaú list put on the row and shown by the page
// decision, its widgets changed each time.
void BM_ModalidadesItau(benchmark::State &state)
{
    base();
    quira::test::TituloModalidade dados;
    dados.abre(kTitulo);
    TF_Titulo_Pagar_Detalhe_Modalidade tela(&dados.Q_TituloPagar);
    const auto &lista = quira::modality::LancamentosItau();
    dados.naNovaLinha(tela, [&] {
        db::TDataSet *linha = tela.MainTable;
        linha->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->SetAsInteger(341);
        tela.DBEdit2Exit(tela.DBEdit2);
        for (auto _ : state)
            for (const auto &l : lista) {
                linha->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->SetAsString(QString::fromLatin1(l.codigo));
                tela.MostraTabModalidade();
            }
    });
    state.counters["modalidades"] = double(lista.size());
}
BENCHMARK(BM_ModalidadesItau)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
