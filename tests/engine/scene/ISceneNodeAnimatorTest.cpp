// The animator base (defaults, timeline controller, clip forwarding) and the rotation animator over engine time.
#include "engine/scene/ISceneNodeAnimator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/CAttributes.h"
#include "engine/os/Timer.h"
#include "engine/scene/CSceneNodeAnimatorRotation.h"
#include "platform/CVirtualClock.h"
#include "tests/engine/scene/SceneTestDoubles.h"

namespace
{

using namespace irr;
using namespace irr::scene;
using irr::core::quaternion;
using irr::core::vector3df;
using irr::test::CRecordingAnimator;
using irr::test::CTestNode;
using irr::test::CTestTimeline;

quaternion turnAbout(const vector3df& axis, f32 radians)
{
    quaternion q;
    q.fromAngleAxis(radians, axis);
    return q;
}

void expectQuaternionNear(const quaternion& actual, const quaternion& expected, f32 tolerance = 1e-5f)
{
    // q and -q are the same rotation.
    const f32 sign = actual.dotProduct(expected) < 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(actual.X * sign, expected.X, tolerance);
    EXPECT_NEAR(actual.Y * sign, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z * sign, expected.Z, tolerance);
    EXPECT_NEAR(actual.W * sign, expected.W, tolerance);
}

// --- base -------------------------------------------------------------------------------------------------------

TEST(AnimatorTest, BaseDefaults)
{
    CRecordingAnimator* animator = new (EMH_DEFAULT) CRecordingAnimator("a");
    EXPECT_EQ(animator->getType(), ESNAT_UNKNOWN);
    EXPECT_EQ(static_cast<s32>(animator->getType()), 10);
    EXPECT_EQ(animator->getLength(), 0);
    EXPECT_FALSE(animator->isEventReceiverEnabled());
    EXPECT_FALSE(animator->OnEvent(SEvent()));
    EXPECT_EQ(animator->getTimelineCtrl(), nullptr);
    EXPECT_EQ(animator->getReferenceCount(), 1);
    animator->drop();
}

TEST(AnimatorTest, TypeNamesCoverTheNamedTypes)
{
    const char* names[] = {"flyCircle", "flyStraight", "followSpline",      "rotation",  "texture",
                           "deletion",  "collisionResponse", "cameraFPS", "cameraMaya"};
    EXPECT_EQ(static_cast<s32>(ESNAT_COUNT), 9);
    for (s32 i = 0; i < ESNAT_COUNT; ++i)
        EXPECT_STREQ(SceneNodeAnimatorTypeNames[i], names[i]);
    EXPECT_EQ(SceneNodeAnimatorTypeNames[ESNAT_COUNT], nullptr);
    EXPECT_STREQ(SceneNodeAnimatorTypeNames[ESNAT_ROTATION], "rotation");
}

TEST(AnimatorTest, TimelineControllerIsHeldAndReplaced)
{
    CRecordingAnimator* animator = new (EMH_DEFAULT) CRecordingAnimator("a");
    CTestTimeline* first = new (EMH_DEFAULT) CTestTimeline();
    CTestTimeline* second = new (EMH_DEFAULT) CTestTimeline();

    animator->setTimelineCtrl(first);
    EXPECT_EQ(first->getReferenceCount(), 2);
    // Setting the controller already held keeps one reference to it.
    animator->setTimelineCtrl(first);
    EXPECT_EQ(first->getReferenceCount(), 2);
    animator->setTimelineCtrl(second);
    EXPECT_EQ(first->getReferenceCount(), 1);
    EXPECT_EQ(second->getReferenceCount(), 2);
    const CRecordingAnimator* constAnimator = animator;
    EXPECT_EQ(constAnimator->getTimelineCtrl(), second);

    // The animator gives its reference back when it goes.
    animator->drop();
    EXPECT_EQ(second->getReferenceCount(), 1);
    first->drop();
    second->drop();
}

TEST(AnimatorTest, ClipChoicesGoThroughTheTimeline)
{
    CRecordingAnimator* animator = new (EMH_DEFAULT) CRecordingAnimator("a");
    CTestTimeline* timeline = new (EMH_DEFAULT) CTestTimeline();
    timeline->clips = {"idle", "run"};
    animator->setTimelineCtrl(timeline);
    timeline->drop();

    animator->setAnimationClip(1);
    EXPECT_EQ(animator->setAnimationClip("run"), 1);
    EXPECT_EQ(animator->setAnimationClip("jump"), -1);
    EXPECT_EQ(animator->getAnimationClipIndex("idle"), 0);
    EXPECT_EQ(timeline->calls, (std::vector<std::string>{"setClip:1", "setClipByName:run", "setClipByName:jump"}));

    // Without a timeline there is nothing to choose from.
    animator->setTimelineCtrl(nullptr);
    animator->setAnimationClip(0);
    EXPECT_EQ(animator->setAnimationClip("idle"), -1);
    EXPECT_EQ(animator->getAnimationClipIndex("idle"), -1);
    animator->drop();
}

// --- rotation animator ------------------------------------------------------------------------------------------

// Engine time from a virtual clock, starting at 0.
class RotationAnimatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::setSystemClock(&clock);
        os::Timer::initTimer();
        os::Timer::setSpeed(1.0f);
        os::Timer::setTime(0);
        node = new (EMH_DEFAULT) CTestNode("spinner");
    }

    void TearDown() override
    {
        node->drop();
        platform::setSystemClock(nullptr);
    }

    void pass(u32 ms)
    {
        clock.advance(ms);
        os::Timer::tick();
    }

    platform::CVirtualClock clock;
    CTestNode* node = nullptr;
};

TEST_F(RotationAnimatorTest, TurnsAtItsRateOverEngineTime)
{
    const vector3df up(0.0f, 1.0f, 0.0f);
    const f32 ratePer10Ms = 0.01f;
    CSceneNodeAnimatorRotation* animator =
        new (EMH_DEFAULT) CSceneNodeAnimatorRotation(os::Timer::getTime(), turnAbout(up, ratePer10Ms));
    node->addAnimator(animator);
    animator->drop();

    // Uneven frames add up to the same turn as one long one.
    u32 elapsed = 0;
    for (u32 frame : {16u, 33u, 7u, 250u, 694u})
    {
        pass(frame);
        elapsed += frame;
        node->OnAnimate(os::Timer::getTime());
        expectQuaternionNear(node->getRotation(), turnAbout(up, ratePer10Ms * static_cast<f32>(elapsed) / 10.0f));
        EXPECT_NEAR(node->getRotation().getLengthSQ(), 1.0f, 1e-5f);
    }
    EXPECT_EQ(elapsed, 1000u);
    // The node's matrix follows within the same pass: one radian about y.
    vector3df x(1.0f, 0.0f, 0.0f);
    node->getAbsoluteTransformation().rotateVect(x);
    EXPECT_NEAR(std::fabs(x.Z), std::sin(1.0f), 1e-4f);
    EXPECT_NEAR(x.X, std::cos(1.0f), 1e-4f);
}

TEST_F(RotationAnimatorTest, TurnsATiltedNodeAboutItsOwnAxis)
{
    const quaternion tilt = turnAbout(vector3df(1.0f, 0.0f, 0.0f), 0.6f);
    node->setRotation(tilt);
    const quaternion rate = turnAbout(vector3df(0.0f, 1.0f, 0.0f), 0.02f);
    CSceneNodeAnimatorRotation* animator = new (EMH_DEFAULT) CSceneNodeAnimatorRotation(0, rate);
    animator->animateNode(node, 500); // 50 steps: one radian
    expectQuaternionNear(node->getRotation(), tilt * turnAbout(vector3df(0.0f, 1.0f, 0.0f), 1.0f));
    animator->drop();
}

TEST_F(RotationAnimatorTest, TheSameTimeTwiceChangesTheNodeOnce)
{
    CSceneNodeAnimatorRotation* animator =
        new (EMH_DEFAULT) CSceneNodeAnimatorRotation(100, turnAbout(vector3df(0.0f, 0.0f, 1.0f), 0.1f));
    animator->animateNode(node, 150);
    const quaternion once = node->getRotation();
    EXPECT_NE(node->getStateFlags() & ISceneNode::ESNS_ROTATION_CHANGED, 0u);
    node->getRelativeTransformation(); // clears the changed bits
    animator->animateNode(node, 150);
    EXPECT_EQ(node->getRotation(), once);
    EXPECT_EQ(node->getStateFlags() & ISceneNode::ESNS_ROTATION_CHANGED, 0u);
    EXPECT_EQ(animator->getStartTime(), 150u);

    // No node: nothing, not even the clock.
    animator->animateNode(nullptr, 400);
    EXPECT_EQ(animator->getStartTime(), 150u);
    animator->drop();
}

TEST_F(RotationAnimatorTest, ElapsedTimeWrapsWithTheMillisecondClock)
{
    const vector3df axis(0.0f, 0.0f, 1.0f);
    CSceneNodeAnimatorRotation* animator =
        new (EMH_DEFAULT) CSceneNodeAnimatorRotation(0xFFFFFFF6u, turnAbout(axis, 0.1f));
    animator->animateNode(node, 10); // 20 ms across the wrap: two steps
    expectQuaternionNear(node->getRotation(), turnAbout(axis, 0.2f));
    EXPECT_EQ(animator->getStartTime(), 10u);
    animator->drop();
}

TEST_F(RotationAnimatorTest, CloneAttributesAndType)
{
    const quaternion rate = turnAbout(vector3df(1.0f, 0.0f, 0.0f), 0.05f);
    CSceneNodeAnimatorRotation* animator = new (EMH_DEFAULT) CSceneNodeAnimatorRotation(1234, rate);
    animator->setTimelineCtrl(new (EMH_DEFAULT) CTestTimeline());
    animator->getTimelineCtrl()->drop();
    EXPECT_EQ(animator->getType(), ESNAT_ROTATION);

    auto* copy = static_cast<CSceneNodeAnimatorRotation*>(animator->createClone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getReferenceCount(), 1);
    EXPECT_EQ(copy->getRotation(), rate);
    EXPECT_EQ(copy->getStartTime(), 1234u);
    EXPECT_EQ(copy->getTimelineCtrl(), nullptr);

    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    animator->serializeAttributes(attributes);
    ASSERT_EQ(attributes->getAttributeCount(), 1u);
    EXPECT_STREQ(attributes->getAttributeTypeString("Rotation"), "quaternion");
    CSceneNodeAnimatorRotation* read = new (EMH_DEFAULT) CSceneNodeAnimatorRotation(7, quaternion());
    read->deserializeAttributes(attributes);
    EXPECT_EQ(read->getRotation(), rate);
    EXPECT_EQ(read->getStartTime(), 7u);

    read->drop();
    attributes->drop();
    copy->drop();
    animator->drop();
}

} // namespace
