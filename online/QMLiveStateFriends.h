// The friends screen: the friend book (list, add, a friend's page with delete, reputation, comparison of games and
// trophies, message, chat invitation and play together) or, given a pick buffer, a friend picker.
#pragma once

#include "online/QMLiveAvatarList.h"
#include "online/QMLiveGameInfo.h"
#include "online/QMLiveState.h"
#include "online/SSubState.h"

#include <memory>
#include <vector>

class QMLiveMenu;

class QMLiveStateFriends : public QMLiveState
{
public:
    enum FriendScroll
    {
        kFriendList = 0,
        kCommonGameList = 1,
        kTrophyList = 2
    };
    struct SScrollList
    {
        int count = 0;
        int visibleRows = 0;
        int rowHeight = 0;
        int top = 0;
        int barX = 0;
        int offset = 0;
        int previousOffset = 0;
        int thumb = 0;
        int lastY = 0;
        int speed = 0;
        bool dragging = false;
        bool moved = false;
    };

    //! pickBuffer null: the friend book; else a 16-byte buffer that receives the picked friend's name.
    QMLiveStateFriends(QMLiveStateHandler* handler, char* pickBuffer);
    ~QMLiveStateFriends() override;

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int request, char* data, int length) override;
    void OnRequestFailure(int request, int code) override;
    bool HandleEvent(qmlive::_event event) override;
    void SwitchState() override { UpdateFriendAvatar(); }
    void Paint() override;
    void UpdateAnimation() override;
    int State() override { return 2; }
    bool IsProcess() override { return m_subState.now == 3; }

    int GetSubState() const { return m_subState.now; }
    int GetPreviousSubState() const { return m_subState.previous; }
    int GetDetailFriend() const { return m_detailFriend; }
    const SScrollList& GetList(int list) const { return m_lists[list]; }
    //! Friend i's avatar: null while missing, an empty picture when there is none.
    qmlive::CGLImage* GetAvatar(int i) const;
    int GetCommonCount() const { return static_cast<int>(m_commonIds.size()); }
    const QMLiveGameInfo& GetCommonRecord(int i) const { return m_common[static_cast<size_t>(i)]; }
    int GetSharedCount(int i) const { return m_sharedCounts[static_cast<size_t>(i)]; }
    int GetGameTotal(int i) const { return m_gameTotals[static_cast<size_t>(i)]; }
    const QMLiveGameInfo* GetOwnGame(int gameId) const;
    const QMLiveGameInfo* GetFriendGame(int gameId) const;
    int GetPlayMode() const { return m_playMode; }
    QMLiveMenu* GetDetailMenu() const { return m_pDetailMenu; }
    //! The add-friend name the text entry fills (at most 15 characters).
    char* GetAddName() { return m_addName; }

    void ChangeOffset(int offset, int list);
    //! Scroll-bar thumb drag of list 1 or 2 is in progress.
    bool IsThumbDrag() const { return m_bThumbDrag; }

private:
    void PaintScrollBar(int list);
    void ChangeFriendCount(int count);
    //! Asks for the first friend's avatar still missing.
    void UpdateFriendAvatar() { m_avatars.RequestNext(); }
    bool CheckExist(const char* name) const;
    static QMLiveGameInfo* GetCommonGameInfo(std::vector<QMLiveGameInfo>& records, int gameId, int* outIndex);
    void SortCommonGameList();
    void LoadGameIcon();
    void LoadTrophyIcon();
    void HandleEventList(qmlive::_event event, int list);
    void HandleEventDetail(qmlive::_event event);
    void HandleEventEvaluate(qmlive::_event event);
    void UpdateAnimationList(int list);
    void CheckAddName();
    void StartComparison();
    void ShowBox(const char* title, const char* text, int previous);
    void Wait(int previous);
    const char* DetailName() const;
    void PaintPage(int subState);
    void PaintList();
    void PaintDetail();
    void PaintEvaluate();
    void PaintCompare();
    void PaintCompareDetail();
    void PaintGameSet();
    //! Whether the own or the friend's record of a common game holds the trophy.
    bool EitherHolds(int gameId, int trophyId) const;

    //! Sub-state 3 waits for a reply, 9 shows the message box.
    SSubState m_subState{1, 3, 9};
    SScrollList m_lists[3];
    bool m_bThumbDrag = false;
    QMLiveMenu* m_pAddMenu = nullptr;
    QMLiveMenu* m_pDetailMenu = nullptr;
    QMLiveMenu* m_pConfirmMenu = nullptr;
    QMLiveMenu* m_pGameSetMenu = nullptr;
    qmlive::_TouchRect m_reputationArea;
    int m_evaluation = 0;
    bool m_bEvaluationPressed = false;
    char m_addName[16] = {};
    int m_selectedRow = -1;
    int m_detailFriend = -1;
    char* m_pPickBuffer;
    QMLiveAvatarList m_avatars;
    bool m_bOwnListHeld = false;
    std::vector<QMLiveGameInfo> m_ownGames;
    std::vector<QMLiveGameInfo> m_friendGames;
    std::vector<int> m_commonIds;
    std::vector<QMLiveGameInfo> m_common;
    std::vector<int> m_gameTotals;
    std::vector<int> m_sharedCounts;
    int m_fetchIndex = 0;
    int m_trophyIconIndex = 0;
    //! The common game whose trophy icons are being loaded.
    int m_iconRow = -1;
    bool m_bFetchingOwn = false;
    bool m_bWantPlay = false;
    bool m_bWantChat = false;
    bool m_bRegetAfterMessage = false;
    int m_playMode = 1;
    bool m_bLoggingOut = false;
    char m_targetName[16] = {};
    //! The player's own avatar, made from its bytes when the comparison is first drawn.
    std::unique_ptr<qmlive::CGLImage> m_pOwnAvatar;
};
