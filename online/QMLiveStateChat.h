// The chat room screen: not there yet; it keeps its number, leaves the room it was opened for and leaves on its
// first frame.
#pragma once

#include "online/QMLiveStatePending.h"
#include "online/QMXPlayerChatRoom.h"

#include <memory>

class QMLiveStateChat : public QMLiveStatePending
{
public:
    QMLiveStateChat(QMLiveStateHandler* handler, qmlive::QMXPlayerChatRoom* room)
        : QMLiveStatePending(handler, "[QMLiveStateChat]"), m_pRoom(room)
    {
    }
    ~QMLiveStateChat() override
    {
        if (m_pRoom)
            m_pRoom->Leave();
    }
    int State() override { return 6; }

private:
    std::unique_ptr<qmlive::QMXPlayerChatRoom> m_pRoom;
};
