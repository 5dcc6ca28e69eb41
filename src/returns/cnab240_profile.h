#pragma once
// The seven CNAB 240 payment return readers differ only in the points of these tables;
// one engine (cnab240_reader) reads them all.

#include "src/returns/occurrence_codes.h"
#include "src/returns/record_line.h"

#include "platform/records/positions.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace quira::returns {

// Where a column's value comes from in a segment: its positions, or nothing (the column
// is left as it is), or "set empty".
struct Source {
    records::Positions positions;
    bool clears = false;
    static constexpr Source notSet() { return {}; }
    static constexpr Source empty() { return {{}, true}; }
    static constexpr Source at(int from, int to) { return {{from, to}, false}; }
};

// The fields a segment maps to the grid, in the order of the tables' columns.
enum class Field {
    Fornecedor, Banco, Agencia, DigitoAgencia, Conta, DigitoConta, Reference,
    ValorDocumento, ValorPagamento, Vencimento, Pagamento,
    // The bank's own number of the sending (its "nosso número"), which tells an answer to
    // a second sending of an item from one to the first.
    BankReference,
};
constexpr int kFieldCount = int(Field::BankReference) + 1;

struct SegmentMap {
    char segment = 0;
    std::array<Source, kFieldCount> sources{};
    bool accountForm = true;  // CAMPO_TOTAL in the account form, else BANCO/FORNECEDOR
    // Segment O: agency and account come from the bar code only when its bank is the
    // reader's own (0: never), and CAMPO_TOTAL then takes the account form.
    int ownBankForAccount = 0;
    Source ownAgencia, ownConta;
    int occurrenceCount = 5;

    const Source &operator[](Field field) const { return sources[size_t(field)]; }
    Source &operator[](Field field) { return sources[size_t(field)]; }
};

// What a segment N carries depends on its tax (positions 18-19), where the bank's
// layout gives each tax its own block.
struct TaxBlock {
    const char *tributo;
    Source fornecedor, valorDocumento, valorPagamento, vencimento, pagamento;
};

enum class HeaderHandling { InLoop, ReadFirst, ReadFirstRemittanceGuard, ReadFirstKindDigit };
enum class StartKind { Payments, SchedulingUntilPaid, FromHeaderDigit };
enum class J52Test { BlankAndCode, CodeOnly, None };
enum class ReferenceToNumber { Digits, DigitsOrZero, Trimmed };
enum class PaymentNumberText { Digits, NumberText, Trimmed };
// How a reader turns an item's codes into its verdict and the file into its kind.
enum class VerdictRule {
    // The codes decide, an item whose codes only inform was paid; a blank payment
    // date leaves the item undecided (Brasil, the generic reader, Bradesco).
    CodesDecideBlankDateWaits,
    // The same, a blank payment date decided too (Real).
    CodesDecide,
    // The file is a payment confirmation once a detail says paid, else a scheduling
    // one, which alone cannot be processed (Santander).
    KindFromPaidDetails,
    // The same, and a refused scheduling makes the file processable (Itaú).
    KindFromPaidDetailsRefusalsCount,
    // The header says whether the file is a consistency check, which can be processed
    // only for its refused items (HSBC).
    ConsistencyByHeader,
};

enum class Cnab240Bank { Brasil, Cnab240, Bradesco, Santander, Itau, Real, Hsbc };

struct Cnab240Profile {
    Cnab240Bank bank;
    const char *name;
    // The code a file of the reader's bank carries at 1-3; nullptr: any bank's file.
    const char *bankCode;
    HeaderHandling header;
    StartKind startKind;
    J52Test j52;
    ReferenceToNumber referenceToNumber;
    PaymentNumberText paymentNumberText;
    VerdictRule verdict;
    // The table the bank's occurrence codes are read by.
    OccurrenceLayout occurrenceTable;
    bool transfersInServiceType50;  // HSBC
    bool serviceTypeAsDocumentType; // HSBC
    // The reference of a transfer carries its kind letter ("T"), where the remittance
    // writes it (Bradesco, the generic writer); the other remittances write the number
    // bare, and a transfer is told by the account it credits.
    bool referenceHasKindLetter;
    std::vector<SegmentMap> segments;
    std::vector<TaxBlock> taxBlocks;
    // Where a lot trailer of taxes states its principal and its total, when the bank's
    // layout gives such lots a trailer of their own (Itaú); else 24-41, as FEBRABAN's.
    records::Positions taxLotPrincipal, taxLotTotal;

    const SegmentMap *segment(QChar letter) const;
    // Segment N's block for the tax code of a record; nothing when the code has none.
    const TaxBlock *taxBlock(const QString &tributo) const;
    // The map of a detail the reader handles (segment N with its tax's block); nothing
    // for any other record, and for the J-52 the reader tells from a J.
    std::optional<SegmentMap> detailMap(const RecordLine &line) const;
};

// A J-52 (payer and beneficiary of the J before it), as the test tells it.
bool isJ52(J52Test test, const RecordLine &line);

const Cnab240Profile &cnab240Profile(Cnab240Bank bank);

inline const Cnab240Profile &profileBrasil() { return cnab240Profile(Cnab240Bank::Brasil); }
inline const Cnab240Profile &profileCnab240() { return cnab240Profile(Cnab240Bank::Cnab240); }
inline const Cnab240Profile &profileBradescoCnab240() { return cnab240Profile(Cnab240Bank::Bradesco); }
inline const Cnab240Profile &profileSantander() { return cnab240Profile(Cnab240Bank::Santander); }
inline const Cnab240Profile &profileItau() { return cnab240Profile(Cnab240Bank::Itau); }
inline const Cnab240Profile &profileReal() { return cnab240Profile(Cnab240Bank::Real); }
inline const Cnab240Profile &profileHsbc() { return cnab240Profile(Cnab240Bank::Hsbc); }

} // namespace quira::returns
