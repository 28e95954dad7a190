// The bounding-box selector: twelve triangles with their fronts out of the node's box, following the box and the
// node's transformation at every query.
#include "engine/scene/CTriangleBBSelector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/scene/SceneTestDoubles.h"

namespace triangle_bb_selector_test
{

using namespace irr;
using core::aabbox3df;
using core::triangle3df;
using core::vector3df;

std::vector<triangle3df> query(const scene::ITriangleSelector& selector, const core::CMatrix4* transform = nullptr)
{
    std::vector<triangle3df> out(16);
    s32 count = -1;
    selector.getTriangles(out.data(), 16, count, transform);
    out.resize(static_cast<size_t>(count));
    return out;
}

// Each face of the box is covered by two triangles whose fronts point out of it, and no corner is left out.
void expectClosedOutwardBox(const std::vector<triangle3df>& triangles, const aabbox3df& box)
{
    ASSERT_EQ(triangles.size(), 12u);
    const vector3df centre = box.getCenter();
    f32 area[6] = {};
    for (const triangle3df& t : triangles)
    {
        for (const vector3df& p : {t.pointA, t.pointB, t.pointC})
            EXPECT_TRUE(box.isPointInside(p));
        const vector3df normal = (t.pointB - t.pointA).crossProduct(t.pointC - t.pointA);
        const vector3df middle = (t.pointA + t.pointB + t.pointC) / 3.0f;
        EXPECT_GT(normal.dotProduct(middle - centre), 0.0f);
        // Which face: the axis the normal runs along, and its side.
        const f32 ax = std::fabs(normal.X), ay = std::fabs(normal.Y), az = std::fabs(normal.Z);
        const int axis = ax >= ay && ax >= az ? 0 : (ay >= az ? 1 : 2);
        const f32 component = axis == 0 ? normal.X : (axis == 1 ? normal.Y : normal.Z);
        area[axis * 2 + (component > 0 ? 1 : 0)] += normal.getLength() / 2.0f;
    }
    const vector3df size = box.MaxEdge - box.MinEdge;
    const f32 faces[3] = {size.Y * size.Z, size.X * size.Z, size.X * size.Y};
    for (int f = 0; f < 6; ++f)
        EXPECT_NEAR(area[f], faces[f / 2], 1e-3f) << "face " << f;
}

TEST(TriangleBBSelectorTest, TwelveTrianglesCloseTheNodesBoxWithFrontsOut)
{
    test::CTestNode* node = new (EMH_DEFAULT) test::CTestNode("crate");
    node->box = aabbox3df(-1.0f, 0.0f, -2.0f, 3.0f, 1.5f, 4.0f);
    scene::CTriangleBBSelector* selector = new (EMH_DEFAULT) scene::CTriangleBBSelector(node);
    EXPECT_EQ(selector->getTriangleCount(), 12);
    expectClosedOutwardBox(query(*selector), node->box);

    // The box and the node's place are read at every query.
    node->box = aabbox3df(0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 3.0f);
    node->setPosition(vector3df(10.0f, 0.0f, 0.0f));
    node->updateAbsolutePosition(false);
    expectClosedOutwardBox(query(*selector), aabbox3df(10.0f, 0.0f, 0.0f, 11.0f, 2.0f, 3.0f));

    // Box and line queries give the whole box as well; the caller's transform comes last.
    core::CMatrix4 up;
    up.setTranslation(vector3df(0.0f, 5.0f, 0.0f));
    std::vector<triangle3df> out(12);
    s32 count = 0;
    selector->getTriangles(out.data(), 12, count, aabbox3df(100, 100, 100, 101, 101, 101), &up);
    EXPECT_EQ(count, 12);
    expectClosedOutwardBox(out, aabbox3df(10.0f, 5.0f, 0.0f, 11.0f, 7.0f, 3.0f));
    selector->getTriangles(out.data(), 12, count, core::line3df(0, 0, 0, 0, 0, 1));
    EXPECT_EQ(count, 12);
    selector->getTriangles(out.data(), 5, count);
    EXPECT_EQ(count, 5);

    selector->drop();
    node->drop();
}

TEST(TriangleBBSelectorTest, WithoutANodeThereAreNoTriangles)
{
    scene::CTriangleBBSelector* selector = new (EMH_DEFAULT) scene::CTriangleBBSelector(nullptr);
    EXPECT_EQ(selector->getTriangleCount(), 0);
    EXPECT_TRUE(query(*selector).empty());
    selector->drop();
}

} // namespace triangle_bb_selector_test
