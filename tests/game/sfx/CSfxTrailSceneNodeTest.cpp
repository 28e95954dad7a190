// The ribbon trail: start clamping, sampling per track point, growth and fading lengths, edge placement, texture
// coordinates, and the manager's pool and registry of trail nodes.
#include "game/sfx/CSfxTrailSceneNode.h"

#include <gtest/gtest.h>

#include "game/flow/CGame.h"
#include "game/sfx/CSpecialFXManager.h"

#include <vector>

namespace
{

using irr::core::vector3df;

STrailStartParam Param(int width, int length, float spacing = 40.0f)
{
    STrailStartParam p;
    p.Width = width;
    p.Length = length;
    p.Spacing = spacing;
    return p;
}

// Feeds points along +x, 100 apart, with the side vector up.
void Feed(CSfxTrailSceneNode& node, int count, int from = 0)
{
    // A caller that feeds a node twice passes from, so that the second batch continues the line
    // instead of starting again at x = 0.
    for (int i = from; i < from + count; ++i)
        node.AddTrackPointWithNormal(vector3df(100.0f * static_cast<float>(i), 0.0f, 0.0f), vector3df(0, 1, 0));
}

std::vector<int> Lengths(CSfxTrailSceneNode& node, int frames)
{
    std::vector<int> out;
    for (int i = 0; i < frames; ++i)
    {
        // The length is read after the update, so the first entry is the length after one frame,
        // not the starting 0.
        node.Update();
        out.push_back(node.GetLength());
    }
    return out;
}

TEST(SfxTrailSceneNode, LengthIsClampedTo128)
{
    CSfxTrailSceneNode node(nullptr, nullptr, -1);
    node.Start(Param(100, 200));
    // 60 points make 59 spans of 4 samples, 236 in all, so a lack of samples cannot be what holds
    // the length at 128.
    Feed(node, 60);
    int last = 0;
    // At 3 samples a frame, 60 frames could reach 180. The limit is met after about 43, which
    // leaves frames to spare for the length to settle.
    for (int i = 0; i < 60; ++i)
    {
        node.Update();
        last = node.GetLength();
    }
    EXPECT_EQ(last, 128);
}

TEST(SfxTrailSceneNode, OnePointGivesNoSamplesTwoGiveFour)
{
    CSfxTrailSceneNode node(nullptr, nullptr, -1);
    node.Start(Param(100, 10));
    Feed(node, 1);
    EXPECT_EQ(node.GetSampleCount(), 0);
    // The length may grow here, but without samples there is nothing to build, so the vertex count
    // stays 0.
    node.Update();
    EXPECT_EQ(node.GetVertexCount(), 0);
    Feed(node, 1, 1);
    EXPECT_EQ(node.GetSampleCount(), 4);
}

TEST(SfxTrailSceneNode, GrowsByThreeThenHoldsMaximumThenFades)
{
    CSfxTrailSceneNode node(nullptr, nullptr, -1);
    node.Start(STrailStartParam::GetHeroHitTrailParam()); // width 200, length 10, spacing 40
    Feed(node, 6);
    // Growth adds 3 while the length is below 10, so 9 becomes 12 for one frame before the next
    // update brings it back to 10.
    EXPECT_EQ(Lengths(node, 6), (std::vector<int>{3, 6, 9, 12, 10, 10}));
    node.m_bFading = true;
    // Fading takes off 3 a frame and stops at 0: the last step goes from 1 to 0, not to -2. At 0
    // the node turns inactive.
    EXPECT_EQ(Lengths(node, 4), (std::vector<int>{7, 4, 1, 0}));
    EXPECT_FALSE(node.IsActive());
    // Points after the end are ignored.
    Feed(node, 1, 6);
    // Six points gave 5 x 4 = 20 samples; a seventh, if accepted, would have made 24.
    EXPECT_EQ(node.GetSampleCount(), 20);
}

TEST(SfxTrailSceneNode, EdgesLieHalfTheWidthEitherSideNewestFirst)
{
    CSfxTrailSceneNode node(nullptr, nullptr, -1);
    node.Start(Param(100, 10));
    Feed(node, 3);
    ASSERT_EQ(node.GetSampleCount(), 8);
    EXPECT_NEAR(node.GetEdgeA(0).Y, 50.0f, 1e-3f);
    EXPECT_NEAR(node.GetEdgeB(0).Y, -50.0f, 1e-3f);
    EXPECT_NEAR(node.GetEdgeA(0).X, 200.0f, 1e-3f);             // newest point first
    EXPECT_NEAR(node.GetEdgeA(7).X, 0.0f, 1e-3f);               // oldest last
    // Samples 0 to 3 cover the newer span, x = 200 to 100, and samples 4 to 7 the older one, 100
    // to 0. Both spans keep their end points, so x = 100 appears twice.
    EXPECT_NEAR(node.GetEdgeA(3).X, node.GetEdgeA(4).X, 1e-3f); // junction sampled twice
}

TEST(SfxTrailSceneNode, RibbonRunsFromHeadToTailInU)
{
    CSfxTrailSceneNode node(nullptr, nullptr, -1);
    node.Start(Param(100, 6));
    Feed(node, 4);
    node.Update();
    // Four points give 12 samples, more than the 6 shown, and the length goes 3, 6. Five segments
    // x 2 triangles x 3 vertices make the 30 below.
    node.Update(); // length 6: five segments of two triangles
    ASSERT_EQ(node.GetLength(), 6);
    ASSERT_EQ(node.GetVertexCount(), 30);
    EXPECT_FLOAT_EQ(node.GetVertex(0).TCoords.X, 0.0f);
    EXPECT_FLOAT_EQ(node.GetVertex(0).TCoords.Y, 1.0f); // edge A
    EXPECT_FLOAT_EQ(node.GetVertex(1).TCoords.Y, 0.0f); // edge B
    EXPECT_FLOAT_EQ(node.GetVertex(29).TCoords.X, 1.0f);
    EXPECT_EQ(node.GetVertex(0).Pos, node.GetEdgeA(0));
}

TEST(SfxTrailSceneNode, DelayWaitsFramesThenSkipsSamples)
{
    CSfxTrailSceneNode node(nullptr, nullptr, -1);
    STrailStartParam p = Param(100, 10);
    p.Delay = 2;
    node.Start(p);
    Feed(node, 3);
    EXPECT_EQ(Lengths(node, 3), (std::vector<int>{0, 0, 3}));
    // The same delay of 2 also shifts the drawn ribbon: it starts at sample 2, leaving out the two
    // newest samples.
    EXPECT_EQ(node.GetVertex(0).Pos, node.GetEdgeA(2));
}

TEST(SpecialFXManagerTrails, SeventeenthNodeCutsOffTheOldest)
{
    // The game is declared before the manager that points to it, so it is destroyed after it.
    CGame game;
    CSpecialFXManager fx(&game);
    fx.Load();
    std::vector<CSfxTrailSceneNode*> nodes;
    for (int i = 0; i < CSpecialFXManager::TRAIL_NODES; ++i)
    {
        CSfxTrailSceneNode* node = fx.GetTrailNode();
        ASSERT_NE(node, nullptr);
        // Each node is started so that the whole pool is busy; otherwise the inactive state
        // checked below would not show that a running trail was cut off.
        node->Start(STrailStartParam::GetHeroHitTrailParam());
        nodes.push_back(node);
    }
    // The pool hands out nodes in turn and wraps to the first, even though that one is still
    // running. It comes back inactive and needs a new Start, while its neighbour keeps running.
    CSfxTrailSceneNode* again = fx.GetTrailNode();
    EXPECT_EQ(again, nodes[0]);
    EXPECT_FALSE(again->IsActive());
    EXPECT_TRUE(nodes[1]->IsActive());
}

TEST(SpecialFXManagerTrails, RegistryAddsAndRemoves)
{
    // The registry works without a game and without Load.
    CSpecialFXManager fx(nullptr);
    CSfxTrailSceneNode a(nullptr, nullptr, -1), b(nullptr, nullptr, -1);
    fx.AddTrailSfx(&a);
    fx.AddTrailSfx(&b);
    EXPECT_TRUE(fx.IsTrailRegistered(&a));
    fx.RemoveTrailSfx(&a);
    EXPECT_FALSE(fx.IsTrailRegistered(&a));
    EXPECT_TRUE(fx.IsTrailRegistered(&b));
    fx.RemoveTrailSfx(&a); // not registered: nothing happens
    EXPECT_TRUE(fx.IsTrailRegistered(&b));
    // The second node is taken out while it still exists: both nodes are destroyed before the
    // manager, which would otherwise be left holding a dead pointer.
    fx.RemoveTrailSfx(&b);
}

} // namespace
