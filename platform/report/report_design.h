#pragma once
// What Report::keepDesign() takes note of (inside the report engine only).

#include "platform/report/report.h"

#include <QColor>
#include <QHash>
#include <utility>
#include <vector>

namespace report {

struct Report::Design {
    struct Kept {
        Band *band;
        bool enabled;
        double height;
        QColor color;
        // The elements in drawing order, each beside its copy.
        std::vector<std::pair<Element *, std::unique_ptr<Element>>> elements;
        QHash<const Element *, qsizetype> place;   // in that order
    };
    QString name, title;
    PageSetup page;
    bool printIfEmpty, pageHeaderOnFirstPage, pageFooterOnLastPage, allowPrintToFile;
    QFont font;
    std::vector<Kept> bands;
};

} // namespace report
