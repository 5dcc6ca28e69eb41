// A report's design kept and put back: a form built once (six hundred elements for a
// boleto) is filled again for every title instead of being built again.

#include "platform/report/report_design.h"

#include "platform/report/report_error.h"

namespace report {

void Report::keepDesign()
{
    auto design = std::make_unique<Design>(Design{name, title, page, printIfEmpty, pageHeaderOnFirstPage,
                                                  pageFooterOnLastPage, allowPrintToFile, m_font, {}});
    for (const auto &b : m_bands) {
        Design::Kept kept{b.get(), b->enabled, b->height, b->color, {}, {}};
        for (const auto &e : b->m_elements) {
            kept.place.insert(e.get(), qsizetype(kept.elements.size()));
            kept.elements.emplace_back(e.get(), e->copy());
        }
        design->bands.push_back(std::move(kept));
    }
    m_design = std::move(design);
}

void Report::restoreDesign()
{
    if (!m_design)
        throw ReportError(QStringLiteral("O relatório não tem um desenho guardado para restaurar."));
    const Design &d = *m_design;
    name = d.name;
    title = d.title;
    page = d.page;
    printIfEmpty = d.printIfEmpty;
    pageHeaderOnFirstPage = d.pageHeaderOnFirstPage;
    pageFooterOnLastPage = d.pageFooterOnLastPage;
    allowPrintToFile = d.allowPrintToFile;
    m_font = d.font;
    for (const Design::Kept &kept : d.bands) {
        Band &b = *kept.band;
        b.enabled = kept.enabled;
        b.height = kept.height;
        b.color = kept.color;
        // The same elements, each back at its place (bringToFront() and sendToBack() move
        // them while a form is filled).
        std::vector<std::unique_ptr<Element>> ordered(b.m_elements.size());
        for (auto &e : b.m_elements)
            ordered[kept.place.value(e.get())] = std::move(e);
        b.m_elements = std::move(ordered);
        for (const auto &[element, copy] : kept.elements)
            element->restore(*copy);
    }
}

void Report::forgetDesign()
{
    m_design.reset();
}

} // namespace report
