#pragma once
// GeraPagamentoEletronicoItau: the Itaú SISPAG CNAB 240 supplier-payment file.

#include "src/remittance/cnab240/cnab240_writer.h"
#include "src/remittance/cnab240/itau_records.h"

namespace quira::remittance::cnab240 {

// The records each launch form gives, and the form of its lot trailer.
enum class ItauForm { Credit, PixTransfer, PixQrCode, Bill, Slip, Tax };
struct ItauModality {
    const char *code;
    ItauForm form;
    const char *marker;  // segment marker after an item
};
// The Itaú table of launch forms; nullptr for a code it does not take.
const ItauModality *itauModality(const QString &code);

namespace itau_messages {
extern const QString modalidadeLancamento;
extern const QString linhaDigitavel;
QString modalidadeNaoAceita(const QString &code);
} // namespace itau_messages

// The rules the Itaú and Santander files hold an item to before the tests every CNAB 240
// writer ends with: a title item passes the settled-title and tax-number tests and has a
// launch form, a service type and, for a bill of launch form 13, 19 or 28, its typed
// line; then every item the modality tests, on the item's MODALIDADE_PAGAMENTO as read
// into `modality`. Answers whether the item is a title's (its service type was then
// already checked).
bool titleAndModalityRules(const Row &item, const QString &modality, ItemValidator &v);

class ItauWriter : public Cnab240Writer {
public:
    ItauWriter();
    void validate(const Row &item, ItemValidator &validator) override;
    void validateBatch(Cursor &items, ItemValidator &validator) override;
    ItemRecords itemRecords(const Lot &lot, const Row &item, int firstSequence, Overflows *overflows,
                            QStringList *negatives = nullptr) override;

private:
    QString bankCode() const override { return QStringLiteral("341"); }
    LotFrame lotFrame() const override;
    Cnab240Record base() const override;
    // The lot trailer takes its form from the segment marker.
    const Cnab240Table &lotTrailerTable(const Cnab240Record &r) const override;
    QString lotHeader(WriteContext &context, const Lot &lot) override;

    QString m_marker;  // carries over from one lot to the next
    // The launch form of the lot the last item was in, and its entry.
    QString m_lotModalityCode;
    const ItauModality *m_lotModality = nullptr;
    // The sums the trailer of a tax lot states, of the lot's segments N.
    rtl::Currency m_lotPrincipal;
    rtl::Currency m_lotOthers;
    rtl::Currency m_lotCharges;
};

// GeraPagamentoEletronicoItau over the host's contexts.
RunResult GeraPagamentoEletronicoItau(RunEnvironment &env);

} // namespace quira::remittance::cnab240
