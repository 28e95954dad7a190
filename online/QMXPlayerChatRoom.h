// A chat room as the screens use it. Until the chat over XMPP lands it keeps the seam: the room knows its name and
// sends nothing.
#pragma once

#include <string>

namespace qmlive
{

class QMXPlayerChatRoom
{
public:
    explicit QMXPlayerChatRoom(const char* name) : m_name(name ? name : "") {}

    //! Invites user (a user name) with a reason, under the inviter's display name.
    void Invite(const char* user, const char* reason, const char* inviterName);

    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
};

} // namespace qmlive
