#include "online/QMXPlayerChatClient.h"

#include "online/QMXPlayerChat.h"

#include <gloox/gloox.h>
#include <gloox/tag.h>

namespace qmlive
{

QMXPlayerChatClient::QMXPlayerChatClient(const gloox::JID& jid, const std::string& password, int port)
    : gloox::Client(jid, password, port)
{
}

void QMXPlayerChatClient::handleTag(gloox::Tag* tag)
{
    if (tag && tag->name() == "message")
    {
        const gloox::Tag* x = tag->findChild("x", "xmlns", gloox::XMLNS_MUC_USER);
        const gloox::Tag* name = tag->findChild("invitorName");
        if (x && x->findChild("invite") && name)
        {
            m_invitorName = name->cdata();
            QMXPlayerChat::CutText(m_invitorName, kMaxInvitorName);
        }
    }
    // The library reports an invitation from inside this call.
    gloox::Client::handleTag(tag);
    m_invitorName.clear();
}

} // namespace qmlive
