#pragma once
// Check digits of a CPF (11 digits, persons). Binding to an edit box belongs to the
// screens; this is the number and its verdict.

#include <QObject>
#include <QString>

namespace quira::common {

class TCheckCPF : public QObject {
public:
    explicit TCheckCPF(QObject *owner = nullptr) : QObject(owner) {}

    QString CPF() const { return FCPF; }
    // A different text is stored and checked; the same text changes nothing.
    void setCPF(const QString &cpf);
    bool Valid() const { return FValid; }
    // Whatever is written, the verdict is taken again from the stored number.
    void setValid(bool);

    // Blanks, "-", "." and digits only; no digit at all is accepted (an empty number).
    static bool IsValid(const QString &s);

private:
    QString FCPF;
    bool FValid = true;
};

} // namespace quira::common
