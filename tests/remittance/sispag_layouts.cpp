#include "tests/remittance/sispag_layouts.h"

#include <algorithm>
#include <map>

namespace quira::remittance::testing {

namespace {

// The debited company and its account, in both headers (Nota 1).
const Layout kCompany = {{18, 18, '9'}, {19, 32, '9'}};
const Layout kAccount = {{53, 57, '9'}, {58, 58, 'b'}, {59, 70, '9'}, {71, 71, 'b'}, {72, 72, '9'}};

const Layout kFileHeader = with({{1, 3, '9', "341"}, {4, 7, '9', "0000"}, {8, 8, '9', "0"}, {9, 14, 'b'},
                                 {15, 17, '9', "080"}},
                                {kCompany, {{33, 52, 'b'}}, kAccount,
                                 {{73, 102, 'X'}, {103, 132, 'X'}, {133, 142, 'b'}, {143, 143, '9', "1"},
                                  {144, 151, 'D'}, {152, 157, 'H'}, {158, 166, '9', "000000000"}, {167, 171, '9'},
                                  {172, 240, 'b'}}});

// Lot headers: 040 for payments to accounts, cheques, orders, DOC and TED, which name the
// entry in the payee's statement at 33-36; 030 for slips, bills and taxes.
Layout lotHeader(const char *version, const Layout &identification)
{
    return with({{1, 3, '9', "341"}, {4, 7, '9'}, {8, 8, '9', "1"}, {9, 9, 'X', "C"}, {10, 11, '9'}, {12, 13, '9'},
                 {14, 16, '9', version}, {17, 17, 'b'}},
                {kCompany, identification, kAccount,
                 {{73, 102, 'X'}, {103, 132, 'X'}, {133, 142, 'X'}, {143, 172, 'X'}, {173, 177, '9'}, {178, 192, 'X'},
                  {193, 212, 'X'}, {213, 220, '9'}, {221, 222, 'X'}, {223, 230, 'b'}, {231, 240, 'b'}}});
}
const Layout kLotHeader040 = lotHeader("040", {{33, 36, 'X'}, {37, 52, 'b'}});
const Layout kLotHeader030 = lotHeader("030", {{33, 52, 'b'}});

Layout detail(const char *segment, const Layout &body)
{
    return with({{1, 3, '9', "341"}, {4, 7, '9'}, {8, 8, '9', "3"}, {9, 13, '9'}, {14, 14, 'X', segment}}, {body});
}

// Segment A; the payee's bank and account (21-43, Nota 11) or, for a Pix transfer by key,
// the SPB code "009" and blanks. A tax number of the payee is 14 digits, a CPF's
// zero-filled on the left (manual 086, Nota 15).
Layout segmentA(const Layout &payee, const Layout &currencyQuantity)
{
    return detail("A", with({{15, 17, '9'}},
                            {payee,
                             {{44, 73, 'X'}, {74, 93, 'X'}, {94, 101, 'D'}, {102, 104, 'X'}},
                             currencyQuantity,
                             {{120, 134, '9'}, {135, 149, 'b'}, {150, 154, 'b'}, {155, 162, '9', "00000000"},
                              {163, 177, '9', "000000000000000"}, {178, 195, 'X'}, {196, 197, 'b'},
                              {198, 203, '9', "000000"}, {204, 217, 'I'}, {218, 219, 'X'}, {220, 224, 'X'},
                              {225, 229, 'b'}, {230, 230, 'X'}, {231, 240, 'b'}}}));
}
const Layout kSegmentA = segmentA({{18, 20, '9', "000"}, {21, 23, '9'}, {24, 28, '9'}, {29, 29, 'b'}, {30, 41, '9'},
                                   {42, 42, 'X'}, {43, 43, 'X'}},
                                  {{105, 119, '9', "000000000000000"}});
// A Pix transfer by key (086, notas 11, 35 and 36): "009" for the SPI, the payee's bank a
// number, the optional account left out; the payee bank's ISPB (105-112) and "04", the
// key (113-114).
const Layout kSegmentAPix = segmentA({{18, 20, '9', "009"}, {21, 23, '9'}, {24, 43, 'b'}},
                                     {{105, 112, '9'}, {113, 114, '9', "04"}, {115, 119, '9', "00000"}});
// A Pix transfer to the payee's account (notas 11 and 36): the account as a credit's (a
// payment account in 24-43 whole), its kind in 113-114: 01 current, PG payment, 03
// savings.
const Layout kSegmentAPixAccount = segmentA({{18, 20, '9', "009"}, {21, 23, '9'}, {24, 43, 'X'}},
                                            {{105, 112, '9'}, {113, 114, 'X'}, {115, 119, '9', "00000"}});

// Segment B after A or J-52: the e-mail, or the Pix key of a transfer, keeps its case.
const Layout kAddress = {{33, 62, 'X'}, {63, 67, '9'}, {68, 82, 'X'}, {83, 97, 'X'}, {98, 117, 'X'},
                         {118, 125, '9'}, {126, 127, 'X'}};
const Layout kSegmentB = detail("B", with({{15, 17, 'X'}, {18, 18, '9'}, {19, 32, 'I'}},
                                          {kAddress, {{128, 227, 'x'}, {228, 230, 'b'}, {231, 240, 'b'}}}));
// Segment B of a Pix transfer (086): the key's kind (nota 37), the TXID (nota 38), a
// message to the receiver (nota 39) and the key (nota 40).
const Layout kSegmentBPix = detail("B", {{15, 16, 'X'}, {17, 17, 'b'}, {18, 18, '9'}, {19, 32, 'I'}, {33, 62, 'x'},
                                         {63, 127, 'x'}, {128, 227, 'x'}, {228, 230, 'b'}, {231, 240, 'b'}});
// The B of a transfer to the account names no key nor its kind.
const Layout kSegmentBPixAccount = detail("B", {{15, 17, 'b'}, {18, 18, '9'}, {19, 32, 'I'}, {33, 62, 'x'},
                                                {63, 127, 'x'}, {128, 227, 'b'}, {228, 230, 'b'}, {231, 240, 'b'}});
// Segment B after N: the taxpayer's address, and for GARE-SP its phone, additions and fees.
const Layout kSegmentBTax = detail("B", with({{15, 32, 'b'}},
                                             {kAddress, {{128, 138, 'X'}, {139, 152, '9'}, {153, 166, '9'},
                                                         {167, 240, 'b'}}}));

const Layout kSegmentJ = detail("J", {
    {15, 17, '9'}, {18, 20, '9'}, {21, 21, '9'}, {22, 22, '9'}, {23, 26, '9'}, {27, 36, '9'}, {37, 61, '9'},
    {62, 91, 'X'}, {92, 99, 'D'}, {100, 114, '9'}, {115, 129, '9'}, {130, 144, '9'}, {145, 152, 'D'},
    {153, 167, '9'}, {168, 182, '9', "000000000000000"}, {183, 202, 'X'}, {203, 215, 'b'}, {216, 230, 'b'},
    {231, 240, 'b'}});
// A QR code's J states no bar code: zeros in 18-61 (nota 18).
const char *const kNoBarCode = "00000000000000000000000000000000000000000000";
const Layout kSegmentJPix =
    detail("J", with({{15, 17, '9'}, {18, 61, '9', kNoBarCode}}, {{kSegmentJ.begin() + 12, kSegmentJ.end()}}));
const Layout kSegmentJ52Head = {{15, 17, '9'}, {18, 19, '9', "52"}, {20, 20, '9'}, {21, 35, '9'}, {36, 75, 'X'},
                                {76, 76, '9'}, {77, 91, '9'}, {92, 131, 'X'}};
const Layout kSegmentJ52 = detail("J", with(kSegmentJ52Head, {{{132, 132, '9'}, {133, 147, '9'}, {148, 187, 'X'},
                                                               {188, 240, 'b'}}}));
// Form 47's J-52 PIX after its J-52 (086, notas 38 and 41): the location of a dynamic QR
// code or the key of a static one, and the TXID.
const Layout kSegmentJ52Pix = detail("J", with(kSegmentJ52Head, {{{132, 208, 'x'}, {209, 240, 'x'}}}));

// Segment O: the bill's bar code (44 digits) or its typed line (48), Nota 18; for reais
// the quantity of currency is zero (Nota 19).
const Layout kSegmentO = detail("O", {
    {15, 17, '9'}, {18, 65, 'X'}, {66, 95, 'X'}, {96, 103, 'D'}, {104, 106, 'X', "REA"},
    {107, 121, '9', "000000000000000"}, {122, 136, '9'}, {137, 144, 'D'}, {145, 159, '9', "000000000000000"},
    {160, 162, 'b'}, {163, 171, 'n'}, {172, 174, 'b'}, {175, 194, 'X'}, {195, 215, 'b'}, {216, 230, 'b'},
    {231, 240, 'b'}});

// Segment N: the Annex C body of the tax at 18-195.
Layout segmentN(const Layout &body)
{
    return detail("N", with({{15, 17, '9'}}, {body, {{196, 215, 'X'}, {216, 230, 'b'}, {231, 240, 'b'}}}));
}
const Layout kTaxpayer = {{24, 24, '9'}, {25, 38, 'T'}};
const std::map<QByteArray, Layout> kTaxBodies = {
    {"01", segmentN({{18, 19, '9', "01"}, {20, 23, '9'}, {24, 29, 'M'}, {30, 43, '9'}, {44, 57, '9'}, {58, 71, '9'},
                     {72, 85, '9'}, {86, 99, '9'}, {100, 107, 'D'}, {108, 115, 'b'}, {116, 165, 'X'},
                     {166, 195, 'X'}})},
    {"02", segmentN(with({{18, 19, '9', "02"}, {20, 23, '9'}},
                         {kTaxpayer, {{39, 46, 'D'}, {47, 63, '9'}, {64, 77, '9'}, {78, 91, '9'}, {92, 105, '9'},
                                      {106, 119, '9'}, {120, 127, 'D'}, {128, 135, 'D'}, {136, 165, 'b'},
                                      {166, 195, 'X'}}}))},
    {"03", segmentN(with({{18, 19, '9', "03"}, {20, 23, '9'}},
                         {kTaxpayer, {{39, 46, 'D'}, {47, 55, '9'}, {56, 59, '9'}, {60, 63, 'b'}, {64, 77, '9'},
                                      {78, 91, '9'}, {92, 105, '9'}, {106, 119, '9'}, {120, 127, 'D'},
                                      {128, 135, 'D'}, {136, 165, 'b'}, {166, 195, 'X'}}}))},
    {"04", segmentN(with({{18, 19, '9', "04"}, {20, 23, '9'}},
                         {kTaxpayer, {{39, 46, '9'}, {47, 62, '9'}, {63, 63, 'b'}, {64, 77, '9'}, {78, 91, '9'},
                                      {92, 105, '9'}, {106, 119, '9'}, {120, 133, '9'}, {134, 141, 'D'},
                                      {142, 149, 'D'}, {150, 155, 'M'}, {156, 165, 'b'}, {166, 195, 'X'}}}))},
    // GARE-SP: the taxpayer is a CNPJ (1) or a CEI (2).
    {"05", segmentN({{18, 19, '9', "05"}, {20, 23, '9'}, {24, 24, '9'}, {25, 38, '9'}, {39, 50, '9'}, {51, 63, '9'},
                     {64, 69, 'M'}, {70, 82, '9'}, {83, 96, '9'}, {97, 110, '9'}, {111, 124, '9'}, {125, 138, '9'},
                     {139, 146, 'D'}, {147, 154, 'D'}, {155, 165, 'b'}, {166, 195, 'X'}})},
    // IPVA (07) and DPVAT (08), whose due date is not required; the RENAVAM of twelve
    // digits at 154-165.
    {"07", segmentN(with({{18, 19, '9', "07"}, {20, 23, 'b'}},
                         {kTaxpayer, {{39, 42, '9'}, {43, 51, 'R'}, {52, 53, 'X'}, {54, 58, '9'}, {59, 65, 'P'},
                                      {66, 66, 'X'}, {67, 80, '9'}, {81, 94, '9'}, {95, 108, '9'}, {109, 116, 'D'},
                                      {117, 124, 'D'}, {125, 153, 'b'}, {154, 165, 'n'}, {166, 195, 'X'}}}))},
    {"08", segmentN(with({{18, 19, '9', "08"}, {20, 23, 'b'}},
                         {kTaxpayer, {{39, 42, '9'}, {43, 51, 'R'}, {52, 53, 'X'}, {54, 58, '9'}, {59, 65, 'P'},
                                      {66, 66, 'X'}, {67, 80, '9'}, {81, 94, '9'}, {95, 108, '9'}, {109, 116, 'd'},
                                      {117, 124, 'D'}, {125, 153, 'b'}, {154, 165, 'n'}, {166, 195, 'X'}}}))},
    // FGTS-GRF/GRRF/GRDE: the taxpayer is a CNPJ (1) or a CEI (2).
    {"11", segmentN({{18, 19, '9', "11"}, {20, 23, '9'}, {24, 24, '9'}, {25, 38, '9'}, {39, 86, 'X'}, {87, 102, '9'},
                     {103, 111, '9'}, {112, 113, '9'}, {114, 143, 'X'}, {144, 151, 'D'}, {152, 165, '9'},
                     {166, 195, 'b'}})},
};

const std::vector<SispagTax> kTaxes = {
    {"01", {44, 57}, {58, 71}, {{72, 85}}, {86, 99}, {100, 107}, false, {86, 99}},
    {"02", {64, 77}, {0, 0}, {{78, 91}, {92, 105}}, {106, 119}, {128, 135}, false, {0, 0}, 'P'},
    {"03", {64, 77}, {0, 0}, {{78, 91}, {92, 105}}, {106, 119}, {128, 135}, false, {0, 0}, 'P'},
    {"04", {64, 77}, {0, 0}, {{78, 91}, {92, 105}, {106, 119}}, {120, 133}, {142, 149}, false, {0, 0}, 'P'},
    {"05", {83, 96}, {0, 0}, {{97, 110}, {111, 124}}, {125, 138}, {147, 154}, false, {0, 0}, 'C'},
    {"07", {67, 80}, {81, 94}, {}, {95, 108}, {117, 124}, true, {81, 94}, 'P'},
    {"08", {67, 80}, {81, 94}, {}, {95, 108}, {117, 124}, true, {81, 94}, 'P'},
    {"11", {152, 165}, {0, 0}, {}, {152, 165}, {144, 151}, false, {0, 0}, 'C'},
};

Layout lotTrailer(const Layout &totals)
{
    return with({{1, 3, '9', "341"}, {4, 7, '9'}, {8, 8, '9', "5"}, {9, 17, 'b'}, {18, 23, '9'}}, {totals});
}
const Layout kLotTrailer = lotTrailer({{24, 41, '9'}, {42, 59, '9', "000000000000000000"}, {60, 230, 'b'},
                                       {231, 240, 'b'}});
const Layout kLotTrailerBill = lotTrailer({{24, 41, '9'}, {42, 56, '9'}, {57, 230, 'b'}, {231, 240, 'b'}});
const Layout kLotTrailerTax = lotTrailer({{24, 37, '9'}, {38, 51, '9'}, {52, 65, '9'}, {66, 79, '9'}, {80, 230, 'b'},
                                          {231, 240, 'b'}});
const Layout kFileTrailer = {{1, 3, '9', "341"}, {4, 7, '9', "9999"}, {8, 8, '9', "9"}, {9, 17, 'b'},
                             {18, 23, '9'}, {24, 29, '9'}, {30, 240, 'b'}};

const Layout *detailTable(const QByteArray &line, const QByteArray &lotForm, char itemSegment, int j52Before)
{
    // A QR code is paid as a slip: J, J-52 and J-52 PIX, with no A nor B.
    const bool qrCode = lotForm == "47";
    // A transfer by key names the key's kind in B; one to the account, none.
    const bool toAccount = lotForm == "45" && (line.at(13) == 'A' ? line.mid(112, 2) != "04" : line.mid(14, 2) == "  ");
    switch (line.at(13)) {
    case 'A':
        if (qrCode)
            return nullptr;
        return lotForm != "45" ? &kSegmentA : toAccount ? &kSegmentAPixAccount : &kSegmentAPix;
    case 'B':
        if (qrCode)
            return nullptr;
        if (itemSegment == 'N')
            return &kSegmentBTax;
        return lotForm != "45" ? &kSegmentB : toAccount ? &kSegmentBPixAccount : &kSegmentBPix;
    case 'J':
        if (line.mid(17, 2) == "52")
            return qrCode && j52Before == 1 ? &kSegmentJ52Pix : qrCode && j52Before > 1 ? nullptr : &kSegmentJ52;
        return qrCode ? &kSegmentJPix : &kSegmentJ;
    case 'O': return &kSegmentO;
    case 'N': {
        const auto body = kTaxBodies.find(line.mid(17, 2));
        return body == kTaxBodies.end() ? nullptr : &body->second;
    }
    default: return nullptr;
    }
}

} // namespace

SispagLot sispagLotOf(const QByteArray &lotForm)
{
    if (isOneOf(lotForm, {"30", "31", "47"}))
        return SispagLot::Slip;
    if (isOneOf(lotForm, {"13", "19", "28", "91"}))
        return SispagLot::Bill;
    if (isOneOf(lotForm, {"16", "17", "18", "21", "22", "25", "27", "35"}))
        return SispagLot::Tax;
    return SispagLot::Credit;
}

const Layout *sispagTableOf(const QByteArray &line, const QByteArray &lotForm, char itemSegment, int j52Before)
{
    if (line.size() < 14)
        return nullptr;
    switch (line.at(7)) {
    case '0': return &kFileHeader;
    case '1': return sispagLotOf(line.mid(11, 2)) == SispagLot::Credit ? &kLotHeader040 : &kLotHeader030;
    case '3': return detailTable(line, lotForm, itemSegment, j52Before);
    case '5':
        switch (sispagLotOf(lotForm)) {
        case SispagLot::Bill: return &kLotTrailerBill;
        case SispagLot::Tax: return &kLotTrailerTax;
        default: return &kLotTrailer;
        }
    case '9': return &kFileTrailer;
    default: return nullptr;
    }
}

const SispagTax *sispagTaxOf(const QByteArray &tax)
{
    const auto found = std::find_if(kTaxes.begin(), kTaxes.end(), [&tax](const SispagTax &t) { return tax == t.tax; });
    return found == kTaxes.end() ? nullptr : &*found;
}

} // namespace quira::remittance::testing
