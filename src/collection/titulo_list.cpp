#include "src/collection/titulo_list.h"

#include "src/collection/exception.h"

namespace quira::collection {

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
    if (IndexOf(ATitulo) >= 0)
        throw EListError(QStringLiteral("O título já pertence à lista"));
    if (TComponent *owner = ATitulo->Owner())
        owner->RemoveComponent(ATitulo);
}

int TcbTituloList::Add(const TcbTitulo &ATitulo)
{
    auto copy = std::make_unique<TcbTitulo>(nullptr);
    copy->Assign(ATitulo);
    m_items.push_back(std::move(copy));
    return Count() - 1;
}

int TcbTituloList::AddNovo(std::unique_ptr<TcbTitulo> ATitulo)
{
    m_items.push_back(std::move(ATitulo));
    return Count() - 1;
}

void TcbTituloList::Insert(int Index, TcbTitulo *ATitulo)
{
    checkIndex(Index, Count());
    adopt(ATitulo);
    m_items.insert(m_items.begin() + Index, std::unique_ptr<TcbTitulo>(ATitulo));
}

TcbTitulo *TcbTituloList::Items(int Index) const
{
    checkIndex(Index, Count() - 1);
    return m_items[size_t(Index)].get();
}

void TcbTituloList::SetItem(int Index, TcbTitulo *ATitulo)
{
    checkIndex(Index, Count() - 1);
    if (m_items[size_t(Index)].get() == ATitulo)
        return;
    adopt(ATitulo);
    m_items[size_t(Index)].reset(ATitulo);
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
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == ATitulo)
            return int(i);
    return -1;
}

} // namespace quira::collection
