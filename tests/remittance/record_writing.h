#pragma once
// A record written as a run writes it, with what writing found too long sorted as an
// item's check sorts it: the tests hold the two to the same findings.

#include "src/remittance/row_fields.h"

namespace quira::remittance::test {

template <class R>
QString writeNoting(const records::Record<R> &table, const R &r, Overflows &overflows)
{
    records::Faults found;
    QString line = table.write(r, &found);
    sortFaults(found, overflows, nullptr);
    return line;
}

} // namespace quira::remittance::test
