// Particle kinds drawn on Mesa through the engine wrapper's scene: a bale fire's additive flames light the middle of
// the screen around the fire and leave the background elsewhere, a stopped fire draws nothing; a fountain's golden
// drops rise over its place; a smoke played still grows where it stands; the gift ring's sparkle, played every frame
// as the ring does, shows its glints there.
#include "tests/game/sfx/SfxContentFixture.h"

#include <gtest/gtest.h>

#include "engine/ITimer.h"
#include "engine/IrrlichtDevice.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/video/IVideoDriver.h"
#include "game/sfx/CSFX_FountainParticle.h"
#include "game/sfx/CSFX_Smoke2Particle.h"
#include "game/sfx/CSfxBaleFireParticle.h"
#include "game/sfx/CSfxBonusGiftParticle.h"

#include <algorithm>

namespace
{

using namespace irr;
using irr::core::vector3df;

class SfxParticleKindsGLTest : public sfx_test::SfxContentFixture
{
protected:
    void SetUp() override
    {
        sfx_test::SfxContentFixture::SetUp();
        if (HasFatalFailure())
            return;
        video = CIrrDevice::GetVideoDriver();
        smgr = CIrrDevice::GetSceneManager();
        video->OnResize(core::dimension2d<s32>(Width, Height));
        scene::ICameraSceneNode* camera =
            smgr->addCameraSceneNode(nullptr, vector3df(0, 200, -1500), vector3df(0, 200, 0));
        smgr->setActiveCamera(camera);
    }

    //! n frames of 30 ms of the engine's clock, then one drawn over black.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            m_nNow += 30;
            CIrrDevice::GetIrrlichtDevice()->getTimer()->setTime(m_nNow);
            smgr->getRootSceneNode()->OnAnimate(m_nNow);
        }
        video->setClearColor(video::SColor(255, 0, 0, 0));
        video->beginScene();
        video->clearBuffers(3);
        smgr->drawAll();
        video->endScene();
    }

    //! The brightest red channel in the square of half side h around (x, y).
    int Brightest(int x, int y, int h) const
    {
        int best = 0;
        for (int j = y - h; j <= y + h; ++j)
            for (int i = x - h; i <= x + h; ++i)
                best = std::max(best, pixel(i, j).r);
        return best;
    }

    //! Pixels with any channel above 24.
    int LitPixels() const
    {
        int lit = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
            {
                const auto p = pixel(x, y);
                lit += std::max({p.r, p.g, p.b}) > 24 ? 1 : 0;
            }
        return lit;
    }

    video::IVideoDriver* video = nullptr;
    scene::ISceneManager* smgr = nullptr;
    u32 m_nNow = 1000;
};

TEST_F(SfxParticleKindsGLTest, ABaleFiresFlamesLightTheMiddleAndNotTheCorners)
{
    CSfxBaleFireParticle fire;
    fire.m_pGame = m_game.get();
    fire.Load();
    fire.m_nOwnerDriven = 1; // burns on while the test draws
    fire.Play(vector3df(0, 0, 0), vector3df(0, 0, 0), false);
    Frames(1);
    Frames(20);
    EXPECT_GT(Brightest(Width / 2, Height / 2, 12), 120) << "flames round the fire";
    EXPECT_TRUE(gltest::near(pixel(2, 2), 0, 0, 0)) << gltest::describe(pixel(2, 2));
    EXPECT_TRUE(gltest::near(pixel(Width - 3, Height - 3), 0, 0, 0));
    // Stopped, its nodes hide: the next frame is black.
    fire.Stop();
    Frames(1);
    EXPECT_EQ(Brightest(Width / 2, Height / 2, 12), 0);
    fire.Unload();
}

TEST_F(SfxParticleKindsGLTest, AFountainsGoldenDropsRiseOverItsPlace)
{
    auto* fountain = new CSFX_FountainParticle();
    fountain->SetTextureName("sfx/funtain_gold.tga", 0);
    fountain->SetTextureName("sfx/funtain_gold.tga", 1);
    Keep(fountain);
    ASSERT_NE(fountain->GetNode(0), nullptr);
    fountain->Play(vector3df(0, 0, 0), vector3df(0, 0.4f, 0), true);
    Frames(1);
    Frames(34);
    // Gold over the fountain: red strong, blue well under it.
    int gold = 0;
    for (int y = Height / 4; y < Height; ++y)
        for (int x = Width / 2 - 12; x <= Width / 2 + 12; ++x)
        {
            const auto p = pixel(x, y);
            gold += p.r > 100 && p.g > 60 && p.b * 2 < p.r ? 1 : 0;
        }
    EXPECT_GT(gold, 20);
    EXPECT_TRUE(gltest::near(pixel(2, 2), 0, 0, 0)) << gltest::describe(pixel(2, 2));
    EXPECT_TRUE(gltest::near(pixel(Width - 3, 2), 0, 0, 0)) << gltest::describe(pixel(Width - 3, 2));
}

TEST_F(SfxParticleKindsGLTest, ASmokePlayedStillGrowsWhereItStands)
{
    CSFX_Smoke2Particle* smoke = Keep(new CSFX_Smoke2Particle());
    ASSERT_NE(smoke->GetNode(0), nullptr);
    smoke->Play(vector3df(0, 200, 0), vector3df(0, 0, 0), true);
    Frames(1);
    Frames(34);
    const int early = LitPixels();
    EXPECT_GT(early, 0) << "a puff by now";
    EXPECT_GT(Brightest(Width / 2, Height / 2, 4), 24) << "at its place";
    EXPECT_TRUE(gltest::near(pixel(2, 2), 0, 0, 0)) << gltest::describe(pixel(2, 2));
    Frames(40);
    EXPECT_GT(LitPixels(), early) << "grown while standing still";
}

TEST_F(SfxParticleKindsGLTest, TheGiftRingsSparklePlayedEveryFrameShowsItsGlints)
{
    auto* gift = new CSfxBonusGiftParticle();
    gift->SetTextrueFlag(1);
    Keep(gift);
    ASSERT_NE(gift->GetNode(0), nullptr);
    Frames(0);
    EXPECT_EQ(LitPixels(), 0) << "hidden until played";
    for (int frame = 0; frame < 12; ++frame)
    {
        gift->Play(vector3df(0, 200, 0), vector3df(0, -1, 0), true);
        Frames(1);
    }
    EXPECT_GT(LitPixels(), 0);
    EXPECT_GT(Brightest(Width / 2, Height / 2, 10), 24) << "round the ring's place";
    EXPECT_TRUE(gltest::near(pixel(2, Height - 3), 0, 0, 0)) << gltest::describe(pixel(2, Height - 3));
}

} // namespace
