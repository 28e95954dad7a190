// Stage 1's ground drawn for real on Mesa from the camera's places near the start, where its slopes meet terraces
// and their tops cross along a tile's edge: the ground is whole there. Nothing below the horizon is the sky box's:
// the picture's lower third is the same with the sky box hidden, so no line of sight passes through the ground.
#include "tests/game/flow/PlayViewFixture.h"

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "tools/fightbot/CTouchKeys.h"

#include <vector>

namespace
{

using irr::core::vector3df;

class StageGroundPicturesPlayTest : public PlayViewFixture<>
{
protected:
    CBackGround* ground() { return m_game->GetAIManager()->GetBackGround(); }
    CGameCamera* camera() { return m_game->GetAIManager()->GetGameCamera(); }
    //! The lower third of the 3D world's picture.
    std::vector<unsigned> lowerThird()
    {
        m_View.drawWorld([] { CIrrDevice::GetSceneManager()->drawAll(); }, [] {});
        std::vector<unsigned> pixels;
        for (int y = CMenuScreenView::HEIGHT * 2 / 3; y < CMenuScreenView::HEIGHT; ++y)
            for (int x = 0; x < CMenuScreenView::WIDTH; ++x)
                pixels.push_back(m_View.at(x, y));
        return pixels;
    }
};

} // namespace

TEST_F(StageGroundPicturesPlayTest, NoSkyShowsThroughTheGroundNearTheStart)
{
    enterStage(1, 0);
    tapIntoPlay();
    CActor_Hero* hero = m_game->GetAIManager()->GetActorsManager()->GetHero();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(ground()->m_pSkyBox, nullptr);
    // Where the hero stands (x, z) and the point he faces: about the slope east of the start that meets the terrace
    // north of it (x 1000 to 1200 along z 600), on the way to the statue, and about the slopes by the checkpoint's
    // path (z 1400) and the north-east corner (x 1600 to 2000).
    const float spots[][4] = {{1250, 800, 850, 0},    {1100, 900, 1100, 0},   {1300, 350, 1100, 900},
                              {700, 1150, 700, 1800}, {900, 1700, 500, 1200}, {1750, 1100, 1800, 300}};
    for (const auto& s : spots)
    {
        SCOPED_TRACE(testing::Message() << "hero at (" << s[0] << ", " << s[1] << ")");
        float y = hero->m_vPos.Y;
        ground()->GetHeight(s[0], s[1], 65535.0f, &y, nullptr, nullptr, nullptr, 0, nullptr);
        hero->m_vPos = hero->m_vPrevPos = vector3df(s[0], y, s[1]);
        hero->m_fBodyY = y;
        hero->m_nAngleY = hero->m_nFacing = hero->m_nTargetFacing =
            CTouchKeys::FacingTo(hero->m_vPos, vector3df(s[2], 0.0f, s[3]));
        camera()->SetTargetActor(hero);
        for (int f = 0; f < 20; ++f)
        {
            hero->m_nInvincible = 1000;
            frame();
        }
        const std::vector<unsigned> with = lowerThird();
        ground()->m_pSkyBox->setVisible(false);
        const std::vector<unsigned> without = lowerThird();
        ground()->m_pSkyBox->setVisible(true);
        int through = 0;
        size_t first = 0;
        for (size_t i = 0; i < with.size(); ++i)
            if (with[i] != without[i] && through++ == 0)
                first = i;
        const vector3df eye = camera()->m_pCameraNode->getPosition();
        EXPECT_EQ(through, 0) << "pixels of the sky below the ground, camera at (" << eye.X << ", " << eye.Y << ", "
                              << eye.Z << "), the first at (" << first % CMenuScreenView::WIDTH << ", "
                              << CMenuScreenView::HEIGHT * 2 / 3 + first / CMenuScreenView::WIDTH << ")";
    }
}
