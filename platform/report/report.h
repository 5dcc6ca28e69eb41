#pragma once
// A band report: page set-up, bands with their elements, the data source it walks, and
// the events its owner binds. prepare() lays every page out; the outputs (preview,
// printer, PDF, pictures) draw the prepared pages.

#include "platform/report/band.h"
#include "platform/report/page_setup.h"
#include "platform/report/prepared_report.h"
#include "platform/report/text_metrics.h"

#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace report {

class DataSource;

class Report {
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    QString name;
    QString title;                 // the document's title (print job, PDF, preview caption)
    PageSetup page;
    bool printIfEmpty = false;     // with an empty data source: print the fixed bands, or nothing
    bool pageHeaderOnFirstPage = true;
    bool pageFooterOnLastPage = true;
    // Its preview offers to write the pages to a file besides printing them.
    bool allowPrintToFile = false;
    // Runs at the start of every prepare(); setting `print` to false gives no pages.
    std::function<void(Report &report, bool &print)> beforePrint;

    // The font of every text element that has none of its own ("Arial" 10 at first;
    // Arial, Courier New and Times New Roman print with the DejaVu faces).
    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    void setFontSize(double points) { m_font.setPointSizeF(points); }

    // The records the report walks; not owned. Without one the report prints its bands
    // once, as for a single record.
    DataSource *dataSource() const { return m_dataSource; }
    void setDataSource(DataSource *source) { m_dataSource = source; }

    // The width every band has: the paper's less the margins, in the design unit (wider
    // once the page turns to landscape).
    double bandWidth() const { return page.contentWidth(); }

    Band *addBand(BandType type, const QString &name, double height);
    Band *band(const QString &name) const;
    // Bands of one kind, in the order they were added.
    std::vector<Band *> bands(BandType type) const;
    const std::vector<std::unique_ptr<Band>> &allBands() const { return m_bands; }

    // The element of that name on any band, or null.
    Element *findElement(const QString &name) const;
    template <class T> T *find(const QString &name) const { return dynamic_cast<T *>(findElement(name)); }

    // Lays out every page. What the events throw travels on.
    PreparedReport prepare();

    // A form built once and filled again for each record it prints: keepDesign() takes
    // note of the report's, bands' and elements' settings and the elements' drawing
    // order as they stand, and restoreDesign() puts them all back, so that each filling
    // starts from the form as designed. Adding or removing a band or element forgets the
    // design kept; restoreDesign() then throws ReportError.
    void keepDesign();
    void restoreDesign();

    // The source an element reads: `own` when it has one apart from the report's, else
    // the report's (as seen while pages are laid out: at the end of a group, the group's
    // last record).
    const DataSource *sourceFor(const DataSource *own) const;

private:
    friend class Band;
    friend class Generator;
    struct Design;
    void forgetDesign();

    QFont m_font;
    DataSource *m_dataSource = nullptr;
    const DataSource *m_view = nullptr;   // set while prepare() runs
    std::vector<std::unique_ptr<Band>> m_bands;
    std::unique_ptr<Design> m_design;
    // What its texts measured in the runs before: a form printed again and again (a
    // boleto for every title) measures its labels once.
    TextMeasures m_measures;
};

// Lets Arial, Courier New and Times New Roman print with the installed DejaVu faces.
// Report's constructor calls it; harmless to call again.
void installFontSubstitutes();

} // namespace report
