#pragma once
// The printed list of the accounting inconsistencies that a failed posting left: company
// and period in the header, one line per inconsistency with its whole description.

#include "platform/report/dataset_source.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report.h"
#include "platform/report/text_elements.h"

#include <functional>

namespace db {
class TDataSet;
}

namespace quira::framework {

class RelatorioInconsistencia {
public:
    // `dados`: the rows of QUIRA_FIS.INCONSISTENCIA_CONTABILIZACAO, with DESCRICAO_ERRO.
    explicit RelatorioInconsistencia(db::TDataSet &dados);
    RelatorioInconsistencia(const RelatorioInconsistencia &) = delete;
    RelatorioInconsistencia &operator=(const RelatorioInconsistencia &) = delete;

    report::Report Relatorio;
    report::DataSetSource Q_Relatorio;
    report::Label *pplbEmpresa;
    report::Label *pplbPeriodo;
    // Runs at the start of every run, before any page is laid out.
    std::function<void()> BeforePrint;

    report::PreparedReport Prepara();
    // Straight to the default printer, no dialog.
    void Print();

private:
    db::TDataSet &m_dados;
};

} // namespace quira::framework
