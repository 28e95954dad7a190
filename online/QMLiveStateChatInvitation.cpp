// The room-invitation screen's stand-in.
#include "online/QMLiveStateChatInvitation.h"

#include "online/CQMLive.h"
#include "engine/os/Printer.h"

QMLiveStateChatInvitation::QMLiveStateChatInvitation(QMLiveStateHandler* handler) : QMLiveState(handler) {}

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

void QMLiveStateChatInvitation::UpdateAnimation()
{
    QMLiveState::UpdateAnimation();
    if (m_bLeft)
        return;
    // Invitations are answered once the chat exists; until then the screen declines by leaving.
    irr::os::Printer::log("[QMLiveStateChatInvitation] chat not available, leaving");
    m_bLeft = true;
    if (g_pQMLiveInstance && g_pQMLiveInstance->GetInvitation() == this)
        g_pQMLiveInstance->SetInvitation(nullptr);
    m_pHandler->PopQMLiveState(false);
}
