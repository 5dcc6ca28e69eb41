#pragma once
// Check digits of a CNPJ (14 digits, companies; the components call it CGC).

#include <QObject>
#include <QString>

namespace quira::common {

class TCheckCGC : public QObject {
public:
    explicit TCheckCGC(QObject *owner = nullptr) : QObject(owner) {}

    QString CGC() const { return FCGC; }
    void setCGC(const QString &cgc);
    bool Valid() const { return FValid; }
    void setValid(bool);

    // Blanks, "-", ".", "/" and digits only; no digit at all is accepted.
    static bool IsValid(const QString &s);

private:
    QString FCGC;
    bool FValid = true;
};

} // namespace quira::common
