// The plain triangle selector: collecting triangles from both vertex layouts and handing them out transformed.
#include "engine/scene/CTriangleSelector.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/CMatrix4.h"
#include "engine/scene/CEmptySceneNode.h"
#include "tests/engine/scene/SceneTestDoubles.h"

namespace
{

using namespace irr;
using namespace irr::scene;
using irr::core::CMatrix4;
using irr::core::triangle3df;
using irr::core::vector3df;
using irr::test::CTestMesh;
using irr::test::CTestMeshBuffer;
using irr::video::S3DVertexComponentArrays;

// Exposes the stored triangles and their reservation.
class CInspectableSelector : public CTriangleSelector
{
public:
    using CTriangleSelector::CTriangleSelector;
    const core::array<triangle3df>& stored() const { return Triangles; }
};

std::vector<triangle3df> query(const ITriangleSelector& selector, const CMatrix4* transform = nullptr)
{
    std::vector<triangle3df> out(static_cast<size_t>(selector.getTriangleCount()) + 1);
    s32 count = -1;
    selector.getTriangles(out.data(), static_cast<s32>(out.size()), count, transform);
    out.resize(static_cast<size_t>(count));
    return out;
}

class TriangleSelectorTest : public ::testing::Test
{
protected:
    void SetUp() override { mesh = new (EMH_DEFAULT) CTestMesh(); }
    void TearDown() override { mesh->drop(); }

    CTestMesh* mesh = nullptr;
};

TEST_F(TriangleSelectorTest, StoredTrianglesReverseTheIndexOrder)
{
    const vector3df a(0.0f, 0.0f, 0.0f), b(1.0f, 0.0f, 0.0f), c(0.0f, 1.0f, 0.0f), d(1.0f, 1.0f, 0.0f);
    mesh->addBuffer(new (EMH_DEFAULT) CTestMeshBuffer({a, b, c, d}, {0, 1, 2, 2, 1, 3}));
    mesh->addBuffer(new (EMH_DEFAULT) CTestMeshBuffer({d, c, b}, {0, 1, 2}));

    CInspectableSelector* selector = new (EMH_DEFAULT) CInspectableSelector(mesh, nullptr);
    ASSERT_EQ(selector->getTriangleCount(), 3);
    EXPECT_EQ(selector->stored().allocated_size(), 3u);
    EXPECT_EQ(selector->stored()[0], triangle3df(c, b, a));
    EXPECT_EQ(selector->stored()[1], triangle3df(d, b, c));
    EXPECT_EQ(selector->stored()[2], triangle3df(b, c, d));
    // Without a node the triangles come out in mesh coordinates.
    const std::vector<triangle3df> out = query(*selector);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], triangle3df(c, b, a));
    selector->drop();
}

TEST_F(TriangleSelectorTest, ComponentArrayPositionsAreReadInBothEncodings)
{
    // Quantised: offset + scale * raw.
    struct SShortVertex
    {
        s16 position[3];
        s16 pad;
    };
    SShortVertex shorts[3] = {{{100, -100, 0}, 0}, {{0, 0, 0}, 0}, {{-100, 0, 100}, 0}};
    S3DVertexComponentArrays quantised;
    quantised.Position.Type = video::EVCT_SHORT;
    quantised.Position.Pointer = shorts;
    quantised.Position.Stride = sizeof(SShortVertex);
    quantised.PositionScale = vector3df(0.01f, 0.01f, 0.01f);
    quantised.PositionOffset = vector3df(1.0f, 2.0f, 3.0f);
    mesh->addBuffer(new (EMH_DEFAULT) CTestMeshBuffer(quantised, 3, {2, 1, 0}));

    // Plain floats at a stride wider than a position.
    f32 floats[3][4] = {{1.0f, 2.0f, 3.0f, 99.0f}, {4.0f, 5.0f, 6.0f, 99.0f}, {7.0f, 8.0f, 9.0f, 99.0f}};
    S3DVertexComponentArrays plain;
    plain.Position.Type = video::EVCT_FLOAT;
    plain.Position.Pointer = floats;
    plain.Position.Stride = sizeof(floats[0]);
    mesh->addBuffer(new (EMH_DEFAULT) CTestMeshBuffer(plain, 3, {0, 1, 2}));

    // Neither accessor: the buffer adds nothing.
    S3DVertexComponentArrays unreadable;
    unreadable.Position.Type = video::EVCT_UNSIGNED_BYTE;
    unreadable.Position.Pointer = floats;
    mesh->addBuffer(new (EMH_DEFAULT) CTestMeshBuffer(unreadable, 3, {0, 1, 2}));

    CTriangleSelector* selector = new (EMH_DEFAULT) CTriangleSelector(mesh, nullptr);
    const std::vector<triangle3df> out = query(*selector);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FLOAT_EQ(out[0].pointA.X, 2.0f);
    EXPECT_FLOAT_EQ(out[0].pointA.Y, 1.0f);
    EXPECT_FLOAT_EQ(out[0].pointA.Z, 3.0f);
    EXPECT_EQ(out[0].pointB, vector3df(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(out[0].pointC.equals(vector3df(0.0f, 2.0f, 4.0f), 1e-6f));
    EXPECT_EQ(out[1], triangle3df(vector3df(7.0f, 8.0f, 9.0f), vector3df(4.0f, 5.0f, 6.0f),
                                  vector3df(1.0f, 2.0f, 3.0f)));
    selector->drop();
}

TEST_F(TriangleSelectorTest, BuffersWithoutIndicesOrWithStrayIndicesAddNothingUnsafe)
{
    const vector3df a(0.0f, 0.0f, 0.0f), b(1.0f, 0.0f, 0.0f), c(0.0f, 1.0f, 0.0f);
    mesh->addBuffer(new (EMH_DEFAULT) CTestMeshBuffer({a, b, c}, {}));
    // The second triangle names a vertex the buffer does not have; the trailing pair is no triangle.
    mesh->addBuffer(new (EMH_DEFAULT) CTestMeshBuffer({a, b, c}, {0, 1, 2, 0, 1, 7, 0, 1}));
    CTriangleSelector* selector = new (EMH_DEFAULT) CTriangleSelector(mesh, nullptr);
    const std::vector<triangle3df> out = query(*selector);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], triangle3df(c, b, a));
    selector->drop();

    CTriangleSelector* empty = new (EMH_DEFAULT) CTriangleSelector(nullptr);
    EXPECT_EQ(empty->getTriangleCount(), 0);
    EXPECT_TRUE(query(*empty).empty());
    empty->drop();
}

TEST_F(TriangleSelectorTest, TrianglesMoveByTheNodeFirstAndTheCallersMatrixSecond)
{
    mesh->addBuffer(new (EMH_DEFAULT) CTestMeshBuffer(
        {vector3df(1.0f, 0.0f, 0.0f), vector3df(0.0f, 1.0f, 0.0f), vector3df(0.0f, 0.0f, 1.0f)}, {0, 1, 2}));
    CEmptySceneNode* node = new (EMH_DEFAULT) CEmptySceneNode(0);
    node->setPosition(vector3df(10.0f, 0.0f, 0.0f));
    node->updateAbsolutePosition(false);
    CTriangleSelector* selector = new (EMH_DEFAULT) CTriangleSelector(mesh, node);
    EXPECT_EQ(node->getReferenceCount(), 1); // the selector does not hold its node

    std::vector<triangle3df> out = query(*selector);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].pointC, vector3df(11.0f, 0.0f, 0.0f));

    CMatrix4 doubling;
    doubling.setScale(vector3df(2.0f, 2.0f, 2.0f));
    out = query(*selector, &doubling);
    // Moved then doubled: (1, 0, 0) -> (11, 0, 0) -> (22, 0, 0); the other order would give 12.
    EXPECT_EQ(out[0].pointC, vector3df(22.0f, 0.0f, 0.0f));
    EXPECT_EQ(out[0].pointA, vector3df(20.0f, 0.0f, 2.0f));

    // The node moved: the next query follows it.
    node->setPosition(vector3df(0.0f, 5.0f, 0.0f));
    node->updateAbsolutePosition(false);
    out = query(*selector);
    EXPECT_EQ(out[0].pointB, vector3df(0.0f, 6.0f, 0.0f));
    selector->drop();
    node->drop();
}

TEST_F(TriangleSelectorTest, SmallOutputArraysGetTheFirstTrianglesOnly)
{
    std::vector<vector3df> positions;
    std::vector<u16> indices;
    for (u16 i = 0; i < 5; ++i)
    {
        positions.push_back(vector3df(static_cast<f32>(i), 0.0f, 0.0f));
        positions.push_back(vector3df(static_cast<f32>(i), 1.0f, 0.0f));
        positions.push_back(vector3df(static_cast<f32>(i), 0.0f, 1.0f));
        indices.insert(indices.end(), {static_cast<u16>(3 * i), static_cast<u16>(3 * i + 1),
                                       static_cast<u16>(3 * i + 2)});
    }
    mesh->addBuffer(new (EMH_DEFAULT) CTestMeshBuffer(positions, indices));
    CTriangleSelector* selector = new (EMH_DEFAULT) CTriangleSelector(mesh, nullptr);
    ASSERT_EQ(selector->getTriangleCount(), 5);

    const triangle3df untouched(vector3df(-7.0f, -7.0f, -7.0f), vector3df(), vector3df());
    triangle3df out[5] = {untouched, untouched, untouched, untouched, untouched};
    s32 count = -1;
    selector->getTriangles(out, 0, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(out[0], untouched);

    selector->getTriangles(out, 2, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(out[1].pointA.X, 1.0f);
    EXPECT_EQ(out[2], untouched);

    selector->getTriangles(out, -3, count);
    EXPECT_EQ(count, 0);
    selector->getTriangles(nullptr, 5, count);
    EXPECT_EQ(count, 0);
    selector->drop();
}

TEST_F(TriangleSelectorTest, BoxAndLineQueriesReturnEveryTriangle)
{
    mesh->addBuffer(new (EMH_DEFAULT) CTestMeshBuffer(
        {vector3df(0.0f, 0.0f, 0.0f), vector3df(1.0f, 0.0f, 0.0f), vector3df(0.0f, 1.0f, 0.0f),
         vector3df(50.0f, 50.0f, 50.0f), vector3df(51.0f, 50.0f, 50.0f), vector3df(50.0f, 51.0f, 50.0f)},
        {0, 1, 2, 3, 4, 5}));
    CTriangleSelector* selector = new (EMH_DEFAULT) CTriangleSelector(mesh, nullptr);
    CMatrix4 shift;
    shift.setTranslation(vector3df(0.0f, 0.0f, 1.0f));
    const std::vector<triangle3df> all = query(*selector, &shift);

    triangle3df out[2];
    s32 count = 0;
    const core::aabbox3df farAway(-100.0f, -100.0f, -100.0f, -90.0f, -90.0f, -90.0f);
    selector->getTriangles(out, 2, count, farAway, &shift);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(out[0], all[0]);
    EXPECT_EQ(out[1], all[1]);

    count = 0;
    const core::line3df missing(vector3df(-9.0f, -9.0f, -9.0f), vector3df(-8.0f, -9.0f, -9.0f));
    selector->getTriangles(out, 2, count, missing, &shift);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(out[1], all[1]);
    EXPECT_EQ(out[1].pointA.Z, 51.0f);
    selector->drop();
}

} // namespace
