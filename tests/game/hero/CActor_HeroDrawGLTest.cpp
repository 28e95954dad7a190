// The content-built hero on the content-built demo stage drawn for real on Mesa, seen from straight above: the skin
// stands at the hero's place and the blob shadow lies round his feet, darkening the ground without hiding it.
#include "tests/game/actors/GameSceneGLFixture.h"
#include "tests/game/hero/HeroStage.h"

using namespace hero_test;
using irr::core::vector3df;

namespace
{
class CHeroDrawGLTest : public GameSceneGLFixture
{
protected:
    //! Seen from above the hero, three frames: everything; the skin hidden; the skin and the shadow hidden (the bare
    //! ground). The skin covers his head and fists, the shadow darkens the ground round his feet without hiding it.
    void ProbeSkinAndShadow(CTestHero* hero)
    {
        const vector3df at = hero->m_vPos;
        SCOPED_TRACE("hero at " + std::to_string(at.X) + ", " + std::to_string(at.Y) + ", " + std::to_string(at.Z));
        TopCamera(at);
        struct SProbe
        {
            float Dx, Dz;
        };
        // At the head, at both fists (facing 0: the arms reach 180 out along x), in the shadow (radius 120) clear
        // of the body, and beyond the shadow.
        const SProbe probes[] = {{0, 0}, {130, 0}, {-130, 0}, {0, 50}, {0, -50}, {0, 200}, {200, 0}};
        std::vector<std::array<int, 3>> all, noSkin, bare;
        auto capture = [&](std::vector<std::array<int, 3>>& out)
        {
            DrawFrame();
            for (const SProbe& p : probes)
                out.push_back(At(at.X + p.Dx, at.Z + p.Dz));
        };
        capture(all);
        hero->m_pSceneNode->setVisible(false);
        capture(noSkin);
        hero->m_pShadowNode->setVisible(false);
        capture(bare);
        hero->m_pSceneNode->setVisible(true);
        hero->m_pShadowNode->setVisible(true);

        // The ground is drawn: not the clear colour.
        for (size_t i = 0; i < bare.size(); ++i)
            EXPECT_GT(Sum(bare[i]), 30) << i;
        for (size_t i : {0u, 1u, 2u})
            EXPECT_NE(all[i], noSkin[i]) << i;
        // Beside the body the skin changes nothing.
        for (size_t i : {3u, 4u, 5u, 6u})
            EXPECT_EQ(all[i], noSkin[i]) << i;
        // See-through: the ground's colour still shows under the shadow.
        for (size_t i : {3u, 4u})
        {
            EXPECT_LT(Sum(noSkin[i]), Sum(bare[i]) * 9 / 10) << i;
            EXPECT_GT(Sum(noSkin[i]), Sum(bare[i]) * 3 / 10) << i;
            EXPECT_GT(noSkin[i][1], bare[i][1] * 3 / 10) << i;
        }
        // Beyond its radius the ground is untouched.
        for (size_t i : {5u, 6u})
            EXPECT_EQ(noSkin[i], bare[i]) << i;
    }
};
} // namespace

TEST_F(CHeroDrawGLTest, TheSkinAndItsBlobShadowLieAtTheHerosPlace)
{
    SHeroStageOptions o;
    o.ContentBank = true;
    o.SceneManager = smgr;
    o.X = 1200;
    o.Z = 1200;
    o.Collision = ReadMounted("Stage/Stage0/Stage.PHY");
    ASSERT_FALSE(o.Collision.empty());
    CHeroStage stage(o);
    ASSERT_TRUE(stage.m_bLoaded);
    CTestHero* hero = stage.hero;
    ASSERT_NE(hero->m_pSceneNode, nullptr);
    ASSERT_NE(hero->m_pShadowNode, nullptr);
    // The stage's background scene, sky box and light, as play loads them (the hero keeps his collision world).
    CM3DXPhysics* physics = stage.m_BG.m_pPhysics;
    stage.m_BG.m_pPhysics = nullptr;
    stage.m_BG.m_pVideoDriver = driver;
    stage.m_BG.LoadBackGroundFromGameObjectManager(0);
    delete stage.m_BG.m_pPhysics; // the same file's world, loaded again
    stage.m_BG.m_pPhysics = physics;
    ASSERT_NE(stage.m_BG.m_pScene, nullptr);
    // Seen straight down from far above, where no play camera goes, the sky box would cover the ground probed.
    stage.m_BG.m_pSkyBox->setVisible(false);
    stage.Frames(20); // lands and stands
    EXPECT_NEAR(hero->m_vPos.X, 1200.0f, 1.0f);
    EXPECT_NEAR(hero->m_vPos.Z, 1200.0f, 1.0f);
    ProbeSkinAndShadow(hero);
    // Run ahead (facing stays 0) and stand again, on the same flat ground (a rise of 240 lies past z 650, where the
    // ground would rightly hide the shadow): both follow him.
    const vector3df before = hero->m_vPos;
    stage.Frame({10});
    stage.Frames(6);
    stage.Frame({}, {10});
    stage.Frames(5);
    ASSERT_GT(before.getDistanceFrom(hero->m_vPos), 100.0f);
    ASSERT_GT(hero->m_vPos.Z, 800.0f);
    ProbeSkinAndShadow(hero);
}
