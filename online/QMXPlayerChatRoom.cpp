#include "online/QMXPlayerChatRoom.h"

#include "engine/os/Printer.h"

namespace qmlive
{

void QMXPlayerChatRoom::Invite(const char* user, const char* reason, const char* inviterName)
{
    m_invitations.push_back({user ? user : "", reason ? reason : "", inviterName ? inviterName : ""});
    irr::os::Printer::log("[QMXPlayerChatRoom] chat not available; invitation not sent", m_invitations.back().user.c_str());
}

} // namespace qmlive
