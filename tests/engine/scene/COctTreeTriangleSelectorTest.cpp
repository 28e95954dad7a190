// The octree selector against the plain selector of the same mesh and node: box and line queries hand out every
// triangle the plain selector's answer has near the query, and far fewer than all.
#include "engine/scene/COctTreeTriangleSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/CEmptySceneNode.h"
#include "tests/engine/scene/OctTreeTestMeshes.h"

namespace oct_tree_triangle_selector_test
{

using namespace irr;
using namespace irr::scene;
using core::aabbox3df;
using core::line3df;
using core::triangle3df;
using core::vector3df;

aabbox3df boxOf(const triangle3df& t)
{
    aabbox3df box;
    box.reset(t.pointA);
    box.addInternalPoint(t.pointB);
    box.addInternalPoint(t.pointC);
    return box;
}

template <class Query> std::vector<triangle3df> ask(const ITriangleSelector& selector, s32 room, Query query)
{
    std::vector<triangle3df> out(static_cast<size_t>(room > 0 ? room : 1));
    s32 count = -1;
    query(out.data(), room, count);
    EXPECT_GE(count, 0);
    out.resize(static_cast<size_t>(count < 0 ? 0 : count));
    return out;
}

bool contains(const std::vector<triangle3df>& set, const triangle3df& t)
{
    return std::find(set.begin(), set.end(), t) != set.end();
}

struct SPlacement
{
    const char* name;
    vector3df position;
    vector3df rotation; // Euler, radians
    vector3df scale;
};

class OctTreeTriangleSelectorTest : public ::testing::TestWithParam<SPlacement>
{
protected:
    void SetUp() override
    {
        mesh = octtest::makeScatter(4000, 3);
        node = new (EMH_DEFAULT) CEmptySceneNode(1);
        const SPlacement& p = GetParam();
        node->setPosition(p.position);
        core::quaternion q;
        q.set(p.rotation.X, p.rotation.Y, p.rotation.Z);
        node->setRotation(q);
        node->setScale(p.scale);
        node->updateAbsolutePosition(false);
        plain = new (EMH_DEFAULT) CTriangleSelector(mesh, node);
        octree = new (EMH_DEFAULT) COctTreeTriangleSelector(mesh, node, 24);
        all = ask(*plain, plain->getTriangleCount(),
                  [this](triangle3df* o, s32 n, s32& c) { plain->getTriangles(o, n, c); });
    }

    void TearDown() override
    {
        octree->drop();
        plain->drop();
        node->drop();
        mesh->drop();
    }

    SMesh* mesh = nullptr;
    CEmptySceneNode* node = nullptr;
    CTriangleSelector* plain = nullptr;
    COctTreeTriangleSelector* octree = nullptr;
    std::vector<triangle3df> all;
};

TEST_P(OctTreeTriangleSelectorTest, HoldsTheSameTrianglesAsThePlainSelector)
{
    ASSERT_EQ(octree->getTriangleCount(), plain->getTriangleCount());
    EXPECT_GT(octree->getNodeCount(), 8u);
    const std::vector<triangle3df> every = ask(
        *octree, octree->getTriangleCount(), [this](triangle3df* o, s32 n, s32& c) { octree->getTriangles(o, n, c); });
    ASSERT_EQ(every.size(), all.size());
    for (const triangle3df& t : every)
        ASSERT_TRUE(contains(all, t));
}

TEST_P(OctTreeTriangleSelectorTest, BoxQueriesHandOutEveryTriangleNearTheBoxAndFewOthers)
{
    // Boxes around points of the placed mesh, from small to a quarter of it.
    const aabbox3df world = boxOf(all[0]);
    aabbox3df extent = world;
    for (const triangle3df& t : all)
        extent.addInternalBox(boxOf(t));
    const vector3df size = extent.MaxEdge - extent.MinEdge;
    const f32 fractions[] = {0.02f, 0.1f, 0.25f};
    for (f32 f : fractions)
    {
        const vector3df centre = extent.MinEdge + size * 0.4f;
        const aabbox3df query(centre - size * f, centre + size * f);
        const std::vector<triangle3df> got = ask(*octree, octree->getTriangleCount(), [&](triangle3df* o, s32 n, s32& c)
                                                 { octree->getTriangles(o, n, c, query); });
        u32 near = 0;
        for (const triangle3df& t : all)
            if (query.intersectsWithBox(boxOf(t)))
            {
                ++near;
                EXPECT_TRUE(contains(got, t)) << "fraction " << f;
            }
        for (const triangle3df& t : got)
            EXPECT_TRUE(contains(all, t));
        EXPECT_GE(got.size(), near);
        EXPECT_LT(got.size(), all.size() / 2) << "fraction " << f;
    }
}

TEST_P(OctTreeTriangleSelectorTest, LineQueriesHandOutEveryTriangleOnTheWay)
{
    aabbox3df extent = boxOf(all[0]);
    for (const triangle3df& t : all)
        extent.addInternalBox(boxOf(t));
    const line3df lines[] = {line3df(extent.MinEdge, extent.MaxEdge),
                             line3df(extent.getCenter() - vector3df(500, 0, 0), extent.getCenter() + vector3df(500, 0, 0)),
                             line3df(extent.getCenter(), extent.getCenter() + vector3df(0, 0.5f, 0))};
    for (const line3df& line : lines)
    {
        const std::vector<triangle3df> got = ask(*octree, octree->getTriangleCount(), [&](triangle3df* o, s32 n, s32& c)
                                                 { octree->getTriangles(o, n, c, line); });
        u32 met = 0;
        for (const triangle3df& t : all)
            if (boxOf(t).intersectsWithLine(line))
            {
                ++met;
                EXPECT_TRUE(contains(got, t));
            }
        EXPECT_EQ(got.size(), met);
        EXPECT_LT(got.size(), all.size() / 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, OctTreeTriangleSelectorTest,
                         ::testing::Values(SPlacement{"identity", vector3df(0, 0, 0), vector3df(0, 0, 0),
                                                      vector3df(1, 1, 1)},
                                           SPlacement{"moved_turned_scaled", vector3df(300, -20, 45),
                                                      vector3df(0.3f, 1.1f, -0.4f), vector3df(2.0f, 0.5f, 1.5f)}),
                         [](const ::testing::TestParamInfo<SPlacement>& info) { return info.param.name; });

class OctTreeTriangleSelectorEdgeTest : public ::testing::Test
{
protected:
    void SetUp() override { mesh = octtest::makeScatter(1000, 5); }
    void TearDown() override { mesh->drop(); }
    SMesh* mesh = nullptr;
};

TEST_F(OctTreeTriangleSelectorEdgeTest, TheCallersTransformMovesTheAnswerAfterTheBoxWasApplied)
{
    COctTreeTriangleSelector* selector = new (EMH_DEFAULT) COctTreeTriangleSelector(mesh, nullptr, 16);
    const aabbox3df query(-10, -10, -10, 10, 10, 10);
    core::CMatrix4 shift;
    shift.setTranslation(vector3df(1000, 0, 0));
    const std::vector<triangle3df> plain =
        ask(*selector, 1000, [&](triangle3df* o, s32 n, s32& c) { selector->getTriangles(o, n, c, query); });
    const std::vector<triangle3df> shifted =
        ask(*selector, 1000, [&](triangle3df* o, s32 n, s32& c) { selector->getTriangles(o, n, c, query, &shift); });
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(shifted.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_NEAR(shifted[i].pointA.X, plain[i].pointA.X + 1000.0f, 1e-3f);
    selector->drop();
}

TEST_F(OctTreeTriangleSelectorEdgeTest, AnswersStopAtTheArraySize)
{
    COctTreeTriangleSelector* selector = new (EMH_DEFAULT) COctTreeTriangleSelector(mesh, nullptr, 16);
    const aabbox3df everything(-100, -100, -100, 100, 100, 100);
    const line3df through(vector3df(-100, -100, -100), vector3df(100, 100, 100));
    const s32 sizes[] = {0, 1, 7};
    for (s32 size : sizes)
    {
        std::vector<triangle3df> out(8);
        s32 count = -1;
        selector->getTriangles(out.data(), size, count, everything);
        EXPECT_EQ(count, size);
        count = -1;
        selector->getTriangles(out.data(), size, count, through);
        EXPECT_LE(count, size);
        EXPECT_GE(count, 0);
    }
    selector->drop();
}

TEST_F(OctTreeTriangleSelectorEdgeTest, ANodeScaledToNothingGetsEveryTriangle)
{
    // The box cannot be carried into mesh space: the answer is everything rather than nothing.
    CEmptySceneNode* node = new (EMH_DEFAULT) CEmptySceneNode(1);
    node->setScale(vector3df(0, 0, 0));
    node->updateAbsolutePosition(false);
    COctTreeTriangleSelector* selector = new (EMH_DEFAULT) COctTreeTriangleSelector(mesh, node, 16);
    std::vector<triangle3df> out(1000);
    s32 count = -1;
    selector->getTriangles(out.data(), 1000, count, aabbox3df(5, 5, 5, 6, 6, 6));
    EXPECT_EQ(count, 1000);
    selector->drop();
    node->drop();
}

} // namespace oct_tree_triangle_selector_test
