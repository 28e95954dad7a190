// The pad layout screen in play, driven through the play session's Render: offsets clamped to their ranges, the
// control of the current layout only, several fingers at once, drags that wait while the finger is over the top
// buttons, reset without a save, back re-placing the live pad, the jiggle of resting controls and broken settings.
#include "tests/game/flow/PlayFixture.h"

#include "game/input/CGamePad.h"
#include "game/menu/CGameMenu_Customize.h"
#include "game/menu/CGameMenu_InGameOption.h"

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
using PadLayout = CGameMenu_Customize;
// Both button centres are layout points, not screen pixels: they go through sx() when sent as raw
// events, and straight into tapAt(), which takes layout points itself.
constexpr int CZ_RESET[2] = {160, 30};
constexpr int CZ_BACK[2] = {310, 30};

// Every test plays the same way: a finger event is queued on the mouse event manager, then frame()
// lets the screen take it up, and only after that is the state of a control worth checking.
class CGameMenu_CustomizeTest : public PlayFixture
{
protected:
    //! Running play, paused, with the pad layout screen open on the control layout given.
    CGameMenu_Customize* openCustomize(int layout = 1)
    {
        enterRunningPlay();
        return reopen(layout);
    }
    //! A fresh pad layout screen in the running play, every offset at home.
    CGameMenu_Customize* reopen(int layout)
    {
        // Ten ints, four bytes apart, are five pairs of x and y. They are zeroed before
        // EnterGameMenu because the screen takes its offsets from the settings on entry, so values
        // left by an earlier case would otherwise carry over.
        for (int i = 0; i < 10; ++i)
            m_game->SetSettingInt(SETTING_PAD_OFFSET + 4 * i, 0);
        m_game->SetSettingInt(SETTING_CONTROL_TYPE, layout);
        play()->Pause();
        play()->EnterGameMenu(GAMEMENU_CUSTOMIZE, 0);
        return screen();
    }
    CGameMenu_Customize* screen()
    {
        // The menu id is checked before the cast, so a session showing another screen, or none,
        // yields nullptr. That is why callers assert the pointer before using it.
        return play()->GetGameMenu() == GAMEMENU_CUSTOMIZE ? static_cast<CGameMenu_Customize*>(play()->GetGameMenuScreen())
                                                           : nullptr;
    }
    CMouseEventManager* events() { return m_game->GetMouseEventManager(); }
    // A finger is told apart by its address alone, so two elements of one array are enough for two
    // distinct fingers. The ints behind them are never read or written here.
    static void* finger(int k) { return &s_fingers[k]; }
    //! Screen pixels of a layout point.
    static int sx(int layout) { return px(layout); }
    static inline int s_fingers[2] = {};
};
} // namespace

// Offsets are the finger's movement in layout units, cut toward zero and then held in the
// control's own range. For the stick, -400 pixels are -187.5 units and stop at -17, while 300
// pixels down are 140.625 units and stop at 55.
TEST_F(CGameMenu_CustomizeTest, DragsStopAtTheEndsOfEachControlsRanges)
{
    struct SCase
    {
        int layout;
        int control;
        int x, y;   //!< layout point the finger starts on
        int dx, dy; //!< screen pixels it moves
        int offsetX, offsetY;
    };
    // 480 / 1024 layout units a pixel: 200 pixels are 93.75 units.
    const SCase cases[] = {
        {1, PadLayout::CONTROL_BUTTON2, 440, 230, 200, 0, 0, 0},          // right of home: stays at 0
        {1, PadLayout::CONTROL_BUTTON2, 440, 230, -2000, 0, -405, 0},     // far left: -405
        {1, PadLayout::CONTROL_BUTTON2, 440, 230, 0, 1000, 0, 90},        // down to 90
        {1, PadLayout::CONTROL_BUTTON3, 440, 150, -100, 200, -46, 93},    // int(-46.875), int(93.75)
        {1, PadLayout::CONTROL_BUTTON1, 370, 280, 1000, 0, 65, 0},
        {1, PadLayout::CONTROL_PAD, 60, 250, -400, 0, 0, 0},
        {1, PadLayout::CONTROL_PAD, 60, 250, 2000, 300, 337, 47},
        {0, PadLayout::CONTROL_STICK, 75, 240, -400, 0, -17, 0},
        {0, PadLayout::CONTROL_STICK, 75, 240, 2000, 300, 337, 55},
    };
    enterRunningPlay();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "control " << c.control << " by " << c.dx << ", " << c.dy);
        // Each case gets a new screen with zeroed offsets, since the expected values count from
        // home. The pointer of the previous case must not be used after this call.
        PadLayout* menu = reopen(c.layout);
        ASSERT_NE(menu, nullptr);
        events()->PadTouchEvent(sx(c.x), sx(c.y), finger(0));
        frame();
        // Without this check the cases that expect 0, 0 would also pass when the finger had missed
        // the control and dragged nothing.
        ASSERT_TRUE(menu->GetControl(c.control).held);
        events()->PadMoveEvent(sx(c.x) + c.dx, sx(c.y) + c.dy, finger(0));
        frame();
        EXPECT_EQ(menu->GetControl(c.control).offsetX, c.offsetX);
        EXPECT_EQ(menu->GetControl(c.control).offsetY, c.offsetY);
        // The finger lifts exactly where it last moved to, so the release brings no movement of
        // its own into the result.
        events()->PadUntouchEvent(sx(c.x) + c.dx, sx(c.y) + c.dy, finger(0));
        frame();
        EXPECT_FALSE(menu->GetControl(c.control).held);
    }
}

// The stick's home rectangle (0, 155 to 150, 320) contains the whole of the direction pad's (0,
// 176 to 135, 320). Touches therefore overlap, and the layout has to decide which control is
// taken.
TEST_F(CGameMenu_CustomizeTest, OnlyTheMovementControlOfTheLayoutTakesATouch)
{
    enterRunningPlay();
    for (int layout = 0; layout < 2; ++layout)
    {
        SCOPED_TRACE(layout);
        const int own = layout == 0 ? PadLayout::CONTROL_STICK : PadLayout::CONTROL_PAD;
        const int other = layout == 0 ? PadLayout::CONTROL_PAD : PadLayout::CONTROL_STICK;
        PadLayout* menu = reopen(layout);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->GetLayout(), layout);
        // Only layout 1 has this extra step: a point in the stick's rectangle but outside the
        // pad's exists, while the reverse does not.
        if (layout == 1)
        {
            // At 140, 165 the point is right of the pad's edge at 135 and above its top at 176,
            // yet within the stick's 150 and 155.
            events()->PadTouchEvent(sx(140), sx(165), finger(0)); // inside the stick's rectangle only
            frame();
            EXPECT_FALSE(menu->GetControl(PadLayout::CONTROL_STICK).held);
            EXPECT_FALSE(menu->GetControl(PadLayout::CONTROL_PAD).held);
            // The finger goes on moving after the missed touch, to show that a drag cannot start
            // late. Layout y 200 is about 426 screen pixels, well below the top 160 where drags
            // wait, so waiting is not what keeps the offset at 0.
            events()->PadMoveEvent(sx(200), sx(200), finger(0));
            frame();
            events()->PadUntouchEvent(sx(200), sx(200), finger(0));
            frame();
            EXPECT_EQ(menu->GetControl(PadLayout::CONTROL_STICK).offsetX, 0);
        }
        events()->PadTouchEvent(sx(60), sx(250), finger(0)); // both rectangles: only the layout's control takes it
        frame();
        EXPECT_TRUE(menu->GetControl(own).held);
        EXPECT_FALSE(menu->GetControl(other).held);
        events()->PadUntouchEvent(sx(60), sx(250), finger(0));
        frame();
    }
}

TEST_F(CGameMenu_CustomizeTest, TwoFingersDragTwoControlsAtOnce)
{
    PadLayout* menu = openCustomize(1);
    ASSERT_NE(menu, nullptr);
    events()->PadTouchEvent(sx(60), sx(250), finger(0));
    // Both touches are queued before a single frame, so the screen has to handle more than one
    // event, from different fingers, in the same pass.
    events()->PadTouchEvent(sx(370), sx(280), finger(1));
    frame();
    ASSERT_TRUE(menu->GetControl(PadLayout::CONTROL_PAD).held);
    ASSERT_TRUE(menu->GetControl(PadLayout::CONTROL_BUTTON1).held);
    events()->PadMoveEvent(sx(60) + 64, sx(250) - 32, finger(0));  // +30, -15
    events()->PadMoveEvent(sx(370) - 128, sx(280) + 32, finger(1)); // -60, +15
    // One frame again takes both moves. Were the fingers' last places mixed up, the distance
    // between the two controls would show in the offsets.
    frame();
    EXPECT_EQ(menu->GetControl(PadLayout::CONTROL_PAD).offsetX, 30);
    EXPECT_EQ(menu->GetControl(PadLayout::CONTROL_PAD).offsetY, -15);
    EXPECT_EQ(menu->GetControl(PadLayout::CONTROL_BUTTON1).offsetX, -60);
    EXPECT_EQ(menu->GetControl(PadLayout::CONTROL_BUTTON1).offsetY, 15);
    events()->PadUntouchEvent(sx(60) + 64, sx(250) - 32, finger(0));
    frame();
    EXPECT_FALSE(menu->GetControl(PadLayout::CONTROL_PAD).held);
    EXPECT_TRUE(menu->GetControl(PadLayout::CONTROL_BUTTON1).held) << "each finger ends only its own drag";
    events()->PadUntouchEvent(sx(370) - 128, sx(280) + 32, finger(1));
    frame();
    // The settings hold each pair as x at the given position and y four bytes later. The values
    // match the offsets of the drag, so lifting the fingers changes nothing more.
    EXPECT_EQ(m_game->GetSettingInt(SETTING_PAD_OFFSET), 30);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_PAD_OFFSET + 4), -15);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_BUTTON_OFFSETS), -60);
    EXPECT_EQ(m_game->GetSettingInt(SETTING_BUTTON_OFFSETS + 4), 15);
}

// The limit is in screen pixels, not layout units: a finger at y 160 still waits and one at 161 is
// followed again.
TEST_F(CGameMenu_CustomizeTest, ADragWaitsWhileTheFingerIsInTheTop160PixelsThenFollowsFromItsLastPlace)
{
    PadLayout* menu = openCustomize(1);
    ASSERT_NE(menu, nullptr);
    const int x0 = sx(60), y0 = sx(250);
    events()->PadTouchEvent(x0, y0, finger(0));
    frame();
    // This move also goes 50 pixels sideways, so a screen that held back only the vertical part
    // would fail the check of offsetX.
    events()->PadMoveEvent(x0 + 50, 160, finger(0));
    frame();
    EXPECT_EQ(menu->GetControl(PadLayout::CONTROL_PAD).offsetX, 0);
    EXPECT_EQ(menu->GetControl(PadLayout::CONTROL_PAD).offsetY, 0);
    // The wait must not shift the place the drag counts from. Measured from x0 + 50 the remaining
    // 14 pixels would give int(6.5625) = 6, whereas the full 64 give 30. Vertically, with y0 about
    // 533, the jump of some -372 pixels gives about -174.
    events()->PadMoveEvent(x0 + 64, 161, finger(0));
    frame();
    // From the last followed place: int(64 * 0.46875) = 30, int((161 - y0) * 0.46875).
    EXPECT_EQ(menu->GetControl(PadLayout::CONTROL_PAD).offsetX, 30);
    EXPECT_EQ(menu->GetControl(PadLayout::CONTROL_PAD).offsetY, static_cast<int>((161 - y0) * 0.46875f));
    events()->PadUntouchEvent(x0 + 64, 161, finger(0));
    frame();
}

TEST_F(CGameMenu_CustomizeTest, ResetPutsEveryControlHomeWithoutSaving)
{
    enterRunningPlay();
    // A button's pair takes eight bytes, so + 8 is the x of the second button.
    m_game->SetSettingInt(SETTING_BUTTON_OFFSETS + 8, -100);
    m_game->SetSettingInt(SETTING_STICK_OFFSET, 40);
    // Saving first puts known values in the file, which the end of the test compares with the
    // settings in memory.
    m_game->SaveSetting();
    play()->Pause();
    // The screen is entered directly here because reopen() would zero the two offsets just set.
    play()->EnterGameMenu(GAMEMENU_CUSTOMIZE, 0);
    PadLayout* menu = screen();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetControl(PadLayout::CONTROL_BUTTON2).offsetX, -100);
    // The rectangle is the home one moved by the offset: 412 - 100 = 312.
    EXPECT_EQ(menu->GetControl(PadLayout::CONTROL_BUTTON2).rect.UpperLeftCorner.X, 312);
    events()->PadTouchEvent(sx(CZ_RESET[0]), sx(CZ_RESET[1]), finger(0));
    frame();
    // Font 8 marks the pressed button and 7 a resting one. The reset itself is checked only after
    // the release below.
    EXPECT_EQ(menu->GetResetFont(), 8);
    EXPECT_EQ(menu->GetBackFont(), 7);
    events()->PadUntouchEvent(sx(CZ_RESET[0]), sx(CZ_RESET[1]), finger(0));
    frame();
    EXPECT_EQ(menu->GetResetFont(), 7);
    // All controls are checked, not just those the layout shows, since the stick was given an
    // offset as well.
    for (int c = 0; c < PadLayout::CONTROL_COUNT; ++c)
    {
        EXPECT_EQ(menu->GetControl(c).offsetX, 0);
        EXPECT_EQ(menu->GetControl(c).offsetY, 0);
    }
    EXPECT_EQ(menu->GetControl(PadLayout::CONTROL_BUTTON2).rect, irr::core::rect<int>(412, 190, 480, 275));
    EXPECT_EQ(m_game->GetSettingInt(SETTING_BUTTON_OFFSETS + 8), 0);
    // The file still holds the old places.
    EXPECT_EQ(savedSettingInt(SETTING_BUTTON_OFFSETS + 8), -100);
    EXPECT_EQ(savedSettingInt(SETTING_STICK_OFFSET), 40);
}

TEST_F(CGameMenu_CustomizeTest, BackRePlacesTheLivePadAndReturnsToTheOptions)
{
    PadLayout* menu = openCustomize(1);
    ASSERT_NE(menu, nullptr);
    CGamePad* pad = m_game->GetGamePad();
    ASSERT_NE(pad, nullptr);
    // The live pad's starting place is pinned down first, so that the same value after the drag
    // means it did not move.
    ASSERT_EQ(pad->m_rcButton2.UpperLeftCorner.X, 412);
    events()->PadTouchEvent(sx(440), sx(230), finger(0));
    frame();
    events()->PadMoveEvent(sx(440) - 128, sx(230) + 64, finger(0)); // -60, +30
    frame();
    events()->PadUntouchEvent(sx(440) - 128, sx(230) + 64, finger(0));
    frame();
    EXPECT_EQ(pad->m_rcButton2.UpperLeftCorner.X, 412) << "the live pad moves only on back";
    tapAt(CZ_BACK[0], CZ_BACK[1]);
    // Every edge moves with the offset: 412 - 60 = 352, 190 + 30 = 220, 480 - 60 = 420 and 275 +
    // 30 = 305.
    EXPECT_EQ(pad->m_rcButton2, irr::core::rect<int>(352, 220, 420, 305));
    // This has to stop the test on failure, because the cast below is valid only when the options
    // are the open screen.
    ASSERT_EQ(play()->GetGameMenu(), GAMEMENU_INGAME_OPTION);
    auto* options = static_cast<CGameMenu_InGameOption*>(play()->GetGameMenuScreen());
    EXPECT_EQ(options->GetState(), CGameMenu_InGameOption::IGM_OPENING);
}

TEST_F(CGameMenu_CustomizeTest, TheControlDraggedHereIsTheOneThePadOfPlayMovesOnBack)
{
    // Each layout's movement control dragged 30 right and 15 up: back moves that control of play (the eight-way
    // stick for layout 0, the direction pad for any other) by its own settings pair, and the other one stays home.
    struct SCase
    {
        int layout, control, setting;
        int x, y; //!< layout point the finger starts on, inside the control
    };
    const SCase cases[] = {{0, PadLayout::CONTROL_STICK, SETTING_STICK_OFFSET, 75, 240},
                           {1, PadLayout::CONTROL_PAD, SETTING_PAD_OFFSET, 60, 250}};
    enterRunningPlay();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.layout);
        PadLayout* menu = reopen(c.layout);
        ASSERT_NE(menu, nullptr);
        events()->PadTouchEvent(sx(c.x), sx(c.y), finger(0));
        frame();
        events()->PadMoveEvent(sx(c.x) + 64, sx(c.y) - 32, finger(0)); // +30, -15
        frame();
        events()->PadUntouchEvent(sx(c.x) + 64, sx(c.y) - 32, finger(0));
        frame();
        EXPECT_EQ(m_game->GetSettingInt(c.setting), 30);
        EXPECT_EQ(m_game->GetSettingInt(c.setting + 4), -15);
        // The settings change with the drag, but the live pad takes them up only on back, so its
        // areas are read after this tap.
        tapAt(CZ_BACK[0], CZ_BACK[1]);
        CGamePad* pad = m_game->GetGamePad();
        ASSERT_NE(pad, nullptr);
        const SPadLayout& moved = c.layout == 0 ? *pad->m_pPad8 : *pad->m_pPadD;
        const SPadLayout& home = c.layout == 0 ? *pad->m_pPadD : *pad->m_pPad8;
        const irr::core::rect<int> movedHome =
            c.layout == 0 ? irr::core::rect<int>(0, 155, 150, 320) : irr::core::rect<int>(0, 176, 135, 320);
        const irr::core::rect<int> otherHome =
            c.layout == 0 ? irr::core::rect<int>(0, 176, 135, 320) : irr::core::rect<int>(0, 155, 150, 320);
        // Adding a position shifts both corners: the stick's area becomes 30, 140 to 180, 305 and
        // the direction pad's 30, 161 to 165, 305.
        EXPECT_EQ(moved.rcArea, movedHome + irr::core::position2d<int>(30, -15));
        // In the second round this also shows the stick, moved by the first, going home again:
        // reopen() zeroed its pair and back placed the pad anew.
        EXPECT_EQ(home.rcArea, otherHome);
    }
}

TEST_F(CGameMenu_CustomizeTest, RestingControlsJiggleAndAHeldButtonStaysStill)
{
    PadLayout* menu = openCustomize(1);
    ASSERT_NE(menu, nullptr);
    std::vector<int> button, pad;
    for (int i = 0; i < 4; ++i)
    {
        frame();
        button.push_back(menu->GetPicturePosition(PadLayout::CONTROL_BUTTON1).Y);
        pad.push_back(menu->GetPicturePosition(PadLayout::CONTROL_PAD).Y);
    }
    // The sum accepts 310 then 309 or the other way round, so the test does not depend on the
    // phase the jiggle starts in.
    EXPECT_EQ(button[0] + button[1], 310 + 309);
    EXPECT_NE(button[0], button[1]);
    // The jiggle repeats every two frames, so the first and third samples agree.
    EXPECT_EQ(button[0], button[2]);
    EXPECT_EQ(pad[0] + pad[1], 310 + 309);
    events()->PadTouchEvent(sx(370), sx(280), finger(0));
    events()->PadTouchEvent(sx(60), sx(250), finger(1));
    frame();
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(menu->GetPicturePosition(PadLayout::CONTROL_BUTTON1).Y, 310);
        // The height is taken before the frame and compared after it, since the pad changes place
        // on each frame even with a finger on it.
        const int y = menu->GetPicturePosition(PadLayout::CONTROL_PAD).Y;
        frame();
        EXPECT_NE(menu->GetPicturePosition(PadLayout::CONTROL_PAD).Y, y) << "the movement control jiggles while held";
    }
    events()->PadUntouchEvent(sx(370), sx(280), finger(0));
    events()->PadUntouchEvent(sx(60), sx(250), finger(1));
    frame();
}

// Offsets are brought into range on entry: the checks come before any frame, so no drawing has
// taken place yet.
TEST_F(CGameMenu_CustomizeTest, BrokenSettingsArePlacedInsideTheRangesBeforeDrawing)
{
    struct SCase
    {
        int setting;
        int x, y;
        int control;
        int placedX, placedY;
    };
    // The last row goes just one past each end, -406 and 171 against -405 and 170, while the
    // INT_MIN and INT_MAX row covers the extremes. The layout is not set between cases, so the
    // movement control not in use is placed too.
    const SCase cases[] = {
        {SETTING_STICK_OFFSET, -50, 400, PadLayout::CONTROL_STICK, -17, 55},
        {SETTING_PAD_OFFSET, INT_MIN, INT_MAX, PadLayout::CONTROL_PAD, 0, 47},
        {SETTING_BUTTON_OFFSETS, 900, -900, PadLayout::CONTROL_BUTTON1, 65, -255},
        {SETTING_BUTTON_OFFSETS + 16, -406, 171, PadLayout::CONTROL_BUTTON3, -405, 170},
    };
    enterRunningPlay();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.control);
        for (int i = 0; i < 10; ++i)
            m_game->SetSettingInt(SETTING_PAD_OFFSET + 4 * i, 0);
        m_game->SetSettingInt(c.setting, c.x);
        m_game->SetSettingInt(c.setting + 4, c.y);
        // Calling reopen() here would wipe the broken pair, so the screen is entered by hand.
        play()->Pause();
        play()->EnterGameMenu(GAMEMENU_CUSTOMIZE, 0);
        PadLayout* menu = screen();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->GetControl(c.control).offsetX, c.placedX);
        EXPECT_EQ(menu->GetControl(c.control).offsetY, c.placedY);
        // The corrected value is written back to the settings as well, not merely kept by the
        // screen.
        EXPECT_EQ(m_game->GetSettingInt(c.setting), c.placedX);
        frame();
        frame();
    }
    // A layout outside 0..1 shows the direction pad, as the live pad does.
    PadLayout* menu = reopen(7);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetLayout(), 1);
}
