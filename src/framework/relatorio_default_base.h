#pragma once
// What the two base reports share: a band report laid out in screen pixels on A4
// portrait with 10 mm margins; the page header with the company logo and the title;
// the page footer with the product line, the issue date and time and the page number;
// the logo read at most once per report; preview, printing and the walk of a data set
// that leaves its cursor and its grids as they were.

#include "platform/report/dataset_source.h"
#include "platform/report/graphic_elements.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report.h"
#include "platform/report/text_elements.h"

#include <memory>

class QWidget;

namespace db {
class TDataSet;
}

namespace quira::framework {

// Lays the report out over the data set it walks (null: none), leaving the data set's
// current record and the grids on it as they were.
report::PreparedReport PreparaSobre(report::Report &relatorio, db::TDataSet *dataSet);

class RelatorioDefaultBase {
public:
    virtual ~RelatorioDefaultBase();
    RelatorioDefaultBase(const RelatorioDefaultBase &) = delete;
    RelatorioDefaultBase &operator=(const RelatorioDefaultBase &) = delete;

    report::Report Relatorio;
    report::Band *QRBand2;          // page header
    report::Image *QRImage1;        // company logo
    report::Label *QRLabel1;        // title
    report::Band *QRBand4;          // page footer
    report::Label *QRLabel4;        // product line
    report::Label *QRLabel5;        // "Emissão:"
    report::SystemField *QRSysData1;
    report::Label *QRLabel6;        // "Página:"
    report::SystemField *QRSysData2;

    // The current company's logo into QRImage1, once: later calls leave the picture
    // alone, and an unreadable logo leaves it empty.
    void CarregaLogotipo();
    bool LogotipoCarregado() const { return m_logotipoCarregado; }

    // The data set the report walks (null: none).
    void SetDataSet(db::TDataSet *dataSet);
    db::TDataSet *DataSet() const { return m_dataSet; }

    // Turns the page to landscape and moves the footer's issue and page items to the
    // right by the width the page gains.
    void ViraPaisagem();
    bool Paisagem() const { return Relatorio.page.orientation == report::Orientation::Landscape; }

    // Every page, the events run; the data set's current record is back in place after.
    report::PreparedReport Prepara();
    // The preview window, maximised, the whole page in view.
    void Preview(QWidget *parent = nullptr);
    // Straight to the default printer.
    void Print();

    // What the footer items move by when the page turns to landscape.
    static constexpr double kDeslocamentoPaisagem = 328;

protected:
    RelatorioDefaultBase();
    // Runs at the start of every run of the report; descendants call the base.
    virtual void BeforePrint(bool &PrintReport);

private:
    db::TDataSet *m_dataSet = nullptr;
    std::unique_ptr<report::DataSetSource> m_source;
    bool m_logotipoCarregado = false;
};

} // namespace quira::framework
