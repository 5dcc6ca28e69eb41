#pragma once
// TF_Relatorio_Log_Remessa_Pagfor: the remittance error log as an A4 band report, with
// the batch's company, number and payment date under the title, one detail per log row.
// Its title names the bank of the batch's paying account: the log of a remittance to
// Itaú, Santander, Real or Banco do Brasil is not a Pag-For one.

#include "src/remittance/host_contexts.h"

#include "platform/report/report.h"

#include <QImage>
#include <memory>

namespace report {
class DataSource;
class MemoryDataSource;
}
class QWidget;

namespace quira::remittance {

class TF_Relatorio_Log_Remessa_Pagfor {
public:
    // `rows` has the columns of Q_Relatorio (not owned); `logo` is the current company's,
    // a null image leaving its place empty; `codigoBanco` the paying account's bank.
    TF_Relatorio_Log_Remessa_Pagfor(const LogReportLabels &labels, report::DataSource &rows,
                                    const QImage &logo = QImage(), int codigoBanco = 237);
    report::Report &report() { return m_report; }

private:
    report::Report m_report;
};

// "Inconsistências Arquivo Remessa " and the bank's remittance: "Pag-For" for Bradesco
// and any bank without a name of its own here.
QString logReportTitle(int codigoBanco);

// The bank of the paying account of the run's batch; 0 when the batch has none.
int logReportBank(const LogKey &key, const QString &databaseName = QStringLiteral("Data_Base"));

// Q_Relatorio: the run's log rows, each with its title's number and supplier's name.
std::unique_ptr<report::MemoryDataSource> Q_Relatorio(const LogKey &key,
                                                      const QString &databaseName = QStringLiteral("Data_Base"));

// The gate's report for the host: read the run's rows, show the preview modally.
class BandLogReport : public LogReport {
public:
    explicit BandLogReport(QWidget *owner) : m_owner(owner) {}
    void preview(const LogReportLabels &labels, const LogKey &key) override;

private:
    QWidget *m_owner;
};

} // namespace quira::remittance
