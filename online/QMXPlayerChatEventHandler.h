// Message events of a chat session: only logged.
#pragma once

#include <gloox/messageeventhandler.h>

namespace qmlive
{

class QMXPlayerChat;

class QMXPlayerChatEventHandler : public gloox::MessageEventHandler
{
public:
    explicit QMXPlayerChatEventHandler(QMXPlayerChat* chat) : m_pChat(chat) {}
    void handleMessageEvent(const gloox::JID& from, gloox::MessageEventType event) override;

private:
    [[maybe_unused]] QMXPlayerChat* m_pChat; // events are only logged
};

} // namespace qmlive
