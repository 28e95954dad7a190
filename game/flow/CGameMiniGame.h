// State 9, a mini-game. Placeholder until the mini-games land: it loads at once and then waits.
#pragma once

#include "game/flow/CHQGameWndSession.h"

enum MINIGAME_TYPE
{
    MINIGAME_COWBOY = 0,
    MINIGAME_ARCHERY = 1,
    MINIGAME_BASKETBALL = 2,
    MINIGAME_DANCING = 3,
};

class CGameMiniGame : public CHQGameWndSession
{
public:
    explicit CGameMiniGame(int type) : m_nType(type) {}

    int GetType() const { return m_nType; }
    void SetStoryFlag(unsigned char flag) { m_bStoryFlag = flag; }
    unsigned char GetStoryFlag() const { return m_bStoryFlag; }
    void SetNewLevelReached(bool reached) { m_bNewLevelReached = reached; }
    bool IsNewLevelReached() const { return m_bNewLevelReached; }

    bool HasGameMenu() const { return m_nGameMenuType >= 0; }
    int GetGameMenuType() const { return m_nGameMenuType; }
    //! MINIGAME_STATE: 0 and 1 are the intro and description, which a pause does not interrupt.
    int GetMiniGameState() const { return m_nMiniGameState; }
    void Pause() { m_bPaused = true; }
    void Resume() { m_bPaused = false; }
    bool IsPaused() const { return m_bPaused; }
    void EnterGameMenu(int menu, int) { m_nGameMenuType = menu; }
    //! The result the result screen shows: the level reached (from 0), the game's level count and the score.
    void SetReprotInfo(int level, int levelCount, int score)
    {
        m_aReport[0] = level;
        m_aReport[1] = levelCount;
        m_aReport[2] = score;
    }
    const int* ReportMiniGame() const { return m_aReport; }
    //! The kind of mini-game to play next, for an exit that asks for another one.
    void SetNextMiniGame(int kind) { m_nExitArgument = kind; }
    //! The overall time limit in ms; 0 switches it off (the games with a clock of their own do).
    void SetTimeLimit(int ms) { m_nTimeLimit = ms; }
    int GetTimeLimit() const { return m_nTimeLimit; }
    //! The session's animations over the game's display: the level-up banner and the rising awards (the
    //! placeholder records the requests).
    void StartAnimLevelUp() { ++m_nLevelUpStarts; }
    void StartAinmWardTime(int x, int y, int seconds)
    {
        m_aTimeAward[0] = x;
        m_aTimeAward[1] = y;
        m_aTimeAward[2] = seconds;
        ++m_nTimeAwards;
    }
    void StartAinmWardScore(int x, int y, int points)
    {
        m_aScoreAward[0] = x;
        m_aScoreAward[1] = y;
        m_aScoreAward[2] = points;
        ++m_nScoreAwards;
    }
    int GetLevelUpStarts() const { return m_nLevelUpStarts; }
    int GetTimeAwards() const { return m_nTimeAwards; }
    int GetScoreAwards() const { return m_nScoreAwards; }
    //! The last award asked for: x, y and its value.
    const int* GetLastTimeAward() const { return m_aTimeAward; }
    const int* GetLastScoreAward() const { return m_aScoreAward; }

private:
    int m_nType;
    unsigned char m_bStoryFlag = 0;
    bool m_bNewLevelReached = false;
    int m_nGameMenuType = -1;
    int m_nMiniGameState = 0;
    bool m_bPaused = false;
    int m_aReport[3] = {};
    int m_nTimeLimit = 3000000;
    int m_nLevelUpStarts = 0;
    int m_nTimeAwards = 0;
    int m_nScoreAwards = 0;
    int m_aTimeAward[3] = {};
    int m_aScoreAward[3] = {};
};
