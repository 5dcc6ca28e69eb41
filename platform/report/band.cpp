/*
 * Keeps a band's elements in order, finds them by name regardless of case, and gives the band's
 * group value. Lookups use a map from folded name to element, built on the first search and
 * rebuilt on the next one after keep or remove clears m_indexed.
 */
#include "platform/report/band.h"

#include "platform/report/data_source.h"
#include "platform/report/report.h"

#include <algorithm>

namespace report {

Band::Band(Report *report, BandType type, const QString &name, double h)
    : height(h), m_report(report), m_type(type), m_name(name) {}

Band::~Band() = default;

// Plain ASCII lowered at once (every name a form gives), anything else case folded.
QString Band::foldedName(const QString &name)
{
    QString folded(name.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(folded.data());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        // One character outside ASCII sends the whole name through Qt's folding; for plain ASCII
        // both paths give the same key.
        if (c >= 0x80)
            return name.toCaseFolded();
        out[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    }
    return folded;
}

Element *Band::element(const QString &name) const
{
    return elementByFoldedName(foldedName(name));
}

void Band::index() const
{
    m_byName.clear();
    m_byName.reserve(qsizetype(m_elements.size()));
    for (const auto &e : m_elements) {
        const QString key = foldedName(e->name());
        // A null entry marks a name shared by several elements; a third one finds it null and
        // leaves it so.
        const auto found = m_byName.constFind(key);
        if (found == m_byName.cend())
            m_byName.insert(key, e.get());
        else if (*found)
            m_byName.insert(key, nullptr);
    }
    m_indexed = true;
}

Element *Band::elementByFoldedName(const QString &folded) const
{
    if (!m_indexed)
        index();
    const auto found = m_byName.constFind(folded);
    if (found == m_byName.cend())
        return nullptr;
    if (*found)
        return *found;
    // For a shared name the first element in the present order wins, so moveElement can leave the
    // index as it is.
    for (const auto &e : m_elements)
        if (foldedName(e->name()) == folded)
            return e.get();
    return nullptr;
}

void Band::keep(std::unique_ptr<Element> element)
{
    m_report->forgetDesign();
    m_elements.push_back(std::move(element));
    m_indexed = false;
}

// Destroys the element, so pointers to it are dead afterwards.
void Band::remove(Element *element)
{
    m_report->forgetDesign();
    std::erase_if(m_elements, [element](const auto &e) { return e.get() == element; });
    m_indexed = false;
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
    // Taken out first, so that erase destroys an empty pointer and not the element. The front is
    // the end of the list.
    std::unique_ptr<Element> held = std::move(*it);
    m_elements.erase(it);
    if (toFront)
        m_elements.push_back(std::move(held));
    else
        m_elements.insert(m_elements.begin(), std::move(held));
}

// The expression wins over the field; with no source, or at its end, the value is an invalid
// QVariant.
QVariant Band::groupValue() const
{
    if (groupExpression)
        return groupExpression();
    const DataSource *source = m_report->dataSource();
    return source && !source->eof() ? source->value(groupField) : QVariant();
}

} // namespace report
