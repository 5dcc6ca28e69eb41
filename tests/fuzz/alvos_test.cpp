// The bodies of the libFuzzer targets over their seeds and a few thousand mutations of
// them, with the project's compiler: a body that throws or crashes here fails the suite
// even where clang is not installed.

#include "tests/fuzz/alvos.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<QByteArray> sementesDe(const char *pasta)
{
    std::vector<QByteArray> sementes;
    const QDir dir(quira::test::fixturePath(u"fuzz/") + QLatin1String(pasta));
    for (const QString &nome : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            sementes.push_back(f.readAll());
    }
    return sementes;
}

// Bytes changed, put in, taken out, or the text cut: the slips a clerk's typing and a
// damaged file make.
QByteArray mutacaoDe(QByteArray texto, QRandomGenerator &g)
{
    const int vezes = 1 + int(g.bounded(4));
    for (int i = 0; i < vezes; ++i) {
        const qsizetype onde = texto.isEmpty() ? 0 : qsizetype(g.bounded(quint32(texto.size())));
        switch (g.bounded(4)) {
        case 0:
            if (!texto.isEmpty())
                texto[onde] = char(g.bounded(256));
            break;
        case 1: texto.insert(onde, char(g.bounded(256))); break;
        case 2: texto.remove(onde, 1 + qsizetype(g.bounded(8))); break;
        default: texto.truncate(onde); break;
        }
    }
    return texto;
}

// Each seed, then `mutacoes` mutations of them in turn.
void percorrer(const char *pasta, int mutacoes, const std::function<void(const QByteArray &)> &ler)
{
    const std::vector<QByteArray> sementes = sementesDe(pasta);
    ASSERT_FALSE(sementes.empty()) << pasta;
    QRandomGenerator g(20241217);
    for (const QByteArray &s : sementes)
        ler(s);
    for (int i = 0; i < mutacoes; ++i) {
        const QByteArray entrada = mutacaoDe(sementes[size_t(i) % sementes.size()], g);
        try {
            ler(entrada);
        } catch (const std::exception &e) {
            FAIL() << e.what() << " em \"" << entrada.toStdString() << "\"";
        }
    }
}

TEST(AlvosDeFuzzing, CodesAsAClerkTypesThem)
{
    percorrer("codigo_digitado", 20000, fuzz_alvos::lerCodigoDigitado);
}

TEST(AlvosDeFuzzing, BRCodeTexts)
{
    percorrer("brcode", 20000, [](const QByteArray &entrada) {
        // A copy of exactly the input's bytes, as the fuzzer hands them over.
        const std::string texto = entrada.toStdString();
        fuzz_alvos::lerBRCode(texto);
    });
}

TEST(AlvosDeFuzzing, TheVerbsJsonOfTitles)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("titulos.json"));
    percorrer("titulos_json", 1000, [&](const QByteArray &entrada) { fuzz_alvos::lerTitulosJson(caminho, entrada); });
}

TEST(AlvosDeFuzzing, TheVerbsJsonOfAPixCharge)
{
    percorrer("cobranca_pix", 5000, fuzz_alvos::lerCobrancaPix);
}

} // namespace
