#pragma once
// The step of every run that sends only what was approved: an item whose title needs an
// approval it lacks, or whose destination (its row, the supplier's register, the bank
// register's ISPB) is no longer what was kept when its title was approved, is refused by
// name in the batch's error log, whatever road changed it. The writers' own tests stay
// theirs; this one is the run's, the same for every bank.

#include "src/remittance/remittance_run.h"

namespace quira::remittance {

namespace run_messages {
QString destinoAlterado(const QString &titulo, const QStringList &colunas);
QString semAprovacao(const QString &titulo, const QString &situacao);
} // namespace run_messages

void checkApprovedDestinations(Cursor &items, RemittanceData &data, ItemValidator &validator);

} // namespace quira::remittance
