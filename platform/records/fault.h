#pragma once
// What writing or checking a record finds wrong with a value.

#include "platform/records/field.h"

#include <QString>
#include <stdexcept>
#include <vector>

namespace quira::records {

// A value that did not fit its field (or, when checked, is not of the field's kind: an
// amount that is not digits is one below zero).
struct Fault {
    enum Cause { TooLong, NotDigits };
    QString field;  // the field's name
    int from = 0;
    int to = 0;
    int length = 0;  // of the value
    Cause cause = TooLong;
    Kind kind = Kind::Alphanumeric;

    int width() const { return to - from + 1; }
};
using Faults = std::vector<Fault>;

// A value of a field whose overflow is Overflow::Refuse, longer than the field: the
// value trimmed, as the user gave it.
class Refused : public std::runtime_error {
public:
    Refused(int from, int to, QString value)
        : std::runtime_error("valor maior que o campo"), m_from(from), m_to(to), m_value(std::move(value)) {}
    int from() const { return m_from; }
    int to() const { return m_to; }
    const QString &value() const { return m_value; }

private:
    int m_from;
    int m_to;
    QString m_value;
};

} // namespace quira::records
