// The shared octree: its layout (every node a contiguous run holding its subtree), its split rule and its queries.
#include "engine/scene/COctTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/IMeshBuffer.h"
#include "tests/engine/scene/OctTreeTestMeshes.h"

namespace oct_tree_test
{

using namespace irr;
using scene::COctTree;

core::array<core::aabbox3df> triangleBoxes(const scene::IMeshBuffer* buffer)
{
    core::array<core::aabbox3df> boxes;
    const u16* indices = buffer->getIndices();
    for (u32 i = 0; i + 2 < buffer->getIndexCount(); i += 3)
    {
        core::aabbox3df box;
        box.reset(buffer->getPosition(indices[i]));
        box.addInternalPoint(buffer->getPosition(indices[i + 1]));
        box.addInternalPoint(buffer->getPosition(indices[i + 2]));
        boxes.push_back(box);
    }
    return boxes;
}

class CFixedClassifier : public COctTree::IClassifier
{
public:
    explicit CFixedClassifier(COctTree::E_RELATION answer) : m_answer(answer) {}
    COctTree::E_RELATION classify(const core::aabbox3df&) const override { return m_answer; }

private:
    COctTree::E_RELATION m_answer;
};

class CBoxClassifier : public COctTree::IClassifier
{
public:
    explicit CBoxClassifier(const core::aabbox3df& box) : m_box(box) {}
    COctTree::E_RELATION classify(const core::aabbox3df& box) const override
    {
        if (!m_box.intersectsWithBox(box))
            return COctTree::ER_OUTSIDE;
        return box.isFullInside(m_box) ? COctTree::ER_INSIDE : COctTree::ER_INTERSECTING;
    }

private:
    core::aabbox3df m_box;
};

struct SLayoutCase
{
    const char* name;
    u32 triangles;
    s32 minimal;
};

class OctTreeLayoutTest : public ::testing::TestWithParam<SLayoutCase>
{
};

TEST_P(OctTreeLayoutTest, NodesHoldTheirSubtreesInOneRunAndLeavesStayUnderTheThreshold)
{
    const SLayoutCase& c = GetParam();
    scene::SMesh* mesh = octtest::makeScatter(c.triangles, 7);
    const core::array<core::aabbox3df> boxes = triangleBoxes(mesh->getMeshBuffer(0));
    COctTree tree;
    tree.build(boxes, c.minimal);

    // The order is a permutation.
    const core::array<u32>& order = tree.getOrder();
    ASSERT_EQ(order.size(), c.triangles);
    std::vector<u32> sorted(order.const_pointer(), order.const_pointer() + order.size());
    std::sort(sorted.begin(), sorted.end());
    for (u32 i = 0; i < c.triangles; ++i)
        ASSERT_EQ(sorted[i], i);

    const core::array<COctTree::SNode>& nodes = tree.getNodes();
    ASSERT_FALSE(nodes.empty());
    EXPECT_EQ(nodes[0].First, 0u);
    EXPECT_EQ(nodes[0].Count, c.triangles);
    const u32 limit = c.minimal < 1 ? 1u : static_cast<u32>(c.minimal);
    for (u32 n = 0; n < nodes.size(); ++n)
    {
        const COctTree::SNode& node = nodes[n];
        for (u32 i = node.First; i < node.First + node.Count; ++i)
            ASSERT_TRUE(boxes[order[i]].isFullInside(node.Box)) << "node " << n;
        if (node.ChildCount == 0)
        {
            EXPECT_LE(node.Count, limit) << "leaf " << n;
            continue;
        }
        EXPECT_GT(node.Count, limit);
        // The children cut the node's run into consecutive pieces.
        u32 at = node.First;
        for (u32 k = 0; k < node.ChildCount; ++k)
        {
            const COctTree::SNode& child = nodes[node.Children[k]];
            EXPECT_EQ(child.First, at);
            EXPECT_GT(child.Count, 0u);
            at += child.Count;
        }
        EXPECT_EQ(at, node.First + node.Count);
    }
    if (c.triangles > limit)
        EXPECT_GT(nodes.size(), 1u);
    else
        EXPECT_EQ(nodes.size(), 1u);
    mesh->drop();
}

INSTANTIATE_TEST_SUITE_P(Cases, OctTreeLayoutTest,
                         ::testing::Values(SLayoutCase{"many", 3000, 32}, SLayoutCase{"one_each", 400, 1},
                                           SLayoutCase{"zero_counts_as_one", 200, 0},
                                           SLayoutCase{"all_in_root", 500, 500}, SLayoutCase{"single", 1, 8}),
                         [](const ::testing::TestParamInfo<SLayoutCase>& info) { return info.param.name; });

TEST(OctTreeTest, ItemsAtOnePointStayInOneLeaf)
{
    // Every centre in one octant: no split can separate them, and building must still end.
    core::array<core::aabbox3df> boxes;
    for (u32 i = 0; i < 300; ++i)
        boxes.push_back(core::aabbox3df(1.0f, 2.0f, 3.0f, 1.0f, 2.0f, 3.0f));
    COctTree tree;
    tree.build(boxes, 4);
    ASSERT_EQ(tree.getNodes().size(), 1u);
    EXPECT_EQ(tree.getNodes()[0].Count, 300u);
}

TEST(OctTreeTest, NoItemsGiveNoNodesAndEmptyAnswers)
{
    COctTree tree;
    tree.build(core::array<core::aabbox3df>(), 8);
    EXPECT_TRUE(tree.getNodes().empty());
    core::array<COctTree::SRange> ranges;
    EXPECT_EQ(tree.select(CFixedClassifier(COctTree::ER_INSIDE), ranges), 0u);
    EXPECT_TRUE(ranges.empty());
}

TEST(OctTreeTest, SelectionsCoverEveryMetItemAndJoinWholeRuns)
{
    scene::SMesh* mesh = octtest::makeScatter(3000, 11);
    const core::array<core::aabbox3df> boxes = triangleBoxes(mesh->getMeshBuffer(0));
    COctTree tree;
    tree.build(boxes, 16);
    core::array<COctTree::SRange> ranges;

    // Everything inside: one run, the whole layout.
    EXPECT_EQ(tree.select(CFixedClassifier(COctTree::ER_INSIDE), ranges), 3000u);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].First, 0u);
    EXPECT_EQ(ranges[0].Count, 3000u);
    EXPECT_FALSE(ranges[0].Partial);
    EXPECT_EQ(tree.select(CFixedClassifier(COctTree::ER_OUTSIDE), ranges), 0u);
    EXPECT_TRUE(ranges.empty());

    const core::aabbox3df queries[] = {core::aabbox3df(-10, -10, -10, 10, 10, 10),
                                       core::aabbox3df(20, -50, -50, 60, 60, 60),
                                       core::aabbox3df(-3, -3, -3, -2, -2, -2)};
    for (const core::aabbox3df& query : queries)
    {
        const u32 total = tree.select(CBoxClassifier(query), ranges);
        std::vector<bool> chosen(3000, false);
        u32 counted = 0;
        for (u32 r = 0; r < ranges.size(); ++r)
        {
            if (r > 0)
                EXPECT_GE(ranges[r].First, ranges[r - 1].First + ranges[r - 1].Count);
            // A partly met run is one leaf, and names it.
            if (ranges[r].Partial)
            {
                ASSERT_LT(ranges[r].Node, tree.getNodes().size());
                const COctTree::SNode& leaf = tree.getNodes()[ranges[r].Node];
                EXPECT_EQ(leaf.ChildCount, 0u);
                EXPECT_EQ(leaf.First, ranges[r].First);
                EXPECT_EQ(leaf.Count, ranges[r].Count);
            }
            for (u32 i = ranges[r].First; i < ranges[r].First + ranges[r].Count; ++i)
            {
                chosen[tree.getOrder()[i]] = true;
                // A whole run lies inside the query.
                if (!ranges[r].Partial)
                    EXPECT_TRUE(boxes[tree.getOrder()[i]].isFullInside(query));
            }
            counted += ranges[r].Count;
        }
        EXPECT_EQ(total, counted);
        u32 met = 0;
        for (u32 i = 0; i < 3000; ++i)
            if (query.intersectsWithBox(boxes[i]))
            {
                ++met;
                EXPECT_TRUE(chosen[i]) << "item " << i;
            }
        EXPECT_LT(total, 3000u);
        EXPECT_GE(total, met);
    }
    mesh->drop();
}

} // namespace oct_tree_test
