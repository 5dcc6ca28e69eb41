#pragma once
// Position tables of the files whose bank publishes no layout here: every record of
// HSBC's file, and the fields of Santander's file that depart from FEBRABAN's, as the
// banks' record descriptions this system follows lay them out. Written apart from the
// writers' record tables: positions, kinds and fixed values only.

#include "tests/remittance/febraban_layouts.h"

#include <QByteArray>
#include <QStringList>

namespace quira::remittance::testing {

// The faults of every record of an HSBC file, one line each.
QStringList hsbcLayoutFaults(const QByteArray &file);
// The table of one record of an HSBC file, by its lot's launch form; null for a record
// it does not have.
const Layout *hsbcTableOf(const QByteArray &line, const QByteArray &lotForm);

// The faults of the Santander fields FEBRABAN's tables do not give.
QStringList santanderOwnFieldFaults(const QByteArray &file);

} // namespace quira::remittance::testing
