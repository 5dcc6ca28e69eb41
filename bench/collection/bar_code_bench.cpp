// Bar code and typed line of 1,000,000 titles spread over the 34 banks, on one core.

#include "src/collection/banco_registry.h"
#include "src/collection/titulo.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace quira::collection;

namespace {

// A pool of distinct titles, walked in turn: 30 a bank is a title filled just before its
// bar code, as callers do (warm in the cache); 300 a bank reads them cold from memory.
std::vector<std::unique_ptr<TcbTitulo>> pool(int kTitulosPorBanco)
{
    // Takes the first 34 registered names; the last three characters of each become the bank code
    // set below.
    const QStringList bancos = TcbBancoRegistry::instance().ClassNames().mid(0, 34);
    std::vector<std::unique_ptr<TcbTitulo>> titulos;
    // The bank loop is the inner one, so neighbouring titles belong to different banks and the
    // walk changes bank at every step. 30 a bank makes 1,020 titles, 300 makes 10,200.
    for (int i = 0; i < kTitulosPorBanco; ++i) {
        for (const QString &classe : bancos) {
            auto t = std::make_unique<TcbTitulo>();
            auto &conta = *t->Cedente->ContaBancaria;
            conta.Banco.setCodigo(classe.right(3));
            // The remainder keeps the agency at four digits, from 1000 to 9999, whatever the
            // pool's size.
            conta.CodigoAgencia = QString::number(1000 + i % 9000);
            conta.DigitoAgencia = QStringLiteral("5");
            conta.PostoAgencia = QStringLiteral("02");
            conta.NumeroConta = QString::number(10000 + i * 7);
            conta.DigitoConta = QString::number(i % 10);
            conta.TipoConta = QStringLiteral("01");
            conta.TipoContrato = QStringLiteral("12");
            conta.NumeroContrato = QStringLiteral("7654321");
            conta.DigitoContrato = QStringLiteral("3");
            t->Cedente->CodigoConvenio = QStringLiteral("123456");
            t->Cedente->CodigoCedente = QString::number(1234567 + i);
            t->Cedente->DigitoCodigoCedente = QString::number(i % 10);
            t->Cedente->CodigoEmpresaBanco = QStringLiteral("87654321");
            t->Carteira = QStringLiteral("109");
            t->NossoNumero = QString::number(10000000 + i * 13);
            t->Parcela = QStringLiteral("1");
            t->DataJuliana = QStringLiteral("0645");
            t->DataDocumento = QDate(2025, 2, 10);
            // Due dates advance a day per round: with 300 a bank the last is 299 days after 5
            // March 2025, 29 December.
            t->DataVencimento = QDate(2025, 3, 5).addDays(i);
            t->ValorDocumento = rtl::Currency::fromCents(100 + i * 991);
            titulos.push_back(std::move(t));
        }
    }
    return titulos;
}

void BM_CodigoBarraELinhaDigitavel(benchmark::State &state)
{
    auto titulos = pool(int(state.range(0)));
    const size_t n = titulos.size();
    constexpr int64_t kTitulos = 1'000'000;
    size_t next = 0;
    for (auto _ : state) {
        for (int64_t k = 0; k < kTitulos; ++k) {
            TcbTitulo &t = *titulos[next];
            // Wraps by comparison, sparing the timed loop a division. The position carries over
            // between iterations: with 1,020 titles, a million steps end 400 past the start, where
            // the next iteration resumes.
            next = next + 1 == n ? 0 : next + 1;
            const TcbCobCodBar codigo = t.CodigoBarra();
            QString linha = codigo.LinhaDigitavel();
            // Keeps the compiler from discarding a line that nothing else reads.
            benchmark::DoNotOptimize(linha);
        }
    }
    // Counts titles, not iterations, so the rate shown is titles per second.
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

} // namespace

BENCHMARK(BM_CodigoBarraELinhaDigitavel)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(3);
