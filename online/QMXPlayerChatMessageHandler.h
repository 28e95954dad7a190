// Receives the one-to-one messages of a chat session and hands them to the chat layer.
#pragma once

#include <gloox/messagehandler.h>

namespace qmlive
{

class QMXPlayerChat;

class QMXPlayerChatMessageHandler : public gloox::MessageHandler
{
public:
    explicit QMXPlayerChatMessageHandler(QMXPlayerChat* chat) : m_pChat(chat) {}
    void handleMessage(const gloox::Message& message, gloox::MessageSession* session) override;

private:
    QMXPlayerChat* m_pChat;
};

} // namespace qmlive
