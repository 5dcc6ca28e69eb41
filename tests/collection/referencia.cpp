/*
 * Holds a list of output lines against a recorded text file, or rewrites that file when the
 * environment variable is set. Conferir takes the path from caminho in both modes, so the file it
 * writes is the one ler reads back.
 */
#include "tests/collection/referencia.h"

#include "tests/support/test_paths.h"

#include <QFile>
#include <gtest/gtest.h>

namespace referencia {

namespace {

QString caminho(const char *arquivo)
{
    return quira::test::sourcePath(u"tests/collection/referencias/") + QString::fromUtf8(arquivo);
}

QStringList ler(const char *arquivo)
{
    QFile f(caminho(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList l = QString::fromUtf8(f.readAll()).split(u'\n');
    // Conferir ends the file with a newline, so "a\nb\n" splits into "a", "b" and ""; the empty
    // tail would make the count one too high.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace

void Conferir(const QStringList &atual, const char *arquivo)
{
    if (qEnvironmentVariableIsSet("QUIRA_REGRAVAR_REFERENCIA")) {
        QFile f(caminho(arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << arquivo;
        f.write((atual.join(u'\n') + u'\n').toUtf8());
        GTEST_SKIP() << "referência regravada: " << arquivo;
    }
    const QStringList esperado = ler(arquivo);
    // An unopened file and an empty one both arrive here as an empty list.
    ASSERT_FALSE(esperado.isEmpty()) << "sem a referência " << arquivo;
    EXPECT_EQ(atual.size(), esperado.size()) << arquivo;
    int diferencas = 0;
    for (qsizetype i = 0; i < std::min(atual.size(), esperado.size()) && diferencas < 20; ++i) {
        if (atual[i] != esperado[i]) {
            ++diferencas;
            ADD_FAILURE() << arquivo << ", linha " << i + 1 << "\nesperado: " << esperado[i].toStdString()
                          << "\n   atual: " << atual[i].toStdString();
        }
    }
}

} // namespace referencia
