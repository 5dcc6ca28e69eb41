#pragma once
// A bank of the collection model, known by its three-digit code. Its name comes from
// the bank's plug-in each time it is read.

#include <QString>

namespace quira::collection {

class TcbBanco {
public:
    TcbBanco() = default;
    TcbBanco &operator=(const TcbBanco &) = delete;

    void Assign(const TcbBanco &source) { setCodigo(source.Codigo()); }

    // Stored as three digits ("1" -> "001", "00341" -> "341"); "000" is stored empty.
    const QString &Codigo() const { return m_codigo; }
    void setCodigo(const QString &value);

    // Modulo 11 base 9 of the code; empty without a code.
    QString Digito() const;
    // Asked of the bank's plug-in on every read; fails when there is none.
    QString Nome() const;

private:
    // Copied only with the account that holds it.
    friend class TcbContaBancaria;
    TcbBanco(const TcbBanco &) = default;

    QString m_codigo;
};

} // namespace quira::collection
