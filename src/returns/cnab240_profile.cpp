/*
 * Builds the position tables that tell a CNAB 240 return reader where each grid column sits in a
 * bank's records. Three constant tables feed them: base segments shared by the banks, one row of
 * rules per bank, and the positions where a bank departs from the base. The first call of
 * cnab240Profile merges them into one profile per bank and keeps those for the life of the
 * program, so later calls are plain lookups. For each record, detailMap then picks the segment's
 * map from the profile and, for taxes, lays the tax's own block over a copy of it.
 */
#include "src/returns/cnab240_profile.h"

#include <stdexcept>

namespace quira::returns {

namespace {

// Both ends count and the first character of a record is 1, so P(21, 23) is three characters wide.
constexpr Source P(int from, int to) { return Source::at(from, to); }
constexpr Source E = Source::empty();
// Equal to a default-built Source, so a source that is left out of a table means "leave the column
// alone", not "empty it".
constexpr Source U = Source::notSet();

// The FEBRABAN segments as the Brasil, generic and Bradesco readers map them, and
// Santander's segment I. Columns follow the Field order.
struct BaseSegment {
    char segment;
    // Indexed by the numeric value of Field, so the order of the sources is the meaning. A row
    // with too few of them still compiles and its last fields become notSet; a new Field therefore
    // needs a source in every row of kBaseSegments.
    std::array<Source, kFieldCount> sources;
    bool accountForm;
};
//  seg  fornecedor  banco     agencia   dig.ag.   conta     dig.cc    reference   valor doc.  valor pago  vencimento pagamento  bank's reference  account form
constexpr BaseSegment kBaseSegments[] = {
    {'A', {P(44, 73), P(21, 23), P(24, 28), P(29, 29), P(30, 41), P(42, 42), P(74, 93), P(163, 177), P(163, 177), P(94, 101), P(155, 162), P(135, 154)}, true},
    {'J', {P(62, 91), P(18, 20), E, U, E, E, P(183, 202), P(153, 167), P(153, 167), P(92, 99), P(145, 152), P(203, 222)}, false},
    {'O', {P(62, 91), P(18, 20), E, E, E, E, P(123, 142), P(108, 122), P(108, 122), P(92, 99), P(100, 107), P(143, 162)}, false},
    {'N', {P(58, 87), P(1, 3), E, E, E, E, P(18, 37), P(96, 110), P(96, 110), P(88, 95), P(88, 95), P(38, 57)}, true},
    {'I', {P(33, 72), P(1, 3), E, U, E, E, P(136, 155), P(113, 127), P(113, 127), P(128, 135), P(128, 135), P(156, 175)}, false},
};

// Where the bar code of a segment O holds the agency and account of the reader's bank.
constexpr Source kOwnAgencia = P(38, 41);
constexpr Source kOwnConta = P(42, 48);

// A reader's rules; a row states only where a bank departs from FEBRABAN's way, which
// the defaults give.
struct ProfileRow {
    Cnab240Bank bank;
    const char *name;
    const char *bankCode = nullptr;  // nullptr: any bank's file
    HeaderHandling header = HeaderHandling::InLoop;
    StartKind startKind = StartKind::Payments;
    J52Test j52 = J52Test::BlankAndCode;
    ReferenceToNumber reference = ReferenceToNumber::Digits;
    PaymentNumberText paymentText = PaymentNumberText::Digits;
    VerdictRule verdict = VerdictRule::CodesDecideBlankDateWaits;
    OccurrenceLayout table = OccurrenceLayout::Febraban;
    bool transfersInServiceType50 = false;
    bool serviceTypeAsDocumentType = false;
    bool referenceHasKindLetter = false;
    // Each letter needs a row in kBaseSegments, or build() throws. A letter left out makes
    // detailMap answer nothing for that segment: with "AJ", HSBC's O and N records are passed
    // over.
    const char *segments = "AJON";
    int segmentOBank = 356;  // see SegmentMap::ownBankForAccount
    int occurrences = 5;
};

using H = HeaderHandling;
using K = StartKind;
using J = J52Test;
using Ref = ReferenceToNumber;
using Txt = PaymentNumberText;
using V = VerdictRule;
using B = Cnab240Bank;
using O = OccurrenceLayout;

// The named initializers must follow the order in which ProfileRow declares its members, so moving
// a member there means moving it in these rows too. A bank without a row here makes cnab240Profile
// throw.
constexpr ProfileRow kProfiles[] = {
    {.bank = B::Brasil, .name = "Banco do Brasil", .bankCode = "001"},
    {.bank = B::Cnab240, .name = "CNAB 240", .referenceHasKindLetter = true},
    {.bank = B::Bradesco, .name = "Bradesco", .bankCode = "237", .j52 = J::CodeOnly,
     .reference = Ref::DigitsOrZero, .paymentText = Txt::NumberText, .table = O::Multipag,
     .referenceHasKindLetter = true},
    {.bank = B::Santander, .name = "Santander", .bankCode = "033", .header = H::ReadFirstRemittanceGuard,
     .startKind = K::SchedulingUntilPaid, .verdict = V::KindFromPaidDetails, .table = O::Santander, .segments = "AIJON",
     .segmentOBank = 0},
    {.bank = B::Itau, .name = "Itaú", .bankCode = "341", .header = H::ReadFirst, .startKind = K::SchedulingUntilPaid,
     .j52 = J::None, .reference = Ref::Trimmed, .paymentText = Txt::Trimmed,
     .verdict = V::KindFromPaidDetailsRefusalsCount, .table = O::Sispag, .segmentOBank = 341},
    {.bank = B::Real, .name = "Real", .bankCode = "356", .header = H::ReadFirst, .j52 = J::None,
     .reference = Ref::Trimmed, .paymentText = Txt::Trimmed, .verdict = V::CodesDecide},
    {.bank = B::Hsbc, .name = "HSBC", .bankCode = "399", .header = H::ReadFirstKindDigit,
     .startKind = K::FromHeaderDigit, .j52 = J::None, .reference = Ref::Trimmed, .paymentText = Txt::Trimmed,
     .verdict = V::ConsistencyByHeader, .transfersInServiceType50 = true, .serviceTypeAsDocumentType = true,
     .segments = "AJ", .segmentOBank = 0, .occurrences = 1},
};

// Where a reader's positions differ from the base segments.
struct Difference {
    Cnab240Bank bank;
    char segment;
    Field field;
    Source source;
};
using F = Field;
// Each row replaces one field and leaves the rest of the base segment standing. Itaú's A, for
// instance, takes its document value from 120-134 but still reads the paid value from the base's
// 163-177. Rows are applied from top to bottom, so of two rows for the same bank, segment and
// field the lower would win.
constexpr Difference kDifferences[] = {
    {B::Santander, 'A', F::ValorDocumento, P(120, 134)},
    {B::Santander, 'J', F::Banco, P(1, 3)},
    {B::Santander, 'J', F::ValorDocumento, P(100, 114)},
    {B::Santander, 'O', F::Banco, P(1, 3)},
    // Itaú leaves 42 blank and puts the account's DAC at 43; a two-character DAC takes
    // 42 and 43 (FEBRABAN's 42 is the account digit, 43 the agency/account digit).
    {B::Itau, 'A', F::DigitoConta, P(42, 43)},
    {B::Itau, 'A', F::ValorDocumento, P(120, 134)},
    // SISPAG's "nosso número" is 15 positions: 135-149 in A, 216-230 in J, O and N.
    {B::Itau, 'A', F::BankReference, P(135, 149)},
    {B::Itau, 'J', F::BankReference, P(216, 230)},
    {B::Itau, 'O', F::BankReference, P(216, 230)},
    {B::Itau, 'N', F::BankReference, P(216, 230)},
    {B::Itau, 'J', F::ValorDocumento, P(100, 114)},
    {B::Itau, 'O', F::Fornecedor, P(66, 95)},
    {B::Itau, 'O', F::Reference, P(175, 194)},
    {B::Itau, 'O', F::ValorDocumento, P(122, 136)},
    {B::Itau, 'O', F::ValorPagamento, P(122, 136)},
    {B::Itau, 'O', F::Vencimento, P(96, 103)},
    {B::Itau, 'O', F::Pagamento, P(137, 144)},
    // A tax whose code has no block of its own is read as the GPS block.
    {B::Itau, 'N', F::Fornecedor, P(166, 195)},
    {B::Itau, 'N', F::Reference, P(196, 215)},
    {B::Itau, 'N', F::ValorDocumento, P(44, 57)},
    {B::Itau, 'N', F::ValorPagamento, P(86, 99)},
    {B::Itau, 'N', F::Vencimento, P(100, 107)},
    {B::Itau, 'N', F::Pagamento, P(100, 107)},
    {B::Real, 'A', F::ValorDocumento, P(120, 134)},
    {B::Real, 'A', F::ValorPagamento, P(120, 134)},
    {B::Real, 'A', F::Pagamento, P(94, 101)},
    {B::Hsbc, 'A', F::DigitoAgencia, U},
    {B::Hsbc, 'A', F::BankReference, U},
    {B::Hsbc, 'J', F::BankReference, U},
    {B::Hsbc, 'A', F::Reference, P(74, 89)},
    {B::Hsbc, 'A', F::ValorDocumento, P(122, 134)},
    {B::Hsbc, 'A', F::ValorPagamento, P(122, 134)},
    {B::Hsbc, 'A', F::Pagamento, P(94, 101)},
    {B::Hsbc, 'J', F::ValorDocumento, P(155, 167)},
    {B::Hsbc, 'J', F::ValorPagamento, P(155, 167)},
};

// Itaú's tax data blocks of segment N (positions 18-195), one per tax code.
//   tax    name        amount due   amount paid  due date     payment date
const std::vector<TaxBlock> kItauTaxBlocks = {
    {"01", P(166, 195), P(44, 57), P(86, 99), P(100, 107), P(100, 107)},     // GPS
    {"02", P(166, 195), P(106, 119), P(106, 119), P(120, 127), P(128, 135)}, // DARF
    {"03", P(166, 195), P(106, 119), P(106, 119), P(120, 127), P(128, 135)}, // DARF Simples
    {"04", P(166, 195), P(120, 133), P(120, 133), P(134, 141), P(142, 149)}, // DARJ
    {"05", P(166, 195), P(125, 138), P(125, 138), P(139, 146), P(147, 154)}, // GARE-SP ICMS
    {"07", P(166, 195), P(67, 80), P(95, 108), P(109, 116), P(117, 124)},    // IPVA
    {"08", P(166, 195), P(67, 80), P(95, 108), P(109, 116), P(117, 124)},    // DPVAT
    {"11", P(114, 143), P(152, 165), P(152, 165), P(144, 151), P(144, 151)}, // FGTS
};

const BaseSegment &baseSegment(char letter)
{
    for (const BaseSegment &base : kBaseSegments)
        if (base.segment == letter)
            return base;
    // Reached only through a letter in kProfiles that has no base row, which is a mistake in the
    // tables. Letters read from a file go through Cnab240Profile::segment, which answers nullptr
    // instead.
    throw std::logic_error("segmento sem mapa de posições");
}

Cnab240Profile build(const ProfileRow &row)
{
    // The members not named here start empty: segments are added below, while the tax blocks and
    // the tax lot positions stay empty for every bank but Itaú.
    Cnab240Profile profile{.bank = row.bank,
                           .name = row.name,
                           .bankCode = row.bankCode,
                           .header = row.header,
                           .startKind = row.startKind,
                           .j52 = row.j52,
                           .referenceToNumber = row.reference,
                           .paymentNumberText = row.paymentText,
                           .verdict = row.verdict,
                           .occurrenceTable = row.table,
                           .transfersInServiceType50 = row.transfersInServiceType50,
                           .serviceTypeAsDocumentType = row.serviceTypeAsDocumentType,
                           .referenceHasKindLetter = row.referenceHasKindLetter};
    for (const char *letter = row.segments; *letter; ++letter) {
        const BaseSegment &base = baseSegment(*letter);
        SegmentMap map;
        map.segment = base.segment;
        map.sources = base.sources;
        map.accountForm = base.accountForm;
        map.occurrenceCount = row.occurrences;
        // Other segments keep ownBankForAccount at 0, so their agency and account are not taken
        // from a bar code.
        if (base.segment == 'O') {
            map.ownBankForAccount = row.segmentOBank;
            map.ownAgencia = kOwnAgencia;
            map.ownConta = kOwnConta;
        }
        // Must come after the base sources are copied into the map, since that copy would
        // overwrite the bank's own positions.
        for (const Difference &d : kDifferences)
            if (d.bank == row.bank && d.segment == base.segment)
                map[d.field] = d.source;
        profile.segments.push_back(map);
    }
    if (row.bank == Cnab240Bank::Itau) {
        // This vector is filled during the program's static initialization, so cnab240Profile must
        // not be called from another file's static initializer, where it could still be empty.
        profile.taxBlocks = kItauTaxBlocks;
        // SISPAG's trailer of a lot of taxes: principal 24-37, total paid 66-79.
        profile.taxLotPrincipal = {24, 37};
        profile.taxLotTotal = {66, 79};
    }
    return profile;
}

} // namespace

// The pointer leads into this profile's own vector: it holds as long as the profile lives and its
// segments are not changed.
const SegmentMap *Cnab240Profile::segment(QChar letter) const
{
    for (const auto &s : segments)
        if (QChar(s.segment) == letter)
            return &s;
    return nullptr;
}

// The code must match in full, leading zero included: "07" finds the IPVA block, "7" finds none.
const TaxBlock *Cnab240Profile::taxBlock(const QString &tributo) const
{
    for (const auto &block : taxBlocks)
        if (tributo == QLatin1String(block.tributo))
            return &block;
    return nullptr;
}

std::optional<SegmentMap> Cnab240Profile::detailMap(const RecordLine &line) const
{
    // Position 8 holds the record type, and 3 marks a detail; headers and trailers leave here.
    if (line.rawView(8, 8) != u"3")
        return std::nullopt;
    const QStringView letter = line.rawView(14, 14);
    // The view is checked first because at(0) on an empty one is out of bounds.
    const SegmentMap *found = letter.isEmpty() ? nullptr : segment(letter.at(0));
    // The J-52 test is tried on J alone, because 18-19 means something else in other segments,
    // such as the tax code in N.
    if (!found || (found->segment == 'J' && isJ52(j52, line)))
        return std::nullopt;
    // A copy, since the tax block below changes it for this record only while the profile is
    // shared by all callers.
    SegmentMap map = *found;
    if (map.segment == 'N') {
        // With tax "07" the document value moves from 44-57 to 67-80 and the paid value from 86-99
        // to 95-108. The reference and the bank's reference are not part of a block and keep the
        // segment's positions. A code without a block, or a bank without blocks, keeps the whole
        // segment map.
        if (const TaxBlock *block = taxBlock(line.text(18, 19))) {
            map[Field::Fornecedor] = block->fornecedor;
            map[Field::ValorDocumento] = block->valorDocumento;
            map[Field::ValorPagamento] = block->valorPagamento;
            map[Field::Vencimento] = block->vencimento;
            map[Field::Pagamento] = block->pagamento;
        }
    }
    return map;
}

bool isJ52(J52Test test, const RecordLine &line)
{
    switch (test) {
    case J52Test::BlankAndCode:
        // The code alone would not settle it: a plain J has the slip's bank at 18-20, so a bank
        // code beginning with 52 would match too. Anything but a blank at 15 keeps the record a J.
        return line.rawView(15, 15) == u" " && line.rawView(18, 19) == u"52";
    case J52Test::CodeOnly:
        return line.rawView(18, 19) == u"52";
    case J52Test::None:
        return false;
    }
    return false;
}

const Cnab240Profile &cnab240Profile(Cnab240Bank bank)
{
    // Built once, on the first call, even when threads race for it; the references handed out stay
    // valid until the program ends. All banks are built together, so a bad letter in one row makes
    // the call throw whichever bank was asked for, and the next call tries again.
    static const std::vector<Cnab240Profile> profiles = [] {
        std::vector<Cnab240Profile> all;
        for (const ProfileRow &row : kProfiles)
            all.push_back(build(row));
        return all;
    }();
    for (const Cnab240Profile &profile : profiles)
        if (profile.bank == bank)
            return profile;
    throw std::logic_error("leitor CNAB 240 sem perfil");
}

} // namespace quira::returns
