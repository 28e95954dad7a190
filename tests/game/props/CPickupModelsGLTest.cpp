// The pickups drawn for real on Mesa through the game's engine device: a coin set up by the coin class, face on to
// the camera, shows the content's gold and the bright mark across its middle; the key's glow blends in by the alpha
// its swing has reached.
#include "tests/game/actors/GameSceneGLFixture.h"

#include "game/props/CActor_Bonus.h"
#include "game/props/CActor_Heart.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/SMaterial.h"

#include "tools/content/CDemoEffects.h"
#include "tools/content/CDemoPickups.h"

#include <cstdlib>

namespace
{

using irr::core::vector3df;

class CPickupModelsGLTest : public GameSceneGLFixture
{
protected:
    void SetUp() override
    {
        GameSceneGLFixture::SetUp();
        content::CZipWriter zip(true);
        for (const auto& files : {content::CDemoPickups::getFiles(), content::CDemoEffects::getFiles()})
            for (const auto& f : files)
                ASSERT_TRUE(zip.addEntry(f.first, f.second, content::EZM_STORED)) << f.first;
        MountArchive(CIrrDevice::GetFileSystem(), m_Archives, zip);
    }

    //! A perspective camera at eye looking at target; the scene placed (animated by 0 ms: its clocks stay) and
    //! drawn over black.
    void DrawFrom(const vector3df& eye, const vector3df& target)
    {
        irr::scene::ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, eye, target);
        smgr->setActiveCamera(camera);
        smgr->update(0.0f, false);
        driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
        driver->beginScene();
        driver->clearBuffers(3);
        smgr->drawAll();
        driver->endScene();
        glFinish();
    }

    //! The framebuffer's pixel (red, green, blue) at column x, row y from the top.
    static std::array<int, 3> Pixel(int x, int y)
    {
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, HEIGHT - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    //! Lighting off in node and every node under it: the texture's own colours on screen.
    static void Unlit(irr::scene::ISceneNode* node)
    {
        node->setMaterialFlag(irr::video::EMF_LIGHTING, false);
        for (irr::scene::ISceneNode* child : node->getChildren())
            Unlit(child);
    }

    static bool Near(const std::array<int, 3>& c, int r, int g, int b, int tolerance)
    {
        return std::abs(c[0] - r) <= tolerance && std::abs(c[1] - g) <= tolerance && std::abs(c[2] - b) <= tolerance;
    }
};

TEST_F(CPickupModelsGLTest, ACoinFaceOnShowsItsGoldAndItsMark)
{
    CActor_Bonus coin;
    coin.Init();
    ASSERT_NE(coin.m_pSceneNode, nullptr);
    ASSERT_NE(coin.m_pTimeline, nullptr);
    coin.m_vPos.set(0, 0, 0);
    coin.UpdateRotateAndPosition(); // no record: no turn, the disc's faces along z
    coin.SetVisiable(true);
    coin.m_pTimeline->jumpTo(0);
    Unlit(coin.m_pSceneNode);
    // From 400 in front of the disc's centre (60 up): the centre is the middle of the 768 x 1024 picture, and 25 to
    // either side lies 384 x 1.8351759 x 25 / 400 = 44 pixels off it.
    DrawFrom(vector3df(0, 60, -400), vector3df(0, 60, 0));
    const std::array<int, 3> mark = Pixel(384, 512), left = Pixel(340, 512), right = Pixel(428, 512);
    EXPECT_TRUE(Near(mark, 255, 250, 200, 20)) << mark[0] << " " << mark[1] << " " << mark[2];
    EXPECT_TRUE(Near(left, 230, 190, 40, 20)) << left[0] << " " << left[1] << " " << left[2];
    EXPECT_TRUE(Near(right, 230, 190, 40, 20)) << right[0] << " " << right[1] << " " << right[2];
    // Beyond the disc's radius of 48: the black behind.
    EXPECT_TRUE(Near(Pixel(384 - 100, 512), 0, 0, 0, 8));
}

TEST_F(CPickupModelsGLTest, TheKeysGlowBlendsInByItsAlpha)
{
    CActor_Heart key;
    key.m_nType = CActor_Heart::TYPE_KEY;
    key.Init();
    key.InitEffect();
    ASSERT_NE(key.m_pGlowNode, nullptr);
    ASSERT_NE(key.m_pSceneNode, nullptr);
    key.m_pSceneNode->setVisible(false); // the glow alone
    key.m_vPos.set(0, 150, 0);
    // The glow's alpha from 240 rising: 250; from 145 rising: 155.
    std::array<int, 3> seen[2];
    const int starts[2] = {240, 145};
    for (int i = 0; i < 2; ++i)
    {
        key.m_nGlowAlpha = starts[i];
        key.m_bGlowRising = true;
        key.UpdateEffect();
        DrawFrom(vector3df(0, 150, -600), vector3df(0, 150, 0));
        seen[i] = Pixel(384, 512);
    }
    EXPECT_EQ(key.m_nGlowAlpha, 155);
    // Over black the glow's gold is scaled by its alpha: at 155 it is 155 / 250 of what it is at 250.
    ASSERT_GT(seen[0][0], 120) << "the glow shows";
    EXPECT_GT(seen[0][0], seen[0][2] + 60) << "warm gold";
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(seen[1][c], seen[0][c] * 155.0 / 250.0, 4.0) << c;
}

} // namespace
