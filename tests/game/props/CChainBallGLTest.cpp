// A circling chain ball drawn for real on Mesa through the game's engine device, seen from straight above: its chain
// runs from the point above the centre down to the ball in the content's link colour, drawn after the scene.
#include "tests/game/actors/GameSceneGLFixture.h"

#include "game/actors/CObjectChain.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/props/CActor_ChainBall.h"

#include "tools/content/CDemoTraps.h"

#include <cstdlib>
#include <memory>

namespace
{

using irr::core::vector3df;

class CChainBallGLTest : public GameSceneGLFixture
{
protected:
    void SetUp() override
    {
        GameSceneGLFixture::SetUp();
        if (HasFatalFailure())
            return;
        MountFiles(content::CDemoTraps::getFiles());
    }

    //! The link colour of the chain's texture, within what filtering and the colour depth leave of it.
    static bool IsLink(const std::array<int, 3>& c)
    {
        const auto& k = content::CDemoTraps::CHAIN_KEY;
        return std::abs(c[0] - k[0]) <= 24 && std::abs(c[1] - k[1]) <= 24 && std::abs(c[2] - k[2]) <= 24;
    }
    static bool IsClear(const std::array<int, 3>& c) { return c[0] > 240 && c[1] < 15 && c[2] > 240; }
};

TEST_F(CChainBallGLTest, TheChainRunsFromAboveTheCentreToTheBallInTheLinkColour)
{
    // A circle of radius 600 about the origin that does not turn (speed 0), starting at angle 0: the ball at
    // (600, 0, 0), the chain from (0, 1200, 0) down to it; seen from above, along x from 0 to 600 at z 0.
    CGameObject_Actor record;
    record.m_Record.Type = 100;
    record.m_Record.Active = 1;
    record.m_Record.LookAt[2] = 1000;
    record.m_Record.WayPoint[0] = record.m_Record.WayPoint[1] = -1;
    record.m_Record.PropertyCount = 4;
    record.m_pProperties = new int[4]{1, 600, 0, 0};
    auto ball = std::make_unique<CActor_ChainBall>();
    ball->m_pLevelObject = &record;
    ball->Initialize();
    ASSERT_NE(ball->m_pChain->m_Material.getTexture(0), nullptr) << "Actors/Chains.tga";
    ball->m_bNoCameraClip = 1;
    ball->SetVisiable(true);
    ball->m_fFrameTime = 30.0f;
    ball->Update();
    ASSERT_EQ(ball->m_pChain->GetPointCount(), 2);
    EXPECT_EQ(ball->m_vChainEnd, vector3df(600, 0, 0));

    // The shadow has no ground to stand on here: out of the picture.
    ball->ShowShadow(false);
    TopCamera(vector3df(0, 0, 0));
    smgr->update(30.0f, false);
    driver->setClearColor(irr::video::SColor(255, 255, 0, 255));
    ASSERT_TRUE(driver->beginScene());
    driver->clearBuffers(3);
    smgr->drawAll();
    ball->Render();
    driver->endScene();
    glFinish();

    // Along the chain's middle, clear of the ball (184 across its centre at scale 0.8): links, with the dark gap
    // between them here and there; nothing of the clear colour.
    int links = 0, samples = 0;
    for (float x = 20.0f; x <= 380.0f; x += 4.0f, ++samples)
    {
        const std::array<int, 3> c = At(x, 0.0f);
        EXPECT_FALSE(IsClear(c)) << x;
        links += IsLink(c) ? 1 : 0;
    }
    EXPECT_GT(links, samples * 2 / 3) << links << " of " << samples;
    // Off the chain to either side, behind the centre, and beside the ball: the clear colour.
    for (const auto& p : {std::make_pair(200.0f, 80.0f), std::make_pair(200.0f, -80.0f), std::make_pair(-200.0f, 0.0f),
                          std::make_pair(600.0f, 300.0f)})
        EXPECT_TRUE(IsClear(At(p.first, p.second))) << p.first << "," << p.second;
    // Hidden, the ball draws no chain.
    ball->SetVisiable(false);
    driver->beginScene();
    driver->clearBuffers(3);
    ball->Render();
    driver->endScene();
    glFinish();
    EXPECT_TRUE(IsClear(At(200.0f, 0.0f)));
}

} // namespace
