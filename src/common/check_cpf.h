#pragma once
// Check digits of a CPF (11 digits, persons). Binding to an edit box belongs to the
// screens; this is the number and its verdict.

#include "src/common/tax_id_check.h"

namespace quira::common {

class TCheckCPF : public TaxIdCheck {
public:
    explicit TCheckCPF(QObject *owner = nullptr) : TaxIdCheck(&IsValid, owner) {}

    QString CPF() const { return number(); }
    void setCPF(const QString &cpf) { setNumber(cpf); }

    // Blanks, "-", "." and digits only; no digit at all is accepted (an empty number).
    static bool IsValid(const QString &s);
};

} // namespace quira::common
