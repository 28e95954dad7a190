// The trophy screen: the player's games as a perspective cover flow, each cover with the game's icon, name and score
// and a grid of its trophies (held ones with their icons), fetched one request at a time and kept as local files.
// Its trophy-list reader is shared with the login, main menu and friends screens.
#pragma once

#include "online/QMLiveGameInfo.h"
#include "online/QMLiveState.h"
#include "online/TrophyInfo.h"

#include <vector>

class QMLiveStateTrophy : public QMLiveState
{
public:
    static constexpr int kCoverStep = 120;

    explicit QMLiveStateTrophy(QMLiveStateHandler* handler);

    void OnRequestSuccess(int request, char* data, int length) override;
    void OnRequestFailure(int request, int code) override;
    void UpdateAnimation() override;
    void Paint() override;
    bool HandleEvent(qmlive::_event event) override;
    void SwitchState() override {}
    int State() override { return 9; }
    bool IsProcess() override { return false; }

    //! The records of a trophy-list reply (length bytes): one more than its "|" count; a new array (delete[]) and
    //! its size in count; null and 0 for an empty text.
    static TrophyInfo* processTrophyList(const char* text, int length, int& count);
    //! The picture of a game-icon reply (Base64 from the third character, the reply less its field 3 and five
    //! separators long), cached as "Game-<id>.png"; null when the reply holds none or its length lies outside it.
    static qmlive::CGLImage* ReadGameIcon(const char* reply, int length, int gameId);
    //! Where a game-icon reply's Base64 picture lies: from the third character, the reply's length less its field 3
    //! (measured in the reply) and five separators long; false when that lies outside the reply.
    static bool GameIconRange(const char* reply, int length, int& start, int& count);
    //! The picture of a trophy-icon reply (Base64 as a whole), cached as "Trophy-<id>.png"; null for an empty one.
    static qmlive::CGLImage* ReadTrophyIcon(const char* reply, int length, int trophyId);
    //! The game shown at cover index k (k = position / 120): 2k ahead, -2k-1 behind.
    static int GameAtCover(int k) { return k >= 0 ? 2 * k : -2 * k - 1; }
    //! A cover position rounded to the nearest multiple of 120 (halves away from zero) and held in the range of n
    //! games.
    static int RestPosition(int position, int games);

    int GetCoverPosition() const { return m_coverPosition; }
    int GetCurrentGame() const { return m_currentGame; }
    int GetGameCount() const { return static_cast<int>(m_games.size()); }
    int GetSelectedTrophy(int game) const { return m_selected[static_cast<size_t>(game)]; }
    int GetGridScroll(int game) const { return m_gridScroll[static_cast<size_t>(game)]; }
    const QMLiveGameInfo& GetPlayerGame(int i) const { return m_games[static_cast<size_t>(i)]; }
    const QMLiveGameInfo& GetFullList(int i) const { return m_fullLists[static_cast<size_t>(i)]; }
    //! Rows of a game's grid: its full trophy count / 4, rounded up.
    int GetPageLines(int game) const;
    static bool HasTheTrophy(const TrophyInfo* list, int count, int id);

private:
    void LoadGameIcon();
    void LoadCurTrophyIcon();
    void PaintCover(int slot);
    void HandleEventView(qmlive::_event event);
    void ClampGridScroll(int rows);

    int m_touchX = 0;
    bool m_bDraggingCovers = false;
    int m_dragOffset = 0;
    int m_coverPosition = 0;
    bool m_bDraggingThumb = false;
    int m_touchY = 0;
    bool m_bDraggingGrid = false;
    std::vector<int> m_gridScroll;
    int m_currentGame = 0;
    std::vector<int> m_selected;
    bool m_bTapPending = false;
    std::vector<QMLiveGameInfo> m_games;
    std::vector<QMLiveGameInfo> m_fullLists;
    int m_listIndex = 0;
    int m_iconGame = 0;
    int m_iconTrophy = 0;
    bool m_bLoadingStarted = false;
    //! Set when the player's trophy lists could not be fetched: nothing more is asked.
    bool m_bStopped = false;
};
