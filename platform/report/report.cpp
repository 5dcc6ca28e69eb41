/*
 * Holds a report's bands and answers lookups by name and type. The report owns its bands and hands
 * out plain pointers to them. sourceFor() decides which data source an element reads while pages
 * are laid out.
 */
#include "platform/report/report.h"

#include "platform/report/report_design.h"

#include <QFont>

namespace report {

void installFontSubstitutes()
{
    // The static's initialiser runs on the first call only, so later reports skip the
    // registration.
    static const bool done = [] {
        QFont::insertSubstitutions("Arial", {"DejaVu Sans"});
        QFont::insertSubstitutions("Helvetica", {"DejaVu Sans"});
        QFont::insertSubstitutions("MS Sans Serif", {"DejaVu Sans"});
        QFont::insertSubstitutions("Tahoma", {"DejaVu Sans"});
        QFont::insertSubstitutions("Verdana", {"DejaVu Sans"});
        QFont::insertSubstitutions("Courier New", {"DejaVu Sans Mono"});
        QFont::insertSubstitutions("Courier", {"DejaVu Sans Mono"});
        QFont::insertSubstitutions("Times New Roman", {"DejaVu Serif"});
        return true;
    }();
    (void)done;
}

Report::Report()
{
    installFontSubstitutes();
    m_font = QFont("Arial");
    m_font.setPointSizeF(10);
}

Report::~Report() = default;

Band *Report::addBand(BandType type, const QString &name, double height)
{
    // A kept design lists the bands as they stood, so a new band drops it.
    forgetDesign();
    m_bands.push_back(std::make_unique<Band>(this, type, name, height));
    return m_bands.back().get();
}

Band *Report::band(const QString &name) const
{
    for (const auto &b : m_bands)
        if (b->name().compare(name, Qt::CaseInsensitive) == 0)
            return b.get();
    return nullptr;
}

std::vector<Band *> Report::bands(BandType type) const
{
    std::vector<Band *> found;
    for (const auto &b : m_bands)
        if (b->type() == type)
            found.push_back(b.get());
    return found;
}

Element *Report::findElement(const QString &name) const
{
    const QString folded = Band::foldedName(name);
    for (const auto &b : m_bands)
        if (Element *e = b->elementByFoldedName(folded))
            return e;
    return nullptr;
}

const DataSource *Report::sourceFor(const DataSource *own) const
{
    // An element bound to the report's own source counts as having none, so it too follows m_view
    // when that is set.
    if (own && own != m_dataSource)
        return own;
    return m_view ? m_view : m_dataSource;
}

} // namespace report
