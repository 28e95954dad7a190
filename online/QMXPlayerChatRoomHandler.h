// Turns the library's room callbacks (invitations, room events, room configuration) into the chat layer's room
// events.
#pragma once

#include <gloox/mucinvitationhandler.h>
#include <gloox/mucroomconfighandler.h>
#include <gloox/mucroomhandler.h>

namespace qmlive
{

class QMXPlayerChat;

// One object serves three library interfaces. QMXPlayerChatRoom passes the same pointer to its
// library room twice, as room handler and as configuration handler, so it must outlive the rooms
// that can still call it.
class QMXPlayerChatRoomHandler : public gloox::MUCInvitationHandler,
                                 public gloox::MUCRoomHandler,
                                 public gloox::MUCRoomConfigHandler
{
public:
    //! Prepares the client for receiving invitations.
    QMXPlayerChatRoomHandler(QMXPlayerChat* chat, gloox::ClientBase* client);

    void handleMUCInvitation(const gloox::JID& room, const gloox::JID& from, const std::string& reason,
                             const std::string& body, const std::string& password, bool cont,
                             const std::string& thread) override;

    // The participant is a struct of pointers that the library cleans up after the call, so
    // whatever is needed later must be copied before returning.
    void handleMUCParticipantPresence(gloox::MUCRoom* room, const gloox::MUCRoomParticipant participant,
                                      const gloox::Presence& presence) override;
    void handleMUCMessage(gloox::MUCRoom* room, const gloox::Message& message, bool priv) override;
    // The result decides how a newly created room is set up; true accepts it as an instant room.
    bool handleMUCRoomCreation(gloox::MUCRoom* room) override;
    void handleMUCSubject(gloox::MUCRoom* room, const std::string& nick, const std::string& subject) override;
    void handleMUCInviteDecline(gloox::MUCRoom* room, const gloox::JID& invitee, const std::string& reason) override;
    void handleMUCError(gloox::MUCRoom* room, gloox::StanzaError error) override;
    void handleMUCInfo(gloox::MUCRoom* room, int features, const std::string& name,
                       const gloox::DataForm* infoForm) override;
    void handleMUCItems(gloox::MUCRoom* room, const gloox::Disco::ItemList& items) override;

    // The configuration callbacks from here on matter only to a user with rights over the room.
    void handleMUCConfigList(gloox::MUCRoom* room, const gloox::MUCListItemList& items,
                             gloox::MUCOperation operation) override;
    void handleMUCConfigForm(gloox::MUCRoom* room, const gloox::DataForm& form) override;
    void handleMUCConfigResult(gloox::MUCRoom* room, bool success, gloox::MUCOperation operation) override;
    void handleMUCRequest(gloox::MUCRoom* room, const gloox::DataForm& form) override;

private:
    // Not owned. The forwarding callbacks use it without a null check, so it must be set and must
    // outlive this handler.
    QMXPlayerChat* m_pChat;
};

} // namespace qmlive
