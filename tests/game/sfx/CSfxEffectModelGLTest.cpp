// A content-built effect model drawn on Mesa through its record: the coin's glint, its rays gold round a white-hot
// middle on a plate that shows nothing else, growing with its clip from half to full size.
#include "game/sfx/SSfx3DSprite.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/ISceneNodeAnimator.h"
#include "tests/engine/collada/MeshSceneGLFixture.h"
#include "tests/game/level/ArchiveMount.h"
#include "tools/content/CDemoEffects.h"

namespace
{

using namespace irr;
using irr::core::vector3df;

class SfxEffectModelGLTest : public irr::test::MeshSceneGLFixture
{
};

TEST_F(SfxEffectModelGLTest, TheCoinGlintGrowsWithItsClipAndShowsNothingButItsRays)
{
    std::vector<std::vector<uint8_t>> archives;
    content::CZipWriter zip(true);
    for (const auto& f : content::CDemoEffects::getFiles())
        ASSERT_TRUE(zip.addEntry(f.first, f.second, content::EZM_STORED));
    MountArchive(device->getFileSystem(), archives, zip);

    SSfx3DSprite sprite;
    ASSERT_TRUE(sprite.Load("Actors/coin_effect.bdae", &SSfx3DSprite::AnimFinished, false, smgr));
    ASSERT_NE(sprite.m_pTimeline, nullptr);
    // Into the unit screen: the plate's half side of 60 becomes 0.3 at full size.
    scene::ISceneNode* holder = smgr->addEmptySceneNode();
    holder->setScale(vector3df(0.005f, 0.005f, 0.005f));
    holder->addChild(sprite.m_pNode);
    unlit(sprite.m_pNode);
    sprite.Restart(vector3df(0, 0, 0), false);
    sprite.m_pTimeline->setClip(0);
    auto lit = [](const gltest::SPixel& p) { return std::max({p.r, p.g, p.b}) > 40; };
    // How far right of the middle the glint's horizontal ray reaches.
    auto reach = [&]
    {
        float last = 0.0f;
        for (float x = 0.0f; x < 0.5f; x += 0.005f)
            if (lit(at(x, 0.0f)))
                last = x;
        return last;
    };
    holder->OnAnimate(1000);
    smgr->getRootSceneNode()->updateAbsolutePosition(true);
    drawFrame();
    // A white-hot middle, a gold ray, and none of the plate's square: its corner region shows nothing.
    const gltest::SPixel middle = at(0.0f, 0.0f);
    EXPECT_GT(std::min({middle.r, middle.g, middle.b}), 200) << gltest::describe(middle);
    const float start = reach();
    EXPECT_GT(start, 0.05f);
    EXPECT_LT(start, 0.15f) << "at half size the ray ends inside the plate's half side of 0.15";
    const gltest::SPixel ray = at(start * 0.5f, 0.0f);
    EXPECT_GT(ray.r, ray.b + 40) << "gold: " << gltest::describe(ray);
    EXPECT_FALSE(lit(at(0.1f, 0.1f))) << gltest::describe(at(0.1f, 0.1f));

    // Near its end it is full size: the ray reaches twice as far, still inside the plate.
    holder->OnAnimate(1390);
    smgr->getRootSceneNode()->updateAbsolutePosition(true);
    drawFrame();
    const float end = reach();
    EXPECT_GT(end, start * 1.7f);
    EXPECT_LT(end, 0.3f);
    EXPECT_FALSE(lit(at(0.2f, 0.2f))) << gltest::describe(at(0.2f, 0.2f));

    // Past the end the record frees and hides it: nothing is drawn.
    holder->OnAnimate(1500);
    EXPECT_TRUE(sprite.m_bFinished);
    drawFrame();
    EXPECT_TRUE(gltest::near(at(0.0f, 0.0f), 0, 0, 0)) << gltest::describe(at(0.0f, 0.0f));
    sprite.Release();
    holder->remove();
}

} // namespace
