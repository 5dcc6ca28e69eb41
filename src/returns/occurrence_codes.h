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
    Undone,       // a payment made and then returned or reversed: the money came back
    Blocked,      // held by the bank until the company authorizes it: neither paid nor refused
    // The bank refused the movement asked on an item (its kind of movement), which is what
    // it answers when it is sent again an item it already holds: whether the payment
    // stands is to be asked, not read.
    MovementRefused,
    Unknown,      // a code the table does not have
};

enum class OccurrenceLayout { Febraban, Sispag, Multipag, Pagfor, Santander };

// A code's meaning in a layout's table. A code the table does not have is Unknown: it is
// neither a payment nor a refusal, and an item it answers is left to be checked.
CodeMeaning codeMeaning(OccurrenceLayout layout, const QString &code);

// Every code of a layout's table, in its order.
QStringList layoutCodes(OccurrenceLayout layout);

// What an item's codes say together. A return of the money outweighs a payment, a
// payment anything else (the bank states money moved); then a code to be checked, a
// block, a refusal and a scheduling, each before the next: what the bank did not state
// for certain never frees an item for a new payment. Codes that only inform say nothing
// of the payment: the bank took the item in and has not paid it, which is a scheduling,
// never a payment.
enum class ItemAnswer { Paid, Scheduled, Rejected, Blocked, Returned, ToCheck, MovementRefused };

// Blank codes are no codes; an item without any is a refusal.
ItemAnswer itemAnswer(OccurrenceLayout layout, const QStringList &codes);

// The first code of `codes` that has `meaning` in the layout's table; empty when none.
QString firstCodeMeaning(OccurrenceLayout layout, const QStringList &codes, CodeMeaning meaning);

// What the codes of an answer that returned a transfer give as its reason, by the
// layout's own words ("Agência ou conta destinatária do crédito inválida"); empty when
// the layout states none.
QString returnReason(OccurrenceLayout layout, const QStringList &codes);

} // namespace quira::returns
