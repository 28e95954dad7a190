// The front end's buttons drawn for real on Mesa from the demo banks, where the screens draw them: each shows its
// picture (an arrow pointing its way, the back arrow, the help and about signs, the share sign, the more-games corner)
// inside the rectangle that answers its touch, and the language lists show a language's name in every slot.
#include "tests/game/menu/MenuFixture.h"
#include "tests/game/menu/MenuScreenView.h"

#include "game/menu/CGameMenuBase.h"
#include "game/sprite/ASprite.h"
#include "tools/content/CDemoMenuArt.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
using content::CDemoMenuArt;

constexpr unsigned PICTURES_KEY = 0xFFFF00FFu; // magenta under everything

class MenuButtonPicturesDrawTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ASSERT_TRUE(m_View.open());
        startGame();
    }
    void TearDown() override
    {
        stopGame();
        m_View.close();
        MenuFixture::TearDown();
    }

    //! Pixels near a colour (0xRRGGBB, within 12 steps) inside and outside a layout rectangle (inclusive) grown by
    //! margin units on every side.
    struct SPictureCount
    {
        int inside = 0, outside = 0;
        int left = 0, right = 0; //!< of those inside, left and right of their own middle
    };
    SPictureCount countColour(unsigned rgb, int l, int t, int r, int b, int margin = 30) const
    {
        SPictureCount c;
        std::vector<int> xs;
        for (int y = CMenuScreenView::pixel(t - margin); y < CMenuScreenView::pixel(b + margin); ++y)
            for (int x = CMenuScreenView::pixel(l - margin); x < CMenuScreenView::pixel(r + margin); ++x)
            {
                if (x < 0 || y < 0 || x >= CMenuScreenView::WIDTH || y >= CMenuScreenView::HEIGHT)
                    continue;
                const unsigned p = m_View.at(x, y);
                bool near = true;
                for (int s : {0, 8, 16})
                    near =
                        near && std::abs(static_cast<int>((p >> s) & 0xFF) - static_cast<int>((rgb >> s) & 0xFF)) < 12;
                if (!near)
                    continue;
                const bool in = x >= CMenuScreenView::pixel(l) && x <= CMenuScreenView::pixel(r + 1) &&
                                y >= CMenuScreenView::pixel(t) && y <= CMenuScreenView::pixel(b + 1);
                (in ? c.inside : c.outside) += 1;
                if (in)
                    xs.push_back(x);
            }
        if (!xs.empty())
        {
            const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
            const int twiceMiddle = *lo + *hi;
            for (int x : xs)
                (2 * x < twiceMiddle ? c.left : c.right) += 2 * x == twiceMiddle ? 0 : 1;
        }
        return c;
    }

    CMenuScreenView m_View;
};
} // namespace

TEST_F(MenuButtonPicturesDrawTest, EachButtonShowsItsPictureInsideItsTouchRectangle)
{
    struct SCase
    {
        const char* name;
        int bank, frame, x, y, scale;
        int l, t, r, b;  //!< the touch rectangle (layout)
        unsigned colour; //!< the picture's own colour
        int flags = 0;   //!< how the screen turns the frame
        int points = 0;  //!< an arrow's way, -1 left or 1 right: the half its head lies on holds more of it
    };
    const unsigned light = CDemoMenuArt::SYMBOL_LIGHT & 0xFFFFFF, dark = CDemoMenuArt::SYMBOL_DARK & 0xFFFFFF;
    const SCase cases[] = {
        {"back, difficulty box", 1, 69, 0, 310, 100, 0, 262, 60, 320, light},
        {"back pressed", 1, 70, 0, 310, 100, 0, 262, 60, 320, dark},
        {"resume, pause menu", 1, 69, 0, 320, 100, 0, 280, 62, 320, light},
        {"level select, left", 1, 16, 0, 320, 100, 0, 145, 62, 225, light},
        {"level select, left pressed", 1, 17, 0, 320, 100, 0, 145, 62, 225, dark},
        {"level select, right", 1, 18, 0, 320, 100, 419, 117, 480, 200, light},
        {"level select, right pressed", 1, 19, 0, 320, 100, 419, 117, 480, 200, dark},
        {"help and about", 1, 0, 0, 320, 100, 295, 216, 345, 254, dark},
        {"help and about, no Continue", 1, 31, 0, 320, 100, 295, 216, 345, 254, dark},
        {"about sign beside it", 1, 120, 315, 255, 80, 326, 258, 350, 282, light},
        {"share", 1, 102, 9, 242, 100, 0, 204, 134, 238, light},
        {"help page, left", 6, 8, 150, 92, 100, 145, 80, 200, 140, light},
        {"help page, right", 6, 10, 420, 92, 100, 395, 80, 463, 140, light},
        {"pause help, left pressed", 6, 9, 230, 92, 100, 227, 80, 280, 140, dark},
        {"pause help, right pressed", 6, 11, 440, 92, 100, 422, 80, 480, 140, dark},
        {"more games", 9, 0, 478, 3, 100, 386, 1, 479, 68, light},
        {"more games, caption", 9, 0, 478, 3, 100, 386, 1, 479, 68, CDemoMenuArt::CORNER_TEXT & 0xFFFFFF},
        {"achievements, left", 1, 91, 0, 320, 100, 117, 112, 203, 183, light, 0, -1},
        {"achievements, right", 1, 91, 0, 320, 100, 376, 112, 463, 187, light, 0, 1},
        {"achievements, left pressed", 1, 129, 184, 167, 100, 117, 112, 203, 183, dark, 7, -1},
        {"achievements, right pressed", 1, 129, 402, 131, 100, 376, 112, 463, 187, dark, 4, 1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASprite* bank = m_game->GetSprite(c.bank);
        ASSERT_NE(bank, nullptr);
        m_View.draw(PICTURES_KEY,
                    [&]
                    {
                        for (int i = 0; i < bank->GetFModules(c.frame); ++i)
                            bank->PaintFModule(c.frame, i, c.x, c.y, c.flags, 0, 0, 255, 0, c.scale, c.scale);
                    });
        const SPictureCount n = countColour(c.colour, c.l, c.t, c.r, c.b);
        EXPECT_GT(n.inside, 150);
        EXPECT_EQ(n.outside, 0);
        if (c.points != 0)
        {
            EXPECT_GT(c.points < 0 ? n.left : n.right, 5 * (c.points < 0 ? n.right : n.left) / 4) << "its way";
        }
    }
}

TEST_F(MenuButtonPicturesDrawTest, TheLanguageListsShowANameInEverySlot)
{
    const unsigned text = CDemoMenuArt::FLAG_NAME_TEXT & 0xFFFFFF;
    ASprite* flags = m_game->GetSprite(6);
    ASSERT_NE(flags, nullptr);
    // The options' list: language L as module (4, 3, 2, 1, 0, 6, 5, 7)[L] at (296, 68 + 53 k) in slot k, (273, 61 +
    // 53 k)-(368, 114 + 53 k). The in-game options' cell c (column c / 4, row c % 4): language c's frame at (250 or
    // 350, 70 + 50 row).
    const int module[8] = {4, 3, 2, 1, 0, 6, 5, 7};
    const int* cellFrame = menu_common::FLAG_FRAME;
    const int cellX[2][2] = {{245, 329}, {330, 420}}, cellY[4][2] = {{63, 112}, {113, 162}, {163, 213}, {214, 264}};
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        const int k = i % 4, column = i / 4;
        m_View.draw(PICTURES_KEY,
                    [&] { flags->PaintModule(module[i], 296, 68 + 53 * k, 0, 0, 100, 100, 255, nullptr); });
        SPictureCount n = countColour(text, 273, 61 + 53 * k, 368, 114 + 53 * k, 20);
        EXPECT_GT(n.inside, 40);
        EXPECT_EQ(n.outside, 0);
        m_View.draw(PICTURES_KEY, [&] { flags->PaintFrame(cellFrame[i], column == 0 ? 250 : 350, 70 + 50 * k); });
        n = countColour(text, cellX[column][0], cellY[k][0], cellX[column][1], cellY[k][1], 20);
        EXPECT_GT(n.inside, 40);
        EXPECT_EQ(n.outside, 0);
    }
}
