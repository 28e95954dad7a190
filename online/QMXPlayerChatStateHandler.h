// Chat states of a chat session: only logged.
#pragma once

#include <gloox/chatstatehandler.h>

namespace qmlive
{

class QMXPlayerChat;

class QMXPlayerChatStateHandler : public gloox::ChatStateHandler
{
public:
    explicit QMXPlayerChatStateHandler(QMXPlayerChat* chat) : m_pChat(chat) {}
    void handleChatState(const gloox::JID& from, gloox::ChatStateType state) override;

private:
    [[maybe_unused]] QMXPlayerChat* m_pChat; // events are only logged
};

} // namespace qmlive
