#pragma once
// An ordered list of titles that owns its elements: a title leaves it only by being
// released (removal, replacement, clearing or the list's own release).

#include "src/collection/titulo.h"
#include "src/collection/titulo_compacto.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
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
    // makes.
    int AddNovo(std::unique_ptr<TcbTitulo> ATitulo);
    // Appends a copy of every property of ATitulo (its name and tag aside), kept
    // compactly until the title is asked for: what a reader does with each title of a
    // file, filling one title for each and adding it.
    int AddCompacto(const TcbTitulo &ATitulo);
    // Room for that many titles, so that a list filled from a file grows once.
    void Reservar(int quantidade) { m_items.reserve(size_t(quantidade)); }
    // The title itself; one kept compactly becomes a title of the list from then on.
    TcbTitulo *Items(int Index) const;
    // The title at Index to be read, without making a title of one kept compactly: that
    // one is written into `rascunho` (a title of the caller's, no other's) and
    // `rascunho` is answered. Several threads may read the list at once this way.
    const TcbTitulo &Ler(int Index, TcbTitulo &rascunho) const;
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
        m_bytes.clear();
        m_partes.clear();
    }

    TcbTitulo *operator[](int Index) const { return Items(Index); }

    // The first index at or after AStartAt whose element is a T (AExact) or derives
    // from T, or -1.
    template <typename T>
    int FindInstanceOf(bool AExact = true, int AStartAt = 0) const
    {
        // A title kept compactly is a TcbTitulo itself.
        constexpr bool compactoServe = std::is_same_v<T, TcbTitulo>;
        constexpr bool compactoDeriva = std::is_base_of_v<T, TcbTitulo>;
        for (int i = std::max(AStartAt, 0); i < Count(); ++i) {
            const Item &it = m_items[size_t(i)];
            if (!it.titulo) {
                if (AExact ? compactoServe : compactoDeriva)
                    return i;
                continue;
            }
            TcbTitulo *item = it.titulo.get();
            if (AExact ? typeid(*item) == typeid(T) : dynamic_cast<T *>(item) != nullptr)
                return i;
        }
        return -1;
    }

private:
    // A title of the list, or the bytes and shared parts of one kept compactly.
    struct Item {
        std::unique_ptr<TcbTitulo> titulo;
        const std::uint8_t *bytes = nullptr;
        std::uint32_t size = 0;
        std::uint32_t partes = 0;
        Item() = default;
        explicit Item(std::unique_ptr<TcbTitulo> t) : titulo(std::move(t)) {}
    };

    void checkIndex(int Index, int limit) const;
    void adopt(TcbTitulo *ATitulo) const;
    // Keeps the bytes of a compact title where the last ones were kept.
    const std::uint8_t *guardar(const std::vector<std::uint8_t> &bytes);

    // Items() turns a compact title into a title of the list, as a const reading.
    mutable std::vector<Item> m_items;
    // The compact titles' bytes, one block after another, each block kept until Clear.
    struct LiberarBloco {
        void operator()(std::uint8_t *bloco) const;
    };
    std::vector<std::unique_ptr<std::uint8_t, LiberarBloco>> m_bytes;
    std::size_t m_livre = 0;  // bytes still free at the end of the last block
    // The shared parts of the compact titles; one after another share theirs.
    std::vector<compacto::Partes> m_partes;
    std::vector<std::uint8_t> m_gravando;
};

} // namespace quira::collection
