// The disconnection notice.
#include "online/QMLiveStateDisconnect.h"

#include "online/CQMLiveMessageBox.h"
#include "online/QMLiveStateHandler.h"
#include "online/StringManager.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerLogin.h"

// Paints a notice on top of the covered screen, if there is one, and swallows touches until a
// release, event type 2. That release pops screens until one with State() 4 is on top or none is
// left, then ends the login and chat sessions.
QMLiveStateDisconnect::QMLiveStateDisconnect(QMLiveStateHandler* handler, QMLiveState* covered)
    : QMLiveState(handler, true), m_pCovered(covered), m_textId(176)
{
    if (m_bLoginFromOtherPlace)
    {
        m_textId = 244;
        // Cleared once read, so a later notice falls back to text 176.
        m_bLoginFromOtherPlace = false;
    }
    MakeMessageBox();
    m_pMessageBox->SetText(qmlive::GetString(m_textId, -1));
    m_pMessageBox->SetTitle(qmlive::GetString(22, -1));
}

void QMLiveStateDisconnect::Paint()
{
    if (m_pCovered)
        m_pCovered->Paint();
    m_pMessageBox->Repaint(m_pHandler);
}

bool QMLiveStateDisconnect::HandleEvent(qmlive::_event event)
{
    if (event.type != 2)
        return true;
    while (m_pHandler->GetCurState() && m_pHandler->GetCurState()->State() != 4)
        m_pHandler->PopQMLiveState(false);
    if (m_gl_login)
        m_gl_login->SetLoggedIn(false);
    if (m_gl_chat)
        m_gl_chat->Logout();
    return true;
}
