// The front-end session's screen switch: a screen type it does not make closes the open screen and opens none.
#include "tests/game/menu/MenuFixture.h"

#include <gtest/gtest.h>

namespace
{
class CGameSelectTest : public MenuFixture
{
};
} // namespace

TEST_F(CGameSelectTest, AScreenItDoesNotMakeClosesTheOpenOne)
{
    // The pad layout and the pause menu belong to play; 42 is no screen at all.
    enterFrontEnd();
    for (int type : {static_cast<int>(GAMEMENU_CUSTOMIZE), static_cast<int>(GAMEMENU_INGAME), 42})
    {
        SCOPED_TRACE(type);
        frontEnd()->EnterMenu(GAMEMENU_OPTION, 0);
        ASSERT_NE(screen(), nullptr);
        frontEnd()->EnterMenu(type, 0);
        EXPECT_EQ(screen(), nullptr);
        EXPECT_EQ(frontEnd()->GetMenu(), -1);
        // Without a screen the preview still runs and is drawn.
        frames(2);
        EXPECT_EQ(m_game->GetState(), GAMESTATE_FRONTEND);
    }
}
