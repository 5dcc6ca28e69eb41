// Remittance and return of 100 000 titles through the collection component, file on
// disk included; the counter "linhas" is records per second. CAIXA's CNAB 240 batch
// holds at most 49 999 titles (five-digit segment numbers), so that layout runs with
// that many. Itaú's CNAB 400 return also runs with 10 000 and 1 000 000 titles. Each
// return shows what its titles keep of the heap and the most it held while reading, per
// title ("retido_por_item", "pico_por_item"), and its time as a multiple of reading the
// same file into lines in the same run ("x_leitura"), and the pages it had the system give
// it per thousand lines ("faltas_por_mil_linhas"). The host's "cobranca retorno" verb on
// a million-line return, as its own process, is in bench/commands.

#include "src/collection/cobranca.h"
#include "src/collection/titulo.h"
#include "bench/support/collection_return.h"
#include "bench/support/heap_meter.h"
#include "platform/rtl/heap_policy.h"
#include "platform/rtl/text_file.h"
#include "tests/collection/files/fuzz/alvo_ler_retorno.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <functional>

using namespace quira::collection;

namespace {

// The heap as the host program sets it at its start, so that one read after another
// costs here what it costs there.
[[maybe_unused]] const bool kHeap = (rtl::keepFreedHeap(), true);

void preencher(TcbCobranca &c, const QString &banco, int n)
{
    TcbTitulo t;
    t.Cedente->TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t.Cedente->NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente->Nome = QStringLiteral("Açúcar & Cia Ltda");
    t.Cedente->CodigoCedente = QStringLiteral("123456");
    t.Cedente->ContaBancaria->Banco.setCodigo(banco);
    t.Cedente->ContaBancaria->CodigoAgencia = QStringLiteral("1234");
    t.Cedente->ContaBancaria->NumeroConta = QStringLiteral("12345");
    t.Cedente->ContaBancaria->DigitoConta = QStringLiteral("6");
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição");
    t.Sacado.Endereco->Rua = QStringLiteral("Rua das Flores");
    t.Sacado.Endereco->Numero = QStringLiteral("100");
    t.Sacado.Endereco->Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco->Cidade = QStringLiteral("São Paulo");
    t.Sacado.Endereco->setEstado(QStringLiteral("SP"));
    t.Sacado.Endereco->setCEP(QStringLiteral("01310100"));
    t.SeuNumero = QStringLiteral("DOC");
    t.Carteira = QStringLiteral("109");
    t.DataDocumento = QDate(2024, 3, 1);
    t.DataVencimento = QDate(2024, 3, 31);
    for (int i = 0; i < n; ++i) {
        t.NossoNumero = QString::number(10000000 + i);
        t.ValorDocumento = rtl::Currency::fromCents(10000 + i);
        c.Titulos.Add(t);
    }
}

void remessa(benchmark::State &state, const char *banco, TLayoutArquivo layout, int n)
{
    fuzz::PrepararBancos();
    QTemporaryDir dir;
    TcbCobranca c;
    c.LayoutArquivo = layout;
    c.DataArquivo = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
    c.NomeArquivo = dir.filePath(QStringLiteral("REMESSA.REM"));
    preencher(c, QString::fromLatin1(banco), n);
    int64_t linhas = 0;
    for (auto _ : state) {
        c.GerarRemessa();
        linhas += layout == TLayoutArquivo::laCNAB240 ? 4 + 2 * n : 2 + n;
    }
    state.counters["linhas"] = benchmark::Counter(double(linhas), benchmark::Counter::kIsRate);
}

double segundosDe(const std::function<void()> &f)
{
    const auto inicio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// Pages the process has touched for the first time (or again, after the heap gave them
// back to the system) so far.
long faltasDePagina()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_minflt;
}

void retorno(benchmark::State &state, const char *banco, TLayoutArquivo layout, int n)
{
    fuzz::PrepararBancos();
    QTemporaryDir dir;
    TcbCobranca c;
    c.NomeArquivo = dir.filePath(QStringLiteral("RETORNO.RET"));
    const qint64 linhasArquivo = bench::WriteCollectionReturn(c.NomeArquivo, banco, layout, n);

    // What a read keeps and the most it holds, from an empty list.
    {
        TcbCobranca medida;
        medida.NomeArquivo = c.NomeArquivo;
        const bench::HeapMark mark;
        medida.LerRetorno();
        bench::ReportHeap(state, mark, n);
    }
    // The baseline: the same file read into lines, best of three.
    double leitura = 1e9;
    for (int k = 0; k < 3; ++k)
        leitura = std::min(leitura, segundosDe([&] { benchmark::DoNotOptimize(rtl::readTextLines(c.NomeArquivo)); }));

    int64_t linhas = 0;
    double melhor = 1e9;
    long faltas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.Titulos.Clear();
        const long antes = faltasDePagina();
        state.ResumeTiming();
        melhor = std::min(melhor, segundosDe([&] { c.LerRetorno(); }));
        state.PauseTiming();
        faltas += faltasDePagina() - antes;
        state.ResumeTiming();
        linhas += linhasArquivo;
    }
    state.counters["faltas_por_mil_linhas"] = 1000.0 * double(faltas) / double(state.iterations() * linhasArquivo);
    if (c.Titulos.Count() != n)
        state.SkipWithError("o retorno não trouxe todos os títulos");
    state.counters["linhas"] = benchmark::Counter(double(linhas), benchmark::Counter::kIsRate);
    state.counters["x_leitura"] = melhor / leitura;
}

void BM_RemessaItau400(benchmark::State &s) { remessa(s, "341", TLayoutArquivo::laCNAB400, 100000); }
void BM_RetornoItau400(benchmark::State &s) { retorno(s, "341", TLayoutArquivo::laCNAB400, int(s.range(0))); }
void BM_RemessaCaixa400(benchmark::State &s) { remessa(s, "104", TLayoutArquivo::laCNAB400, 100000); }
void BM_RetornoCaixa400(benchmark::State &s) { retorno(s, "104", TLayoutArquivo::laCNAB400, 100000); }
void BM_RemessaCaixa240(benchmark::State &s) { remessa(s, "104", TLayoutArquivo::laCNAB240, 49999); }
void BM_RetornoCaixa240(benchmark::State &s) { retorno(s, "104", TLayoutArquivo::laCNAB240, 49999); }

} // namespace

BENCHMARK(BM_RemessaItau400)->Unit(benchmark::kMillisecond);
// The largest return a CNAB 400 file numbers: 999,997 titles between its header and trailer.
BENCHMARK(BM_RetornoItau400)->Arg(10000)->Arg(100000)->Arg(999997)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemessaCaixa400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetornoCaixa400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemessaCaixa240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetornoCaixa240)->Unit(benchmark::kMillisecond);
