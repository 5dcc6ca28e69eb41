#pragma once
// A database data set as the rows a report walks: the report moves the data set's own
// cursor, as the original reports moved their queries.

#include "platform/report/data_source.h"

namespace db {
class TDataSet;
}

namespace report {

class DataSetSource : public DataSource {
public:
    explicit DataSetSource(db::TDataSet &dataSet) : m_dataSet(dataSet) {}

    // A closed data set has no records.
    void first() override;
    void next() override;
    bool eof() const override;
    // Amounts come as exact money, dates as dates; null stays null.
    QVariant value(const QString &name) const override;
    QStringList fieldNames() const override;

    db::TDataSet &dataSet() const { return m_dataSet; }

private:
    db::TDataSet &m_dataSet;
};

} // namespace report
