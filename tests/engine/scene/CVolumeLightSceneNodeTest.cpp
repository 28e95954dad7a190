// The volume light: its slices between foot and tail colours, the limits on its counts, its attributes, the
// manager's creation, and the glowing shaft on Mesa.
#include "engine/io/CAttributes.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/CVolumeLightSceneNode.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/video/CNullDriver.h"
#include "tests/engine/video/GLDriverFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace irr;
using namespace irr::scene;

TEST(VolumeLightTest, SlicesRunFromTheFootColourOnTheGroundToTheTailColourAtTheNarrowerTop)
{
    const video::SColor foot(255, 200, 180, 40), tail(0, 10, 0, 0);
    CVolumeLightSceneNode* light = new (EMH_DEFAULT) CVolumeLightSceneNode(-1, 3, 5, foot, tail);
    const IMeshBuffer* buffer = light->getMeshBuffer();
    ASSERT_EQ(buffer->getVertexCount(), (3u + 5u) * 4u);
    EXPECT_EQ(buffer->getIndexCount(), (3u + 5u) * 6u);
    const video::S3DVertex* vertices = static_cast<const video::S3DVertex*>(buffer->getVertices());
    // The top is the foot shrunk towards the light 8 units above it: by 8 / (8 + 1.2).
    const f32 narrowing = 8.0f / 9.2f;
    for (u32 slice = 0; slice < 8; ++slice)
    {
        const video::S3DVertex* v = vertices + 4 * slice;
        for (u32 k = 0; k < 2; ++k)
        {
            EXPECT_EQ(v[k].Pos.Y, 0.0f);
            EXPECT_EQ(v[k].Color, foot);
        }
        EXPECT_FLOAT_EQ(v[2].Pos.Y, 1.2f);
        EXPECT_EQ(v[2].Color, tail);
        EXPECT_NEAR(v[3].Pos.X, v[0].Pos.X * narrowing, 1e-5f);
        EXPECT_NEAR(v[3].Pos.Z, v[0].Pos.Z * narrowing, 1e-5f);
    }
    // The first three slices cross X (constant X), the rest cross Z; all inside the 1 x 1 foot.
    EXPECT_EQ(vertices[0].Pos.X, vertices[1].Pos.X);
    EXPECT_EQ(vertices[12].Pos.Z, vertices[13].Pos.Z);
    const core::aabbox3df& box = light->getBoundingBox();
    EXPECT_FLOAT_EQ(box.MaxEdge.Y, 1.2f);
    EXPECT_LE(box.MaxEdge.X, 0.5f);
    EXPECT_GE(box.MinEdge.Z, -0.5f);
    EXPECT_EQ(light->getMaterial(0)->MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_FALSE(light->getMaterial(0)->getFlag(video::EMF_ZWRITE_ENABLE));
    light->drop();
}

TEST(VolumeLightTest, CountsAreCutAndAttributesRoundTrip)
{
    CVolumeLightSceneNode* light = new (EMH_DEFAULT) CVolumeLightSceneNode(-1, 100000, 0);
    EXPECT_EQ(light->getSubDivideU(), 256u);
    EXPECT_EQ(light->getSubDivideV(), 0u);
    EXPECT_EQ(light->getMeshBuffer()->getVertexCount(), 256u * 4u);
    light->setSubDivideU(0);
    EXPECT_EQ(light->getMeshBuffer()->getIndexCount(), 0u);

    light->setSubDivideU(4);
    light->setSubDivideV(2);
    light->setFootColor(video::SColor(255, 1, 2, 3));
    light->setTailColor(video::SColor(9, 8, 7, 6));
    light->setLightDistance(3.0f);
    light->setLightDimension(core::vector3df(2.0f, 5.0f, 3.0f));
    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    light->serializeAttributes(attributes);
    EXPECT_EQ(attributes->getAttributeAsInt("subDivideU"), 4);
    EXPECT_FLOAT_EQ(attributes->getAttributeAsFloat("lpDistance"), 3.0f);

    CVolumeLightSceneNode* copy = new (EMH_DEFAULT) CVolumeLightSceneNode(-1);
    copy->deserializeAttributes(attributes);
    EXPECT_EQ(copy->getSubDivideU(), 4u);
    EXPECT_EQ(copy->getSubDivideV(), 2u);
    EXPECT_EQ(copy->getFootColor(), video::SColor(255, 1, 2, 3));
    EXPECT_EQ(copy->getTailColor(), video::SColor(9, 8, 7, 6));
    EXPECT_FLOAT_EQ(copy->getLightDistance(), 3.0f);
    EXPECT_EQ(copy->getLightDimension(), core::vector3df(2.0f, 5.0f, 3.0f));
    EXPECT_EQ(copy->getBoundingBox(), light->getBoundingBox());

    // Negative counts from a file read as none.
    attributes->setAttribute("subDivideU", -5);
    copy->deserializeAttributes(attributes);
    EXPECT_EQ(copy->getSubDivideU(), 0u);
    attributes->drop();
    copy->drop();
    light->drop();
}

TEST(VolumeLightTest, ManagerHangsTheLightUnderTheRootWithItsValues)
{
    video::IVideoDriver* driver = video::createNullDriver(nullptr, core::dimension2d<s32>(64, 64));
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr);
    auto* light = static_cast<CVolumeLightSceneNode*>(smgr->addVolumeLightSceneNode(
        nullptr, -1, 4, 6, video::SColor(255, 10, 20, 30), video::SColor(0, 0, 0, 0), core::vector3df(5, 0, 0),
        core::vector3df(0, 0, 0), core::vector3df(2, 2, 2)));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getType(), ESNT_VOLUME_LIGHT);
    EXPECT_EQ(light->getParent(), smgr->getRootSceneNode());
    EXPECT_EQ(light->getReferenceCount(), 1);
    EXPECT_EQ(light->getSubDivideU(), 4u);
    EXPECT_EQ(light->getSubDivideV(), 6u);
    EXPECT_EQ(light->getFootColor(), video::SColor(255, 10, 20, 30));
    EXPECT_EQ(light->getScale(), core::vector3df(2, 2, 2));
    ISceneNode* byName = smgr->addSceneNode("volumeLight");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(static_cast<CVolumeLightSceneNode*>(byName)->getSubDivideU(), 32u);
    smgr->drop();
    driver->drop();
}

using VolumeLightGLTest = gltest::GLDriverFixture;

TEST_F(VolumeLightGLTest, ShaftGlowsInItsFootColourOverTheBackgroundAndNotBesideIt)
{
    CSceneManager* smgr = new CSceneManager(m_driver, nullptr);
    // Two slices across Z face the camera; the two across X are seen edge-on.
    smgr->addVolumeLightSceneNode(nullptr, -1, 2, 2, video::SColor(255, 0, 200, 160), video::SColor(0, 0, 0, 0),
                                  core::vector3df(0, 0, 0), core::vector3df(0, 0, 0), core::vector3df(20, 20, 20));
    ICameraSceneNode* camera =
        smgr->addCameraSceneNode(nullptr, core::vector3df(0.0f, 12.0f, -60.0f), core::vector3df(0.0f, 12.0f, 0.0f));
    camera->setAspectRatio(static_cast<f32>(Width) / Height);
    const video::SColor background(255, 60, 20, 20);
    beginFrame(background);
    smgr->getRootSceneNode()->OnAnimate(0);
    smgr->drawAll();
    m_driver->endScene();

    // Near the foot the slices add up over the background's colour; near the top they fade to nothing.
    const gltest::SPixel foot = pixel(Width / 2, Height / 2 + 12);
    EXPECT_NEAR(foot.r, 60, 4) << gltest::describe(foot);
    EXPECT_GT(foot.g, 200) << gltest::describe(foot);
    EXPECT_GT(foot.b, 180) << gltest::describe(foot);
    const gltest::SPixel top = pixel(Width / 2, Height / 2 - 14);
    const gltest::SPixel beside = pixel(3, Height / 2 + 12);
    EXPECT_LT(top.g, foot.g - 60) << gltest::describe(top);
    EXPECT_GT(top.g, 20) << gltest::describe(top);
    EXPECT_TRUE(gltest::near(beside, 60, 20, 20, 3)) << gltest::describe(beside);
    smgr->drop();
}

} // namespace
