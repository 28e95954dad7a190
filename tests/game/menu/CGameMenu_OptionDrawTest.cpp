// The options' sound page drawn for real on Mesa through the game's engine device, probed by pixels: each knob sits
// at its stored volume over its bar, above the page's dim overlay, and follows a drag.
#include "tests/game/menu/MenuDrawFixture.h"

#include "game/menu/CGameMenu_Option.h"

#include "tools/content/CDemoMenus.h"

namespace
{
class CGameMenu_OptionDrawTest : public MenuDrawFixture
{
};
constexpr uint32_t DRAW_KNOB = content::CDemoMenus::KEY_VOLUME_KNOB;
constexpr uint32_t DRAW_BAR = content::CDemoMenus::KEY_VOLUME_BAR;
//! Rows through each knob and its bar (the knob reaches 20 units above where it is drawn, the bar 5 to 14).
constexpr int DRAW_ROW[3] = {90, 170, 250};
} // namespace

TEST_F(CGameMenu_OptionDrawTest, KnobsSitAtTheirVolumesAndFollowADrag)
{
    enterFrontEnd();
    m_game->SetSettingInt(SETTING_MASTER_VOLUME, 100);
    m_game->SetSettingInt(SETTING_MUSIC_VOLUME, 40);
    m_game->SetSettingInt(SETTING_SOUND_VOLUME, 70);
    frontEnd()->EnterMenu(GAMEMENU_OPTION, 0);
    tap(100, 115); // Sound
    drawn();
    // Knob columns: value + 213 - 4 (the knob's middle), values 182, 72, 127.
    const int knobX[3] = {182 + 209, 72 + 209, 127 + 209};
    for (int slider = 0; slider < 3; ++slider)
    {
        SCOPED_TRACE(slider);
        EXPECT_TRUE(Shows(knobX[slider], DRAW_ROW[slider], DRAW_KNOB));
        const int barX = knobX[slider] > 300 ? 230 : 360;
        EXPECT_TRUE(Shows(barX, DRAW_ROW[slider], DRAW_BAR));
        EXPECT_FALSE(Shows(barX, DRAW_ROW[slider], DRAW_KNOB));
    }
    // The sound knob 30 units to the left (64 pixels).
    const int x = px(105 + 127 + 40), y = px(228);
    events()->PadTouchEvent(x, y, kFinger);
    frame();
    events()->PadMoveEvent(x - 64, y, kFinger);
    drawn();
    EXPECT_TRUE(Shows(97 + 209, DRAW_ROW[2], DRAW_KNOB));
    EXPECT_TRUE(Shows(127 + 209 + 8, DRAW_ROW[2], DRAW_BAR));
    events()->PadUntouchEvent(x - 64, y, kFinger);
    drawn();
    // OK closes the page: no knob is drawn.
    tap(430, 295);
    drawn();
    EXPECT_FALSE(Shows(97 + 209, DRAW_ROW[2], DRAW_KNOB));
    EXPECT_FALSE(Shows(knobX[0], DRAW_ROW[0], DRAW_KNOB));
}
