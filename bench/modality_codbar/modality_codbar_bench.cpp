// Scanned codes at the modality screen: 100,000 codes (boleto bar codes, typed lines,
// utility bills; one in ten mistyped) checked and cut by Itaú's eight-row demo layout
// into an in-memory row, the layout read once; then 10,000 cuts that read the layout rows
// from the database each time, as the screen does on every Enter; then typed lines alone,
// turned into bar codes and put through the whole check, each as a rate of lines a second.

#include "src/common/rotinas.h"
#include "src/modality/codigo_barras.h"
#include "src/modality/leiaute_codbar.h"
#include "src/modality/tipo_codbar_padrao.h"
#include "tests/support/db_fixture.h"

#include "platform/db/mem_table.h"
#include "platform/db/query.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace quira::modality;

struct Lido {
    QString texto;
    TipoLeiaute tipo;
};

QString zeros(qint64 n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }

// A boleto of bank 341: currency, due-date factor, amount, portfolio 110, nosso número
// and the rest of the free field; its general digit goes in at position 5.
QString boleto(int i)
{
    const QString semDigito = QStringLiteral("3419") + zeros(1000 + i % 8000, 4) + zeros(100 + i % 900000, 10)
                              + QStringLiteral("110") + zeros(i, 8) + zeros(i % 97, 14);
    return semDigito.left(4) + QString::number(quira::common::DigitoCodigoBarras(semDigito.left(4) + u'0' + semDigito.mid(4)))
           + semDigito.mid(4);
}

QString campo(const QString &parte) { return parte + QString::number(quira::common::DigitoModulo(parte, 10)); }

// Its typed line: three fields with their digits, the general digit, factor and amount.
QString linha(const QString &codigo)
{
    return campo(codigo.left(4) + codigo.mid(19, 5)) + campo(codigo.mid(24, 10)) + campo(codigo.mid(34, 10))
           + codigo.mid(4, 1) + codigo.mid(5, 14);
}

// A water bill (segment 2, reais, modulus 10); its general digit goes in at position 4.
QString conta(int i)
{
    const QString semDigito = QStringLiteral("826") + zeros(i % 100000000, 11) + QStringLiteral("0123") + zeros(i, 25);
    return semDigito.left(3) + QString::number(quira::common::DigitoModulo(semDigito, 10)) + semDigito.mid(3);
}

std::vector<Lido> lidos()
{
    std::vector<Lido> codigos;
    codigos.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        Lido l;
        const QString codigo = boleto(i);
        switch (i % 3) {
        case 0: l = {codigo, TipoLeiaute::CodigoBarra}; break;
        case 1: l = {linha(codigo), TipoLeiaute::LinhaDigitavel}; break;
        default: l = {conta(i), TipoLeiaute::CodigoBarra}; break;
        }
        // Mistyped where every check must see it: a check digit.
        const int digito = i % 3 == 0 ? 4 : i % 3 == 1 ? 20 : 3;
        if (i % 10 == 9)
            l.texto[digito] = QChar(u'0' + (l.texto[digito].unicode() - u'0' + 1) % 10);
        codigos.push_back(l);
    }
    return codigos;
}

// The modality row's columns that the layout fills.
void preparaLinha(db::TMemTable &linha, double idTipo)
{
    for (const char *nome : {"CODIGO_BANCO", "ID_TIPO_CODBAR"})
        linha.AddFieldDef(QLatin1String(nome), db::ftInteger);
    for (const char *nome : {"MOEDA", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO", "CARTEIRA", "NOSSO_NUMERO", "CAMPO_LIVRE"})
        linha.AddFieldDef(QLatin1String(nome), db::ftString, 25);
    linha.AddFieldDef(QStringLiteral("VALOR_DOCUMENTO"), db::ftFloat);
    linha.Open();
    linha.Append();
    linha.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->SetAsFloat(idTipo);
}

quira::test::DbFixture &demo()
{
    static quira::test::DbFixture fixture{quira::test::DbFixtureOptions{true}};
    return fixture;
}

void BM_CheckAndCut100000ScannedCodes(benchmark::State &state)
{
    const std::vector<Lido> codigos = lidos();
    demo();
    const double idTipo = BuscaTipoCodBarPadrao(341);
    const QList<LinhaLeiaute> leiaute = LeLinhasLeiaute(idTipo, TipoLeiaute::CodigoBarra);
    if (leiaute.size() != 8)
        state.SkipWithError("the demo layout of 341 is not the eight-row one");
    db::TMemTable linhaModalidade;
    preparaLinha(linhaModalidade, idTipo);
    int cortados = 0, recusados = 0;
    for (auto _ : state) {
        cortados = recusados = 0;
        for (const Lido &l : codigos) {
            if (l.texto.startsWith(u'8')) {
                const CodBarArrecadacao r = DecompoeCodBarArrecadacao(l.texto, QDate());
                r.recusa.isEmpty() ? ++cortados : ++recusados;
                continue;
            }
            if (!RecusaCodigoBoleto(l.texto, l.tipo).isEmpty()) {
                ++recusados;
                continue;
            }
            const QString codigo = l.tipo == TipoLeiaute::LinhaDigitavel ? LinhaDigitavelParaCodigoBarras(l.texto) : l.texto;
            GravaCorte(linhaModalidade, CortaCodigo(leiaute, codigo, linhaModalidade));
            ++cortados;
        }
    }
    if (recusados != 10000)
        state.SkipWithError("one code in ten should have been refused");
    state.counters["cortados"] = cortados;
    state.counters["recusados"] = recusados;
}
BENCHMARK(BM_CheckAndCut100000ScannedCodes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_10000CutsReadingTheLayoutEachTime(benchmark::State &state)
{
    demo();
    db::TMemTable linhaModalidade;
    preparaLinha(linhaModalidade, BuscaTipoCodBarPadrao(341));
    std::vector<QString> codigos;
    for (int i = 0; i < 10000; ++i)
        codigos.push_back(boleto(i));
    for (auto _ : state)
        for (const QString &codigo : codigos)
            if (AplicaLeiauteCodBar(linhaModalidade, codigo, TipoLeiaute::CodigoBarra).situacao != AplicacaoLeiaute::Cortado)
                state.SkipWithError("a sound code was not cut");
}
BENCHMARK(BM_10000CutsReadingTheLayoutEachTime)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100,000 typed lines of distinct boletos, one in ten with a wrong field digit.
std::vector<QString> linhasDigitaveis()
{
    std::vector<QString> linhas;
    linhas.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        QString l = linha(boleto(i));
        if (i % 10 == 9)
            l[20] = QChar(u'0' + (l[20].unicode() - u'0' + 1) % 10);
        linhas.push_back(l);
    }
    return linhas;
}

void BM_LinhaDigitavelParaCodigoBarras(benchmark::State &state)
{
    const std::vector<QString> linhas = linhasDigitaveis();
    qsizetype digitos = 0;
    for (auto _ : state)
        for (const QString &l : linhas) {
            const QString codigo = LinhaDigitavelParaCodigoBarras(l);
            digitos += codigo.size();
            benchmark::DoNotOptimize(codigo.constData());
        }
    if (digitos != qsizetype(state.iterations()) * 44 * qsizetype(linhas.size()))
        state.SkipWithError("a typed line did not give 44 digits");
    state.SetItemsProcessed(state.iterations() * qint64(linhas.size()));
}
BENCHMARK(BM_LinhaDigitavelParaCodigoBarras)->Unit(benchmark::kMillisecond);

// Field digits, conversion and the rebuilt bar code's general digit, as the edit checks a
// typed line.
void BM_VerificaLinhaDigitavel(benchmark::State &state)
{
    const std::vector<QString> linhas = linhasDigitaveis();
    int recusadas = 0;
    for (auto _ : state) {
        recusadas = 0;
        for (const QString &l : linhas)
            if (!RecusaCodigoBoleto(l, TipoLeiaute::LinhaDigitavel).isEmpty())
                ++recusadas;
    }
    if (recusadas != 10000)
        state.SkipWithError("one line in ten should have been refused");
    state.SetItemsProcessed(state.iterations() * qint64(linhas.size()));
}
BENCHMARK(BM_VerificaLinhaDigitavel)->Unit(benchmark::kMillisecond);

} // namespace
