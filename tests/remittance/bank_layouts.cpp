/*
 * Holds position tables for 240-column payment files and checks a file's bytes against them,
 * returning one text line per fault. Each table entry gives 1-based inclusive columns, a kind and
 * sometimes a fixed value. HSBC records go through complete tables picked by hsbcTableOf, while
 * Santander records go through partial tables read by fieldFaults, which cover just the columns
 * that differ from FEBRABAN's. Both checks walk the file in order and remember the form of payment
 * from the last lot header, because later records are judged by it without carrying it in a place
 * the code reads.
 */
#include "tests/remittance/bank_layouts.h"

#include "tests/remittance/febraban_layouts.h"

#include <algorithm>

namespace quira::remittance::testing {

namespace {

// HSBC: the company's account (18-72) of both headers.
const Layout kHsbcCompany = {{18, 18, '9', "2"}, {19, 32, '9'}, {33, 38, '9'}, {39, 52, 'b'}, {53, 57, '9'},
                             {58, 58, 'b'},      {59, 70, '9'}, {71, 71, 'X'}, {72, 72, 'b'}};
// Built from three runs that must meet without gap or overlap: 1-17 here, 18-72 from kHsbcCompany,
// 73-240 below.
const Layout kHsbcFileHeader = with(with({{1, 3, '9', "399"}, {4, 7, '9', "0000"}, {8, 8, '9', "0"}, {9, 17, 'b'}},
                                         kHsbcCompany),
                                    {{73, 102, 'X'}, {103, 132, 'X'}, {133, 142, 'b'}, {143, 143, '9', "1"},
                                     {144, 151, 'D'}, {152, 157, '9'}, {158, 163, '9'}, {164, 166, '9', "020"},
                                     {167, 171, '9', "01600"}, {172, 174, 'X', "CPG"}, {175, 177, 'X', "Y2K"},
                                     {178, 240, 'b'}});
// A null service leaves 10-11 as any two digits; "01" demands exactly that value.
Layout hsbcLotHeader(const char *service)
{
    return with(with({{1, 3, '9', "399"}, {4, 7, '9'}, {8, 8, '9', "1"}, {9, 9, 'X', "C"}, {10, 11, '9', service},
                      {12, 13, '9'}, {14, 16, '9', "020"}, {17, 17, 'b'}},
                     kHsbcCompany),
                {{73, 102, 'X'}, {103, 142, 'b'}, {143, 172, 'X'}, {173, 192, 'b'}, {193, 212, 'X'}, {213, 217, '9'},
                 {218, 220, '9'}, {221, 222, 'X'}, {223, 223, 'X', "N"}, {224, 240, 'b'}});
}
// Supplies columns 1-14, so a body has to start at 15 and run to 240.
Layout hsbcDetail(const char *segment, const Layout &body)
{
    return with({{1, 3, '9', "399"}, {4, 7, '9'}, {8, 8, '9', "3"}, {9, 13, '9'}, {14, 14, 'X', segment}}, body);
}
// A fixed value is as wide as its field: "R$ " keeps its trailing space to fill the three columns
// 102-104.
const Layout kHsbcA = hsbcDetail("A", {
    {15, 15, '9', "0"}, {16, 17, '9', "00"}, {18, 20, 'X'}, {21, 23, '9'}, {24, 28, '9'}, {29, 29, 'b'},
    {30, 41, '9'}, {42, 42, 'X'}, {43, 43, 'b'}, {44, 73, 'X'}, {74, 89, 'X'}, {90, 93, 'b'}, {94, 101, 'D'},
    {102, 104, 'X', "R$ "}, {105, 121, 'b'}, {122, 134, '9'}, {135, 135, 'X', "N"}, {136, 229, 'b'},
    {230, 230, '9', "0"}, {231, 240, 'b'}});
const Layout kHsbcB = hsbcDetail("B", {
    {15, 17, 'b'}, {18, 18, '9'}, {19, 32, '9'}, {33, 62, 'X'}, {63, 82, 'b'}, {83, 97, 'X'}, {98, 117, 'X'},
    {118, 122, '9'}, {123, 125, '9'}, {126, 127, 'X'}, {128, 240, 'b'}});
const Layout kHsbcD = hsbcDetail("D", {
    {15, 39, 'b'}, {40, 53, '9'}, {54, 57, '9'}, {58, 63, 'M'}, {64, 78, '9'}, {79, 93, '9', "000000000000000"},
    {94, 108, '9'}, {109, 240, 'b'}});
// The five 13-digit fields, from 102-114 to 170-182, each follow two blank columns, so a number
// written too wide to the left shows up as a fault in the blanks.
const Layout kHsbcJ = hsbcDetail("J", {
    {15, 15, '9', "0"}, {16, 17, '9', "00"}, {18, 20, '9'}, {21, 21, '9', "9"}, {22, 22, '9'}, {23, 26, '9'},
    {27, 36, '9'}, {37, 61, 'X'}, {62, 91, 'X'}, {92, 99, 'D'}, {100, 101, 'b'}, {102, 114, '9'}, {115, 116, 'b'},
    {117, 129, '9'}, {130, 131, 'b'}, {132, 144, '9'}, {145, 152, 'D'}, {153, 154, 'b'}, {155, 167, '9'},
    {168, 169, 'b'}, {170, 182, '9', "0000000000000"}, {183, 202, 'X'}, {203, 224, 'b'}, {225, 225, 'X', "N"},
    {226, 240, 'b'}});
// Columns 1-41 are common to both lot trailers; each variant below completes the record to 240.
const Layout kHsbcLotTrailerHead = {{1, 3, '9', "399"}, {4, 7, '9'}, {8, 8, '9', "5"}, {9, 17, 'b'},
                                    {18, 23, '9'},      {24, 26, 'b'}, {27, 41, '9'}};
// A slip lot states the charges of its slips.
const Layout kHsbcSlipLotTrailer = with(kHsbcLotTrailerHead, {{42, 42, 'b'}, {43, 57, '9'}, {58, 240, 'b'}});
// Here 42-240 must be blank, so digits in 43-57 are a fault unless the lot is a slip lot.
const Layout kHsbcLotTrailer = with(kHsbcLotTrailerHead, {{42, 240, 'b'}});
const Layout kHsbcFileTrailer = {{1, 3, '9', "399"}, {4, 7, '9', "9999"}, {8, 8, '9', "9"}, {9, 17, 'b'},
                                 {18, 23, '9'},      {24, 29, '9'},       {30, 240, 'b'}};

// One field of a record without the rest of its table.
void fieldFaults(const QByteArray &line, const Layout &fields, const QString &what, QStringList &faults)
{
    // Columns that no entry names are not looked at, which is what lets a partial table be used.
    // An entry {4, 7} reads mid(3, 4), four bytes from the zero-based offset 3.
    for (const Pos &p : fields) {
        const QByteArray v = line.mid(p.from - 1, p.to - p.from + 1);
        // all_of is true for an empty range, so without the isEmpty test a numeric field past the
        // end of a short line would pass.
        const bool digits = !v.isEmpty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
        const bool blank = std::all_of(v.begin(), v.end(), [](char c) { return c == ' '; });
        // Only '9' and 'b' are tested by content; another kind, such as 'X', can fail here just
        // through its fixed value.
        bool ok = p.pic == '9' ? digits : p.pic == 'b' ? blank : true;
        if (p.fixed && v != p.fixed)
            ok = false;
        if (!ok)
            faults << QStringLiteral("%1, %2-%3 [%4]").arg(what).arg(p.from).arg(p.to).arg(QString::fromLatin1(v));
    }
}

// Santander: what FEBRABAN's tables leave open or lay out otherwise.
const Layout kSantanderFileHeader = {{33, 52, '9'}, {72, 72, 'b'}, {103, 132, 'X', "BANCO SANTANDER               "},
                                     {164, 166, '9', "060"}, {167, 171, '9', "00000"}, {172, 240, 'b'}};
// The table is given form's own buffer pointer, so use it while form is alive and unchanged.
// santanderOwnFieldFaults does so within a single statement.
Layout santanderLotHeader(const QByteArray &form)
{
    // Form "01" expects version "031", "30" expects "030", and a form in neither list, such as
    // "22", expects "010".
    const char *version = isOneOf(form, {"01", "03", "05", "10", "20"}) ? "031"
        : isOneOf(form, {"30", "31", "35"})                              ? "030"
                                                                          : "010";
    // The indicator of the form of payment, a number in the headers of credit, bill and
    // tax lots; slip and OCT lots reserve it.
    if (isOneOf(form, {"30", "31", "35"}))
        return {{12, 13, '9', form.constData()}, {14, 16, '9', version}, {33, 52, '9'}, {173, 177, '9'}, {223, 240, 'b'}};
    return {{12, 13, '9', form.constData()}, {14, 16, '9', version}, {33, 52, '9'}, {173, 177, '9'},
            {223, 224, '9', "00"}, {225, 240, 'b'}};
}
// The agency's check digit (29) and the DOC's purpose (218-219) where FEBRABAN places them.
const Layout kSantanderA = {{29, 29, 'X'},   {135, 154, '9'}, {163, 177, '9'},
                            {218, 219, 'X'}, {220, 229, 'b'}, {230, 230, '9', "0"}};
const Layout kSantanderB = {{128, 135, '9'}, {211, 214, '9'}, {215, 225, 'b'}, {226, 229, '9', "0183"},
                            {230, 230, '9', "0"}, {231, 240, 'b'}};
const Layout kSantanderJ = {{115, 144, '9'}, {168, 182, '9'}, {203, 222, '9'}, {223, 224, '9'}, {225, 240, 'b'}};
// Columns 115-240 of the ordinary J table do not apply to this record, so it has a short table of
// its own.
const Layout kSantanderJ52 = {{1, 3, '9', "033"}, {15, 15, 'b'}, {16, 17, '9', "00"}};
const Layout kSantanderO = {{143, 162, '9'}, {163, 240, 'b'}};
// The lot's form decides which columns are checked, since one segment letter serves several taxes
// with different layouts.
Layout santanderN(const QByteArray &form)
{
    Layout n = {{38, 57, '9'}};
    // N7 licensing: the CRLV's delivery at 163, the new RENAVAM at 164-175; N5 IPVA and
    // N6 DPVAT: the new RENAVAM at 163-174.
    if (form == "26")
        return with(n, {{111, 116, '9'}, {133, 134, '9', form.constData()}, {162, 162, 'X'}, {163, 163, 'X'},
                        {164, 175, '9'}, {176, 230, 'b'}});
    if (isOneOf(form, {"25", "27"}))
        return with(n, {{111, 116, '9'}, {133, 134, '9', form.constData()}, {162, 162, 'X'}, {163, 174, '9'},
                        {175, 230, 'b'}});
    // The revenue code is a number to Santander (9(006)), and so is the contributor's kind.
    if (isOneOf(form, {"16", "17", "18"}))
        return with(n, {{111, 116, '9'}, {117, 118, '9'}, {133, 134, 'X', form.constData()}});
    // Unlike the groups above, these forms get no check of the form repeated at 133-134.
    if (isOneOf(form, {"22", "23", "24"}))
        return with(n, {{111, 116, '9'}, {117, 118, '9'}});
    // A form in none of the groups is checked at 38-57 alone.
    return n;
}
const Layout kSantanderLotTrailer = {{24, 41, '9'}, {42, 59, '9'}, {60, 65, '9'}, {66, 240, 'b'}};
const Layout kSantanderFileTrailer = {{30, 35, '9', "000000"}, {36, 240, 'b'}};

// These two must stay below kHsbcCompany: namespace-scope objects in one source file are
// initialized in order of definition, and hsbcLotHeader reads that table while they are being
// built.
const Layout kHsbcSlipLotHeader = hsbcLotHeader("01");
const Layout kHsbcOtherLotHeader = hsbcLotHeader(nullptr);

} // namespace

// The pointers returned refer to namespace-scope tables, so callers neither free nor copy them.
const Layout *hsbcTableOf(const QByteArray &line, const QByteArray &lotForm)
{
    const bool slips = isOneOf(lotForm, {"30", "31"});
    // A line under 14 bytes becomes ' ' and falls to the default, which also keeps at(13) below
    // within bounds.
    switch (line.size() < 14 ? ' ' : line.at(7)) {
    case '0': return &kHsbcFileHeader;
    // The header states its own form at 12-13, so lotForm plays no part here.
    case '1': return isOneOf(line.mid(11, 2), {"30", "31"}) ? &kHsbcSlipLotHeader : &kHsbcOtherLotHeader;
    case '3':
        switch (line.at(13)) {
        case 'A': return &kHsbcA;
        case 'B': return &kHsbcB;
        case 'D': return &kHsbcD;
        case 'J': return &kHsbcJ;
        default: return nullptr;
        }
    // The trailer's table depends on lotForm: "30" or "31" allows digits at 43-57, another value
    // requires blanks.
    case '5': return slips ? &kHsbcSlipLotTrailer : &kHsbcLotTrailer;
    case '9': return &kHsbcFileTrailer;
    default: return nullptr;
    }
}

QStringList hsbcLayoutFaults(const QByteArray &file)
{
    QStringList faults;
    QByteArray lotForm;
    forEachRecord(file, faults, [&](int n, const QByteArray &line) {
        const QString what = QStringLiteral("linha %1").arg(n);
        // lotForm lasts until the next lot header, so the trailer that closes a lot is matched
        // with that lot's form.
        if (line.at(7) == '1')
            lotForm = line.mid(11, 2);
        // A record without a table is itself reported, so an unexpected segment cannot pass
        // unnoticed.
        if (const Layout *table = hsbcTableOf(line, lotForm))
            faults << recordFaults(line, *table, what);
        else
            faults << what + (line.at(7) == '3' ? QStringLiteral(": segmento sem tabela") : QStringLiteral(": registro sem tabela"));
    });
    return faults;
}

QStringList santanderOwnFieldFaults(const QByteArray &file)
{
    QStringList faults;
    QByteArray lotForm;
    forEachRecord(file, faults, [&](int n, const QByteArray &line) {
        const QString what = QStringLiteral("linha %1").arg(n);
        switch (line.at(7)) {
        case '0': fieldFaults(line, kSantanderFileHeader, what, faults); break;
        case '1':
            // Set before the header's table is built from it, and kept for the N segments that
            // follow in the lot.
            lotForm = line.mid(11, 2);
            fieldFaults(line, santanderLotHeader(lotForm), what, faults);
            break;
        case '3':
            switch (line.at(13)) {
            case 'A': fieldFaults(line, kSantanderA, what, faults); break;
            case 'B': fieldFaults(line, kSantanderB, what, faults); break;
            // Columns 18-19 tell the two J records apart: "52" there selects the short table.
            case 'J': fieldFaults(line, line.mid(17, 2) == "52" ? kSantanderJ52 : kSantanderJ, what, faults); break;
            case 'O': fieldFaults(line, kSantanderO, what, faults); break;
            case 'N': fieldFaults(line, santanderN(lotForm), what, faults); break;
            // An unknown segment is a fault, whereas a record type outside this outer switch is
            // passed over.
            default: faults << what + QStringLiteral(": segmento sem tabela");
            }
            break;
        case '5': fieldFaults(line, kSantanderLotTrailer, what, faults); break;
        case '9': fieldFaults(line, kSantanderFileTrailer, what, faults); break;
        }
    });
    return faults;
}

} // namespace quira::remittance::testing
