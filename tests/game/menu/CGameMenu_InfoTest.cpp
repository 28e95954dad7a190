// The help and about screen opened from the title menu and driven by touches through whole game frames: the entries
// and their releases, the help pages' arrows, the credits' scroll and drag, the corner taps that switch the cheat
// flag, and the back button.
#include "tests/game/menu/MenuFixture.h"

#include "game/menu/CGameMenu_Info.h"
#include "game/menu/CGameMenu_Main.h"
#include "game/menu/CMenuCredits.h"

#include <string>

namespace
{
// Centres of the rectangles in layout units.
constexpr int ENTRY[5][2] = {{67, 81}, {67, 118}, {67, 153}, {67, 187}, {67, 221}};
constexpr int INFO_BACK[2] = {20, 300};
constexpr int LEFT_ARROW[2] = {172, 110};
constexpr int RIGHT_ARROW[2] = {430, 110};
constexpr int ZONE[3][2] = {{0, 0}, {35, 25}, {430, 25}}; // zone 1 left, zone 2 right
constexpr int TITLE_HELP[2] = {320, 235};

class CGameMenu_InfoTest : public MenuFixture
{
protected:
    //! From the title menu's Help button to this screen.
    CGameMenu_Info* openFromTitle()
    {
        enterFrontEnd();
        auto* title = static_cast<CGameMenu_Main*>(screen());
        for (int i = 0; i < 20 && title->GetBarState() != 0; ++i)
            frame();
        tap(TITLE_HELP[0], TITLE_HELP[1]);
        for (int i = 0; i < 40 && frontEnd()->GetMenu() == GAMEMENU_MAIN; ++i)
            frame();
        EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_INFO);
        return info();
    }
    CGameMenu_Info* info() { return dynamic_cast<CGameMenu_Info*>(screen()); }
    void tapZone(int zone) { tap(ZONE[zone][0], ZONE[zone][1]); }
};
} // namespace

TEST(CMenuCreditsTest, StepsByTheFrameModeAndWrapsAtBothEnds)
{
    const struct
    {
        float offset;
        bool sixty;
        float end;
        float want;
    } cases[] = {{100.f, false, -6200.f, 99.5f},      {100.f, true, -6200.f, 99.f},
                 {171.f, false, -6200.f, -6200.f},    {-6200.f, true, -6200.f, 170.f},
                 {-6199.5f, false, -6200.f, -6200.f}, {-5200.5f, false, -5200.f, 170.f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CMenuCredits::Step(c.offset, c.sixty, c.end), c.want) << c.offset;
}

TEST_F(CGameMenu_InfoTest, OpensFromTheTitleWithBothViewsClosedAndBackReturnsThere)
{
    CGameMenu_Info* menu = openFromTitle();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetFromMenu(), GAMEMENU_MAIN);
    EXPECT_FALSE(menu->IsHelpOpen());
    EXPECT_FALSE(menu->IsCreditsOpen());
    EXPECT_EQ(menu->GetSelect(), -1);
    down(INFO_BACK[0], INFO_BACK[1]);
    frame();
    EXPECT_TRUE(info()->IsBackPressed());
    up(INFO_BACK[0], INFO_BACK[1]);
    frame();
    EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_MAIN);
}

TEST_F(CGameMenu_InfoTest, TheHelpPagesStartAtTheFirstAndTheArrowsTurnThemRound)
{
    CGameMenu_Info* menu = openFromTitle();
    ASSERT_NE(menu, nullptr);
    tap(ENTRY[1][0], ENTRY[1][1]);
    ASSERT_TRUE(menu->IsHelpOpen());
    EXPECT_EQ(menu->GetHelpPage(), 0);
    EXPECT_EQ(menu->GetSelect(), 1); // the selection stays after the release
    EXPECT_EQ(menu->GetEntryFont(1), CGameMenu_Info::FONT_SELECTED);
    EXPECT_EQ(menu->GetEntryFont(0), CGameMenu_Info::FONT_ENTRY);
    const struct
    {
        const int* arrow;
        int page;
    } steps[] = {{LEFT_ARROW, 6}, {LEFT_ARROW, 5}, {RIGHT_ARROW, 6}, {RIGHT_ARROW, 0}, {RIGHT_ARROW, 1}};
    for (const auto& s : steps)
    {
        tap(s.arrow[0], s.arrow[1]);
        EXPECT_EQ(menu->GetHelpPage(), s.page);
    }
    // The credits close the help; help opened again starts at its first page.
    tap(ENTRY[2][0], ENTRY[2][1]);
    EXPECT_FALSE(menu->IsHelpOpen());
    EXPECT_TRUE(menu->IsCreditsOpen());
    tap(ENTRY[1][0], ENTRY[1][1]);
    EXPECT_TRUE(menu->IsHelpOpen());
    EXPECT_FALSE(menu->IsCreditsOpen());
    EXPECT_EQ(menu->GetHelpPage(), 0);
    // Every page draws through a frame.
    for (int page = 0; page < CMenuHelpPages::PAGES; ++page)
    {
        tap(RIGHT_ARROW[0], RIGHT_ARROW[1]);
        EXPECT_EQ(menu->GetHelpPage(), (page + 1) % CMenuHelpPages::PAGES);
    }
}

TEST_F(CGameMenu_InfoTest, TheCreditsScrollStopUnderAFingerAndWrap)
{
    CGameMenu_Info* menu = openFromTitle();
    ASSERT_NE(menu, nullptr);
    tap(ENTRY[2][0], ENTRY[2][1]);
    ASSERT_TRUE(menu->IsCreditsOpen());
    // The release frame opened them at 100: the next frame steps by 0.5 (30 ms frames).
    EXPECT_FLOAT_EQ(menu->GetScroll(), 100.f);
    frame();
    EXPECT_FLOAT_EQ(menu->GetScroll(), 99.5f);
    // A finger in the drag area holds them: no step while it stays down, its moves add.
    down(300, 150);
    frame();
    EXPECT_TRUE(menu->IsDragging());
    const float held = menu->GetScroll();
    frames(3);
    EXPECT_FLOAT_EQ(menu->GetScroll(), held);
    move(300, 180);
    frame();
    EXPECT_FLOAT_EQ(menu->GetScroll(), held + 30.f);
    // Pulled down past 170: round to the end, where the last line has left the window (its rows, 20 each, and the
    // version's line under the first ones have risen past the window's top at y 94).
    const float end = menu->GetScrollEnd();
    EXPECT_LT(end, 94.f - 150.f - 20.f * CMenuCredits::COUNT + 1.f);
    move(300, 250);
    frame();
    EXPECT_FLOAT_EQ(menu->GetScroll(), end);
    up(300, 250);
    frame();
    EXPECT_FALSE(menu->IsDragging());
    EXPECT_FLOAT_EQ(menu->GetScroll(), 170.f); // stepped below the end: back to the top
    frame();
    EXPECT_FLOAT_EQ(menu->GetScroll(), 169.5f);
    // Opened again: from 100.
    tap(ENTRY[2][0], ENTRY[2][1]);
    EXPECT_FLOAT_EQ(menu->GetScroll(), 100.f);
}

TEST_F(CGameMenu_InfoTest, EightCornerTapsInOrderSwitchTheCheatFlag)
{
    struct SCase
    {
        const char* name;
        std::string taps; // zones tapped: 1 left, 2 right, 0 elsewhere
        int cheat;
    };
    const SCase cases[] = {
        {"the sequence", "22221222", 1},
        {"seven taps", "2222122", 0},
        {"a wrong tap restarts",
         "2221"
         "22221222",
         1},
        {"a tap elsewhere restarts", "2222102221222", 0},
        {"toggled back: one tap to reset, then the sequence",
         "22221222"
         "2"
         "22221222",
         0},
        {"no reset tap after a toggle",
         "22221222"
         "22221222",
         1},
    };
    ASSERT_NE(openFromTitle(), nullptr);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_game->SetCheatFlag(0);
        // Reopened: the progress starts again.
        frontEnd()->EnterMenu(GAMEMENU_INFO, 0);
        EXPECT_EQ(m_game->GetGestureCounter(), 0);
        for (char zone : c.taps)
            tapZone(zone - '0');
        EXPECT_EQ(m_game->GetCheatFlag(), c.cheat);
    }
}

TEST_F(CGameMenu_InfoTest, LeavingAndReopeningRestartsTheCount)
{
    CGameMenu_Info* menu = openFromTitle();
    ASSERT_NE(menu, nullptr);
    for (char zone : std::string("2222"))
        tapZone(zone - '0');
    EXPECT_EQ(m_game->GetGestureCounter(), 4);
    tap(INFO_BACK[0], INFO_BACK[1]);
    ASSERT_EQ(frontEnd()->GetMenu(), GAMEMENU_MAIN);
    frontEnd()->EnterMenu(GAMEMENU_INFO, 0);
    for (char zone : std::string("1222"))
        tapZone(zone - '0');
    EXPECT_EQ(m_game->GetCheatFlag(), 0);
}

TEST_F(CGameMenu_InfoTest, AMoveCarriesTheSelectionAndAReleaseOutsideDoesNothing)
{
    CGameMenu_Info* menu = openFromTitle();
    ASSERT_NE(menu, nullptr);
    down(ENTRY[1][0], ENTRY[1][1]);
    frame();
    EXPECT_EQ(menu->GetSelect(), 1);
    move(ENTRY[2][0], ENTRY[2][1]);
    frame();
    EXPECT_EQ(menu->GetSelect(), 2);
    EXPECT_EQ(menu->GetEntryFont(2), CGameMenu_Info::FONT_SELECTED);
    EXPECT_EQ(menu->GetEntryFont(1), CGameMenu_Info::FONT_ENTRY);
    move(300, 200);
    frame();
    EXPECT_EQ(menu->GetSelect(), -1);
    up(300, 200);
    frame();
    EXPECT_FALSE(menu->IsHelpOpen());
    EXPECT_FALSE(menu->IsCreditsOpen());
    // A touch that began outside every entry and ends on one runs nothing.
    down(300, 200);
    frame();
    move(ENTRY[1][0], ENTRY[1][1]);
    frame();
    up(ENTRY[1][0], ENTRY[1][1]);
    frame();
    EXPECT_FALSE(menu->IsHelpOpen());
    // Begun on help and ended on about: about runs.
    down(ENTRY[1][0], ENTRY[1][1]);
    frame();
    move(ENTRY[2][0], ENTRY[2][1]);
    frame();
    up(ENTRY[2][0], ENTRY[2][1]);
    frame();
    EXPECT_TRUE(menu->IsCreditsOpen());
}

TEST_F(CGameMenu_InfoTest, MoreGamesAndShareEndTheFrontEnd)
{
    const struct
    {
        int entry;
        int state;
    } cases[] = {{3, GAMESTATE_MOREGARVO}, {4, GAMESTATE_TWITTER}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.entry);
        ASSERT_NE(openFromTitle(), nullptr);
        tap(ENTRY[c.entry][0], ENTRY[c.entry][1]);
        EXPECT_EQ(m_game->GetState(), c.state);
        stopGame();
    }
}

TEST_F(CGameMenu_InfoTest, TheAchievementsScreenComesBackWithBackLeadingToTheTitle)
{
    CGameMenu_Info* menu = openFromTitle();
    ASSERT_NE(menu, nullptr);
    tap(ENTRY[0][0], ENTRY[0][1]);
    frame();
    ASSERT_EQ(frontEnd()->GetMenu(), GAMEMENU_ACHIEVEMENT);
    tap(40, 285); // the achievements' back button
    ASSERT_EQ(frontEnd()->GetMenu(), GAMEMENU_INFO);
    EXPECT_FALSE(info()->IsChangeMenu());
    EXPECT_EQ(info()->GetFromMenu(), GAMEMENU_MAIN);
    tap(INFO_BACK[0], INFO_BACK[1]);
    EXPECT_EQ(frontEnd()->GetMenu(), GAMEMENU_MAIN);
}
