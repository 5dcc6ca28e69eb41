#pragma once
// A horizontal strip of a report that prints as a whole: once (title, summary), on every
// page (page header and footer, column header), per group or per record.

#include "platform/report/element.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace report {

class DataSource;
class Report;

enum class BandType {
    Title, PageHeader, ColumnHeader, GroupHeader, Detail, SubDetail, GroupFooter, Summary, PageFooter
};

class Band {
public:
    Band(Report *report, BandType type, const QString &name, double height);
    ~Band();
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    Report *report() const { return m_report; }
    BandType type() const { return m_type; }
    QString name() const { return m_name; }

    double height = 0;          // design units; stretching elements can make it taller
    bool enabled = true;        // a disabled band never prints
    QColor color;               // background; invalid: none
    // Runs before each printing of the band (for detail bands, once per record); setting
    // `print` to false leaves the band out this time.
    std::function<void(Band &band, bool &print)> beforePrint;

    // Group header: the group starts again whenever this value changes from one record
    // to the next (the field's value, or the expression's when it is set).
    QString groupField;
    std::function<QVariant()> groupExpression;
    Band *groupFooter = nullptr;    // printed when the group ends
    // Sub-detail: its own rows, walked after each record of the report's data source
    // (printed once per record when it has none).
    DataSource *dataSource = nullptr;

    template <class T>
    T *add(const QString &name, double left, double top, double width, double height)
    {
        auto element = std::make_unique<T>(this, name);
        element->setGeometry(left, top, width, height);
        T *raw = element.get();
        keep(std::move(element));
        return raw;
    }
    // The element of that name on this band, or null.
    Element *element(const QString &name) const;
    const std::vector<std::unique_ptr<Element>> &elements() const { return m_elements; }
    // Removes and destroys the element.
    void remove(Element *element);
    // The right edge of the rightmost element, 0 when empty.
    double contentRight() const;

    void moveElement(Element *element, bool toFront);

    QVariant groupValue() const;

private:
    friend class Report;
    // The name as a case-insensitive comparison sees it.
    static QString foldedName(const QString &name);
    Element *elementByFoldedName(const QString &folded) const;
    void index() const;
    void keep(std::unique_ptr<Element> element);

    Report *m_report;
    BandType m_type;
    QString m_name;
    std::vector<std::unique_ptr<Element>> m_elements;
    // The element of each name (case folded), made again once elements come or go: a
    // form's preparer looks up some two hundred of its six hundred elements by name.
    // A name that several elements share maps to null, and the first of them in drawing
    // order is looked for when asked: the index then holds while the order changes.
    mutable QHash<QString, Element *> m_byName;
    mutable bool m_indexed = false;
};

} // namespace report
