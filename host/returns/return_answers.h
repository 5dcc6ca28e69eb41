#pragma once
// The answers a return's grid holds, as processing reads them: for each item the grid
// names, the one answer that decides it.

#include <QDate>
#include <QString>
#include <vector>

namespace db {
class TDataSet;
}

namespace host {

enum class AnswerKind { Paid, Refused, Returned, Pending };

struct ItemAnswer {
    AnswerKind kind = AnswerKind::Pending;
    int rank = 0;          // the lower decides an item answered more than once
    bool transfer = false; // a transfer between the company's accounts, else a title's item
    qint64 item = 0;       // the item's key, as the remittance wrote it for its reference
    qint64 modality = 0;   // the grid's modality row, 0 when it gives none
    QDate date;            // paid on
    double amount = 0;     // paid
    QString reference;     // the bank's own reference of the sending
};

// `scheduling`: the file confirms a scheduling, and its "OK" says the bank took the item,
// not that it paid it. `unidentified` counts the rows that name no item.
std::vector<ItemAnswer> decidingAnswers(db::TDataSet &grid, bool scheduling, int &unidentified);

} // namespace host
