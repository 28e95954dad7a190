// The trail ribbon drawn on Mesa: lit between its two edges, background outside them.
#include "game/sfx/CSfxTrailSceneNode.h"

#include <gtest/gtest.h>

#include "engine/scene/CSceneManager.h"
#include "tests/engine/video/GLDriverFixture.h"

namespace
{

using namespace irr;
using irr::core::vector3df;

class SfxTrailRenderTest : public gltest::GLDriverFixture
{
};

TEST_F(SfxTrailRenderTest, RibbonLightsTheBandBetweenItsEdges)
{
    scene::CSceneManager* smgr = new (EMH_DEFAULT) scene::CSceneManager(m_driver, nullptr);
    {
        CSfxTrailSceneNode node(nullptr, smgr, -1);
        STrailStartParam p;
        p.Width = 1;   // scaled below through the side vector: edges at y = +-0.25 in device coordinates
        p.Length = 16; // four segments of four samples
        p.Spacing = 40.0f;
        node.Start(p);
        for (int i = 0; i < 5; ++i)
            node.AddTrackPointWithNormal(vector3df(-0.8f + 0.4f * static_cast<float>(i), 0.0f, 0.5f),
                                         vector3df(0.0f, 0.5f, 0.0f));
        for (int i = 0; i < 8; ++i)
            node.Update();
        ASSERT_EQ(node.GetLength(), 16);

        beginFrame();
        m_driver->setTransform(video::ETS_VIEW, core::IdentityMatrix);
        m_driver->setTransform(video::ETS_PROJECTION, core::IdentityMatrix);
        node.render(nullptr);
        m_driver->endScene();

        // Centre of the band, a quarter across, and outside above and below it.
        EXPECT_TRUE(gltest::near(pixel(Width / 2, Height / 2), 255, 255, 255, 8))
            << gltest::describe(pixel(Width / 2, Height / 2));
        EXPECT_TRUE(gltest::near(pixel(Width / 4, Height / 2 + 10), 255, 255, 255, 8));
        EXPECT_TRUE(gltest::near(pixel(Width / 2, 8), 0, 0, 0, 8)) << gltest::describe(pixel(Width / 2, 8));
        EXPECT_TRUE(gltest::near(pixel(Width / 2, Height - 8), 0, 0, 0, 8));
        // Beyond the trail's ends.
        EXPECT_TRUE(gltest::near(pixel(2, Height / 2), 0, 0, 0, 8));
    }
    smgr->drop();
}

} // namespace
