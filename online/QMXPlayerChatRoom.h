// One multi-user chat room of the chat layer, with the occupants it has seen. A room belongs to the login that made
// it: once that login has ended (disconnect, logout or a new login) it only leaves locally and sends nothing.
#pragma once

#include <string>
#include <vector>

namespace qmlive
{

class QMXPlayerChat;
class QMXPlayerChatMUCRoom;

struct _QMXPlayerChatRoomParticipant
{
    char* name;
    int status;
};

class QMXPlayerChatRoom
{
public:
    //! address: name "@" conference domain; the occupant address is address "/" nick.
    QMXPlayerChatRoom(QMXPlayerChat* chat, std::string& address, std::string& name, std::string& nick);
    ~QMXPlayerChatRoom();

    QMXPlayerChatRoom(const QMXPlayerChatRoom&) = delete;
    QMXPlayerChatRoom& operator=(const QMXPlayerChatRoom&) = delete;

    void Join();
    void Leave();
    int SendChatMessage(const char* text);
    //! Invites user "@" chat domain; the inviter's display name travels in "invitorName".
    void Invite(const char* user, const char* reason, const char* inviterName);
    void Decline(const char* address, const char* inviter, const char* nick);

    int GetParticipantCount() const { return static_cast<int>(m_participants.size()); }
    _QMXPlayerChatRoomParticipant* GetParticipant(int index) const;
    _QMXPlayerChatRoomParticipant* FindParticipant(const char* name) const;
    int RemoveParticipant(const char* name);
    //! Keeps the occupant list from a room presence code (1 available .. 5 left).
    void OnParticipantPresence(const char* name, int code);

    const char* GetName() const { return m_name; }
    const char* GetAddress() const { return m_address; }
    //! The library room is joined on the chat layer's current client.
    bool IsJoined() const;

private:
    //! The chat layer is connected on the login that made this room.
    bool IsCurrent() const;

    QMXPlayerChat* m_pChat;
    QMXPlayerChatMUCRoom* m_pRoom;
    char* m_name;
    char* m_address;
    std::vector<_QMXPlayerChatRoomParticipant*> m_participants;
    int m_serial;
};

} // namespace qmlive
