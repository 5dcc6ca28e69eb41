#pragma once
// Exceptions of the Pix kit: a Portuguese message and nothing else. The HTTP and PSP
// flavours let callers tell a transport or provider failure from bad input.

#include <QString>
#include <stdexcept>

namespace pixkit {

class EKitPixException : public std::runtime_error {
public:
    explicit EKitPixException(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }
    virtual QString className() const { return QStringLiteral("EKitPixException"); }

private:
    QString m_message;
};

class EKitPixHttpException : public EKitPixException {
public:
    using EKitPixException::EKitPixException;
    QString className() const override { return QStringLiteral("EKitPixHttpException"); }
};

class EKitPSPException : public EKitPixException {
public:
    using EKitPixException::EKitPixException;
    QString className() const override { return QStringLiteral("EKitPSPException"); }
};

} // namespace pixkit
