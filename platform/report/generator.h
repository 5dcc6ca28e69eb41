#pragma once
// Lays a report's bands out on pages: headers and footers on every page, groups that
// open and close as their values change, details per record, sub-details per detail,
// bands that move to a new page when they do not fit and split when taller than a page.

#include "platform/report/prepared_report.h"

namespace report {

class Report;

class Generator {
public:
    explicit Generator(Report &report);
    ~Generator();
    PreparedReport run();

private:
    struct State;
    Report &m_report;
};

} // namespace report
