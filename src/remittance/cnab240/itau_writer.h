#pragma once
// GeraPagamentoEletronicoItau: the Itaú SISPAG CNAB 240 supplier-payment file.

#include "src/remittance/cnab240/itau_records.h"
#include "src/remittance/cnab240/lot_engine.h"

#include <map>
#include <utility>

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
extern const QString tipoServico;
extern const QString linhaDigitavel;
extern const QString receitaBruta;
QString modalidadeNaoAceita(const QString &code);
} // namespace itau_messages

class ItauWriter : public Writer, private Cnab240Layout {
public:
    void validate(const Row &item, ItemValidator &validator) override;
    void write(WriteContext &context) override;

    // The records of one item in a lot (also used to find values that do not fit).
    ItemRecords itemRecords(const Lot &lot, const Row &item, int firstSequence,
                            Overflows *overflows);

    void prepare(const Row *payment, const Row *parameter, const QDate &today, const QTime &now);

private:
    QString fileHeader(WriteContext &context) override;
    QString lotHeader(WriteContext &context, const Lot &lot) override;
    ItemRecords item(WriteContext &context, const Lot &lot, const Row &item,
                     int firstSequence) override;
    QString lotTrailer(WriteContext &context, const Lot &lot, const LotTotals &totals) override;
    QString fileTrailer(WriteContext &context, int lots) override;

    ItauRecord base() const;
    Overflows lotHeaderOverflows(const Lot &lot);

    const Row *m_payment = nullptr;
    const Row *m_parameter = nullptr;
    QDate m_today;
    QTime m_now;
    QString m_marker;  // carries over from one lot to the next
    rtl::Currency m_taxCharges;
    rtl::Currency m_ipvaDeductions;
    std::map<std::pair<QString, QString>, Overflows> m_lotHeaderOverflows;
};

// GeraPagamentoEletronicoItau over the host's contexts.
RunResult GeraPagamentoEletronicoItau(RunEnvironment &env);

} // namespace quira::remittance::cnab240
