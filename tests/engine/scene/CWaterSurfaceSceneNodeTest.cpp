// The water surface: vertices on the waves of the scene time, the original mesh untouched, the manager's rules for
// creating it, its attributes, and the moving surface seen on Mesa.
#include "engine/io/CAttributes.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/CWaterSurfaceSceneNode.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/IMeshCache.h"
#include "engine/scene/SAnimatedMesh.h"
#include "engine/scene/SMesh.h"
#include "engine/video/CNullDriver.h"
#include "tests/engine/video/GLDriverFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace irr;
using namespace irr::scene;

//! A flat square of cells x cells quads of the given side in the XZ plane at height y, fronts up.
SMesh* makeWaterGrid(u32 cells, f32 side, f32 y, video::SColor color = video::SColor(255, 40, 90, 220))
{
    SMeshBuffer* buffer = new (EMH_DEFAULT) SMeshBuffer();
    const f32 step = side / static_cast<f32>(cells);
    for (u32 z = 0; z <= cells; ++z)
        for (u32 x = 0; x <= cells; ++x)
            buffer->Vertices.push_back(video::S3DVertex(
                core::vector3df(-0.5f * side + step * x, y, -0.5f * side + step * z), core::vector3df(0, 1, 0),
                color, core::vector2df(static_cast<f32>(x) / cells, static_cast<f32>(z) / cells)));
    for (u32 z = 0; z < cells; ++z)
        for (u32 x = 0; x < cells; ++x)
        {
            const u16 a = static_cast<u16>(z * (cells + 1) + x), b = static_cast<u16>(a + 1);
            const u16 c = static_cast<u16>(a + cells + 1), d = static_cast<u16>(c + 1);
            for (u16 i : {a, c, d, a, d, b})
                buffer->Indices.push_back(i);
        }
    buffer->Material.setFlag(video::EMF_LIGHTING, false);
    buffer->recalculateBoundingBox();
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    mesh->addMeshBuffer(buffer);
    buffer->drop();
    mesh->recalculateBoundingBox();
    return mesh;
}

class WaterSurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        driver = video::createNullDriver(nullptr, core::dimension2d<s32>(64, 64));
        smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr);
        grid = makeWaterGrid(8, 80.0f, 5.0f);
    }

    void TearDown() override
    {
        grid->drop();
        smgr->drop();
        driver->drop();
    }

    video::IVideoDriver* driver = nullptr;
    CSceneManager* smgr = nullptr;
    SMesh* grid = nullptr;
};

TEST_F(WaterSurfaceTest, VerticesRideTheWavesOfTheSceneTimeAndTheOriginalStays)
{
    ISceneNode* parent = smgr->addEmptySceneNode();
    auto* water = static_cast<CWaterSurfaceSceneNode*>(
        smgr->addWaterSurfaceSceneNode(grid, 3.0f, 250.0f, 12.0f, parent, 9));
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->getType(), ESNT_WATER_SURFACE);
    EXPECT_EQ(water->getParent(), parent);
    EXPECT_EQ(water->getReferenceCount(), 1);
    EXPECT_EQ(water->getID(), 9);

    const IMeshBuffer* original = grid->getMeshBuffer(0);
    const IMeshBuffer* waving = water->getMesh()->getMeshBuffer(0);
    ASSERT_EQ(waving->getVertexCount(), original->getVertexCount());
    for (u32 time : {0u, 400u, 1234u})
    {
        parent->OnAnimate(time);
        for (u32 i = 0; i < waving->getVertexCount(); i += 7)
        {
            const core::vector3df& p = original->getPosition(i);
            const f32 expected = 5.0f + 3.0f * std::sin(p.X / 12.0f + time / 250.0f) +
                                 3.0f * std::cos(p.Z / 12.0f + time / 250.0f);
            ASSERT_NEAR(waving->getPosition(i).Y, expected, 1e-4f) << time << " " << i;
            ASSERT_EQ(waving->getPosition(i).X, p.X);
            ASSERT_EQ(original->getPosition(i).Y, 5.0f);
            // The normals lean with the slope but keep facing up.
            ASSERT_GT(waving->getNormal(i).Y, 0.5f);
        }
    }
    // The box follows the waves: within two wave heights of the rest level.
    const core::aabbox3df& box = water->getBoundingBox();
    EXPECT_GE(box.MinEdge.Y, 5.0f - 6.0f);
    EXPECT_LE(box.MaxEdge.Y, 5.0f + 6.0f);
    EXPECT_GT(box.MaxEdge.Y - box.MinEdge.Y, 1.0f);

    // A suspended node keeps its surface.
    const f32 before = waving->getPosition(10).Y;
    water->SetOption(EOF_SUSPEND_ANIMATION, true);
    parent->OnAnimate(2000);
    EXPECT_EQ(waving->getPosition(10).Y, before);
}

TEST_F(WaterSurfaceTest, ManagerNeedsAMeshAndHangsTheNodeUnderTheRootByDefault)
{
    EXPECT_EQ(smgr->addWaterSurfaceSceneNode(nullptr), nullptr);
    ISceneNode* water = smgr->addWaterSurfaceSceneNode(grid, 2.0f, 300.0f, 10.0f, nullptr, -1,
                                                       core::vector3df(1, 2, 3), core::vector3df(0, 1.5707964f, 0));
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->getParent(), smgr->getRootSceneNode());
    EXPECT_EQ(water->getReferenceCount(), 1);
    EXPECT_EQ(water->getPosition(), core::vector3df(1, 2, 3));
    EXPECT_NEAR(water->getRotation().Y, std::sin(0.78539816f), 1e-6f);
    EXPECT_NEAR(water->getRotation().W, std::cos(0.78539816f), 1e-6f);
    // The node keeps the mesh alive by its own reference.
    EXPECT_EQ(grid->getReferenceCount(), 2);
    water->remove();
    EXPECT_EQ(grid->getReferenceCount(), 1);
}

TEST_F(WaterSurfaceTest, AttributesCarryTheWavesAndTheCachedMeshName)
{
    SAnimatedMesh* animated = new (EMH_DEFAULT) SAnimatedMesh();
    animated->addMesh(grid);
    smgr->getMeshCache()->addMesh("lake.mesh", animated);
    animated->drop();
    ISceneNode* source = smgr->addWaterSurfaceSceneNode(grid, 1.5f, 200.0f, 7.0f);
    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    source->serializeAttributes(attributes);
    EXPECT_STREQ(attributes->getAttributeAsString("Mesh").c_str(), "lake.mesh");
    EXPECT_FLOAT_EQ(attributes->getAttributeAsFloat("WaveHeight"), 1.5f);
    EXPECT_FLOAT_EQ(attributes->getAttributeAsFloat("WaveSpeed"), 200.0f);
    EXPECT_FLOAT_EQ(attributes->getAttributeAsFloat("WaveLength"), 7.0f);

    // A node made by type name starts on an empty mesh and takes the cached mesh from the attributes.
    auto* copy = static_cast<CWaterSurfaceSceneNode*>(smgr->addSceneNode("waterSurface"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getMesh()->getMeshBufferCount(), 0u);
    copy->deserializeAttributes(attributes);
    attributes->drop();
    EXPECT_FLOAT_EQ(copy->getWaveHeight(), 1.5f);
    EXPECT_FLOAT_EQ(copy->getWaveSpeed(), 200.0f);
    EXPECT_FLOAT_EQ(copy->getWaveLength(), 7.0f);
    ASSERT_EQ(copy->getMesh()->getMeshBufferCount(), 1u);
    EXPECT_EQ(copy->getMesh()->getMeshBuffer(0)->getVertexCount(), grid->getMeshBuffer(0)->getVertexCount());
}

class WaterSurfaceGLTest : public gltest::GLDriverFixture
{
protected:
    void SetUp() override
    {
        GLDriverFixture::SetUp();
        smgr = new scene::CSceneManager(m_driver, nullptr);
    }

    void TearDown() override
    {
        if (smgr)
            smgr->drop();
        GLDriverFixture::TearDown();
    }

    //! The rows from the top at which each of a few columns first shows water.
    std::vector<int> waterlineAt(u32 timeMs)
    {
        beginFrame();
        smgr->getRootSceneNode()->OnAnimate(timeMs);
        smgr->drawAll();
        m_driver->endScene();
        std::vector<int> rows;
        for (int x = 8; x < Width; x += 16)
        {
            int row = Height;
            for (int y = 0; y < Height; ++y)
                if (pixel(x, y).b > 100)
                {
                    row = y;
                    break;
                }
            rows.push_back(row);
        }
        return rows;
    }

    scene::CSceneManager* smgr = nullptr;
};

TEST_F(WaterSurfaceGLTest, SurfaceSeenFromTheSideMovesBetweenTwoTimes)
{
    SMesh* grid = makeWaterGrid(24, 120.0f, 0.0f);
    ISceneNode* water = smgr->addWaterSurfaceSceneNode(grid, 4.0f, 200.0f, 6.0f);
    grid->drop();
    ASSERT_NE(water, nullptr);
    ICameraSceneNode* camera =
        smgr->addCameraSceneNode(nullptr, core::vector3df(0.0f, 12.0f, -90.0f), core::vector3df(0.0f, 0.0f, 0.0f));
    camera->setAspectRatio(static_cast<f32>(Width) / Height);

    const std::vector<int> first = waterlineAt(0);
    const std::vector<int> second = waterlineAt(500);
    const std::vector<int> third = waterlineAt(500);
    for (int row : first)
        EXPECT_LT(row, Height) << "the water is in view";
    EXPECT_NE(first, second);
    // The same time gives the same surface.
    EXPECT_EQ(second, third);
}

} // namespace
