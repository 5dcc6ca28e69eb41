#pragma once
// A part of the collection model that several objects may hold at once, copied only
// when one of them changes it: the titles read from one return share their assignor,
// and every title without a guarantor, an address or an account of its own shares one
// empty part. The part is read and written through "->"; writing gives the holder a
// copy of its own first whenever the part is shared.
//
//   t.Cedente->Nome = QStringLiteral("Fulano");   // t's own assignor from here on
//   outro.Cedente = t.Cedente;                     // both hold one assignor, nothing copied
//
// A reference into a part (TcbCedente &c = *t.Cedente) is t's only until t shares the
// part again; and "->" on a holder reached without const gives it its own copy even to
// be read (a const reference to the part does not).

#include <memory>

namespace quira::collection {

template <class T>
class Compartilhado {
public:
    Compartilhado() : m_parte(vazia()) {}

    const T *operator->() const { return m_parte.get(); }
    const T &operator*() const { return *m_parte; }
    T *operator->() { return &propria(); }
    T &operator*() { return propria(); }
    // Read where a part is read: no copy, even from a holder reached without const.
    operator const T &() const { return *m_parte; }

    // True when both hold the very same part.
    bool CompartilhaCom(const Compartilhado &outro) const { return m_parte == outro.m_parte; }

private:
    T &propria()
    {
        if (m_parte.use_count() > 1)
            m_parte = std::shared_ptr<T>(new T(*m_parte));
        return *m_parte;
    }
    static const std::shared_ptr<T> &vazia()
    {
        static const std::shared_ptr<T> parte(new T);
        return parte;
    }

    std::shared_ptr<T> m_parte;
};

} // namespace quira::collection
