#pragma once
// What a band holds: a positioned element. Positions and sizes are in the report's
// design unit, from the band's top left corner; fonts are in points.

#include "platform/report/prepared_report.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

namespace report {

class Band;
class DataSource;
class Report;
class TextMeasures;

// What an element needs while it is laid out on a page.
struct RenderContext {
    const Report *report = nullptr;
    int pageNumber = 1;
    QDateTime printedAt;
    double mmPerUnit = 1;       // design unit to millimetres
    double bandWidth = 0;       // design units
    TextMeasures *measures = nullptr;   // the report's, kept from one run to the next
};

class Element {
public:
    Element(Band *band, const QString &name);
    virtual ~Element();

    QString name() const { return m_name; }
    Band *band() const { return m_band; }

    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    // What prints under a stretching element follows it down: set, this element moves by
    // as much as that one grows when it prints (and as far as that one moves).
    const Element *shiftRelativeTo = nullptr;

    void setGeometry(double l, double t, double w, double h) { left = l; top = t; width = w; height = h; }
    double right() const { return left + width; }
    double bottom() const { return top + height; }

    // Drawing order inside the band: later elements cover earlier ones.
    void bringToFront();
    void sendToBack();

    // The height the element takes when printed, in design units (stretching memos grow).
    virtual double printedHeight(const RenderContext &) const { return height; }
    // How far down it prints from where it was designed, in design units.
    double printedShift(const RenderContext &context) const;
    // Adds the element's drawing items, the band's top left corner being at `originMm`.
    virtual void render(const RenderContext &context, QPointF originMm, QList<PageItem> &out) const = 0;

    // The element as it stands, kept apart to put its settings back from later (see
    // Report::keepDesign); the copy is drawn by no band.
    virtual std::unique_ptr<Element> copy() const = 0;
    // Every setting back as `kept`, a copy() of this element, holds it.
    virtual void restore(const Element &kept) = 0;

protected:
    // Only for copy() and restore(): an element is otherwise one of a kind in its band.
    Element(const Element &) = default;
    Element &operator=(const Element &) = default;
    QRectF boxMm(const RenderContext &context, QPointF originMm, double h) const;

private:
    Band *m_band;
    QString m_name;
};

} // namespace report
