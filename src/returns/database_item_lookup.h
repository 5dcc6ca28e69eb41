#pragma once
// Payment items looked up on the shared connection. Each kind of lookup keeps its query
// for the read, opened again with each detail's reference, so a long return does not
// translate and set up the same statement once a line.

#include "src/returns/return_context.h"

#include <memory>

namespace db {
class TQuery;
}

namespace quira::returns {

class DatabaseItemLookup : public ItemLookup {
public:
    explicit DatabaseItemLookup(QString databaseName = QStringLiteral("Data_Base"));
    ~DatabaseItemLookup() override;
    std::optional<FoundItem> electronicItem(double sequencial) override;
    std::optional<FoundItem> transferItem(double sequencial) override;
    std::optional<qint64> modalityByTrackingCode(const QString &codigoRastreamento) override;

private:
    db::TQuery &reopened(std::unique_ptr<db::TQuery> &slot, const char *sql);

    QString m_databaseName;
    std::unique_ptr<db::TQuery> m_electronic, m_transfer, m_tracking;
};

} // namespace quira::returns
