/*
 * Keeps rooms in a map from address to room and deletes them when they are replaced, removed or
 * cleared. A null address counts as the empty one. A room may be stored under one address only,
 * since each entry deletes its own pointer.
 */
#include "online/QMXPlayerChatRoomList.h"

#include "online/QMXPlayerChatRoom.h"

#include <iterator>

namespace qmlive
{

int QMXPlayerChatRoomList::Add(const char* address, QMXPlayerChatRoom* room)
{
    QMXPlayerChatRoom*& slot = m_rooms[address ? address : ""];
    // Adding the same room again must not delete the object being kept. A new address starts with
    // a null slot, where delete does nothing.
    if (slot != room)
        delete slot;
    slot = room;
    return 1;
}

QMXPlayerChatRoom* QMXPlayerChatRoomList::Find(const char* address) const
{
    const auto found = m_rooms.find(address ? address : "");
    return found == m_rooms.end() ? nullptr : found->second;
}

QMXPlayerChatRoom* QMXPlayerChatRoomList::Get(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return std::next(m_rooms.begin(), index)->second;
}

QMXPlayerChatRoom* QMXPlayerChatRoomList::Remove(const char* address)
{
    auto found = m_rooms.find(address ? address : "");
    if (found == m_rooms.end())
        return nullptr;
    delete found->second;
    auto next = m_rooms.erase(found);
    if (m_rooms.empty())
        return nullptr;
    return next == m_rooms.end() ? m_rooms.begin()->second : next->second;
}

void QMXPlayerChatRoomList::Clear()
{
    for (auto& entry : m_rooms)
        delete entry.second;
    m_rooms.clear();
}

} // namespace qmlive
