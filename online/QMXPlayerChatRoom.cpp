#include "online/QMXPlayerChatRoom.h"

#include "engine/os/Printer.h"

namespace qmlive
{

void QMXPlayerChatRoom::Invite(const char* user, const char* /*reason*/, const char* /*inviterName*/)
{
    irr::os::Printer::log("[QMXPlayerChatRoom] chat not available; invitation not sent", user ? user : "");
}

} // namespace qmlive
