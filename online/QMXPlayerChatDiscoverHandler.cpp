/*
 * Passes the rooms of a service-discovery items result to the chat layer, one call per item with
 * its address and display name, while info results and errors are only logged.
 */
#include "online/QMXPlayerChatDiscoverHandler.h"

#include "online/QMXPlayerChat.h"
#include "online/XPAPI.h"

#include <gloox/disco.h>

namespace qmlive
{

void QMXPlayerChatDiscoverHandler::handleDiscoInfo(const gloox::JID& /*from*/, const gloox::Disco::Info& /*info*/,
                                                   int /*context*/)
{
    XP_DEBUG_OUT("[QMXPlayerChatDiscoverHandler] handleDiscoInfoResult\n");
}

void QMXPlayerChatDiscoverHandler::handleDiscoItems(const gloox::JID& /*from*/, const gloox::Disco::Items& items,
                                                    int /*context*/)
{
    XP_DEBUG_OUT("[QMXPlayerChatDiscoverHandler] handleDiscoItemsResult\n");
    // An empty result makes no call at all. Both strings are only lent for the call, so a receiver
    // that keeps them must copy them.
    for (const gloox::Disco::Item* item : items.items())
        m_pChat->OnChatMUCDiscover(item->jid().full().c_str(), item->name().c_str());
}

void QMXPlayerChatDiscoverHandler::handleDiscoError(const gloox::JID& /*from*/, const gloox::Error* /*error*/,
                                                    int /*context*/)
{
    XP_DEBUG_OUT("[QMXPlayerChatDiscoverHandler] handleDiscoError\n");
}

} // namespace qmlive
