#pragma once
// An amount of money in Portuguese words, as printed on cheques, receipts and
// duplicatas: 123.45 is "cento e vinte e três reais e quarenta e cinco centavos".

#include "platform/rtl/currency.h"

#include <QObject>
#include <QStringList>

namespace quira::common {

class TExtenso : public QObject {
public:
    explicit TExtenso(QObject *owner = nullptr);

    QString Text() const { return FText; }
    rtl::Currency Value() const { return FValue; }
    // A different value is stored and spelled; the same value changes nothing.
    // A negative amount is refused (std::invalid_argument) and nothing changes.
    void setValue(rtl::Currency value);

    // Unit singular, unit plural, fraction singular, fraction plural.
    QStringList Currency() const { return FCurrency; }
    // Copies the first four lines over the current words and spells the value again.
    void setCurrency(const QStringList &words);

    QString GetExtenso(rtl::Currency valor) const;
    // Empty for 0 (after rounding to cents) and for 1 000 000 000 000 or more.
    static QString GetExtensoFmt(rtl::Currency valor, const QString &unidade,
                                 const QString &unidades, const QString &fracao,
                                 const QString &fracoes);

private:
    QString FText;
    rtl::Currency FValue;
    QStringList FCurrency;
};

} // namespace quira::common
