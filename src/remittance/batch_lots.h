#pragma once
// The items of each lot taken from the rows the batch's items query already fetched,
// rather than from the items query run again for every lot: the lot's rows are the
// batch's rows whose FINALIDADE_DOC and MODALIDADE_PAGAMENTO are the lot's, in the
// batch's order, and the lot's count (QTD_PAGAMENTOS) and total (VALOR_TOTAL) are
// summed over them, as the items query computes them over the rows it gives.

#include "src/remittance/host_contexts.h"

#include <QByteArray>
#include <vector>

namespace db {
class TQuery;
}

namespace quira::remittance {

// A row of a lot: the batch's row as it stands, with the lot's count and total.
class LotRow : public Row {
public:
    LotRow(const Row &batchRow, qint64 count, const std::optional<rtl::Currency> &total)
        : m_row(batchRow), m_count(count), m_total(total)
    {
    }
    QVariant value(const QString &column) const override;
    bool isNull(const QString &column) const override;
    QString text(const QString &column) const override;
    void textInto(const QString &column, QString &out) const override;
    bool plainTextWithin(const QString &column, int width) const override;
    rtl::Currency money(const QString &column) const override;
    qint64 integer(const QString &column) const override;
    QDate date(const QString &column) const override;

private:
    bool lotColumn(const QString &column) const;
    const Row &m_row;
    qint64 m_count;
    std::optional<rtl::Currency> m_total;  // none when no item of the lot has an amount
};

// The rows of one lot, by their place among the batch's rows.
class LotCursor : public Cursor {
public:
    LotCursor(db::TQuery &batch, const Row &batchRow, const std::vector<int> &recNos,
              const std::optional<rtl::Currency> &total)
        : m_batch(batch), m_recNos(recNos), m_row(batchRow, qint64(recNos.size()), total)
    {
    }
    bool isEmpty() const override { return m_recNos.empty(); }
    void first() override;
    bool eof() const override { return m_at >= m_recNos.size(); }
    void next() override;
    const Row &current() const override { return m_row; }

private:
    void move();
    db::TQuery &m_batch;
    const std::vector<int> &m_recNos;
    size_t m_at = 0;
    LotRow m_row;
};

class BatchLots {
public:
    // Sorts the rows of `batch` (open on the batch's items, `row` its current row) into
    // lots, fetching them all. False, with nothing kept, when a row holds either key as
    // anything but a fetched text or a null: only the database's own comparison can say
    // which lot such a row is in.
    bool group(db::TQuery &batch, const Row &row);
    void clear();
    bool ready() const { return m_ready; }
    int rows() const { return m_rows; }
    // The lot's rows among those grouped; the cursor lives until the next call.
    Cursor &open(db::TQuery &batch, const Row &row, const Lot &lot);

private:
    struct Group {
        QByteArray finalidade;
        QByteArray modalidade;
        std::vector<int> recNos;
        std::optional<rtl::Currency> total;
    };
    std::vector<Group> m_groups;
    int m_rows = 0;
    bool m_ready = false;
    std::vector<int> m_none;
    std::optional<LotCursor> m_cursor;
};

} // namespace quira::remittance
