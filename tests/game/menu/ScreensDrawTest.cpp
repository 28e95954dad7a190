// The mini-game select, the achievements screen and the play list drawn for real on Mesa through the game's engine
// device, probed by pixels: a locked slide dimmed under its lock and bar, an achievement's picture or the not-earned
// one with the pressed arrow's mark, and the play list's buttons, lit category and dim.
#include "tests/game/flow/PlayViewFixture.h"
#include "tests/game/menu/MenuScreenView.h"
#include "tests/game/menu/MenuViewFixture.h"

#include "game/flow/CAchievementManager.h"
#include "game/menu/CGameMenu_Achievement.h"
#include "game/menu/CGameMenu_MiniGame.h"
#include "game/menu/CGameMenu_PlayList.h"
#include "tools/content/CDemoHud.h"
#include "tools/content/CDemoMenus.h"

#include <cstdlib>

namespace
{
constexpr unsigned SCREENS_KEY = 0xFFFF00FFu; // magenta under everything
constexpr unsigned SCREENS_BUTTON = 0x805020u, SCREENS_PRESSED = 0xF08030u;

bool ScreensNear(unsigned a, unsigned b, int tolerance = 3)
{
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}
//! A colour under black at alpha a.
unsigned ScreensDimmed(unsigned rgb, int a)
{
    unsigned out = 0;
    for (int shift : {16, 8, 0})
        out |= (((rgb >> shift) & 0xFF) * static_cast<unsigned>(255 - a) / 255) << shift;
    return out;
}

class FrontEndScreensDrawTest : public MenuViewFixture<>
{
protected:
    unsigned at(int x, int y) const { return m_View.at(CMenuScreenView::pixel(x), CMenuScreenView::pixel(y)); }
    void draw()
    {
        CGameMenuBase* menu = screen();
        m_View.draw(SCREENS_KEY, [menu] { menu->Render(); });
    }
};

class PlayListDrawTest : public PlayViewFixture<>
{
protected:
    unsigned at(int x, int y) const { return m_View.at(CMenuScreenView::pixel(x), CMenuScreenView::pixel(y)); }
};
} // namespace

TEST_F(FrontEndScreensDrawTest, ALockedSlideIsDimmedUnderItsLockAndBar)
{
    startGame();
    finishLoading();
    m_game->SetSettingInt(SETTING_MINIGAME_LEVEL, 1);
    m_game->EnterState(GAMESTATE_FRONTEND, 0, 0);
    finishLoading();
    frontEnd()->EnterMenu(GAMEMENU_MINIGAME, 0);
    auto* menu = static_cast<CGameMenu_MiniGame*>(screen());
    ASSERT_NE(menu, nullptr);
    using content::CDemoHud;
    using content::CDemoMenus;
    const unsigned lockColour = CDemoHud::frameColour(7, 3) & 0xFFFFFFu;
    for (int slide = 0; slide < 3; ++slide)
    {
        SCOPED_TRACE(slide);
        draw();
        const bool locked = slide > 0;
        const unsigned picture = CDemoHud::frameColour(7, slide) & 0xFFFFFFu;
        // The slide covers the screen from the top-left to the bar, each at its own colour, dimmed when locked.
        for (const auto& [x, y] : {std::pair{20, 20}, std::pair{470, 10}, std::pair{240, 20}})
            EXPECT_TRUE(
                ScreensNear(at(x, y), locked ? ScreensDimmed(picture, CGameMenu_MiniGame::LOCKED_DIM) : picture))
                << x << ", " << y << ": " << std::hex << at(x, y);
        EXPECT_TRUE(
            ScreensNear(at(240, 345), (locked ? CDemoMenus::KEY_LOCKED_BAR : CDemoMenus::KEY_LEVEL_FRAME) & 0xFFFFFFu));
        EXPECT_EQ(ScreensNear(at(412, 340), lockColour), locked) << "the lock, over the bar";
        down(450, 160); // the right arrow
        frame();
        up(450, 160);
        frames(6);
    }
}

TEST_F(FrontEndScreensDrawTest, AnAchievementShowsItsPictureOnceEarnedAndThePressedArrowsMark)
{
    enterFrontEnd();
    frontEnd()->EnterMenu(GAMEMENU_ACHIEVEMENT, GAMEMENU_INFO);
    auto* menu = static_cast<CGameMenu_Achievement*>(screen());
    ASSERT_NE(menu, nullptr);
    using content::CDemoHud;
    using content::CDemoMenus;
    CAchievementManager::GetInstance()->Complete(0);
    draw();
    // The medal's face beside its star: the picture's own colour at (271, 118) + (46, 26).
    EXPECT_TRUE(ScreensNear(at(317, 144), CDemoHud::frameColour(8, 0) & 0xFFFFFFu)) << std::hex << at(317, 144);
    EXPECT_TRUE(ScreensNear(at(135, 150), SCREENS_BUTTON)) << "the left arrow's face at rest";
    EXPECT_TRUE(ScreensNear(at(300, 80), CDemoMenus::KEY_ACHIEVEMENT_FRAME & 0xFFFFFFu));
    tap(420, 150);
    ASSERT_EQ(menu->GetIndex(), 1);
    draw();
    EXPECT_TRUE(ScreensNear(at(317, 144), 0x8C8C8Cu)) << "not earned: the grey medal; " << std::hex << at(317, 144);
    // Pressed, the mark turned into each arrow: its face beside the arrow it carries.
    down(160, 147);
    frame();
    draw();
    EXPECT_TRUE(ScreensNear(at(147, 130), CDemoMenus::KEY_ARROW_MARK & 0xFFFFFFu));
    EXPECT_FALSE(ScreensNear(at(405, 134), CDemoMenus::KEY_ARROW_MARK & 0xFFFFFFu));
    up(300, 20);
    frame();
    down(420, 150);
    frame();
    draw();
    EXPECT_TRUE(ScreensNear(at(405, 134), CDemoMenus::KEY_ARROW_MARK & 0xFFFFFFu));
    EXPECT_FALSE(ScreensNear(at(147, 130), CDemoMenus::KEY_ARROW_MARK & 0xFFFFFFu));
}

TEST_F(PlayListDrawTest, TheButtonsTheLitCategoryAndTheDim)
{
    enterRunningPlay();
    play()->EnterGameMenu(GAMEMENU_PLAYLIST, 0);
    auto* menu = static_cast<CGameMenu_PlayList*>(play()->GetGameMenuScreen());
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 30 && menu->IsOpening(); ++i)
        frame();
    using content::CDemoMenus;
    auto draw = [&] { m_View.draw(SCREENS_KEY, [menu] { menu->Render(); }); };
    draw();
    EXPECT_TRUE(ScreensNear(at(420, 300), ScreensDimmed(0xFF00FFu, 100))) << std::hex << at(420, 300);
    EXPECT_TRUE(ScreensNear(at(155, 185), CDemoMenus::KEY_PLAYLIST_COLUMN & 0xFFFFFFu));
    EXPECT_TRUE(ScreensNear(at(148, 117), CDemoMenus::KEY_PLAYLIST_COLUMN & 0xFFFFFFu)) << "no category lit";
    EXPECT_TRUE(ScreensNear(at(340, 170), CDemoMenus::KEY_PLAYLIST_LIST & 0xFFFFFFu));
    EXPECT_TRUE(ScreensNear(at(30, 308), SCREENS_BUTTON)) << "back, under its arrow";
    tapAt(80, 117); // albums
    ASSERT_EQ(menu->GetSelect(), 1);
    draw();
    EXPECT_TRUE(ScreensNear(at(148, 117), CDemoMenus::KEY_PLAYLIST_LIT & 0xFFFFFFu));
    EXPECT_TRUE(ScreensNear(at(148, 82), CDemoMenus::KEY_PLAYLIST_COLUMN & 0xFFFFFFu));
    m_game->GetMouseEventManager()->PadTouchEvent(px(36), px(293), kFinger);
    frame();
    draw();
    EXPECT_TRUE(ScreensNear(at(30, 308), SCREENS_PRESSED)) << "back, pressed";
}
