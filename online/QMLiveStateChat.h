// The chat room screen: not there yet; it keeps its number, owns the room it was opened for and leaves on its first
// frame.
#pragma once

#include "online/QMLiveStatePending.h"
#include "online/QMXPlayerChatRoom.h"

#include <memory>

class QMLiveStateChat : public QMLiveStatePending
{
public:
    QMLiveStateChat(QMLiveStateHandler* handler, qmlive::QMXPlayerChatRoom* room)
        : QMLiveStatePending(handler, "[QMLiveStateChat]"), m_room(room)
    {
    }
    int State() override { return 6; }
    qmlive::QMXPlayerChatRoom* GetRoom() const { return m_room.get(); }

private:
    std::unique_ptr<qmlive::QMXPlayerChatRoom> m_room;
};
