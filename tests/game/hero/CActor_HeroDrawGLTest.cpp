// The content-built hero on the content-built demo stage drawn for real on Mesa, seen from straight above: the skin
// stands at the hero's place and the blob shadow lies round his feet, darkening the ground without hiding it; his arms
// hang and swing at his sides as he stands and runs, never held out in the T of the skin's bind pose.
#include "tests/game/actors/GameSceneGLFixture.h"
#include "tests/game/hero/HeroStage.h"

#include "engine/scene/ISceneNode.h"

#include <cmath>

using namespace hero_test;
using irr::core::vector3df;

namespace
{
class CHeroDrawGLTest : public GameSceneGLFixture
{
protected:
    //! Seen from above the hero, three frames: everything; the skin hidden; the skin and the shadow hidden (the bare
    //! ground). The skin covers his head and arms, the shadow darkens the ground round his feet without hiding it.
    void ProbeSkinAndShadow(CTestHero* hero)
    {
        const vector3df at = hero->m_vPos;
        SCOPED_TRACE("hero at " + std::to_string(at.X) + ", " + std::to_string(at.Y) + ", " + std::to_string(at.Z));
        TopCamera(at);
        struct SProbe
        {
            float Dx, Dz;
        };
        // At the head, at both arms hanging at his sides (facing 0: the shoulders lie 60 out along x), in the shadow
        // (radius 120) clear of the body, and beyond the shadow.
        const SProbe probes[] = {{0, 0}, {70, 0}, {-70, 0}, {0, 50}, {0, -50}, {0, 200}, {200, 0}};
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

    //! The hero on the demo stage's flat ground at (1200, z), with the content's bank and models.
    SHeroStageOptions StageOptions(int z = 1200)
    {
        SHeroStageOptions o;
        o.ContentBank = true;
        o.SceneManager = smgr;
        o.X = 1200;
        o.Z = z;
        o.Collision = ReadMounted("Stage/Stage0/Stage.PHY");
        return o;
    }

    //! The stage's background scene and light, as play loads them (the hero keeps his collision world). Seen
    //! straight down from far above, where no play camera goes, the sky box would cover the ground probed: it is
    //! loaded and hidden.
    void LoadBackground(CHeroStage& stage)
    {
        CM3DXPhysics* physics = stage.m_BG.m_pPhysics;
        stage.m_BG.m_pPhysics = nullptr;
        stage.m_BG.m_pVideoDriver = driver;
        stage.m_BG.LoadBackGroundFromGameObjectManager(0);
        delete stage.m_BG.m_pPhysics; // the same file's world, loaded again
        stage.m_BG.m_pPhysics = physics;
        ASSERT_NE(stage.m_BG.m_pSkyBox, nullptr);
        stage.m_BG.m_pSkyBox->setVisible(false);
    }

    //! Draws the frame with and without the skin and checks, in the hero's own space turned to his facing, that
    //! nothing of him shows where the T-posed arms would lie, while his head does show; and that both hands are far
    //! from their bind places.
    void ProbeArms(CTestHero* hero, const char* what)
    {
        SCOPED_TRACE(what);
        const irr::core::vector3df at = hero->m_vPos;
        TopCamera(at);
        // The model faces +z turned by the facing plus half a turn; its x axis runs along the outstretched arms.
        const float turn = static_cast<float>((hero->m_nAngleY + 0x8000) & 0xFFFF) * 6.2831855f / 65536.0f;
        const float ax = std::cos(turn), az = -std::sin(turn);
        // Across the outstretched arms (60 to 180 out at scale 0.2), past where hanging arms reach.
        const float reach[] = {-170.0f, -145.0f, -125.0f, 125.0f, 145.0f, 170.0f};
        std::vector<std::array<int, 3>> with, without;
        DrawFrame();
        with.push_back(At(at.X, at.Z));
        for (float r : reach)
            with.push_back(At(at.X + ax * r, at.Z + az * r));
        hero->m_pSceneNode->setVisible(false);
        DrawFrame();
        without.push_back(At(at.X, at.Z));
        for (float r : reach)
            without.push_back(At(at.X + ax * r, at.Z + az * r));
        hero->m_pSceneNode->setVisible(true);
        EXPECT_NE(with[0], without[0]) << "the head is drawn";
        for (size_t i = 1; i < with.size(); ++i)
            EXPECT_EQ(with[i], without[i]) << "arm probe " << reach[i - 1];

        // The hands' places against their bind places in the hero's space.
        hero->m_pSceneNode->updateAbsolutePosition(true);
        for (const char* name : {"Bip01_L_Hand", "Bip01_R_Hand"})
        {
            irr::scene::ISceneNode* hand = hero->m_pSceneNode->getSceneNodeFromName(name);
            ASSERT_NE(hand, nullptr) << name;
            const irr::core::vector3df world = hand->getAbsolutePosition();
            // Bind: 750 out along x and 1550 up, at the skin's scale of 0.2.
            const float side = name[6] == 'L' ? 1.0f : -1.0f;
            const irr::core::vector3df bind(at.X + ax * side * 150.0f,
                                            hero->m_pSceneNode->getAbsolutePosition().Y + 310.0f,
                                            at.Z + az * side * 150.0f);
            EXPECT_GT(world.getDistanceFrom(bind), 60.0f) << name;
            EXPECT_LT(world.Y, bind.Y - 25.0f) << name << " is lower than the shoulder";
        }
    }
};
} // namespace

TEST_F(CHeroDrawGLTest, TheSkinAndItsBlobShadowLieAtTheHerosPlace)
{
    const SHeroStageOptions o = StageOptions();
    ASSERT_FALSE(o.Collision.empty());
    CHeroStage stage(o);
    ASSERT_TRUE(stage.m_bLoaded);
    CTestHero* hero = stage.hero;
    ASSERT_NE(hero->m_pSceneNode, nullptr);
    ASSERT_NE(hero->m_pShadowNode, nullptr);
    LoadBackground(stage);
    ASSERT_NE(stage.m_BG.m_pScene, nullptr);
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

TEST_F(CHeroDrawGLTest, ArmsHangAndSwingThroughAnIdleAndARun)
{
    const SHeroStageOptions o = StageOptions(1800);
    ASSERT_FALSE(o.Collision.empty());
    CHeroStage stage(o);
    ASSERT_TRUE(stage.m_bLoaded);
    CTestHero* hero = stage.hero;
    ASSERT_NE(hero->m_pSceneNode, nullptr);
    LoadBackground(stage);
    ASSERT_NE(stage.m_BG.m_pScene, nullptr);
    stage.Frames(10); // lands and stands
    ASSERT_EQ(hero->m_nState, HERO_STATE_WAIT);
    ASSERT_EQ(hero->m_nCurAnim, 0);
    // Through the idle clip of 2 s, a frame every 30 ms.
    for (int frame = 0; frame < 70; frame += 7)
    {
        stage.Frames(7);
        ProbeArms(hero, ("idle frame " + std::to_string(frame)).c_str());
    }
    // Running ahead through both ends of the arms' swing (200 and 600 ms into the stride), short of the rise.
    stage.Frame({10});
    for (int frame = 0; frame < 21; frame += 3)
    {
        const float z = hero->m_vPos.Z;
        stage.Frames(3);
        ASSERT_EQ(hero->m_nState, HERO_STATE_RUN);
        ASSERT_LT(hero->m_vPos.Z, z - 100.0f) << "runs";
        ProbeArms(hero, ("run frame " + std::to_string(frame)).c_str());
    }
    stage.Frame({}, {10});
}
