#pragma once
// A boleto data set as the host's print dialog gives it, in memory: its columns, and
// rows built from one typical title with what a test changes.

#include "platform/db/mem_table.h"

#include <QDate>
#include <QMap>
#include <QVariant>

namespace quira::printing::test {

using BoletoValues = QMap<QString, QVariant>;

// The typical title: customer 100 of Londrina, 1234.50 due 31/12/2026.
BoletoValues typicalBoleto(qint64 sequencialTituloReceber);

class BoletoRows : public db::TMemTable {
public:
    BoletoRows();
    void add(const BoletoValues &values);
};

} // namespace quira::printing::test
