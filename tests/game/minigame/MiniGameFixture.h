// A running game on the demo bundle for the mini-games, drawing into a 768 x 1024 GL view (the landscape picture
// turned): optionally the mini-game session, a driven clock, pad keys and touches, and helpers that step and draw a
// game as the session does.
#pragma once

#include "tests/game/menu/MenuFixture.h"
#include "tests/game/menu/MenuScreenView.h"

#include "game/flow/CGameMiniGame.h"
#include "game/input/CPad.h"
#include "game/minigame/CMiniGame_Base.h"
#include "game/system/CIrrDevice.h"

#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"
#include "platform/CVirtualClock.h"
#include "platform/IClock.h"

#include <memory>

class MiniGameFixture : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The session and the games that time by the real clock read this one: it moves only when a test says.
        platform::setSystemClock(&m_Clock);
        m_Clock.advance(100000);
        // The engine needs a GL context: the game makes its driver on this view when it starts.
        m_bView = m_View.open();
        ASSERT_TRUE(m_bView);
    }

    void TearDown() override
    {
        m_pMiniGame.reset(); // before the scene and the banks it uses go
        stopGame();
        platform::setSystemClock(nullptr);
        if (m_bView)
            m_View.close();
        m_bView = false;
        MenuFixture::TearDown();
    }

    //! The game started, with no mini-game session: a game made now plays without one.
    CGame& startWithoutSession()
    {
        startGame();
        finishLoading();
        return *m_game;
    }

    //! The game started and the mini-game session of a kind entered and loaded; story marks a run from the story.
    CGameMiniGame* startWithSession(int kind, bool story = false)
    {
        startGame();
        finishLoading();
        m_game->EnterState(GAMESTATE_MINIGAME, kind, 0);
        finishLoading();
        CGameMiniGame* miniGame = session();
        if (miniGame)
            miniGame->SetStoryFlag(story ? 1 : 0);
        return miniGame;
    }
    CGameMiniGame* session() { return static_cast<CGameMiniGame*>(m_game->GetSession(GAMESTATE_MINIGAME)); }
    //! The game the session made with the factory at the end of its loading (it owns it).
    CMiniGame_Base* sessionGame() { return session() ? session()->GetMiniGame() : nullptr; }

    //! Builds a game through the factory; the fixture owns it and deletes it before the game object goes.
    CMiniGame_Base* create(MINIGAME_TYPE type)
    {
        m_pMiniGame.reset(CMiniGame_Base::CreateMiniGame(type));
        return m_pMiniGame.get();
    }
    CMiniGame_Base* miniGame() { return m_pMiniGame.get(); }
    void destroy() { m_pMiniGame.reset(); }

    // Pad keys: a key goes down or up; padStep ages the pressed edges as a game frame does.
    void keyDown(int key) { m_game->GetPad()->KeyClick(key, true); }
    void keyUp(int key) { m_game->GetPad()->KeyClick(key, false); }
    void padStep() { m_game->GetPad()->UpdateKeyStatus(); }

    //! Ends a frame's touches (the game clears the queue at the end of its frame).
    void clearTouches() { events()->Clear(); }

    //! Lets real time pass on the driven clock.
    void advanceClock(unsigned ms) { m_Clock.advance(ms); }

    //! Steps a game as the session does in play: the game, then the scene, by dt; the pad's edges age; the
    //! frame's touches go. Stops early once the game is over.
    void play(CMiniGame_Base& game, int frames, float dt = 31.0f)
    {
        for (int i = 0; i < frames; ++i)
        {
            advanceClock(static_cast<unsigned>(dt));
            game.Update(dt);
            if (irr::scene::ISceneManager* scene = CIrrDevice::GetSceneManager())
                scene->update(dt, false);
            padStep();
            clearTouches();
        }
    }

    //! Draws one frame of a game into the view as the session does (the scene, Render, RenderSFX, then Render2D in
    //! the 2D pass) and reads it back; probe with view().at(x, y) in picture pixels.
    void draw(CMiniGame_Base& game)
    {
        m_View.drawWorld(
            [&game]
            {
                if (irr::scene::ISceneManager* scene = CIrrDevice::GetSceneManager())
                    scene->drawAll();
                game.Render();
                game.RenderSFX();
            },
            [&game] { game.Render2D(); });
    }
    //! Draws only a 2D layer over a fill (0xAARRGGBB).
    template <class Paint> void draw2D(unsigned fill, Paint paint) { m_View.draw(fill, paint); }
    CMenuScreenView& view() { return m_View; }
    //! The picture's pixel of a layout position.
    static int pixel(int layout) { return CMenuScreenView::pixel(layout); }

    platform::CVirtualClock m_Clock;
    std::unique_ptr<CMiniGame_Base> m_pMiniGame;
    CMenuScreenView m_View;
    bool m_bView = false;
};
