// The room-invitation screen's stand-in.
#include "online/QMLiveStateChatInvitation.h"

#include "online/CQMLive.h"
#include "engine/os/Printer.h"

QMLiveStateChatInvitation::QMLiveStateChatInvitation(QMLiveStateHandler* handler)
    : QMLiveStatePending(handler, "[QMLiveStateChatInvitation]")
{
}

QMLiveStateChatInvitation::~QMLiveStateChatInvitation()
{
    if (g_pQMLiveInstance && g_pQMLiveInstance->GetInvitation() == this)
        g_pQMLiveInstance->SetInvitation(nullptr);
}

void QMLiveStateChatInvitation::PushInvitation(const char* room, const char* inviter, const char* /*reason*/)
{
    irr::os::Printer::log("[QMLiveStateChatInvitation] invitation from", inviter ? inviter : "");
    (void)room;
    m_lastInviter = inviter ? inviter : "";
    ++m_nInvitations;
}

void QMLiveStateChatInvitation::OnLeave()
{
    // Once it has left, a new invitation makes a new screen.
    if (g_pQMLiveInstance && g_pQMLiveInstance->GetInvitation() == this)
        g_pQMLiveInstance->SetInvitation(nullptr);
}
