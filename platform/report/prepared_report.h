#pragma once
// A generated report: every page as a list of drawing items in millimetres, replayed on
// any device at its own resolution (screen, picture, PDF, printer).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;

namespace report {

class TextRunCache;

struct PageItem {
    enum class Kind { Text, Line, Rectangle, RoundedRectangle, Ellipse, Image };
    Kind kind = Kind::Text;
    QRectF rect;            // millimetres from the paper's top left; a line runs corner to corner
    // Text
    QString text;
    QFont font;
    QColor color = Qt::black;
    int flags = 0;          // Qt alignment flags
    bool pageCount = false; // the text waits for the page count (prefix in `text`)
    // Shapes
    QColor penColor = Qt::black;
    double penWidthMm = 0;  // 0: the thinnest line the device draws
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor fill;            // invalid: not filled (also the background of a text)
    // Pictures
    QImage image;
    bool smooth = true;
};

struct Page {
    QSizeF sizeMm;
    QList<PageItem> items;
};

class PreparedReport {
public:
    QString title;   // the document's title (print job, PDF)
    bool allowPrintToFile = false;   // the preview offers to write the pages to a file
    QList<Page> pages;

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.isEmpty(); }

    // Draws page `index` (from 0) with its top left at the painter's origin, at the
    // resolution of the painter's device; with `runs`, its lines of text come from (and
    // go to) the glyphs laid out for that device on the pages before.
    void paintPage(QPainter &painter, int index, TextRunCache *runs = nullptr) const;
    // The page as a picture of `dpi` (96 gives 794 x 1123 pixels for A4 portrait).
    QImage pageImage(int index, double dpi = 96, QImage::Format format = QImage::Format_RGB32) const;
    // Writes every page as a PNG file: `basePath` + "-" + page number (3 digits) + ".png".
    // Returns the files written; throws ReportError when one cannot be written.
    QStringList exportPng(const QString &basePath, double dpi = 96) const;

    // Every text of page `index` in drawing order (for checks and searches).
    QStringList pageTexts(int index) const;
};

} // namespace report
