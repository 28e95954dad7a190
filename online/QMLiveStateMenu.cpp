// The main menu's buttons and request chains.
#include "online/QMLiveStateMenu.h"

#include "online/CQMLive.h"
#include "online/QMLiveStateChat.h"
#include "online/QMLiveStateFriends.h"
#include "online/QMLiveStateLogin.h"
#include "online/QMLiveStateMessage.h"
#include "online/QMLiveStateProfile.h"
#include "online/QMLiveStateTrophy.h"
#include "online/QMLPlatform.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerLogin.h"
#include "online/QMXPlayerMessage.h"
#include "online/QMXPlayerUser.h"
#include "online/QMXPlayerUserFriend.h"
#include "online/XPAPI.h"

#include <cstdio>

void autoStartGame(int /*mode*/, const char* /*friendName*/)
{
}

void enterLeaderBoard()
{
}

QMLiveStateMenu::QMLiveStateMenu(QMLiveStateHandler* handler) : QMLiveState(handler, true)
{
    const int n = GetNewMsgCount();
    changeIconBadgeNumber(n);
    if (n > 0)
        m_phase = 3;
}

int QMLiveStateMenu::GetNewMsgCount()
{
    // Unread messages of every type.
    int n = 0;
    for (int type : {1, 2, 4, 8, 16, 32})
    {
        const int unread = m_gl_message ? m_gl_message->getMsgCount(type, 1) : 0;
        n += unread > 0 ? unread : 0;
    }
    return n;
}

void QMLiveStateMenu::LogOut(bool switchAccount)
{
    m_bSwitchAccount = switchAccount;
    qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Login out...\n");
    m_gl_login->SendLogout();
    m_gl_chat->Logout();
    m_bLoggingOut = true;
    Request();
}

void QMLiveStateMenu::LeaveAfterLogout()
{
    if (m_bLeaderboardRequested)
    {
        m_bLeaderboardRequested = false;
        enterLeaderBoard();
        m_pHandler->TerminateGame();
    }
    else if (m_bSwitchAccount)
    {
        m_bAutoLogin = false;
        m_pHandler->PopQMLiveState(true);
    }
    else
    {
        m_pHandler->TerminateGame();
    }
}

void QMLiveStateMenu::OnMenuItemClicked(int id)
{
    switch (id)
    {
    case 0:
        return LogOut(false);
    case 1027:
        return LogOut(true);
    case 1030:
        m_bLeaderboardRequested = true;
        m_gl_login->SendLogout();
        return Request();
    case 1024:
        m_gl_user->sendGetUserGameList(nullptr, 0, 0);
        return Request();
    case 1029:
        m_bFriendsRequested = true;
        m_gl_user->sendGetUserGameList(nullptr, 0, 0);
        return Request();
    case 1028:
        m_gl_user->sendGetUserInfo(nullptr);
        return Request();
    case 1026:
        m_gl_message->SendGetMessageHeader(63, 0, 0, 0);
        return Request();
    case 1025:
    {
        char room[32];
        std::snprintf(room, sizeof room, "1-%s", m_gl_user->getUserName());
        m_pHandler->PushQMLiveState(
            new QMLiveStateChat(m_pHandler, m_gl_chat->CreateChatRoom(room, m_gl_user->getUserName())));
        return;
    }
    case 1792:
    {
        const bool unbound = CQMLive::ReadTrophyAccount() == -1;
        CQMLive::BindTrophyAccount(m_gl_user->getUserNumber());
        Request();
        if (unbound)
            m_gl_user->sendGetGameTrophyList(-1);
        else
            m_gl_user->sendGetUserGameList(nullptr, 0, 0);
        return;
    }
    case 1793:
        m_phase = 0;
        return;
    default:
        return QMLiveState::OnMenuItemClicked(id);
    }
}

void QMLiveStateMenu::OnRequestSuccess(int request, char* data, int length)
{
    switch (request)
    {
    case 17:
        qmlive::XP_DEBUG_OUT("[QMLiveStateMenu] Login out OK!\n");
        return LeaveAfterLogout();
    case 75:
        m_phase = 0;
        m_pHandler->PushQMLiveState(new QMLiveStateMessage(m_pHandler));
        return;
    case 61:
        m_phase = 0;
        m_pHandler->PushQMLiveState(new QMLiveStateFriends(m_pHandler, nullptr));
        return;
    case 81:
        if (m_bUserInfoAfterUpload)
        {
            m_bUserInfoAfterUpload = false;
            m_gl_user->sendGetUserGameList(nullptr, 0, 0);
            return;
        }
        m_phase = 0;
        m_pHandler->PushQMLiveState(new QMLiveStateProfile(m_pHandler));
        return;
    case 63:
    {
        if (m_bFriendsRequested)
        {
            m_bFriendsRequested = false;
            Request();
            m_gl_userFriend->sendGetUserFriends(0, 0);
            return;
        }
        const int account = CQMLive::ReadTrophyAccount();
        if (account == m_gl_user->getUserNumber())
        {
            m_phase = 0;
            m_pHandler->PushQMLiveState(new QMLiveStateTrophy(m_pHandler));
            return;
        }
        m_boxTitleId = 38;
        m_boxTextId = account == -1 ? 198 : 199;
        m_phase = 5;
        return;
    }
    case 86:
    {
        int count = 0;
        TrophyInfo* list = QMLiveStateTrophy::processTrophyList(data, length, count);
        if (QMLiveStateLogin::UploadTrophyData(list, count) < 0)
            m_gl_user->sendGetUserGameList(nullptr, 0, 0);
        return;
    }
    case 85:
        m_gl_user->sendGetUserInfo(nullptr);
        m_bUserInfoAfterUpload = true;
        return;
    case 67:
        if (m_bRefreshing)
            m_gl_message->SendGetMessageCount(-1, 1);
        else
            m_phase = 4;
        return;
    case 74:
        changeIconBadgeNumber(GetNewMsgCount());
        m_gl_userFriend->sendGetUserFriendsCount();
        return;
    case 73:
        m_phase = 0;
        m_bRefreshing = false;
        return;
    default:
        QMLiveState::OnRequestSuccess(request, data, length);
        return;
    }
}

void QMLiveStateMenu::OnRequestFailure(int request, int code)
{
    if (request == 16)
        return QMLiveState::OnRequestFailure(request, code);
    m_boxTitleId = 22;
    m_boxTextId = GetErrorStringId(code);
    m_phase = 2;
    switch (request)
    {
    case 17:
        return LeaveAfterLogout();
    case 0:
        if (m_bLoggingOut)
        {
            m_bAutoLogin = false;
            if (m_bSwitchAccount)
                m_pHandler->PopQMLiveState(true);
            else
                m_pHandler->TerminateGame();
        }
        return;
    case 61:
    case 73:
    case 74:
    case 75:
    case 85:
        return;
    default:
        QMLiveState::OnRequestFailure(request, code);
        return;
    }
}

void QMLiveStateMenu::SwitchState()
{
    m_phase = 0;
}
