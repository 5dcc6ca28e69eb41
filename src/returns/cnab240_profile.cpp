#include "src/returns/cnab240_profile.h"

#include <stdexcept>

namespace quira::returns {

namespace {

constexpr Source P(int from, int to) { return Source::at(from, to); }
constexpr Source E = Source::empty();
constexpr Source U = Source::notSet();

// The FEBRABAN segments as the Brasil, generic and Bradesco readers map them, and
// Santander's segment I. Columns follow the Field order.
struct BaseSegment {
    char segment;
    std::array<Source, kFieldCount> sources;
    bool accountForm;
};
//  seg  fornecedor  banco     agencia   dig.ag.   conta     dig.cc    reference   valor doc.  valor pago  vencimento pagamento  account form
constexpr BaseSegment kBaseSegments[] = {
    {'A', {P(44, 73), P(21, 23), P(24, 28), P(29, 29), P(30, 41), P(42, 42), P(74, 93), P(163, 177), P(163, 177), P(94, 101), P(155, 162)}, true},
    {'J', {P(62, 91), P(18, 20), E, U, E, E, P(183, 202), P(153, 167), P(153, 167), P(92, 99), P(145, 152)}, false},
    {'O', {P(62, 91), P(18, 20), E, E, E, E, P(123, 142), P(108, 122), P(108, 122), P(92, 99), P(100, 107)}, false},
    {'N', {P(58, 87), P(1, 3), E, E, E, E, P(18, 37), P(96, 110), P(96, 110), P(88, 95), P(88, 95)}, true},
    {'I', {P(33, 72), P(1, 3), E, U, E, E, P(136, 155), P(113, 127), P(113, 127), P(128, 135), P(128, 135)}, false},
};

// Where the bar code of a segment O holds the agency and account of the reader's bank.
constexpr Source kOwnAgencia = P(38, 41);
constexpr Source kOwnConta = P(42, 48);

struct ProfileRow {
    Cnab240Bank bank;
    const char *name;
    const char *bankCode;
    HeaderHandling header;
    StartKind startKind;
    J52Test j52;
    ReferenceToNumber reference;
    PaymentNumberText paymentText;
    VerdictRule verdict;
    OccurrenceLayout table;
    bool transfers50, serviceTypeAsDocument;
    const char *segments;
    int segmentOBank;
    int occurrences;
};

using H = HeaderHandling;
using K = StartKind;
using J = J52Test;
using Ref = ReferenceToNumber;
using Txt = PaymentNumberText;
using V = VerdictRule;
using B = Cnab240Bank;
using O = OccurrenceLayout;

constexpr ProfileRow kProfiles[] = {
    {B::Brasil, "Banco do Brasil", "001", H::InLoop, K::Payments, J::BlankAndCode, Ref::Digits, Txt::Digits, V::B, O::Febraban, false, false, "AJON", 356, 5},
    {B::Cnab240, "CNAB 240", nullptr, H::InLoop, K::Payments, J::BlankAndCode, Ref::Digits, Txt::Digits, V::B, O::Febraban, false, false, "AJON", 356, 5},
    {B::Bradesco, "Bradesco", "237", H::InLoop, K::Payments, J::CodeOnly, Ref::DigitsOrZero, Txt::NumberText, V::B, O::Multipag, false, false, "AJON", 356, 5},
    {B::Santander, "Santander", "033", H::ReadFirstRemittanceGuard, K::SchedulingUntilPaid, J::BlankAndCode, Ref::Digits, Txt::Digits, V::S, O::Febraban, false, false, "AIJON", 0, 5},
    {B::Itau, "Itaú", "341", H::ReadFirst, K::SchedulingUntilPaid, J::None, Ref::Trimmed, Txt::Trimmed, V::I, O::Sispag, false, false, "AJON", 341, 5},
    {B::Real, "Real", "356", H::ReadFirst, K::Payments, J::None, Ref::Trimmed, Txt::Trimmed, V::R, O::Febraban, false, false, "AJON", 356, 5},
    {B::Hsbc, "HSBC", "399", H::ReadFirstKindDigit, K::FromHeaderDigit, J::None, Ref::Trimmed, Txt::Trimmed, V::H, O::Febraban, true, true, "AJ", 0, 1},
};

// Where a reader's positions differ from the base segments.
struct Difference {
    Cnab240Bank bank;
    char segment;
    Field field;
    Source source;
};
using F = Field;
constexpr Difference kDifferences[] = {
    {B::Santander, 'A', F::ValorDocumento, P(120, 134)},
    {B::Santander, 'J', F::Banco, P(1, 3)},
    {B::Santander, 'J', F::ValorDocumento, P(100, 114)},
    {B::Santander, 'O', F::Banco, P(1, 3)},
    // Itaú leaves 42 blank and puts the account's DAC at 43; a two-character DAC takes
    // 42 and 43 (FEBRABAN's 42 is the account digit, 43 the agency/account digit).
    {B::Itau, 'A', F::DigitoConta, P(42, 43)},
    {B::Itau, 'A', F::ValorDocumento, P(120, 134)},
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
    throw std::logic_error("segmento sem mapa de posições");
}

Cnab240Profile build(const ProfileRow &row)
{
    Cnab240Profile profile{row.bank, row.name, row.bankCode, row.header, row.startKind, row.j52,
                           row.reference, row.paymentText, row.verdict, row.table, row.transfers50,
                           row.serviceTypeAsDocument, {}, {}};
    for (const char *letter = row.segments; *letter; ++letter) {
        const BaseSegment &base = baseSegment(*letter);
        SegmentMap map;
        map.segment = base.segment;
        map.sources = base.sources;
        map.accountForm = base.accountForm;
        map.occurrenceCount = row.occurrences;
        if (base.segment == 'O') {
            map.ownBankForAccount = row.segmentOBank;
            map.ownAgencia = kOwnAgencia;
            map.ownConta = kOwnConta;
        }
        for (const Difference &d : kDifferences)
            if (d.bank == row.bank && d.segment == base.segment)
                map[d.field] = d.source;
        profile.segments.push_back(map);
    }
    if (row.bank == Cnab240Bank::Itau)
        profile.taxBlocks = kItauTaxBlocks;
    return profile;
}

} // namespace

const SegmentMap *Cnab240Profile::segment(QChar letter) const
{
    for (const auto &s : segments)
        if (QChar(s.segment) == letter)
            return &s;
    return nullptr;
}

const TaxBlock *Cnab240Profile::taxBlock(const QString &tributo) const
{
    for (const auto &block : taxBlocks)
        if (tributo == QLatin1String(block.tributo))
            return &block;
    return nullptr;
}

const Cnab240Profile &cnab240Profile(Cnab240Bank bank)
{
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
