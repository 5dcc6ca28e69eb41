#include "tests/remittance/own_layouts.h"

#include "tests/remittance/febraban_layouts.h"

#include <map>

namespace quira::remittance::testing {

namespace {

Layout with(Layout head, std::initializer_list<Layout> parts)
{
    for (const Layout &p : parts)
        head.insert(head.end(), p.begin(), p.end());
    return head;
}

qint64 numberAt(const QByteArray &line, int from, int to) { return line.mid(from - 1, to - from + 1).toLongLong(); }
QByteArray at(const QByteArray &line, int from, int to) { return line.mid(from - 1, to - from + 1); }

// The byte 1A that ends a PAG-FOR file sent micro to micro, after the trailer's CR LF.
constexpr char kEndOfFile = '\x1A';

// The records of the file, each ended by CR LF; a record without both is a fault. With
// `endMark` the file must end with the byte 1A after its last CR LF.
QList<QByteArray> split(QByteArray file, QStringList &faults, bool endMark = false)
{
    if (endMark) {
        if (file.endsWith(QByteArray("\r\n") + kEndOfFile))
            file.chop(1);
        else
            faults << QStringLiteral("o arquivo não termina em CR LF e 1A");
    }
    QList<QByteArray> lines = file.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    else
        faults << QStringLiteral("o arquivo não termina em CR LF");
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].endsWith('\r'))
            faults << QStringLiteral("linha %1 sem CR").arg(i + 1);
        else
            lines[i].chop(1);
        for (char ch : lines[i])
            if (static_cast<unsigned char>(ch) < 0x20) {
                faults << QStringLiteral("linha %1: caractere de controle").arg(i + 1);
                break;
            }
    }
    return lines;
}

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

void expectOneOf(const QByteArray &value, std::initializer_list<const char *> codes, const QString &what,
                 QStringList &faults)
{
    for (const char *c : codes)
        if (value == c)
            return;
    faults << QStringLiteral("%1: código [%2] fora da tabela").arg(what, QString::fromLatin1(value));
}

// ---------------------------------------------------------------------------------
// Bradesco PAG-FOR, 500-character records, remittance (layout of 06/08/2010).

const Layout kPagforHeader = {
    {1, 1, '9', "0"}, {2, 9, '9'}, {10, 10, '9'}, {11, 19, '9'}, {20, 23, '9'}, {24, 25, '9'}, {26, 65, 'X'},
    {66, 67, '9', "20"}, {68, 68, '9', "1"}, {69, 73, '9'}, {74, 78, '9', "00000"}, {79, 86, '9'}, {87, 92, '9'},
    {93, 97, 'b'}, {98, 100, 'b'}, {101, 105, 'b'}, {106, 106, '9'}, {107, 180, 'X'}, {181, 260, 'b'},
    {261, 477, 'b'}, {478, 486, '9'}, {487, 494, 'b'}, {495, 500, '9', "000001"}};

// The transaction up to the complementary information, and after it.
const Layout kPagforHead = {
    {1, 1, '9', "1"}, {2, 2, '9'}, {3, 11, '9'}, {12, 15, '9'}, {16, 17, '9'}, {18, 47, 'X'}, {48, 87, 'X'},
    {88, 92, '9'}, {93, 95, '9'}, {96, 98, '9'}, {99, 103, '9'}, {104, 104, 'X'}, {105, 117, '9'}, {118, 119, 'X'},
    {120, 135, 'X'}, {136, 138, '9'}, {139, 150, '9'}, {151, 165, 'X'}, {166, 173, '9'}, {174, 181, '9'},
    {182, 189, '9'}, {190, 190, '9', "0"}, {191, 194, '9'}, {195, 204, '9'}, {205, 219, '9'}, {220, 234, '9'},
    {235, 249, '9'}, {250, 251, '9'}, {252, 261, '9'}, {262, 263, 'X'}, {264, 265, '9'}, {266, 273, '9'},
    {274, 276, 'b'}, {277, 278, '9', "01"}, {279, 280, 'b'}, {281, 288, 'b'}, {289, 289, '9'}, {290, 291, '9'},
    {292, 295, 'X'}, {296, 310, 'X'}, {311, 325, 'X'}, {326, 331, 'b'}, {332, 371, 'X'}, {372, 372, 'b'},
    {373, 373, 'b'}};
const Layout kPagforTail = {
    {414, 415, '9'}, {416, 450, 'X'}, {451, 472, 'b'}, {473, 477, '9'}, {478, 478, 'b'}, {479, 479, '9'},
    {480, 486, '9'}, {487, 494, 'b'}, {495, 500, '9'}};

// Positions 374-413 by modality (pages 31 to 34 of the layout).
const std::map<QByteArray, Layout> kPagforComplementary = {
    {"01", {{374, 413, 'b'}}},
    {"05", {{374, 413, 'b'}}},
    {"02", {{374, 413, 'X'}}},
    {"03", {{374, 374, 'X'}, {375, 380, '9', "000000"}, {381, 382, '9'}, {383, 384, '9'}, {385, 409, 'X'}, {410, 413, 'b'}}},
    {"31", {{374, 398, 'X'}, {399, 399, '9'}, {400, 400, '9'}, {401, 413, 'b'}}},
    // Tracking: of Bradesco's own collection, and of other banks' titles (DDA), whose
    // acknowledgement and its reason the payer may give.
    {"30-237", {{374, 398, 'b'}, {399, 407, '9'}, {408, 411, '9'}, {412, 413, '9'}}},
    {"30", {{374, 398, 'X'}, {399, 399, '9'}, {400, 400, '9'}, {401, 402, 'o'}, {403, 406, 'o'}, {407, 413, 'b'}}},
};

const Layout kPagforTrailer = {{1, 1, '9', "9"}, {2, 7, '9'}, {8, 24, '9'}, {25, 494, 'b'}, {495, 500, '9'}};

// ---------------------------------------------------------------------------------
// Unibanco "CONTAS A PAGAR", 320-character records.

const Layout kUnibancoHeader = {
    {1, 1, '9', "0"}, {2, 2, '9', "1"}, {3, 9, 'X', "REMESSA"}, {10, 11, '9', "08"}, {12, 25, 'X', "CONTAS A PAGAR"},
    {26, 29, '9'}, {30, 35, '9'}, {36, 36, '9'}, {37, 66, 'X'}, {67, 84, 'X', "409UNIBANCO       "}, {85, 90, '9'},
    {91, 314, 'b'}, {315, 320, '9', "000001"}};

const Layout kUnibancoSettlement = {
    {1, 1, '9', "1"}, {2, 5, '9'}, {6, 11, '9'}, {12, 12, '9'}, {13, 16, '9'}, {17, 22, '9'}, {23, 23, '9'},
    {24, 27, '9'}, {28, 33, '9'}, {34, 34, '9'}, {35, 36, '9', "01"}, {37, 43, 'b'}, {44, 68, '9'},
    {69, 70, '9', "14"}, {71, 72, '9', "01"}, {73, 83, '9'}, {84, 89, '9'}, {90, 102, '9'}, {103, 115, '9'},
    {116, 128, '9', "0000000000000"}, {129, 141, '9'}, {142, 154, '9'}, {155, 167, '9'}, {168, 314, 'b'},
    {315, 320, '9'}};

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
const Layout kC5 = {{68, 68, '9', "2"}, {69, 82, '9'}};
const Layout kC6 = {{68, 68, '9'}, {69, 82, '9'}};
const Layout &kC7 = kC6;
const Layout kEnd14 = {{235, 236, '9', "14"}};
const Layout kD1 = with({{125, 154, 'X'}, {155, 169, 'X'}, {170, 171, 'X'}, {172, 176, '9'}, {177, 196, 'b'},
                         {197, 216, 'X'}, {217, 219, '9', "000"}, {220, 234, 'X'}},
                        {kEnd14, {{237, 247, 'b'}, {248, 258, '9', "00000000000"}, {259, 260, '9', "01"},
                                  {261, 261, '9', "0"}, {262, 262, 'b'}}});
const Layout kD2 = with({{125, 219, 'b'}, {220, 234, 'X'}},
                        {kEnd14, {{237, 247, 'b'}, {248, 258, '9', "00000000000"}, {259, 260, '9', "01"},
                                  {261, 261, '9', "0"}, {262, 262, 'b'}}});
const Layout kD3 = with({{125, 219, 'b'}, {220, 234, '9'}},
                        {kEnd14, {{237, 241, '9'}, {242, 247, '9'}, {248, 258, '9', "00000000000"},
                                  {259, 260, '9', "01"}, {261, 262, 'b'}}});
const Layout kD4 = with({{125, 154, 'X'}, {155, 169, 'X'}, {170, 171, 'X'}, {172, 176, '9'}, {177, 219, 'b'},
                         {220, 234, 'X'}},
                        {kEnd14, {{237, 247, 'b'}, {248, 258, '9', "00000000000"}, {259, 260, '9', "01"},
                                  {261, 262, 'b'}}});
const Layout kDarf = {{125, 128, 'X'}, {129, 136, '9'}, {137, 149, '9'}, {150, 162, '9'}, {163, 175, '9'},
                      {176, 234, 'b'}, {235, 236, '9', "14"}, {237, 237, '9', "1"}};
const Layout kD5 = with(kDarf, {{{238, 247, 'b'}, {248, 258, '9'}, {259, 260, '9', "01"}, {261, 262, 'b'}}});
const Layout kD6 = with(kDarf, {{{238, 239, 'b'}, {240, 247, '9'}, {248, 258, '9'}, {259, 260, '9', "01"},
                                 {261, 262, 'b'}}});
const Layout kD7 = {{125, 128, 'X'}, {129, 134, '9'}, {135, 147, '9'}, {148, 160, '9'}, {161, 173, '9'},
                    {174, 234, 'b'}, {235, 236, '9', "14"}, {237, 237, '9', "2"}, {238, 247, 'b'},
                    {248, 258, '9'}, {259, 260, '9', "01"}, {261, 262, 'b'}};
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
const Layout kE5 = {{281, 314, 'b'}};
const Layout kE31 = {{281, 285, '9'}, {286, 300, '9'}, {301, 314, 'b'}};

const std::map<QString, UnibancoBlocks> kUnibancoBlocks = {
    {QStringLiteral("01"), {kB1, kC1, kD1, kE1}}, {QStringLiteral("02"), {kB2, kC1, kD2, kE2}},
    {QStringLiteral("03"), {kB2, kC1, kD3, kE3}}, {QStringLiteral("04"), {kB4, kC1, kD4, kE4}},
    {QStringLiteral("05"), {kB5, kC5, kD5, kE5}}, {QStringLiteral("06"), {kB6, kC6, kD6, kE5}},
    {QStringLiteral("07"), {kB7, kC7, kD7, kE5}}, {QStringLiteral("31"), {kB31, kC1, kD31, kE31}},
};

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

const Layout kUnibancoTrailer = {{1, 1, '9', "9"}, {2, 7, '9'}, {8, 20, '9'}, {21, 26, '9'}, {27, 314, 'b'},
                                 {315, 320, '9'}};

// ---------------------------------------------------------------------------------
// Safra, 400-character records.

const Layout kSafraHeader = {
    {1, 1, '9', "0"}, {2, 2, '9', "1"}, {3, 9, 'X', "REMESSA"}, {10, 11, '9', "11"}, {12, 26, 'X', "PAGTOS FORNECED"},
    {27, 34, '9'}, {35, 35, 'X', "S"}, {36, 37, 'b'}, {38, 44, '9'}, {45, 46, 'b'}, {47, 76, 'X'}, {77, 79, '9'},
    {80, 94, 'X'}, {95, 100, '9'}, {101, 387, 'b'}, {388, 388, 'X', "S"}, {389, 394, '9'},
    {395, 400, '9', "000001"}};
const Layout kSafraHead = {
    {1, 1, '9', "1"}, {2, 3, '9'}, {4, 17, '9'}, {18, 25, '9'}, {26, 28, 'b'}, {29, 35, '9'}, {36, 37, 'b'},
    {38, 62, 'X'}, {63, 76, '9'}, {77, 79, 'X'}, {80, 89, 'X'}, {90, 90, '9', "1"}, {91, 106, 'b'}, {107, 107, 'X'},
    {108, 108, 'X', "C"}, {109, 110, '9'}, {111, 120, '9'}, {121, 126, '9'}, {127, 139, '9'}, {140, 142, 'X'}};
const Layout kSafraPayment = {{361, 366, '9'}, {367, 379, '9'}, {380, 383, 'X', "R$  "}};
const Layout kSafraCredit = with({{143, 145, '9'}, {146, 152, '9'}, {153, 155, '9', "000"}, {156, 165, '9'},
                                  {166, 185, 'b'}, {186, 192, '9'}, {193, 208, 'b'}, {209, 216, '9'},
                                  {217, 247, 'b'}, {248, 263, '9', "0000000000000000"}, {264, 293, 'X'},
                                  {294, 347, 'b'}, {348, 360, '9', "0000000000000"}},
                                 {kSafraPayment, {{384, 391, 'b'}, {392, 392, 'X'}, {393, 394, 'b'}}});
const Layout kSafraCheque = with({{143, 165, '9', "00000000000000000000000"}, {166, 185, 'b'},
                                  {186, 192, '9', "0000000"}, {193, 247, 'b'}, {248, 263, '9', "0000000000000000"},
                                  {264, 293, 'X'}, {294, 347, 'b'}, {348, 360, '9', "0000000000000"}},
                                 {kSafraPayment, {{384, 394, 'b'}}});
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
const Layout kCitiTrailer = {{1, 3, 'X', "TRL"}, {4, 18, '9'}, {19, 33, '9'}, {34, 48, '9', "000000000000000"},
                             {49, 63, '9'}, {64, 100, 'b'}};

// What the layout asks of a transaction's dates, amounts and cheque order beyond its
// fields' kinds (pages 20 to 30, and the return codes BI, FF, FG, FJ, AU and AX).
QStringList pagforDetailRules(const QByteArray &line, int n)
{
    QStringList faults;
    const QString where = QStringLiteral("linha %1").arg(n);
    const QByteArray modality = at(line, 264, 265);
    const QByteArray due = at(line, 166, 173), paid = at(line, 266, 273), discountUntil = at(line, 182, 189);
    const bool zeroFactor = at(line, 191, 194) == "0000";
    // A slip's due factor stands for its date; every other detail states its due date.
    if (due == "00000000" && !(modality == "31" && !zeroFactor))
        faults << where + QStringLiteral(": data de vencimento não preenchida (166-173)");
    if ((modality == "01" || modality == "02" || modality == "03") && paid != due)
        faults << where + QStringLiteral(": data de efetivação %1 diferente do vencimento %2")
                              .arg(QString::fromLatin1(paid), QString::fromLatin1(due));
    const qint64 document = numberAt(line, 195, 204), payment = numberAt(line, 205, 219);
    const qint64 discount = numberAt(line, 220, 234), surcharge = numberAt(line, 235, 249);
    if (document != 0 && document - discount + surcharge != payment)
        faults << where
                + QStringLiteral(": %1 - %2 + %3 não é o pagamento %4").arg(document).arg(discount).arg(surcharge).arg(payment);
    if (discount != 0 && discountUntil == "00000000")
        faults << where + QStringLiteral(": desconto sem data limite");
    if (discountUntil != "00000000" && due != "00000000" && discountUntil > due)
        faults << where + QStringLiteral(": data limite do desconto depois do vencimento");
    if (modality == "02" && (at(line, 48, 87).trimmed().isEmpty() || at(line, 88, 95) == "00000000"))
        faults << where + QStringLiteral(": cheque OP sem endereço ou CEP do favorecido");
    return faults;
}

} // namespace

QList<QByteArray> recordsOf(const QByteArray &file)
{
    QStringList ignored;
    return split(file, ignored, file.endsWith(kEndOfFile));
}

QStringList pagforFaults(const QByteArray &file)
{
    QStringList faults;
    const QList<QByteArray> lines = split(file, faults, true);
    if (lines.size() < 2)
        return faults << QStringLiteral("sem header e trailer");
    qint64 total = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const int n = i + 1;
        if (line.size() >= 500)
            expectNumber(numberAt(line, 495, 500), n, QStringLiteral("linha %1, número sequencial").arg(n), faults);
        if (i == 0) {
            check(line, kPagforHeader, n, 500, faults);
            expectOneOf(at(line, 10, 10), {"1", "2", "3"}, QStringLiteral("header, tipo de inscrição"), faults);
            continue;
        }
        if (i == lines.size() - 1) {
            check(line, kPagforTrailer, n, 500, faults);
            expectNumber(numberAt(line, 2, 7), lines.size(), QStringLiteral("trailer, quantidade de registros"), faults);
            expectNumber(numberAt(line, 8, 24), total, QStringLiteral("trailer, total dos pagamentos"), faults);
            continue;
        }
        QByteArray modality = at(line, 264, 265);
        expectOneOf(modality, {"01", "02", "03", "05", "07", "08", "30", "31"}, QStringLiteral("linha %1, modalidade").arg(n),
                    faults);
        // TED is "08" in this layout; the later PAG-FOR layouts add "07" for the TED of
        // the CIP, laid out as "08".
        if (modality == "07" || modality == "08")
            modality = "03";
        if (modality == "30" && at(line, 96, 98) == "237")
            modality = "30-237";
        const auto block = kPagforComplementary.find(modality);
        const Layout body = with(kPagforHead, {block == kPagforComplementary.end() ? Layout{} : block->second, kPagforTail});
        check(line, body, n, 500, faults);
        expectOneOf(at(line, 2, 2), {"1", "2", "3"}, QStringLiteral("linha %1, tipo de inscrição").arg(n), faults);
        expectOneOf(at(line, 250, 251), {"01", "02", "03", "04", "05"}, QStringLiteral("linha %1, tipo de documento").arg(n),
                    faults);
        expectOneOf(at(line, 289, 289), {"0", "5", "9"}, QStringLiteral("linha %1, tipo de movimento").arg(n), faults);
        expectOneOf(at(line, 290, 291), {"00", "25", "50"}, QStringLiteral("linha %1, código do movimento").arg(n), faults);
        if (modality == "03")
            expectOneOf(at(line, 374, 374), {"C", "D"}, QStringLiteral("linha %1, tipo do DOC/TED").arg(n), faults);
        faults << pagforDetailRules(line, n);
        total += numberAt(line, 205, 219);
    }
    return faults;
}

QStringList unibancoFaults(const QByteArray &file, const QStringList &modalities)
{
    QStringList faults;
    const QList<QByteArray> lines = split(file, faults);
    if (lines.size() < 2)
        return faults << QStringLiteral("sem header e trailer");
    if (modalities.size() != lines.size() - 2)
        faults << QStringLiteral("%1 detalhes para %2 modalidades").arg(lines.size() - 2).arg(modalities.size());
    qint64 total = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const int n = i + 1;
        if (line.size() >= 320)
            expectNumber(numberAt(line, 315, 320), n, QStringLiteral("linha %1, número do registro").arg(n), faults);
        if (i == 0) {
            check(line, kUnibancoHeader, n, 320, faults);
            continue;
        }
        if (i == lines.size() - 1) {
            check(line, kUnibancoTrailer, n, 320, faults);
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
            expectNumber(numberAt(line, 125, 139), total, QStringLiteral("trailer, valor total (125-139)"), faults);
            expectNumber(numberAt(line, 365, 379), total, QStringLiteral("trailer, valor total (365-379)"), faults);
            expectNumber(numberAt(line, 249, 263), charges, QStringLiteral("trailer, acréscimos"), faults);
            expectNumber(numberAt(line, 346, 360), deductions, QStringLiteral("trailer, descontos"), faults);
            continue;
        }
        const QByteArray modality = at(line, 140, 142).trimmed();
        const bool credit = modality == "CC" || modality == "DOC" || modality == "TED";
        const bool cheque = modality == "CHQ";
        const Layout &group = credit ? kSafraCredit : cheque ? kSafraCheque : kSafraBarCode;
        check(line, with(kSafraHead, {group, {{395, 400, '9'}}}), n, 400, faults);
        expectOneOf(at(line, 107, 107), credit ? std::initializer_list<const char *>{"1", "2"} : std::initializer_list<const char *>{" "},
                    QStringLiteral("linha %1, tipo do favorecido").arg(n), faults);
        total += numberAt(line, 367, 379);
        if (!credit && !cheque) {
            charges += numberAt(line, 348, 360);
            deductions += numberAt(line, 251, 263);
        }
    }
    return faults;
}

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
    expectNumber(numberAt(trailer, 4, 18), lines.size() - 1, QStringLiteral("TRL, pagamentos (4-18)"), faults);
    expectNumber(numberAt(trailer, 49, 63), lines.size() - 1, QStringLiteral("TRL, pagamentos (49-63)"), faults);
    expectNumber(numberAt(trailer, 19, 33), total, QStringLiteral("TRL, valor total"), faults);
    return faults;
}

} // namespace quira::remittance::testing
