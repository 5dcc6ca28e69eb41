// A file read in place gives the lines, and every character of them, that reading it
// whole into text gives.

#include "platform/rtl/text_file.h"
#include "platform/rtl/text_lines.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace rtl;

namespace {

QString written(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("arquivo.txt"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
}

// Each line's characters, taken one at a time, by pieces and whole.
void sameCharacters(const TextLines &lines, const QStringList &expected)
{
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TextLine line = lines.at(i);
        const QString &text = expected.at(i);
        ASSERT_EQ(line.size(), text.size()) << i;
        for (qsizetype c = 0; c < text.size(); ++c)
            ASSERT_EQ(line.at(c), text.at(c)) << i << ":" << c;
        for (qsizetype from = 0; from <= text.size(); from += 5)
            for (qsizetype n : {1, 7, 8, 9, 16, 17, 40}) {
                char16_t piece[64];
                const qsizetype got = line.copy(from, n, piece);
                ASSERT_EQ(QStringView(piece, got), QStringView(text).mid(from, n)) << i << ":" << from << "+" << n;
                ASSERT_EQ(line.mid(from, n), text.mid(from, n));
            }
        ASSERT_EQ(line.toString(), text);
    }
}

} // namespace

TEST(TextLinesInPlace, ReadAsReadingTheFileWholeReadsIt)
{
    // Accents and the high control block of Windows-1252 past the eighth and the
    // sixteenth byte of a line, an unassigned byte, and every kind of line end.
    const QByteArray longLine = QByteArray("0123456789ABCDEF") + "\xC7\x80\x93" + QByteArray(30, 'x') + "\x81";
    const QByteArray cases[] = {
        "a\r\nb\r\n",
        "a\nb",
        "a\rb\r",
        "a\r\n\r\nb",
        "\n\r\r\n",
        "",
        longLine + "\r\n" + longLine + "\n" + QByteArray(400, '1') + "\r",
        "Jos\xE9 da Concei\xE7\xE3o\r\nA\x80" "B",
        "\xEF\xBB\xBF" "Jos\xC3\xA9\r\nsegunda",
        QByteArray("\xFF\xFE" "J\0o\0\r\0\n\0s\0", 12),
        QByteArray("\xFE\xFF" "\0J\0o\0\n\0s", 10),
    };
    QTemporaryDir dir;
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString path = written(dir, bytes);
        const QStringList whole = readTextLines(path);
        sameCharacters(TextLines::read(path, bankFileBound(400)), whole);
        sameCharacters(TextLines::fromBytes(bytes), whole);
        EXPECT_EQ(TextLines::read(path, bankFileBound(400)).toStringList(), whole);
    }
}

TEST(TextLinesInPlace, LinesOfTextAreTheirOwnCharacters)
{
    const QStringList text{QStringLiteral("José"), QString(), QStringLiteral("€ 1,00")};
    sameCharacters(TextLines(text), text);
    const TextLines lines{QStringLiteral("a"), QStringLiteral("b")};
    EXPECT_EQ(lines.first().toString(), QStringLiteral("a"));
    EXPECT_TRUE(lines.at(1).startsWith(u'b'));
}

TEST(TextLinesInPlace, AFileThatCannotBeReadIsNamedInTheError)
{
    try {
        TextLines::read(QStringLiteral("/nao/existe/RETORNO.RET"), bankFileBound(240));
        FAIL() << "no error";
    } catch (const TextFileError &e) {
        EXPECT_NE(std::string(e.what()).find("/nao/existe/RETORNO.RET"), std::string::npos);
    }
}

// A bank numbers at most 999,999 records in a file: a larger file, more lines than that
// (empty ones, which take room in the list whatever their size), or a device or FIFO
// given as a file is refused by name before its lines take room, and without waiting
// on a FIFO nobody writes. A file of as many lines as the bound allows is read whole.
TEST(TextLinesInPlace, WhatNoBankSendsIsRefusedBeforeItIsRead)
{
    QTemporaryDir dir;
    const InputBound bound = bankFileBound(240);
    EXPECT_EQ(bound.bytes, 242'000'000);
    EXPECT_EQ(bound.lines, 1'000'000);
    const QString big = dir.filePath("grande.ret");
    {
        QFile sparse(big);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sparse.resize(bound.bytes + 1));
    }
    const auto written = [&dir](const char *name, const QByteArray &bytes) {
        QFile f(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QString fifo = dir.filePath("fila.ret");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        QString says;
    } cases[] = {
        {big, "tem 242.000.001 bytes, mais do que o máximo de 242.000.000, e não é lido: um banco numera até 999.999 "
              "registros num arquivo, e os de 240 posições, com o fim de linha, somam até 242.000.000 bytes."},
        {written("linhas.ret", QByteArray(1'000'001, '\n')), "tem mais de 1.000.000 linhas, e não é lido"},
        {written("sem_fim.ret", QByteArray(1'000'000, '\n') + "x"), "tem mais de 1.000.000 linhas"},
        {written("bom.ret", "\xEF\xBB\xBF" + QByteArray("\r\n").repeated(1'000'001)), "tem mais de 1.000.000 linhas"},
        {fifo, "não é um arquivo comum, mas um dispositivo, um FIFO ou um soquete"},
        {QStringLiteral("/dev/zero"), "não é um arquivo comum"},
    };
    for (const auto &c : cases) {
        try {
            TextLines::read(c.path, bound);
            ADD_FAILURE() << "read " << c.path.toStdString();
        } catch (const TextFileError &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.says)) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.path)) << e.what();
        }
    }
    EXPECT_EQ(TextLines::read(written("cheio.ret", QByteArray(1'000'000, '\n')), bound).size(), 1'000'000);
}
