#pragma once
// How a report would look on its form: each page drawn at its real size (lines / lpi by
// columns / cpi inches), every text monospaced at its own pitch and emphasis, with line
// numbers and a column ruler in a margin around the form; texts off the form are drawn
// in red. Written as PDF, PNG pictures and a plain text of the grid.

#include "platform/textprinter/output.h"

#include <QImage>
#include <QString>
#include <vector>

class QPainter;

namespace textprinter {

// Paints one page into `painter`, whose unit is 1/120 inch with the form's top-left
// corner at (0, 0); the margin of numbers and ruler lies left of and above it.
void paintPage(QPainter &painter, const PrinterSettings &settings, const TextPage &page);
// Width of the margin of numbers and ruler, in 1/120 inch.
inline constexpr int kLookGutterTicks = 60;
QImage renderPage(const PrinterSettings &settings, const TextPage &page, int dotsPerInch = 240);
// The grid of every page, each headed by its number.
QStringList gridText(const std::vector<std::pair<PrinterSettings, TextPage>> &pages);

// Keeps the pages of every report it is given and rewrites, at each delivery, FOLDER/
// NAME.pdf and NAME.txt with all of them; with pictures on, each new page also becomes
// NAME-<page>.png (pages counted across the reports). Each file is whole under its name
// or not there; a delivery that fails (a full disk) raises rtl::TextFileError and keeps
// the pages as they were.
class LookOutput : public TextPrinterOutput {
public:
    struct Formats {
        bool pdf = true;
        bool text = true;
        bool png = false;
    };
    LookOutput(QString folder, QString name, Formats formats);
    LookOutput(QString folder, QString name) : LookOutput(std::move(folder), std::move(name), Formats{}) {}

    void deliver(const TextDocument &document) override;
    // The files it writes: "em PASTA/NAME.pdf e PASTA/NAME.txt" (pictures alone: the folder).
    QString destination(const PrinterSettings &settings) const override;

    QString pdfPath() const;
    QString textPath() const;
    QString pngPath(int page) const;  // page from 1
    int pageCount() const { return int(m_pages.size()); }

private:
    QString m_folder;
    QString m_name;
    Formats m_formats;
    std::vector<std::pair<PrinterSettings, TextPage>> m_pages;
};

} // namespace textprinter
