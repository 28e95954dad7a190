// The fast patrol, chase, attack and die tactics with a stand-in owner, and the attack-box helper.
#include "game/actors/CAttackBoxHelper.h"
#include "game/actors/ai/CActor_AITacticAttack.h"
#include "game/actors/ai/CActor_AITacticChase.h"
#include "game/actors/ai/CActor_AITacticDie.h"
#include "game/actors/ai/CActor_AITacticPatrol.h"
#include "game/actors/ai/CActor_AITacticPatrolFast.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using irr::core::vector3df;

namespace
{
// Steps each tactic by hand and reads its state after every update, so no level or clip data is
// needed. A test fills a parameter struct, passes it to Initialize, then calls Update with
// milliseconds and looks at m_nState or at the struct filled by GetAIStateData. The owner class
// records the clips and visibility it is asked for, and its m_bEnded flag lets a test decide when
// a clip is over. The later tests feed small tables to the attack-box helper, first alone and then
// through fighters whose boxes the actors manager checks against each other.
class COwner : public CActor_Enemy
{
public:
    // The enemy scales the tactic's step by its frame factor: one 1/15 s frame moves the step itself.
    COwner() { m_fFrameTime = CActor_Enemy::FRAME_DIVISOR; }
    // Does not forward to the enemy class, so a request leaves its mark here and changes no real
    // animation.
    void SetCurrentAnimation(int index, bool loop) override
    {
        m_Anims.push_back(index);
        m_bLoop = loop;
    }
    // The tactic sees a clip as running until a test sets m_bEnded. Nothing clears the flag again,
    // so once it is set every later clip counts as ended too.
    bool IsAnimationEnd() override { return m_bEnded; }
    // Recorded first, then passed to the base, so a test can compare both the sequence of calls
    // and the final m_bVisible.
    void SetVisiable(bool visible) override
    {
        m_Visibility.push_back(visible);
        CActorBase::SetVisiable(visible);
    }
    void AddDieSmokeEffect() override { ++m_nSmoke; }
    std::vector<int> m_Anims;
    // Keeps repeated values as well, so a redundant call would change the sequence that the blink
    // test compares.
    std::vector<bool> m_Visibility;
    bool m_bLoop = false;
    bool m_bEnded = false;
    int m_nSmoke = 0;
};
} // namespace

TEST(CActorAITacticPatrolTest, BoredDrawsKeepTheWait)
{
    CActor_AITacticPatrol patrol;
    SAITacticPatrolParam p;
    p.fRadius = 500.0f;
    patrol.Initialize(&p); // waits first
    ASSERT_EQ(patrol.m_nState, CActor_AITacticPatrol::STATE_WAIT);
    // The cap of 2000 updates of 100 ms is 200 seconds. A patrol stuck in its wait ends the loop
    // there and fails the check below instead of hanging.
    for (int i = 0; i < 2000 && patrol.m_nState == CActor_AITacticPatrol::STATE_WAIT; ++i)
    {
        patrol.Update(100);
        SAITacticPatrolState s;
        patrol.GetAIStateData(&s);
        // A bored draw must be seen while the state is still the wait. If the draw itself ended
        // the wait, this update would show another state.
        if (s.bBored)
        {
            EXPECT_EQ(patrol.m_nState, CActor_AITacticPatrol::STATE_WAIT);
        }
    }
    EXPECT_NE(patrol.m_nState, CActor_AITacticPatrol::STATE_WAIT);
}

TEST(CActorAITacticPatrolTest, AfterTheOpeningWaitItTurnsToATargetRoundHomeAndWalksThere)
{
    // Far from the world's origin, so that a walk toward it would leave the patrol's round.
    const irr::core::vector3df home(5000.0f, 0.0f, -4000.0f);
    CActor_AITacticPatrol patrol;
    SAITacticPatrolParam p;
    p.fRadius = 500.0f;
    p.vHome = p.vStart = home;
    p.fWalkSpeed = 1000.0f;
    // The patrol turns speed/100 degrees per millisecond, so 1000 gives 1000 degrees in one 100 ms
    // update, enough for any turn.
    p.fTurnSpeed = 1000.0f;
    patrol.Initialize(&p);
    ASSERT_EQ(patrol.m_nState, CActor_AITacticPatrol::STATE_WAIT);
    std::vector<int> states;
    for (int i = 0; i < 600 && states.size() < 4; ++i)
    {
        patrol.Update(100);
        // Stores changes of state, not updates, so a long wait takes one entry. The state is
        // sampled after Update, so one entered and left within a single call would not appear.
        if (states.empty() || states.back() != patrol.m_nState)
            states.push_back(patrol.m_nState);
        if (patrol.m_nState == CActor_AITacticPatrol::STATE_WALK)
        {
            // The extra unit allows for float rounding. Home lies about 6403 units from the
            // origin, so a target picked around the origin would miss this limit by far.
            EXPECT_LE(patrol.m_vTarget.getDistanceFrom(home), 500.0f + 1.0f);
        }
    }
    // The first walk comes after a turn and its wait; its leg ends within the round.
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[0], CActor_AITacticPatrol::STATE_WAIT);
    EXPECT_EQ(states[1], CActor_AITacticPatrol::STATE_TURN);
    EXPECT_EQ(states[2], CActor_AITacticPatrol::STATE_WAIT);
    EXPECT_EQ(states[3], CActor_AITacticPatrol::STATE_WALK);
}

TEST(CActorAITacticPatrolFastTest, IdlesBetweenThreeAndFiveSeconds)
{
    // Repeated with a fresh owner and patrol, because the length of the idle may differ from one
    // run to the next.
    for (int round = 0; round < 20; ++round)
    {
        COwner owner;
        CActor_AITacticPatrolFast patrol;
        SAITacticPatrolFastParam p;
        p.fRadius = 300.0f;
        p.pOwner = &owner;
        patrol.Initialize(&p);
        ASSERT_EQ(patrol.m_nState, CActor_AITacticPatrolFast::STATE_IDLE);
        EXPECT_EQ(owner.m_Anims.back(), 13000);
        int t = 0;
        // The limit of 10000 ms ends an idle that never finishes, and the upper bound below then
        // reports it.
        while (patrol.m_nState == CActor_AITacticPatrolFast::STATE_IDLE && t < 10000)
        {
            patrol.Update(10);
            t += 10;
        }
        // Time is counted in steps of 10 ms, so the earliest end accepted is 3010. The upper bound
        // leaves one step over 5000 for an idle that ends on the update after its time is reached.
        EXPECT_GT(t, 3000);
        EXPECT_LE(t, 5010);
        EXPECT_EQ(owner.m_Anims.back(), 13001);
        EXPECT_EQ(patrol.m_nFacing, patrol.HeadingTo(patrol.m_vTarget)); // faces its target at once
    }
}

namespace
{
//! A chase from the origin with a fast turn and a stop distance of 100.
SAITacticChaseParam ChaseParam(COwner& owner, CActorBase& target, float territory, float run, float giveUp)
{
    SAITacticChaseParam p;
    p.fTerritoryRadius = territory;
    p.fRunSpeed = run;
    p.fTurnSpeed = 100000.0f;
    // The parameters carry bare pointers to the caller's objects, so the owner and the target must
    // outlive the chase that is initialised from them.
    p.pOwner = &owner;
    p.pTarget = &target;
    p.fStopDistance = 100.0f;
    p.fGiveUpDistance = giveUp;
    return p;
}
} // namespace

TEST(CActorAITacticChaseTest, LeavingTheTerritoryGoesHomeEvenWithTheTargetAhead)
{
    COwner owner;
    CActorBase target;
    target.m_vPos.set(0, 0, -5000);
    CActor_AITacticChase chase;
    // With the target 5000 away, the stop distance of 100 and the give-up distance of 100000 stay
    // out of play, which leaves the territory radius of 300 as the limit that ends the run.
    SAITacticChaseParam p = ChaseParam(owner, target, 300.0f, 100.0f, 100000.0f);
    chase.Initialize(&p);
    EXPECT_EQ(owner.m_Anims.front(), 14003);
    int updates = 0;
    while (chase.m_nState != CActor_AITacticChase::STATE_HOME && updates < 100)
    {
        chase.Update(30);
        ++updates;
    }
    ASSERT_EQ(chase.m_nState, CActor_AITacticChase::STATE_HOME);
    // The state is read after the step, so the chase turns back at or just past the radius, not
    // before it.
    EXPECT_GE(chase.m_vPos.getLength(), 300.0f);
    // The update counter runs on from the first loop. That loop used at most 100, so the way home
    // has at least 100 updates left.
    while (chase.m_nState == CActor_AITacticChase::STATE_HOME && updates < 200)
    {
        chase.Update(30);
        ++updates;
    }
    SAITacticChaseState s;
    chase.GetAIStateData(&s);
    EXPECT_EQ(s.bFinished, 1);
    // Coming home need not land exactly on the starting point; up to 30 units away is accepted.
    EXPECT_LE(chase.m_vPos.getLength(), 30.0f);
}

TEST(CActorAITacticChaseTest, StopLastsWhileTheTargetStaysClose)
{
    COwner owner;
    CActorBase target;
    // 50 units is inside the stop distance of 100, so the very first update stops the chase.
    target.m_vPos.set(0, 0, -50);
    CActor_AITacticChase chase;
    SAITacticChaseParam p = ChaseParam(owner, target, 1000.0f, 10.0f, 2000.0f);
    chase.Initialize(&p);
    chase.Update(30);
    ASSERT_EQ(chase.m_nState, CActor_AITacticChase::STATE_STOP);
    // Another 3 seconds with nothing moved must not let the stop run out by itself.
    for (int i = 0; i < 100; ++i)
        chase.Update(30);
    EXPECT_EQ(chase.m_nState, CActor_AITacticChase::STATE_STOP);
    SAITacticChaseState s;
    chase.GetAIStateData(&s);
    EXPECT_EQ(s.bInRange, 1);
    // 500 is beyond the stop distance but within the territory of 1000 and the give-up distance of
    // 2000, so the chase resumes instead of going home.
    target.m_vPos.set(0, 0, -500);
    chase.Update(30);
    EXPECT_EQ(chase.m_nState, CActor_AITacticChase::STATE_CHASE);
}

TEST(CActorAITacticAttackTest, FourPartsOneClipEach)
{
    COwner owner;
    CActor_AITacticAttack attack;
    SAITacticAttackParam p;
    p.fTurnSpeed = 1000.0f;
    p.pOwner = &owner;
    attack.Initialize(&p);
    EXPECT_EQ(attack.m_nState, CActor_AITacticAttack::STATE_TURN);
    // The turn is over within this one update, and the first part begins.
    attack.Update(30);
    EXPECT_EQ(attack.m_nState, 2);
    attack.Update(30);
    EXPECT_EQ(attack.m_nState, 2); // the clip has not ended
    owner.m_bEnded = true;
    // The end flag stays set, so each update finishes exactly one part: 2 to 3, 4, 5 and then 0,
    // where the attack reports itself finished.
    for (int want : {3, 4, 5, 0})
    {
        attack.Update(30);
        EXPECT_EQ(attack.m_nState, want);
    }
    SAITacticAttackState s;
    attack.GetAIStateData(&s);
    EXPECT_EQ(s.bFinished, 1);
    EXPECT_TRUE(owner.m_Anims.empty()); // it asks for no clips
}

TEST(CActorAITacticDieTest, KindsBlinksAndTheFlight)
{
    {
        COwner owner;
        CActor_AITacticDie die;
        SAITacticDieParam p;
        p.nDeathKind = 3;
        p.bPrepare = 0;
        p.pOwner = &owner;
        // The direction has no height, so a positive Y after one update must come from the flight
        // itself.
        p.vFlyDirection.set(1, 0, 0);
        p.fFlyDistance = 5.0f;
        die.Initialize(&p);
        EXPECT_EQ(die.m_nState, CActor_AITacticDie::STATE_FLY); // flies at once
        EXPECT_EQ(owner.m_Anims.back(), 16005);
        EXPECT_TRUE(owner.m_bLoop);
        die.Update(30);
        EXPECT_GT(die.m_vPos.Y, 0.0f); // starts upwards
    }
    {
        COwner owner;
        CActor_AITacticDie die;
        SAITacticDieParam p;
        // Kinds count from 0 and the state names from 1: kind 1 enters STATE_DIE2, while kind 0
        // enters STATE_DIE1.
        p.nDeathKind = 1;
        p.pOwner = &owner;
        die.Initialize(&p);
        EXPECT_EQ(die.m_nState, CActor_AITacticDie::STATE_DIE2);
        // The dying clip must not loop, since the step to blinking waits for its end.
        EXPECT_FALSE(owner.m_bLoop);
        die.Update(30);
        EXPECT_EQ(die.m_nState, CActor_AITacticDie::STATE_DIE2);
        owner.m_bEnded = true;
        die.Update(30);
        ASSERT_EQ(die.m_nState, CActor_AITacticDie::STATE_BLINK);
        for (int i = 0; i < 100 && die.m_nState == CActor_AITacticDie::STATE_BLINK; ++i)
            die.Update(100);
        EXPECT_EQ(die.m_nState, CActor_AITacticDie::STATE_FINISHED);
        // Five pairs of shown and hidden. The sequence has to finish on false, so that the actor
        // stays hidden once the state is finished.
        const std::vector<bool> want = {true, false, true, false, true, false, true, false, true, false};
        EXPECT_EQ(owner.m_Visibility, want);
        EXPECT_EQ(owner.m_bVisible, 0);
    }
    {
        // An unknown death kind is taken as 0.
        CActor_AITacticDie die;
        SAITacticDieParam p;
        p.nDeathKind = 42;
        die.Initialize(&p);
        EXPECT_EQ(die.m_nState, CActor_AITacticDie::STATE_DIE1);
    }
}

TEST(CAttackBoxHelperTest, FrameKeysAndEntries)
{
    // The results fit milliseconds rounded to the nearest 1/30 s frame: 16 ms is 0.48 of a frame
    // and gives 0, 17 ms is 0.51 and gives 1.
    EXPECT_EQ(CAttackBoxHelper::FrameKey(16), 0);
    EXPECT_EQ(CAttackBoxHelper::FrameKey(17), 1);
    EXPECT_EQ(CAttackBoxHelper::FrameKey(1000), 30);
    // These are frame keys, not milliseconds. A time of 100 ms has key 3 and finds the first
    // entry; 133 ms has key 4, which falls between the two and gets no box, so entries are not
    // blended.
    const float times[] = {3.0f, 5.0f};
    const float positions[] = {0, 0, 100, 0, 0, 200};
    const float scales[] = {1, 1, 1, 2, 2, 2};
    SAttackBoxTable table;
    table.pTime = times;
    table.nCount = 2;
    table.pPosition = positions;
    table.pScale = scales;
    table.fK = 10.0f;
    irr::core::aabbox3df box;
    EXPECT_FALSE(CAttackBoxHelper::GetAttackBox(table, 133, 0, vector3df(), box)); // frame 4: none
    EXPECT_TRUE(CAttackBoxHelper::GetAttackBox(table, 100, 0, vector3df(), box));  // frame 3
    const int frames[] = {7, 9};
    // A copied table still points at the same arrays. With pTime null the lookup goes through the
    // integer list, and the result is the entry's index, not its frame.
    SAttackBoxTable listed = table;
    listed.pTime = nullptr;
    listed.pFrames = frames;
    EXPECT_EQ(CAttackBoxHelper::FindEntry(listed, 9), 1);
    EXPECT_EQ(CAttackBoxHelper::FindEntry(listed, 8), -1);
    // With neither list the frame key is itself the index, valid from 0 to nCount - 1. Here 1 is
    // the last entry, and 2 and -1 are refused.
    SAttackBoxTable every = table;
    every.pTime = nullptr;
    EXPECT_EQ(CAttackBoxHelper::FindEntry(every, 1), 1);
    EXPECT_EQ(CAttackBoxHelper::FindEntry(every, 2), -1);
    EXPECT_EQ(CAttackBoxHelper::FindEntry(every, -1), -1);
}

TEST(CAttackBoxHelperTest, BoxesTurnWithTheFacing)
{
    const float positions[] = {0, 50, 100};
    // Scale times fK is the half size: 10, 20 and 10. Around the centre height of 50 that gives
    // the 30 to 70 expected for Y in each case.
    const float scales[] = {1, 2, 1};
    SAttackBoxTable table;
    table.nCount = 1;
    table.pPosition = positions;
    table.pScale = scales;
    table.fK = 10.0f;
    struct Case
    {
        // A full circle is 0x10000, so 0x4000 is 90 degrees and 0x2000 is 45.
        int angle;
        vector3df min, max;
    };
    // d is each component of the centre, 100 away at 45 degrees, about 70.71. h is the half width
    // of the turned square, 10 cos 45 + 10 sin 45, about 14.14, so X runs from about 56.57 to
    // 84.85.
    const double d = 100.0 / std::sqrt(2.0), h = 20.0 / std::sqrt(2.0);
    const Case cases[] = {
        // Facing 0 turns the box half a turn: the centre (0, 100) goes to (0, -100).
        {0, vector3df(-10, 30, -110), vector3df(10, 70, -90)},
        // A quarter turn more.
        {0x4000, vector3df(90, 30, -10), vector3df(110, 70, 10)},
        // At 45 degrees the box keeps its width: the bounds of the four turned corners.
        {0x2000, vector3df(static_cast<float>(d - h), 30, static_cast<float>(-d - h)),
         vector3df(static_cast<float>(d + h), 70, static_cast<float>(-d + h))},
    };
    for (const Case& c : cases)
    {
        irr::core::aabbox3df box;
        // The actor stands at X 1000, and the expected boxes move by 1000 in X whatever the angle:
        // the position is added after the turn and is not turned with the box.
        ASSERT_TRUE(CAttackBoxHelper::GetAttackBox(table, 0, c.angle, vector3df(1000, 0, 0), box));
        EXPECT_NEAR(box.MinEdge.X, c.min.X + 1000, 1e-3f) << c.angle;
        EXPECT_NEAR(box.MinEdge.Y, c.min.Y, 1e-3f) << c.angle;
        EXPECT_NEAR(box.MinEdge.Z, c.min.Z, 1e-3f) << c.angle;
        EXPECT_NEAR(box.MaxEdge.X, c.max.X + 1000, 1e-3f) << c.angle;
        EXPECT_NEAR(box.MaxEdge.Y, c.max.Y, 1e-3f) << c.angle;
        EXPECT_NEAR(box.MaxEdge.Z, c.max.Z, 1e-3f) << c.angle;
        // A half turn sends X -10 to 10 and 10 to -10, so the edges have to be sorted again after
        // turning.
        EXPECT_LE(box.MinEdge.X, box.MaxEdge.X);
    }
}

namespace
{
//! A fighter with a table-driven attack box and a fixed be-attack box, for the actors manager's hit test.
class CFighter : public CActorBase
{
public:
    CFighter() { m_bActive = 1; }
    // The returned pointer leads to m_Attack, which the next call overwrites. Null means that the
    // current frame has no box.
    irr::core::aabbox3df* GetAttackBox() override
    {
        return CAttackBoxHelper::GetAttackBox(m_Table, m_nTime, m_nAngleY, m_vPos, m_Attack) ? &m_Attack : nullptr;
    }
    irr::core::aabbox3df* GetBeAttackBox() override { return &m_Body; }
    // A hurt fighter refuses every type but the mechanism one.
    bool IsAttackAble(ATTACKTER_TYPE type) override { return type == ATTACKTER_TYPE_MECHANISM || !m_bHurt; }
    int BeAttacked(ATTACK_PARAM* hit) override
    {
        m_nHits += 1;
        m_nDamage += hit->Damage;
        return 1;
    }
    SAttackBoxTable m_Table;
    int m_nTime = -1;
    irr::core::aabbox3df m_Attack;
    irr::core::aabbox3df m_Body{0, 0, 0, 10, 10, 10};
    bool m_bHurt = false;
    int m_nHits = 0;
    int m_nDamage = 0;
};
} // namespace

TEST(CAttackBoxHelperTest, BoxesFromTheTablesHitThroughTheActorsManager)
{
    // Declared before the actors manager, which keeps a pointer to it, and so destroyed after it.
    CGameObjectManager objects;
    CActorsManager actors;
    actors.m_pGameObjectManager = &objects;
    actors.StartLoadActorsFromGameObjectManager();
    auto* attacker = new CFighter();
    auto* victim = new CFighter();
    auto* hurt = new CFighter();
    hurt->m_bHurt = true;
    for (CActorBase* a :
         {static_cast<CActorBase*>(attacker), static_cast<CActorBase*>(victim), static_cast<CActorBase*>(hurt)})
    {
        // The fighters are entered by hand, so the slot and both counts have to be kept in step.
        actors.m_ppActors[actors.m_nActorCount++] = a;
        ++actors.m_nTempCount;
    }
    // Frame 1 has a box of half size 5 centred 15 in front (facing 0x8000 turns it by nothing): x from -5 to 5,
    // z from 10 to 20; the victim's body (0..10) touches it at z = 10.
    const float times[] = {1.0f};
    const float positions[] = {0, 5, 15};
    SAttackBoxTable table;
    table.pTime = times;
    table.nCount = 1;
    // No scale is given, so the half size is fK itself: Y runs from 0 to 10 and Z from 10 to 20.
    table.pPosition = positions;
    table.fK = 5.0f;
    attacker->m_Table = table;
    attacker->m_nAngleY = 0x8000;
    attacker->m_vPos.set(0, 0, 0);
    // Moved far from the attack box, so the attacker cannot be struck by its own blow through mere
    // overlap.
    attacker->m_Body = irr::core::aabbox3df(-100, -100, -100, -99, -99, -99);
    victim->m_Body = irr::core::aabbox3df(0, 0, 0, 10, 10, 10);
    // The same body as the victim's, so IsAttackAble is the one thing that separates the two
    // outcomes.
    hurt->m_Body = victim->m_Body;
    ATTACK_PARAM hit;
    hit.Damage = 7;
    attacker->m_nTime = 16; // frame 0: no box
    EXPECT_EQ(attacker->GetAttackBox(), nullptr);
    attacker->m_nTime = 17; // frame 1
    irr::core::aabbox3df* box = attacker->GetAttackBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->MinEdge.Z, 10.0f);
    // Edges that merely meet count as a hit. The result 2 is not a number of hits, as the victim
    // alone records one.
    EXPECT_EQ(actors.CheckAttckByAttackBox(box, attacker, &hit, nullptr, -1, -1), 2);
    EXPECT_EQ(victim->m_nHits, 1);
    EXPECT_EQ(victim->m_nDamage, 7);
    EXPECT_EQ(hurt->m_nHits, 0); // refused through IsAttackAble
    EXPECT_EQ(attacker->m_nHits, 0);
    // Comes after the last read of the fighters. They were made with new and the test deletes none
    // of them itself.
    actors.ReleaseActors();
}
