// The heroine's shock-wave rings drawn for real on Mesa: none before the release; the first ring released past the
// ring moment of her timeline lies flat about her between its inner edge (0 at the release, then growing 2.0 a ms)
// and its outer one (1000, growing 2.5 a ms), dark inside. The ring's texture runs once round it (u) and across it
// from the inner edge (v 0) to the outer (v 0.5); the bundle's ring texture is brightest 0.65 from its middle, so
// straight behind her (u 0.5) the ring is brightest where v is 0.175: 0.35 of the way from the inner edge out.
#include "tests/game/actors/GameSceneGLFixture.h"

#include "game/bosses/CBoss_Corla.h"
#include "game/sfx/CSfxShockWave.h"

#include "engine/scene/ILightSceneNode.h"
#include "engine/scene/ITimelineController.h"

#include "tools/content/CDemoEffects.h"
#include "tools/content/CDemoHeroineBoss.h"

namespace
{

class CHeroineRingsGLTest : public GameSceneGLFixture
{
protected:
    //! One frame: the scene, then her rings as the actors' pass draws them.
    void DrawWithRings(CBoss_Corla& boss)
    {
        driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
        driver->beginScene();
        driver->clearBuffers(3);
        smgr->drawAll();
        boss.Render();
        driver->endScene();
        glFinish();
    }
};

TEST_F(CHeroineRingsGLTest, TheFirstRingLiesAboutHerLitBetweenItsEdges)
{
    MountFiles({content::CDemoHeroineBoss::getFiles(), content::CDemoEffects::getFiles()});
    TopCamera(irr::core::vector3df(0, 0, 0));
    // The rings' materials are lit: the stage's light, as a stage load adds it (ambient 0.9, from +x).
    irr::scene::ILightSceneNode* light = smgr->addLightSceneNode(nullptr, irr::core::vector3df(0, 0, 0),
                                                                 irr::video::SColorf(1, 1, 1, 1), 100.0f, -1);
    irr::video::SLight& data = light->getLightData();
    data.AmbientColor = irr::video::SColorf(0.9f, 0.9f, 0.9f, data.AmbientColor.a);
    data.DiffuseColor = irr::video::SColorf(0.9f, 0.9f, 0.9f, data.DiffuseColor.a);
    data.Type = irr::video::ELT_DIRECTIONAL;
    data.Direction = irr::core::vector3df(1, 0, 0);
    {
        CBoss_Corla boss;
        boss.Init();
        ASSERT_NE(boss.m_pTimeline, nullptr);
        // Her own figure and aura stay out of the picture: only the rings are looked at.
        if (boss.AuraNode())
            boss.AuraNode()->setVisible(false);
        boss.EnterState(CBoss_Corla::STATE_WAVES);
        DrawWithRings(boss);
        const int darkBefore = Sum(At(0, -350));

        // Just past the ring moment: ring A goes out, 250 above her, radii 0 and 1000; her frame advances it by its
        // 30 ms (radii 60 and 1075) before it is drawn: brightest at 60 + 0.35 x 1015 = 415 behind her.
        boss.m_pTimeline->jumpTo(CBoss_Corla::RING_MOMENT + 50);
        boss.ProcessState_JumpHit();
        ASSERT_TRUE(boss.Ring(0)->m_bActive);
        EXPECT_FALSE(boss.Ring(1)->m_bActive);
        boss.Ring(0)->Update(30);
        EXPECT_EQ(boss.Ring(0)->GetInnerRadius(), 60);
        EXPECT_EQ(boss.Ring(0)->GetOuterRadius(), 1075);
        DrawWithRings(boss);
        const int litAtRelease = Sum(At(0, -415));

        // 200 ms on: inner radius 400, outer 1500, brightest at 400 + 0.35 x 1100 = 785; 200 behind her is inside.
        boss.Ring(0)->Update(170);
        EXPECT_EQ(boss.Ring(0)->GetInnerRadius(), 400);
        EXPECT_EQ(boss.Ring(0)->GetOuterRadius(), 1500);
        DrawWithRings(boss);
        const int darkInside = Sum(At(0, -200));
        const int litGrown = Sum(At(0, -785));

        EXPECT_LT(darkBefore, 15);
        EXPECT_GT(litAtRelease, 60);
        EXPECT_LT(darkInside, 15);
        EXPECT_GT(litGrown, 60);
    }
}

} // namespace
