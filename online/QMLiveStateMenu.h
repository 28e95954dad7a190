// The main menu after a login: the player's name, avatar, reputation, trophies, friends and new messages, the
// advertisement, and seven buttons whose requests open the other screens; a silent refresh every minute, the
// trophy question that binds pending trophies to the account, and back, which logs out and ends the client.
#pragma once

#include "online/QMLiveState.h"
#include "online/TrophyInfo.h"

#include <string>
#include <vector>

class QMLiveMenu;

class QMLiveStateMenu : public QMLiveState
{
public:
    enum EPhase
    {
        PHASE_MAIN = 0,
        PHASE_WAITING = 1,
        PHASE_ERROR = 2,
        PHASE_NOTIFY = 3,
        PHASE_REPUTATION = 4,
        PHASE_QUESTION = 5
    };
    static constexpr unsigned kRefreshMs = 60000;

    explicit QMLiveStateMenu(QMLiveStateHandler* handler);
    ~QMLiveStateMenu() override;

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int request, char* data, int length) override;
    void OnRequestFailure(int request, int code) override;
    bool HandleEvent(qmlive::_event event) override;
    void SwitchState() override;
    void Paint() override;
    void UpdateAnimation() override;
    int State() override { return 3; }
    bool IsProcess() override { return m_phase == PHASE_WAITING; }
    void PaintAvatar(qmlive::CGLImage* picture, int x, int y, int w, int h) override;

    void PaintMain();
    void PaintNotify();
    void PaintReputationDetail();
    //! New messages of the player (received, unread) over every message type.
    static int GetNewMsgCount();

    int GetPhase() const { return m_phase; }
    //! The message box's title and text string ids (the text of an error: its error string's id).
    int GetBoxTitleId() const { return m_boxTitleId; }
    int GetBoxTextId() const { return m_boxTextId; }
    bool IsRefreshing() const { return m_bRefreshing; }
    QMLiveMenu* GetMenu() const { return m_pMenu; }
    QMLiveMenu* GetConfirmMenu() const { return m_pConfirmMenu; }

private:
    void Request() { m_phase = PHASE_WAITING; }
    //! The error box of a failed request.
    void ShowError(int code);
    void LogOut(bool switchAccount);
    //! After a logout answered or failed: back to the login screen or the end of the client.
    void LeaveAfterLogout();
    //! A new 2D pass over the main view, dimmed.
    void PaintDimmed();
    //! The player's avatar from its bytes (null: still loading; empty: none), made again when they change.
    qmlive::CGLImage* AvatarPicture();
    //! The login's advertisement picture, or null.
    qmlive::CGLImage* AdvertisementPicture();

    QMLiveMenu* m_pMenu = nullptr;
    QMLiveMenu* m_pConfirmMenu = nullptr;
    qmlive::_TouchRect m_avatarRect;
    qmlive::_TouchRect m_starRect;
    qmlive::_TouchRect m_adRect;
    int m_phase = PHASE_MAIN;
    bool m_bSwitchAccount = false;
    bool m_bLoggingOut = false;
    bool m_bFriendsRequested = false;
    bool m_bRefreshing = false;
    bool m_bUserInfoAfterUpload = false;
    bool m_bLeaderboardRequested = false;
    unsigned m_lastRefresh = 0;
    TrophyInfo* m_pTrophyList = nullptr;
    int m_trophyCount = 0;
    qmlive::CGLImage* m_pAvatar = nullptr;
    std::string m_avatarBytes;
    qmlive::CGLImage* m_pAdvertisement = nullptr;
    bool m_bAdvertisementMade = false;
    int m_boxTitleId = 22;
    int m_boxTextId = 0;
};

//! Host hooks of the game: a game with a friend and the leaderboard (both empty operations in this game).
void autoStartGame(int mode, const char* friendName);
void enterLeaderBoard();
