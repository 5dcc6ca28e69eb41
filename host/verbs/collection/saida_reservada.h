#pragma once
// One run at a time writes a remittance under a given name: the run holds a lock on a
// hidden file beside the output (".NOME.gravando", which no bank's program takes) from
// before it writes to after the file has its name, and the system lets the lock go when
// the run ends, however it ends. Of two runs on one output at once, even both told the
// file may be replaced, the second is refused rather than replacing the first's file
// with its own while both say they wrote it.

#include <QString>

namespace host::collection {

class SaidaReservada {
public:
    // Takes the output `saida`; whether it was taken is `reservada()`, else `motivo()`
    // says why, for the clerk.
    explicit SaidaReservada(const QString &saida);
    // The hidden file goes, then the lock.
    ~SaidaReservada();
    SaidaReservada(const SaidaReservada &) = delete;
    SaidaReservada &operator=(const SaidaReservada &) = delete;

    bool reservada() const { return m_descritor >= 0; }
    const QString &motivo() const { return m_motivo; }

private:
    QString m_trava;
    QString m_motivo;
    int m_descritor = -1;
};

} // namespace host::collection
