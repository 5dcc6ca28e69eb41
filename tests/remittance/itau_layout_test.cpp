// Every record of the demo batch against the position tables of Itaú's published SISPAG
// CNAB 240 layout (file layout 080, lot layouts 040 and 030; Annex C for the tax bodies)
// and, for segment J-52, FEBRABAN's CNAB 240 payments layout 08.6.

#include "src/remittance/cnab240/itau_writer.h"
#include "tests/remittance/demo_batch.h"
#include "tests/remittance/febraban_layouts.h"

#include "platform/rtl/clock.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

namespace itau_layout_test {

using namespace quira::remittance;
using namespace quira::remittance::cnab240;
using namespace quira::remittance::testing;

namespace {

// Positions count from 1 and include both ends. Each table here covers 1 to 240 with neither gap
// nor overlap, so widening one entry means moving its neighbour. The fourth value, where there is
// one, is the fixed text of the field.
const Layout kFileHeader = {
    {1, 3, '9', "341"}, {4, 7, '9', "0000"}, {8, 8, '9', "0"}, {9, 14, 'X'}, {15, 17, '9', "080"},
    {18, 18, '9'}, {19, 32, '9'}, {33, 52, 'X'}, {53, 57, '9'}, {58, 58, 'X'}, {59, 70, '9'},
    {71, 71, 'X'}, {72, 72, '9'}, {73, 102, 'X'}, {103, 132, 'X'}, {133, 142, 'X'},
    {143, 143, '9', "1"}, {144, 151, '9'}, {152, 157, '9'}, {158, 166, '9', "000000000"},
    {167, 171, '9'}, {172, 240, 'X'}};
// The lot number (4-7) and the layout version (14-16) have no fixed text here because they vary
// from lot to lot; the test compares them with its own lot count and with the form at 12-13.
const Layout kLotHeader = {
    {1, 3, '9', "341"}, {4, 7, '9'}, {8, 8, '9', "1"}, {9, 9, 'X', "C"}, {10, 11, '9'}, {12, 13, '9'},
    {14, 16, '9'}, {17, 17, 'X'}, {18, 18, '9'}, {19, 32, '9'}, {33, 36, 'X'}, {37, 52, 'X'},
    {53, 57, '9'}, {58, 58, 'X'}, {59, 70, '9'}, {71, 71, 'X'}, {72, 72, '9'}, {73, 102, 'X'},
    {103, 132, 'X'}, {133, 142, 'X'}, {143, 172, 'X'}, {173, 177, '9'}, {178, 192, 'X'},
    {193, 212, 'X'}, {213, 220, '9'}, {221, 222, 'X'}, {223, 230, 'X'}, {231, 240, 'X'}};
// Puts the five entries shared by the detail records, positions 1-14, ahead of the segment's own.
// The body must therefore start at 15 and end at 240, and its first entry lands at index 5.
Layout detail(const char *segment, Layout body)
{
    Layout l = {{1, 3, '9', "341"}, {4, 7, '9'}, {8, 8, '9', "3"}, {9, 13, '9'}, {14, 14, 'X', segment}};
    l.insert(l.end(), body.begin(), body.end());
    return l;
}
const Layout kSegmentA = detail("A", {
    {15, 17, '9'}, {18, 20, '9'}, {21, 23, '9'}, {24, 43, 'X'}, {44, 73, 'X'}, {74, 93, 'X'},
    {94, 101, '9'}, {102, 104, 'X'}, {105, 119, '9'}, {120, 134, '9'}, {135, 149, 'X'},
    {150, 154, 'X'}, {155, 162, '9'}, {163, 177, '9'}, {178, 195, 'X'}, {196, 197, 'X'},
    {198, 203, '9'}, {204, 217, 'X'}, {218, 219, 'X'}, {220, 224, 'X'}, {225, 229, 'X'},
    {230, 230, 'X'}, {231, 240, 'X'}});
// Pix transfers (form 45) take the bank's later Pix form of segment A: no payee account
// in 21-43.
Layout pixA()
{
    Layout l = kSegmentA;
    // Indexes 7 and 8 are the entries 21-23 and 24-43: five shared entries come first, then 15-17
    // and 18-20. An entry added to segment A before position 44 would shift them and make this
    // erase the wrong fields.
    l.erase(l.begin() + 7, l.begin() + 9);
    l[6] = {18, 20, '9'};
    l.insert(l.begin() + 7, {21, 43, 'X'});
    return l;
}
// Built from a copy of kSegmentA, so it has to stay below it: objects of one source file are
// initialised in the order of their definitions.
const Layout kSegmentAPix = pixA();
const Layout kSegmentB = detail("B", {
    {15, 17, 'X'}, {18, 18, '9'}, {19, 32, 'X'}, {33, 62, 'X'}, {63, 67, '9'}, {68, 82, 'X'},
    {83, 97, 'X'}, {98, 117, 'X'}, {118, 125, '9'}, {126, 127, 'X'}, {128, 227, 'X'},
    {228, 230, 'X'}, {231, 240, 'X'}});
// Matches the other segment B from 33 to 127. It differs in 15-32, a single text field with no
// payee number in it, and from 128 on, where a short text and two 14-digit numbers replace the 100
// positions of text.
const Layout kSegmentBTax = detail("B", {
    {15, 32, 'X'}, {33, 62, 'X'}, {63, 67, '9'}, {68, 82, 'X'}, {83, 97, 'X'}, {98, 117, 'X'},
    {118, 125, '9'}, {126, 127, 'X'}, {128, 138, 'X'}, {139, 152, '9'}, {153, 166, '9'},
    {167, 240, 'X'}});
// The six entries from 18 to 61 are the parts of the slip's code, 3 + 1 + 1 + 4 + 10 + 25 = 44
// digits.
const Layout kSegmentJ = detail("J", {
    {15, 17, '9'}, {18, 20, '9'}, {21, 21, '9'}, {22, 22, '9'}, {23, 26, '9'}, {27, 36, '9'},
    {37, 61, '9'}, {62, 91, 'X'}, {92, 99, '9'}, {100, 114, '9'}, {115, 129, '9'}, {130, 144, '9'},
    {145, 152, '9'}, {153, 167, '9'}, {168, 182, '9'}, {183, 202, 'X'}, {203, 215, 'X'},
    {216, 230, 'X'}, {231, 240, 'X'}});
// FEBRABAN's widths for J-52 (its position column puts the payer's kind on 19, over the
// "52"; the widths place it on 20 and end the drawer's name on 187).
const Layout kSegmentJ52 = detail("J", {
    {15, 17, 'X'}, {18, 19, '9', "52"}, {20, 20, '9'}, {21, 35, '9'}, {36, 75, 'X'}, {76, 76, '9'},
    {77, 91, '9'}, {92, 131, 'X'}, {132, 132, '9'}, {133, 147, '9'}, {148, 187, 'X'}, {188, 240, 'X'}});
// Same as the J-52 of a slip up to 131. The drawer's kind, number and name then give way to 77
// positions for the location and 32 for the TXID.
const Layout kSegmentJ52Pix = detail("J", {
    {15, 17, 'X'}, {18, 19, '9', "52"}, {20, 20, '9'}, {21, 35, '9'}, {36, 75, 'X'}, {76, 76, '9'},
    {77, 91, '9'}, {92, 131, 'X'}, {132, 208, 'X'}, {209, 240, 'X'}});
const Layout kSegmentO = detail("O", {
    {15, 17, '9'}, {18, 65, 'X'}, {66, 95, 'X'}, {96, 103, '9'}, {104, 106, 'X', "REA"},
    {107, 121, '9'}, {122, 136, '9'}, {137, 144, '9'}, {145, 159, '9'}, {160, 162, 'X'},
    {163, 171, 'o'}, {172, 174, 'X'}, {175, 194, 'X'}, {195, 215, 'X'}, {216, 230, 'X'},
    {231, 240, 'X'}});
// Wraps a tax body, which must cover exactly 18 to 165, between the entry 15-17 and the closing
// entries 166-240, then has detail() add positions 1-14.
Layout segmentN(Layout body)
{
    Layout l = {{15, 17, '9'}};
    l.insert(l.end(), body.begin(), body.end());
    l.insert(l.end(), {{166, 195, 'X'}, {196, 215, 'X'}, {216, 230, 'X'}, {231, 240, 'X'}});
    return detail("N", l);
}
// Keyed by the two digits at 18-19 of the record, which each body also repeats as fixed text. The
// bodies "07" and "08" have the same positions and differ only in that text, so a change to one
// probably concerns the other.
const std::map<QString, Layout> kTaxBodies = {
    {"01", segmentN({{18, 19, '9', "01"}, {20, 23, '9'}, {24, 29, '9'}, {30, 43, '9'}, {44, 57, '9'},
                     {58, 71, '9'}, {72, 85, '9'}, {86, 99, '9'}, {100, 107, '9'}, {108, 115, 'X'},
                     {116, 165, 'X'}})},
    {"02", segmentN({{18, 19, '9', "02"}, {20, 23, '9'}, {24, 24, '9'}, {25, 38, '9'}, {39, 46, '9'},
                     {47, 63, '9'}, {64, 77, '9'}, {78, 91, '9'}, {92, 105, '9'}, {106, 119, '9'},
                     {120, 127, '9'}, {128, 135, '9'}, {136, 165, 'X'}})},
    {"03", segmentN({{18, 19, '9', "03"}, {20, 23, '9'}, {24, 24, '9'}, {25, 38, '9'}, {39, 46, '9'},
                     {47, 55, '9'}, {56, 59, '9'}, {60, 63, 'X'}, {64, 77, '9'}, {78, 91, '9'},
                     {92, 105, '9'}, {106, 119, '9'}, {120, 127, '9'}, {128, 135, '9'}, {136, 165, 'X'}})},
    {"05", segmentN({{18, 19, '9', "05"}, {20, 23, '9'}, {24, 24, '9'}, {25, 38, '9'}, {39, 50, '9'},
                     {51, 63, '9'}, {64, 69, '9'}, {70, 82, '9'}, {83, 96, '9'}, {97, 110, '9'},
                     {111, 124, '9'}, {125, 138, '9'}, {139, 146, '9'}, {147, 154, '9'}, {155, 165, 'X'}})},
    {"08", segmentN({{18, 19, '9', "08"}, {20, 23, 'X'}, {24, 24, '9'}, {25, 38, '9'}, {39, 42, '9'},
                     {43, 51, '9'}, {52, 53, 'X'}, {54, 58, '9'}, {59, 65, 'X'}, {66, 66, 'X'},
                     {67, 80, '9'}, {81, 94, '9'}, {95, 108, '9'}, {109, 116, '9'}, {117, 124, '9'},
                     {125, 165, 'X'}})},
    {"07", segmentN({{18, 19, '9', "07"}, {20, 23, 'X'}, {24, 24, '9'}, {25, 38, '9'}, {39, 42, '9'},
                     {43, 51, '9'}, {52, 53, 'X'}, {54, 58, '9'}, {59, 65, 'X'}, {66, 66, 'X'},
                     {67, 80, '9'}, {81, 94, '9'}, {95, 108, '9'}, {109, 116, '9'}, {117, 124, '9'},
                     {125, 165, 'X'}})},
};
// Where each tax body states the amount collected, and its principal.
const std::map<QString, std::pair<int, int>> kTaxAmount = {
    {"01", {86, 99}}, {"02", {106, 119}}, {"03", {106, 119}}, {"05", {125, 138}}, {"07", {95, 108}}, {"08", {95, 108}}};
// Needs the same keys as kTaxBodies, since the test looks up all three maps with at(), which
// throws on a missing key. Each range must also be one whole entry of its body.
const std::map<QString, std::pair<int, int>> kTaxPrincipal = {
    {"01", {44, 57}}, {"02", {64, 77}}, {"03", {64, 77}}, {"05", {83, 96}}, {"07", {67, 80}}, {"08", {67, 80}}};

// The payee's CPF in eleven digits and three blanks, a CNPJ in fourteen (Nota 15).
bool taxNumber(const QString &field)
{
    // Both forms fill the 14 positions of the field, so "12345678909" must be followed by its
    // three blanks to match. A blank field matches neither form.
    static const QRegularExpression form(QStringLiteral("^(\\d{11}   |\\d{14})$"));
    return form.match(field).hasMatch();
}

// Adds the shared entries around a body that must cover 24 to 230. The number at 18-23 is the
// record count that the test compares with its own.
Layout lotTrailer(Layout body)
{
    Layout l = {{1, 3, '9', "341"}, {4, 7, '9'}, {8, 8, '9', "5"}, {9, 17, 'X'}, {18, 23, '9'}};
    l.insert(l.end(), body.begin(), body.end());
    l.push_back({231, 240, 'X'});
    return l;
}
const Layout kLotTrailerA = lotTrailer({{24, 41, '9'}, {42, 59, '9'}, {60, 230, 'X'}});
const Layout kLotTrailerO = lotTrailer({{24, 41, '9'}, {42, 56, '9'}, {57, 230, 'X'}});
// Four amounts of 14 digits instead of the two longer numbers of the other trailers, because a tax
// lot totals its principal (24-37) apart from what is paid (66-79).
const Layout kLotTrailerN = lotTrailer({{24, 37, '9'}, {38, 51, '9'}, {52, 65, '9'}, {66, 79, '9'}, {80, 230, 'X'}});
const Layout kFileTrailer = {{1, 3, '9', "341"}, {4, 7, '9', "9999"}, {8, 8, '9', "9"}, {9, 17, 'X'},
                             {18, 23, '9'}, {24, 29, '9'}, {30, 240, 'X'}};

// Turns positions counted from 1, both ends included, into a start and a length: at(l, 12, 13) is
// mid(11, 2).
QString at(const QString &line, int from, int to) { return line.mid(from - 1, to - from + 1); }
// Amounts stay whole cents, so sums are exact, and the widest field read, 18 digits, fits in 64
// bits. Text that is not a number reads as 0.
qint64 number(const QString &line, int from, int to) { return at(line, from, to).toLongLong(); }

// Latin-1 gives one byte per character, which keeps byte offsets equal to positions. Comparing
// with an empty list makes a failure print the faults found, and the walk goes on to the next
// record.
void expectLayout(const QString &line, const Layout &layout, const QString &what)
{
    EXPECT_EQ(recordFaults(line.toLatin1(), layout, what), QStringList());
}

} // namespace

// Walks the file once, rebuilding from the detail records the counts and sums that the trailers
// state. What a trailer says is thus checked against the records above it, not against the
// writer's own totals.
TEST(ItauLayout, EveryRecordOfTheDemoBatchFitsThePublishedPositions)
{
    rtl::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 45)));
    ItauBatch b;
    addDemoItems(b);
    const RunResult r = GeraPagamentoEletronicoItau(b.env);
    // Stops here when the run was not recorded, showing the messages it gave, since the checks
    // below need the written file.
    ASSERT_TRUE(r.recorded) << b.messages.shown.join('\n').toStdString();
    const QStringList lines = readRecords(r.path);

    int lots = 0;
    QString lotForm;
    qint64 lotRecords = 0, lotAmount = 0, lotPrincipal = 0, sequence = 0;
    std::map<QString, int> segments;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &l = lines[i];
        // Must come before any indexing: at(7) and at(13) below need a line long enough to hold
        // them.
        ASSERT_EQ(l.size(), 240) << "line " << i + 1;
        const QString what = QStringLiteral("line %1").arg(i + 1);
        switch (l.at(7).unicode()) {
        case '0':
            EXPECT_EQ(i, 0);
            expectLayout(l, kFileHeader, what);
            break;
        case '1':
            ++lots;
            EXPECT_EQ(number(l, 4, 7), lots);
            expectLayout(l, kLotHeader, what);
            // Kept for the whole lot because detail records and the trailer do not carry the form,
            // yet it decides which layouts they are held to.
            lotForm = at(l, 12, 13);
            // Slips, bills and taxes go in lots of layout 030, the others in 040.
            {
                // A form absent from this list is expected in layout 040, so a new form for slips,
                // bills or taxes has to be added here.
                const QStringList layout030{"30", "31", "47", "13", "19", "28", "16", "17", "18", "22", "25", "27"};
                EXPECT_EQ(at(l, 14, 16), layout030.contains(lotForm) ? "030" : "040") << what.toStdString();
            }
            // Starts at 1 because the trailer's count includes the header. Sums and payment
            // numbers start again with each lot; the lot number does not.
            lotRecords = 1;
            lotAmount = 0;
            lotPrincipal = 0;
            sequence = 0;
            break;
        case '3': {
            ++lotRecords;
            EXPECT_EQ(number(l, 4, 7), lots) << what.toStdString();
            const QChar seg = l.at(13);
            // J-52 shares its letter with J, so 18-19 decides. In a plain J those positions begin
            // the bank code, "23" for bank 237.
            const bool j52 = seg == 'J' && at(l, 18, 19) == "52";
            // Every record of a payment carries its number (nota 9): its A, J, N or O takes
            // the next, the J-52 and B completing it repeat it.
            if (seg == 'A' || seg == 'N' || seg == 'O' || (seg == 'J' && !j52))
                ++sequence;
            // A slip's J, J-52 and B all carry 00001 when it is first in its lot; a second slip's
            // would carry 00002.
            EXPECT_EQ(number(l, 9, 13), sequence) << what.toStdString();
            ++segments[QString(seg)];
            if (seg == 'A') {
                expectLayout(l, lotForm == "45" ? kSegmentAPix : kSegmentA, what);
                EXPECT_TRUE(taxNumber(at(l, 204, 217))) << what.toStdString();
                lotAmount += number(l, 120, 134);
            } else if (seg == 'B') {
                // A segment B does not say what it completes, so the record just before it tells:
                // after an N it takes the tax form.
                const bool tax = lines[i - 1].at(13) == 'N';
                expectLayout(l, tax ? kSegmentBTax : kSegmentB, what);
                if (!tax) {
                    EXPECT_TRUE(taxNumber(at(l, 19, 32))) << what.toStdString();
                }
            } else if (j52) {
                expectLayout(l, lotForm == "47" ? kSegmentJ52Pix : kSegmentJ52, what);
            } else if (seg == 'J') {
                expectLayout(l, kSegmentJ, what);
                if (lotForm != "47")
                    lotAmount += number(l, 153, 167);
            } else if (seg == 'O') {
                expectLayout(l, kSegmentO, what);
                lotAmount += number(l, 122, 136);
            } else if (seg == 'N') {
                // Paid amount and principal are summed apart because the trailer states both. A
                // DARF ("02") of 110.00 with a principal of 100.00 adds 11000 to lotAmount and
                // 10000 to lotPrincipal.
                const QString tax = at(l, 18, 19);
                expectLayout(l, kTaxBodies.at(tax), what);
                const auto [from, to] = kTaxAmount.at(tax);
                lotAmount += number(l, from, to);
                const auto [first, last] = kTaxPrincipal.at(tax);
                lotPrincipal += number(l, first, last);
            } else {
                ADD_FAILURE() << "segment " << QString(seg).toStdString();
            }
            break;
        }
        case '5': {
            // The trailer counts itself, so this increment must precede the comparison: a header,
            // three details and a trailer make 5.
            ++lotRecords;
            const bool tax = QStringList{"16", "17", "18", "22", "25", "27"}.contains(lotForm);
            const bool bill = QStringList{"13", "19", "28"}.contains(lotForm);
            expectLayout(l, tax ? kLotTrailerN : bill ? kLotTrailerO : kLotTrailerA, what);
            EXPECT_EQ(number(l, 18, 23), lotRecords) << what.toStdString();
            // Positions 24 onward hold the amount paid, in 18 digits, in most lots, but the
            // principal, in 14, in a tax lot. Width and expected value therefore switch together.
            EXPECT_EQ(number(l, 24, tax ? 37 : 41), tax ? lotPrincipal : lotAmount) << what.toStdString();
            if (tax) {
                EXPECT_EQ(number(l, 66, 79), lotAmount) << what.toStdString();
            }
            break;
        }
        case '9':
            EXPECT_EQ(i, lines.size() - 1);
            expectLayout(l, kFileTrailer, what);
            EXPECT_EQ(number(l, 18, 23), lots);
            // The file trailer's count takes in the file header and the trailer itself.
            EXPECT_EQ(number(l, 24, 29), lines.size());
            break;
        default:
            ADD_FAILURE() << "record type at line " << i + 1;
        }
    }
    // Pix goes in a batch of its own.
    EXPECT_EQ(lots, 11);
    // A segment that never appeared reads as 0 from the map and fails its comparison like a wrong
    // count would.
    EXPECT_EQ(segments["A"], 2);   // 01, 41
    EXPECT_EQ(segments["J"], 4);   // J and J-52 of 30 and 31
    EXPECT_EQ(segments["O"], 1);
    EXPECT_EQ(segments["N"], 6);
    // One B for each of the two credits, two slips and six taxes; the bill paid with segment O has
    // none.
    EXPECT_EQ(segments["B"], 2 + 2 + 6);
    EXPECT_EQ(b.senha.ValorTotalArquivo, b.senha.ValorTotalPagamento);
    EXPECT_EQ(b.senha.QtdeRegistrosArquivo, lines.size());
}

} // namespace itau_layout_test
