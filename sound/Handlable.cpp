// The engine's object list.
#include "sound/Handlable.h"

#include "sound/VazAlloc.h"

#include <algorithm>

namespace vaz
{

// Keeps object pointers in a list that is searched linearly, by pointer or by id; an unlinked
// object lives on, a cleared one is destroyed.
bool HandlableContainer::Unlink(Handlable* item)
{
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end())
        return false;
    m_items.erase(it);
    return true;
}

Handlable* HandlableContainer::Find(uint64_t id)
{
    for (Handlable* item : m_items)
        if (item->GetId() == id)
            return item;
    return nullptr;
}

void HandlableContainer::Clear()
{
    while (!m_items.empty())
    {
        Handlable* item = m_items.back();
        // Off the list before it is destroyed, so a lookup during its destructor cannot return it.
        m_items.pop_back();
        VazDelete(item);
    }
}

} // namespace vaz
