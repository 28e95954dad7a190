// A content-built effect model drawn on Mesa through its record: the plate in its texture's colour, growing
// with its clip from half to full size.
#include "game/sfx/SSfx3DSprite.h"

#include <gtest/gtest.h>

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

TEST_F(SfxEffectModelGLTest, TheCoinSparkleGrowsWithItsClipInItsOwnColour)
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
    holder->OnAnimate(1000);
    smgr->getRootSceneNode()->updateAbsolutePosition(true);
    drawFrame();

    const uint32_t colour = content::CDemoEffects::textureColour("Actors/coin_effect.tga");
    const int r = static_cast<int>((colour >> 16) & 0xFF), g = static_cast<int>((colour >> 8) & 0xFF),
              b = static_cast<int>(colour & 0xFF);
    // At the clip's start the plate is half size: its middle is drawn, a point 0.22 out is not.
    EXPECT_TRUE(gltest::near(at(0.0f, 0.0f), r, g, b, 6)) << gltest::describe(at(0.0f, 0.0f));
    EXPECT_TRUE(gltest::near(at(0.22f, 0.0f), 0, 0, 0)) << gltest::describe(at(0.22f, 0.0f));
    EXPECT_TRUE(gltest::near(at(0.0f, 0.5f), 0, 0, 0));

    // Near its end it is full size and covers that point too.
    holder->OnAnimate(1390);
    smgr->getRootSceneNode()->updateAbsolutePosition(true);
    drawFrame();
    EXPECT_TRUE(gltest::near(at(0.22f, 0.0f), r, g, b, 6)) << gltest::describe(at(0.22f, 0.0f));
    EXPECT_TRUE(gltest::near(at(0.0f, 0.5f), 0, 0, 0));

    // Past the end the record frees and hides it: nothing is drawn.
    holder->OnAnimate(1500);
    EXPECT_TRUE(sprite.m_bFinished);
    drawFrame();
    EXPECT_TRUE(gltest::near(at(0.0f, 0.0f), 0, 0, 0)) << gltest::describe(at(0.0f, 0.0f));
    sprite.Release();
    holder->remove();
}

} // namespace
