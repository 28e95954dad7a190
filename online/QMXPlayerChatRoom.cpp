/*
 * Joins, leaves, talks in and invites to one library room, and keeps a list of its occupants. The
 * constructor notes the chat layer's login serial, and IsCurrent compares it again before a join,
 * message, invitation or decline reaches the client. Presence codes drive the occupant list, which
 * owns its entries and their name copies. The chat layer is asked even in the destructor, so it
 * must outlive its rooms.
 */
#include "online/QMXPlayerChatRoom.h"

#include "engine/os/Printer.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerChatClient.h"
#include "online/QMXPlayerChatMUCRoom.h"
#include "online/QMXPlayerChatRoomHandler.h"
#include "online/XPAPI.h"

#include <gloox/message.h>
#include <gloox/tag.h>

#include <cstring>

namespace qmlive
{

namespace
{
char* copyText(const std::string& text)
{
    // The extra byte takes the terminating null. The caller owns the copy and frees it with
    // delete[].
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
} // namespace

QMXPlayerChatRoom::QMXPlayerChatRoom(QMXPlayerChat* chat, std::string& address, std::string& name, std::string& nick)
    : m_pChat(chat), m_pRoom(nullptr), m_name(copyText(name)), m_address(copyText(address)),
      m_serial(chat->GetSerial())
{
    const gloox::JID occupant(address + "/" + nick);
    gloox::Client* client = chat->GetClient();
    QMXPlayerChatRoomHandler* handler = chat->GetRoomHandler();
    // An address the library cannot parse still gives a room object, but one without a client:
    // IsCurrent then stays false, so nothing is sent, and m_pRoom is never null for the other
    // methods.
    if (!occupant)
    {
        irr::os::Printer::log("[QMXPlayerChatRoom] not a valid room address", address.c_str(), irr::ELL_WARNING);
        client = nullptr;
    }
    if (!client)
        handler = nullptr;
    m_pRoom = new QMXPlayerChatMUCRoom(client, occupant, handler, handler);
}

QMXPlayerChatRoom::~QMXPlayerChatRoom()
{
    delete[] m_name;
    delete[] m_address;
    // A room of an ended login must not reach for its client, which may be gone.
    if (!IsCurrent())
        m_pRoom->disconnectLeave();
    delete m_pRoom;
    for (_QMXPlayerChatRoomParticipant* participant : m_participants)
    {
        delete[] participant->name;
        delete participant;
    }
}

bool QMXPlayerChatRoom::IsCurrent() const
{
    // The serial matters when the chat layer is active again after a new login: a room made at
    // serial 4 stays stale once GetSerial gives 5.
    return m_pChat->IsActive() && m_pChat->GetSerial() == m_serial && m_pRoom->hasClient();
}

bool QMXPlayerChatRoom::IsJoined() const
{
    return IsCurrent() && m_pRoom->isJoined();
}

void QMXPlayerChatRoom::Join()
{
    if (IsCurrent())
        m_pRoom->join();
}

void QMXPlayerChatRoom::Leave()
{
    // A current room sends its leave and keeps its client, so Join can be used again. The local
    // leave drops the client, after which this object can never become current again.
    if (IsCurrent())
        m_pRoom->leave("");
    else
        m_pRoom->disconnectLeave();
}

int QMXPlayerChatRoom::SendChatMessage(const char* text)
{
    if (IsJoined() && text)
        m_pRoom->send(text);
    // The result is 1 whether or not the text was sent; ask IsJoined to know if it can go out.
    return 1;
}

void QMXPlayerChatRoom::Invite(const char* user, const char* reason, const char* inviterName)
{
    const std::string invitee = std::string(user ? user : "") + "@" + m_pChat->GetDomain();
    // The limit covers the whole address, with the "@" and the domain, not just the user part.
    if (invitee.size() > QMXPlayerChat::kMaxInviteeAddress)
    {
        irr::os::Printer::log("[QMXPlayerChatRoom] invitee address too long", invitee.c_str(), irr::ELL_WARNING);
        return;
    }
    const gloox::JID inviteeJid(invitee);
    if (!inviteeJid)
    {
        irr::os::Printer::log("[QMXPlayerChatRoom] not a valid invitee address", invitee.c_str(), irr::ELL_WARNING);
        return;
    }
    if (!IsJoined())
        return;
    // The library's invite cannot carry the inviter's display name, so the stanza is built here.
    gloox::Tag* message = new gloox::Tag("message");
    // The stanza goes to the room, which passes the invitation on to the address named in the
    // invite element.
    message->addAttribute("to", std::string(m_address));
    gloox::Tag* x = new gloox::Tag(message, "x");
    x->setXmlns(gloox::XMLNS_MUC_USER);
    gloox::Tag* invite = new gloox::Tag(x, "invite");
    invite->addAttribute("to", inviteeJid.bare());
    if (reason && *reason)
        new gloox::Tag(invite, "reason", reason);
    // Placed directly under the message, beside "x", because QMXPlayerChatClient::handleTag looks
    // for it there on the receiving side.
    if (inviterName && *inviterName)
        new gloox::Tag(message, "invitorName", inviterName);
    // The library deletes the tag after sending, and the child tags go with it, so it must not be
    // used or freed afterwards.
    m_pChat->GetClient()->send(message);
}

// The declined room comes from the arguments, not from this object, which only supplies the login
// check. IsCurrent is enough here, since an invitation is declined without having joined.
void QMXPlayerChatRoom::Decline(const char* address, const char* inviter, const char* nick)
{
    gloox::JID room(address ? address : "");
    room.setResource(nick ? nick : "");
    const gloox::JID inviterJid(inviter ? inviter : "");
    if (!room || !inviterJid)
    {
        irr::os::Printer::log("[QMXPlayerChatRoom] decline not sent: not a valid address", address ? address : "",
                              irr::ELL_WARNING);
        return;
    }
    if (!IsCurrent())
        return;
    gloox::Message* decline = gloox::MUCRoom::declineInvitation(room, inviterJid, "");
    m_pChat->GetClient()->send(*decline);
    // Unlike a tag, a message sent by reference stays with the caller.
    delete decline;
}

_QMXPlayerChatRoomParticipant* QMXPlayerChatRoom::GetParticipant(int index) const
{
    // Indexes follow the order of arrival, and a removal moves the later ones down: without entry
    // 0, the former entry 1 is found at 0.
    if (index < 0 || index >= GetParticipantCount())
        return nullptr;
    return m_participants[static_cast<size_t>(index)];
}

_QMXPlayerChatRoomParticipant* QMXPlayerChatRoom::FindParticipant(const char* name) const
{
    for (_QMXPlayerChatRoomParticipant* participant : m_participants)
        if (name && std::strcmp(participant->name, name) == 0)
            return participant;
    return nullptr;
}

int QMXPlayerChatRoom::RemoveParticipant(const char* name)
{
    for (auto it = m_participants.begin(); it != m_participants.end(); ++it)
    {
        if (name && std::strcmp((*it)->name, name) == 0)
        {
            // The name is a separate allocation and must go before its entry. Returning right
            // after the erase avoids using the invalidated iterator.
            delete[](*it)->name;
            delete *it;
            m_participants.erase(it);
            return 1;
        }
    }
    return 0;
}

void QMXPlayerChatRoom::OnParticipantPresence(const char* name, int code)
{
    _QMXPlayerChatRoomParticipant* participant = FindParticipant(name);
    switch (code)
    {
    // Only code 1 adds an occupant, and only if the name is not listed yet, so names stay unique.
    // Codes 2 to 4 change a known occupant and are ignored for others: code 3 for an unlisted name
    // does nothing, and a later code 1 adds it with status 1.
    case 1:
        if (participant)
            participant->status = 1;
        else if (name)
            m_participants.push_back(new _QMXPlayerChatRoomParticipant{copyText(name), 1});
        break;
    case 2:
    case 3:
    case 4:
        if (participant)
            participant->status = code;
        break;
    case 5:
        RemoveParticipant(name);
        break;
    default:
        break;
    }
}

} // namespace qmlive
