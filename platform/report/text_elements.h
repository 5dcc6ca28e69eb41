#pragma once
// Elements that print text: fixed labels, data fields, memos, system fields and sums.

#include "platform/report/element.h"
#include "platform/rtl/currency.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace report {

class TextElement : public Element {
public:
    TextElement(Band *band, const QString &name);

    // The element's own font, or the report's while none was set (a later change of
    // the report's font reaches it).
    QFont font() const;
    void setFont(const QFont &font) { m_font = font; m_ownFont = true; }
    void setFontSize(double points);
    void setBold(bool bold);
    void setItalic(bool italic);
    bool hasOwnFont() const { return m_ownFont; }

    QColor color = Qt::black;
    QColor background;                      // invalid: transparent
    Qt::Alignment alignment = Qt::AlignLeft; // horizontal
    bool alignToBand = false;               // aligned inside the band's width, not the box
    bool autoSize = false;                  // the box is as wide as the text
    bool wordWrap = false;                  // breaks into lines at the box's width
    bool stretch = false;                   // the box (and its band) grows to every line
    // A text too big for its box prints smaller, down to `smallestFitPoints`, until its
    // lines fit the box's width (and, wrapping, the box's height): a long value never
    // runs over its neighbours.
    bool shrinkToFit = false;
    double smallestFitPoints = 5;

    // The text as it prints now.
    virtual QString text(const RenderContext &context) const = 0;
    // The font it prints with now: its own, or smaller when it shrinks to fit.
    QFont printedFont(const RenderContext &context) const;

    double printedHeight(const RenderContext &context) const override;
    void render(const RenderContext &context, QPointF originMm, QList<PageItem> &out) const override;

protected:
    TextElement(const TextElement &) = default;
    TextElement &operator=(const TextElement &) = default;
    virtual bool waitsForPageCount() const { return false; }
    // Whether a text that does not wrap still keeps its own line breaks (a memo's lines).
    virtual bool keepsLineBreaks() const { return false; }

private:
    QStringList lines(const RenderContext &context, const QString &content, const QFont &font,
                      double boxWidthMm) const;
    QFont m_font;
    bool m_ownFont = false;
};

class Label : public TextElement {
public:
    using TextElement::TextElement;
    QString caption;
    QString text(const RenderContext &) const override { return caption; }
    std::unique_ptr<Element> copy() const override;
    void restore(const Element &kept) override;

protected:
    Label(const Label &) = default;
    Label &operator=(const Label &) = default;
};

// The value of one field of the current record (of the report's data source unless
// another is set), through `displayFormat` when one is given.
class DataField : public TextElement {
public:
    using TextElement::TextElement;
    DataSource *dataSource = nullptr;
    QString fieldName;
    QString displayFormat;
    QString text(const RenderContext &context) const override;
    std::unique_ptr<Element> copy() const override;
    void restore(const Element &kept) override;

protected:
    DataField(const DataField &) = default;
    DataField &operator=(const DataField &) = default;
};

// Lines of text set by code, or the text of a field; wraps by default.
class Memo : public TextElement {
public:
    Memo(Band *band, const QString &name);
    QStringList lines;
    DataSource *dataSource = nullptr;
    QString fieldName;   // when set, the field's text replaces the lines
    QString text(const RenderContext &context) const override;
    std::unique_ptr<Element> copy() const override;
    void restore(const Element &kept) override;

protected:
    Memo(const Memo &) = default;
    Memo &operator=(const Memo &) = default;
    bool keepsLineBreaks() const override { return true; }
};

// Printing date and time, page number, page count, after an optional prefix.
class SystemField : public TextElement {
public:
    enum class Kind { DateTime, Date, Time, PageNumber, PageCount };
    SystemField(Band *band, const QString &name);
    Kind kind = Kind::DateTime;
    QString prefix;
    QString displayFormat;   // for the date and time kinds
    QString text(const RenderContext &context) const override;
    std::unique_ptr<Element> copy() const override;
    void restore(const Element &kept) override;

protected:
    SystemField(const SystemField &) = default;
    SystemField &operator=(const SystemField &) = default;
    bool waitsForPageCount() const override { return kind == Kind::PageCount; }
};

// A running sum or count of a field over the records walked since it was last reset;
// with `resetAfterPrint` it starts again after its band prints (group totals).
class Aggregate : public TextElement {
public:
    enum class Function { Sum, Count };
    Aggregate(Band *band, const QString &name);
    Function function = Function::Sum;
    DataSource *dataSource = nullptr;
    QString fieldName;
    std::function<QVariant()> expression;   // in place of a field when set
    QString displayFormat;
    bool resetAfterPrint = true;

    QString text(const RenderContext &context) const override;
    rtl::Currency value() const { return m_total; }
    qint64 count() const { return m_count; }

    // Called by the engine for each record of `source`.
    void accumulate(const DataSource &source);
    // The source whose records it counts: its own, else the report's.
    const DataSource *effectiveSource(const Report &report) const;
    void reset() { m_total = rtl::Currency(); m_count = 0; }
    std::unique_ptr<Element> copy() const override;
    void restore(const Element &kept) override;

protected:
    Aggregate(const Aggregate &) = default;
    Aggregate &operator=(const Aggregate &) = default;

private:
    rtl::Currency m_total;
    qint64 m_count = 0;
};

} // namespace report
