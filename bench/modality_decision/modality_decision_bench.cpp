// What the modality screen shows, decided for every paying bank and code its lists
// offer (and three codes no list has), in every row state, with and without FGTS: the
// figure to hold against 20 ms for the whole sweep.

#include "src/modality/decisao_modalidade.h"
#include "tests/modality/decisao_modalidade_listas.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <vector>

using namespace quira::modality;

namespace {

// Prepares a list of inputs and times DecideModalidade over all of it. varredura() crosses the
// codes of each entry in listasModalidades, plus these extra ones, with three row states and both
// FGTS values. One benchmark iteration walks the whole list, so the reported time is for a sweep,
// not for a single decision.
const char *const desconhecidos[] = {"00", "98", ""};

std::vector<EntradaDecisao> varredura()
{
    TituloAtual titulo;
    titulo.RAZAO_SOCIAL_FORNECEDOR = QStringLiteral("FORNECEDOR EXEMPLO LTDA");
    titulo.TIPO_PESSOA_FORNECEDOR = QStringLiteral("J");
    titulo.CGC_FORNECEDOR = QStringLiteral("11222333000181");
    std::vector<EntradaDecisao> entradas;
    for (const test::ListaModalidades &l : test::listasModalidades) {
        QStringList codigos = QString::fromLatin1(l.codigos).split(u' ', Qt::SkipEmptyParts);
        for (const char *c : desconhecidos)
            codigos << QString::fromLatin1(c);
        // Each code yields six inputs, three states by two FGTS values: a list of 10 codes becomes
        // 13 with the extras and adds 78.
        for (const QString &codigo : codigos)
            for (const EstadoLinha estado : {EstadoLinha::Insercao, EstadoLinha::Edicao, EstadoLinha::Consulta})
                for (const int fgts : {0, 1}) {
                    EntradaDecisao e;
                    e.estado = estado;
                    e.linha.insert(QStringLiteral("CODIGO_BANCO_MODALIDADE"), double(l.banco));
                    e.linha.insert(QStringLiteral("MODALIDADE_PAGAMENTO"), codigo);
                    e.linha.insert(QStringLiteral("PAGAMENTO_FGTS"), double(fgts));
                    e.leiaute_pagfor = QString::fromLatin1(l.leiaute);
                    e.titulo = titulo;
                    entradas.push_back(e);
                }
    }
    return entradas;
}

void BM_VarreduraCompleta(benchmark::State &state)
{
    // Built before the timed loop, so the cost of making strings and rows stays out of the figure.
    const std::vector<EntradaDecisao> entradas = varredura();
    for (auto _ : state)
        for (const EntradaDecisao &e : entradas)
            benchmark::DoNotOptimize(DecideModalidade(e));
    state.counters["decisoes"] = double(entradas.size());
    // Counts single decisions, giving a rate per second beside the time per sweep.
    state.SetItemsProcessed(state.iterations() * std::int64_t(entradas.size()));
}

} // namespace

BENCHMARK(BM_VarreduraCompleta)->Unit(benchmark::kMillisecond);
