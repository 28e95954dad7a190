// The open rooms of the chat screen, ordered by address (byte-wise); it owns them.
#pragma once

#include <map>
#include <string>

namespace qmlive
{

class QMXPlayerChatRoom;

class QMXPlayerChatRoomList
{
public:
    QMXPlayerChatRoomList() = default;
    ~QMXPlayerChatRoomList() { Clear(); }

    QMXPlayerChatRoomList(const QMXPlayerChatRoomList&) = delete;
    QMXPlayerChatRoomList& operator=(const QMXPlayerChatRoomList&) = delete;

    int Count() const { return static_cast<int>(m_rooms.size()); }
    //! Stores the room under the address; a room stored there before is deleted.
    int Add(const char* address, QMXPlayerChatRoom* room);
    QMXPlayerChatRoom* Find(const char* address) const;
    QMXPlayerChatRoom* Get(int index) const;
    //! Deletes the room; returns the one after it (the first after the last), null when none is left or not found.
    QMXPlayerChatRoom* Remove(const char* address);
    void Clear();

private:
    std::map<std::string, QMXPlayerChatRoom*> m_rooms;
};

} // namespace qmlive
