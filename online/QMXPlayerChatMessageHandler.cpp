/*
 * Hands a one-to-one message to the chat layer as the sender's address and the body text; the
 * subject and type are only logged.
 */
#include "online/QMXPlayerChatMessageHandler.h"

#include "online/QMXPlayerChat.h"
#include "online/XPAPI.h"

#include <gloox/message.h>

namespace qmlive
{

void QMXPlayerChatMessageHandler::handleMessage(const gloox::Message& message, gloox::MessageSession* /*session*/)
{
    XP_DEBUG_OUT("[QMXPlayerChatMessageHandler] handleMessage type=%d subject=%s message=%s\n",
                 static_cast<int>(message.subtype()), message.subject().c_str(), message.body().c_str());
    // The resource is left out, so bob@host/home and bob@host/work both arrive as bob@host.
    const std::string sender = message.from().username() + "@" + message.from().server();
    m_pChat->OnChatMessageArrived(sender.c_str(), message.body().c_str());
}

} // namespace qmlive
