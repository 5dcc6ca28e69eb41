#pragma once
// A postal address of the collection model.

#include "src/collection/compartilhado.h"

#include <QString>

namespace quira::collection {

class TcbEndereco {
public:
    TcbEndereco() = default;
    TcbEndereco &operator=(const TcbEndereco &) = delete;

    void Assign(const TcbEndereco &source);

    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    QString EMail;

    // The state and the postal code have fixed widths (2 and 8); longer values are cut.
    const QString &Estado() const { return m_estado; }
    void setEstado(const QString &value) { m_estado = value.left(2); }
    const QString &CEP() const { return m_cep; }
    void setCEP(const QString &value) { m_cep = value.left(8); }

private:
    // Copied only when a shared address is changed.
    friend class Compartilhado<TcbEndereco>;
    TcbEndereco(const TcbEndereco &) = default;

    QString m_estado;
    QString m_cep;
};

} // namespace quira::collection
