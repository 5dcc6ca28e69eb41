/*
 * Places items from left to right and breaks to a new line when the next one does not fit.
 * arrange() serves both questions Qt asks: heightForWidth() runs it only to measure, setGeometry()
 * runs it to place, so both come to the same line breaks for the same width. The layout owns its
 * items until takeAt() hands one to the caller.
 */
#include "platform/vcl/flow_layout.h"

#include <QWidget>
#include <QWidgetItem>
#include <algorithm>

namespace vcl {

FlowLayout::FlowLayout(QWidget *parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), m_hSpace(horizontalSpacing), m_vSpace(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addWidget(QWidget *widget, bool stretch)
{
    addChildWidget(widget);
    m_items.append({new QWidgetItem(widget), stretch});
    invalidate();
}

void FlowLayout::addItem(QLayoutItem *item) { m_items.append({item, false}); }

QLayoutItem *FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index].item : nullptr;
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index).item;
}

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const
{
    // An item can have a line to itself, so the largest single item sets the minimum, not the sum
    // of them.
    QSize size;
    for (const Item &i : m_items)
        size = size.expandedTo(i.item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// All on one line, as the screen shows them when it is wide enough.
QSize FlowLayout::sizeHint() const
{
    int width = 0, height = 0;
    for (const Item &i : m_items) {
        if (i.item->isEmpty())
            continue;
        width += (width ? m_hSpace : 0) + i.item->sizeHint().width();
        height = std::max(height, i.item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Lays the items out in lines within `rect` (placing them when `apply`); the height used.
int FlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const auto widthOf = [](const Item &i) {
        // A stretching item enters the line break with its minimum width only; its share of the
        // free space is added once the line is complete.
        return i.stretch ? std::max(i.item->minimumSize().width(), i.item->widget() ? i.item->widget()->minimumWidth() : 0)
                         : i.item->sizeHint().width();
    };
    int y = area.top();
    QList<const Item *> line;
    int lineWidth = 0;
    const auto placeLine = [&] {
        if (line.isEmpty())
            return;
        int height = 0, stretches = 0;
        for (const Item *i : line) {
            height = std::max(height, i->item->sizeHint().height());
            stretches += i->stretch ? 1 : 0;
        }
        // In an area 300 wide, a fixed item of 100 and a stretching one of 80 with a gap of 6 make
        // a line of 186. The 114 left over go to the stretching item, which becomes 194 wide.
        const int extra = std::max(0, area.width() - lineWidth);
        int x = area.left();
        for (const Item *i : line) {
            int w = widthOf(*i) + (i->stretch ? extra / stretches : 0);
            // An item wider than the whole area is cut to the area's width.
            w = std::min(w, area.width());
            if (apply) {
                const int h = std::min(height, i->item->sizeHint().height());
                // Lower items are centred in the line: one 20 high in a line of 30 starts 5 pixels
                // down.
                i->item->setGeometry(QRect(x, y + (height - h) / 2, w, h));
            }
            x += w + m_hSpace;
        }
        y += height + m_vSpace;
        line.clear();
        lineWidth = 0;
    };
    for (const Item &i : m_items) {
        if (i.item->isEmpty())
            continue;
        const int w = widthOf(i);
        const int needed = lineWidth + (line.isEmpty() ? 0 : m_hSpace) + w;
        // The first item of a line is taken however wide it is, as a further break would not give
        // it more room.
        if (!line.isEmpty() && needed > area.width())
            placeLine();
        // The gap is worked out again, because placeLine() may just have emptied the line.
        lineWidth += (line.isEmpty() ? 0 : m_hSpace) + w;
        line.append(&i);
    }
    placeLine();
    const QMargins m = contentsMargins();
    // Each placed line added a gap below itself, so the last one is taken off. With no items this
    // would be negative, hence the floor of 0.
    return std::max(0, y - m_vSpace - area.top()) + m.top() + m.bottom();
}

} // namespace vcl
