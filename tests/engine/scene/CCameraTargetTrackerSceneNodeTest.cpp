// The tracking camera: it copies its node's position into its target while the camera pass draws, so the view
// follows one frame later, and it keeps the node alive.
#include "engine/scene/CCameraTargetTrackerSceneNode.h"

#include <gtest/gtest.h>

#include "engine/scene/CEmptySceneNode.h"
#include "engine/scene/CSceneManager.h"
#include "tests/engine/scene/SceneManagerTestDoubles.h"

#include <cmath>

namespace
{

using namespace irr;
using namespace irr::scene;
using irr::core::vector3df;
using irr::test::CQueuedNode;
using irr::test::CRecordingDriver;

class TargetTrackerTest : public irr::test::CSceneManagerFixture
{
protected:
    //! A tracker added under the root and made the active camera, as the scene manager's add operation does.
    CCameraTargetTrackerSceneNode* addTracker(const vector3df& position, const ISceneNode* target)
    {
        CCameraTargetTrackerSceneNode* tracker = new (EMH_DEFAULT) CCameraTargetTrackerSceneNode(3, position, target);
        smgr->getRootSceneNode()->addChild(tracker);
        tracker->drop();
        smgr->setActiveCamera(tracker);
        return tracker;
    }

    void frame()
    {
        smgr->update(0.0f, false);
        smgr->drawAll();
    }

    //! The x component of the view direction the view matrix was built with.
    static f32 viewDirectionX(const ICameraSceneNode* camera) { return camera->getViewMatrix()[2]; }

};

TEST_F(TargetTrackerTest, WithoutANodeItIsAPlainCameraLookingAtZ100)
{
    CCameraTargetTrackerSceneNode* tracker = addTracker(vector3df(1.0f, 2.0f, 3.0f), nullptr);
    EXPECT_EQ(tracker->getType(), ESNT_CAMERA_TARGET_TRACKER);
    EXPECT_EQ(static_cast<u32>(tracker->getType()), 0x546D6163u);
    EXPECT_EQ(tracker->getID(), 3);
    EXPECT_EQ(tracker->getTargetNode(), nullptr);
    EXPECT_EQ(tracker->getTarget(), vector3df(0.0f, 0.0f, 100.0f));

    frame();
    EXPECT_EQ(tracker->getTarget(), vector3df(0.0f, 0.0f, 100.0f));
    ASSERT_EQ(driver->transforms.size(), 2u) << "it still draws as a camera";
    EXPECT_EQ(driver->transforms[1].Matrix, tracker->getViewMatrix());

    tracker->setTarget(vector3df(1.0f, 2.0f, -10.0f));
    frame();
    EXPECT_EQ(tracker->getViewMatrix()[10], -1.0f) << "looking along -z now";
}

TEST_F(TargetTrackerTest, FollowsItsNodeInTheTargetAtOnceAndInTheViewOneFrameLater)
{
    CEmptySceneNode* tracked = new (EMH_DEFAULT) CEmptySceneNode(8);
    tracked->setPosition(vector3df(10.0f, 0.0f, 50.0f));
    smgr->getRootSceneNode()->addChild(tracked);
    tracked->drop();
    CCameraTargetTrackerSceneNode* tracker = addTracker(vector3df(), tracked);
    EXPECT_EQ(tracker->getTargetNode(), tracked);
    const CCameraTargetTrackerSceneNode* constTracker = tracker;
    EXPECT_EQ(constTracker->getTargetNode(), tracked);

    frame();
    EXPECT_EQ(tracker->getTarget(), vector3df(10.0f, 0.0f, 50.0f));
    EXPECT_EQ(viewDirectionX(tracker), 0.0f) << "this frame's view still looked at (0, 0, 100)";

    frame();
    EXPECT_NEAR(viewDirectionX(tracker), 10.0f / std::sqrt(2600.0f), 0.00001f);

    tracked->setPosition(vector3df(-20.0f, 0.0f, 50.0f));
    frame();
    EXPECT_EQ(tracker->getTarget(), vector3df(-20.0f, 0.0f, 50.0f));
    EXPECT_NEAR(viewDirectionX(tracker), 10.0f / std::sqrt(2600.0f), 0.00001f);
    frame();
    EXPECT_NEAR(viewDirectionX(tracker), -20.0f / std::sqrt(2900.0f), 0.00001f);
    EXPECT_EQ(tracker->getRotation(), core::quaternion()) << "the node's own rotation is left alone";
}

TEST_F(TargetTrackerTest, DrawingRenewsTheCamerasOwnPosition)
{
    CEmptySceneNode* tracked = new (EMH_DEFAULT) CEmptySceneNode(8);
    smgr->getRootSceneNode()->addChild(tracked);
    tracked->drop();
    CCameraTargetTrackerSceneNode* tracker = addTracker(vector3df(), tracked);
    tracker->setPosition(vector3df(0.0f, 0.0f, -40.0f));
    smgr->drawAll(); // no animation pass in between
    EXPECT_EQ(tracker->getAbsolutePosition(), vector3df(0.0f, 0.0f, -40.0f));
}

TEST(TargetTrackerLifetimeTest, HoldsTheTrackedNodeUntilItIsDestroyed)
{
    bool destroyed = false;
    CQueuedNode* tracked = new (EMH_DEFAULT) CQueuedNode("tracked", nullptr, ESNRP_SOLID);
    tracked->destroyed = &destroyed;
    CCameraTargetTrackerSceneNode* tracker = new (EMH_DEFAULT) CCameraTargetTrackerSceneNode(-1, vector3df(), tracked);
    EXPECT_EQ(tracked->getReferenceCount(), 2);
    tracked->drop();
    EXPECT_FALSE(destroyed);
    tracker->drop();
    EXPECT_TRUE(destroyed);
}

} // namespace
