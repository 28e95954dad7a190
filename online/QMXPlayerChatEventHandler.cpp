/*
 * Writes each message event of a chat session, as its number and the sender's full address, to the
 * debug log.
 */
#include "online/QMXPlayerChatEventHandler.h"

#include "online/XPAPI.h"

#include <gloox/jid.h>

namespace qmlive
{

void QMXPlayerChatEventHandler::handleMessageEvent(const gloox::JID& from, gloox::MessageEventType event)
{
    XP_DEBUG_OUT("[QMXPlayerChatEventHandler] handleMessageEvent %d from %s\n", static_cast<int>(event),
                 from.full().c_str());
}

} // namespace qmlive
