#pragma once
// What a record of a CNAB 240 file reads: the batch, the paying account, the current lot
// and item, the item's amounts, the clock of the run and the running counts the
// trailers state. Every CNAB 240 writer builds its record tables over this one context.

#include "src/remittance/amount_adjustment.h"
#include "src/remittance/host_contexts.h"
#include "src/remittance/row.h"

#include "platform/records/record.h"

#include <QStringList>
#include <QTime>

namespace quira::remittance::cnab240 {

struct Cnab240Record {
    QString bank;                    // positions 1-3 of every record
    const Row *parameter = nullptr;  // Q_Parametro
    const Row *payment = nullptr;    // Q_Pagamento
    const Row *item = nullptr;       // Q_Arquivo's current item
    const Lot *lot = nullptr;
    int sequence = 0;                // of the record within its lot
    Adjustment adjustment;
    rtl::Currency paid;              // VALOR_BRUTO
    rtl::Currency document;          // paid - charges + deductions
    QDate today;
    QTime now;
    QString paymentDate;             // the batch's DATA_PAGAMENTO, "DDMMYYYY" as written
    // The item's MODALIDADE_PAGAMENTO, read once an item by a writer whose fields ask it
    // again and again.
    QString itemModality;
    // Lot and file trailers.
    double lotRecords = 0;
    rtl::Currency lotAmount;
    // What a lot's trailer sums beside its total, as the lot's details state them: the
    // principals of its taxes, their other entities' share (an IPVA's discount), their
    // charges or those of its slips.
    rtl::Currency lotPrincipal;
    rtl::Currency lotOthers;
    rtl::Currency lotCharges;
    QString marker;                  // kind of the last detail written
    int qtdeLotes = 0;
    double qtdeRegistrosArquivo = 0;
    // While an item is checked, the amounts that came out below zero, by name.
    QStringList *negatives = nullptr;
    // While an item is checked, what else the bank would refuse in its records (a date
    // they must state and the item lacks, a slip's code that fails its check digits), as
    // the log's messages.
    QStringList *refusals = nullptr;

    QString modality() const { return lot ? lot->modalidade : QString(); }
};

using Cnab240Table = records::ComposedRecord<Cnab240Record>;

} // namespace quira::remittance::cnab240
