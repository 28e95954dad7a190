// Service-discovery results: an items result lists rooms.
#pragma once

#include <gloox/discohandler.h>

namespace qmlive
{

class QMXPlayerChat;

class QMXPlayerChatDiscoverHandler : public gloox::DiscoHandler
{
public:
    explicit QMXPlayerChatDiscoverHandler(QMXPlayerChat* chat) : m_pChat(chat) {}
    void handleDiscoInfo(const gloox::JID& from, const gloox::Disco::Info& info, int context) override;
    void handleDiscoItems(const gloox::JID& from, const gloox::Disco::Items& items, int context) override;
    void handleDiscoError(const gloox::JID& from, const gloox::Error* error, int context) override;

private:
    // Not owned. handleDiscoItems uses it without a null check, so it must be set and must outlive
    // this handler.
    QMXPlayerChat* m_pChat;
};

} // namespace qmlive
