#pragma once
// Paper, orientation, margins and the design unit every position of a report is given in.

#include <QMarginsF>
#include <QSizeF>

namespace report {

// The units a layout is drawn in. ScreenPixels are pixels of a 96 dpi screen, the unit
// of forms designed on screen (an A4 page is 794 x 1123 of them).
enum class Unit { Millimetres, Inches, Points, ScreenPixels };

enum class Paper { A4, Letter };
enum class Orientation { Portrait, Landscape };

double toMillimetres(double value, Unit unit);
double fromMillimetres(double mm, Unit unit);

struct PageSetup {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    Unit unit = Unit::Millimetres;
    // In `unit`.
    double leftMargin = 10;
    double topMargin = 10;
    double rightMargin = 10;
    double bottomMargin = 10;

    // Paper size in millimetres, turned for landscape.
    QSizeF paperSizeMm() const;
    QMarginsF marginsMm() const;
    // Width and height of the printable area (paper less margins), in `unit`.
    double contentWidth() const;
    double contentHeight() const;
};

} // namespace report
