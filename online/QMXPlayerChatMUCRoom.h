// A library room that can also be left locally: nothing is sent and the room forgets its client, so that it may be
// destroyed after the connection (or the client itself) is gone.
#pragma once

#include <gloox/mucroom.h>

namespace qmlive
{

class QMXPlayerChatMUCRoom : public gloox::MUCRoom
{
public:
    QMXPlayerChatMUCRoom(gloox::ClientBase* parent, const gloox::JID& nick, gloox::MUCRoomHandler* handler,
                         gloox::MUCRoomConfigHandler* configHandler)
        : gloox::MUCRoom(parent, nick, handler, configHandler)
    {
    }

    void disconnectLeave()
    {
        m_joined = false;
        m_parent = nullptr;
    }
    bool isJoined() const { return m_joined; }
    bool hasClient() const { return m_parent != nullptr; }
};

} // namespace qmlive
