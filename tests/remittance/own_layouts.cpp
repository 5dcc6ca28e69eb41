/*
 * Holds a Unibanco, Safra or Citibank payment file against tables of field positions and returns
 * the differences as lines of text. The bytes are cut into records, each record is matched to the
 * table of its kind, and amounts are summed along the way. The trailer comes last in the loops, so
 * its totals are compared only after the details before it are added. Nothing throws on a bad
 * file: faults gather in one list passed through the helpers, and an empty list means that the
 * file fits.
 */
#include "tests/remittance/own_layouts.h"

#include "tests/remittance/febraban_layouts.h"

#include <map>

namespace quira::remittance::testing {

namespace {

// Positions count from 1 and include both ends, as in the tables: 2 to 7 reads six bytes from
// offset 1. Text that is no number gives 0, so a blank field and a zero look alike here, and it is
// the tables that tell them apart.
qint64 numberAt(const QByteArray &line, int from, int to) { return line.mid(from - 1, to - from + 1).toLongLong(); }
// The same 1-based, inclusive positions, with the bytes kept as they are, padding included.
QByteArray at(const QByteArray &line, int from, int to) { return line.mid(from - 1, to - from + 1); }

// The byte 1A that ends a PAG-FOR file sent micro to micro, after the trailer's CR LF.
constexpr char kEndOfFile = '\x1A';

// The records of the file, each ended by CR LF; a record without both is a fault. With
// `endMark` the file must end with the byte 1A after its last CR LF.
QList<QByteArray> split(QByteArray file, QStringList &faults, bool endMark = false)
{
    // Only the 1A is cut off. The CR LF before it stays, because the checks below still need it to
    // end the last record.
    if (endMark) {
        if (file.endsWith(QByteArray("\r\n") + kEndOfFile))
            file.chop(1);
        else
            faults << QStringLiteral("o arquivo não termina em CR LF e 1A");
    }
    // Cutting at LF leaves the CR on each record and one empty piece after the last LF: "A CR LF B
    // CR LF" gives "A CR", "B CR" and "". That empty piece proves the ending and is dropped. An
    // empty file therefore becomes an empty list, which the callers report.
    QList<QByteArray> lines = file.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    else
        faults << QStringLiteral("o arquivo não termina em CR LF");
    // The CR is removed before the scan for control characters, or it would count as one itself.
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].endsWith('\r'))
            faults << QStringLiteral("linha %1 sem CR").arg(i + 1);
        else
            lines[i].chop(1);
        // The cast matters where char is signed: an accented byte above 7F would be negative there
        // and pass for a control character. One fault per line is enough, so the scan stops at the
        // first.
        for (char ch : lines[i])
            if (static_cast<unsigned char>(ch) < 0x20) {
                faults << QStringLiteral("linha %1: caractere de controle").arg(i + 1);
                break;
            }
    }
    return lines;
}

// A record of the wrong length gets that single fault and no field check, since one missing byte
// would shift the fields after it and bury the cause under false faults.
void check(const QByteArray &line, const Layout &layout, int n, int length, QStringList &faults)
{
    if (line.size() != length) {
        faults << QStringLiteral("linha %1: %2 posições, esperadas %3").arg(n).arg(line.size()).arg(length);
        return;
    }
    faults << recordFaults(line, layout, QStringLiteral("linha %1").arg(n), {}, length);
}

void expectNumber(qint64 found, qint64 expected, const QString &what, QStringList &faults)
{
    if (found != expected)
        faults << QStringLiteral("%1: %2, esperado %3").arg(what).arg(found).arg(expected);
}

// The value is compared whole, blanks included, so the code " " accepts exactly one blank.
void expectOneOf(const QByteArray &value, std::initializer_list<const char *> codes, const QString &what,
                 QStringList &faults)
{
    for (const char *c : codes)
        if (value == c)
            return;
    faults << QStringLiteral("%1: código [%2] fora da tabela").arg(what, QString::fromLatin1(value));
}

// ---------------------------------------------------------------------------------
// Unibanco "CONTAS A PAGAR", 320-character records.

const Layout kUnibancoHeader = {
    {1, 1, '9', "0"}, {2, 2, '9', "1"}, {3, 9, 'X', "REMESSA"}, {10, 11, '9', "08"}, {12, 25, 'X', "CONTAS A PAGAR"},
    {26, 29, '9'}, {30, 35, '9'}, {36, 36, '9'}, {37, 66, 'X'}, {67, 84, 'X', "409UNIBANCO       "}, {85, 90, '9'},
    {91, 314, 'b'}, {315, 320, '9', "000001"}};

// The record of modality 30. It starts with "1" where the other details start with "2", and its
// amount for the trailer is at 142-154 instead of 55-67.
const Layout kUnibancoSettlement = {
    {1, 1, '9', "1"}, {2, 5, '9'}, {6, 11, '9'}, {12, 12, '9'}, {13, 16, '9'}, {17, 22, '9'}, {23, 23, '9'},
    {24, 27, '9'}, {28, 33, '9'}, {34, 34, '9'}, {35, 36, '9', "01"}, {37, 43, 'b'}, {44, 68, '9'},
    {69, 70, '9', "14"}, {71, 72, '9', "01"}, {73, 83, '9'}, {84, 89, '9'}, {90, 102, '9'}, {103, 115, '9'},
    {116, 128, '9', "0000000000000"}, {129, 141, '9'}, {142, 154, '9'}, {155, 167, '9'}, {168, 314, 'b'},
    {315, 320, '9'}};

// The four stretches of a type "2" detail that change with the modality: payee 13-50,
// identification 68-82, modality 125-262 and tail 281-314. The positions between them are common
// and are added by unibancoPayment.
struct UnibancoBlocks {
    Layout payee, identification, modality, tail;
};
const Layout kB1 = {{13, 29, 'b'}, {30, 32, 'X'}, {33, 36, '9'}, {37, 40, '9'}, {41, 50, '9'}};
const Layout kB2 = {{13, 32, 'b'}, {33, 36, '9'}, {37, 40, '9'}, {41, 50, '9'}};
const Layout kB4 = {{13, 29, 'b'}, {30, 32, 'X'}, {33, 36, '9'}, {37, 40, '9'}, {41, 50, '9', "0000000000"}};
const Layout kB5 = {{13, 32, 'b'}, {33, 45, '9'}, {46, 50, '9'}};
const Layout kB6 = {{13, 32, 'b'}, {33, 49, '9'}, {50, 50, 'b'}};
const Layout kB7 = {{13, 50, 'b'}};
const Layout kB31 = {{13, 32, 'b'}, {33, 36, '9'}, {37, 50, 'b'}};
const Layout kC1 = {{68, 82, '9'}};
// Fills the same 68-82 as kC1, but with the first position split off and fixed.
const Layout kC5 = {{68, 68, '9', "2"}, {69, 82, '9'}};
const Layout kC6 = {{68, 68, '9'}, {69, 82, '9'}};
const Layout &kC7 = kC6;
// Kept apart because several of the modality blocks below close with it. It must be defined before
// them: these tables are built at start-up in the order they are written.
const Layout kEnd14 = {{235, 236, '9', "14"}};
const Layout kD1 = with({{125, 154, 'X'}, {155, 169, 'X'}, {170, 171, 'X'}, {172, 176, '9'}, {177, 196, 'b'},
                         {197, 216, 'X'}, {217, 219, '9', "000"}, {220, 234, 'X'}},
                        {kEnd14, {{237, 247, 'b'}, {248, 258, '9', "00000000000"}, {259, 260, '9', "01"},
                                  {261, 261, '9', "0"}, {262, 262, 'b'}}});
// Closes like kD1, while 125-219, which kD1 fills with payee fields, must be blank.
const Layout kD2 = with({{125, 219, 'b'}, {220, 234, 'X'}},
                        {kEnd14, {{237, 247, 'b'}, {248, 258, '9', "00000000000"}, {259, 260, '9', "01"},
                                  {261, 261, '9', "0"}, {262, 262, 'b'}}});
// Here 220-234 is numeric, where kD1, kD2 and kD4 have text, and 237-247 holds two numbers instead
// of blanks.
const Layout kD3 = with({{125, 219, 'b'}, {220, 234, '9'}},
                        {kEnd14, {{237, 241, '9'}, {242, 247, '9'}, {248, 258, '9', "00000000000"},
                                  {259, 260, '9', "01"}, {261, 262, 'b'}}});
const Layout kD4 = with({{125, 154, 'X'}, {155, 169, 'X'}, {170, 171, 'X'}, {172, 176, '9'}, {177, 219, 'b'},
                         {220, 234, 'X'}},
                        {kEnd14, {{237, 247, 'b'}, {248, 258, '9', "00000000000"}, {259, 260, '9', "01"},
                                  {261, 262, 'b'}}});
// The part that kD5 and kD6 share, up to 237. They differ in 238-247, blank in the first and
// ending in an eight-digit number in the second.
const Layout kDarf = {{125, 128, 'X'}, {129, 136, '9'}, {137, 149, '9'}, {150, 162, '9'}, {163, 175, '9'},
                      {176, 234, 'b'}, {235, 236, '9', "14"}, {237, 237, '9', "1"}};
const Layout kD5 = with(kDarf, {{{238, 247, 'b'}, {248, 258, '9'}, {259, 260, '9', "01"}, {261, 262, 'b'}}});
const Layout kD6 = with(kDarf, {{{238, 239, 'b'}, {240, 247, '9'}, {248, 258, '9'}, {259, 260, '9', "01"},
                                 {261, 262, 'b'}}});
// Cannot be built on kDarf: its second field has six digits (129-134) instead of eight, so the
// fields after it stand two positions earlier, and 237 is fixed at "2" instead of "1".
const Layout kD7 = {{125, 128, 'X'}, {129, 134, '9'}, {135, 147, '9'}, {148, 160, '9'}, {161, 173, '9'},
                    {174, 234, 'b'}, {235, 236, '9', "14"}, {237, 237, '9', "2"}, {238, 247, 'b'},
                    {248, 258, '9'}, {259, 260, '9', "01"}, {261, 262, 'b'}};
// Positions 125-168 are cut into 3, 1, 1, 4, 10 and 25, the 44 positions of a bank slip's bar
// code.
const Layout kD31 = with({{125, 127, '9'}, {128, 128, '9', "9"}, {129, 129, '9'}, {130, 133, '9'}, {134, 143, '9'},
                          {144, 168, 'X'}, {169, 196, 'b'}, {197, 216, 'X'}, {217, 219, 'b'}, {220, 234, 'X'}},
                         {kEnd14, {{237, 241, 'b'}, {242, 247, '9'}, {248, 258, '9', "00000000000"},
                                   {259, 260, '9', "01"}, {261, 262, 'b'}}});
const Layout kE1 = {{281, 282, '9'}, {283, 296, '9'}, {297, 306, 'b'}, {307, 311, '9'}, {312, 312, 'b'},
                    {313, 313, 'X'}, {314, 314, 'X'}};
const Layout kE2 = {{281, 282, '9'}, {283, 296, '9'}, {297, 306, 'b'}, {307, 311, 'X'}, {312, 313, 'b'},
                    {314, 314, 'X'}};
const Layout kE3 = {{281, 300, '9'}, {301, 313, 'b'}, {314, 314, 'X'}};
const Layout kE4 = {{281, 282, '9'}, {283, 296, '9'}, {297, 314, 'b'}};
// The blank tail, shared by modalities 05, 06 and 07.
const Layout kE5 = {{281, 314, 'b'}};
const Layout kE31 = {{281, 285, '9'}, {286, 300, '9'}, {301, 314, 'b'}};

// Modality 30 is left out on purpose, having a record of its own that unibancoFaults picks before
// looking here. The map copies the blocks, so it has to stay below their definitions.
const std::map<QString, UnibancoBlocks> kUnibancoBlocks = {
    {QStringLiteral("01"), {kB1, kC1, kD1, kE1}}, {QStringLiteral("02"), {kB2, kC1, kD2, kE2}},
    {QStringLiteral("03"), {kB2, kC1, kD3, kE3}}, {QStringLiteral("04"), {kB4, kC1, kD4, kE4}},
    {QStringLiteral("05"), {kB5, kC5, kD5, kE5}}, {QStringLiteral("06"), {kB6, kC6, kD6, kE5}},
    {QStringLiteral("07"), {kB7, kC7, kD7, kE5}}, {QStringLiteral("31"), {kB31, kC1, kD31, kE31}},
};

// Puts the common fields and the four blocks together in position order. The common fields leave
// exactly 13-50, 68-82, 125-262 and 281-314 open, so a block has to fill its whole stretch for the
// table to cover 1 to 320.
Layout unibancoPayment(const UnibancoBlocks &blocks)
{
    return with({{1, 1, '9', "2"}, {2, 5, '9'}, {6, 11, '9'}, {12, 12, '9'}},
                {blocks.payee,
                 {{51, 51, '9', "4"}, {52, 52, '9', "0"}, {53, 53, '9'}, {54, 54, '9'}, {55, 67, '9'}},
                 blocks.identification,
                 {{83, 88, '9'}, {89, 94, '9'}, {95, 124, 'X'}},
                 blocks.modality,
                 {{263, 280, '9'}},
                 blocks.tail,
                 {{315, 320, '9'}}});
}

// The record number stands twice, at 21-26 and at 315-320, and unibancoFaults compares both.
const Layout kUnibancoTrailer = {{1, 1, '9', "9"}, {2, 7, '9'}, {8, 20, '9'}, {21, 26, '9'}, {27, 314, 'b'},
                                 {315, 320, '9'}};

// ---------------------------------------------------------------------------------
// Safra, 400-character records.

const Layout kSafraHeader = {
    {1, 1, '9', "0"}, {2, 2, '9', "1"}, {3, 9, 'X', "REMESSA"}, {10, 11, '9', "11"}, {12, 26, 'X', "PAGTOS FORNECED"},
    {27, 34, '9'}, {35, 35, 'X', "S"}, {36, 37, 'b'}, {38, 44, '9'}, {45, 46, 'b'}, {47, 76, 'X'}, {77, 79, '9'},
    {80, 94, 'X'}, {95, 100, '9'}, {101, 387, 'b'}, {388, 388, 'X', "S"}, {389, 394, '9'},
    {395, 400, '9', "000001"}};
// Positions 1 to 142, common to the details. The last field, 140-142, is the modality that decides
// which group follows.
const Layout kSafraHead = {
    {1, 1, '9', "1"}, {2, 3, '9'}, {4, 17, '9'}, {18, 25, '9'}, {26, 28, 'b'}, {29, 35, '9'}, {36, 37, 'b'},
    {38, 62, 'X'}, {63, 76, '9'}, {77, 79, 'X'}, {80, 89, 'X'}, {90, 90, '9', "1"}, {91, 106, 'b'}, {107, 107, 'X'},
    {108, 108, 'X', "C"}, {109, 110, '9'}, {111, 120, '9'}, {121, 126, '9'}, {127, 139, '9'}, {140, 142, 'X'}};
// Shared by the three groups, so the amount is at 367-379 whatever the modality, and one sum
// serves them all.
const Layout kSafraPayment = {{361, 366, '9'}, {367, 379, '9'}, {380, 383, 'X', "R$  "}};
const Layout kSafraCredit = with({{143, 145, '9'}, {146, 152, '9'}, {153, 155, '9', "000"}, {156, 165, '9'},
                                  {166, 185, 'b'}, {186, 192, '9'}, {193, 208, 'b'}, {209, 216, '9'},
                                  {217, 247, 'b'}, {248, 263, '9', "0000000000000000"}, {264, 293, 'X'},
                                  {294, 347, 'b'}, {348, 360, '9', "0000000000000"}},
                                 {kSafraPayment, {{384, 391, 'b'}, {392, 392, 'X'}, {393, 394, 'b'}}});
// A cheque has no account to credit: the bank and account positions that kSafraCredit fills are
// fixed zeros here.
const Layout kSafraCheque = with({{143, 165, '9', "00000000000000000000000"}, {166, 185, 'b'},
                                  {186, 192, '9', "0000000"}, {193, 247, 'b'}, {248, 263, '9', "0000000000000000"},
                                  {264, 293, 'X'}, {294, 347, 'b'}, {348, 360, '9', "0000000000000"}},
                                 {kSafraPayment, {{384, 394, 'b'}}});
// The only group with open amounts at 251-263 and 348-360. The other two fix those positions at
// zero, which is why safraFaults adds them up for this group alone.
const Layout kSafraBarCode = with({{143, 145, '9'}, {146, 152, '9', "0000000"}, {153, 155, '9', "000"},
                                   {156, 165, '9', "0000000000"}, {166, 185, 'b'}, {186, 192, '9'}, {193, 208, '9'},
                                   {209, 247, 'b'}, {248, 250, '9'}, {251, 263, '9'}, {264, 293, 'X'},
                                   {294, 303, 'b'}, {304, 347, '9'}, {348, 360, '9'}},
                                  {kSafraPayment, {{384, 394, 'b'}}});
const Layout kSafraTrailer = {{1, 1, '9', "9"}, {2, 124, 'b'}, {125, 139, '9'}, {140, 248, 'b'}, {249, 263, '9'},
                              {264, 345, 'b'}, {346, 360, '9'}, {361, 364, 'b'}, {365, 379, '9'}, {380, 394, 'b'},
                              {395, 400, '9'}};

// ---------------------------------------------------------------------------------
// Citibank PAY (600) and TRL (100).

const Layout kCitiPay = {
    {1, 3, 'X', "PAY"}, {4, 6, '9', "076"}, {7, 16, '9'}, {17, 22, '9'}, {23, 25, '9'}, {26, 40, '9'}, {41, 48, '9'},
    {49, 62, '9'}, {63, 65, 'X', "BRL"}, {66, 75, 'b'}, {76, 90, '9'}, {91, 96, '9', "000000"}, {97, 126, 'b'},
    {127, 156, 'b'}, {157, 162, '9', "000000"}, {163, 164, '9'}, {165, 166, '9', "01"}, {167, 246, 'X'},
    {247, 276, 'X'}, {277, 291, 'X'}, {292, 293, 'X'}, {294, 301, '9'}, {302, 312, '9', "00000000000"},
    {313, 315, '9'}, {316, 319, '9'}, {320, 323, 'b'}, {324, 338, '9'}, {339, 339, 'b'}, {340, 341, '9', "01"},
    {342, 371, 'b'}, {372, 386, 'b'}, {387, 388, 'b'}, {389, 398, '9', "0000000000"},
    {399, 418, '9', "00000000000000000000"}, {419, 433, '9', "000000000000000"}, {434, 443, '9'}, {444, 445, '9'},
    {446, 448, '9'}, {449, 498, '9'}, {499, 503, 'b'}, {504, 548, 'b'}, {549, 600, 'b'}};
// The trailer has 100 characters against the 600 of a payment, and gives the number of payments
// twice, at 4-18 and 49-63.
const Layout kCitiTrailer = {{1, 3, 'X', "TRL"}, {4, 18, '9'}, {19, 33, '9'}, {34, 48, '9', "000000000000000"},
                             {49, 63, '9'}, {64, 100, 'b'}};

} // namespace

// Drops the faults of the split, since it only serves to get at the records. The last byte of the
// file decides whether the 1A is expected, so files with and without it can both be read.
QList<QByteArray> recordsOf(const QByteArray &file)
{
    QStringList ignored;
    return split(file, ignored, file.endsWith(kEndOfFile));
}

QStringList unibancoFaults(const QByteArray &file, const QStringList &modalities)
{
    QStringList faults;
    const QList<QByteArray> lines = split(file, faults);
    if (lines.size() < 2)
        return faults << QStringLiteral("sem header e trailer");
    // A wrong count is reported but does not stop the check. Details beyond the list then get an
    // empty modality and are reported one by one below.
    if (modalities.size() != lines.size() - 2)
        faults << QStringLiteral("%1 detalhes para %2 modalidades").arg(lines.size() - 2).arg(modalities.size());
    qint64 total = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const int n = i + 1;
        // A shorter line has no such field, and its length is reported by check anyway.
        if (line.size() >= 320)
            expectNumber(numberAt(line, 315, 320), n, QStringLiteral("linha %1, número do registro").arg(n), faults);
        if (i == 0) {
            check(line, kUnibancoHeader, n, 320, faults);
            continue;
        }
        if (i == lines.size() - 1) {
            check(line, kUnibancoTrailer, n, 320, faults);
            // The two counts differ by the header and trailer: with 3 payments the file has 5
            // records, so 2-7 must hold 3 and 21-26 must hold 5.
            expectNumber(numberAt(line, 2, 7), lines.size() - 2, QStringLiteral("trailer, quantidade de pagamentos"), faults);
            expectNumber(numberAt(line, 8, 20), total, QStringLiteral("trailer, valor total"), faults);
            expectNumber(numberAt(line, 21, 26), lines.size(), QStringLiteral("trailer, número do registro"), faults);
            continue;
        }
        const QString modality = modalities.value(i - 1);
        if (modality == QLatin1String("30")) {
            check(line, kUnibancoSettlement, n, 320, faults);
            total += numberAt(line, 142, 154);
            continue;
        }
        // A modality without a table adds nothing to the total, so the trailer's amount may be
        // reported as well.
        const auto blocks = kUnibancoBlocks.find(modality);
        if (blocks == kUnibancoBlocks.end()) {
            faults << QStringLiteral("linha %1: modalidade %2 sem registro").arg(n).arg(modality);
            continue;
        }
        check(line, unibancoPayment(blocks->second), n, 320, faults);
        total += numberAt(line, 55, 67);
    }
    return faults;
}

// Needs no list of modalities, because a Safra detail states its own at 140-142.
QStringList safraFaults(const QByteArray &file)
{
    QStringList faults;
    const QList<QByteArray> lines = split(file, faults);
    if (lines.size() < 2)
        return faults << QStringLiteral("sem header e trailer");
    qint64 total = 0, charges = 0, deductions = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const int n = i + 1;
        if (line.size() >= 400)
            expectNumber(numberAt(line, 395, 400), n, QStringLiteral("linha %1, número do registro").arg(n), faults);
        if (i == 0) {
            check(line, kSafraHeader, n, 400, faults);
            continue;
        }
        if (i == lines.size() - 1) {
            check(line, kSafraTrailer, n, 400, faults);
            // The same total stands in two places of the trailer and both are held to the sum.
            expectNumber(numberAt(line, 125, 139), total, QStringLiteral("trailer, valor total (125-139)"), faults);
            expectNumber(numberAt(line, 365, 379), total, QStringLiteral("trailer, valor total (365-379)"), faults);
            expectNumber(numberAt(line, 249, 263), charges, QStringLiteral("trailer, acréscimos"), faults);
            expectNumber(numberAt(line, 346, 360), deductions, QStringLiteral("trailer, descontos"), faults);
            continue;
        }
        // Trimmed because a two-letter code such as "CC" is padded to the three positions.
        const QByteArray modality = at(line, 140, 142).trimmed();
        const bool credit = modality == "CC" || modality == "DOC" || modality == "TED";
        const bool cheque = modality == "CHQ";
        // Whatever is neither a credit nor a cheque is held to the bar code table.
        const Layout &group = credit ? kSafraCredit : cheque ? kSafraCheque : kSafraBarCode;
        check(line, with(kSafraHead, {group, {{395, 400, '9'}}}), n, 400, faults);
        // A credit must give the payee's type, 1 or 2, and the other modalities must leave it
        // blank. The list types are written out because a bare braced list cannot be an operand of
        // the conditional operator.
        expectOneOf(at(line, 107, 107), credit ? std::initializer_list<const char *>{"1", "2"} : std::initializer_list<const char *>{" "},
                    QStringLiteral("linha %1, tipo do favorecido").arg(n), faults);
        total += numberAt(line, 367, 379);
        // Mind the positions: charges are at 348-360 here but at 249-263 in the trailer, and
        // deductions at 251-263 here but at 346-360 there.
        if (!credit && !cheque) {
            charges += numberAt(line, 348, 360);
            deductions += numberAt(line, 251, 263);
        }
    }
    return faults;
}

// The file has no header, so one record, the trailer, is already enough to go on, and the loop
// runs over everything before it.
QStringList citibankFaults(const QByteArray &file)
{
    QStringList faults;
    const QList<QByteArray> lines = split(file, faults);
    if (lines.isEmpty())
        return faults << QStringLiteral("sem trailer");
    qint64 total = 0;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        check(line, kCitiPay, i + 1, 600, faults);
        // The first payment is the file's record 2.
        expectNumber(numberAt(line, 41, 48), i + 2, QStringLiteral("linha %1, número do registro").arg(i + 1), faults);
        total += numberAt(line, 76, 90);
    }
    const QByteArray &trailer = lines.last();
    check(trailer, kCitiTrailer, int(lines.size()), 100, faults);
    // With two payments the file has 3 records: the payments are numbered 2 and 3, and both counts
    // of the trailer must be 2.
    expectNumber(numberAt(trailer, 4, 18), lines.size() - 1, QStringLiteral("TRL, pagamentos (4-18)"), faults);
    expectNumber(numberAt(trailer, 49, 63), lines.size() - 1, QStringLiteral("TRL, pagamentos (49-63)"), faults);
    expectNumber(numberAt(trailer, 19, 33), total, QStringLiteral("TRL, valor total"), faults);
    return faults;
}

} // namespace quira::remittance::testing
