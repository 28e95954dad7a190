// The game object's state machine: exits, the frame's scene pairing, hand-over states and the screen flip.
#include "tests/game/flow/GameFixture.h"

#include "game/flow/CGameMiniGame.h"
#include "game/flow/CGamePlay.h"
#include "game/flow/CGameSelect.h"
#include "game/input/CMouseEventManager.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObject_Application.h"
#include "game/system/CIrrDevice.h"
#include "game/system/TTimer.h"

#include "engine/core/irrAllocator.h"
#include "engine/gui/IGUIElement.h"
#include "engine/gui/IGUIStaticText.h"

#include <cstring>
#include <cwchar>

namespace
{

struct SExitCase
{
    int state;
    int code;
    int nextState;
    bool sessionKept;  //!< the same session object is still current
    int menu;          //!< front end: the menu opened (-1 none)
    int miniGameType;  //!< mini-game: the type started (-1 not checked)
};

class CGameStateTest : public GameFixture
{
protected:
    // Puts the game in a state with a loaded session (the splash the game starts with is used as it is).
    CHQGameWndSession* enter(int state, int kind = 0)
    {
        if (!m_game->GetSession(state))
            m_game->EnterState(state, kind, 0);
        EXPECT_EQ(m_game->GetState(), state);
        finishLoading();
        return m_game->GetSession(state);
    }
};

} // namespace

TEST_F(CGameStateTest, StartsInTheSplashAndWalksItsLoadingSteps)
{
    CGame& game = startGame();
    EXPECT_EQ(CGame::GetGame(), &game);
    EXPECT_EQ(game.GetState(), GAMESTATE_SPLASH);
    CHQGameWndSession* splash = game.GetSession(GAMESTATE_SPLASH);
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->IsLoading());
    EXPECT_FALSE(game.IsSoundReady());
    // Seven loading frames: the delayed start-up steps run inside them, the first normal frame follows.
    for (int frame = 0; frame < 7; ++frame)
    {
        EXPECT_TRUE(splash->IsLoading()) << frame;
        game.OnMainLoop();
    }
    EXPECT_FALSE(splash->IsLoading());
    EXPECT_TRUE(game.IsSoundReady());
    EXPECT_NE(game.GetStageTotal(0), nullptr);
    EXPECT_NE(game.GetAIManager()->GetGameObjectManager(), nullptr);
    EXPECT_EQ(splash->GetFrameCount(), 0);
    game.OnMainLoop();
    EXPECT_EQ(splash->GetFrameCount(), 1);
    EXPECT_EQ(game.GetFramePeriod(), 30); // the level driver starts in frame mode 1
}

TEST_F(CGameStateTest, ExitCodesChooseTheNextState)
{
    const SExitCase cases[] = {
        {1, 1, 2, false, -1, -1}, {1, 2, 9, false, -1, 1}, {1, 3, 9, false, -1, 2}, {1, 4, 9, false, -1, 3},
        {1, 5, 9, false, -1, 1},  {1, 6, 5, false, -1, -1}, {1, 7, 6, false, -1, -1}, {1, 8, 7, false, -1, -1},
        {1, 9, 8, false, -1, -1}, {1, 42, 1, true, -1, -1}, {2, 1, 1, false, -1, -1}, {2, 42, 2, true, -1, -1},
        {3, 1, 1, false, -1, -1}, {3, 7, 3, true, -1, -1},  {5, 3, 1, false, -1, -1}, {6, 0, 1, false, 5, -1},
        {7, 9, 1, false, -1, -1}, {8, 1, 1, false, 5, -1},  {9, 1, 2, false, -1, -1}, {9, 2, 1, false, 6, -1},
        {9, 11, 1, false, -1, -1},
        // After the share link and the more-games page the front end opens the help and about screen; after a
        // mini-game, the mini-game select.
        // A code the mini-game must not report still leaves a session: the front end.
        {9, 5, 1, false, -1, -1},
    };
    for (const SExitCase& c : cases)
    {
        SCOPED_TRACE("state " + std::to_string(c.state) + " exit " + std::to_string(c.code));
        CGame& game = startGame();
        CHQGameWndSession* session = enter(c.state);
        ASSERT_NE(session, nullptr);
        const unsigned int serial = session->GetSerial();
        session->StopGameWndSession(c.code);
        game.OnMainLoop();
        EXPECT_EQ(game.GetState(), c.nextState);
        CHQGameWndSession* next = game.GetSession(c.nextState);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->GetSerial() == serial, c.sessionKept);
        if (c.state != c.nextState)
        {
            EXPECT_EQ(game.GetSession(c.state), nullptr);
        }
        if (c.nextState == GAMESTATE_FRONTEND && !c.sessionKept)
        {
            EXPECT_EQ(static_cast<CGameSelect*>(next)->GetMenu(), c.menu);
        }
        if (c.miniGameType >= 0)
        {
            EXPECT_EQ(static_cast<CGameMiniGame*>(next)->GetType(), c.miniGameType);
        }
        if (c.state == GAMESTATE_MINIGAME && c.code == 1)
        {
            EXPECT_EQ(game.GetCheckpointResumeMode(), 2);
        }
        stopGame();
    }
}

TEST_F(CGameStateTest, EnteredStatesHoldTheirStartedSessionInTheirSlot)
{
    CGame& game = startGame();
    // Every state with a session but the splash (which the game already holds): the session sits in the state's
    // slot and has started (loading from step 0); the front end opens the menu its kind asks for afterwards.
    struct SCase
    {
        int state;
        int kind;
        int menu; //!< front end only
    };
    const SCase cases[] = {{GAMESTATE_FRONTEND, 1, 6}, {GAMESTATE_GAMEPLAY, 0, -1}, {GAMESTATE_ZOR, 0, -1},
                           {GAMESTATE_TWITTER, 0, -1},  {GAMESTATE_QMLIVE, 0, -1},   {GAMESTATE_MOREGARVO, 0, -1},
                           {GAMESTATE_MINIGAME, 2, -1}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.state);
        ASSERT_EQ(game.GetSession(c.state), nullptr);
        game.EnterState(c.state, c.kind, 0);
        EXPECT_EQ(game.GetState(), c.state);
        CHQGameWndSession* session = game.GetSession(c.state);
        ASSERT_NE(session, nullptr);
        EXPECT_TRUE(session->IsLoading());
        EXPECT_EQ(session->GetLoadingStep(), 0);
        if (c.state == GAMESTATE_FRONTEND)
        {
            EXPECT_EQ(static_cast<CGameSelect*>(session)->GetMenu(), c.menu);
        }
    }
}

TEST_F(CGameStateTest, MiniGameExitTwelveStartsTheKindItAskedFor)
{
    CGame& game = startGame();
    auto* miniGame = static_cast<CGameMiniGame*>(enter(GAMESTATE_MINIGAME));
    const unsigned int serial = miniGame->GetSerial();
    miniGame->SetNextMiniGame(3);
    miniGame->StopGameWndSession(12);
    game.OnMainLoop();
    ASSERT_EQ(game.GetState(), GAMESTATE_MINIGAME);
    auto* next = static_cast<CGameMiniGame*>(game.GetSession(GAMESTATE_MINIGAME));
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->GetSerial(), serial);
    EXPECT_EQ(next->GetType(), 3);
}

TEST_F(CGameStateTest, StageCompletionCyclesTheMiniGamesAndRaisesTheLevel)
{
    CGame& game = startGame();
    finishLoading(); // the splash's steps build the level driver's managers
    game.SetSettingInt(SETTING_MINIGAME_LEVEL, 0);
    // Each completed stage raises the mini-game level (to at most 3) and plays the next kind, cycling from 2.
    struct SStep
    {
        int level;
        int counter;
        int type;
        bool newLevel;
    };
    const SStep steps[] = {{1, 3, 2, true}, {2, 4, 3, true}, {3, 5, 1, true}, {3, 3, 2, false}, {3, 4, 3, false}};
    for (const SStep& step : steps)
    {
        SCOPED_TRACE(step.counter);
        CHQGameWndSession* play = game.GetState() == GAMESTATE_GAMEPLAY ? game.GetSession(GAMESTATE_GAMEPLAY)
                                                                         : enter(GAMESTATE_GAMEPLAY);
        ASSERT_NE(play, nullptr);
        finishLoading();
        // The stage's level script asks for the stage change that ends its level.
        CGameObjectManager* objects = game.GetAIManager()->GetGameObjectManager();
        ASSERT_NE(objects, nullptr);
        ASSERT_NE(objects->GetApplication(), nullptr);
        objects->GetApplication()->METHOD_LOADSCENE(11, 1, 1);
        play->StopGameWndSession(10);
        game.OnMainLoop();
        ASSERT_EQ(game.GetState(), GAMESTATE_MINIGAME);
        auto* miniGame = static_cast<CGameMiniGame*>(game.GetSession(GAMESTATE_MINIGAME));
        EXPECT_EQ(game.GetSettingInt(SETTING_MINIGAME_LEVEL), step.level);
        EXPECT_EQ(game.GetMiniGameCounter(), step.counter);
        EXPECT_EQ(miniGame->GetType(), step.type);
        EXPECT_EQ(miniGame->IsNewLevelReached(), step.newLevel);
        EXPECT_EQ(game.GetStageToPlay(), 11);
        EXPECT_EQ(game.GetEntryPoint(), 1);
        EXPECT_EQ(game.GetSession(GAMESTATE_GAMEPLAY), nullptr);
        // The mini-game of the story hands back to play (on stage 0: the demo has no stage 11).
        finishLoading();
        game.SetStageToPlay(0, 0);
        miniGame->StopGameWndSession(1);
        game.OnMainLoop();
        ASSERT_EQ(game.GetState(), GAMESTATE_GAMEPLAY);
    }
}

TEST_F(CGameStateTest, EverySceneThatBeginsEndsAlsoAcrossHandOverStates)
{
    CGame& game = startGame();
    CIrrDevice* device = game.GetIrrDevice();
    // Into the share state and out again, and into the catalog and out again.
    for (int handOver : {GAMESTATE_TWITTER, GAMESTATE_ZOR})
    {
        CHQGameWndSession* front = enter(GAMESTATE_FRONTEND);
        front->StopGameWndSession(handOver == GAMESTATE_TWITTER ? 7 : 6);
        game.OnMainLoop();
        ASSERT_EQ(game.GetState(), handOver);
        EXPECT_FALSE(device->IsInScene());
        finishLoading();
        game.GetSession(handOver)->MarkDone();
        game.OnMainLoop();
        ASSERT_EQ(game.GetState(), GAMESTATE_FRONTEND);
        EXPECT_FALSE(device->IsInScene());
        game.OnMainLoop();
        EXPECT_FALSE(device->IsInScene());
    }
}

TEST_F(CGameStateTest, HandOverStatesKeepTheTouchQueue)
{
    CGame& game = startGame();
    CMouseEventManager* events = game.GetMouseEventManager();
    enter(GAMESTATE_QMLIVE);
    events->PadTouchEvent(10, 20, reinterpret_cast<void*>(1));
    game.OnMainLoop();
    EXPECT_EQ(events->GetEventCount(), 1);

    enter(GAMESTATE_FRONTEND);
    game.OnMainLoop();
    EXPECT_EQ(events->GetEventCount(), 0);
}

TEST_F(CGameStateTest, PendingFlipIsAppliedEverySixthFrame)
{
    CGame& game = startGame();
    EXPECT_EQ(game.GetFlipFlag(), 1);
    g_shouldDidRotate = 4;
    for (int frame = 1; frame <= 5; ++frame)
    {
        game.OnMainLoop();
        EXPECT_EQ(game.GetFlipFlag(), 1) << frame;
    }
    game.OnMainLoop();
    EXPECT_EQ(game.GetFlipFlag(), 0);
    EXPECT_EQ(game.GetOrientationState(), 3);
    EXPECT_EQ(g_shouldDidRotate, -1);
    EXPECT_EQ(game.GetIrrDevice()->GetOrthoOrientation(), 1);

    // The next check is six frames later.
    g_shouldDidRotate = 3;
    for (int frame = 1; frame <= 5; ++frame)
        game.OnMainLoop();
    EXPECT_EQ(game.GetFlipFlag(), 0);
    game.OnMainLoop();
    EXPECT_EQ(game.GetFlipFlag(), 1);
    EXPECT_EQ(game.GetOrientationState(), 0);
    EXPECT_EQ(game.GetIrrDevice()->GetOrthoOrientation(), 3);
}

TEST_F(CGameStateTest, FlipInsideThePauseMenuKeepsThePauseOrientationStates)
{
    CGame& game = startGame();
    game.SetOrientationState(1);
    g_shouldDidRotate = 4;
    game.ApplyFlipScreen(true);
    EXPECT_EQ(game.GetOrientationState(), 2);
    g_shouldDidRotate = 3;
    game.ApplyFlipScreen(false);
    EXPECT_EQ(game.GetOrientationState(), 1);
    // Nothing pending: nothing changes.
    game.ApplyFlipScreen(true);
    EXPECT_EQ(game.GetFlipFlag(), 1);
}

TEST_F(CGameStateTest, SmallQueriesAndTables)
{
    CGame& game = startGame();
    EXPECT_EQ(game.GetGameScale(), 1);
    EXPECT_EQ(game.GetCurrentMS(), 0);
    EXPECT_EQ(CGame::GetStageIDFromLevelID(1), 0);
    EXPECT_EQ(CGame::GetStageIDFromLevelID(11), 20);
    EXPECT_EQ(CGame::GetLevelIDFromStageID(2), 9);
    EXPECT_EQ(CGame::GetLevelIDFromStageID(14), -1);
    EXPECT_EQ(game.GetRimTextrue(32), nullptr);
    EXPECT_EQ(GetResSize().Width, 480);
    // The driver's portrait screen seen in the landscape orientation.
    EXPECT_EQ(GetScreenSize().Width, 1024);
    EXPECT_EQ(GetScreenSize().Height, 768);
    EXPECT_FLOAT_EQ(GetWidthProportion(), 480.f / 1024.f);

    game.SetSettingInt(SETTING_MEET_MIRROR, 0);
    game.MeetMirror();
    EXPECT_EQ(game.GetSettingInt(SETTING_MEET_MIRROR), 1);
    game.SetSettingInt(SETTING_MEET_MIRROR, 5);
    game.MeetMirror();
    EXPECT_EQ(game.GetSettingInt(SETTING_MEET_MIRROR), 5);

    // Sprite banks are made on first use and released by index.
    ASprite* bank = game.GetSprite(12);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(game.GetSprite(12), bank);
    game.UnLoadSprite(12);
    EXPECT_EQ(game.GetSprite(46), nullptr);
}

TEST_F(CGameStateTest, DebugOverlayTextListsTouchFrameRateTimersAndFrameMode)
{
    CGame& game = startGame();
    finishLoading();
    game.OnMainLoop(); // a normal frame: the frame's profiling timers exist
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        game.GetAIManager()->SetAIFPSMode(mode);
        game.RenderDebugInfo();
        const std::string text = game.GetDebugText();
        // Touch position, frame rate and primitives, then the timer list and the mode, each after a space.
        const std::string head = "X:0\tY:0\nF:0\tT:0\n";
        ASSERT_EQ(text.rfind(head, 0), 0u) << text;
        const std::string timers = TTimer::str1;
        EXPECT_NE(timers.find("main2:"), std::string::npos) << timers;
        const std::string tail = mode == 1 ? " 30HZ Mode" : " 15HZ Mode";
        EXPECT_EQ(text, head + " " + timers + tail);
    }
}

TEST_F(CGameStateTest, DebugOverlayTextElementIsDrawn)
{
    // The engine on its null driver, so that the wrapper has a GUI environment with the debug text element.
    struct SNullDriverScope
    {
        SNullDriverScope() { CIrrDevice::SetDriverType(irr::video::EDT_NULL); }
        ~SNullDriverScope() { CIrrDevice::SetDriverType(irr::video::EDT_OGLES1); }
    } nullDriver;
    // Counts the draws that reach it through the text element it sits in.
    class CRecordingElement : public irr::gui::IGUIElement
    {
    public:
        explicit CRecordingElement(irr::gui::IGUIElement* parent)
            : IGUIElement(irr::gui::EGUIET_STATIC_TEXT, parent->getEnvironment(), parent, -1,
                          irr::core::rect<irr::s32>(0, 0, 1, 1))
        {
        }
        void draw() override
        {
            ++draws;
            IGUIElement::draw();
        }
        int draws = 0;
    };

    CGame& game = startGame();
    irr::gui::IGUIStaticText* text = CIrrDevice::GetFPSText();
    ASSERT_NE(text, nullptr);
    CRecordingElement* probe = new (irr::EMH_DEFAULT) CRecordingElement(text);
    probe->drop(); // the text element holds it

    game.RenderDebugInfo();
    EXPECT_EQ(probe->draws, 1);
    std::wstring shown = text->getText();
    std::wstring expected(std::strlen(game.GetDebugText()), L' ');
    std::mbstowcs(&expected[0], game.GetDebugText(), expected.size());
    EXPECT_EQ(shown, expected);

    text->setVisible(false);
    game.RenderDebugInfo();
    EXPECT_EQ(probe->draws, 1);
}
