// A chat room as the screens use it. Until the chat over XMPP lands it keeps the seam: the room remembers its name
// and the invitations it was asked to send, and sends nothing.
#pragma once

#include <string>
#include <vector>

namespace qmlive
{

class QMXPlayerChatRoom
{
public:
    struct SInvitation
    {
        std::string user;
        std::string reason;
        std::string inviterName;
    };

    explicit QMXPlayerChatRoom(const char* name) : m_name(name ? name : "") {}

    //! Invites user (a user name) with a reason, under the inviter's display name.
    void Invite(const char* user, const char* reason, const char* inviterName);

    const std::string& GetName() const { return m_name; }
    const std::vector<SInvitation>& GetInvitations() const { return m_invitations; }

private:
    std::string m_name;
    std::vector<SInvitation> m_invitations;
};

} // namespace qmlive
