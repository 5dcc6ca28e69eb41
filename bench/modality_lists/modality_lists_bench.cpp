// The Bradesco CNAB 240 modality list on a shown new row: each of its 33 entries chosen in
// turn through the list's handler, with its opening and closing steps, its extra effects
// (the Pix choices read the supplier's key) and the page decision. The figure to hold
// against: the 33 choices under 0.5 s in all.

#include "tests/support/titulo_modalidade.h"
#include "src/framework/rights.h"
#include "src/modality/listas_lancamento.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"
#include "tests/support/db_fixture.h"

#include "platform/db/dataset.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/form.h"

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using quira::modality::TF_Titulo_Pagar_Detalhe_Modalidade;

constexpr int kTitulo = 60;

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_modality_lists";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

quira::test::DbFixture &demo()
{
    application();
    static quira::test::DbFixture *fixture = [] {
        quira::test::DbFixtureOptions o;
        o.withDemo = true;
        auto *f = new quira::test::DbFixture(o);
        quira::framework::setDireitosSource([] { return quira::framework::Direitos{}; });
        return f;
    }();
    return *fixture;
}

// One iteration: the whole list, top to bottom, as a user trying every entry would.
void BM_ListaBradescoCnab240(benchmark::State &state)
{
    demo();
    quira::test::TituloModalidade dados;
    dados.abre(kTitulo);
    TF_Titulo_Pagar_Detalhe_Modalidade tela(&dados.Q_TituloPagar);
    const auto &lancamentos = quira::modality::LancamentosBradescoCnab240();
    int escolhidas = 0;
    dados.naNovaLinha(tela, [&] {
        tela.MainTable->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->SetAsInteger(237);
        tela.DBEdit2Exit(tela.DBEdit2);
        auto *lista = tela.controle<QComboBox>(QStringLiteral("DBCBFormaLancamentoBradesco"));
        for (auto _ : state)
            for (int i = 0; i < int(lancamentos.size()); ++i) {
                lista->setCurrentIndex(i);
                tela.ListaPosicaoChange("DBCBFormaLancamentoBradesco");
                ++escolhidas;
            }
        benchmark::DoNotOptimize(tela.MainTable->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString());
    });
    state.counters["entradas"] = double(lancamentos.size());
    state.counters["escolhas"] = double(escolhidas);
}
BENCHMARK(BM_ListaBradescoCnab240)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
