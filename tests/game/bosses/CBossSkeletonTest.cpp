// The part every boss holds: the smoothed turn, the state rows with their timers (kept across a hurt where a row
// says so), the part hits in table order, the pools that forget what went inactive and the typed records.
#include "game/bosses/CBossSkeleton.h"

#include "game/actors/CActorBase.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using irr::core::aabbox3df;
using irr::core::vector3df;

// The tests run a CBossSkeleton inside a small actor whose clip calls and state handlers do
// nothing but append a line to m_Calls. That one list therefore shows both what the skeleton
// called and in which order. Timers, frame counts, parts and pools are read back through the
// skeleton and pool directly, and each test builds its own objects, so no state carries over
// between tests.
class CSkeletonBoss : public CActorBase
{
public:
    CSkeletonBoss() : m_Skeleton(this) {}
    void SetCurrentAnimation(int index, bool loop) override
    {
        m_Calls.push_back("clip " + std::to_string(index) + (loop ? " loop" : " once"));
    }
    // Takes the same arguments as SetCurrentAnimation but logs a different text, so a test can
    // tell which of the two the skeleton called.
    void OwnClip(int index, bool /*loop*/) { m_Calls.push_back("own clip " + std::to_string(index)); }
    void EnterAttack() { m_Calls.push_back("enter attack"); }
    void StepAttack() { m_Calls.push_back("step attack"); }

    // Constructed before m_Calls because it is declared first, so nothing may log while the
    // skeleton is being constructed.
    CBossSkeleton m_Skeleton;
    std::vector<std::string> m_Calls;
};

enum
{
    IDLE = 0,
    ATTACK = 1,
    HURT = 2,
    RECOVER = 3,
};

SBossStateRow Row(int state, int clip, bool loop, unsigned timers, bool keep, SActorStateRow::Handler enter,
                  SActorStateRow::Handler step)
{
    SBossStateRow row;
    row.nState = state;
    row.nClip = clip;
    row.bLoop = loop;
    row.nResetTimers = timers;
    row.bKeepFromHurt = keep;
    row.pEnter = enter;
    row.pStep = step;
    return row;
}

// The fourth value is a bit mask of the timers reset on entry: 0x1 is timer 0, 0x2 is timer 1, 0x3
// both. HURT's 0x0 resets none, so an interrupted attack's time survives the hurt and the keep
// flag on ATTACK has something to keep.
const SBossStateRow ROWS[] = {
    Row(IDLE, 0, true, 0x1, false, nullptr, nullptr),
    Row(ATTACK, 5, false, 0x3, true, ACTOR_STATE_HANDLER(CSkeletonBoss, EnterAttack),
        ACTOR_STATE_HANDLER(CSkeletonBoss, StepAttack)),
    Row(HURT, 9, false, 0x0, false, nullptr, nullptr),
    Row(RECOVER, -1, false, 0x2, false, nullptr, nullptr),
};

TEST(BossSkeletonTest, TurnMovesByWholeStepsAndSnapsWithinOne)
{
    struct SCase
    {
        int facing, target;
        float f;
        int rate, expected;
    };
    // Angles wrap at 65536. From 65000 to 1000 the short way is 1536 upwards, more than one step
    // of 1000, so the result is 66000 & 0xFFFF = 464. From 0 to -5000 (60536) it goes down
    // instead, to 64536.
    const SCase cases[] = {
        {0, 5000, 1.0f, 1000, 1000},
        {0, 999, 1.0f, 1000, 999},       // within one step: the target
        {0, -5000 & 0xFFFF, 1.0f, 1000, (-1000) & 0xFFFF},
        {65000, 1000, 1.0f, 1000, (65000 + 1000) & 0xFFFF}, // the short way, across 0
        {0, 5000, 0.45f, 1000, 450},     // (int)(f x rate)
        {0, 1000, 1.0f, 600, 600},
        {100, 100, 1.0f, 500, 100},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CBossSkeleton::Turn(c.facing, c.target, c.f, c.rate), c.expected)
            << c.facing << " -> " << c.target << " f " << c.f << " rate " << c.rate;
}

TEST(BossSkeletonTest, RowsStartClipRunEntryAndResetTheirTimers)
{
    CSkeletonBoss boss;
    boss.m_Skeleton.SetStates(ROWS, 4, HURT);
    boss.m_Skeleton.EnterState(IDLE);
    // Each tick adds its argument to the timers whatever the current row's mask says, and counts
    // one frame: 60 + 60 = 120, two frames.
    boss.m_Skeleton.Tick(60.0f);
    boss.m_Skeleton.Tick(60.0f);
    EXPECT_FLOAT_EQ(boss.m_Skeleton.Timer(0), 120.0f);
    EXPECT_FLOAT_EQ(boss.m_Skeleton.Timer(1), 120.0f);
    EXPECT_EQ(boss.m_Skeleton.FramesInState(), 2);

    boss.m_Skeleton.EnterState(ATTACK);
    boss.m_Skeleton.StepState();
    // IDLE has no handlers and logs just its clip. For ATTACK the clip starts before the entry
    // handler, and the step handler waits for StepState.
    EXPECT_EQ(boss.m_Calls, (std::vector<std::string>{"clip 0 loop", "clip 5 once", "enter attack", "step attack"}));
    EXPECT_FLOAT_EQ(boss.m_Skeleton.Timer(0), 0.0f);
    EXPECT_FLOAT_EQ(boss.m_Skeleton.Timer(1), 0.0f);
    EXPECT_FLOAT_EQ(boss.m_Skeleton.Timer(2), 120.0f); // not in the row's mask
    EXPECT_EQ(boss.m_Skeleton.GetPreviousState(), IDLE);
    EXPECT_EQ(boss.m_Skeleton.FramesInState(), 0);
}

TEST(BossSkeletonTest, ARowThatKeepsTimersKeepsThemOnlyWhenComingFromTheHurt)
{
    CSkeletonBoss boss;
    boss.m_Skeleton.SetStates(ROWS, 4, HURT);
    boss.m_Skeleton.EnterState(ATTACK);
    boss.m_Skeleton.Tick(300.0f);
    // Entering the hurt leaves timer 0 at 300 but restarts the frame count, so the next tick gives
    // 400 and one frame.
    boss.m_Skeleton.EnterState(HURT);
    boss.m_Skeleton.Tick(100.0f);
    boss.m_Skeleton.EnterState(ATTACK); // back from the hurt: the attack's clock runs on
    EXPECT_FLOAT_EQ(boss.m_Skeleton.Timer(0), 400.0f);
    EXPECT_EQ(boss.m_Skeleton.FramesInState(), 1); // the hurt's own count, not restarted

    // Timer 0 is still 400 after this row, so the zero below can come from nothing but ATTACK's
    // own reset.
    boss.m_Skeleton.EnterState(RECOVER); // resets timer 1 only
    boss.m_Skeleton.EnterState(ATTACK);  // not from the hurt: reset
    EXPECT_FLOAT_EQ(boss.m_Skeleton.Timer(0), 0.0f);
}

TEST(BossSkeletonTest, AClipPlayerOfTheBossReplacesTheVirtualCallAndAStateWithoutRowIsStillEntered)
{
    CSkeletonBoss boss;
    boss.m_Skeleton.SetStates(ROWS, 4);
    // The cast converts a member pointer of the derived class to the skeleton's type, which is
    // valid as long as the owner really is a CSkeletonBoss.
    boss.m_Skeleton.SetClipPlayer(static_cast<CBossSkeleton::ClipPlayer>(&CSkeletonBoss::OwnClip));
    boss.m_Skeleton.EnterState(HURT);
    EXPECT_EQ(boss.m_Calls, (std::vector<std::string>{"own clip 9"}));
    // The null return means no row was found, not that the change was refused: the state is 42
    // afterwards.
    EXPECT_EQ(boss.m_Skeleton.EnterState(42), nullptr);
    EXPECT_EQ(boss.m_Skeleton.GetState(), 42);
    boss.m_Skeleton.StepState(); // nothing to run
}

TEST(BossSkeletonTest, PhaseRowsAreFoundByNumber)
{
    const SBossPhaseRow phases[] = {{0, 1, 8, 8, 1}, {1, 2, 9, 8, 2}, {2, 3, 10, 4, 3}};
    CSkeletonBoss boss;
    boss.m_Skeleton.SetPhases(phases, 3);
    ASSERT_NE(boss.m_Skeleton.Phase(2), nullptr);
    EXPECT_EQ(boss.m_Skeleton.Phase(2)->nCameraMode, 4);
    EXPECT_EQ(boss.m_Skeleton.Phase(5), nullptr);
}

TEST(BossSkeletonTest, PartsAreTestedInTableOrderOnClosedBoxes)
{
    // Declared before the boss, so it is destroyed after it.
    CM3DXPhysics physics(nullptr);
    CSkeletonBoss boss;
    const SBossPart parts[] = {{"Bip01_L_Hand", {100, 100, 100}}, {"Bip01_R_Hand", {100, 100, 100}}};
    boss.m_Skeleton.AddParts(&physics, parts, 2);
    ASSERT_EQ(boss.m_Skeleton.PartCount(), 2);
    boss.m_Skeleton.PlacePart(0, vector3df(0, 0, 0));
    boss.m_Skeleton.PlacePart(1, vector3df(50, 0, 0)); // overlapping the first
    // Spans x 40 to 60, which meets both parts; the lower table index is the answer.
    const aabbox3df both(vector3df(40, 10, -10), vector3df(60, 20, 10));
    EXPECT_EQ(boss.m_Skeleton.HitPart(both), 0);
    const aabbox3df far(vector3df(5000, 0, 0), vector3df(5100, 10, 10));
    EXPECT_EQ(boss.m_Skeleton.HitPart(far), -1);
    const irr::core::aabbox3df& right = boss.m_Skeleton.PartGeom(1)->m_Box;
    // Starts exactly at the second part's right edge. The first part ends 50 further left, so a
    // hit here must be the second.
    const aabbox3df touching(vector3df(right.MaxEdge.X, 0, 0), vector3df(right.MaxEdge.X + 10, 10, 10));
    EXPECT_EQ(boss.m_Skeleton.HitPart(touching), 1); // touching counts
    boss.m_Skeleton.RemoveParts();
    EXPECT_EQ(boss.m_Skeleton.PartCount(), 0);
}

TEST(BossSkeletonTest, APoolForgetsMembersThatWentInactiveAndSkipsEmptySlots)
{
    CActorBase a;
    CActorBase b;
    a.SetActive(true);
    b.SetActive(true);
    CBossActorPool pool;
    pool.Put(0, &a);
    // Filling slot 2 grows the pool to three slots and leaves slot 1 null. Size counts slots, not
    // members.
    pool.Put(2, &b);
    EXPECT_EQ(pool.Size(), 3);
    EXPECT_EQ(pool.Get(1), nullptr);
    EXPECT_EQ(pool.Get(7), nullptr);
    a.SetActive(false);
    pool.Sweep();
    EXPECT_EQ(pool.Get(0), nullptr);
    // Sweeping empties slots in place, so the remaining member keeps its index.
    EXPECT_EQ(pool.Get(2), &b);
    pool.Release(2);
    EXPECT_FALSE(b.IsActivate());
    EXPECT_EQ(pool.Get(2), nullptr);
    // Without an actor manager nothing can be made: the slots stay empty.
    CSkeletonBoss boss;
    CBossActorPool made;
    EXPECT_EQ(made.Make(&boss, 200, 2), 0);
    EXPECT_EQ(made.Size(), 2);
    EXPECT_EQ(made.Get(0), nullptr);
}

TEST(BossSkeletonTest, RecordsReportTheirSizeAndMoveOnlyWithABuffer)
{
    struct SRecord
    {
        int32_t nZero;
        float aPos[3];
    };
    static_assert(sizeof(SRecord) == 16, "the dragon's record");
    const SRecord saved = {0, {1.5f, -2.0f, 3590.0f}};
    int size = -1;
    // With no buffer the call still reports the size, so a caller can ask for it first and
    // allocate.
    EXPECT_FALSE(CBossSkeleton::WriteRecord(nullptr, &size, saved));
    EXPECT_EQ(size, 16);
    unsigned char bytes[16] = {};
    EXPECT_TRUE(CBossSkeleton::WriteRecord(bytes, &size, saved));
    SRecord loaded = {};
    // Cleared so that the 16 below must come from ReadRecord.
    size = -1;
    EXPECT_TRUE(CBossSkeleton::ReadRecord(bytes, &size, loaded));
    EXPECT_EQ(size, 16);
    EXPECT_FLOAT_EQ(loaded.aPos[2], 3590.0f);
    EXPECT_FALSE(CBossSkeleton::ReadRecord(nullptr, &size, loaded));
}

} // namespace
