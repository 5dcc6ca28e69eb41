/*
 * Writes small remittance files to a temporary directory, runs VerificaArquivoRemessa on them, and
 * compares its verdict and messages with those expected. The builders make sound lines for a
 * layout, input gives the numbers the checker is told, and run writes the lines, calls the checker
 * and returns what it showed. To get a fault, a test alters the lines or the input. One test
 * instead reads back the bytes that RemittanceFile writes.
 */
#include "src/remittance/file_check.h"
#include "src/remittance/remittance_file.h"
#include "tests/remittance/fake_environment.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace file_check_test {

using namespace quira::remittance;
using namespace quira::remittance::testing;
namespace m = quira::remittance::check_messages;

namespace {

QString record(const QString &start, int length, QChar fill = ' ')
{
    return start + QString(length - start.size(), fill);
}

// A CNAB 240 file of bank 341: header, lot header, `details` details, lot trailer,
// file trailer.
QStringList cnab240Lines(int bank, int details)
{
    // The bank takes three digits, so 1 becomes 001. Of the five that follow, the last, at index
    // 7, tells the record's type: 0, 1, 3, 5 and 9 in the order of the lines. The file has details
    // + 4 lines.
    const QString b = QStringLiteral("%1").arg(bank, 3, 10, QLatin1Char('0'));
    QStringList lines{record(b + "00000", 240), record(b + "00011", 240)};
    for (int i = 0; i < details; ++i)
        lines << record(b + "00013", 240);
    lines << record(b + "00015", 240) << record(b + "99999", 240);
    return lines;
}

// A record is 494 characters and a six-digit sequence number that runs through the file from 1:
// with 3 details the trailer carries 000005.
QStringList pagfor(int details)
{
    QStringList lines{record("0", 494) + "000001"};
    for (int i = 0; i < details; ++i)
        lines << record("1", 494) + QStringLiteral("%1").arg(i + 2, 6, 10, QLatin1Char('0'));
    lines << record("9", 494) + QStringLiteral("%1").arg(details + 2, 6, 10, QLatin1Char('0'));
    return lines;
}

struct Checked {
    bool ok;
    QStringList messages;
};

// Each line ends in `end`; the last one in `lastEnd`.
Checked run(const QStringList &lines, FileCheckInput in, const QByteArray &end = "\r\n",
            const QByteArray &lastEnd = "\r\n")
{
    // The directory and its file go when run returns, so the check has to finish in here and only
    // its results leave.
    QTemporaryDir dir;
    in.path = dir.path() + "/PG010100.REM";
    QFile f(in.path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    for (qsizetype i = 0; i < lines.size(); ++i)
        f.write(lines[i].toLatin1() + (i + 1 < lines.size() ? end : lastEnd));
    f.close();
    FakeMessages messages;
    const bool ok = VerificaArquivoRemessa(in, messages);
    return {ok, messages.shown};
}

// Both totals are 10.00, so the value test passes until a test changes one of them.
FileCheckInput input(int bank, const char *layout, double arquivo, double lote, double detalhes)
{
    FileCheckInput in;
    in.codigoBanco = bank;
    in.leiaute = QString::fromLatin1(layout);
    in.qtdeRegistrosArquivo = arquivo;
    in.qtdeRegistrosLote = lote;
    in.qtdeDetalhes = detalhes;
    in.valorTotalArquivo = rtl::Currency::fromCents(1000);
    in.valorTotalPagamento = rtl::Currency::fromCents(1000);
    return in;
}

QString info(const QString &t) { return "info: " + t; }

} // namespace

TEST(FileCheck, ASoundItauFilePasses)
{
    const Checked c = run(cnab240Lines(341, 4), input(341, "CNAB 240", 8, 4, 4));
    EXPECT_TRUE(c.ok);
    EXPECT_TRUE(c.messages.isEmpty());
}

TEST(FileCheck, EachFaultGivesItsMessage)
{
    struct Case {
        const char *name;
        QStringList lines;
        FileCheckInput in;
        QStringList expected;
    };
    QStringList longLine = cnab240Lines(341, 2);
    longLine[3] += "X";
    QStringList badHeader = cnab240Lines(341, 2);
    badHeader[0][7] = '1';
    QStringList badLotHeader = cnab240Lines(341, 2);
    badLotHeader[1][7] = '3';
    QStringList badTrailer = cnab240Lines(341, 2);
    badTrailer.last()[7] = '5';
    QStringList noTrailer399 = cnab240Lines(399, 2);
    noTrailer399.removeLast();
    QStringList unibancoBadHeader{record("1", 320)};
    QStringList pagforShort = pagfor(3);
    // As the fifth line the trailer would carry 000005; here it says 000004.
    pagforShort.last() = record("9", 494) + "000004";
    QStringList pagforNoTrailer = pagfor(3);
    pagforNoTrailer.removeLast();
    // Four payments against a trailer that tells 5. The same four pass with a trailer that tells
    // 4, so the trailer does not count itself.
    QStringList citi{record("PAY", 600), record("PAY", 600), record("PAY", 600), record("PAY", 600),
                     record("TRL000000000000005", 100)};
    QStringList citiNoTrailer{record("PAY", 600)};

    std::vector<Case> cases = {
        {"length", longLine, input(341, "CNAB 240", 6, 4, 2), {info(m::lengthFault(4))}},
        {"file header", badHeader, input(341, "CNAB 240", 6, 4, 2), {info(m::H1)}},
        {"lot header", badLotHeader, input(341, "CNAB 240", 6, 4, 2), {info(m::H2)}},
        {"trailer T2", badTrailer, input(341, "CNAB 240", 6, 4, 2), {info(m::trailerFault(5))}},
        {"trailer T1", noTrailer399, input(399, "CNAB 240", 5, 3, 2), {info(m::T1)}},
        {"count C1", cnab240Lines(341, 2), input(341, "CNAB 240", 6, 4, 3), {info(m::C1)}},
        {"count C2", cnab240Lines(1, 2), input(1, "CNAB 240", 6, 4, 3), {info(m::C2)}},
        {"unibanco H3", unibancoBadHeader, input(409, "CNAB 320", 0, 0, 0), {info(m::H3)}},
        {"pagfor F", pagforShort, input(237, "CNAB 500", 0, 0, 3), {info(m::F)}},
        {"pagfor T1", pagforNoTrailer, input(237, "CNAB 500", 0, 0, 2), {info(m::T1)}},
        {"citibank F", citi, input(745, "CNAB 600", 0, 0, 0), {info(m::F)}},
        {"citibank T2", citiNoTrailer, input(745, "CNAB 600", 0, 0, 0), {info(m::trailerFault(0))}},
        {"unknown layout", cnab240Lines(748, 0), input(748, "CNAB 999", 4, 4, 0), {info(m::lengthFault(1))}},
    };
    FileCheckInput valueFault = input(341, "CNAB 240", 6, 4, 2);
    valueFault.valorTotalArquivo = rtl::Currency::fromCents(999);
    cases.push_back({"value V", cnab240Lines(341, 2), valueFault, {info(m::V)}});

    for (const Case &c : cases) {
        const Checked r = run(c.lines, c.in);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.messages, c.expected) << c.name;
    }
}

// One byte a character, in Windows-1252 ('?' for what it has not), each record ending in
// CR LF: a plain record, one with accents and the euro sign, one with a letter outside.
TEST(FileCheck, TheFileHoldsEachRecordInWindows1252)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/PG010100.REM";
    {
        RemittanceFile file(path);
        // Accents in the first characters, in the last, after whole runs of plain ones.
        for (const char *record : {"ABC 123", "Ação €", "e\u0113", "ABCDEFGHé", "", "ABCDEFGH",
                                   "ABCDEFGHIJKáLMNOPQRSTUVWXYZ"})
            file.writeLine(QString::fromUtf8(record));
        file.close();
    }
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The euro sign is 0x80 in Windows-1252 and has no place in Latin-1, so these bytes tell the
    // two encodings apart. The empty record still leaves its CR LF.
    EXPECT_EQ(written.readAll(),
              QByteArray("ABC 123\r\nA\xE7\xE3o \x80\r\ne?\r\nABCDEFGH\xE9\r\n\r\nABCDEFGH\r\n"
                         "ABCDEFGHIJK\xE1LMNOPQRSTUVWXYZ\r\n"));
}

// A file far longer than what is read of it at a time, its lines across the reads,
// ending in CR LF, in LF alone, or with no end after the last line.
TEST(FileCheck, ABigFileIsCheckedLineByLineWhateverItsLinesEndIn)
{
    // 600 details and 4 other records make 604 lines, which at 242 bytes with CR LF come to
    // 146,168 bytes.
    const QStringList sound = cnab240Lines(341, 600);
    QStringList longLine = sound;
    longLine[400] += "X";
    const FileCheckInput in = input(341, "CNAB 240", 604, 4, 600);
    for (const auto &[end, lastEnd] : {std::pair<QByteArray, QByteArray>{"\r\n", "\r\n"}, {"\n", "\n"}, {"\r\n", ""}}) {
        const Checked ok = run(sound, in, end, lastEnd);
        EXPECT_TRUE(ok.ok) << ok.messages.join('\n').toStdString();
        EXPECT_EQ(run(longLine, in, end, lastEnd).messages, QStringList{info(m::lengthFault(401))});
    }
}

TEST(FileCheck, ALongPagforDetailStillRunsTheOtherTests)
{
    QStringList lines = pagfor(3);
    EXPECT_TRUE(run(lines, input(237, "CNAB 500", 0, 0, 3)).ok);
    // One character too many, 501 in all. The length fault does not end the check here: the
    // totals, 10.00 and 0.05, are still compared and add V after it.
    lines[1] = record("1", 495) + "000002";
    FileCheckInput in = input(237, "CNAB 500", 0, 0, 3);
    in.valorTotalPagamento = rtl::Currency::fromCents(5);
    const Checked r = run(lines, in);
    EXPECT_EQ(r.messages, (QStringList{info(m::lengthFault(2)), info(m::V)}));
}

TEST(FileCheck, OnlyLengthsAndValueForSantanderAndTotalsAtTwoDecimals)
{
    // The file has two lines, not 99, and neither begins like a CNAB record, yet it passes for
    // bank 33. The totals 100.004 and 100.001 are both 100.00 at two decimals.
    FileCheckInput in = input(33, "CNAB 240", 99, 0, 1);
    in.valorTotalArquivo = *rtl::Currency::parse("100.004");
    in.valorTotalPagamento = *rtl::Currency::parse("100.001");
    QStringList lines{record("999", 240), record("x", 240)};
    EXPECT_TRUE(run(lines, in).ok);
}

TEST(FileCheck, AnItemLeftOutOfTheFileIsAFault)
{
    FileCheckInput in = input(341, "CNAB 240", 6, 4, 2);
    // The lines agree with the counts told; what fails is that one item was written out of two in
    // the lot.
    in.itensLote = 2;
    in.itensEscritos = 1;
    EXPECT_EQ(run(cnab240Lines(341, 2), in).messages, QStringList{info(m::C1)});
}

TEST(FileCheck, CitibankFileWithItsTrailerPasses)
{
    // The trailer passes at 100 characters among records of 600, and the counts in the input are
    // left at 0 for this bank.
    QStringList citi{record("PAY", 600), record("PAY", 600), record("PAY", 600), record("PAY", 600),
                     record("TRL000000000000004", 100)};
    EXPECT_TRUE(run(citi, input(745, "CNAB 600", 0, 0, 0)).ok);
}

} // namespace file_check_test
