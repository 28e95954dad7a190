#include "online/QMXPlayerChatClient.h"

#include "online/QMXPlayerChat.h"

#include <gloox/gloox.h>
#include <gloox/tag.h>

namespace qmlive
{

namespace
{
//! A room's user block ("x" of the MUC user namespace, named by its element or its attribute, as the library finds it).
bool isRoomUserBlock(const gloox::Tag* tag)
{
    return tag->name() == "x" &&
           (tag->xmlns() == gloox::XMLNS_MUC_USER || tag->findAttribute("xmlns") == gloox::XMLNS_MUC_USER);
}

void removeAndDelete(gloox::Tag* parent, gloox::Tag* child)
{
    parent->removeChild(child);
    delete child;
}

//! The library's parser of a room's user block (1.0.24) keeps one text of each kind and loses, unfreed, every one it
//! reads past it: an occupant's second item, a second invitation, decline, end of the room or password, a second block.
//! A block is one occupant's or one invitation's, so a stanza keeps its first block, and the block its status codes,
//! its first item, invitation, decline or end of the room (one of them), and its first password; the rest is dropped.
void trimRoomUserBlocks(gloox::Tag* stanza)
{
    bool blockSeen = false;
    const gloox::TagList children = stanza->children();
    for (gloox::Tag* block : children)
    {
        if (!isRoomUserBlock(block))
            continue;
        if (blockSeen)
        {
            removeAndDelete(stanza, block);
            continue;
        }
        blockSeen = true;
        bool subjectSeen = false, passwordSeen = false;
        const gloox::TagList parts = block->children();
        for (gloox::Tag* part : parts)
        {
            const std::string& name = part->name();
            bool keep = name == "status";
            if (name == "password")
            {
                keep = !passwordSeen;
                passwordSeen = true;
            }
            else if (name == "item" || name == "invite" || name == "decline" || name == "destroy")
            {
                keep = !subjectSeen;
                subjectSeen = true;
            }
            if (!keep)
                removeAndDelete(block, part);
        }
    }
}
} // namespace

QMXPlayerChatClient::QMXPlayerChatClient(const gloox::JID& jid, const std::string& password, int port)
    : gloox::Client(jid, password, port)
{
}

void QMXPlayerChatClient::handleTag(gloox::Tag* tag)
{
    if (tag && (tag->name() == "presence" || tag->name() == "message"))
        trimRoomUserBlocks(tag);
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
