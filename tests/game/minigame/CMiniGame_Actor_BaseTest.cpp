// The mini-games' model: the control bits with their priorities, clips that end and a new clip clearing the end,
// a model without clips, the node turned and placed, and the bonus list owning its items.
#include "tests/game/minigame/MiniGameFixture.h"

#include "game/minigame/CMiniGame_Actor_Base.h"
#include "game/minigame/CMiniGame_BonusEmitter.h"

#include "engine/core/quaternion.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>
#include <initializer_list>
#include <set>

namespace
{
// Checks how the mini-games' actor turns pad keys into control bits, plays a model's clips through
// the scene, and owns the scene node it loads, and that the bonus list deletes what it is given.
// The actor tests start the game without a session, load a model under the scene root and then
// step the game clock and the scene together by 31 ms. A clip's end is seen through the actor
// after those scene steps, so the clock must advance before each update. The key bits and the
// bonus list are tested with no game running. Ownership is proved by counts: the root's children
// for nodes, destructor calls for bonus items.
class CMiniGame_Actor_BaseTest : public MiniGameFixture
{
protected:
    irr::scene::ISceneNode* root() { return CIrrDevice::GetSceneManager()->getRootSceneNode(); }
    //! Steps the scene (and with it the model's clip) until the clip ends; the frames it took, or -1.
    int runUntilEnd(CMiniGame_Actor_Base& actor, int limit)
    {
        for (int i = 1; i <= limit; ++i)
        {
            advanceClock(31);
            // The actor's own Update is not called here, so the end that IsAnimationEnd reports
            // comes from the scene stepping the clip.
            CIrrDevice::GetSceneManager()->update(31.0f, false);
            if (actor.IsAnimationEnd())
                return i;
        }
        return -1;
    }
};

//! A bonus item that counts its deletion.
struct SCountedBonus : CMiniGame_BonusEmitter::SBonus
{
    // Keeps a reference, so the counter must outlive every item and the emitter that holds them.
    explicit SCountedBonus(int& deleted) : m_deleted(deleted) {}
    ~SCountedBonus() override { ++m_deleted; }
    int& m_deleted;
};
} // namespace

TEST(CMiniGame_ActorControl, OppositeKeysGiveTheFirstOneOnly)
{
    struct SCase
    {
        std::initializer_list<int> Keys;
        int Bits;
    };
    // Keys 11 and 12 exclude each other, as do 10 and 13, and the first of each pair wins; the
    // other keys add up freely. Keys 4 and 8 share bit 128, so holding both still gives 128. With
    // every mapped key down, bits 2 and 8 drop out and 245 remains.
    const SCase cases[] = {
        {{}, 0},
        {{11}, 1},
        {{12}, 2},
        {{11, 12}, 1},
        {{10}, 4},
        {{13}, 8},
        {{10, 13}, 4},
        {{12, 13}, 2 | 8},
        {{1}, 16},
        {{2}, 32},
        {{3}, 64},
        {{8}, 128},
        {{4}, 128},
        {{4, 8}, 128},
        {{0, 5, 6, 7, 9, 14, 25}, 0},
        {{1, 2, 3, 4, 8, 10, 11, 12, 13}, 1 | 4 | 16 | 32 | 64 | 128},
    };
    for (const SCase& c : cases)
    {
        const std::set<int> down(c.Keys);
        // The key state comes in as a callback, so a plain set stands in for the pad.
        EXPECT_EQ(CMiniGame_Actor_Base::ControlBits([&down](int key) { return down.count(key) != 0; }), c.Bits)
            << "keys " << ::testing::PrintToString(down);
    }
}

TEST_F(CMiniGame_Actor_BaseTest, ControlInfoReadsThePadAndKeepsThePreviousFrame)
{
    startWithoutSession();
    CMiniGame_Actor_Base actor;
    keyDown(11);
    keyDown(12);
    keyDown(13);
    // A non-zero start value shows both halves of the step: it moves to the old field and the
    // current one is cleared.
    actor.m_nKeyExtra = 5;
    actor.UpdateControlInfo();
    // Key 12 is down too, but key 11 hides its bit, which leaves 1 and 8.
    EXPECT_EQ(actor.m_nKeyHold, 1 | 8);
    EXPECT_EQ(actor.m_nKeyPress, 1 | 8);
    EXPECT_EQ(actor.m_nKeyHoldOld, 0);
    EXPECT_EQ(actor.m_nKeyPressOld, 0);
    EXPECT_EQ(actor.m_nKeyExtraOld, 5);
    EXPECT_EQ(actor.m_nKeyExtra, 0);

    // A frame later the keys are still held but no longer new.
    padStep();
    padStep();
    actor.UpdateControlInfo();
    EXPECT_EQ(actor.m_nKeyHold, 1 | 8);
    EXPECT_EQ(actor.m_nKeyPress, 0);
    EXPECT_EQ(actor.m_nKeyHoldOld, 1 | 8);
    EXPECT_EQ(actor.m_nKeyPressOld, 1 | 8);
    EXPECT_EQ(actor.m_nKeyExtraOld, 0);

    // Key 11 goes up: key 12, held all along, now counts.
    keyUp(11);
    padStep();
    actor.UpdateControlInfo();
    EXPECT_EQ(actor.m_nKeyHold, 2 | 8);
    EXPECT_EQ(actor.m_nKeyHoldOld, 1 | 8);
}

TEST_F(CMiniGame_Actor_BaseTest, AClipEndsAndANewClipClearsTheEnd)
{
    startWithoutSession();
    CMiniGame_Actor_Base actor;
    ASSERT_TRUE(actor.LoadModel("Actors/coin.bdae"));
    ASSERT_NE(actor.m_pNode, nullptr);
    ASSERT_NE(actor.m_pTimeline, nullptr);
    EXPECT_EQ(actor.m_pNode->getParent(), root());
    EXPECT_EQ(actor.m_pNode->getAnimators().size(), 1u) << "the clip's animator is on the node once";

    actor.SetCurrentAnimation(1, false); // 600 ms, once
    EXPECT_EQ(actor.GetCurrentAnimation(), 1);
    EXPECT_EQ(actor.m_bAnimLoop, 0);
    EXPECT_EQ(actor.m_pTimeline->getCurrentClipIndex(), 1);
    EXPECT_FALSE(actor.IsAnimationEnd());
    const int frames = runUntilEnd(actor, 100);
    // The helper gives -1 when the clip never ends, so this must hold before the count is used as
    // a duration.
    ASSERT_GT(frames, 0) << "a clip played once ends";
    // The end may come up to one frame early: 19 frames make 589 ms and pass the bound of 569, 18
    // make 558 and fail.
    EXPECT_GE(frames * 31, 600 - 31);

    actor.m_fFrameTime = 0;
    actor.Update(31.9f);
    actor.UpdateAnim();
    actor.UpdateAnim();
    // Each UpdateAnim adds the frame time cut to whole milliseconds: 31.9 counts as 31, twice
    // gives 62. Keeping the fractions would give 63.
    EXPECT_EQ(actor.m_nAnimTime, 62);

    actor.SetCurrentAnimation(0, true);
    EXPECT_FALSE(actor.IsAnimationEnd()) << "the new clip has not ended";
    // The time stood at 62 before the call, so zero proves that starting a clip resets it.
    EXPECT_EQ(actor.m_nAnimTime, 0);
    EXPECT_EQ(actor.m_bAnimLoop, 1);
    EXPECT_EQ(actor.m_pTimeline->getCurrentClipIndex(), 0);
}

TEST_F(CMiniGame_Actor_BaseTest, AModelWithoutClipsOnlyStoresTheClip)
{
    startWithoutSession();
    CMiniGame_Actor_Base actor;
    ASSERT_TRUE(actor.LoadModel("Actors/mirror.bdae")); // a mirror: a mesh and no clips
    ASSERT_NE(actor.m_pNode, nullptr);
    ASSERT_EQ(actor.m_pTimeline, nullptr);
    // A non-zero time, so that a reset would show.
    actor.m_nAnimTime = 40;
    actor.SetCurrentAnimation(3, true);
    EXPECT_EQ(actor.GetCurrentAnimation(), 3);
    EXPECT_EQ(actor.m_bAnimLoop, 1);
    EXPECT_EQ(actor.m_nAnimTime, 40) << "nothing started, nothing reset";
    // The flag is set by hand to show that a missing timeline outweighs it.
    actor.m_bAnimEnd = 1;
    EXPECT_FALSE(actor.IsAnimationEnd()) << "without a timeline no clip ever ends";
}

TEST_F(CMiniGame_Actor_BaseTest, AMissingModelLeavesNoNode)
{
    startWithoutSession();
    CMiniGame_Actor_Base actor;
    // Counted before both failed loads, so a node left behind by either would show.
    const size_t children = root()->getChildren().size();
    EXPECT_FALSE(actor.LoadModel("Actors/no_such_model.bdae"));
    EXPECT_EQ(actor.m_pNode, nullptr);
    EXPECT_EQ(actor.m_pTimeline, nullptr);
    EXPECT_EQ(CMiniGame_Actor_Base::LoadStaticModel("Actors/no_such_model.bdae"), nullptr);
    EXPECT_EQ(root()->getChildren().size(), children);
    // With neither node nor timeline, these calls must do nothing rather than follow a null
    // pointer.
    actor.SetCurrentAnimation(2, false);
    actor.UpdateRotateAndPosition();
    EXPECT_FALSE(actor.IsAnimationEnd());
}

TEST_F(CMiniGame_Actor_BaseTest, TheNodeIsTurnedAndPlacedAndLeavesTheSceneWithTheActor)
{
    startWithoutSession();
    const size_t children = root()->getChildren().size();
    {
        CMiniGame_Actor_Base actor;
        ASSERT_TRUE(actor.LoadModel("Actors/crate.bdae"));
        EXPECT_EQ(root()->getChildren().size(), children + 1);
        // A full turn is 65536 units. The quaternion holds half the angle, so 90 degrees about Y
        // gives sin and cos of 45 degrees, about 0.707 each.
        actor.m_nFace = 16384; // a quarter turn
        actor.m_vPos = irr::core::vector3df(10, 20, -30);
        actor.UpdateRotateAndPosition();
        const irr::core::quaternion q = actor.m_pNode->getRotation();
        EXPECT_NEAR(q.X, 0.0f, 1e-6f);
        EXPECT_NEAR(q.Y, std::sin(M_PI / 4), 1e-6f);
        EXPECT_NEAR(q.Z, 0.0f, 1e-6f);
        EXPECT_NEAR(q.W, std::cos(M_PI / 4), 1e-6f);
        EXPECT_EQ(actor.m_pNode->getPosition(), irr::core::vector3df(10, 20, -30));
    }
    EXPECT_EQ(root()->getChildren().size(), children);

    irr::scene::ISceneNode* stand = CMiniGame_Actor_Base::LoadStaticModel("Actors/crate.bdae");
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->getParent(), root());
    // No actor owns a static model, so its holder must release it; the call takes the node out of
    // the scene and nulls the holder's pointer.
    CMiniGame_Actor_Base::ReleaseNode(stand);
    EXPECT_EQ(stand, nullptr);
    EXPECT_EQ(root()->getChildren().size(), children);
}

TEST(CMiniGame_BonusEmitter, OwnsItsItems)
{
    int deleted = 0;
    {
        CMiniGame_BonusEmitter emitter;
        emitter.Add(new SCountedBonus(deleted));
        emitter.Add(new SCountedBonus(deleted));
        // A null item is ignored and not counted.
        emitter.Add(nullptr);
        EXPECT_EQ(emitter.GetCount(), 2);
        emitter.Initialize();
        EXPECT_EQ(emitter.GetCount(), 0);
        EXPECT_EQ(deleted, 2);
        // The emptied list takes items again; this one is left for the emitter's destructor, which
        // brings the deletions to 3.
        emitter.Add(new SCountedBonus(deleted));
    }
    EXPECT_EQ(deleted, 3);
}
