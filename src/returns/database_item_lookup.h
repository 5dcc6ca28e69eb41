#pragma once
// Payment items looked up on the shared connection. Each kind of lookup keeps its query
// for the read, opened again with each detail's reference, so a long return does not
// translate and set up the same statement once a line.

#include "src/returns/return_context.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace db {
class TQuery;
}

namespace quira::returns {

class DatabaseItemLookup : public ItemLookup {
public:
    explicit DatabaseItemLookup(QString databaseName = QStringLiteral("Data_Base"));
    ~DatabaseItemLookup() override;
    void forBank(int codigoBanco) override;
    std::optional<FoundItem> electronicItem(double sequencial) override;
    // Reads the items in groups, a statement for many; a number it cannot answer for as
    // the statement of one would (not a whole number, a failed read) is asked alone.
    void expectElectronicItems(const std::vector<double> &sequenciais) override;
    std::optional<FoundItem> transferItem(double sequencial) override;
    void expectTransferItems(const std::vector<double> &sequenciais) override;
    std::optional<qint64> modalityByTrackingCode(const QString &codigoRastreamento) override;

private:
    // The numbers of one kind of item read ahead, and the items found among them.
    struct ReadAhead {
        QString (*sql)(bool anyBank) = nullptr;
        std::function<FoundItem(db::TQuery &)> row;
        std::unique_ptr<db::TQuery> group;
        std::unordered_set<qint64> asked;
        std::unordered_map<qint64, FoundItem> found;
    };

    db::TQuery &reopened(std::unique_ptr<db::TQuery> &slot, QString (*sql)(bool anyBank));
    void expectItems(ReadAhead &ahead, const std::vector<double> &sequenciais);
    static std::optional<std::optional<FoundItem>> readAhead(const ReadAhead &ahead, double sequencial);

    QString m_databaseName;
    // The bank whose return is read; 0: a file that names none, read for any bank.
    int m_bank = 0;
    std::unique_ptr<db::TQuery> m_electronic, m_transfer, m_tracking;
    ReadAhead m_electronicAhead, m_transferAhead;
};

} // namespace quira::returns
