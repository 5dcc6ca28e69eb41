#pragma once
// What the CPF and CNPJ components share: the number last set and its verdict, taken
// again only when a different number is set or when Valid is written.

#include <QObject>
#include <QString>

namespace quira::common {

class TaxIdCheck : public QObject {
public:
    bool Valid() const { return m_valid; }
    // Whatever is written, the verdict is taken again from the stored number.
    void setValid(bool) { m_valid = m_check(m_number); }

protected:
    using Check = bool (*)(const QString &);
    TaxIdCheck(Check check, QObject *owner) : QObject(owner), m_check(check) {}

    const QString &number() const { return m_number; }
    // A different text is stored and checked; the same text changes nothing.
    void setNumber(const QString &number)
    {
        if (number == m_number)
            return;
        m_number = number;
        m_valid = m_check(number);
    }

private:
    Check m_check;
    QString m_number;
    bool m_valid = true;
};

} // namespace quira::common
