// A game in the mini-game session on a virtual clock, with a recording stand-in for the game object so that tests
// decide when the game ends and see the frame times it is given.
#pragma once

#include "tests/game/flow/PlayFixture.h"

#include "game/flow/CGameMiniGame.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/minigame/CMiniGame_Base.h"

#include <vector>

//! A game that records what the session asks of it and ends when told.
class CRecordingMiniGame : public CMiniGame_Base
{
public:
    explicit CRecordingMiniGame(MINIGAME_TYPE type) : m_eType(type) {}
    MINIGAME_TYPE GetType() override { return m_eType; }
    bool IsGameOver() override
    {
        ++m_nOverPolls;
        return m_bOver;
    }
    void Update(float ms) override { m_Updates.push_back(ms); }
    void Render() override { ++m_nRenders; }
    void RenderSFX() override { ++m_nSFXRenders; }
    void Render2D() override { ++m_n2DRenders; }

    MINIGAME_TYPE m_eType;
    bool m_bOver = false;
    int m_nOverPolls = 0;
    std::vector<float> m_Updates;
    int m_nRenders = 0;
    int m_nSFXRenders = 0;
    int m_n2DRenders = 0;
};

class MiniGameSessionFixture : public PlayFixture
{
protected:
    //! Enters the mini-game of an exit kind (2 basketball, 3 dancing, others archery), from the story or not, and runs
    //! its loading; the game it made is replaced by a recording one.
    CGameMiniGame* enterMiniGame(int kind, bool story)
    {
        platform::setSystemClock(&m_clock);
        startGame();
        finishLoading();
        if (story)
            m_game->GetAIManager()->GetGameObjectManager()->SetStoryFlag(1);
        m_game->EnterState(GAMESTATE_MINIGAME, kind, 0);
        for (int i = 0; i < 20 && session() && session()->IsLoading(); ++i)
            frame();
        CGameMiniGame* s = session();
        if (!s)
            return nullptr;
        m_pRecorder = new CRecordingMiniGame(static_cast<MINIGAME_TYPE>(s->GetType()));
        s->SetMiniGame(m_pRecorder);
        return s;
    }
    //! Past the description: a tap, then the countdown's frames.
    void startPlay()
    {
        tapAt(240, 180);
        for (int i = 0; i < 200 && session() && session()->GetMiniGameState() != MINIGAME_STATE_PLAY; ++i)
            frame();
    }
    CGameMiniGame* session() { return static_cast<CGameMiniGame*>(m_game->GetSession(GAMESTATE_MINIGAME)); }
    void down(int x, int y) { m_game->GetMouseEventManager()->PadTouchEvent(px(x), px(y), kFinger); }
    void up(int x, int y) { m_game->GetMouseEventManager()->PadUntouchEvent(px(x), px(y), kFinger); }

    CRecordingMiniGame* m_pRecorder = nullptr;
};
