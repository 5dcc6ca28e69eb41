// Remittance and return of 100 000 titles through the collection component, file on
// disk included; the counter "linhas" is records per second. CAIXA's CNAB 240 batch
// holds at most 49 999 titles (five-digit segment numbers), so that layout runs with
// that many. Itaú's CNAB 400 return also runs with 10 000 and 1 000 000 titles. Each
// return shows what its titles keep of the heap and the most it held while reading, per
// title ("retido_por_item", "pico_por_item"), and its time as a multiple of reading the
// same file into lines in the same run ("x_leitura"), and the pages it had the system give
// it per thousand lines ("faltas_por_mil_linhas"). The last benchmark runs the host's
// "cobranca retorno" verb as its own process on a million-line Itaú return, its report
// thrown away, and shows the wall time and the process's peak resident size
// ("pico_rss_mb").

#include "src/collection/cobranca.h"
#include "src/collection/titulo.h"
#include "bench/support/heap_meter.h"
#include "platform/rtl/heap_policy.h"
#include "platform/rtl/text_file.h"
#include "tests/collection/files/fuzz/alvo_ler_retorno.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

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

QString registro(int tamanho, std::initializer_list<std::pair<int, QString>> campos)
{
    QString r(tamanho, u' ');
    for (const auto &[de, texto] : campos)
        r.replace(de - 1, texto.size(), texto);
    return r;
}

// A bank's return reporting every title paid, laid out at the layout's positions, line
// by line to `linha`.
void arquivoRetorno(const char *banco, TLayoutArquivo layout, int n, const std::function<void(const QString &)> &linha)
{
    const QString b = QString::fromLatin1(banco);
    auto valor = [](int i, int w) { return QString::number(10000 + i).rightJustified(w, u'0'); };
    auto nosso = [](int i) { return QString::number(10000000 + i); };
    if (layout == TLayoutArquivo::laCNAB240) {
        linha(registro(240, {{1, "104"}, {4, "0000"}, {8, "0"}, {18, "2"}, {19, "12345678000195"},
                             {33, QString(20, u'0')}, {53, "01234"}, {58, "5"}, {59, "123456"}, {65, QString(8, u'0')},
                             {73, "ACUCAR E CIA"}, {143, "2"}}));
        linha(registro(240, {{1, "104"}, {4, "0001"}, {8, "1"}, {9, "T01"}, {184, "00000001"}, {192, "16032024"}}));
        for (int i = 0; i < n; ++i) {
            linha(registro(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {14, "T"}, {16, "06"}, {40, "140000000" + nosso(i)},
                                 {59, "DOC"}, {74, "31032024"}, {82, valor(i, 15)}, {133, "1"},
                                 {134, "000012345678909"}, {149, "JOSE DA CONCEICAO"}, {199, valor(0, 15)}}));
            linha(registro(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {14, "U"}, {16, "06"}, {18, valor(0, 15)},
                                 {33, valor(0, 15)}, {48, valor(0, 15)}, {63, valor(0, 15)}, {108, valor(0, 15)},
                                 {123, valor(0, 15)}, {146, "02042024"}}));
        }
        linha(registro(240, {{1, "104"}, {4, "0001"}, {8, "5"}}));
        linha(registro(240, {{1, "104"}, {4, "9999"}, {8, "9"}}));
        return;
    }
    const bool caixa = b == u"104";
    linha(registro(400, {{1, "02RETORNO01COBRANCA"}, {47, "ACUCAR E CIA"}, {77, b}, {95, "160324"},
                         {caixa ? 390 : 109, "00001"}, {395, "000001"}}));
    for (int i = 0; i < n; ++i)
        linha(registro(400, {{1, "1"}, {2, "02"}, {4, "12345678000195"}, {18, "1234"},
                             {caixa ? 22 : 24, caixa ? "123456" : "12345"}, {caixa ? 32 : 38, "DOC"},
                             {caixa ? 57 : 63, caixa ? "140000000" + nosso(i) : nosso(i)}, {caixa ? 80 : 83, caixa ? "000" : "109"},
                             {107, "01"}, {109, caixa ? "21" : "06"}, {153, valor(i, 13)}, {174, "01"}, {176, valor(0, 13)},
                             {215, valor(0, 13)}, {228, valor(0, 13)}, {241, valor(0, 13)}, {267, valor(0, 13)},
                             {280, valor(0, 13)}, {caixa ? 294 : 296, "020424"}, {325, "JOSE DA CONCEICAO"}}));
    linha(registro(400, {{1, "9"}}));
}

// The file written as the banks write it, one line at a time (a million lines are not
// held in memory first); answers the number of lines.
qint64 gravarRetorno(const QString &caminho, const char *banco, TLayoutArquivo layout, int n)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return 0;
    qint64 linhas = 0;
    arquivoRetorno(banco, layout, n, [&](const QString &l) {
        f.write(rtl::Windows1252::encode(l));
        f.write("\r\n", 2);
        ++linhas;
    });
    return linhas;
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
    const qint64 linhasArquivo = gravarRetorno(c.NomeArquivo, banco, layout, n);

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

// The most the process `pid` has had resident, from /proc (0 once it has ended). The
// figure a parent gets from wait4 would also count the parent's own pages, which the
// child held for a moment before it started the program.
long picoResidente(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : status.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLong() * 1024L;
    return 0;
}

// Runs the program with `args`, its output to /dev/null; answers its exit status and
// the most it had resident, in bytes (looked at every few milliseconds: the figure only
// grows, and the program's last moments only give memory back).
int executar(const std::vector<std::string> &args, long &picoRss)
{
    picoRss = 0;
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int erro = posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    if (erro != 0)
        return -1;
    int status = 0;
    for (;;) {
        const pid_t fim = waitpid(pid, &status, WNOHANG);
        if (fim == pid)
            break;
        if (fim < 0)
            return -1;
        picoRss = std::max(picoRss, picoResidente(pid));
        usleep(2000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_VerboCobrancaRetorno(benchmark::State &state)
{
    fuzz::PrepararBancos();
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("RETORNO.RET"));
    const int n = int(state.range(0));
    const qint64 linhasArquivo = gravarRetorno(caminho, "341", TLayoutArquivo::laCNAB400, n);
    const std::vector<std::string> args{QUIRA_HOST_PROGRAM, "cobranca", "retorno", caminho.toStdString()};
    long pico = 0;
    int64_t linhas = 0;
    for (auto _ : state) {
        if (executar(args, pico) != 0) {
            state.SkipWithError("o verbo cobranca retorno falhou");
            return;
        }
        linhas += linhasArquivo;
    }
    state.counters["linhas"] = benchmark::Counter(double(linhas), benchmark::Counter::kIsRate);
    state.counters["pico_rss_mb"] = double(pico) / (1024.0 * 1024.0);
}

void BM_RemessaItau400(benchmark::State &s) { remessa(s, "341", TLayoutArquivo::laCNAB400, 100000); }
void BM_RetornoItau400(benchmark::State &s) { retorno(s, "341", TLayoutArquivo::laCNAB400, int(s.range(0))); }
void BM_RemessaCaixa400(benchmark::State &s) { remessa(s, "104", TLayoutArquivo::laCNAB400, 100000); }
void BM_RetornoCaixa400(benchmark::State &s) { retorno(s, "104", TLayoutArquivo::laCNAB400, 100000); }
void BM_RemessaCaixa240(benchmark::State &s) { remessa(s, "104", TLayoutArquivo::laCNAB240, 49999); }
void BM_RetornoCaixa240(benchmark::State &s) { retorno(s, "104", TLayoutArquivo::laCNAB240, 49999); }

} // namespace

BENCHMARK(BM_RemessaItau400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetornoItau400)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemessaCaixa400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetornoCaixa400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemessaCaixa240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetornoCaixa240)->Unit(benchmark::kMillisecond);
// Wall time: the work is the child's, which the parent's CPU clock does not see.
BENCHMARK(BM_VerboCobrancaRetorno)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
