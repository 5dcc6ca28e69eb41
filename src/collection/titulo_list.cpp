/*
 * Holds titles in two forms, whole objects or packed bytes with an index into a table of shared
 * parts. AddCompacto packs a title, Items unpacks it for good, and Ler unpacks it into the
 * caller's draft and leaves the list unchanged. Packed bytes and parts stay until Clear, even when
 * their title has been unpacked or removed, because items refer to them by raw address and by
 * index.
 */
#include "src/collection/titulo_list.h"

#include "src/collection/exception.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace quira::collection {

// The limit is itself allowed: Insert passes Count() so that it can append, the others Count() -
// 1, which refuses every index of an empty list.
void TcbTituloList::checkIndex(int Index, int limit) const
{
    if (Index < 0 || Index > limit)
        throw EListError(QStringLiteral("Índice da lista fora dos limites (%1)").arg(Index));
}

// A title the list takes over must not stay with an owner that would release it too.
void TcbTituloList::adopt(TcbTitulo *ATitulo) const
{
    if (!ATitulo)
        throw EListError(QStringLiteral("Título inexistente não pode entrar na lista"));
    // Two items holding one pointer would release the title twice. The search walks the whole
    // list.
    if (IndexOf(ATitulo) >= 0)
        throw EListError(QStringLiteral("O título já pertence à lista"));
    if (TComponent *owner = ATitulo->Owner())
        owner->RemoveComponent(ATitulo);
}

int TcbTituloList::Add(const TcbTitulo &ATitulo)
{
    auto copy = std::make_unique<TcbTitulo>(nullptr);
    copy->Assign(ATitulo);
    m_items.emplace_back(std::move(copy));
    return Count() - 1;
}

int TcbTituloList::AddNovo(std::unique_ptr<TcbTitulo> ATitulo)
{
    m_items.emplace_back(std::move(ATitulo));
    return Count() - 1;
}

int TcbTituloList::AddCompacto(const TcbTitulo &ATitulo)
{
    // The buffer is a member so that its capacity serves the next title too.
    m_gravando.clear();
    compacto::Gravar(ATitulo, m_gravando);
    // Only the last parts are compared, so titles with parts A, A, B, A store three entries and
    // get the indexes 0, 0, 1, 2.
    if (m_partes.empty() || !m_partes.back().saoAsDe(ATitulo))
        m_partes.emplace_back(ATitulo);
    Item item;
    item.bytes = guardar(m_gravando);
    item.size = std::uint32_t(m_gravando.size());
    item.partes = std::uint32_t(m_partes.size() - 1);
    m_items.push_back(std::move(item));
    return Count() - 1;
}

// Memory from posix_memalign must go back through free, not delete.
void TcbTituloList::LiberarBloco::operator()(std::uint8_t *bloco) const { std::free(bloco); }

const std::uint8_t *TcbTituloList::guardar(const std::vector<std::uint8_t> &bytes)
{
    // Blocks of one large page each: the system gives a block in one step rather than
    // page by page (on a virtual machine each page it hands out costs dearly).
    constexpr std::size_t kBloco = std::size_t(2) << 20;
    if (bytes.empty())
        return nullptr;
    // Clear leaves m_livre as it was, so the test for no blocks is what forces a new one then.
    // Room left in an earlier block is not used again.
    if (m_bytes.empty() || m_livre < bytes.size()) {
        // Rounded up to whole blocks, so a title larger than one still fits: 3 MiB of bytes take 4
        // MiB.
        const std::size_t tamanho = (bytes.size() + kBloco - 1) / kBloco * kBloco;
        void *bloco = nullptr;
        if (posix_memalign(&bloco, kBloco, tamanho) != 0)
            throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
        madvise(bloco, tamanho, MADV_HUGEPAGE);
#endif
        m_bytes.emplace_back(static_cast<std::uint8_t *>(bloco));
        m_livre = tamanho;
    }
    // Blocks are filled from their end, so the free room is what stands before it.
    std::uint8_t *onde = m_bytes.back().get() + (m_livre - bytes.size());
    // In a new block of 2097152 bytes, a title of 100 goes at offset 2097052 and the next of 100
    // at 2096952.
    std::copy(bytes.begin(), bytes.end(), onde);
    m_livre -= bytes.size();
    return onde;
}

void TcbTituloList::Insert(int Index, TcbTitulo *ATitulo)
{
    // The index is checked before adopt, so a wrong one leaves the title with its owner.
    checkIndex(Index, Count());
    adopt(ATitulo);
    m_items.insert(m_items.begin() + Index, Item(std::unique_ptr<TcbTitulo>(ATitulo)));
}

TcbTitulo *TcbTituloList::Items(int Index) const
{
    checkIndex(Index, Count() - 1);
    Item &item = m_items[size_t(Index)];
    if (!item.titulo) {
        // The item changes only once the title is complete, so an exception while reading leaves
        // it compact. This writes to the list despite the const, so it must not run while another
        // thread reads.
        auto titulo = std::make_unique<TcbTitulo>(nullptr);
        m_partes[item.partes].darA(*titulo);
        compacto::Ler(item.bytes, item.size, *titulo);
        item.titulo = std::move(titulo);
    }
    return item.titulo.get();
}

const TcbTitulo &TcbTituloList::Ler(int Index, TcbTitulo &rascunho) const
{
    checkIndex(Index, Count() - 1);
    const Item &item = m_items[size_t(Index)];
    // A whole title is answered directly and the draft stays untouched, so callers must use the
    // returned reference.
    if (item.titulo)
        return *item.titulo;
    m_partes[item.partes].darA(rascunho);
    compacto::Ler(item.bytes, item.size, rascunho);
    return rascunho;
}

void TcbTituloList::SetItem(int Index, TcbTitulo *ATitulo)
{
    checkIndex(Index, Count() - 1);
    // Without this, adopt would refuse the title as already in the list.
    if (m_items[size_t(Index)].titulo.get() == ATitulo)
        return;
    adopt(ATitulo);
    m_items[size_t(Index)] = Item(std::unique_ptr<TcbTitulo>(ATitulo));
}

int TcbTituloList::Remove(TcbTitulo *ATitulo)
{
    const int index = IndexOf(ATitulo);
    if (index >= 0)
        m_items.erase(m_items.begin() + index);
    return index;
}

int TcbTituloList::IndexOf(const TcbTitulo *ATitulo) const
{
    // A title kept compactly is no title anyone holds.
    if (!ATitulo)
        return -1;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].titulo.get() == ATitulo)
            return int(i);
    return -1;
}

} // namespace quira::collection
