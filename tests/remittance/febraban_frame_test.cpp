// The FEBRABAN frame check bites on every rule it holds, also with HSBC's numbering and
// amounts, and the Itaú file keeps the frame too.

#include "src/remittance/cnab240/itau_writer.h"
#include "tests/remittance/demo_batch.h"
#include "tests/remittance/febraban_frame.h"
#include "tests/support/test_paths.h"

#include "platform/rtl/clock.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace febraban_frame_test {

using namespace quira::remittance;
using namespace quira::remittance::testing;

namespace {

// A file that cannot be opened gives an empty array, not a failure, so the tests assert that the
// fixture is not empty before they use it.
QByteArray sound(const char *name = "bradesco_dois_creditos.rem")
{
    QFile f(quira::test::fixturePath(u"remittance/%1").arg(QString::fromLatin1(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Line `n` (from 1) of the file, without its line end.
QByteArray &lineOf(QList<QByteArray> &lines, int n) { return lines[n - 1]; }

// Splits the file into records without line ends, hands them to `change` and joins them again with
// CR LF. A tampering can therefore address records and positions from 1, and the line ends stay
// sound whatever it changes.
QByteArray tampered(const std::function<void(QList<QByteArray> &)> &change,
                    const char *name = "bradesco_dois_creditos.rem")
{
    QList<QByteArray> lines = sound(name).split('\n');
    // The final LF leaves an empty piece after the last record; kept, it would come back as an
    // extra line.
    lines.removeLast();
    // Each piece still ends with its CR, which is cut here and returns with the join.
    for (QByteArray &l : lines)
        l.chop(1);
    change(lines);
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + "\r\n";
    return out;
}

// Overwrites as many bytes as `text` has, from position `from` counted from 1, so the record keeps
// its length as long as the text fits inside it.
void put(QByteArray &line, int from, const QByteArray &text) { line.replace(from - 1, text.size(), text); }

} // namespace

TEST(FebrabanFrame, ASoundFilePassesAndEachTamperingIsFound)
{
    // Must come before the cases are built: without the fixture `tampered` has no records, and
    // `lineOf` would index an empty list.
    ASSERT_FALSE(sound().isEmpty());
    EXPECT_EQ(febrabanFrameFaults(sound()), QStringList());

    struct Case {
        const char *name;
        QByteArray file;
        const char *fault;
    };
    // Made by hand, because `tampered` writes CR LF after every record.
    QByteArray bareLf = sound();
    bareLf.replace("\r\n", "\n");
    const Case cases[] = {
        {"a short line", tampered([](auto &l) { lineOf(l, 3).chop(1); }), "linha 3: 239 posições"},
        {"a line end without CR", bareLf, "linha 1: sem CR antes do LF"},
        {"a control byte", tampered([](auto &l) { put(lineOf(l, 4), 50, "\t"); }), "linha 4: byte de controle"},
        {"a detail before its lot header", tampered([](auto &l) { l.swapItemsAt(1, 2); }),
         "linha 2: detalhe fora de um lote"},
        {"lots out of order", tampered([](auto &l) { for (int n : {2, 3, 4, 5, 6, 7}) put(lineOf(l, n), 4, "0002"); }),
         "linha 2: lote 2, esperado 1"},
        {"a detail numbered out of turn", tampered([](auto &l) { put(lineOf(l, 5), 9, "00004"); }),
         "linha 5: sequência 00004, esperada 3"},
        {"the lot's count", tampered([](auto &l) { put(lineOf(l, 7), 18, "000005"); }),
         "linha 7: o lote diz 000005 registros e tem 6"},
        {"the lot's total", tampered([](auto &l) { put(lineOf(l, 7), 24, "000000000000175036"); }),
         "linha 7: o lote diz o total 000000000000175036 e soma 175035"},
        {"the file's lots", tampered([](auto &l) { put(lineOf(l, 8), 18, "000002"); }),
         "linha 8: o arquivo diz 000002 lotes e tem 1"},
        {"the file's records", tampered([](auto &l) { put(lineOf(l, 8), 24, "000009"); }),
         "linha 8: o arquivo diz 000009 registros e tem 8"},
        {"no file trailer", tampered([](auto &l) { l.removeLast(); }), "falta o trailer de arquivo"},
        {"another bank", tampered([](auto &l) { put(lineOf(l, 4), 1, "341"); }), "linha 4: banco diferente do header"},
    };
    // A case needs its fault among those found, not alone: one tampering may break several rules,
    // and the message prints the full list.
    for (const Case &c : cases)
        EXPECT_TRUE(febrabanFrameFaults(c.file).contains(QString::fromUtf8(c.fault)))
            << c.name << ": " << febrabanFrameFaults(c.file).join('\n').toStdString();
}

TEST(FebrabanFrame, TheItauDemoFileKeepsTheFrame)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    ItauBatch b;
    addDemoItems(b);
    const RunResult r = cnab240::GeraPagamentoEletronicoItau(b.env);
    // A run that was not recorded stops the test here, before its path is opened.
    ASSERT_TRUE(r.recorded);
    QFile f(r.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Itaú's lots state totals in positions of their own, and its complements repeat the
    // number of their segment: structure, numbering and counts.
    EXPECT_EQ(febrabanFrameFaults(f.readAll(), sispagFrame()), QStringList());
}

TEST(FebrabanFrame, HsbcsProfileNumbersItemsAndReadsItsOwnAmounts)
{
    const char *hsbc = "hsbc_creditos.rem";
    ASSERT_FALSE(sound(hsbc).isEmpty());
    EXPECT_EQ(febrabanFrameFaults(sound(hsbc), hsbcFrame()), QStringList());
    // FEBRABAN's own numbering and totals do not hold for it.
    EXPECT_FALSE(febrabanFrameFaults(sound(hsbc)).isEmpty());

    struct Case {
        const char *name;
        QByteArray file;
        const char *fault;
    };
    const Case cases[] = {
        {"B numbered apart from its A", tampered([](auto &l) { put(lineOf(l, 4), 9, "00002"); }, hsbc),
         "linha 4: sequência 00002, esperada 1"},
        {"the next item numbered as the last", tampered([](auto &l) { put(lineOf(l, 5), 9, "00001"); }, hsbc),
         "linha 5: sequência 00001, esperada 2"},
        {"D numbered apart", tampered([](auto &l) { put(lineOf(l, 19), 9, "00002"); }, hsbc),
         "linha 19: sequência 00002, esperada 1"},
        {"an amount paid", tampered([](auto &l) { put(lineOf(l, 3), 122, "0000000150001"); }, hsbc),
         "linha 7: o lote diz o total 000000000175035 e soma 175036"},
        {"the lot's total", tampered([](auto &l) { put(lineOf(l, 20), 27, "000000000050001"); }, hsbc),
         "linha 20: o lote diz o total 000000000050001 e soma 50000"},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(febrabanFrameFaults(c.file, hsbcFrame()).contains(QString::fromUtf8(c.fault)))
            << c.name << ": " << febrabanFrameFaults(c.file, hsbcFrame()).join('\n').toStdString();
}

} // namespace febraban_frame_test
