#pragma once
// Payment items looked up on the shared connection, one short-lived query per detail.

#include "src/returns/return_context.h"

namespace quira::returns {

class DatabaseItemLookup : public ItemLookup {
public:
    explicit DatabaseItemLookup(QString databaseName = QStringLiteral("Data_Base"));
    std::optional<FoundItem> electronicItem(double sequencial) override;
    std::optional<FoundItem> transferItem(double sequencial) override;
    std::optional<qint64> modalityByTrackingCode(const QString &codigoRastreamento) override;

private:
    QString m_databaseName;
};

} // namespace quira::returns
