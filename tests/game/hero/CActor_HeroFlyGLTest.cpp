// The flying hero drawn for real on Mesa over the demo stage, seen from straight above: the broom hangs under him,
// and his planar shadow stops at the boost's wind.
#include "tests/game/actors/GameSceneGLFixture.h"
#include "tests/game/hero/HeroStage.h"

#include "game/actors/CFakeShadowSceneNode.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysics.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <GLES/gl.h>

#include <vector>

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
    // Points of the handle ahead of him and of the bristles behind him, in the broom's own units, where the frame
    // drew them.
    const irr::core::CMatrix4 broom = hero->m_pBroomNode->getAbsoluteTransformation();
    const vector3df local[] = {{0, 173, 161}, {0, 16, -95}, {0, -13, -142}};
    std::vector<vector3df> world;
    for (const vector3df& p : local)
    {
        vector3df w;
        broom.transformVect(w, p);
        world.push_back(w);
    }
    // With the hero, within his own size of him, high above the ground.
    const vector3df body = hero->m_pSceneNode->getAbsolutePosition();
    for (const vector3df& w : world)
    {
        EXPECT_LT(vector3df(w.X - body.X, 0.0f, w.Z - body.Z).getLength(), 300.0f);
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
    broom.transformVect(beside, vector3df(150, 16, -95));
    DrawFrame();
    const std::array<int, 3> besideWith = At(beside.X, beside.Z);
    hero->m_pBroomNode->setVisible(false);
    DrawFrame();
    EXPECT_EQ(besideWith, At(beside.X, beside.Z));
    hero->m_pBroomNode->setVisible(true);
}

namespace
{
//! The shadow's flat colour (orange, as the game passes colours: 0xAARRGGBB), unlike the ground, the hero and the
//! wind.
constexpr int SHADOW_ORANGE = static_cast<int>(0xFFFF8000u);

bool IsShadow(const unsigned char* rgba)
{
    return rgba[0] > 240 && rgba[1] > 110 && rgba[1] < 145 && rgba[2] < 15;
}

//! The whole frame's pixels, read once (rows from the bottom, as GL gives them).
struct SPicture
{
    std::vector<unsigned char> Rgba;
    irr::core::vector3df Centre;
    int Width = 0, Height = 0;

    //! The pixel above world point (x, z) under the fixture's top camera (two units a pixel, +x to the left).
    const unsigned char* At(float x, float z) const
    {
        const int column = Width / 2 - static_cast<int>((x - Centre.X) / 2.0f);
        const int rowFromTop = Height / 2 - static_cast<int>((z - Centre.Z) / 2.0f);
        if (column < 0 || column >= Width || rowFromTop < 0 || rowFromTop >= Height)
            return nullptr;
        return &Rgba[(static_cast<size_t>(Height - 1 - rowFromTop) * Width + column) * 4];
    }
};
} // namespace

TEST_F(CHeroFlyGLTest, TheHerosPlanarShadowStopsAtTheWind)
{
    const SHeroStageOptions o = Options();
    CHeroStage stage(o);
    ASSERT_TRUE(stage.m_bLoaded);
    CTestHero* hero = stage.hero;
    ASSERT_NE(hero->m_pWindNode, nullptr);
    ASSERT_EQ(hero->m_pWindNode->getParent(), hero->m_pSceneNode);
    LoadBackground(stage);
    // Shown any other way than by the boost, the wind is hidden again by the next flying frame.
    hero->m_pWindNode->setVisible(true);
    Fly(stage);
    EXPECT_FALSE(hero->m_pWindNode->isVisible());
    hero->METHOD_SETACCELERATE(1);
    Fly(stage);
    ASSERT_TRUE(hero->m_pWindNode->isVisible());

    // The hero's planar shadow: his whole tree flattened, slanting along +x onto a plane 300 above his ground, so
    // that the wind above him throws its shadow clear of him.
    const vector3df light(0.5f, -1.0f, 0.0f);
    auto* shadow = new CFakeShadowSceneNode(smgr->getRootSceneNode(), smgr, -1);
    shadow->drop(); // the root holds it
    shadow->SetSource(hero->m_pSceneNode);
    shadow->SetColor(SHADOW_ORANGE);
    shadow->m_vLightDir = light;
    const vector3df planePoint(0.0f, hero->m_vPos.Y + 300.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    shadow->SetupGroundPlane(&planePoint, &up);
    // Nothing else ends the walk: the test's stop is another node (the game's level, through which a shadow finds
    // the stage's hero, is not there).
    irr::scene::ISceneNode* elsewhere = smgr->addEmptySceneNode();
    shadow->m_pStopNode = elsewhere;

    // The wind's places hold only once the scene has been animated with it shown: one frame first.
    TopCamera(hero->m_vPos);
    DrawFrame();
    irr::scene::ISceneNode* streaks = hero->m_pWindNode;
    while (streaks && !streaks->getChildren().empty() &&
           static_cast<irr::u32>(streaks->getType()) != static_cast<irr::u32>(irr::scene::ESNT_COLLADA_MESH))
        streaks = *streaks->getChildren().begin();
    ASSERT_NE(streaks, nullptr);
    ASSERT_EQ(static_cast<irr::u32>(streaks->getType()), static_cast<irr::u32>(irr::scene::ESNT_COLLADA_MESH));
    // Where the wind's box falls along the light onto the plane (a point at height h moves by h / 2 along x).
    vector3df corners[8];
    streaks->getTransformedBoundingBox().getEdges(corners);
    irr::core::aabbox3df fall(vector3df(1e9f, 0, 1e9f), vector3df(-1e9f, 0, -1e9f));
    for (const vector3df& c : corners)
    {
        EXPECT_GT(c.Y, planePoint.Y + 1000.0f); // high above the plane, above the hero's middle
        const float h = c.Y - planePoint.Y;
        fall.addInternalPoint(vector3df(c.X + h * light.X, 0.0f, c.Z));
    }
    const vector3df fallCentre = fall.getCenter();
    TopCamera(fallCentre);

    // The pictures compared are of one moment: the scene is not animated between them.
    auto draw = [&](SPicture& picture)
    {
        smgr->update(0.0f, false);
        driver->beginScene();
        driver->clearBuffers(3);
        smgr->drawAll();
        driver->endScene();
        glFinish();
        picture.Centre = fallCentre;
        picture.Width = WIDTH;
        picture.Height = HEIGHT;
        picture.Rgba.assign(static_cast<size_t>(WIDTH) * HEIGHT * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, picture.Rgba.data());
    };
    SPicture walked, stopped, windless;
    draw(walked);
    shadow->m_pStopNode = hero->m_pWindNode;
    draw(stopped);
    hero->METHOD_SETACCELERATE(0);
    shadow->m_pStopNode = elsewhere;
    draw(windless);

    // Over the wind's fall and a margin about it, every 10 units: the wind's shadow is the part the stop takes away.
    const float margin = 400.0f;
    int windShadow = 0, kept = 0, outside = 0, added = 0, windlessDiffers = 0;
    for (float x = fall.MinEdge.X - margin; x <= fall.MaxEdge.X + margin; x += 10.0f)
        for (float z = fall.MinEdge.Z - margin; z <= fall.MaxEdge.Z + margin; z += 10.0f)
        {
            const unsigned char* w = walked.At(x, z);
            const unsigned char* s = stopped.At(x, z);
            const unsigned char* n = windless.At(x, z);
            ASSERT_TRUE(w && s && n) << x << "," << z;
            const bool inFall = x >= fall.MinEdge.X - 20.0f && x <= fall.MaxEdge.X + 20.0f &&
                                z >= fall.MinEdge.Z - 20.0f && z <= fall.MaxEdge.Z + 20.0f;
            if (IsShadow(w) && !IsShadow(s))
            {
                ++windShadow;
                outside += !inFall;
            }
            added += IsShadow(s) && !IsShadow(w);
            kept += IsShadow(s);
            // With the wind hidden the stop has nothing to take: the shadow is the stopped one.
            windlessDiffers += IsShadow(n) != IsShadow(s);
        }
    // The wind casts a shadow of its own where its box falls, and the stop removes it there and nowhere else.
    EXPECT_GT(windShadow, 40);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(added, 0);
    // The hero's body and broom, walked before the wind, still cast theirs with the stop.
    EXPECT_GT(kept, 40);
    EXPECT_EQ(windlessDiffers, 0);
    shadow->remove();
    elsewhere->remove();
}
