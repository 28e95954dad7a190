// The flying hero drawn for real on Mesa over the demo stage, seen from straight above: the broom hangs under him.
#include "tests/game/actors/GameSceneGLFixture.h"
#include "tests/game/hero/HeroStage.h"

#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysics.h"

#include "engine/scene/ISceneNode.h"

using namespace hero_test;
using irr::core::vector3df;

namespace
{
class CHeroFlyGLTest : public GameSceneGLFixture
{
protected:
    //! One frame of flight 1000 above the ground (facing 0, no route: he flies on along -z).
    void Fly(CHeroStage& stage)
    {
        CTestHero* hero = stage.hero;
        hero->m_fFlyHeight = 1000.0f;
        stage.Frame();
    }

    //! The hero of the flying stage on the demo stage's flat ground at (1200, 1200), with the content's bank and
    //! models.
    SHeroStageOptions Options()
    {
        SHeroStageOptions o;
        o.Type = 157;
        o.ContentBank = true;
        o.SceneManager = smgr;
        o.X = 1200;
        o.Z = 1200;
        o.Collision = ReadMounted("Stage/Stage0/Stage.PHY");
        return o;
    }

    //! The stage's background scene and light, as play loads them (the hero keeps his collision world); the sky
    //! box, which would cover the ground seen from straight above, hidden.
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
};
} // namespace

TEST_F(CHeroFlyGLTest, TheBroomHangsUnderTheFlyingHero)
{
    const SHeroStageOptions o = Options();
    ASSERT_FALSE(o.Collision.empty());
    CHeroStage stage(o);
    ASSERT_TRUE(stage.m_bLoaded);
    CTestHero* hero = stage.hero;
    ASSERT_NE(hero->m_pSceneNode, nullptr);
    ASSERT_NE(hero->m_pBroomNode, nullptr);
    ASSERT_NE(hero->m_pWindNode, nullptr);
    EXPECT_FALSE(hero->m_pWindNode->isVisible());
    // Hung on the skin's "saoba" node, 1000 below it in the node's units.
    irr::scene::ISceneNode* holder = hero->m_pSceneNode->getSceneNodeFromName("saoba");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(hero->m_pBroomNode->getParent(), holder);
    EXPECT_EQ(hero->m_pBroomNode->getPosition(), vector3df(0.0f, -1000.0f, 0.0f));
    LoadBackground(stage);
    Fly(stage);
    ASSERT_EQ(hero->m_nState, HERO_STATE_FLY);
    TopCamera(hero->m_vPos);
    DrawFrame();
    // Points of the handle and of the bristles, in the broom's own units, where the frame drew them.
    const irr::core::CMatrix4 broom = hero->m_pBroomNode->getAbsoluteTransformation();
    const vector3df local[] = {{0, 0, 700}, {0, 0, -300}, {0, 0, -900}};
    std::vector<vector3df> world;
    for (const vector3df& p : local)
    {
        vector3df w;
        broom.transformVect(w, p);
        world.push_back(w);
    }
    // With the hero, high above the ground.
    const vector3df body = hero->m_pSceneNode->getAbsolutePosition();
    for (const vector3df& w : world)
    {
        EXPECT_LT(vector3df(w.X - body.X, 0.0f, w.Z - body.Z).getLength(), 1200.0f);
        EXPECT_GT(w.Y, hero->m_vPos.Y + 500.0f);
    }
    std::vector<std::array<int, 3>> with, without;
    for (const vector3df& w : world)
        with.push_back(At(w.X, w.Z));
    hero->m_pBroomNode->setVisible(false);
    DrawFrame();
    for (const vector3df& w : world)
        without.push_back(At(w.X, w.Z));
    hero->m_pBroomNode->setVisible(true);
    // The handle and the bristles show where the broom lies; beside the broom nothing changes.
    int changed = 0;
    for (size_t i = 0; i < with.size(); ++i)
        changed += with[i] != without[i];
    EXPECT_GE(changed, 2);
    vector3df beside;
    broom.transformVect(beside, vector3df(600, 0, 700));
    DrawFrame();
    const std::array<int, 3> besideWith = At(beside.X, beside.Z);
    hero->m_pBroomNode->setVisible(false);
    DrawFrame();
    EXPECT_EQ(besideWith, At(beside.X, beside.Z));
    hero->m_pBroomNode->setVisible(true);
}
