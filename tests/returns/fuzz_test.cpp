// A brief, repeatable fuzzing run of the ten return readers: the seed returns, each read
// as it is and then mutated thousands of times (bytes changed, lines cut, doubled,
// dropped or broken, line ends changed). Every input must end in a sound grid or a
// message, fast.

#include "tests/returns/fuzz/return_fuzz_body.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

const QString kSeeds = quira::test::sourcePath(u"tests/returns/fuzz/seeds/");

QByteArray seed(const QString &name)
{
    QFile f(kSeeds + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// What can happen to a bank file on its way: each takes the file, a place in it and the
// dice.
using Mutation = void (*)(QByteArray &, qsizetype, QRandomGenerator &);
const Mutation kMutations[] = {
    [](QByteArray &b, qsizetype i, QRandomGenerator &g) { b[i] = char(g.bounded(256)); },
    [](QByteArray &b, qsizetype i, QRandomGenerator &g) { b[i] = "0123456789 ABDJNO"[g.bounded(17)]; },
    [](QByteArray &b, qsizetype i, QRandomGenerator &) { b.truncate(i); },
    [](QByteArray &b, qsizetype i, QRandomGenerator &g) { b.remove(i, qsizetype(g.bounded(40))); },
    [](QByteArray &b, qsizetype i, QRandomGenerator &g) { b.insert(i, QByteArray(int(g.bounded(40)), ' ')); },
    [](QByteArray &b, qsizetype i, QRandomGenerator &g) { b.insert(i, g.bounded(2) ? "\n" : "\r"); },
    [](QByteArray &b, qsizetype, QRandomGenerator &g) { b.replace("\r\n", g.bounded(2) ? "\n" : "\r"); },
    [](QByteArray &b, qsizetype i, QRandomGenerator &) {  // the line at i twice
        const qsizetype end = b.indexOf('\n', i), start = b.lastIndexOf('\n', i) + 1;
        if (end > start)
            b.insert(end + 1, b.mid(start, end - start + 1));
    },
    [](QByteArray &b, qsizetype i, QRandomGenerator &) { b.replace(i, qMin<qsizetype>(8, b.size() - i), "00000000"); },
    [](QByteArray &b, qsizetype, QRandomGenerator &g) { b.prepend(g.bounded(2) ? "\xEF\xBB\xBF" : "\xFF\xFE"); },
};

QByteArray mutate(QByteArray b, QRandomGenerator &g)
{
    for (int steps = 1 + int(g.bounded(4)); steps > 0; --steps) {
        if (b.isEmpty())
            b = "3";
        const qsizetype at = qsizetype(g.bounded(quint32(b.size())));
        kMutations[g.bounded(quint32(std::size(kMutations)))](b, at, g);
    }
    return b;
}

// The seed of each layout and the reader (in the order of readWithEveryReader) it is for.
const std::pair<const char *, int> kSeedReaders[] = {
    {"brasil_cnab240.ret", 0}, {"hsbc_cnab240.ret", 1}, {"itau_cnab240.ret", 2},
    {"santander_cnab240.ret", 4}, {"bradesco_pagfor500.ret", 7}, {"unibanco.ret", 8},
    {"safra400.ret", 9},
};

} // namespace

TEST(ReturnFuzz, EachSeedIsReadByItsReader)
{
    for (const auto &[name, reader] : kSeedReaders) {
        const std::vector<int> rows = returns_fuzz::readWithEveryReader(seed(name));
        EXPECT_GE(rows.at(size_t(reader)), 2) << name;
    }
}

TEST(ReturnFuzz, MutatedReturnsEndInASoundGridOrAMessage)
{
    std::vector<QByteArray> seeds;
    for (const QString &name : QDir(kSeeds).entryList({"*.ret"}, QDir::Files, QDir::Name))
        seeds.push_back(seed(name));
    ASSERT_FALSE(seeds.empty());
    QRandomGenerator g(11);  // the same inputs on every run
    QElapsedTimer total;
    total.start();
    int done = 0;
    for (; done < 3000 && total.elapsed() < 15000; ++done) {
        const QByteArray input = mutate(seeds[size_t(done) % seeds.size()], g);
        QElapsedTimer one;
        one.start();
        ASSERT_NO_THROW(returns_fuzz::readWithEveryReader(input)) << "entrada " << done;
        EXPECT_LT(one.elapsed(), 2000) << "entrada " << done;
    }
    EXPECT_GE(done, 300);
    std::printf("%d entradas lidas por cada leitor em %lld ms\n", done, static_cast<long long>(total.elapsed()));
}
