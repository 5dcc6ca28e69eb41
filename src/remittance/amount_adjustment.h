#pragma once
// Charges and deductions of one batch item: expenses, fine or arrears, rebate, fixed or
// percentage discount and daily discount, against the batch's payment date.

#include "src/remittance/row.h"

#include "platform/rtl/currency.h"

#include <QDate>
#include <QStringList>

namespace quira::remittance {

struct AdjustmentRules {
    // The daily discount without a rebate also needs today to be before the due date.
    bool dailyDiscountOnlyBeforeDue = false;
    // A slip without a document value has neither charges nor deductions.
    bool slipWithoutDocumentClears = true;
    // The modalities that are such slips.
    QStringList slipModalities = {QStringLiteral("31")};
};

struct Adjustment {
    rtl::Currency despesas;    // expenses part
    rtl::Currency mora;        // arrears part
    rtl::Currency abatimento;  // rebate part
    rtl::Currency desconto;    // discount part
    rtl::Currency charges() const { return despesas + mora; }
    rtl::Currency deductions() const { return abatimento + desconto; }
};

// The item's fixed discount as an amount: DESCONTO, or that percentage of VALOR_BRUTO
// when TIPO_DESCONTO is "P".
rtl::Currency fixedDiscount(const Row &item);

// `paymentDate` is the batch's DATA_PAGAMENTO, `today` the workstation's date.
Adjustment adjustAmounts(const Row &item, const QDate &paymentDate, const QDate &today,
                         const AdjustmentRules &rules);

// The form the generic, Bradesco and Banco do Brasil CNAB 240 files state: every charge
// (expenses, slip fee, arrears, fine) and every deduction (rebate, fixed or percentage
// discount up to its date, daily discount up to the due date, counted from today) added
// up, whatever the days late. Items of kind 'T' have neither. Without `charges` the
// charges are not read and count zero, for records that state only the deductions.
Adjustment adjustAmountsSummed(const Row &item, const QDate &paymentDate, const QDate &today, bool charges = true);

} // namespace quira::remittance
