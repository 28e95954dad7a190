// The statue's shock drawn for real on Mesa from straight above: made additive on its "all_add" materials as the
// statue makes it, it adds its glow onto the ground under it and never covers it; drawn as loaded it lays its colours
// over the ground.
#include "tests/game/actors/GameSceneGLFixture.h"

#include "game/actors/CActorBase.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/EMaterialTypes.h"

#include "tools/content/CDemoEnemiesPorters.h"

#include <algorithm>

namespace
{

using irr::core::vector3df;

class CEnemyStatueShockGLTest : public GameSceneGLFixture
{
protected:
    void SetUp() override
    {
        GameSceneGLFixture::SetUp();
        if (HasFatalFailure())
            return;
        MountFiles({content::CDemoEnemiesPorters::getFiles()});
        if (HasFatalFailure())
            return;
        smgr->setAmbientLight(irr::video::SColorf(1, 1, 1, 1));
    }

    //! The shock halfway through its clip, its shards settled along the wedge, on the scene's root.
    irr::scene::ISceneNode* Shock(bool additive)
    {
        irr::scene::ISceneNode* node = smgr->loadColladaScene("Actors/soldier_effect.bdae");
        if (!node)
            return nullptr;
        smgr->getRootSceneNode()->addChild(node);
        node->drop();
        if (additive)
            CActorBase::ModifyMaterialType(node, "all_add", irr::video::EMT_TRANSPARENT_ADD_COLOR);
        const auto& animators = node->getAnimators();
        if (!animators.empty())
            if (irr::scene::ITimelineController* timeline = (*animators.begin())->getTimelineCtrl())
            {
                timeline->setClip(0);
                timeline->setLoop(false);
                timeline->jumpTo(timeline->getCurrentClipLength() / 2);
            }
        return node;
    }

    //! The bluest and the least blue over the shards of the wedge's two sides and the flash where the blow landed.
    void Probe(int& least, int& most)
    {
        least = 255;
        most = 0;
        const float at[5][2] = {{0.0f, 0.0f}, {-112.5f, 202.5f}, {112.5f, 202.5f}, {-175.0f, 315.0f}, {175.0f, 315.0f}};
        for (const auto& p : at)
        {
            const std::array<int, 3> c = At(p[0], p[1]);
            least = std::min(least, c[2]);
            most = std::max(most, c[0]);
        }
    }
};

TEST_F(CEnemyStatueShockGLTest, MadeAdditiveItsGlowIsAddedOntoTheGround)
{
    irr::scene::ISceneNode* shock = Shock(true);
    ASSERT_NE(shock, nullptr);
    TopCamera(vector3df(0, 0, 200));
    const irr::video::SColor ground(255, 0, 0, 250);
    DrawFrame(ground);
    int leastBlue = 0, mostRed = 0;
    Probe(leastBlue, mostRed);
    EXPECT_GT(mostRed, 150) << "the orange glow";
    EXPECT_GE(leastBlue, 248) << "added onto the ground's blue, never laid over it";
    // Away from the wedge the ground alone.
    const std::array<int, 3> beside = At(600, 200);
    EXPECT_LE(beside[0], 2);
    EXPECT_NEAR(beside[2], 250, 2);
}

TEST_F(CEnemyStatueShockGLTest, DrawnAsLoadedItCoversTheGround)
{
    irr::scene::ISceneNode* shock = Shock(false);
    ASSERT_NE(shock, nullptr);
    TopCamera(vector3df(0, 0, 200));
    DrawFrame(irr::video::SColor(255, 0, 0, 250));
    int leastBlue = 0, mostRed = 0;
    Probe(leastBlue, mostRed);
    EXPECT_GT(mostRed, 150);
    EXPECT_LT(leastBlue, 230) << "its own colours in place of the ground's";
}

} // namespace
