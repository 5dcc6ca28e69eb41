#pragma once
// What a reader takes in at most from one input, refused by name before it is read
// rather than after the memory is spent. A bank numbers a file's records in six digits
// (the sequence field of a 400- or 500-position record, the record count of a CNAB 240
// file's trailer), so none of its files holds more than 999,999 records: a larger file,
// an endless stream or a device is no bank's file.
//
//   rtl::checkInputFile(path, rtl::bankFileBound(240));   // throws TextFileError

#include <QString>
#include <QtGlobal>

namespace rtl {

struct InputBound {
    qint64 bytes = 0;
    qsizetype lines = 0;  // 0: lines not bounded
    QString why;          // what the bound stands for, for the message
};

// The most records a bank numbers in a file.
constexpr qint64 kBankFileRecords = 999'999;

// A bank file whose records are `width` positions: 999,999 records and an end-of-file
// mark, each of that width and a CR LF.
InputBound bankFileBound(int width);

// Refuses, with a TextFileError that names the file, what is no regular file (a device,
// a FIFO, a socket: its read could wait for ever or never end) and a file larger than
// `bound`. A path that does not exist is left to whoever opens it.
void checkInputFile(const QString &path, const InputBound &bound);

// The messages of the refusals, for a reader that meets them itself (the lines of a
// file, a stream that passes the bound).
QString tooManyLines(const QString &path, const InputBound &bound);
QString streamTooLarge(const QString &name, const InputBound &bound);

// A count in the clerk's writing: "999.999".
QString brazilianCount(qint64 count);

} // namespace rtl
