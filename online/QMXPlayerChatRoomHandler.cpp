/*
 * Receives the library's room callbacks and forwards those the chat layer acts on: invitations,
 * occupant presence, room messages, declined invitations and configuration results. The other
 * callbacks are logged or ignored and end here. Each forwarding call runs directly inside the
 * library's callback, with the library's room pointer passed along to tell rooms apart where there
 * is one. The object keeps no room state of its own, so one instance can serve several rooms.
 */
#include "online/QMXPlayerChatRoomHandler.h"

#include "online/QMXPlayerChat.h"
#include "online/XPAPI.h"

#include <gloox/message.h>
#include <gloox/mucroom.h>

namespace qmlive
{

QMXPlayerChatRoomHandler::QMXPlayerChatRoomHandler(QMXPlayerChat* chat, gloox::ClientBase* client)
    : gloox::MUCInvitationHandler(client), m_pChat(chat)
{
}

void QMXPlayerChatRoomHandler::handleMUCInvitation(const gloox::JID& room, const gloox::JID& from,
                                                   const std::string& reason, const std::string& body,
                                                   const std::string& password, bool /*cont*/,
                                                   const std::string& /*thread*/)
{
    XP_DEBUG_OUT("[QMXPlayerChatMUCHandler] handleMUCInvitation\n");
    // The inviter's display name is not among the arguments. Because this call is made while the
    // client still handles the stanza, the chat layer can read it from
    // QMXPlayerChatClient::GetInvitorName during the call, but not later.
    m_pChat->OnChatMUCInvitation(room, from, reason, body, password);
}

void QMXPlayerChatRoomHandler::handleMUCParticipantPresence(gloox::MUCRoom* room,
                                                            const gloox::MUCRoomParticipant participant,
                                                            const gloox::Presence& presence)
{
    // An occupant's address is room@domain/nick, so the resource is the nick: room@domain/Bob
    // gives "Bob". A missing address gives an empty nick, which is still passed on.
    const std::string nick = participant.nick ? participant.nick->resource() : std::string();
    if (presence.presence() == gloox::Presence::Available)
        XP_DEBUG_OUT("[QMXPlayerChatRoomHandler] handleMUCParticipantPresence ! %s is in the room, too\n",
                     nick.c_str());
    else if (presence.presence() == gloox::Presence::Unavailable)
        XP_DEBUG_OUT("[QMXPlayerChatRoomHandler] handleMUCParticipantPresence ! %s left the room\n", nick.c_str());
    else
        XP_DEBUG_OUT("[QMXPlayerChatRoomHandler] handleMUCParticipantPresence Presence is %d of %s\n",
                     static_cast<int>(presence.presence()), nick.c_str());
    // The presence type goes on as the library's own value, not as a code for
    // QMXPlayerChatRoom::OnParticipantPresence. The participant's other fields are not read, so a
    // kick or a nick change is not told apart here.
    m_pChat->OnChatMUCParticipantPresence(room, nick, presence.presence());
}

void QMXPlayerChatRoomHandler::handleMUCMessage(gloox::MUCRoom* room, const gloox::Message& message, bool priv)
{
    // A message from the room itself has no resource, so its nick is empty.
    const std::string nick = message.from().resource();
    XP_DEBUG_OUT("[QMXPlayerChatRoomHandler] handleMUCMessage %s said: '%s' (history: %s, private: %s)\n",
                 nick.c_str(), message.body().c_str(), message.when() ? "yes" : "no", priv ? "yes" : "no");
    // The history and private marks are only logged; the chat layer receives such messages in the
    // same way as live, public ones.
    m_pChat->OnChatMUCMessage(room, nick, message.body());
}

bool QMXPlayerChatRoomHandler::handleMUCRoomCreation(gloox::MUCRoom* room)
{
    XP_DEBUG_OUT("[QMXPlayerChatRoomHandler] handleMUCRoomCreation %s didn't exist, beeing created.\n",
                 room->name().c_str());
    // An instant room: the server's default configuration, accepted at once.
    return true;
}

void QMXPlayerChatRoomHandler::handleMUCSubject(gloox::MUCRoom* /*room*/, const std::string& nick,
                                                const std::string& subject)
{
    // An empty nick means that the library names no occupant as the one who set the subject.
    if (nick.empty())
        XP_DEBUG_OUT("[QMXPlayerChatRoomHandler] handleMUCSubject Subject: %s\n", subject.c_str());
    else
        XP_DEBUG_OUT("[QMXPlayerChatRoomHandler] handleMUCSubject %s has set the subject to: '%s'\n", nick.c_str(),
                     subject.c_str());
}

void QMXPlayerChatRoomHandler::handleMUCInviteDecline(gloox::MUCRoom* room, const gloox::JID& invitee,
                                                      const std::string& reason)
{
    XP_DEBUG_OUT("[QMXPlayerChatRoomHandler] handleMUCInviteDecline Invitee %s declined invitation. reason given: %s\n",
                 invitee.full().c_str(), reason.c_str());
    m_pChat->OnChatMUCInviteDecline(room, invitee, reason);
}

void QMXPlayerChatRoomHandler::handleMUCError(gloox::MUCRoom* /*room*/, gloox::StanzaError error)
{
    // Room errors, such as a refused join, end here and are not reported to the chat layer.
    XP_DEBUG_OUT("[QMXPlayerChatRoomHandler] handleMUCError !!!!!!!!got an error: %d", static_cast<int>(error));
}

// The library's interface requires this method; room information is not used.
void QMXPlayerChatRoomHandler::handleMUCInfo(gloox::MUCRoom* /*room*/, int /*features*/, const std::string& /*name*/,
                                             const gloox::DataForm* /*infoForm*/)
{
}

void QMXPlayerChatRoomHandler::handleMUCItems(gloox::MUCRoom* /*room*/, const gloox::Disco::ItemList& items)
{
    for (const gloox::Disco::Item* item : items)
        XP_DEBUG_OUT("[QMXPlayerChatRoomHandler] handleMUCItems %s -- %s is an item here\n", item->jid().full().c_str(),
                     item->name().c_str());
}

void QMXPlayerChatRoomHandler::handleMUCConfigList(gloox::MUCRoom* /*room*/, const gloox::MUCListItemList& /*items*/,
                                                   gloox::MUCOperation /*operation*/)
{
    XP_DEBUG_OUT("[QMXPlayerChatRoomHandler] handleMUCConfigList\n");
}

void QMXPlayerChatRoomHandler::handleMUCConfigForm(gloox::MUCRoom* /*room*/, const gloox::DataForm& /*form*/)
{
    // The form is not answered: a new room gets its default configuration through
    // handleMUCRoomCreation.
    XP_DEBUG_OUT("[QMXPlayerChatRoomHandler] handleMUCConfigForm\n");
}

void QMXPlayerChatRoomHandler::handleMUCConfigResult(gloox::MUCRoom* room, bool success,
                                                     gloox::MUCOperation /*operation*/)
{
    XP_DEBUG_OUT("[QMXPlayerChatRoomHandler] handleMUCConfigResult\n");
    // The operation is dropped, so the chat layer learns whether a configuration step succeeded
    // but not which one.
    m_pChat->OnChatMUCConfigResult(room, success);
}

void QMXPlayerChatRoomHandler::handleMUCRequest(gloox::MUCRoom* /*room*/, const gloox::DataForm& /*form*/)
{
    XP_DEBUG_OUT("[QMXPlayerChatRoomHandler] handleMUCRequest\n");
}

} // namespace qmlive
