/*
 * Turns text elements into page items. Each kind supplies its content through text(); lines()
 * splits it, printedFont() picks the size, and printedHeight() and render() build on both.
 * Aggregates gather their count and total record by record through accumulate() before text()
 * formats them. The copy() and restore() pairs serve the report's kept design.
 */
#include "platform/report/text_elements.h"

#include "platform/report/band.h"
#include "platform/report/data_source.h"
#include "platform/report/display_format.h"
#include "platform/report/report.h"
#include "platform/report/text_metrics.h"

namespace report {

TextElement::TextElement(Band *band, const QString &name) : Element(band, name) {}

QFont TextElement::font() const { return m_ownFont ? m_font : band()->report()->font(); }

void TextElement::setFontSize(double points)
{
    // Starts from the font in effect, so an element without its own keeps the report's face and
    // style and changes only the size. setBold() and setItalic() work the same way.
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void TextElement::setBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void TextElement::setItalic(bool italic)
{
    QFont f = font();
    f.setItalic(italic);
    setFont(f);
}

QStringList TextElement::lines(const RenderContext &context, const QString &content, const QFont &f,
                               double boxWidthMm) const
{
    // Wrapping depends on the font and box width; the other two ways ignore both.
    if (wordWrap)
        return context.measures->wrapText(f, content, boxWidthMm);
    if (keepsLineBreaks())
        return QString(content).replace("\r\n", "\n").split('\n');
    QString single = content;
    // The pair is replaced first, so a Windows line break becomes one space and not two.
    single.replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ');
    return {single};
}

QFont TextElement::printedFont(const RenderContext &context) const
{
    QFont f = font();
    // A font sized in pixels reports a point size of -1 and cannot be stepped down in points.
    if (!shrinkToFit || f.pointSizeF() <= 0)
        return f;
    const QString content = text(context);
    const double widthMm = width * context.mmPerUnit;
    const double heightMm = height * context.mmPerUnit;
    TextMeasures &measures = *context.measures;
    const auto fits = [&](const QFont &candidate) {
        const QStringList all = lines(context, content, candidate, widthMm);
        // Wrapped text is judged by its total height, since wrapping already deals with the width;
        // unwrapped text is judged by its widest line. The 0.01 mm allows for rounding.
        if (wordWrap)
            return all.size() * measures.lineHeightMm(candidate) <= heightMm + 0.01;
        for (const QString &line : all)
            if (measures.textWidthMm(candidate, line) > widthMm + 0.01)
                return false;
        return true;
    };
    // Tries sizes a quarter point apart, largest first. If smallestFitPoints were 6, a 7 point
    // font would be tried at 7, 6.75, 6.5 and 6.25.
    for (double size = f.pointSizeF(); size > smallestFitPoints; size -= 0.25) {
        f.setPointSizeF(size);
        if (fits(f))
            return f;
    }
    // The floor is used without a test, even if the text still does not fit. The minimum keeps a
    // font designed below the floor at its own size instead of enlarging it.
    f.setPointSizeF(std::min(smallestFitPoints, font().pointSizeF()));
    return f;
}

double TextElement::printedHeight(const RenderContext &context) const
{
    if (!stretch || !wordWrap)
        return height;
    const QFont f = printedFont(context);
    const qsizetype count = lines(context, text(context), f, width * context.mmPerUnit).size();
    // Lines are measured in millimetres and height is in design units: 3 lines of 4 mm at 0.1 mm
    // per unit need 120 units. The designed height is the least returned.
    const double needed = count * context.measures->lineHeightMm(f) / context.mmPerUnit;
    return std::max(height, needed);
}

void TextElement::render(const RenderContext &context, QPointF originMm, QList<PageItem> &out) const
{
    const QFont f = printedFont(context);
    QRectF box = boxMm(context, originMm, printedHeight(context));
    if (alignToBand) {
        box.setLeft(originMm.x());
        box.setWidth(context.bandWidth * context.mmPerUnit);
    }
    TextMeasures &measures = *context.measures;
    const QStringList all = lines(context, text(context), f, box.width());
    // Only a single line widens the box, and the box never becomes narrower than designed. A box
    // aligned to the band already has the band's width.
    if (autoSize && !alignToBand && all.size() == 1)
        box.setWidth(std::max(box.width(), measures.textWidthMm(f, all.first())));
    if (background.isValid()) {
        PageItem fill;
        fill.kind = PageItem::Kind::Rectangle;
        fill.rect = box;
        fill.penStyle = Qt::NoPen;
        fill.fill = background;
        out.append(fill);
    }
    // Lines printed smaller to fit their width stay on the baselines they were designed on,
    // beside the texts of their rows (a list of lines beside another keeps its rows).
    const bool keepsRows = shrinkToFit && !wordWrap;
    const double lineHeight = measures.lineHeightMm(keepsRows ? font() : f);
    // Moves the smaller text down by the difference in ascent: 3.2 mm designed against 2.4 mm
    // printed gives 0.8 mm, which puts both on the same baseline.
    const double baseline = keepsRows ? measures.ascentMm(font()) - measures.ascentMm(f) : 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const double lineTop = box.top() + baseline + i * lineHeight;
        // A box that does not stretch shows the lines that fit (always the first).
        if (i > 0 && lineTop + lineHeight > box.bottom() + 0.01)
            break;
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.rect = QRectF(box.left(), lineTop, box.width(), lineHeight);
        item.text = all[i];
        item.font = f;
        item.color = color;
        // Vertical alignment is dropped because the loop has already placed each line in a
        // rectangle of its own.
        item.flags = int(alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
        item.pageCount = waitsForPageCount();
        out.append(item);
    }
}

QString DataField::text(const RenderContext &context) const
{
    const DataSource *source = context.report->sourceFor(dataSource);
    // With no source, or one past its last record, the field prints as empty text.
    if (!source || source->eof())
        return QString();
    return displayText(source->value(fieldName), displayFormat);
}

Memo::Memo(Band *band, const QString &name) : TextElement(band, name) { wordWrap = true; }

QString Memo::text(const RenderContext &context) const
{
    // Here lines is the memo's own list of strings, which hides the lines() method of TextElement.
    // A field name takes precedence over it.
    if (fieldName.isEmpty())
        return lines.join('\n');
    const DataSource *source = context.report->sourceFor(dataSource);
    if (!source || source->eof())
        return QString();
    return displayText(source->value(fieldName));
}

SystemField::SystemField(Band *band, const QString &name) : TextElement(band, name) {}

QString SystemField::text(const RenderContext &context) const
{
    switch (kind) {
    case Kind::DateTime:
        return prefix + formatDateTime(context.printedAt, displayFormat.isEmpty() ? "dd/mm/yyyy hh:nn:ss" : displayFormat);
    case Kind::Date:
        return prefix + formatDateTime(context.printedAt, displayFormat.isEmpty() ? "dd/mm/yyyy" : displayFormat);
    case Kind::Time:
        return prefix + formatDateTime(context.printedAt, displayFormat.isEmpty() ? "hh:nn:ss" : displayFormat);
    case Kind::PageNumber:
        return prefix + QString::number(context.pageNumber);
    case Kind::PageCount:
        return prefix;   // the count follows once every page exists
    }
    return prefix;
}

Aggregate::Aggregate(Band *band, const QString &name) : TextElement(band, name) {}

QString Aggregate::text(const RenderContext &) const
{
    // The count is turned into a Currency so that it goes through the same number format as a sum.
    if (function == Function::Count)
        return formatNumber(rtl::Currency::fromUnits(m_count), displayFormat);
    return formatNumber(m_total, displayFormat);
}

const DataSource *Aggregate::effectiveSource(const Report &report) const
{
    return dataSource ? dataSource : report.dataSource();
}

void Aggregate::accumulate(const DataSource &source)
{
    // Each record counts, even when its value cannot be converted and so adds nothing to the
    // total. An expression, when set, replaces the field.
    ++m_count;
    if (function != Function::Sum)
        return;
    const QVariant v = expression ? expression() : source.value(fieldName);
    if (auto amount = toCurrency(v))
        m_total += *amount;
}

// Copies for a design kept and put back (Report::keepDesign).
std::unique_ptr<Element> Label::copy() const { return std::unique_ptr<Element>(new Label(*this)); }
// Assigns into the existing object, so pointers to the element stay valid. The cast needs a copy
// of the same type, which holds because restoreDesign() hands each element its own copy.
void Label::restore(const Element &kept) { *this = static_cast<const Label &>(kept); }
std::unique_ptr<Element> DataField::copy() const { return std::unique_ptr<Element>(new DataField(*this)); }
void DataField::restore(const Element &kept) { *this = static_cast<const DataField &>(kept); }
std::unique_ptr<Element> Memo::copy() const { return std::unique_ptr<Element>(new Memo(*this)); }
void Memo::restore(const Element &kept) { *this = static_cast<const Memo &>(kept); }
std::unique_ptr<Element> SystemField::copy() const { return std::unique_ptr<Element>(new SystemField(*this)); }
void SystemField::restore(const Element &kept) { *this = static_cast<const SystemField &>(kept); }
std::unique_ptr<Element> Aggregate::copy() const { return std::unique_ptr<Element>(new Aggregate(*this)); }
void Aggregate::restore(const Element &kept) { *this = static_cast<const Aggregate &>(kept); }

} // namespace report
