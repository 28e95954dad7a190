/*
 * Prints a chat state as its numeric enum value with the sender's full JID, resource included, and
 * stores nothing.
 */
#include "online/QMXPlayerChatStateHandler.h"

#include "online/XPAPI.h"

#include <gloox/jid.h>

namespace qmlive
{

void QMXPlayerChatStateHandler::handleChatState(const gloox::JID& from, gloox::ChatStateType state)
{
    XP_DEBUG_OUT("[QMXPlayerChatStateHandler] handleChatState %d from %s\n", static_cast<int>(state),
                 from.full().c_str());
}

} // namespace qmlive
