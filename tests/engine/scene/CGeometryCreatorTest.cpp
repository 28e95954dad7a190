// The stock meshes: their sizes, boxes and vertex counts, fronts that all face outwards the same way, the limits of
// 16-bit indices, and the terrain's blocks and heights from a height-map picture.
#include "engine/core/irrAllocator.h"
#include "engine/scene/CGeometryCreator.h"
#include "engine/scene/IMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/video/CImage.h"
#include "engine/video/ITexture.h"
#include "tests/engine/scene/SceneManagerTestDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace geometry_creator_test
{

using namespace irr;
using namespace irr::scene;
using core::vector3df;

constexpr f32 Tolerance = 1e-4f;

//! Every triangle of the buffer: its indices in range, and the side its winding makes the front (the cross
//! product of its edges) agreeing with the vertex normals. Returns the count of triangles checked.
u32 expectFrontsAlongNormals(const IMeshBuffer* buffer)
{
    const u16* indices = buffer->getIndices();
    u32 checked = 0;
    for (u32 i = 0; i + 2 < buffer->getIndexCount(); i += 3)
    {
        const u32 a = indices[i], b = indices[i + 1], c = indices[i + 2];
        EXPECT_LT(a, buffer->getVertexCount());
        EXPECT_LT(b, buffer->getVertexCount());
        EXPECT_LT(c, buffer->getVertexCount());
        if (a >= buffer->getVertexCount() || b >= buffer->getVertexCount() || c >= buffer->getVertexCount())
            return checked;
        const vector3df pa = buffer->getPosition(a), pb = buffer->getPosition(b), pc = buffer->getPosition(c);
        const vector3df face = (pb - pa).crossProduct(pc - pa);
        if (face.getLength() < 1e-6f)
            continue; // a sliver at a pole has no side
        const vector3df normal = buffer->getNormal(a) + buffer->getNormal(b) + buffer->getNormal(c);
        // Clockwise seen from the front in our left-handed axes: the edge cross product points out of the front.
        EXPECT_GT(face.dotProduct(normal), 0.0f) << "triangle " << i / 3;
        ++checked;
    }
    return checked;
}

void expectBox(const core::aabbox3df& box, const vector3df& min, const vector3df& max)
{
    EXPECT_NEAR(box.MinEdge.X, min.X, Tolerance);
    EXPECT_NEAR(box.MinEdge.Y, min.Y, Tolerance);
    EXPECT_NEAR(box.MinEdge.Z, min.Z, Tolerance);
    EXPECT_NEAR(box.MaxEdge.X, max.X, Tolerance);
    EXPECT_NEAR(box.MaxEdge.Y, max.Y, Tolerance);
    EXPECT_NEAR(box.MaxEdge.Z, max.Z, Tolerance);
}

TEST(GeometryCreatorTest, CubeHasFourVerticesAFaceAndFacesOutwards)
{
    IMesh* mesh = CGeometryCreator().createCubeMesh(vector3df(2.0f, 4.0f, 6.0f));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
    const IMeshBuffer* buffer = mesh->getMeshBuffer(0);
    EXPECT_EQ(buffer->getVertexCount(), 24u);
    EXPECT_EQ(buffer->getIndexCount(), 36u);
    expectBox(mesh->getBoundingBox(), vector3df(-1, -2, -3), vector3df(1, 2, 3));
    EXPECT_EQ(expectFrontsAlongNormals(buffer), 12u);
    // Each normal is the unit axis its face points along, and the face lies on that side of the box.
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
    {
        const vector3df& n = buffer->getNormal(i);
        EXPECT_NEAR(n.getLength(), 1.0f, Tolerance);
        const vector3df& p = buffer->getPosition(i);
        EXPECT_GT(n.X * p.X + n.Y * p.Y + n.Z * p.Z, 0.0f);
    }
    mesh->drop();
}

TEST(GeometryCreatorTest, SphereVerticesLieOnTheRadiusAndFaceOutwards)
{
    IMesh* mesh = CGeometryCreator().createSphereMesh(3.0f, 12, 8);
    ASSERT_NE(mesh, nullptr);
    const IMeshBuffer* buffer = mesh->getMeshBuffer(0);
    EXPECT_EQ(buffer->getVertexCount(), 13u * 9u);
    // Two triangles a quad, one at each pole quad.
    EXPECT_EQ(buffer->getIndexCount(), 3u * (12u * 8u * 2u - 2u * 12u));
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
    {
        EXPECT_NEAR(buffer->getPosition(i).getLength(), 3.0f, Tolerance);
        const vector3df expected = buffer->getPosition(i) / 3.0f;
        EXPECT_NEAR(buffer->getNormal(i).dotProduct(expected), 1.0f, Tolerance);
    }
    EXPECT_EQ(expectFrontsAlongNormals(buffer), buffer->getIndexCount() / 3);
    expectBox(mesh->getBoundingBox(), vector3df(-3, -3, -3), vector3df(3, 3, 3));
    mesh->drop();
}

TEST(GeometryCreatorTest, SpherePolygonCountsStayWithinSixteenBitIndices)
{
    struct Case
    {
        u32 x, y, expectedX, expectedY;
    };
    const Case cases[] = {
        {0, 0, 2, 2},        // too few segments to enclose anything
        {1, 5, 2, 5},        //
        {16, 16, 16, 16},    //
        {1000, 1000, 125, 125}, // halved together until the product fits
        {65535, 2, 16383, 2},   // the other direction stays at its least
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "x" << c.y);
        IMesh* mesh = CGeometryCreator().createSphereMesh(1.0f, c.x, c.y);
        ASSERT_NE(mesh, nullptr);
        const IMeshBuffer* buffer = mesh->getMeshBuffer(0);
        EXPECT_EQ(buffer->getVertexCount(), (c.expectedX + 1) * (c.expectedY + 1));
        EXPECT_LE(buffer->getVertexCount(), 65536u);
        u32 highest = 0;
        for (u32 i = 0; i < buffer->getIndexCount(); ++i)
            highest = std::max<u32>(highest, buffer->getIndices()[i]);
        EXPECT_LT(highest, buffer->getVertexCount());
        mesh->drop();
    }
}

TEST(GeometryCreatorTest, ArrowIsACylinderThenAConeAlongY)
{
    const video::SColor red(255, 255, 0, 0), blue(255, 0, 0, 255);
    IMesh* mesh = CGeometryCreator().createArrowMesh(8, 12, 2.0f, 1.2f, 0.1f, 0.4f, red, blue);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
    const IMeshBuffer* cylinder = mesh->getMeshBuffer(0);
    const IMeshBuffer* cone = mesh->getMeshBuffer(1);
    expectBox(cylinder->getBoundingBox(), vector3df(-0.1f, 0, -0.1f), vector3df(0.1f, 1.2f, 0.1f));
    expectBox(cone->getBoundingBox(), vector3df(-0.4f, 1.2f, -0.4f), vector3df(0.4f, 2.0f, 0.4f));
    expectBox(mesh->getBoundingBox(), vector3df(-0.4f, 0, -0.4f), vector3df(0.4f, 2.0f, 0.4f));
    EXPECT_GT(expectFrontsAlongNormals(cylinder), 0u);
    EXPECT_GT(expectFrontsAlongNormals(cone), 0u);
    const video::S3DVertex* cylinderVertices = static_cast<const video::S3DVertex*>(cylinder->getVertices());
    const video::S3DVertex* coneVertices = static_cast<const video::S3DVertex*>(cone->getVertices());
    EXPECT_EQ(cylinderVertices[0].Color, red);
    EXPECT_EQ(coneVertices[0].Color, blue);
    mesh->drop();
}

TEST(GeometryCreatorTest, HillPlaneSpansItsTilesWithHillsOfTheGivenHeight)
{
    video::SMaterial material;
    material.setFlag(video::EMF_LIGHTING, false);
    material.setDiffuseColor(video::SColor(255, 10, 20, 30));
    IMesh* mesh = CGeometryCreator().createHillPlaneMesh(core::dimension2d<f32>(2.0f, 3.0f),
                                                         core::dimension2d<u32>(8, 6), &material, 5.0f,
                                                         core::dimension2d<f32>(2.0f, 1.0f),
                                                         core::dimension2d<f32>(4.0f, 2.0f));
    ASSERT_NE(mesh, nullptr);
    const IMeshBuffer* buffer = mesh->getMeshBuffer(0);
    EXPECT_EQ(buffer->getVertexCount(), 9u * 7u);
    EXPECT_EQ(buffer->getIndexCount(), 8u * 6u * 6u);
    EXPECT_FALSE(buffer->getMaterial().getFlag(video::EMF_LIGHTING));
    EXPECT_EQ(buffer->getMaterial().DiffuseColor, material.DiffuseColor);
    const core::aabbox3df& box = mesh->getBoundingBox();
    EXPECT_NEAR(box.MinEdge.X, -8.0f, Tolerance);
    EXPECT_NEAR(box.MaxEdge.X, 8.0f, Tolerance);
    EXPECT_NEAR(box.MinEdge.Z, -9.0f, Tolerance);
    EXPECT_NEAR(box.MaxEdge.Z, 9.0f, Tolerance);
    EXPECT_LE(box.MaxEdge.Y, 5.0f + Tolerance);
    EXPECT_GE(box.MinEdge.Y, -5.0f - Tolerance);
    EXPECT_GT(box.MaxEdge.Y - box.MinEdge.Y, 5.0f); // real hills, not a flat plane
    EXPECT_EQ(expectFrontsAlongNormals(buffer), 8u * 6u * 2u);
    // The texture repeats four times across and twice along.
    EXPECT_NEAR(buffer->getTCoords(buffer->getVertexCount() - 1, 0).X, 4.0f, Tolerance);
    EXPECT_NEAR(buffer->getTCoords(buffer->getVertexCount() - 1, 0).Y, 2.0f, Tolerance);
    mesh->drop();
}

TEST(GeometryCreatorTest, HillPlaneBeyondSixteenBitIndicesOrWithoutTilesGivesNull)
{
    const core::dimension2d<f32> one(1.0f, 1.0f);
    const CGeometryCreator creator;
    EXPECT_EQ(creator.createHillPlaneMesh(one, core::dimension2d<u32>(256, 256), nullptr, 0.0f, one, one), nullptr);
    EXPECT_EQ(creator.createHillPlaneMesh(one, core::dimension2d<u32>(0, 4), nullptr, 0.0f, one, one), nullptr);
    EXPECT_EQ(creator.createHillPlaneMesh(one, core::dimension2d<u32>(0xFFFFFFFFu, 2), nullptr, 0.0f, one, one),
              nullptr);
    IMesh* largest = creator.createHillPlaneMesh(one, core::dimension2d<u32>(255, 255), nullptr, 0.0f, one, one);
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(largest->getMeshBuffer(0)->getVertexCount(), 65536u);
    largest->drop();
}

//! Logs the pictures handed over to become textures (the null driver keeps none).
class CTextureLogDriver : public test::CRecordingDriver
{
public:
    video::ITexture* addTexture(const c8* name, video::IImage* image) override
    {
        names.push_back(name);
        sizes.push_back(image->getDimension());
        corners.push_back(image->getPixel(0, 0));
        return nullptr;
    }
    std::vector<std::string> names;
    std::vector<core::dimension2d<s32>> sizes;
    std::vector<video::SColor> corners;
};

class TerrainMeshTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        driver = new (EMH_DEFAULT) CTextureLogDriver();
        heightmap = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(5, 5));
        for (s32 y = 0; y < 5; ++y)
            for (s32 x = 0; x < 5; ++x)
            {
                const u32 grey = static_cast<u32>(x * 50 + y);
                heightmap->setPixel(x, y, video::SColor(255, grey, grey, grey));
            }
        // A picture of four quarters, one a block.
        texture = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(16, 16));
        for (s32 y = 0; y < 16; ++y)
            for (s32 x = 0; x < 16; ++x)
                texture->setPixel(x, y, video::SColor(255, x < 8 ? 200 : 0, y < 8 ? 200 : 0, 50));
    }
    void TearDown() override
    {
        texture->drop();
        heightmap->drop();
        driver->drop();
    }

    CTextureLogDriver* driver = nullptr;
    video::CImage* heightmap = nullptr;
    video::CImage* texture = nullptr;
};

TEST_F(TerrainMeshTest, BlocksShareTheirEdgesAndHeightsFollowTheGreyValue)
{
    IMesh* mesh = CGeometryCreator().createTerrainMesh(texture, heightmap, core::dimension2d<f32>(2.0f, 3.0f), 51.0f,
                                                       driver, core::dimension2d<s32>(3, 3));
    ASSERT_NE(mesh, nullptr);
    // 5 vertices a side in blocks of 3 that share an edge: two blocks each way.
    ASSERT_EQ(mesh->getMeshBufferCount(), 4u);
    for (u32 b = 0; b < 4; ++b)
    {
        const IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        EXPECT_EQ(buffer->getVertexCount(), 9u);
        EXPECT_EQ(expectFrontsAlongNormals(buffer), 8u);
        for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        {
            const vector3df& p = buffer->getPosition(i);
            const f32 x = p.X / 2.0f, y = p.Z / 3.0f;
            EXPECT_NEAR(p.Y, (x * 50.0f + y) / 5.0f, Tolerance) << "at " << x << "," << y;
        }
    }
    // Each block gets the part of the picture above it, under a name of its own.
    ASSERT_EQ(driver->names.size(), 4u);
    const video::SColor quarters[4] = {video::SColor(255, 200, 200, 50), video::SColor(255, 0, 200, 50),
                                       video::SColor(255, 200, 0, 50), video::SColor(255, 0, 0, 50)};
    for (u32 b = 0; b < 4; ++b)
    {
        SCOPED_TRACE(b);
        EXPECT_EQ(driver->sizes[b], core::dimension2d<s32>(8, 8));
        EXPECT_EQ(driver->corners[b], quarters[b]);
        for (u32 other = 0; other < b; ++other)
            EXPECT_NE(driver->names[b], driver->names[other]);
    }
    expectBox(mesh->getBoundingBox(), vector3df(0, 0, 0), vector3df(8.0f, (200.0f + 4.0f) / 5.0f, 12.0f));
    // Blocks meet on the shared column x = 2.
    EXPECT_NEAR(mesh->getMeshBuffer(0)->getBoundingBox().MaxEdge.X, 4.0f, Tolerance);
    EXPECT_NEAR(mesh->getMeshBuffer(1)->getBoundingBox().MinEdge.X, 4.0f, Tolerance);
    mesh->drop();
}

TEST_F(TerrainMeshTest, MissingPicturesOrAMapTooSmallGiveNull)
{
    const CGeometryCreator creator;
    const core::dimension2d<f32> stretch(1.0f, 1.0f);
    const core::dimension2d<s32> block(64, 64);
    EXPECT_EQ(creator.createTerrainMesh(texture, nullptr, stretch, 10.0f, driver, block), nullptr);
    EXPECT_EQ(creator.createTerrainMesh(nullptr, heightmap, stretch, 10.0f, driver, block), nullptr);
    video::CImage* line = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(8, 1));
    EXPECT_EQ(creator.createTerrainMesh(texture, line, stretch, 10.0f, driver, block), nullptr);
    line->drop();
    // Without a driver the blocks have no textures, and a block size past 16-bit indices is clamped.
    IMesh* mesh = creator.createTerrainMesh(texture, heightmap, stretch, 10.0f, nullptr, core::dimension2d<s32>(1000, 1000));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
    EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexCount(), 25u);
    EXPECT_EQ(mesh->getMeshBuffer(0)->getMaterial().getTexture(0), nullptr);
    mesh->drop();
}

} // namespace geometry_creator_test
