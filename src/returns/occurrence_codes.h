#pragma once
// What a bank's occurrence code says about a payment, by the bank's own table: the
// same two letters mean different things to different banks ("HF" is a payment made to
// PAG-FOR and an empty account to FEBRABAN), so every reader judges its codes by the
// table of the layout it reads.

#include <QString>
#include <QStringList>

namespace quira::returns {

enum class CodeMeaning {
    Paid,         // the payment was made
    Scheduled,    // the payment was taken in and waits for its date
    Rejected,     // the bank refused it, or it will not be made
    Informative,  // a note on an item the bank processed; never a refusal by itself
    Undone,       // a payment made and then returned or reversed
};

enum class OccurrenceLayout { Febraban, Sispag, Multipag, Pagfor };

// A code's meaning in a layout's table. A code the table does not have is taken as a
// refusal: nothing the bank did not say is read as a payment. That holds for the Z codes
// past FEBRABAN's notes too: Bradesco's ZE to ZK are refusals of the interbank registry.
CodeMeaning codeMeaning(OccurrenceLayout layout, const QString &code);

// Every code of a layout's table, in its order.
QStringList layoutCodes(OccurrenceLayout layout);

// What an item's codes say together. A reversal outweighs a payment, a payment a
// refusal (the bank states money moved), a refusal a scheduling. Codes that only inform
// say nothing of the payment: the bank took the item in and has not paid it, which is
// a scheduling, never a payment.
enum class ItemAnswer { Paid, Scheduled, Rejected };

// Blank codes are no codes; an item without any is a refusal.
ItemAnswer itemAnswer(OccurrenceLayout layout, const QStringList &codes);

} // namespace quira::returns
