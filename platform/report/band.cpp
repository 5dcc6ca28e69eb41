#include "platform/report/band.h"

#include "platform/report/data_source.h"
#include "platform/report/report.h"

#include <algorithm>

namespace report {

Band::Band(Report *report, BandType type, const QString &name, double h)
    : height(h), m_report(report), m_type(type), m_name(name) {}

Band::~Band() = default;

Element *Band::element(const QString &name) const
{
    for (const auto &e : m_elements)
        if (e->name().compare(name, Qt::CaseInsensitive) == 0)
            return e.get();
    return nullptr;
}

void Band::remove(Element *element)
{
    std::erase_if(m_elements, [element](const auto &e) { return e.get() == element; });
}

double Band::contentRight() const
{
    double right = 0;
    for (const auto &e : m_elements)
        right = std::max(right, e->right());
    return right;
}

void Band::moveElement(Element *element, bool toFront)
{
    auto it = std::find_if(m_elements.begin(), m_elements.end(),
                           [element](const auto &e) { return e.get() == element; });
    if (it == m_elements.end())
        return;
    std::unique_ptr<Element> held = std::move(*it);
    m_elements.erase(it);
    if (toFront)
        m_elements.push_back(std::move(held));
    else
        m_elements.insert(m_elements.begin(), std::move(held));
}

QVariant Band::groupValue() const
{
    if (groupExpression)
        return groupExpression();
    const DataSource *source = m_report->dataSource();
    return source && !source->eof() ? source->value(groupField) : QVariant();
}

} // namespace report
