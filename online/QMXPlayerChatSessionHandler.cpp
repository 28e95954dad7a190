/*
 * Sets up a chat session with a peer when the library reports one, and keeps its handlers in a map
 * keyed by user@server. Attach connects message, event and state handlers to the session, and
 * Dispose undoes this for a replaced session or at destruction. The chat layer must still exist
 * when this object is destroyed, because Dispose asks it for the client.
 */
#include "online/QMXPlayerChatSessionHandler.h"

#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerChatClient.h"
#include "online/QMXPlayerChatEventHandler.h"
#include "online/QMXPlayerChatMessageHandler.h"
#include "online/QMXPlayerChatStateHandler.h"
#include "online/QMXPlayerObserver.h"
#include "online/XPAPI.h"

#include <gloox/chatstatefilter.h>
#include <gloox/messageeventfilter.h>
#include <gloox/messagesession.h>

#include <vector>

namespace qmlive
{

QMXPlayerChatSessionHandler::~QMXPlayerChatSessionHandler()
{
    for (auto& entry : m_sessions)
        Dispose(entry.second);
}

void QMXPlayerChatSessionHandler::Dispose(QMXPlayerChatSession& entry)
{
    // The session goes first, while the handlers it points to still exist. It owns the two filters
    // built on it, so they are not deleted here.
    if (m_pChat->GetClient())
        m_pChat->GetClient()->disposeMessageSession(entry.session);
    delete entry.eventHandler;
    delete entry.stateHandler;
    delete entry.messageHandler;
    entry = QMXPlayerChatSession();
}

void QMXPlayerChatSessionHandler::Attach(QMXPlayerChatSession& entry, gloox::MessageSession* session)
{
    entry.session = session;
    entry.messageHandler = new QMXPlayerChatMessageHandler(m_pChat);
    session->registerMessageHandler(entry.messageHandler);
    entry.eventFilter = new gloox::MessageEventFilter(session);
    entry.eventHandler = new QMXPlayerChatEventHandler(m_pChat);
    entry.eventFilter->registerMessageEventHandler(entry.eventHandler);
    entry.stateFilter = new gloox::ChatStateFilter(session);
    entry.stateHandler = new QMXPlayerChatStateHandler(m_pChat);
    entry.stateFilter->registerChatStateHandler(entry.stateHandler);
}

void QMXPlayerChatSessionHandler::handleMessageSession(gloox::MessageSession* session)
{
    const std::string key = session->target().username() + "@" + session->target().server();
    XP_DEBUG_OUT("[QMXPlayerChatSessionHandler] handleMessageSession %s\n", key.c_str());
    auto found = m_sessions.find(key);
    // The key has no resource, so a session with bob@host/work replaces the one with
    // bob@host/home. The observer is told only about a peer not yet in the map.
    if (found != m_sessions.end())
    {
        Dispose(found->second);
        Attach(found->second, session);
        return;
    }
    Attach(m_sessions[key], session);
    if (QMXPlayerObserver* observer = m_pChat->GetConnectionObserver())
    {
        // The observer gets a writable, null-terminated copy that lives only until this block
        // ends.
        std::vector<char> peer(key.begin(), key.end());
        peer.push_back(0);
        observer->OnChatSession(peer.data());
    }
}

} // namespace qmlive
