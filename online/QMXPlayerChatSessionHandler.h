// The one-to-one message sessions of the chat layer, one per peer (user@server); they only receive.
#pragma once

#include <gloox/messagesessionhandler.h>

#include <map>
#include <string>

namespace gloox
{
class MessageEventFilter;
class ChatStateFilter;
} // namespace gloox

namespace qmlive
{

class QMXPlayerChat;
class QMXPlayerChatEventHandler;
class QMXPlayerChatStateHandler;
class QMXPlayerChatMessageHandler;

//! The library owns the session and its filters; the session handler owns the three handlers.
struct QMXPlayerChatSession
{
    gloox::MessageSession* session = nullptr;
    gloox::MessageEventFilter* eventFilter = nullptr;
    gloox::ChatStateFilter* stateFilter = nullptr;
    QMXPlayerChatEventHandler* eventHandler = nullptr;
    QMXPlayerChatStateHandler* stateHandler = nullptr;
    QMXPlayerChatMessageHandler* messageHandler = nullptr;
};

class QMXPlayerChatSessionHandler : public gloox::MessageSessionHandler
{
public:
    explicit QMXPlayerChatSessionHandler(QMXPlayerChat* chat) : m_pChat(chat) {}
    //! Gives every session back to the chat layer's client: delete this before the client.
    ~QMXPlayerChatSessionHandler() override;

    QMXPlayerChatSessionHandler(const QMXPlayerChatSessionHandler&) = delete;
    QMXPlayerChatSessionHandler& operator=(const QMXPlayerChatSessionHandler&) = delete;

    void handleMessageSession(gloox::MessageSession* session) override;

private:
    void Attach(QMXPlayerChatSession& entry, gloox::MessageSession* session);
    void Dispose(QMXPlayerChatSession& entry);

    QMXPlayerChat* m_pChat;
    std::map<std::string, QMXPlayerChatSession> m_sessions;
};

} // namespace qmlive
