#pragma once
// The field checker of Bradesco's PAG-FOR 500 supplier-payment files, written from the
// bank's published layout (06/08/2010) and sharing no code with the writer: the record
// kinds and lengths, CR LF after every record and the end-of-file byte 1A after the last
// one (micro-to-micro files), every field for its kind (numbers of digits, text of
// upper-case ASCII, reserved fields blank, dates AAAAMMDD that exist), the fields each
// modality requires, the dates and amounts the layout ties together, the check digit of
// the slip a third-party title rebuilds, and the trailer's count and total.

#include <QByteArray>
#include <QStringList>

namespace quira::remittance::testing {

// The faults of a file, one line each naming the record, the positions, the value and
// the rule; empty when the file is as the layout reads it.
QStringList pagforFieldFaults(const QByteArray &file);

} // namespace quira::remittance::testing
