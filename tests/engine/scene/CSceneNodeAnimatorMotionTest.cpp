// The stock animators that move or change a node over time: circle and straight flight, the spline, texture
// cycling and deletion, on a driven clock; their clones and attributes.
#include <gtest/gtest.h>

#include "engine/core/irrMath.h"
#include "engine/io/CAttributes.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/CSceneNodeAnimatorDelete.h"
#include "engine/scene/CSceneNodeAnimatorFlyCircle.h"
#include "engine/scene/CSceneNodeAnimatorFlyStraight.h"
#include "engine/scene/CSceneNodeAnimatorFollowSpline.h"
#include "engine/scene/CSceneNodeAnimatorTexture.h"
#include "tests/engine/scene/SceneManagerTestDoubles.h"
#include "tests/engine/scene/SceneTestDoubles.h"
#include "tests/engine/video/VideoTestDoubles.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace motion_animators_test
{

using namespace irr;
using namespace irr::scene;
using irr::core::vector3df;
using irr::test::CTestNode;

constexpr f32 Tolerance = 0.001f;

void expectVector(const vector3df& actual, const vector3df& expected, const std::string& what,
                  f32 tolerance = Tolerance)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance) << what;
    EXPECT_NEAR(actual.Y, expected.Y, tolerance) << what;
    EXPECT_NEAR(actual.Z, expected.Z, tolerance) << what;
}

//! A detached node to animate, released at the end of the test.
struct SNode
{
    SNode() : node(new (EMH_DEFAULT) CTestNode("moved")) {}
    ~SNode() { node->drop(); }
    CTestNode* node;
};

// --- circle ----------------------------------------------------------------------------------------------------------

TEST(FlyCircleAnimatorTest, PositionsAroundTheCentreAtGivenTimes)
{
    SNode n;
    const vector3df center(10.0f, 5.0f, -3.0f);
    const f32 speed = core::PI / 2000.0f; // a quarter turn a second
    CSceneNodeAnimatorFlyCircle* animator =
        new (EMH_DEFAULT) CSceneNodeAnimatorFlyCircle(1000, center, 4.0f, speed, vector3df(0.0f, 1.0f, 0.0f));

    // Up as the normal: the circle lies in the horizontal plane through the centre, radius 4.
    std::vector<vector3df> seen;
    for (u32 t : {1000u, 2000u, 3000u, 4000u, 5000u})
    {
        animator->animateNode(n.node, t);
        const vector3df p = n.node->getPosition();
        EXPECT_NEAR(p.Y, center.Y, Tolerance) << t;
        EXPECT_NEAR((p - center).getLength(), 4.0f, Tolerance) << t;
        seen.push_back(p);
    }
    // A quarter turn a second: opposite points two seconds apart, the start again after four.
    expectVector(seen[0] + seen[2], center * 2.0f, "half a turn");
    expectVector(seen[1] + seen[3], center * 2.0f, "half a turn later");
    expectVector(seen[4], seen[0], "a full turn");
    EXPECT_NEAR((seen[1] - seen[0]).getLength(), 4.0f * std::sqrt(2.0f), Tolerance);
    animator->drop();
}

TEST(FlyCircleAnimatorTest, AZeroDirectionMeansUp)
{
    SNode n;
    CSceneNodeAnimatorFlyCircle* animator =
        new (EMH_DEFAULT) CSceneNodeAnimatorFlyCircle(0, vector3df(), 2.0f, 0.001f, vector3df());
    for (u32 t : {0u, 700u, 1900u})
    {
        animator->animateNode(n.node, t);
        EXPECT_NEAR(n.node->getPosition().Y, 0.0f, Tolerance);
        EXPECT_NEAR(n.node->getPosition().getLength(), 2.0f, Tolerance);
    }
    animator->drop();
}

// --- straight ------------------------------------------------------------------------------------------------------

TEST(FlyStraightAnimatorTest, PositionsOnTheWayWithAndWithoutLoop)
{
    const vector3df start(0.0f, 0.0f, 0.0f), end(100.0f, 0.0f, 50.0f);
    const struct
    {
        bool loop;
        u32 time;
        f32 fraction;
        bool finished;
    } cases[] = {
        {false, 500, 0.0f, false},  {false, 750, 0.25f, false}, {false, 1400, 0.9f, false},
        {false, 1500, 1.0f, true},  {false, 9000, 1.0f, true},  {true, 750, 0.25f, false},
        {true, 1500, 0.0f, false},  {true, 2250, 0.75f, false}, {true, 10600, 0.1f, false},
        // Before the start the node waits at the start.
        {false, 400, 0.0f, false},
    };
    for (const auto& c : cases)
    {
        SNode n;
        CSceneNodeAnimatorFlyStraight* animator =
            new (EMH_DEFAULT) CSceneNodeAnimatorFlyStraight(start, end, 1000, c.loop, 500);
        animator->animateNode(n.node, c.time);
        const std::string what = std::string(c.loop ? "loop" : "once") + " at " + std::to_string(c.time);
        expectVector(n.node->getPosition(), start + (end - start) * c.fraction, what, 0.01f);
        EXPECT_EQ(animator->hasFinished(), c.finished) << what;
        animator->drop();
    }
}

TEST(FlyStraightAnimatorTest, AWayOfNoTimeEndsAtOnce)
{
    SNode n;
    CSceneNodeAnimatorFlyStraight* animator =
        new (EMH_DEFAULT) CSceneNodeAnimatorFlyStraight(vector3df(1, 2, 3), vector3df(4, 5, 6), 0, true, 0);
    animator->animateNode(n.node, 37);
    EXPECT_EQ(n.node->getPosition(), vector3df(4, 5, 6));
    animator->drop();
}

// --- spline --------------------------------------------------------------------------------------------------------

core::array<vector3df> squarePoints()
{
    core::array<vector3df> points;
    points.push_back(vector3df(0.0f, 0.0f, 0.0f));
    points.push_back(vector3df(10.0f, 0.0f, 0.0f));
    points.push_back(vector3df(10.0f, 0.0f, 10.0f));
    points.push_back(vector3df(0.0f, 0.0f, 10.0f));
    return points;
}

TEST(FollowSplineAnimatorTest, PassesThroughEveryPointAndClosesTheLoop)
{
    SNode n;
    const core::array<vector3df> points = squarePoints();
    // Two points a second from time 1000 on.
    CSceneNodeAnimatorFollowSpline* animator =
        new (EMH_DEFAULT) CSceneNodeAnimatorFollowSpline(1000, points, 2.0f, 0.5f);
    for (u32 i = 0; i < 9; ++i)
    {
        animator->animateNode(n.node, 1000 + i * 500);
        expectVector(n.node->getPosition(), points[i % 4], "point " + std::to_string(i));
    }
    animator->drop();
}

TEST(FollowSplineAnimatorTest, BetweenPointsTheCurveFollowsTheHermiteBasis)
{
    const core::array<vector3df> points = squarePoints();
    for (f32 tightness : {0.0f, 0.5f, 1.0f})
    {
        SNode n;
        CSceneNodeAnimatorFollowSpline* animator =
            new (EMH_DEFAULT) CSceneNodeAnimatorFollowSpline(0, points, 1.0f, tightness);
        // Halfway from point 1 to point 2: h1 = h2 = 0.5, h3 = 0.125, h4 = -0.125.
        animator->animateNode(n.node, 1500);
        const vector3df t1 = (points[2] - points[0]) * tightness;
        const vector3df t2 = (points[3] - points[1]) * tightness;
        const vector3df expected = (points[1] + points[2]) * 0.5f + t1 * 0.125f - t2 * 0.125f;
        expectVector(n.node->getPosition(), expected, "tightness " + std::to_string(tightness));
        animator->drop();
    }
    // With no tightness the middle of a segment is the middle of its chord.
    SNode n;
    CSceneNodeAnimatorFollowSpline* straight = new (EMH_DEFAULT) CSceneNodeAnimatorFollowSpline(0, points, 1.0f, 0.0f);
    straight->animateNode(n.node, 2500);
    expectVector(n.node->getPosition(), vector3df(5.0f, 0.0f, 10.0f), "chord");
    straight->drop();
}

TEST(FollowSplineAnimatorTest, TimesBeforeTheStartStayOnTheCurve)
{
    // Before the start the index is negative: it wraps to the last points instead of reading outside the list.
    SNode n;
    const core::array<vector3df> points = squarePoints();
    CSceneNodeAnimatorFollowSpline* animator = new (EMH_DEFAULT) CSceneNodeAnimatorFollowSpline(5000, points, 1.0f);
    animator->animateNode(n.node, 4000);
    expectVector(n.node->getPosition(), points[3], "one point back");
    animator->animateNode(n.node, 2000);
    expectVector(n.node->getPosition(), points[1], "three points back");
    animator->drop();
}

TEST(FollowSplineAnimatorTest, NoPointsLeaveTheNodeAndOnePointHoldsIt)
{
    SNode n;
    n.node->setPosition(vector3df(7, 7, 7));
    core::array<vector3df> points;
    CSceneNodeAnimatorFollowSpline* none = new (EMH_DEFAULT) CSceneNodeAnimatorFollowSpline(0, points);
    none->animateNode(n.node, 800);
    EXPECT_EQ(n.node->getPosition(), vector3df(7, 7, 7));
    none->drop();

    points.push_back(vector3df(1, 2, 3));
    CSceneNodeAnimatorFollowSpline* one = new (EMH_DEFAULT) CSceneNodeAnimatorFollowSpline(0, points);
    one->animateNode(n.node, 800);
    EXPECT_EQ(n.node->getPosition(), vector3df(1, 2, 3));
    one->drop();
}

// --- texture -------------------------------------------------------------------------------------------------------

class TextureAnimatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"frame0", "frame1", "frame2"})
        {
            videotest::CTestTexture* texture = new (EMH_DEFAULT)
                videotest::CTestTexture(name, core::dimension2d<s32>(2, 2), video::ECF_A8R8G8B8);
            textures.push_back(texture);
        }
        n.node->materials.resize(2);
    }
    void TearDown() override
    {
        for (u32 i = 0; i < textures.size(); ++i)
            textures[i]->drop();
    }

    //! The index of the texture in layer 0 of every material (-1 when they differ or none is known).
    int shown() const
    {
        int index = -1;
        for (const video::SMaterial& material : n.node->materials)
        {
            int found = -1;
            for (u32 i = 0; i < textures.size(); ++i)
                if (material.getTexture(0) == textures[i])
                    found = static_cast<int>(i);
            if (index != -1 && found != index)
                return -1;
            index = found;
        }
        return index;
    }

    SNode n;
    core::array<video::ITexture*> textures;
};

TEST_F(TextureAnimatorTest, FramesAtGivenTimesWithAndWithoutLoop)
{
    const struct
    {
        bool loop;
        u32 time;
        int frame;
    } cases[] = {
        {true, 100, 0},  {true, 199, 0},  {true, 200, 1},  {true, 599, 2}, {true, 600, 0},
        {true, 1350, 0}, {true, 1450, 1}, {false, 350, 1}, {false, 599, 2}, {false, 600, 2}, {false, 90000, 2},
        // Before the start: the first frame.
        {true, 50, 0},
    };
    for (const auto& c : cases)
    {
        CSceneNodeAnimatorTexture* animator = new (EMH_DEFAULT) CSceneNodeAnimatorTexture(textures, 200, c.loop, 0);
        animator->animateNode(n.node, c.time);
        EXPECT_EQ(shown(), c.frame) << (c.loop ? "loop" : "once") << " at " << c.time;
        animator->drop();
    }
}

TEST_F(TextureAnimatorTest, HoldsItsTexturesAndLeavesNullsOut)
{
    core::array<video::ITexture*> withNull(textures);
    withNull.push_back(nullptr);
    CSceneNodeAnimatorTexture* animator = new (EMH_DEFAULT) CSceneNodeAnimatorTexture(withNull, 100, true, 0);
    ASSERT_EQ(animator->getTextures().size(), 3u);
    EXPECT_EQ(textures[0]->getReferenceCount(), 2);
    // The null entry does not make a frame of its own: after three frames the first one shows again.
    animator->animateNode(n.node, 300);
    EXPECT_EQ(shown(), 0);
    animator->drop();
    // This test's reference and the two materials showing it.
    EXPECT_EQ(textures[0]->getReferenceCount(), 3);
}

TEST_F(TextureAnimatorTest, NoTimePerFrameShowsTheLastTexture)
{
    CSceneNodeAnimatorTexture* animator = new (EMH_DEFAULT) CSceneNodeAnimatorTexture(textures, 0, true, 0);
    animator->animateNode(n.node, 123);
    EXPECT_EQ(shown(), 2);
    animator->drop();
}

// --- deletion ------------------------------------------------------------------------------------------------------

TEST(DeleteAnimatorTest, TheNodeGoesAtTheDrawAllAfterItsTime)
{
    test::CRecordingDriver* driver = new (EMH_DEFAULT) test::CRecordingDriver();
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr);
    test::EventLog log;
    CTestNode* node = new (EMH_DEFAULT) CTestNode("doomed", &log);
    smgr->getRootSceneNode()->addChild(node);
    node->drop();
    log.clear();
    ISceneNodeAnimator* animator = new (EMH_DEFAULT) CSceneNodeAnimatorDelete(smgr, 100);
    node->addAnimator(animator);
    animator->drop();

    smgr->update(100.0f, false); // exactly the time: not yet
    smgr->drawAll();
    EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), 1u);

    smgr->update(1.0f, false); // past it: queued, still in the tree until the frame is drawn
    smgr->update(5.0f, false); // a second step before the frame queues nothing more
    EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), 1u);
    EXPECT_TRUE(log.empty());
    smgr->drawAll();
    EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), 0u);
    EXPECT_EQ(log, test::EventLog({"doomed.destroyed"}));

    smgr->drop();
    driver->drop();
}

// --- clones and attributes -----------------------------------------------------------------------------------------

//! Runs two animators over fresh nodes at the same times and compares the positions.
void expectSameMotion(ISceneNodeAnimator* a, ISceneNodeAnimator* b, const std::string& what)
{
    SNode na, nb;
    for (u32 t : {0u, 130u, 777u, 2400u, 5100u})
    {
        a->animateNode(na.node, t);
        b->animateNode(nb.node, t);
        expectVector(nb.node->getPosition(), na.node->getPosition(), what + " at " + std::to_string(t));
    }
}

TEST(MotionAnimatorAttributesTest, ClonesAndAttributeCopiesMoveTheSame)
{
    const core::array<vector3df> points = squarePoints();
    const struct
    {
        const char* name;
        std::function<ISceneNodeAnimator*()> make;
        std::function<ISceneNodeAnimator*()> blank;
        std::vector<const char*> keys;
        ESCENE_NODE_ANIMATOR_TYPE type;
    } cases[] = {
        {"flyCircle",
         [] { return new (EMH_DEFAULT) CSceneNodeAnimatorFlyCircle(0, vector3df(1, 2, 3), 7.0f, 0.002f, vector3df(1, 1, 0)); },
         [] { return new (EMH_DEFAULT) CSceneNodeAnimatorFlyCircle(0, vector3df(), 1.0f, 0.0f, vector3df()); },
         {"Center", "Radius", "Speed", "Direction"},
         ESNAT_FLY_CIRCLE},
        {"flyStraight",
         [] { return new (EMH_DEFAULT) CSceneNodeAnimatorFlyStraight(vector3df(1, 0, 0), vector3df(0, 9, 0), 900, true, 0); },
         [] { return new (EMH_DEFAULT) CSceneNodeAnimatorFlyStraight(vector3df(), vector3df(), 1, false, 0); },
         {"Start", "End", "TimeForWay", "Loop"},
         ESNAT_FLY_STRAIGHT},
        {"followSpline",
         [&points] { return new (EMH_DEFAULT) CSceneNodeAnimatorFollowSpline(0, points, 3.0f, 0.3f); },
         [] { return new (EMH_DEFAULT) CSceneNodeAnimatorFollowSpline(0, core::array<vector3df>()); },
         {"Speed", "Tightness", "Point1", "Point2", "Point3", "Point4"},
         ESNAT_FOLLOW_SPLINE},
    };
    for (const auto& c : cases)
    {
        ISceneNodeAnimator* original = c.make();
        EXPECT_EQ(original->getType(), c.type) << c.name;
        EXPECT_STREQ(SceneNodeAnimatorTypeNames[c.type], c.name);

        ISceneNodeAnimator* clone = original->createClone();
        ASSERT_NE(clone, nullptr) << c.name;
        expectSameMotion(original, clone, std::string(c.name) + " clone");

        io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
        original->serializeAttributes(attributes);
        for (const char* key : c.keys)
            EXPECT_TRUE(attributes->existsAttribute(key)) << c.name << " " << key;
        EXPECT_EQ(attributes->getAttributeCount(), c.keys.size()) << c.name;
        ISceneNodeAnimator* copy = c.blank();
        copy->deserializeAttributes(attributes);
        expectSameMotion(original, copy, std::string(c.name) + " from attributes");

        attributes->drop();
        copy->drop();
        clone->drop();
        original->drop();
    }
}

TEST_F(TextureAnimatorTest, AttributesCarryTheTexturesInOrder)
{
    CSceneNodeAnimatorTexture* original = new (EMH_DEFAULT) CSceneNodeAnimatorTexture(textures, 40, false, 0);
    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    original->serializeAttributes(attributes);
    EXPECT_EQ(attributes->getAttributeAsInt("TimePerFrame"), 40);
    EXPECT_FALSE(attributes->getAttributeAsBool("Loop"));
    EXPECT_EQ(attributes->getAttributeAsTexture("Texture1"), textures[0]);
    EXPECT_EQ(attributes->getAttributeAsTexture("Texture3"), textures[2]);
    EXPECT_FALSE(attributes->existsAttribute("Texture4"));

    // A copy built with one texture takes the list from the attributes and gives its own back.
    core::array<video::ITexture*> single;
    single.push_back(textures[2]);
    CSceneNodeAnimatorTexture* copy = new (EMH_DEFAULT) CSceneNodeAnimatorTexture(single, 1, true, 0);
    copy->deserializeAttributes(attributes);
    ASSERT_EQ(copy->getTextures().size(), 3u);
    EXPECT_EQ(copy->getTextures()[1], textures[1]);
    EXPECT_EQ(textures[2]->getReferenceCount(), 3); // this test, the original and the copy
    copy->animateNode(n.node, 90);
    EXPECT_EQ(shown(), 2);

    ISceneNodeAnimator* clone = original->createClone();
    clone->animateNode(n.node, 45);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(clone->getType(), ESNAT_TEXTURE);

    clone->drop();
    copy->drop();
    attributes->drop();
    original->drop();
    EXPECT_EQ(textures[2]->getReferenceCount(), 1);
}

} // namespace motion_animators_test
