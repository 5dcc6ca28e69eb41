/*
 * Lays a report out as pages of positioned drawing items. Generator::run fills a State with the
 * page measures, the enabled bands and the aggregates, then walks the data source once, closing
 * and opening groups as their values change and printing the record bands. Body bands go through
 * printBand, which moves y down the page and breaks pages; headers and footers go through
 * placeFrameBand at places the page fixes. A RecordView stands between the bands and the source,
 * so that a group footer can still read the record before the cursor. Page totals are filled in
 * last, once the number of pages is known.
 */
#include "platform/report/generator.h"

#include "platform/report/data_source.h"
#include "platform/report/report.h"
#include "platform/report/text_elements.h"
#include "platform/rtl/clock.h"

#include <QHash>
#include <algorithm>
#include <memory>

namespace report {

namespace {

// The report's data source as the bands see it: live, or held on the last record of a
// group once the cursor has gone past it (a dataset at its end still shows its last
// record, and a group footer speaks of the group that ends).
class RecordView : public DataSource {
public:
    explicit RecordView(DataSource *source) : m_source(source) {}
    void first() override { m_held = false; m_source->first(); }
    void next() override { m_held = false; m_source->next(); }
    // While held there is a record to show, even when the source itself is at its end.
    bool eof() const override { return m_held ? false : m_source->eof(); }
    QVariant value(const QString &name) const override
    {
        // Names are upper-cased here and in snapshot(), which makes the held lookup ignore case.
        return m_held ? m_values.value(name.toUpper()) : m_source->value(name);
    }
    QStringList fieldNames() const override { return m_source->fieldNames(); }

    // Must run before the source moves on, since the values are read from its current record;
    // run() calls it after printing each record.
    void snapshot()
    {
        m_values.clear();
        for (const QString &field : m_source->fieldNames())
            m_values.insert(field.toUpper(), m_source->value(field));
    }
    void hold(bool held) { m_held = held; }

private:
    DataSource *m_source;
    QHash<QString, QVariant> m_values;
    bool m_held = false;
};

// Two nulls belong to the same group; a null and a value never do.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() != b.isNull())
        return false;
    return a.isNull() || a == b;
}

// The lists are made once the report's beforePrint has run, so that callback can still switch
// bands on or off. A band disabled later is caught by wantsPrint.
std::vector<Band *> enabledBands(const Report &report, BandType type)
{
    std::vector<Band *> found = report.bands(type);
    std::erase_if(found, [](Band *b) { return !b->enabled; });
    return found;
}

} // namespace

// The working state of one run. Positions and heights are in millimetres on the paper, while the
// bands and elements keep design units; k converts between them.
struct Generator::State {
    Report &report;
    PreparedReport out;
    RenderContext context;
    double k = 1;                 // millimetres per design unit
    QSizeF paperMm;
    double leftMm = 0, topMm = 0, bottomMm = 0;   // content area
    // The sum of the page footers' design heights, kept free at the foot of every page, including
    // a last page that prints no footer.
    double footerReserveMm = 0;
    double y = 0;                 // millimetres from the paper's top
    double bodyTop = 0;           // where the first band after the headers went
    std::vector<Band *> pageHeaders, columnHeaders, pageFooters, groupHeaders, details, subDetails;
    std::vector<Aggregate *> aggregates;
    std::vector<QVariant> groupValues;

    explicit State(Report &r) : report(r) {}

    double limit() const { return bottomMm - footerReserveMm; }
    Page &page() { return out.pages.last(); }

    // Height in millimetres the band takes this time (elements that stretch, and those
    // they move down, push it down, keeping the space the design leaves under them).
    double bandHeightMm(const Band &band) const
    {
        double h = band.height;
        for (const auto &e : band.elements()) {
            if (!e->visible)
                continue;
            const double printed = e->printedHeight(context);
            const double shift = e->printedShift(context);
            // With a band 20 high, an element at top 2 designed 5 high and printing 12 high needs
            // 2 + 12 plus the 13 units under it, so the band becomes 27 high.
            if (printed > e->height || shift > 0)
                h = std::max(h, e->top + shift + printed + std::max(0.0, band.height - e->bottom()));
        }
        return h * k;
    }

    // The items come out in drawing order with page coordinates. The background goes first, or it
    // would cover the elements, and it spans the whole content width.
    QList<PageItem> renderBand(const Band &band, double topMm, double heightMm) const
    {
        QList<PageItem> items;
        if (band.color.isValid()) {
            PageItem fill;
            fill.kind = PageItem::Kind::Rectangle;
            fill.rect = QRectF(leftMm, topMm, context.bandWidth * k, heightMm);
            fill.penStyle = Qt::NoPen;
            fill.fill = band.color;
            items.append(fill);
        }
        for (const auto &e : band.elements())
            if (e->visible)
                e->render(context, QPointF(leftMm, topMm + e->printedShift(context) * k), items);
        return items;
    }

    // Called only after the band has been rendered, so the total is printed before it is cleared.
    // A band left out by beforePrint does not get here, and its sums run on.
    void afterPrinted(const Band &band)
    {
        for (const auto &e : band.elements())
            if (auto *sum = dynamic_cast<Aggregate *>(e.get()); sum && sum->resetAfterPrint)
                sum->reset();
    }

    // Runs the callback, which may change the band's elements, so it has to come before the band
    // is measured and only once for each printing.
    bool wantsPrint(Band &band)
    {
        if (!band.enabled)
            return false;
        bool print = true;
        if (band.beforePrint)
            band.beforePrint(band, print);
        return print;
    }

    // A band of the page's frame (header or footer): placed where the page puts it.
    void placeFrameBand(Band &band, double atMm)
    {
        if (!wantsPrint(band))
            return;
        const double h = bandHeightMm(band);
        page().items.append(renderBand(band, atMm, h));
        afterPrinted(band);
        // Headers push the body down; footers leave y alone because their place is worked out from
        // the page's bottom.
        if (band.type() == BandType::PageHeader || band.type() == BandType::ColumnHeader)
            y = atMm + h;
    }

    void startPage()
    {
        Page p;
        p.sizeMm = paperMm;
        out.pages.append(p);
        // Set before any header is rendered, as elements read the page number from the context.
        context.pageNumber = int(out.pages.size());
        y = topMm;
        if (context.pageNumber > 1 || report.pageHeaderOnFirstPage)
            for (Band *b : pageHeaders)
                placeFrameBand(*b, y);
        // On the first page the column headers wait for run(), which places them under the title
        // bands.
        if (context.pageNumber > 1)
            placeColumnHeaders();
        // printBand compares y with this to tell whether the page already holds a body band.
        bodyTop = y;
    }

    void placeColumnHeaders()
    {
        for (Band *b : columnHeaders)
            placeFrameBand(*b, y);
        bodyTop = y;
    }

    void finishPage(bool last)
    {
        if (last && !report.pageFooterOnLastPage)
            return;
        double at = bottomMm - footerReserveMm;
        for (Band *b : pageFooters) {
            const double h = b->height * k;
            placeFrameBand(*b, at);
            // Advances by the design height even when the footer is left out, so the footers after
            // it keep their places.
            at += h;
        }
    }

    void newPage()
    {
        finishPage(false);
        startPage();
    }

    // A band of the body: on this page when it fits, else on the next; one taller than a
    // whole page is cut between its lines and goes on over the following pages.
    void printBand(Band &band)
    {
        if (!wantsPrint(band))
            return;
        const double h = bandHeightMm(band);
        // The 0.001 mm absorbs floating-point error. Where nothing stands below the headers yet, a
        // new page would offer no more room, so the band starts here and is cut instead.
        if (y + h > limit() + 0.001 && y > bodyTop + 0.001)
            newPage();
        QList<PageItem> items = renderBand(band, y, h);
        double bandBottom = y + h;
        while (bandBottom > limit() + 0.001) {
            QList<PageItem> here, later;
            for (const PageItem &item : items) {
                // Text, images and lines move on whole once their bottom passes the limit. Other
                // items stay on the page where they begin and are trimmed at the limit.
                const bool movable = item.kind == PageItem::Kind::Text || item.kind == PageItem::Kind::Image
                                     || item.kind == PageItem::Kind::Line;
                const bool crosses = movable ? item.rect.bottom() > limit() + 0.001 : item.rect.top() >= limit();
                (crosses ? later : here).append(item);
                if (!crosses && !movable && here.last().rect.bottom() > limit())
                    here.last().rect.setBottom(limit());
            }
            // Without this check, an item taller than a page would be carried from page to page
            // for ever.
            if (later.isEmpty() || (here.isEmpty() && y <= bodyTop + 0.001)) {
                // Nothing can move on (or nothing would stay): it prints as it stands.
                break;
            }
            // Has to come before newPage(), after which page() means the next page.
            page().items.append(here);
            // Starting from the limit keeps the gap above items that lie wholly below it. With a
            // limit of 270, a band ending at 300, the first carried item at 268 and the new page's
            // y at 30, the shift is -238 and the band now ends at 62.
            double firstTop = limit();
            for (const PageItem &item : later)
                firstTop = std::min(firstTop, item.rect.top());
            newPage();
            const double shift = y - firstTop;
            for (PageItem &item : later)
                item.rect.translate(0, shift);
            bandBottom += shift;
            items = later;
        }
        page().items.append(items);
        y = std::max(y, bandBottom);
        afterPrinted(band);
    }

    // Adds the current record only to aggregates fed by this source, so walking sub-detail rows
    // leaves the sums over the main records alone.
    void accumulate(const DataSource *source)
    {
        for (Aggregate *a : aggregates) {
            if (a->effectiveSource(report) == source)
                a->accumulate(*report.sourceFor(a->dataSource));
        }
    }

    void printRecord()
    {
        for (Band *b : details)
            printBand(*b);
        for (Band *sub : subDetails) {
            // Checked before the rows are walked, as a disabled band's rows would otherwise still
            // be added to the aggregates.
            if (!sub->enabled)
                continue;
            if (!sub->dataSource) {
                printBand(*sub);
                continue;
            }
            for (sub->dataSource->first(); !sub->dataSource->eof(); sub->dataSource->next()) {
                // Comes before printing, so a running total in the band includes the row it stands
                // on.
                accumulate(sub->dataSource);
                printBand(*sub);
            }
        }
    }

    // Prints footers from the innermost group out to `from`: with three groups and from 1, those
    // of groups 2 and 1. The condition tests i before lowering it, so the unsigned index also
    // stops correctly at 0.
    void closeGroups(size_t from)
    {
        for (size_t i = groupHeaders.size(); i-- > from;)
            if (Band *footer = groupHeaders[i]->groupFooter; footer)
                printBand(*footer);
    }
};

Generator::Generator(Report &report) : m_report(report) {}
Generator::~Generator() = default;

PreparedReport Generator::run()
{
    State s(m_report);
    s.out.title = m_report.title;
    s.out.allowPrintToFile = m_report.allowPrintToFile;
    // The callback runs before the data source, page setup and bands are read, so its changes
    // count for this run. Refusing gives a result without pages.
    bool print = true;
    if (m_report.beforePrint)
        m_report.beforePrint(m_report, print);
    if (!print)
        return s.out;

    DataSource *source = m_report.dataSource();
    std::unique_ptr<RecordView> view;
    if (source) {
        view = std::make_unique<RecordView>(source);
        view->first();
        if (view->eof() && !m_report.printIfEmpty)
            return s.out;
    }
    // Declared after the view, so it is destroyed first: the report lets go of the pointer before
    // the view dies, even when a callback throws.
    struct ViewGuard {
        Report &r;
        ~ViewGuard() { r.m_view = nullptr; }
    } guard{m_report};
    m_report.m_view = view.get();

    const PageSetup &setup = m_report.page;
    s.k = toMillimetres(1, setup.unit);
    s.paperMm = setup.paperSizeMm();
    const QMarginsF margins = setup.marginsMm();
    s.leftMm = margins.left();
    s.topMm = margins.top();
    s.bottomMm = s.paperMm.height() - margins.bottom();
    s.context.report = &m_report;
    s.context.printedAt = rtl::Clock::workstationNow();
    s.context.mmPerUnit = s.k;
    s.context.bandWidth = setup.contentWidth();
    s.context.measures = &m_report.m_measures;
    s.pageHeaders = enabledBands(m_report, BandType::PageHeader);
    s.columnHeaders = enabledBands(m_report, BandType::ColumnHeader);
    s.pageFooters = enabledBands(m_report, BandType::PageFooter);
    s.groupHeaders = enabledBands(m_report, BandType::GroupHeader);
    s.details = enabledBands(m_report, BandType::Detail);
    s.subDetails = enabledBands(m_report, BandType::SubDetail);
    for (Band *f : s.pageFooters)
        s.footerReserveMm += f->height * s.k;
    for (const auto &b : m_report.allBands()) {
        for (const auto &e : b->elements())
            if (auto *a = dynamic_cast<Aggregate *>(e.get())) {
                // Clears what an earlier run left behind, before the first page prints anything.
                a->reset();
                s.aggregates.push_back(a);
            }
    }

    s.startPage();
    for (Band *t : enabledBands(m_report, BandType::Title))
        s.printBand(*t);
    s.placeColumnHeaders();

    // Without a data source the record bands print once.
    if (!source) {
        s.printRecord();
    } else {
        bool firstRecord = true;
        s.groupValues.assign(s.groupHeaders.size(), QVariant());
        while (!source->eof()) {
            std::vector<QVariant> values;
            for (Band *g : s.groupHeaders)
                values.push_back(g->groupValue());
            // The index of the outermost group that changed; values.size() means none did, and 0
            // opens them all for the first record. If only the second of two groups changes, this
            // is 1; if the first does, the second starts again too, even with an equal value.
            size_t changed = firstRecord ? 0 : values.size();
            for (size_t i = 0; !firstRecord && i < values.size(); ++i)
                if (!sameValue(values[i], s.groupValues[i])) { changed = i; break; }
            if (!firstRecord && changed < values.size()) {
                // The cursor already stands on the new group's first record, so the footers are
                // given the snapshot of the one before.
                view->hold(true);
                s.closeGroups(changed);
                view->hold(false);
            }
            for (size_t i = changed; i < s.groupHeaders.size(); ++i)
                s.printBand(*s.groupHeaders[i]);
            s.groupValues = values;
            firstRecord = false;
            // After the old groups' footers, so that this record stays out of their totals, and
            // before the record's own bands, so that it counts in theirs.
            s.accumulate(source);
            s.printRecord();
            view->snapshot();
            source->next();
        }
        if (!firstRecord) {
            // Not released afterwards: the summary and the last page's footer also see the last
            // record.
            view->hold(true);
            s.closeGroups(0);
        }
    }
    for (Band *b : enabledBands(m_report, BandType::Summary))
        s.printBand(*b);
    s.finishPage(true);

    // The count is known only now that no page can be added. An item flagged pageCount gets it at
    // the end of its text, "1 / " becoming "1 / 12" in a report of twelve pages.
    const QString count = QString::number(s.out.pageCount());
    for (Page &p : s.out.pages)
        for (PageItem &item : p.items)
            if (item.pageCount)
                item.text += count;
    return s.out;
}

PreparedReport Report::prepare()
{
    return Generator(*this).run();
}

} // namespace report
