// The broom witch: the clip mapping of the tactics' ids, hits by state, set-ups and the first patrol, the throw clock
// in both frame modes, the apples at 500 ms of the throw clip (bounded by the free slots), the box rows in world
// axes, the checkpoint record and her place in the factory.
#include "game/enemies/CEnemy_WitchBesom.h"

#include "tests/game/hero/HeroStage.h"

#include "game/actors/ai/CActor_AITacticPatrol.h"
#include "game/common/CRandom.h"
#include "game/enemies/tables/WitchBesomAttack.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "tests/game/props/AwardLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using Besom = CEnemy_WitchBesom;

//! Clips without a model: a timeline held at frame 0 (the box row of frame 0), the throw clip ending after 1000 ms
//! and every other after 90 ms.
struct SWitchBesomProbe : CEnemy_WitchBesom
{
    // The twelve properties (indexes 0 to 11) have to exist before a test writes any of them. The
    // timeline pointer aims at this object's own clock, so a copied probe would still point at the
    // clock of the one it was copied from.
    SWitchBesomProbe()
    {
        AllocateProperties(12);
        m_fFrameTime = 30.0f;
        m_bTempActor = 1;
        m_pTimeline = &m_Clock;
    }
    // Which end applies depends on the clip playing now. At 30 ms steps a 90 ms clip ends on the
    // third update and the throw clip on the 34th (1020); at 60 ms on the second (120) and the
    // 17th (1020).
    bool IsAnimationEnd() override { return m_nAnimTime >= (m_nCurAnim == 4 ? 1000 : 90); }
    hero_test::CClipTimeline m_Clock{0, 100000};
};

//! The apple stand-in: records the set-up it is handed.
class CWitchBesomApple : public CActorBase, public ICasterSetup
{
public:
    void InitForCaster(const SCasterSetup& setup) override { s_Setups.push_back(setup); }
    // Static because the witch makes the apples through the factory and the tests hold no pointer
    // to them. It outlives every rig, so the rig empties it on both set-up and tear-down.
    static inline std::vector<SCasterSetup> s_Setups;
};

// Any other id gives null, so no actor but the apple can come from this factory.
CActorBase* WitchBesomTempFactory(int id)
{
    return id == Besom::APPLE_SPAWN_ID ? new CWitchBesomApple() : nullptr;
}

//! A level driver with its managers, a hero, the apple stand-in installed and a witch bound to the driver.
struct SWitchBesomRig
{
    // Members are destroyed in reverse order, so the driver declared first outlives the hero and
    // the witch, who keeps a pointer to it.
    CAIManager Driver{nullptr};
    CActorBase Hero;
    SWitchBesomProbe Witch;
    explicit SWitchBesomRig(float ms)
    {
        Driver.InitializeAIManagerByStep();
        Driver.GetGameObjectManager()->m_pHero = &Hero;
        // The trailing parentheses zero the array: every slot starts as null.
        Driver.GetActorsManager()->m_ppActors = new CActorBase*[CActorsManager::MAX_ACTORS]();
        Witch.m_pAIManager = &Driver;
        Witch.m_fFrameTime = ms;
        CActorBase::SetFactories(nullptr, &WitchBesomTempFactory);
        CWitchBesomApple::s_Setups.clear();
    }
    ~SWitchBesomRig()
    {
        CActorBase::SetFactories(nullptr, nullptr);
        CWitchBesomApple::s_Setups.clear();
        // The hero dies before the driver does, so the driver's manager must let go of the pointer
        // here or it would be left dangling during its own destruction.
        Driver.GetGameObjectManager()->m_pHero = nullptr;
    }
};
} // namespace

TEST(CEnemyWitchBesomTest, TacticIdsMapOntoHerClips)
{
    struct SCase
    {
        int id;
        bool turnFlag;
        int clip; //!< 99: nothing played
    };
    // For 11000 to 11003 the turn flag picks the clip: 11000 plays 0 without it and 2 with it,
    // 11001 plays 7 or 3. The ids 11004, 14005 and 16007 lie one past the last mapped id of their
    // group, and -11001 shows that the sign is not dropped.
    const SCase cases[] = {
        {11000, false, 0},  {11001, false, 7},  {11002, false, 0},  {11003, false, 7}, {11000, true, 2},
        {11001, true, 3},   {11002, true, 2},   {11003, true, 3},   {11004, false, 99}, {14000, false, 2},
        {14002, true, 2},   {14001, false, 3},  {14003, false, 3},  {14004, false, 3}, {14005, false, 99},
        {16000, false, 0},  {16001, false, 6},  {16002, false, 6},  {16003, false, 15}, {16004, false, 12},
        {16005, false, 12}, {16006, false, 14}, {16007, false, 99}, {15002, false, 99}, {5, false, 99},
        {-11001, false, 99},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.id);
        SWitchBesomProbe witch;
        witch.m_bTurnFlag = c.turnFlag;
        // No row maps to clip 99, so finding it unchanged afterwards proves that the id was
        // ignored.
        witch.m_nCurAnim = 99;
        witch.SetCurrentAnimation(c.id, true);
        EXPECT_EQ(witch.m_nCurAnim, c.clip);
    }
    SWitchBesomProbe filmed; // a cinematic plays the id as it is
    // Id 5 is ignored in the table above; with the cinematic flag set the mapping is bypassed and
    // the same 5 becomes the clip number.
    filmed.m_bInCinematic = 1;
    filmed.SetCurrentAnimation(5, false);
    EXPECT_EQ(filmed.m_nCurAnim, 5);
}

TEST(CEnemyWitchBesomTest, HitsByState)
{
    struct SCase
    {
        int state;
        bool attackable;
        int hurtClip;
    };
    // States 4 to 6 answer a hit with clip 11, the other hittable ones listed with clip 10. In 8
    // to 10 she cannot be hit, and the 0 in the last column is not read.
    const SCase cases[] = {
        {0, true, 10}, {3, true, 10}, {4, true, 11}, {5, true, 11}, {6, true, 11},
        {7, true, 10}, {8, false, 0}, {9, false, 0}, {10, false, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.state);
        SWitchBesomProbe witch;
        // Written directly rather than through EnterState, so nothing that entering a state does
        // can disturb the case.
        witch.m_eState = c.state;
        EXPECT_EQ(witch.IsAttackAble(ATTACKTER_TYPE(0)), c.attackable);
        if (!c.attackable)
            continue;
        witch.m_pProperty[0] = 5;
        ATTACK_PARAM hit;
        // 5 - 4 leaves 1, so she survives: BeAttacked returns 1 and she goes to the hurt state.
        // The killing blow in the next test returns 0.
        hit.Damage = 4;
        EXPECT_EQ(witch.BeAttacked(&hit), 1);
        EXPECT_EQ(witch.m_pProperty[0], 1);
        EXPECT_EQ(witch.m_eState, Besom::STATE_HURT);
        EXPECT_EQ(witch.m_nCurAnim, c.hurtClip);
        EXPECT_FALSE(witch.m_bAnimLoop);
    }
}

TEST(CEnemyWitchBesomTest, KillingBlowFlingsHerAndASummonedOneLeavesHealth)
{
    for (bool summoned : {false, true})
    {
        SCOPED_TRACE(summoned);
        SWitchBesomRig rig(30.0f);
        rig.Hero.m_vPos.set(0, 0, 1000);
        SWitchBesomProbe& witch = rig.Witch;
        if (summoned)
        {
            irr::core::vector3df at(0, 0, 0);
            witch.InitForCreate(13000, 13000, 5, at);
        }
        // These writes must follow InitForCreate, which puts its own value into the hit points and
        // would undo them.
        witch.m_pProperty[0] = 1; // exactly 0 left kills
        witch.m_pProperty[1] = 0; // three coins
        witch.m_pProperty[2] = 3;
        // In place before the blow, since the awards are thrown inside BeAttacked.
        prop_test::SAwardLog awards;
        ATTACK_PARAM hit;
        hit.Damage = 1;
        EXPECT_EQ(witch.BeAttacked(&hit), 0);
        EXPECT_EQ(witch.m_pProperty[0], 0);
        EXPECT_EQ(witch.m_eState, Besom::STATE_DIE);
        EXPECT_EQ(witch.m_nCurAnim, 12); // the die tactic's preparation before the flight
        // Her own award (the second pair of properties is empty, so no second scatter); a summoned witch's health
        // comes first.
        ASSERT_EQ(awards.Calls.size(), summoned ? 2u : 1u);
        // Her own award is the last call in both cases, so back() finds it whether or not the
        // health award precedes it. Property 1 gives the kind and property 2 the count.
        EXPECT_EQ(awards.Calls.back().nKind, 0);
        EXPECT_EQ(awards.Calls.back().nCount, 3);
        if (summoned)
        {
            EXPECT_EQ(awards.Calls[0].nKind, 1);
            EXPECT_EQ(awards.Calls[0].nCount, 1);
            // The hero stands at z 1000 and she is at the origin, so the award's unit direction
            // points from him to her, away from the hero.
            EXPECT_EQ(awards.Calls[0].vDirection, irr::core::vector3df(0, 0, -1));
            EXPECT_EQ(awards.Calls[0].nLifeTime, 0);
        }
        witch.EnterState(Besom::STATE_GONE);
        EXPECT_EQ(witch.m_bActive, 0);
    }
}

TEST(CEnemyWitchBesomTest, SetUpsAndTheFirstPatrol)
{
    struct SCase
    {
        int mode;
        bool turnFlag;
        int firstKind;
    };
    // Mode 2 differs from mode 1 in the turn flag alone, both starting with kind 1. Mode 7 is
    // outside the known modes and behaves like mode 0.
    const SCase cases[] = {{0, false, 0}, {1, false, 1}, {2, true, 1}, {7, false, 0}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mode);
        SWitchBesomProbe witch;
        witch.m_vPos.set(100, 900, 100);
        witch.m_pProperty[6] = c.mode;
        witch.m_pProperty[7] = 800;
        witch.m_pProperty[8] = 5000;
        witch.m_pProperty[9] = 15;
        witch.Initialize();
        EXPECT_EQ(witch.m_bTurnFlag, c.turnFlag);
        EXPECT_EQ(witch.m_nChaseLimit, 999); // 15 × 66.666664 truncated
        // The timer starts full, not at zero, which is why the first update in reach throws
        // without waiting.
        EXPECT_EQ(witch.m_nChaseTimer, 999);
        EXPECT_EQ(witch.m_vHomePos, irr::core::vector3df(100, 900, 100));
        EXPECT_EQ(witch.m_eState, Besom::STATE_START);
        witch.Update();
        ASSERT_EQ(witch.m_eState, Besom::STATE_PATROL);
        const auto* patrol = static_cast<const CActor_AITacticPatrol*>(witch.m_pPatrolAI);
        EXPECT_EQ(patrol->m_Param.nPatrolKind, c.firstKind);
        EXPECT_FLOAT_EQ(patrol->m_Param.fRadius, 800.0f);
        // A placed witch notices at 1500 although property 8 is 5000; the chase range does not
        // widen it.
        EXPECT_FLOAT_EQ(patrol->m_Param.fNoticeDistance, 1500.0f);
        witch.EnterState(Besom::STATE_PATROL); // later patrols start with a turn
        EXPECT_EQ(patrol->m_Param.nPatrolKind, 2);
    }
    SWitchBesomProbe summoned;
    summoned.m_pProperty[6] = 2;
    irr::core::vector3df at(-400, 1200, 300);
    summoned.InitForCreate(13000, 12000, 5, at);
    EXPECT_TRUE(summoned.m_bSummoned);
    EXPECT_EQ(summoned.m_vPos, at);
    // The probe had nothing but property 6 set, so the hit points, apple count and spread checked
    // here were written by InitForCreate itself.
    EXPECT_EQ(summoned.m_pProperty[0], 49);
    EXPECT_EQ(summoned.m_pProperty[10], 2);
    EXPECT_EQ(summoned.m_pProperty[11], 40);
    // The third argument is a chase time in the same unit as property 9: 5 × 66.666664 = 333.33,
    // truncated to 333.
    EXPECT_EQ(summoned.m_nChaseLimit, 333);
    EXPECT_EQ(summoned.m_nChaseParam, 12000);
    summoned.Update();
    const auto* patrol = static_cast<const CActor_AITacticPatrol*>(summoned.m_pPatrolAI);
    EXPECT_EQ(patrol->m_Param.nPatrolKind, 0); // her patrol mode is 0 whatever property 6 says
    EXPECT_FLOAT_EQ(patrol->m_Param.fNoticeDistance, 15000.0f);
    // Outside data: a chase time whose milliseconds overflow an int is held at the largest float below 2^31.
    SWitchBesomProbe wild;
    // The product is about 1.3e11. Converting a float that large to int is undefined in C++, so it
    // has to be held first; the limit expected is 2^31 - 128.
    wild.m_pProperty[9] = 2000000000;
    wild.Initialize();
    EXPECT_EQ(wild.m_nChaseLimit, 2147483520);
}

TEST(CEnemyWitchBesomTest, ThrowsAtOnceThenAfterTheChaseTimeInReach)
{
    struct SCase
    {
        float ms;
        bool summoned;
        int updatesToSecondThrow; //!< updates in reach until the clock passes the limit
    };
    // 999 ms: 34 × 30 = 1020 (33 × 30 = 990 is not past), 17 × 60 = 1020; 333 ms: 12 × 30 = 360, 6 × 60 = 360.
    const SCase cases[] = {{30.0f, false, 34}, {60.0f, false, 17}, {30.0f, true, 12}, {60.0f, true, 6}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ms << (c.summoned ? " summoned" : ""));
        SWitchBesomRig rig(c.ms);
        SWitchBesomProbe& witch = rig.Witch;
        rig.Hero.m_vPos.set(0, 0, 1000); // inside the reach of 1500 and the notice distance
        if (c.summoned)
        {
            irr::core::vector3df at(0, 0, 0);
            witch.InitForCreate(13000, 13000, 5, at);
        }
        else
        {
            witch.m_pProperty[8] = 13000;
            witch.m_pProperty[9] = 15;
            witch.Initialize();
        }
        // Comes after the set-up because InitForCreate writes 2 apples into this property.
        witch.m_pProperty[10] = 0; // no apples in this test
        // The guards cap the loops at 100 updates, so a witch stuck in a state fails the assertion
        // that follows instead of hanging the run.
        int guard = 0;
        while (witch.m_eState != Besom::STATE_CHASE && ++guard < 100)
            witch.Update();
        ASSERT_EQ(witch.m_eState, Besom::STATE_CHASE);
        witch.Update(); // the first update in reach: the clock starts at its limit
        EXPECT_EQ(witch.m_eState, Besom::STATE_THROW);
        guard = 0;
        while (witch.m_eState == Besom::STATE_THROW && ++guard < 100)
            witch.Update();
        ASSERT_EQ(witch.m_eState, Besom::STATE_CHASE);
        int updates = 0;
        // The update that switches to the throw is counted too. The clock runs from zero after a
        // throw and must be strictly past the limit: at 30 ms the 33rd update reaches 990 and she
        // still chases, the 34th reaches 1020 and she throws.
        while (witch.m_eState == Besom::STATE_CHASE && updates < 100)
        {
            witch.Update();
            ++updates;
        }
        EXPECT_EQ(witch.m_eState, Besom::STATE_THROW);
        EXPECT_EQ(updates, c.updatesToSecondThrow);
    }
}

TEST(CEnemyWitchBesomTest, ApplesLeaveAt500MsOfTheThrowClip)
{
    struct SCase
    {
        float ms;
        int releaseUpdate; //!< 17 × 30 = 510, 9 × 60 = 540: the first past 500
        // Reached at 1000 or more: 33 × 30 = 990 is short and 34 × 30 = 1020 ends it; 16 × 60 =
        // 960 is short and 17 × 60 = 1020 ends it.
        int endUpdate;     //!< the 1000 ms clip's end
    };
    const SCase cases[] = {{30.0f, 17, 34}, {60.0f, 9, 17}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.ms);
        SWitchBesomRig rig(c.ms);
        rig.Hero.m_vPos.set(300, 0, 1000);
        SWitchBesomProbe& witch = rig.Witch;
        witch.m_vPos.set(0, 800, 0);
        witch.m_pProperty[10] = 3;
        witch.m_pProperty[11] = 40; // r in 0 to 2000
        // Entered directly, skipping patrol and chase, so update 1 is the first of the throw clip
        // and the counts above hold.
        witch.EnterState(Besom::STATE_THROW);
        EXPECT_EQ(witch.m_nCurAnim, 4);
        CRandom rng; // draws from state 0: 15470, 18256, 53708 → r = 1463, 247, 1682
        for (int u = 1; u <= c.endUpdate; ++u)
        {
            witch.Update();
            // The three apples leave together in one update, and the count staying at 3 until the
            // clip ends shows that the release does not repeat.
            EXPECT_EQ(CWitchBesomApple::s_Setups.size(), u < c.releaseUpdate ? 0u : 3u) << u;
            EXPECT_EQ(witch.m_eState, u < c.endUpdate ? Besom::STATE_THROW : Besom::STATE_CHASE) << u;
        }
        ASSERT_EQ(CWitchBesomApple::s_Setups.size(), 3u);
        // A spread of 40 is scaled by 50 to 2000 and each draw is taken modulo 2001: 15470 - 7 ×
        // 2001 = 1463, 18256 - 9 × 2001 = 247, 53708 - 26 × 2001 = 1682.
        const float r[3] = {1463.0f, 247.0f, 1682.0f};
        // The height part is r / 3 in whole numbers: 1463 / 3 = 487, 247 / 3 = 82, 1682 / 3 = 560.
        // X and Z share the full r.
        const float third[3] = {487.0f, 82.0f, 560.0f};
        for (int i = 0; i < 3; ++i)
        {
            const SCasterSetup& s = CWitchBesomApple::s_Setups[static_cast<size_t>(i)];
            EXPECT_EQ(s.nSpawnId, 9990);
            EXPECT_EQ(s.vFrom, irr::core::vector3df(0, 1050, 0)); // the hand row of frame 0: 250 above her
            EXPECT_EQ(s.vTo, irr::core::vector3df(300, 0, 1000));
            EXPECT_EQ(s.vThird, irr::core::vector3df(r[i], third[i], r[i]));
        }
        EXPECT_EQ(witch.m_pTarget, &rig.Hero);
    }
}

TEST(CEnemyWitchBesomTest, ApplesAreBoundedByTheFreeSlotsAndTheirSpread)
{
    struct SCase
    {
        int apples;
        int takenSlots;
        int spread;
        size_t made;
        float maxThird; //!< the largest spread component drawn
    };
    const SCase cases[] = {
        {1000000000, CActorsManager::MAX_ACTORS - 2, 2000000000, 2u, 2147483520.0f}, // the product held at the int range
        {-5, 0, 40, 0u, 0.0f},                                                     // a negative count throws nothing
        {2, CActorsManager::MAX_ACTORS, 40, 0u, 0.0f},                             // no free slot
        {2, 0, -3, 2u, 0.0f},                                                      // a negative spread scatters nothing
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.apples);
        SWitchBesomRig rig(60.0f);
        // Raising the count is enough to use up slots; the array entries themselves stay null.
        rig.Driver.GetActorsManager()->m_nActorCount = c.takenSlots;
        SWitchBesomProbe& witch = rig.Witch;
        witch.m_pProperty[10] = c.apples;
        witch.m_pProperty[11] = c.spread;
        witch.EnterState(Besom::STATE_THROW);
        // Nine updates of 60 ms make 540, the first step past 500, so the release has happened
        // while the clip is still running.
        for (int u = 0; u < 9; ++u)
            witch.Update();
        ASSERT_EQ(CWitchBesomApple::s_Setups.size(), c.made);
        for (const SCasterSetup& s : CWitchBesomApple::s_Setups)
        {
            EXPECT_GE(s.vThird.X, 0.0f);
            EXPECT_LE(s.vThird.X, c.maxThird);
        }
    }
}

TEST(CEnemyWitchBesomTest, BoxRowsKeepTheWorldAxes)
{
    SWitchBesomProbe witch;
    witch.m_pTimeline = nullptr;
    EXPECT_EQ(witch.GetAttackBox(), nullptr); // no timeline
    witch.m_vPos.set(1000, 500, -2000);
    irr::core::aabbox3df atZero, atDiagonal;
    // The row and facing are passed in, so no timeline is needed. The hand row gives 1000 ± 15.625
    // in x, 500 + 250 ± 15.625 in y and -2000 ± 15.625 in z.
    ASSERT_TRUE(witch.GetTableEntryBox(WitchBesomAttackTable(), 0, 0, atZero));
    // Row 1840 is the last and 1841 below is refused. The diagonal facing is the telling one: a
    // box turned by 45 degrees and enclosed again in world axes would have grown to about 22.1
    // each way.
    ASSERT_TRUE(witch.GetTableEntryBox(WitchBesomAttackTable(), 1840, 0x2000, atDiagonal));
    irr::core::aabbox3df none;
    EXPECT_FALSE(witch.GetTableEntryBox(WitchBesomAttackTable(), 1841, 0, none));
    // The hand row (0, 250, 0) ± 15.625, moved to her, the same at every facing.
    const irr::core::aabbox3df want(984.375f, 734.375f, -2015.625f, 1015.625f, 765.625f, -1984.375f);
    for (const irr::core::aabbox3df* box : {&atZero, &atDiagonal})
    {
        EXPECT_FLOAT_EQ(box->MinEdge.X, want.MinEdge.X);
        EXPECT_FLOAT_EQ(box->MinEdge.Y, want.MinEdge.Y);
        EXPECT_FLOAT_EQ(box->MinEdge.Z, want.MinEdge.Z);
        EXPECT_FLOAT_EQ(box->MaxEdge.X, want.MaxEdge.X);
        EXPECT_FLOAT_EQ(box->MaxEdge.Y, want.MaxEdge.Y);
        EXPECT_FLOAT_EQ(box->MaxEdge.Z, want.MaxEdge.Z);
    }
}

TEST(CEnemyWitchBesomTest, CheckpointRecord)
{
    struct SCase
    {
        int hp, active;
        bool living;
    };
    // She counts as living with hit points above 0, even when inactive, or with exactly -100 while
    // active. Other values at or below 0, and -100 when inactive, load as defeated with 0 hit
    // points.
    const SCase cases[] = {{5, 0, true}, {-100, 1, true}, {-100, 0, false}, {0, 1, false}, {-3, 1, false}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hp << "/" << c.active);
        SWitchBesomProbe witch;
        // Load sets her up again from these two members: mode 2 brings the turn flag back and 15
        // the timer of 999.
        witch.m_nPatrolMode = 2;
        witch.m_nChaseTime = 15;
        witch.m_vPos.set(10, 20, 30);
        witch.m_pProperty[0] = c.hp;
        witch.m_bActive = c.active;
        unsigned char block[Besom::SAVE_SIZE] = {};
        int size = 0;
        witch.Save(block, &size);
        EXPECT_EQ(size, 20);
        float pos[3] = {};
        // The position fills bytes 8 to 19 of the 20. It is copied out because the byte block need
        // not be aligned for floats.
        std::memcpy(pos, block + 8, 12);
        EXPECT_FLOAT_EQ(pos[1], 20.0f);
        // Position and state are spoiled before loading, so the values checked below must come
        // from Load and not be left over.
        witch.m_vPos.set(0, 0, 0);
        witch.m_eState = Besom::STATE_GONE;
        witch.Load(block, &size);
        EXPECT_EQ(witch.m_bActive, c.living ? 1 : 0);
        EXPECT_EQ(witch.m_pProperty[0], c.living ? c.hp : 0);
        if (!c.living)
            continue;
        EXPECT_EQ(witch.m_vPos, irr::core::vector3df(10, 20, 30));
        // Home becomes the saved spot, so she patrols around where she was saved.
        EXPECT_EQ(witch.m_vHomePos, witch.m_vPos);
        EXPECT_TRUE(witch.m_bTurnFlag);
        EXPECT_EQ(witch.m_nChaseTimer, 999);
        EXPECT_EQ(witch.m_eState, Besom::STATE_START);
    }
}

TEST(CEnemyWitchBesomTest, TheFactoryMakesHer)
{
    CActorBase* made = CActorBase::CreateTempActor(103);
    ASSERT_NE(made, nullptr);
    // A dynamic cast checks the real type of the object, which a static cast would merely assume.
    EXPECT_NE(dynamic_cast<CEnemy_WitchBesom*>(made), nullptr);
    // Matches the twelve the probe allocates; the highest index used is 11, the spread.
    EXPECT_EQ(CActorBase::GetActorPropertyCount(103), 12);
    delete made;
}
