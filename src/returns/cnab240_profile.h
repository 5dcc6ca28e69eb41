#pragma once
// The seven CNAB 240 payment return readers differ only in the points of this table;
// one engine (cnab240_reader) reads them all.

#include <QChar>
#include <QString>
#include <vector>

namespace quira::returns {

// Where a column's value comes from in a segment.
struct Source {
    enum Kind { NotSet, Empty, Positions } kind = NotSet;
    int from = 0, to = 0;
    static constexpr Source notSet() { return {}; }
    static constexpr Source empty() { return {Empty, 0, 0}; }
    static constexpr Source at(int from, int to) { return {Positions, from, to}; }
};

struct SegmentMap {
    QChar segment;
    Source fornecedor, banco, agencia, digitoAgencia, conta, digitoConta;
    Source reference, valorDocumento, valorPagamento, vencimento, pagamento;
    // Segment O: agency and account come from the bar code only when its bank is the
    // reader's own (0: never), and CAMPO_TOTAL then takes the account form.
    int ownBankForAccount = 0;
    Source ownAgencia, ownConta;
    bool accountForm = true;  // else BANCO/FORNECEDOR
    int occurrenceCount = 5;  // HSBC returns one code
};

enum class HeaderHandling { InLoop, ReadFirst, ReadFirstRemittanceGuard, ReadFirstKindDigit };
enum class StartKind { Payments, SchedulingUntilPaid, FromHeaderDigit };
enum class J52Test { BlankAndCode, CodeOnly, None };
enum class ReferenceToNumber { Digits, DigitsOrZero, Trimmed };
enum class PaymentNumberText { Digits, NumberText, Trimmed };
enum class VerdictRule { B, R, S, I, H };

struct Cnab240Profile {
    const char *name;
    HeaderHandling header;
    StartKind startKind;
    J52Test j52;
    ReferenceToNumber referenceToNumber;
    PaymentNumberText paymentNumberText;
    VerdictRule verdict;
    bool transfersInServiceType50;  // HSBC
    bool serviceTypeAsDocumentType; // HSBC
    std::vector<SegmentMap> segments;

    const SegmentMap *segment(QChar letter) const;
};

const Cnab240Profile &profileBrasil();
const Cnab240Profile &profileCnab240();
const Cnab240Profile &profileBradescoCnab240();
const Cnab240Profile &profileSantander();
const Cnab240Profile &profileItau();
const Cnab240Profile &profileReal();
const Cnab240Profile &profileHsbc();

} // namespace quira::returns
