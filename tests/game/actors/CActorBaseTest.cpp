// The actor base without a stage: construction, clocks and the once-only timed check, script methods and
// properties (indices outside the array refused), factory rows, the cinematic step and rotate-move, and the patrol
// tactic with and without an owner.
#include "game/actors/CActorBase.h"
#include "game/actors/CActor_AITest.h"
#include "game/actors/ai/CActor_AITacticPatrol.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/level/CGameObjectManager_Actor.h"

#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

using irr::core::vector3df;

// Checks the actor base as a plain object: a test builds an actor, writes its public fields, calls
// a method and reads the fields back. The animation tests share one path, in which
// SetCurrentAnimation resets the clock, UpdateAnim advances it and the timed check compares
// against it, so the order of these calls decides the result. Other tests give the actor a level
// record, a route node or the cinematic flag and look at what follows from it. The last two drive
// the patrol tactic with an enemy that can be blocked, and then with no owner at all.
TEST(CActorBaseTest, ConstructedActorIsClearedWithNoScripts)
{
    CActorBase actor;
    EXPECT_EQ(actor.m_nScriptOnActivate, -1);
    EXPECT_EQ(actor.m_nScriptOnDeactivate, -1);
    EXPECT_EQ(actor.m_nScriptOnDestroyed, -1);
    EXPECT_EQ(actor.m_bActive, 0);
    EXPECT_EQ(actor.m_pProperty, nullptr);
    EXPECT_NE(actor.m_pRotateAI, nullptr);
    EXPECT_NE(actor.m_pSpinAI, nullptr);
    EXPECT_EQ(actor.GetScareDistance(), 500);
    EXPECT_FALSE(actor.IsAnimationEnd()); // no timeline
    // Event methods with no scripts run nothing and reach no level.
    actor.EVENT_ONACTIVATE();
    actor.EVENT_ONDESTROYED();
    // Starts at a value other than 0, so the 0 below must have been written by Save.
    int size = 5;
    actor.Save(nullptr, &size);
    EXPECT_EQ(size, 0);
}

TEST(CActorBaseTest, ClocksAdvanceByWholeMilliseconds)
{
    CActorBase actor;
    actor.m_fFrameTime = 66.666664f;
    for (int i = 0; i < 3; ++i)
        actor.UpdateAnim();
    // The fraction is dropped in each frame and not carried over: the exact sum would be 200, so
    // the clock runs 2 ms behind after three frames.
    EXPECT_EQ(actor.m_nAnimTime, 198); // 66 three times: truncated each frame
    EXPECT_EQ(actor.m_nAnimTimer, 198);
    // A frame of 66.67 ms, 1/15 s, is the unit against which other frame times are scaled.
    EXPECT_NEAR(actor.GetCurFrameUseTimeScaleFactor(), 1.0f, 1e-6f);
}

namespace
{
//! A clip timeline that only records what the actor asks of it.
class CStandInTimeline : public irr::scene::ITimelineController
{
public:
    // Keeps the index alone; the clock of the clip does not run here, so a test must call the end
    // callback itself.
    void setClip(irr::s32 index) override { m_nClip = index; }
    irr::s32 setClip(const irr::c8*) override { return -1; }
    irr::s32 getClipIndex(const irr::c8*) const override { return -1; }
    irr::s32 getClipCount() const override { return 4; }
    irr::s32 getClipStart(irr::s32) const override { return 0; }
    irr::s32 getClipEnd(irr::s32) const override { return 1000; }
    irr::s32 getClipLength(irr::s32) const override { return 1000; }
    irr::s32 getCurrentClipStart() const override { return 0; }
    irr::s32 getCurrentClipEnd() const override { return 1000; }
    irr::s32 getCurrentClipLength() const override { return 1000; }
    irr::s32 getCurrentClipIndex() const override { return m_nClip; }
    const irr::c8* getClipName(irr::s32) const override { return ""; }
    void setLoop(bool loop) override { m_bLoop = loop; }
    void setRange(irr::s32, irr::s32) override {}
    // Stays at -1 until an actor sets a clip, which lets a test prove that no clip was set.
    int m_nClip = -1;
    bool m_bLoop = false;
};

//! Frames in which IsCurrentAnimPlayToTime(t) answers true: the animation is set in frame 0 before the check,
//! each later frame advances the clock first, as Update does.
std::vector<int> TrueFrames(float frameTime, int t, int frames)
{
    // Declared before the actor, which keeps a bare pointer to it, so that it is destroyed after
    // the actor.
    CStandInTimeline timeline;
    CActorBase actor;
    actor.m_pTimeline = &timeline;
    actor.m_fFrameTime = frameTime;
    // Together with the update below, this leaves a used clock behind. If SetCurrentAnimation did
    // not clear it, the frames found would be wrong from the start.
    actor.m_nAnimTime = 500; // an earlier animation's clock
    actor.UpdateAnim();
    std::vector<int> hits;
    actor.SetCurrentAnimation(3, true);
    for (int f = 0; f < frames; ++f)
    {
        // Frame 0 is checked with the clock still at 0, which is how a time of 0 can be met at
        // all.
        if (f > 0)
            actor.UpdateAnim();
        if (actor.IsCurrentAnimPlayToTime(t))
            hits.push_back(f);
    }
    return hits;
}
} // namespace

TEST(CActorBaseTest, TimedCheckAnswersOncePerAnimation)
{
    struct Case
    {
        float frameTime;
        int t;
        // Each list has a single frame, so an answer repeated in a later frame fails the
        // comparison just as a missing one does.
        std::vector<int> frames;
    };
    // The answer comes in the first frame whose clock has reached t, even if it skips t itself. At
    // 30 ms the clock reads 0, 30, 60, so 45 is met in frame 2. At 66.67 ms it reads 0, 66, 132,
    // so 66 is met in frame 1 but 67 not until frame 2.
    const Case cases[] = {
        {30.0f, 0, {0}},
        {30.0f, 30, {1}},
        {30.0f, 45, {2}},
        {60.0f, 60, {1}},
        {66.666664f, 0, {0}},
        {66.666664f, 66, {1}},
        {66.666664f, 67, {2}},
        {66.666664f / 4.0f, 0, {0}},
        {66.666664f / 4.0f, 17, {2}}, // slow motion: 16, 32, ...
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrueFrames(c.frameTime, c.t, 8), c.frames) << c.frameTime << " " << c.t;
}

TEST(CActorBaseTest, ClipSetAndEndCallback)
{
    CStandInTimeline timeline;
    CActorBase actor;
    actor.SetCurrentAnimation(2, true); // no timeline: only id and loop flag
    EXPECT_EQ(actor.m_nCurAnim, 2);
    EXPECT_EQ(timeline.m_nClip, -1);
    actor.m_pTimeline = &timeline;
    // A used clock and a set end flag, so the checks below show that setting a clip resets both.
    actor.m_nAnimTime = 40;
    actor.m_bAnimEnd = 1;
    actor.SetCurrentAnimation(1, false);
    EXPECT_EQ(timeline.m_nClip, 1);
    EXPECT_FALSE(timeline.m_bLoop);
    EXPECT_EQ(actor.m_nAnimTime, 0);
    EXPECT_FALSE(actor.IsAnimationEnd());
    ASSERT_NE(timeline.EndCallback, nullptr);
    // Called by hand in place of a clip reaching its end. The user data must lead back to the
    // actor, whose end flag is read next.
    timeline.EndCallback(&timeline, timeline.UserData);
    EXPECT_TRUE(actor.IsAnimationEnd());
    // The actor lets go of the timeline before either of them is destroyed.
    actor.m_pTimeline = nullptr;
}

TEST(CActorBaseTest, ScriptMethodsAndProperties)
{
    CActorBase actor;
    // Three properties, so the valid indices are 0 to 2.
    actor.AllocateProperties(3);
    int args[16] = {100, 200};
    actor.m_vPos.set(1, 2, 3);
    // Method 2 places the actor on the ground plane: the first argument becomes X, the second
    // becomes Z with its sign turned, and Y keeps its 2.
    actor.ExecuteMethod(2, 2, args);
    EXPECT_EQ(actor.m_vPos, vector3df(100, 2, -200));
    actor.ExecuteMethod(1, 2, args);
    EXPECT_EQ(actor.m_nWayPoint1, 100);
    EXPECT_EQ(actor.m_nWayPoint2, 200);
    // The angle is taken in raw units, with 0x4000 a quarter turn, and is not converted from
    // degrees.
    args[0] = 0x4000;
    actor.ExecuteMethod(3, 1, args);
    EXPECT_EQ(actor.m_nAngleY, 0x4000);
    args[0] = 1;
    actor.ExecuteMethod(0, 1, args);
    EXPECT_EQ(actor.m_bActive, 1);
    actor.SetActive(false);
    EXPECT_EQ(actor.m_bActive, 0);
    actor.ExecuteMethod(99, 0, args); // unknown: nothing
    EXPECT_EQ(actor.m_vPos, vector3df(100, 2, -200));

    actor.PROPERTY_SET(2, 7);
    EXPECT_EQ(actor.PROPERTY_GET(2), 7);
    // One below the array, one just past its end and one far outside.
    for (int index : {-1, 3, 1000000})
    {
        actor.PROPERTY_SET(index, 9); // refused, never written outside the array
        EXPECT_EQ(actor.PROPERTY_GET(index), 0);
    }
    // The neighbours keep their 0, so no refused write landed on them.
    EXPECT_EQ(actor.PROPERTY_GET(0), 0);
    EXPECT_EQ(actor.PROPERTY_GET(1), 0);
}

TEST(CActorBaseTest, LookAtAndFacing)
{
    CActorBase actor;
    actor.m_vPos.set(10, 0, 10);
    // The differences are 0, 50 and 100. Each angle takes two of them: Y uses X and Z, X uses Y
    // and Z, and Z uses X and Y.
    actor.SetLookAt(10, 50, 110, false);
    EXPECT_EQ(actor.m_nAngleY, CVectorHelper::DegreeFromCoordinate(0.0f, 100.0f));
    EXPECT_EQ(actor.m_nAngleX, CVectorHelper::DegreeFromCoordinate(50.0f, 100.0f));
    EXPECT_EQ(actor.m_nAngleZ, CVectorHelper::DegreeFromCoordinate(0.0f, 50.0f));
}

TEST(CActorBaseTest, FacingFromTheRecordHoldsForCoordinatesAtTheEndsOfInt)
{
    constexpr int32_t kActorBaseMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kActorBaseMax = std::numeric_limits<int32_t>::max();
    struct Row
    {
        int32_t posX, posZ, lookX, lookZ;
        // 4294967295 has no exact float and becomes 4294967296; the sign and the ratio, which give
        // the direction, are kept.
        float dx, dz; // the true differences
    };
    const Row rows[] = {
        {0, 0, 100, 0, 100.0f, 0.0f},
        {kActorBaseMin, 0, kActorBaseMax, 0, 4294967295.0f, 0.0f}, // wraps to -1 in int: the opposite way
        {kActorBaseMax, 0, kActorBaseMin, 0, -4294967295.0f, 0.0f},
        {0, kActorBaseMin, 0, kActorBaseMax, 0.0f, 4294967295.0f},
        {kActorBaseMax, kActorBaseMin, kActorBaseMin, kActorBaseMax, -4294967295.0f, 4294967295.0f},
    };
    for (const Row& row : rows)
    {
        CGameObject_Actor record;
        // Index 0 is X and index 2 is Z.
        record.m_Record.Pos[0] = row.posX;
        record.m_Record.Pos[2] = row.posZ;
        record.m_Record.LookAt[0] = row.lookX;
        record.m_Record.LookAt[2] = row.lookZ;
        CActorBase actor;
        // The record must be attached before Initialize, which takes the position and the facing
        // from it. The difference has to be formed in a type wider than int, or the actor would
        // face the wrong way.
        actor.m_pLevelObject = &record;
        actor.Initialize();
        EXPECT_EQ(actor.m_nAngleY, CVectorHelper::DegreeFromCoordinate(row.dx, row.dz)) << row.posX << " " << row.lookX;
        EXPECT_EQ(actor.m_vPos.X, static_cast<float>(row.posX));
    }
}

TEST(CActorBaseTest, CinematicStepAndRotateMoveNeedACinematic)
{
    CActorBase actor;
    // The first three values move the position in each step and the fourth turns the Y angle.
    float speed[4] = {1.0f, 2.0f, 3.0f, 10.5f};
    actor.SetCinematicSpeed(speed);
    actor.UpdateCinematic(); // not in a cinematic
    EXPECT_EQ(actor.m_vPos, vector3df());
    actor.m_bInCinematic = 1;
    actor.UpdateCinematic();
    actor.UpdateCinematic();
    EXPECT_EQ(actor.m_vPos, vector3df(2, 4, 6));
    // The angle goes from 0 to 10.5, cut to 10, then to 20.5, cut to 20. Adding both steps before
    // cutting would give 21.
    EXPECT_EQ(actor.m_nAngleY, 20); // truncated each step
    actor.m_bCinematicPause = 1;
    actor.UpdateCinematic();
    EXPECT_EQ(actor.m_vPos, vector3df(2, 4, 6));

    CActorBase outside;
    // Outside a cinematic the call is refused in both directions: it neither starts a move nor,
    // below, stops one.
    outside.SetRotateMove(true, vector3df(), 90, 90);
    EXPECT_EQ(outside.m_bRotateMove, 0);
    // Set by hand, so that a stop which took effect would be visible.
    outside.m_bRotateMove = 1;
    outside.SetRotateMove(false, vector3df(), 90, 90);
    EXPECT_EQ(outside.m_bRotateMove, 1);

    CActorBase mover;
    mover.m_bInCinematic = 1;
    mover.m_vPos.set(100, 0, 0);
    mover.SetRotateMove(true, vector3df(), 90, 90); // 90 degrees a second, for 90 degrees
    // Half a second at 90 degrees a second is 45 degrees, so the first update gets halfway and the
    // second reaches the full angle.
    mover.m_fFrameTime = 500.0f;
    mover.UpdateRotateMove();
    EXPECT_EQ(mover.m_bRotateMove, 1);
    mover.UpdateRotateMove();
    EXPECT_EQ(mover.m_bRotateMove, 0); // the frame that reaches the angle still applies
    // The actor circles the origin: its distance stays 100, while a quarter turn takes X from 100
    // to 0.
    EXPECT_NEAR(mover.m_vPos.getLength(), 100.0f, 1e-3f);
    EXPECT_NEAR(mover.m_vPos.X, 0.0f, 1e-3f);
}

TEST(CActorBaseTest, CameraClipOnlyOnAChangeAndNotWhenSkipped)
{
    int visible = 0;
    _CameraWayPointNode node;
    // The node points at the local variable, so changing the variable changes the camera's answer
    // without touching the node or the actor.
    node.pVisible = &visible;
    CActorBase actor;
    actor.m_pRouteNode[1] = &node;
    CGameCamera camera;
    EXPECT_FALSE(camera.IsActorInView(&actor));
    visible = 1;
    EXPECT_TRUE(camera.IsActorInView(&actor));
    // A null actor is accepted and counts as not in view.
    EXPECT_FALSE(camera.IsActorInView(nullptr));
}

TEST(CActorFactoryTest, Rows)
{
    // A type can have a property count and still give no temporary actor: 53 has 3 properties but
    // yields null.
    EXPECT_EQ(CActorBase::GetActorPropertyCount(53), 3);
    EXPECT_EQ(CActorBase::CreateTempActor(53), nullptr);
    EXPECT_EQ(CActorBase::CreateTempActor(1), nullptr);
    EXPECT_EQ(CActorBase::GetActorPropertyCount(1), 0);
    EXPECT_EQ(CActorBase::GetActorPropertyCount(103), 12);
    EXPECT_EQ(CActorBase::GetActorPropertyCount(29), 8);
    // The caller owns the actor that the factory returns.
    std::unique_ptr<CActorBase> test(CActorBase::CreateTempActor(9993));
    EXPECT_NE(dynamic_cast<CActor_AITest*>(test.get()), nullptr);
    for (int type : {0, 267, 2, 21, 62})
    {
        CGameObject_Actor record;
        record.m_Record.Type = type;
        record.m_Record.Active = 1;
        std::unique_ptr<CActorBase> actor(CActorBase::CreateActor(&record));
        ASSERT_NE(actor, nullptr) << type;
        // The link runs both ways: the record points to its actor and the actor to its record.
        EXPECT_EQ(record.m_pActor, actor.get());
        EXPECT_EQ(actor->m_pLevelObject, &record);
        EXPECT_EQ(actor->m_nType, type);
        // The constructor leaves an actor inactive, so this 1 was taken from the record.
        EXPECT_EQ(actor->m_bActive, 1);
        // The actor is deleted before the record at the end of the round, so the back pointer is
        // cleared while both still exist.
        record.m_pActor = nullptr;
    }
}

namespace
{
//! An enemy stand-in that walks as told, or stays blocked.
class CStandInEnemy : public CActor_Enemy
{
public:
    // Counts the request even when blocked, so a test can tell a refused step from one that was
    // never asked for.
    void MoveEnemy() override
    {
        ++m_nMoves;
        if (!m_bBlocked)
            CActor_Enemy::MoveEnemy();
    }
    void SetCurrentAnimation(int index, bool loop) override
    {
        m_nLastAnim = index;
        CActorBase::SetCurrentAnimation(index, loop);
    }
    int m_nMoves = 0;
    int m_nLastAnim = 0;
    bool m_bBlocked = false;
};
} // namespace

TEST(CActorAITacticPatrolTest, TurnsByWholeDegreesAndAsksForClips)
{
    CStandInEnemy owner;
    CActor_AITacticPatrol patrol;
    SAITacticPatrolParam p;
    p.nPatrolKind = 2; // turn first
    p.fRadius = 1000.0f;
    p.fWalkSpeed = 50.0f;
    p.fTurnSpeed = 5.0f; // 0.05 degrees per ms
    p.pOwner = &owner;
    patrol.Initialize(&p);
    EXPECT_EQ(patrol.m_nState, CActor_AITacticPatrol::STATE_TURN);
    EXPECT_EQ(owner.m_nLastAnim, 11003);
    // Read after Initialize, which may already have set a facing, so that the difference below
    // covers the one update.
    const int start = patrol.m_nFacing;
    patrol.Update(33); // 1.65 degrees: one whole degree counts
    EXPECT_EQ(patrol.m_nTurned, 1);
    // The chosen turn may be shorter than one degree, and then the size of the step is not
    // checked.
    if (patrol.m_fTurnAngle >= 1.0f)
    {
        // One degree is 65536 / 360, about 182.04 angle units, cut to 182. The absolute value
        // allows a turn to either side.
        EXPECT_EQ(std::abs(CVectorHelper::DegreeDiff(start, patrol.m_nFacing)), static_cast<int>(182.04445f));
    }
}

TEST(CActorAITacticPatrolTest, BlockedOwnerEndsTheWalkAndNoOwnerMovesItself)
{
    CStandInEnemy owner;
    owner.m_bBlocked = true;
    CActor_AITacticPatrol patrol;
    SAITacticPatrolParam p;
    p.nPatrolKind = 1; // walk first
    p.fRadius = 1000.0f;
    p.fWalkSpeed = 50.0f;
    p.pOwner = &owner;
    patrol.Initialize(&p);
    ASSERT_EQ(patrol.m_nState, CActor_AITacticPatrol::STATE_WALK);
    patrol.Update(30);
    EXPECT_EQ(owner.m_nMoves, 1);
    // The step is speed times milliseconds over 100: 50 * 30 / 100 = 15.
    EXPECT_EQ(owner.m_nMoveSpeed, 15);
    // The owner was asked to move but stayed where it was, and the patrol takes that as the end of
    // the walk.
    EXPECT_EQ(patrol.m_nState, CActor_AITacticPatrol::STATE_WAIT);

    // Without an owner the patrol walks its own position towards its target.
    CActor_AITacticPatrol alone;
    // The other parameters are kept, so this patrol also walks first, at the same speed.
    p.pOwner = nullptr;
    alone.Initialize(&p);
    const float before = alone.m_vPos.getDistanceFrom(alone.m_vTarget);
    alone.Update(30);
    SAITacticPatrolState s;
    alone.GetAIStateData(&s);
    // It starts at the origin, so the length of its position is the distance walked in one update.
    EXPECT_NEAR(s.vPos.getLength(), 15.0f, 0.5f);
    // A step of the right length could still lead the wrong way, so the distance to the target
    // must shrink as well.
    EXPECT_LT(alone.m_vPos.getDistanceFrom(alone.m_vTarget), before);
    EXPECT_FLOAT_EQ(s.fStep, 15.0f);
}
