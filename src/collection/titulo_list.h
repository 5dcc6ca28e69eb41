#pragma once
// An ordered list of titles that owns its elements: a title leaves it only by being
// released (removal, replacement, clearing or the list's own release).

#include "src/collection/titulo.h"

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

namespace quira::collection {

class TcbTituloList {
public:
    TcbTituloList() = default;
    ~TcbTituloList() { Clear(); }
    TcbTituloList(const TcbTituloList &) = delete;
    TcbTituloList &operator=(const TcbTituloList &) = delete;

    // Appends a copy (made by Assign) of ATitulo; the caller keeps ATitulo.
    int Add(const TcbTitulo &ATitulo);
    // Takes ATitulo itself; from then on the list owns it (it leaves its owner, if any).
    void Insert(int Index, TcbTitulo *ATitulo);
    // Appends a title made for the list (no owner, in no list), without the copy Add
    // makes: what a reader does with each title of a file.
    int AddNovo(std::unique_ptr<TcbTitulo> ATitulo);
    // Room for that many titles, so that a list filled from a file grows once.
    void Reservar(int quantidade) { m_items.reserve(size_t(quantidade)); }
    TcbTitulo *Items(int Index) const;
    // Puts ATitulo itself at Index and releases the title it replaces.
    void SetItem(int Index, TcbTitulo *ATitulo);
    // Takes the title out and releases it; answers the index it had, or -1.
    int Remove(TcbTitulo *ATitulo);
    int IndexOf(const TcbTitulo *ATitulo) const;
    int Count() const { return int(m_items.size()); }
    // The last title is released first. The heap hands small blocks out again last
    // released first: so the next file's titles get their texts' memory back in the
    // order the released ones had, each beside its title. Released first to last, a
    // list read after another had its texts scattered over the heap and read half as
    // fast.
    void Clear()
    {
        while (!m_items.empty())
            m_items.pop_back();
    }

    TcbTitulo *operator[](int Index) const { return Items(Index); }

    // The first index at or after AStartAt whose element is a T (AExact) or derives
    // from T, or -1.
    template <typename T>
    int FindInstanceOf(bool AExact = true, int AStartAt = 0) const
    {
        for (int i = std::max(AStartAt, 0); i < Count(); ++i) {
            TcbTitulo *item = m_items[size_t(i)].get();
            if (AExact ? typeid(*item) == typeid(T) : dynamic_cast<T *>(item) != nullptr)
                return i;
        }
        return -1;
    }

private:
    void checkIndex(int Index, int limit) const;
    void adopt(TcbTitulo *ATitulo) const;

    std::vector<std::unique_ptr<TcbTitulo>> m_items;
};

} // namespace quira::collection
