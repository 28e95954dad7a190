// The textures every start asks the demo bundle for, on the 1024 x 768 screen: the screen asks for every sprite bank's
// double-size ("_x2") textures first, and each row of the sprite table finds them, so none falls back to its plain
// texture; and the 32 rim textures are there. The start's log names no missing picture.
#include "tests/game/menu/MenuViewFixture.h"

#include "game/sprite/ASprite.h"

namespace
{
class DemoBankTexturesTest : public MenuViewFixture<>
{
};
} // namespace

TEST_F(DemoBankTexturesTest, EveryRowOfTheSpriteTableFindsItsDoubleSizeTextures)
{
    startGame();
    for (int row = 0; row < ASprite::SPRITE_TABLE_SIZE; ++row)
    {
        ASprite* bank = m_game->GetSprite(row);
        ASSERT_NE(bank, nullptr) << row;
        EXPECT_EQ(bank->GetTextureScale(), 2) << "row " << row;
    }
}

TEST_F(DemoBankTexturesTest, TheStartLoadsEveryRimTexture)
{
    enterFrontEnd();
    for (int i = 0; i < CGame::RIM_TEXTURE_COUNT; ++i)
        EXPECT_NE(m_game->GetRimTextrue(i), nullptr) << i;
}
