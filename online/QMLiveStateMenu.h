// The main menu after a login: its buttons start the requests that open the other screens, the trophy question
// binds pending trophies to the account, and back logs out and ends the client. (Not drawn yet: buttons are
// reached through OnMenuItemClicked.)
#pragma once

#include "online/QMLiveState.h"
#include "online/TrophyInfo.h"

class QMLiveStateMenu : public QMLiveState
{
public:
    explicit QMLiveStateMenu(QMLiveStateHandler* handler);

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int request, char* data, int length) override;
    void OnRequestFailure(int request, int code) override;
    void SwitchState() override;
    int State() override { return 3; }
    bool IsProcess() override { return m_phase == 1; }

    int GetPhase() const { return m_phase; }
    //! The message box's title and text string ids (text -1: an error text).
    int GetBoxTitleId() const { return m_boxTitleId; }
    int GetBoxTextId() const { return m_boxTextId; }
    //! New messages of the player (received, unread).
    static int GetNewMsgCount();

private:
    void Request() { m_phase = 1; }
    void LogOut(bool switchAccount);
    //! After a logout answered or failed: back to the login screen or the end of the client.
    void LeaveAfterLogout();

    bool m_bSwitchAccount = false;
    bool m_bLoggingOut = false;
    bool m_bFriendsRequested = false;
    bool m_bRefreshing = false;
    bool m_bUserInfoAfterUpload = false;
    bool m_bLeaderboardRequested = false;
    int m_phase = 0;
    int m_boxTitleId = 22;
    int m_boxTextId = 0;
};

//! Host hooks of the game: a game with a friend and the leaderboard (both empty operations in this game).
void autoStartGame(int mode, const char* friendName);
void enterLeaderBoard();
