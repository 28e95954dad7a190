// The lava stone drawn for real on Mesa, seen from straight above: the content's stone is added onto what lies under
// it (it glows and never darkens the ground), and its fire tail streams out behind it along its flight, nothing ahead
// of it or beside it. The arc kinds' models are textured with their painted textures.
#include "tests/game/actors/GameSceneGLFixture.h"

#include "game/bosses/projectiles/IActor_WeaponFireStone.h"
#include "game/flow/CGame.h"
#include "game/sfx/CSFX_FireTailParticle.h"

#include "engine/ITimer.h"
#include "engine/IrrlichtDevice.h"

#include "tools/content/CDemoEffects.h"
#include "tools/content/CDemoProjectilesParabola.h"

#include "engine/scene/ESceneNodeTypes.h"
#include "engine/video/ITexture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using irr::core::vector3df;

class CLavaStoneGLTest : public GameSceneGLFixture
{
protected:
    void SetUp() override
    {
        GameSceneGLFixture::SetUp();
        if (HasFatalFailure())
            return;
        MountFiles({content::CDemoProjectilesParabola::getFiles(), content::CDemoEffects::getFiles()});
        if (HasFatalFailure())
            return;
        m_pGame = std::make_unique<CGame>();
        // The stage's light: the stone's lit material shows its texture's own colours.
        smgr->setAmbientLight(irr::video::SColorf(1, 1, 1, 1));
    }

    void TearDown() override
    {
        m_pStone.reset();
        m_pGame.reset();
        GameSceneGLFixture::TearDown();
    }

    //! A stone set off from start with a velocity under a gravity, outside any level (no hero, no other actors).
    IActor_WeaponFireStone* Throw(vector3df start, vector3df velocity, float gravity)
    {
        m_pStone = std::make_unique<IActor_WeaponFireStone>();
        m_pStone->InitForCreate(start, velocity, vector3df(0, gravity, 0));
        return m_pStone.get();
    }

    //! One frame as play runs it: the device's clock (which the particles follow) and the scene 30 ms on, drawn.
    void Tick()
    {
        m_nNow += 30;
        CIrrDevice::GetIrrlichtDevice()->getTimer()->setTime(m_nNow);
        DrawFrame();
    }

    std::unique_ptr<CGame> m_pGame;
    std::unique_ptr<IActor_WeaponFireStone> m_pStone;
    irr::u32 m_nNow = 1000;
};

TEST_F(CLavaStoneGLTest, EveryArcKindsModelIsTexturedByItsOwnTexture)
{
    for (const char* name : {"firebrands", "ball_s", "witch_apple_effect", "laveball", "skeleton_witch_fireball"})
    {
        SCOPED_TRACE(name);
        irr::scene::ISceneNode* model = smgr->loadColladaScene((std::string("Actors/") + name + ".bdae").c_str());
        ASSERT_NE(model, nullptr);
        int meshes = 0;
        std::vector<irr::scene::ISceneNode*> open = {model};
        while (!open.empty())
        {
            irr::scene::ISceneNode* node = open.back();
            open.pop_back();
            for (irr::scene::ISceneNode* child : node->getChildren())
                open.push_back(child);
            if (node->getType() != irr::scene::ESNT_COLLADA_MESH)
                continue;
            ++meshes;
            ASSERT_GT(node->getMaterialCount(), 0u);
            irr::video::ITexture* texture = node->getMaterial(0)->getTexture(0);
            ASSERT_NE(texture, nullptr);
            EXPECT_NE(std::string(texture->getName().c_str()).find(name), std::string::npos);
        }
        EXPECT_GT(meshes, 0);
        model->drop();
    }
}

TEST_F(CLavaStoneGLTest, TheStoneIsAddedOntoTheGroundUnderIt)
{
    IActor_WeaponFireStone* stone = Throw(vector3df(0, 0, 0), vector3df(0, 1, 0), 0.0098f);
    ASSERT_NE(stone->m_pSceneNode, nullptr);
    // The stone alone: its tail put out.
    stone->m_pFireTail->Stop();
    TopCamera(vector3df(0, 0, 0));
    const irr::video::SColor ground(255, 0, 0, 70);
    DrawFrame(ground);
    // Over its disc (radius 38, 19 pixels) the ground's blue stays whole and the stone's glow adds red.
    int reddest = 0;
    int bluest = 255;
    for (int dz = -24; dz <= 24; dz += 4)
        for (int dx = -24; dx <= 24; dx += 4)
        {
            const std::array<int, 3> c = At(static_cast<float>(dx), static_cast<float>(dz));
            reddest = std::max(reddest, c[0]);
            bluest = std::min(bluest, c[2]);
        }
    EXPECT_GT(reddest, 100) << "the glow";
    EXPECT_GE(bluest, 68) << "added, never laid over";
    // Beside it the ground alone.
    const std::array<int, 3> beside = At(120, 0);
    EXPECT_LE(beside[0], 2);
    EXPECT_NEAR(beside[2], 70, 2);
}

TEST_F(CLavaStoneGLTest, ItsFireTailStreamsBehindItsFlight)
{
    // Along +x at 1 a ms, rising slowly under a light gravity: after ten updates of 30 ms it is at x 300.
    IActor_WeaponFireStone* stone = Throw(vector3df(0, 0, 0), vector3df(1, 0.15f, 0), 0.0001f);
    TopCamera(vector3df(0, 0, 0));
    for (int i = 0; i < 10; ++i)
    {
        stone->m_fFrameTime = 30.0f;
        stone->Update();
        Tick();
    }
    ASSERT_EQ(stone->GetState(), IActor_WeaponParabola::STATE_FLYING);
    EXPECT_NEAR(stone->m_vPos.X, 300.0f, 1e-3f);
    // Behind it, where it flew, the flames burn; ahead of it and well beside its path the ground is dark.
    EXPECT_GT(Sum(At(150, 0)), 60);
    EXPECT_GT(Sum(At(0, 0)), 60);
    EXPECT_EQ(Sum(At(700, 0)), 0);
    EXPECT_EQ(Sum(At(150, 500)), 0);
    EXPECT_EQ(Sum(At(150, -500)), 0);
}

} // namespace
