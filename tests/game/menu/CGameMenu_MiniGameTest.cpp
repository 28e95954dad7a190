// Mini-game select: which slides are playable (unlocked count, cheat flag, a broken count from the settings file),
// Play's exit codes into the mini-game session, arrows and swipes, the touch handling run a second time by Render,
// the name scroll that turns at once, and Back to the options.
#include "tests/game/menu/MenuFixture.h"

#include "tests/engine/os/CCaptureLogger.h"

#include "game/flow/CGameMiniGame.h"
#include "game/menu/CGameMenu_MiniGame.h"

#include <string>

namespace
{
constexpr int MG_LEFT[2] = {30, 185};
constexpr int MG_RIGHT[2] = {450, 160};
constexpr int MG_PLAY[2] = {420, 290};
constexpr int MG_BACK[2] = {30, 290};

class CGameMenu_MiniGameTest : public MenuFixture
{
protected:
    // The unlocked count and the cheat flag are set before the menu is opened, so that it opens
    // with them. Each call starts a new game, which is why tests that loop stop the game at the
    // end of each round.
    CGameMenu_MiniGame* openSelect(int unlocked, int cheat = 0)
    {
        startGame();
        finishLoading();
        m_game->SetSettingInt(SETTING_MINIGAME_LEVEL, unlocked);
        m_game->SetCheatFlag(cheat);
        m_game->EnterState(GAMESTATE_FRONTEND, 0, 0);
        finishLoading();
        frontEnd()->EnterMenu(GAMEMENU_MINIGAME, 0);
        return select();
    }
    // The type check does not stop the test, so the cast holds only while the mini-game select is
    // the current menu.
    CGameMenu_MiniGame* select()
    {
        EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_MINIGAME);
        return static_cast<CGameMenu_MiniGame*>(screen());
    }
    void tapAndSettle(int x, int y)
    {
        tap(x, y);
        // A slide takes five frames and the tap's own frame draws the first, so six more leave
        // room to spare. Tapping again before the slide has settled is avoided this way.
        frames(6);
        ASSERT_TRUE(select()->IsSlideSettled());
    }
};
} // namespace

TEST_F(CGameMenu_MiniGameTest, SlidesArePlayableBelowTheUnlockedCountOrWithTheCheat)
{
    struct SCase
    {
        int Unlocked;
        int Cheat;
        bool Playable[3];
    };
    // A slide is playable when its index is below the count: with 2 unlocked, slides 0 and 1 are
    // open and 2 is not. The cheat opens all three even at a count of 0.
    const SCase cases[] = {
        {0, 0, {false, false, false}}, {1, 0, {true, false, false}}, {2, 0, {true, true, false}},
        {3, 0, {true, true, true}},    {0, 1, {true, true, true}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.Unlocked) + " unlocked, cheat " + std::to_string(c.Cheat));
        CGameMenu_MiniGame* menu = openSelect(c.Unlocked, c.Cheat);
        ASSERT_NE(menu, nullptr);
        for (int slide = 0; slide < 3; ++slide)
        {
            // Each round ends with a tap on the right arrow, so the selected slide follows the
            // loop index.
            EXPECT_EQ(select()->GetSelect(), slide);
            EXPECT_EQ(select()->IsPlayable(slide), c.Playable[slide]) << slide;
            // A locked slide's Play neither presses nor reacts.
            down(MG_PLAY[0], MG_PLAY[1]);
            // The press is looked at between touch and release, since the pressed look exists only
            // while the finger is down.
            frame();
            EXPECT_EQ(select()->IsPlayPressed(), c.Playable[slide]) << slide;
            move(MG_PLAY[0] + 400, MG_PLAY[1]); // off every button, so the tap does not run
            frame();
            up(MG_PLAY[0] + 400, MG_PLAY[1]);
            frame();
            tapAndSettle(MG_RIGHT[0], MG_RIGHT[1]);
        }
        EXPECT_EQ(select()->GetSelect(), 2) << "the right arrow stops at the last slide";
        stopGame();
    }
}

TEST_F(CGameMenu_MiniGameTest, PlayOnALockedSlideStaysInTheFrontEnd)
{
    // With one unlocked only slide 0 is playable, so a single step to the right reaches a locked
    // slide.
    openSelect(1);
    tapAndSettle(MG_RIGHT[0], MG_RIGHT[1]);
    tap(MG_PLAY[0], MG_PLAY[1]);
    frames(3);
    EXPECT_EQ(m_game->GetState(), GAMESTATE_FRONTEND);
    EXPECT_EQ(select()->GetSelect(), 1);
}

TEST_F(CGameMenu_MiniGameTest, PlayStartsTheSlidesMiniGame)
{
    // Basketball (exit 3), Dancing (4), Archery (5): the mini-game session's types 2, 3 and 1.
    const int types[3] = {2, 3, 1};
    for (int slide = 0; slide < 3; ++slide)
    {
        SCOPED_TRACE(slide);
        openSelect(3);
        // The menu opens on slide 0, so slide 2 is reached by two settled taps on the arrow.
        for (int k = 0; k < slide; ++k)
            tapAndSettle(MG_RIGHT[0], MG_RIGHT[1]);
        EXPECT_EQ(CGameMenu_MiniGame::ExitCodeOf(slide), 3 + slide);
        tap(MG_PLAY[0], MG_PLAY[1]);
        ASSERT_EQ(m_game->GetState(), GAMESTATE_MINIGAME);
        const auto* session = static_cast<const CGameMiniGame*>(m_game->GetSession(GAMESTATE_MINIGAME));
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->GetType(), types[slide]);
        stopGame();
    }
    // A slide number outside 0 to 2 gives 2, which is none of the three play codes 3, 4 and 5.
    EXPECT_EQ(CGameMenu_MiniGame::ExitCodeOf(3), 2);
    EXPECT_EQ(CGameMenu_MiniGame::ExitCodeOf(-1), 2);
}

TEST_F(CGameMenu_MiniGameTest, OneTapMovesOneSlideThoughRenderHandlesTouchesAgain)
{
    openSelect(3);
    tap(MG_RIGHT[0], MG_RIGHT[1]);
    // If the second pass over the same touch counted as a tap, the selection would already be at 2
    // here.
    EXPECT_EQ(select()->GetSelect(), 1);
    // A slide takes five frames of 96 units and then settles.
    int frames = 0;
    while (!select()->IsSlideSettled() && frames < 20)
    {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 4) << "the tap's own frame drew the first step";
    tapAndSettle(MG_LEFT[0], MG_LEFT[1]);
    EXPECT_EQ(select()->GetSelect(), 0);
    tapAndSettle(MG_LEFT[0], MG_LEFT[1]);
    EXPECT_EQ(select()->GetSelect(), 0) << "the left arrow stops at the first slide";
}

TEST_F(CGameMenu_MiniGameTest, SwipesTurnTheSlideOnLockedSlidesToo)
{
    // Nothing is unlocked, which shows that turning the slides does not depend on being able to
    // play them.
    CGameMenu_MiniGame* menu = openSelect(0);
    struct SSwipe
    {
        int fromX, toX; // screen pixels (the swipe works in the queue's own coordinates)
        int select;
    };
    // 30 pixels toward -x: the next slide; 20 (400 < 600): nothing; 30 toward +x: back.
    const SSwipe swipes[] = {{300, 270, 1}, {300, 280, 1}, {270, 300, 0}};
    // Each swipe starts from the slide the previous one left: 0 to 1, then still 1, then back to
    // 0. The distance is compared as a square, so 30 pixels give 900 and pass 600.
    for (const SSwipe& s : swipes)
    {
        events()->PadTouchEvent(s.fromX, 150, kFinger);
        // A frame runs between touch, move and release so that the menu sees them as separate
        // stages of one swipe.
        frame();
        events()->PadMoveEvent(s.toX, 150, kFinger);
        frame();
        events()->PadUntouchEvent(s.toX, 150, kFinger);
        frames(6);
        EXPECT_EQ(menu->GetSelect(), s.select) << s.fromX << " -> " << s.toX;
    }
}

TEST_F(CGameMenu_MiniGameTest, LongNamesScrollTurningAtOnceAtEitherEnd)
{
    CGameMenu_MiniGame* menu = openSelect(3);
    menu->SetNameWidth(330);
    ASSERT_TRUE(menu->IsNameScrolling());
    EXPECT_EQ(menu->GetNameScrollMin(), -20);
    EXPECT_EQ(menu->GetNameScrollMax(), 20);
    EXPECT_EQ(menu->GetNameScrollPos(), -20);
    // One unit a step: 40 steps cover the whole way from -20 to 20, and the next one already turns
    // back to 19.
    for (int i = 0; i < 40; ++i)
        menu->StepNameScroll();
    EXPECT_EQ(menu->GetNameScrollPos(), 20);
    menu->StepNameScroll();
    EXPECT_EQ(menu->GetNameScrollPos(), 19) << "no pause at the end";
    // A name of 310 fits without scrolling, and setting the new width also ends the scroll that
    // was running.
    menu->SetNameWidth(310);
    EXPECT_FALSE(menu->IsNameScrolling());
}

TEST_F(CGameMenu_MiniGameTest, BackAsksForTheOptions)
{
    openSelect(3);
    tap(MG_BACK[0], MG_BACK[1]);
    // The options screen, or (while the front end cannot open it) the request for it that the session refused.
    if (frontEnd()->GetMenu() != GAMEMENU_OPTION)
    {
        ASSERT_EQ(frontEnd()->GetMenu(), GAMEMENU_MINIGAME);
        EXPECT_EQ(select()->GetNextMenu(), GAMEMENU_OPTION);
    }
}

TEST_F(CGameMenu_MiniGameTest, ABrokenUnlockedCountOpensNoneOrAllWithOneLogLine)
{
    struct SCase
    {
        int Unlocked;
        bool Playable;
    };
    // One value lies below zero and one far above the three slides: the first acts like 0 and the
    // second like 3.
    for (const SCase& c : {SCase{-7, false}, SCase{1000, true}})
    {
        SCOPED_TRACE(c.Unlocked);
        // Created before the menu opens, as the message is written while opening, and anew for
        // each row so that the counts do not add up.
        irr::test::CScopedCaptureLogger log;
        CGameMenu_MiniGame* menu = openSelect(c.Unlocked);
        int lines = 0;
        // Each comparison adds 0 or 1, so the sum is the number of matching messages. It is taken
        // before the slides are queried or further frames run.
        for (const auto& entry : log->entries)
            lines += entry.text.find("unlocked mini-games") != std::string::npos;
        EXPECT_EQ(lines, 1);
        for (int slide = 0; slide < 3; ++slide)
            EXPECT_EQ(menu->IsPlayable(slide), c.Playable) << slide;
        frames(3);
        stopGame();
    }
}

TEST_F(CGameMenu_MiniGameTest, TheSelectAndTheAchievementsOpenAndCloseAgainAndAgain)
{
    enterFrontEnd();
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        // Each menu replaces the one before it, and the outer loop returns from the last to the
        // first, so every screen is also opened after the others have been closed.
        for (int type : {GAMEMENU_MINIGAME, GAMEMENU_ACHIEVEMENT, GAMEMENU_INFO})
        {
            frontEnd()->EnterMenu(type, 0);
            ASSERT_EQ(frontEnd()->GetMenu(), type);
            frames(2);
            // The screen is released here while the front end still owns it, so its destructor
            // later releases it a second time. Release therefore has to cope with being repeated.
            screen()->Release(); // a release before the destructor's own
        }
    }
    EXPECT_EQ(m_game->GetState(), GAMESTATE_FRONTEND);
}
