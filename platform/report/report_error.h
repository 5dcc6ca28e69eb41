#pragma once

#include <QString>
#include <stdexcept>

namespace report {

// A report that cannot be produced (a file that cannot be written, a printer that
// cannot start); the message is for the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace report
