// A brief, repeatable fuzzing run of the return reader: the seed returns, each read as
// it is and then mutated thousands of times (bytes changed, lines cut, doubled, dropped
// or joined, line ends changed). Every input must end in titles or a message, fast.

#include "tests/collection/files/fuzz/alvo_ler_retorno.h"
#include "tests/collection/files/apoio.h"
#include "tests/support/test_paths.h"

#include "src/collection/cobranca.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

namespace {

QByteArray semente(const char *nome)
{
    QFile f(quira::test::fixturePath(u"collection_files/fuzz/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

QByteArray mutar(QByteArray b, QRandomGenerator &g)
{
    const int passos = 1 + int(g.bounded(4));
    for (int p = 0; p < passos; ++p) {
        if (b.isEmpty()) {
            b = "1";
            continue;
        }
        const qsizetype i = qsizetype(g.bounded(quint32(b.size())));
        switch (g.bounded(9)) {
        case 0: b[i] = char(g.bounded(256)); break;                        // any byte
        case 1: b[i] = "0123456789 "[g.bounded(11)]; break;                // a digit or blank
        case 2: b.truncate(i); break;                                       // the file cut
        case 3: b.remove(i, qsizetype(g.bounded(40))); break;               // a line shortened
        case 4: b.insert(i, QByteArray(int(g.bounded(40)), ' ')); break;    // a line lengthened
        case 5: b.insert(i, g.bounded(2) ? "\n" : "\r"); break;             // a line broken
        case 6: b.replace("\r\n", g.bounded(2) ? "\n" : "\r"); break;       // other line ends
        case 7: {                                                           // a line doubled
            const qsizetype fim = b.indexOf('\n', i);
            const qsizetype ini = b.lastIndexOf('\n', i) + 1;
            if (fim > ini)
                b.insert(fim + 1, b.mid(ini, fim - ini + 1));
            break;
        }
        default: b.prepend(g.bounded(2) ? "\xEF\xBB\xBF" : "\xFF\xFE"); break;  // a byte-order mark
        }
    }
    return b;
}

TEST(FuzzRetorno, SeedsAreRead)
{
    fuzz::PrepararBancos();
    QTemporaryDir dir;
    for (const char *nome : {"retorno_341_cnab400.ret", "retorno_104_cnab240.ret", "retorno_104_cnab400.ret"}) {
        quira::collection::TcbCobranca c;
        c.NomeArquivo = apoio::GravarArquivo(dir, "SEMENTE.RET", semente(nome));
        ASSERT_TRUE(c.LerRetorno()) << nome;
        EXPECT_GE(c.Titulos.Count(), 2) << nome;
    }
}

TEST(FuzzRetorno, MutatedReturnsEndInTitlesOrAMessage)
{
    fuzz::PrepararBancos();
    QTemporaryDir dir;
    const QString caminho = dir.filePath("FUZZ.RET");
    const QByteArray sementes[] = {semente("retorno_341_cnab400.ret"), semente("retorno_104_cnab240.ret"),
                                   semente("retorno_104_cnab400.ret")};
    QRandomGenerator g(7);  // the same inputs on every run
    QElapsedTimer total;
    total.start();
    int feitos = 0;
    for (; feitos < 6000 && total.elapsed() < 20000; ++feitos) {
        const QByteArray entrada = mutar(sementes[feitos % 3], g);
        QElapsedTimer um;
        um.start();
        ASSERT_NO_THROW(fuzz::LerRetorno(caminho, entrada)) << "entrada " << feitos;
        ASSERT_LT(um.elapsed(), 2000) << "entrada " << feitos << " demorou";
    }
    EXPECT_GE(feitos, 1000);  // even on a loaded machine the run covers a good many inputs
}

} // namespace
