/*
 * Holds the position tables of the records and checks a file against them. `febrabanLayoutFaults`
 * walks the records with `forEachRecord`, remembers the launch form of the latest lot header, has
 * `tableOf` pick a table by record type, segment and form, and passes line and table on to
 * `recordFaults`. The order of records matters, since details and trailers take their form from
 * the header before them. Bank differences come in through `LayoutRules`: a list of spans to
 * overlook and a flag that swaps in the Pix tables. The tables are built once from shared blocks,
 * and callers get pointers into them.
 */
#include "tests/remittance/febraban_layouts.h"

#include <algorithm>
#include <map>

namespace quira::remittance::testing {

bool isOneOf(const QByteArray &code, std::initializer_list<const char *> codes)
{
    return std::any_of(codes.begin(), codes.end(), [&code](const char *c) { return code == c; });
}

// Splits at single blanks and compares whole words, so "1" is not found in "11 16".
bool isOneOf(const QByteArray &code, const char *blankSeparated)
{
    return QByteArray(blankSeparated).split(' ').contains(code);
}

// `head` is taken by value, so the shared block a caller passes stays unchanged. Nothing here
// checks that the positions join up; `recordFaults` reports a gap or an overlap when the table is
// used.
Layout with(Layout head, const Layout &tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

Layout with(Layout head, std::initializer_list<Layout> parts)
{
    for (const Layout &p : parts)
        head.insert(head.end(), p.begin(), p.end());
    return head;
}

namespace {

// 2.2 header de arquivo.
const Layout kFileHeader = {
    {1, 3, '9'}, {4, 7, '9', "0000"}, {8, 8, '9', "0"}, {9, 17, 'b'}, {18, 18, '9'}, {19, 32, '9'},
    {33, 52, 'X'}, {53, 57, '9'}, {58, 58, 'X'}, {59, 70, '9'}, {71, 71, 'X'}, {72, 72, 'X'},
    {73, 102, 'X'}, {103, 132, 'X'}, {133, 142, 'b'}, {143, 143, '9', "1"}, {144, 151, 'D'},
    {152, 157, '9'}, {158, 163, '9'}, {164, 166, '9'}, {167, 171, '9'}, {172, 191, 'X'},
    {192, 211, 'X'}, {212, 240, 'b'}};
// 2.2 trailer de arquivo.
const Layout kFileTrailer = {{1, 3, '9'}, {4, 7, '9', "9999"}, {8, 8, '9', "9"}, {9, 17, 'b'},
                             {18, 23, '9'}, {24, 29, '9'}, {30, 35, '9'}, {36, 240, 'b'}};

// Headers of lots 3.1.2 (credits), 3.1.3 (slips) and 3.1.4 (taxes): the same up to 222.
const Layout kLotHeaderHead = {
    {1, 3, '9'}, {4, 7, '9'}, {8, 8, '9', "1"}, {9, 9, 'X', "C"}, {10, 11, '9'}, {12, 13, '9'},
    {14, 16, '9'}, {17, 17, 'b'}, {18, 18, '9'}, {19, 32, '9'}, {33, 52, 'X'}, {53, 57, '9'},
    {58, 58, 'X'}, {59, 70, '9'}, {71, 71, 'X'}, {72, 72, 'X'}, {73, 102, 'X'}, {103, 142, 'X'},
    {143, 172, 'X'}, {173, 177, '9'}, {178, 192, 'X'}, {193, 212, 'X'}, {213, 217, '9'},
    {218, 220, 'X'}, {221, 222, 'X'}};
// Constants like this one are built at run time in the order they are written, so a block must
// stand above every table that uses it.
const Layout kLotHeaderCredit = with(kLotHeaderHead, {{223, 224, 'o'}, {225, 230, 'b'}, {231, 240, 'X'}});
const Layout kLotHeaderSlip = with(kLotHeaderHead, {{223, 230, 'b'}, {231, 240, 'X'}});
// A second name for the same table, not a copy: a change to the credit header changes the tax
// header too.
const Layout &kLotHeaderTax = kLotHeaderCredit;

// Trailers of lots 3.1.2 and 3.1.3; 3.1.4 reserves what follows the total.
const Layout kLotTrailerHead = {{1, 3, '9'}, {4, 7, '9'}, {8, 8, '9', "5"}, {9, 17, 'b'}, {18, 23, '9'},
                                {24, 41, '9'}};
const Layout kLotTrailer = with(kLotTrailerHead, {{42, 59, '9'}, {60, 65, '9'}, {66, 230, 'b'}, {231, 240, 'X'}});
// The blanks from 42 to 230 are what the tax trailer departure in `layoutRulesOf` cuts into, at
// 42-65.
const Layout kLotTrailerTax = with(kLotTrailerHead, {{42, 230, 'b'}, {231, 240, 'X'}});

// Puts the fields 1-14, common to the details, in front of `body`, which must therefore start at
// 15. `segment` is kept in the table as a pointer, so it must be a string literal or live as long
// as the table.
Layout detail(const char *segment, const Layout &body)
{
    return with({{1, 3, '9'}, {4, 7, '9'}, {8, 8, '9', "3"}, {9, 13, '9'}, {14, 14, 'X', segment}}, body);
}

// 155-162 may be zeros where 94-101 may not, but `recordFaults` asks only for digits in both.
const Layout kSegmentA = detail("A", {
    {15, 15, '9'}, {16, 17, '9'}, {18, 20, '9'}, {21, 23, '9'}, {24, 28, '9'}, {29, 29, 'X'},
    {30, 41, '9'}, {42, 42, 'X'}, {43, 43, 'X'}, {44, 73, 'X'}, {74, 93, 'X'}, {94, 101, 'D'},
    {102, 104, 'X'}, {105, 119, '9'}, {120, 134, '9'}, {135, 154, 'X'}, {155, 162, 'd'},
    {163, 177, '9'}, {178, 217, 'X'}, {218, 219, 'X'}, {220, 224, 'X'}, {225, 226, 'X'},
    {227, 229, 'b'}, {230, 230, '9'}, {231, 240, 'X'}});
// Some banks depart from this table at 226-232 or 233-240. Those spans are listed in
// `layoutRulesOf`, so the table itself stays that of the standard.
const Layout kSegmentB = detail("B", {
    {15, 17, 'b'}, {18, 18, '9'}, {19, 32, '9'}, {33, 62, 'X'}, {63, 67, '9'}, {68, 82, 'X'},
    {83, 97, 'X'}, {98, 117, 'X'}, {118, 122, '9'}, {123, 125, 'X'}, {126, 127, 'X'}, {128, 135, 'd'},
    {136, 150, '9'}, {151, 165, '9'}, {166, 180, '9'}, {181, 195, '9'}, {196, 210, '9'},
    {211, 225, 'X'}, {226, 226, '9'}, {227, 232, '9'}, {233, 240, 'b'}});
const Layout kSegmentJ = detail("J", {
    {15, 15, '9'}, {16, 17, '9'}, {18, 61, '9'}, {62, 91, 'X'}, {92, 99, 'D'}, {100, 114, '9'},
    {115, 129, '9'}, {130, 144, '9'}, {145, 152, 'D'}, {153, 167, '9'}, {168, 182, '9'},
    {183, 202, 'X'}, {203, 222, 'X'}, {223, 224, '9'}, {225, 230, 'b'}, {231, 240, 'X'}});
// J-52 by the widths the standard gives (its position column puts the payer's kind on 19,
// over the "52", and ends the drawer's name on 186).
const Layout kSegmentJ52Head = {
    {15, 15, 'b'}, {16, 17, '9'}, {18, 19, '9', "52"}, {20, 20, '9'}, {21, 35, '9'}, {36, 75, 'X'},
    {76, 76, '9'}, {77, 91, '9'}, {92, 131, 'X'}};
const Layout kSegmentJ52 = detail("J", with(kSegmentJ52Head, {{132, 132, '9'}, {133, 147, '9'}, {148, 187, 'X'},
                                                              {188, 240, 'b'}}));
const Layout kSegmentO = detail("O", {
    {15, 15, '9'}, {16, 17, '9'}, {18, 61, 'X'}, {62, 91, 'X'}, {92, 99, 'D'}, {100, 107, 'D'},
    {108, 122, '9'}, {123, 142, 'X'}, {143, 162, 'X'}, {163, 230, 'b'}, {231, 240, 'X'}});
// The part common to the taxes ends at 132. A block given to `segmentN` must fill 133-230 exactly,
// because 231-240 is added after it.
const Layout kSegmentNHead = {{15, 15, '9'}, {16, 17, '9'}, {18, 37, 'X'}, {38, 57, 'X'}, {58, 87, 'X'},
                              {88, 95, 'D'}, {96, 110, '9'}, {111, 116, 'X'}, {117, 118, '9'}, {119, 132, '9'}};
Layout segmentN(const Layout &block) { return detail("N", with(with(kSegmentNHead, block), {{231, 240, 'X'}})); }
// N5 IPVA and N6 DPVAT; N7 licensing adds the CRLV's delivery at 163.
const Layout kVehicleHead = {{133, 134, 'X'}, {135, 138, '9'}, {139, 147, 'R'}, {148, 149, 'X'}, {150, 154, '9'},
                             {155, 161, 'P'}, {162, 162, 'X'}};
// N1 GPS, N2 DARF, N3 DARF Simples, N4 GARE-SP, N5 IPVA, N6 DPVAT, N7 licensing, N8 DARJ,
// by the lot's launch form.
const std::map<QByteArray, Layout> kTaxBlocks = {
    {"17", segmentN({{133, 134, 'X'}, {135, 140, 'M'}, {141, 155, '9'}, {156, 170, '9'}, {171, 185, '9'},
                     {186, 230, 'b'}})},
    {"16", segmentN({{133, 134, 'X'}, {135, 142, 'D'}, {143, 159, '9'}, {160, 174, '9'}, {175, 189, '9'},
                     {190, 204, '9'}, {205, 212, 'D'}, {213, 230, 'b'}})},
    {"18", segmentN({{133, 134, 'X'}, {135, 142, 'D'}, {143, 157, '9'}, {158, 164, '9'}, {165, 179, '9'},
                     {180, 194, '9'}, {195, 209, '9'}, {210, 230, 'b'}})},
    {"22", segmentN({{133, 134, 'X'}, {135, 142, 'D'}, {143, 154, '9'}, {155, 167, '9'}, {168, 173, 'M'},
                     {174, 186, '9'}, {187, 201, '9'}, {202, 215, '9'}, {216, 229, '9'}, {230, 230, 'b'}})},
    {"21", segmentN({{133, 140, 'X'}, {141, 156, '9'}, {157, 171, '9'}, {172, 186, '9'}, {187, 201, '9'},
                     {202, 216, '9'}, {217, 224, 'D'}, {225, 230, '9'}})},
    {"25", segmentN(with(kVehicleHead, {{163, 230, 'b'}}))},
    {"27", segmentN(with(kVehicleHead, {{163, 230, 'b'}}))},
    {"26", segmentN(with(kVehicleHead, {{163, 163, 'X'}, {164, 230, 'b'}}))},
};
// W with its FGTS complement W1.
const Layout kSegmentW = detail("W", {
    {15, 15, '9'}, {16, 16, 'X'}, {17, 96, 'X'}, {97, 176, 'X'}, {177, 178, 'X', "01"}, {179, 184, 'X'},
    {185, 186, 'X'}, {187, 200, 'X'}, {201, 216, 'X'}, {217, 225, 'X'}, {226, 227, 'X'}, {228, 228, 'b'},
    {229, 230, 'b'}, {231, 240, 'X'}});

// Bradesco's Pix forms, by its Multipag manual with Pix (version 6): a transfer (lot 45)
// is A and B, its payee's bank, branch and account numbers (zeros where the key names the
// account); a QR code (lot 47) is paid as a slip, J with a zeroed code and the J-52 for
// Pix with the location or key (G102) and the TXID.
const Layout kPixA = detail("A", {
    {15, 15, '9'}, {16, 17, '9'}, {18, 20, '9', "009"}, {21, 23, '9'}, {24, 28, '9'}, {29, 29, 'x'}, {30, 41, '9'},
    {42, 43, 'x'}, {44, 73, 'X'}, {74, 93, 'X'}, {94, 101, 'D'}, {102, 104, 'X'}, {105, 119, '9'}, {120, 134, '9'},
    {135, 154, 'X'}, {155, 162, 'd'}, {163, 177, '9'}, {178, 217, 'X'}, {218, 226, 'b'}, {227, 229, 'b'},
    {230, 230, '9'}, {231, 240, 'X'}});
// The kind of key or of the account (G100), the payee, the TXID and a message to the
// receiver (G101, optional), the key or the account kind, the SIAPE unit and the payee
// bank's ISPB (P015).
const Layout kPixB = detail("B", {{15, 17, 'X'}, {18, 18, '9'}, {19, 32, '9'}, {33, 67, 'x'}, {68, 127, 'x'},
                                  {128, 226, 'x'}, {227, 232, '9'}, {233, 240, '9'}});
// A Pix is paid in reais: the currency code (G065) is "09".
const Layout kPixJ = detail("J", {
    {15, 15, '9'}, {16, 17, '9'}, {18, 61, '9', "00000000000000000000000000000000000000000000"}, {62, 91, 'X'},
    {92, 99, 'D'}, {100, 114, '9'}, {115, 129, '9'}, {130, 144, '9'}, {145, 152, 'D'}, {153, 167, '9'},
    {168, 182, '9'}, {183, 202, 'X'}, {203, 222, 'X'}, {223, 224, '9', "09"}, {225, 230, 'b'}, {231, 240, 'X'}});
// The iterator pair copies the J-52 head without its first two fields, which are written out in
// front of it. The body thus runs over 15-17, then 18-131 with the fixed "52", then the two text
// fields up to 240.
const Layout kPixJ52QrCode = detail("J", with({{15, 15, 'b'}, {16, 17, '9'}},
                                              with({kSegmentJ52Head.begin() + 2, kSegmentJ52Head.end()},
                                                   {{132, 210, 'x'}, {211, 240, 'x'}})));


// The positions of a record where the bank's file departs from the standard.
std::vector<std::pair<int, int>> departures(const LayoutRules &rules, char type, char segment, const QByteArray &lotForm)
{
    std::vector<std::pair<int, int>> spans;
    // A blank segment or an empty list of forms matches everything of that record type. With the
    // rules of bank 33, an N record in a lot of form 26 gets 164-175, while one in a lot of form
    // 25 gets 163-174.
    for (const Departure &d : rules.departures)
        if (d.type == type && (d.segment == ' ' || d.segment == segment)
            && (!*d.lotForms || QByteArray(d.lotForms).split(' ').contains(lotForm)))
            spans.emplace_back(d.from, d.to);
    return spans;
}

void checkRecord(const QByteArray &line, const Layout &layout, const LayoutRules &rules, char type, char segment,
                 const QByteArray &lotForm, int n, QStringList &faults)
{
    faults << recordFaults(line, layout, QStringLiteral("linha %1").arg(n), departures(rules, type, segment, lotForm));
}

// Picks a detail's table by the letter at position 14. Null means that the lot does not take this
// segment or that there is no table for it: with the Pix forms on, a lot 47 has no A or B and a
// lot 45 has no J. `febrabanLayoutFaults` turns null into a fault.
const Layout *detailLayout(const QByteArray &line, const QByteArray &lotForm, const LayoutRules &rules)
{
    const bool transfer = rules.bradescoPix && lotForm == "45";
    const bool qrCode = rules.bradescoPix && lotForm == "47";
    switch (line.at(13)) {
    case 'A': return qrCode ? nullptr : transfer ? &kPixA : &kSegmentA;
    case 'B': return qrCode ? nullptr : transfer ? &kPixB : &kSegmentB;
    case 'J':
        if (transfer)
            return nullptr;
        // Both records carry the letter J; only the "52" at 18-19 tells them apart, so it is
        // tested before the plain J table is chosen.
        if (line.mid(17, 2) == "52")
            return qrCode ? &kPixJ52QrCode : &kSegmentJ52;
        return qrCode ? &kPixJ : &kSegmentJ;
    case 'O': return &kSegmentO;
    case 'W': return &kSegmentW;
    case 'N': {
        // Forms 23 and 24 have no entry of their own and use the block of 22. A form without a
        // block, such as 11, gives null.
        const auto block = kTaxBlocks.find(isOneOf(lotForm, {"23", "24"}) ? QByteArray("22") : lotForm);
        return block == kTaxBlocks.end() ? nullptr : &block->second;
    }
    default: return nullptr;
    }
}

// Wider than the keys of `kTaxBlocks`: 11, 23 and 24 also take the tax header and trailer, though
// they have no block under their own number.
bool taxLot(const QByteArray &form)
{
    return isOneOf(form, {"11", "16", "17", "18", "21", "22", "23", "24", "25", "26", "27"});
}

// Chooses by the record type at position 8. A lot header carries its form at 12-13, but a trailer
// does not, so `lotForm` must come from the header of the same lot. The line must have at least 14
// positions.
const Layout *tableOf(const QByteArray &line, const QByteArray &lotForm, const LayoutRules &rules)
{
    switch (line.at(7)) {
    case '0': return &kFileHeader;
    case '1':
        // Bradesco pays a QR code as a slip, in a lot of the slips' header (p. 24).
        if (isOneOf(line.mid(11, 2), {"30", "31"}) || (rules.bradescoPix && line.mid(11, 2) == "47"))
            return &kLotHeaderSlip;
        return taxLot(line.mid(11, 2)) ? &kLotHeaderTax : &kLotHeaderCredit;
    case '3': return detailLayout(line, lotForm, rules);
    case '5': return taxLot(lotForm) ? &kLotTrailerTax : &kLotTrailer;
    case '9': return &kFileTrailer;
    default: return nullptr;
    }
}

} // namespace

const Layout *febrabanTableOf(const QByteArray &line, const QByteArray &lotForm, bool bradescoPix)
{
    // The length check covers the segment letter, the last position `tableOf` may read. Departures
    // have no part in choosing a table, so they are left empty, and the result points to a lasting
    // table, not into these temporary rules.
    return line.size() < 14 ? nullptr : tableOf(line, lotForm, LayoutRules{{}, bradescoPix});
}

bool febrabanTaxLot(const QByteArray &lotForm) { return taxLot(lotForm); }

// A departed span is overwritten in a copy of the field before the test, so only its own positions
// are let through. With 42-65 departed in the blanks 42-230, the first 24 bytes become blanks and
// 66-230 must still be blank. The line must reach the end of every departed span, since those
// bytes are written by index.
QStringList recordFaults(const QByteArray &line, const Layout &layout, const QString &what,
                         const std::vector<std::pair<int, int>> &departed, int length)
{
    QStringList faults;
    // The position where the next field has to start. It tests the table, not the line: a field
    // from 20 after one that ends at 17 gives "20 depois de 17".
    int next = 1;
    for (const Pos &p : layout) {
        if (p.from != next)
            faults << QStringLiteral("tabela de %1: %2 depois de %3").arg(what).arg(p.from).arg(next - 1);
        next = p.to + 1;
        // Both ends belong to the field and count from 1: 4-7 becomes offset 3, length 4.
        QByteArray v = line.mid(p.from - 1, p.to - p.from + 1);
        // Where the bank's file departs, the field is read as the standard would have it.
        for (const auto &[from, to] : departed)
            for (int k = std::max(from, p.from); k <= std::min(to, p.to); ++k)
                v[k - p.from] = p.pic == 'b' ? ' ' : '0';
        // An empty value, from a line that ends before the field, is not a number, yet it counts
        // as blank below.
        const bool digits = !v.isEmpty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
        const bool blank = std::all_of(v.begin(), v.end(), [](char c) { return c == ' '; });
        // Dates and months are numbers to this check; what they mean is the field checker's.
        const bool number = p.pic == '9' || p.pic == 'D' || p.pic == 'd' || p.pic == 'M' || p.pic == 'R';
        // Text kinds pass whatever they hold. For 'o' the whole field must be one or the other:
        // "01" and two blanks pass, a digit beside a blank does not.
        bool ok = number ? digits : p.pic == 'b' ? blank : p.pic == 'o' ? digits || blank : true;
        // The whole field is compared, so a fixed value must be as long as its field.
        if (p.fixed && v != p.fixed)
            ok = false;
        if (!ok)
            faults << QStringLiteral("%1, %2-%3 [%4]").arg(what).arg(p.from).arg(p.to).arg(QString::fromLatin1(v));
    }
    // After the last field `next` is one past its end, 241 for a full record of 240.
    if (next != length + 1)
        faults << QStringLiteral("tabela de %1 termina em %2").arg(what).arg(next - 1);
    return faults;
}

void forEachRecord(const QByteArray &file, QStringList &faults,
                   const std::function<void(int n, const QByteArray &line)> &visit)
{
    int n = 0;
    // Each `line` is a copy, so cutting its CR leaves `file` as it was.
    for (QByteArray line : file.split('\n')) {
        // Counted before empty lines are skipped, so the numbers in the faults are those of the
        // lines in the file.
        ++n;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // Lines of another length are reported but not visited, so a visitor may index any of the
        // 240 positions.
        if (line.size() != 240)
            faults << QStringLiteral("linha %1: %2 posições").arg(n).arg(line.size());
        else
            visit(n, line);
    }
}

QStringList febrabanLayoutFaults(const QByteArray &file, const LayoutRules &rules)
{
    QStringList faults;
    // Lives outside the lambda so that it carries over from a lot header to the records after it,
    // until the next header. Before the first header it is empty.
    QByteArray lotForm;
    forEachRecord(file, faults, [&](int n, const QByteArray &line) {
        const char type = line.at(7);
        if (type == '1')
            lotForm = line.mid(11, 2);
        const char segment = type == '3' ? line.at(13) : ' ';
        const Layout *layout = tableOf(line, lotForm, rules);
        // A record without a table gives this one fault, and its fields are not checked.
        if (!layout) {
            faults << QStringLiteral("linha %1: registro sem tabela").arg(n);
            return;
        }
        checkRecord(line, *layout, rules, type, segment, lotForm, n, faults);
    });
    return faults;
}

// Starts from the tax trailer departure that applies to every bank and adds those of the given
// one; a bank not named below gets only the common rule. Bank 237 also switches on the Pix tables.
LayoutRules layoutRulesOf(int bank)
{
    // Every file of these writers ends its tax lots with the trailer of the payment lots.
    LayoutRules rules{{{'5', ' ', "11 16 17 18 21 22 23 24 25 26 27", 42, 65,
                        "o trailer dos lotes de tributos repete as quantidades e o aviso dos lotes de pagamento"}},
                      bank == 237};
    if (bank == 1)
        rules.departures.push_back({'0', ' ', "", 226, 228, "o Banco do Brasil reserva 226-228 com zeros"});
    // Form 45 is not listed because its B is read by `kPixB`, which already has digits at 233-240.
    if (bank == 237)
        rules.departures.push_back(
            {'3', 'B', "01 02 03 41 43 44", 233, 240, "o Bradesco lê o ISPB do banco do favorecido em 233-240"});
    if (bank == 748)
        rules.departures.push_back({'3', 'B', "", 233, 240, "o Sicredi lê o ISPB do banco do favorecido em 233-240"});
    if (bank == 33) {
        // The span covers two numeric fields, 226 and 227-232, so both are read as zeros.
        rules.departures.push_back({'3', 'B', "", 226, 232, "campos próprios do Santander (hora e código 0183)"});
        // In form 26 position 163 holds a field of its own, so this span starts one place later
        // than that of 25 and 27.
        rules.departures.push_back({'3', 'N', "26", 164, 175, "o Santander lê o novo RENAVAM do licenciamento em 164-175"});
        rules.departures.push_back(
            {'3', 'N', "25 27", 163, 174, "o Santander lê o novo RENAVAM do IPVA e do DPVAT em 163-174"});
    }
    return rules;
}

} // namespace quira::remittance::testing
