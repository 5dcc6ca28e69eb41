#pragma once
// Check digits of a CNPJ (14 digits, companies; the components call it CGC).

#include "src/common/tax_id_check.h"

namespace quira::common {

class TCheckCGC : public TaxIdCheck {
public:
    explicit TCheckCGC(QObject *owner = nullptr) : TaxIdCheck(&IsValid, owner) {}

    QString CGC() const { return number(); }
    void setCGC(const QString &cgc) { setNumber(cgc); }

    // Blanks, "-", ".", "/" and digits only; no digit at all is accepted.
    static bool IsValid(const QString &s);
};

} // namespace quira::common
