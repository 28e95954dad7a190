// The spawners and the rat: waves by script with their spread draws and overrides, the cap of 8, bad ids and a full
// override table, the wave-gone report, the kill command, slots cleared when an enemy is deleted first; rat bursts
// and restarts; the rat's run to its point with its one bite, its death by any hit and its boxes at a diagonal facing.
#include "game/enemies/CEnemy_Emitter.h"

#include "game/common/CRandom.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/enemies/CEnemy_Rat.h"
#include "game/enemies/CEnemy_WitchBesom.h"
#include "game/enemies/CEnemy_WitchChain.h"
#include "game/enemies/CRat_Emitter.h"
#include "game/enemies/ai/CEnemyAI.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "tests/game/props/AwardLog.h"

#include "tests/game/enemies/EnemyHitTarget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
//! A released enemy that records its set-up and the states it is sent to.
class CEmitterRecordEnemy : public CActor_Enemy
{
public:
    void InitForTemp() override { SetActive(true); }
    void InitEx() override
    {
        ++m_nInitEx;
        SetEnemyAI(ENEMY_AI_NORMAL);
    }
    void SetEnemyState(int state, int param) override
    {
        m_States.emplace_back(state, param);
        CActor_Enemy::SetEnemyState(state, param);
    }
    int m_nInitEx = 0;
    std::vector<std::pair<int, int>> m_States;
};

//! How often the factory was asked for an id it makes nothing or no enemy for.
int g_nEmitterFruitlessAsks = 0;

//! Enemies for 26, 29, 52 and 66; a plain actor for 500; nothing for other ids.
CActorBase* EmitterStandInFactory(int id)
{
    if (id != 26 && id != 29 && id != 52 && id != 66)
        ++g_nEmitterFruitlessAsks;
    if (id == 26 || id == 29 || id == 52 || id == 66)
        return new CEmitterRecordEnemy();
    if (id == 500)
        return new CActorBase();
    return nullptr;
}

//! The broom witch for 103 and the chain witch for 104, without models (no scene manager).
CActorBase* EmitterWitchFactory(int id)
{
    if (id == 103)
        return new CEnemy_WitchBesom();
    if (id == 104)
        return new CEnemy_WitchChain();
    return nullptr;
}

class CEmitterProbe : public CEnemy_Emitter
{
public:
    void EVENT_ONACTIVATE() override { ++m_nReports; }
    int m_nReports = 0;
};

class CEnemyEmitterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CActorBase::SetFactories(nullptr, EmitterStandInFactory);
        m_Driver.InitializeAIManagerByStep();
        m_pActors = m_Driver.GetActorsManager();
        m_pActors->StartLoadActorsFromGameObjectManager();
        m_Emitter.AllocateProperties(3);
        m_Emitter.m_pAIManager = &m_Driver;
        m_Emitter.m_vPos.set(1000, 50, 2000);
        m_Emitter.m_vLookAt.set(3000, 0, 4000);
        m_Emitter.m_fFrameTime = 30.0f;
        m_Emitter.Initialize();
    }
    void TearDown() override
    {
        m_Driver.ReleaseAIManager();
        CActorBase::SetFactories(nullptr, nullptr);
    }
    void Start(std::initializer_list<int> args)
    {
        std::vector<int> a(args);
        a.resize(16, 0);
        m_Emitter.ExecuteMethod(8, static_cast<int>(args.size()), a.data());
    }
    CEmitterRecordEnemy* Slot(int i) { return static_cast<CEmitterRecordEnemy*>(m_Emitter.m_pSpawned[i]); }

    CRandom m_Random;
    CAIManager m_Driver{nullptr};
    CActorsManager* m_pActors = nullptr;
    CEmitterProbe m_Emitter;
};
} // namespace

TEST_F(CEnemyEmitterTest, WaveOfTwoKindsTwoUpdatesLater)
{
    int over[16] = {26, 5, 77};
    m_Emitter.ExecuteMethod(9, 3, over);
    int outside[16] = {29, 20, 1}; // outside the property count: refused
    m_Emitter.ExecuteMethod(9, 3, outside);
    Start({26, 3, 29, 2, -1, 0});
    m_Emitter.Update();
    EXPECT_EQ(Slot(0), nullptr);
    m_Emitter.Update();
    // Random(-200, 200) from state 0: 32, 11, 175, -140, 108, 49, -130, 41, 195, -167 (x then z).
    const int offsets[5][2] = {{32, 11}, {175, -140}, {108, 49}, {-130, 41}, {195, -167}};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        CEmitterRecordEnemy* e = Slot(i);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_nType, i < 3 ? 26 : 29);
        EXPECT_EQ(e->m_vPos.X, 1000.0f + offsets[i][0]);
        EXPECT_EQ(e->m_vPos.Y, 50.0f);
        EXPECT_EQ(e->m_vPos.Z, 2000.0f + offsets[i][1]);
        EXPECT_EQ(e->m_nInitEx, 1);
        ASSERT_FALSE(e->m_States.empty());
        EXPECT_EQ(e->m_States.back(), std::make_pair(26, 0));
        ASSERT_NE(e->m_pCurAI, nullptr);
        EXPECT_EQ(e->m_pCurAI->m_vDestVec, irr::core::vector3df(3000, 0, 4000));
        EXPECT_FALSE(e->m_bCollideWhileDying);
        EXPECT_EQ(e->m_pProperty[5], i < 3 ? 77 : 0);
    }
    EXPECT_EQ(Slot(5), nullptr);
    EXPECT_EQ(m_Emitter.m_pProperty[1], 1);
    EXPECT_EQ(m_Emitter.m_pProperty[2], 0);
}

TEST_F(CEnemyEmitterTest, WavesAreCappedAndBadKindsSkipped)
{
    struct SCase
    {
        std::initializer_list<int> args;
        int stored;
    };
    const SCase cases[] = {
        {{26, 6, 29, 6, 52, 6}, 8}, // at most 8
        {{500, 2, 999, 1, 26, 1}, 1}, // a non-enemy and an unbuilt id: no set-up
        {{26, -3, 29, 0, -1, 5}, 0},  // negative counts release nothing
        {{26}, 0},                    // a short line: empty kinds
    };
    for (const SCase& c : cases)
    {
        Start(c.args);
        m_Emitter.Update();
        m_Emitter.Update();
        int stored = 0;
        for (int i = 0; i < CEnemy_Emitter::MAX_WAVE; ++i)
            stored += Slot(i) ? 1 : 0;
        EXPECT_EQ(stored, c.stored);
        m_Emitter.METHOD_ACTIVATE(4);
    }
    EXPECT_NE(m_pActors->FindFirstActor(500), nullptr);
    EXPECT_FALSE(m_pActors->FindFirstActor(500)->IsActivate()); // left out of play, its slot comes back
}

TEST_F(CEnemyEmitterTest, AHugeCountOfAKindThatMakesNothingIsAskedOnce)
{
    g_nEmitterFruitlessAsks = 0;
    Start({999, std::numeric_limits<int>::max(), 500, std::numeric_limits<int>::max(), 26, 2});
    m_Emitter.Update();
    m_Emitter.Update();
    EXPECT_EQ(g_nEmitterFruitlessAsks, 2);
    int stored = 0;
    for (int i = 0; i < CEnemy_Emitter::MAX_WAVE; ++i)
        stored += Slot(i) ? 1 : 0;
    EXPECT_EQ(stored, 2);
}

TEST_F(CEnemyEmitterTest, TheSeventeenthOverrideIsRefused)
{
    for (int i = 0; i < 17; ++i)
    {
        int args[16] = {26, 6, i};
        m_Emitter.ExecuteMethod(9, 3, args);
    }
    EXPECT_EQ(m_Emitter.m_nPropCount, 16);
    EXPECT_EQ(m_Emitter.m_PropTable[15][2], 15);
}

TEST_F(CEnemyEmitterTest, WaveGoneIsReportedOnce)
{
    Start({26, 2, -1, 0, -1, 0});
    m_Emitter.Update();
    m_Emitter.Update();
    m_Emitter.Update();
    EXPECT_EQ(m_Emitter.m_nReports, 0);
    Slot(0)->SetActive(false);
    m_Emitter.Update();
    EXPECT_EQ(m_Emitter.m_nReports, 0);
    Slot(1)->SetActive(false);
    m_Emitter.Update();
    EXPECT_EQ(m_Emitter.m_nReports, 1);
    EXPECT_EQ(m_Emitter.m_pProperty[2], 1);
    m_Emitter.Update();
    EXPECT_EQ(m_Emitter.m_nReports, 1);
    Start({29, 1, -1, 0, -1, 0});
    m_Emitter.Update();
    m_Emitter.Update();
    EXPECT_EQ(m_Emitter.m_pProperty[2], 0);
    EXPECT_EQ(m_Emitter.m_pProperty[1], 2);
}

TEST_F(CEnemyEmitterTest, KillCommandAndWitchDrop)
{
    for (int id : {26, 52, 66})
    {
        int award[16] = {id, 2, 3}; // three coins each
        m_Emitter.ExecuteMethod(9, 3, award);
    }
    Start({26, 1, 52, 1, 66, 1});
    m_Emitter.Update();
    m_Emitter.Update();
    CEmitterRecordEnemy* villager = Slot(0);
    CEmitterRecordEnemy* farmer = Slot(1);
    CEmitterRecordEnemy* witch = Slot(2);
    ASSERT_NE(witch, nullptr);
    EXPECT_EQ(witch->m_States.back(), std::make_pair(28, 3050)); // comes down from y + 3000
    prop_test::SAwardLog awards;
    m_Emitter.METHOD_ACTIVATE(4);
    EXPECT_EQ(villager->m_States.back(), std::make_pair(13, 0));
    EXPECT_EQ(farmer->m_States.back(), std::make_pair(14, 0)); // no award
    EXPECT_EQ(witch->m_States.back(), std::make_pair(14, 0));
    ASSERT_EQ(awards.Calls.size(), 1u); // the villager's coins only
    EXPECT_EQ(awards.Calls[0].nCount, 3);
    for (int i = 0; i < CEnemy_Emitter::MAX_WAVE; ++i)
        EXPECT_EQ(Slot(i), nullptr);
    EXPECT_EQ(villager->m_ppSpawnSlot, nullptr);
}

TEST_F(CEnemyEmitterTest, ReleasedWitchesMakeTheirHomeWhereTheyAreLetGo)
{
    // Their patrols circle their home: left at the world's origin, they flew off there from wherever the spawner
    // stood.
    CActorBase::SetFactories(nullptr, EmitterWitchFactory);
    Start({103, 1, 104, 1, -1, 0});
    m_Emitter.Update();
    m_Emitter.Update();
    // Random(-200, 200) from state 0: 32, 11 for the first, 175, -140 for the second (x then z).
    auto* besom = dynamic_cast<CEnemy_WitchBesom*>(m_Emitter.m_pSpawned[0]);
    auto* chain = dynamic_cast<CEnemy_WitchChain*>(m_Emitter.m_pSpawned[1]);
    ASSERT_NE(besom, nullptr);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(besom->m_vHomePos, irr::core::vector3df(1032, 50, 2011));
    EXPECT_EQ(chain->m_vHomePos, irr::core::vector3df(1175, 50, 1860));
}

TEST_F(CEnemyEmitterTest, AnEnemyDeletedFirstLeavesNoSlotBehind)
{
    Start({26, 2, -1, 0, -1, 0});
    m_Emitter.Update();
    m_Emitter.Update();
    Slot(0)->SetActive(false);
    // The actor manager deletes it after its remove delay, before the spawner looks again.
    m_pActors->UpdateTempActors(30.0f);
    m_pActors->UpdateTempActors(30.0f);
    EXPECT_EQ(Slot(0), nullptr);
    EXPECT_NE(Slot(1), nullptr);
    m_Emitter.METHOD_ACTIVATE(4);
    int size = -1;
    m_Emitter.Load(nullptr, &size);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(m_Emitter.m_nEmitState, CEnemy_Emitter::EMIT_IDLE);
}

TEST_F(CEnemyEmitterTest, ASecondWaveWhileTheFirstLivesTakesOverItsSlots)
{
    Start({26, 2, -1, 0, -1, 0});
    m_Emitter.Update();
    m_Emitter.Update();
    CEmitterRecordEnemy* first = Slot(0);
    CEmitterRecordEnemy* second = Slot(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(first->IsActivate());

    Start({29, 1, -1, 0, -1, 0});
    m_Emitter.Update();
    m_Emitter.Update();
    CEmitterRecordEnemy* newcomer = Slot(0);
    ASSERT_NE(newcomer, nullptr);
    EXPECT_NE(newcomer, first);
    EXPECT_EQ(newcomer->m_ppSpawnSlot, &m_Emitter.m_pSpawned[0]);
    // The member it replaced no longer points into the spawner; the untouched slot keeps its member.
    EXPECT_EQ(first->m_ppSpawnSlot, nullptr);
    EXPECT_EQ(second->m_ppSpawnSlot, &m_Emitter.m_pSpawned[1]);
}

namespace
{
class CRatEmitterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Driver.InitializeAIManagerByStep();
        m_pActors = m_Driver.GetActorsManager();
        m_pActors->StartLoadActorsFromGameObjectManager();
    }
    void TearDown() override { m_Driver.ReleaseAIManager(); }
    void Configure(int burst, int period, int interval)
    {
        m_Spawner.AllocateProperties(5);
        m_Spawner.m_pProperty[1] = 0;
        m_Spawner.m_pProperty[2] = burst;
        m_Spawner.m_pProperty[3] = period;
        m_Spawner.m_pProperty[4] = interval;
        m_Spawner.m_pAIManager = &m_Driver;
        m_Spawner.m_vPos.set(100, 0, 200);
        m_Spawner.m_vLookAt.set(900, 10, -700);
        m_Spawner.m_fFrameTime = 30.0f;
        m_Spawner.Initialize();
    }
    //! The updates (counted from 1) in which a rat was released.
    std::vector<int> RatUpdates(int updates)
    {
        std::vector<int> at;
        for (int u = 1; u <= updates; ++u)
        {
            const int before = m_Spawner.m_nTotal;
            m_Spawner.Update();
            if (m_Spawner.m_nTotal != before)
                at.push_back(u);
        }
        return at;
    }

    CAIManager m_Driver{nullptr};
    CActorsManager* m_pActors = nullptr;
    CRat_Emitter m_Spawner;
};
} // namespace

TEST_F(CRatEmitterTest, BurstsOfThreeWithAPause)
{
    Configure(3, 4000, 500);
    m_Spawner.METHOD_ACTIVATE(1);
    // Update 1 runs the countdown below 0, 2 lets the burst timer pass 4000, 3 releases at once (the rat timer
    // starts at the interval); then one rat each 17 updates (510 ms). After the third the pause: the timer passes
    // 4000 in update 172 (135 × 30 = 4050 ms), and the rat timer, 0 since the third rat, reaches 500 16 updates on.
    EXPECT_EQ(RatUpdates(200), (std::vector<int>{3, 20, 37, 188}));
    auto* rat = dynamic_cast<CEnemy_Rat*>(m_pActors->FindFirstActor(62));
    ASSERT_NE(rat, nullptr);
    EXPECT_EQ(rat->m_nRunTarget[0], 900);
    EXPECT_EQ(rat->m_nRunTarget[1], 10);
    EXPECT_EQ(rat->m_nRunTarget[2], -700);
    EXPECT_EQ(rat->m_vPos, irr::core::vector3df(100, 0, 200));
}

TEST_F(CRatEmitterTest, RestartWaitsOneInterval)
{
    Configure(3, 4000, 500);
    m_Spawner.METHOD_ACTIVATE(1);
    RatUpdates(5);
    m_Spawner.METHOD_ACTIVATE(0);
    EXPECT_EQ(m_Spawner.m_nRatState, CRat_Emitter::RAT_STOPPED);
    EXPECT_EQ(RatUpdates(5), std::vector<int>{});
    m_Spawner.METHOD_ACTIVATE(1);
    EXPECT_EQ(RatUpdates(40), (std::vector<int>{19, 36}));
}

TEST_F(CRatEmitterTest, ABurstOfNoneReleasesOneAndANegativeOneNothing)
{
    // Update 1 runs the countdown below 0, 2 lets the burst timer pass 100, 3 releases at once (the rat timer starts
    // at the interval); the burst done, the burst timer starts over from 0 and is past 100 five updates on.
    const struct
    {
        int burst;
        std::vector<int> released;
    } cases[] = {{0, {3, 8, 13, 18}}, {1, {3, 8, 13, 18}}, {-2, {}}};
    for (const auto& c : cases)
    {
        Configure(c.burst, 100, 30);
        m_Spawner.METHOD_ACTIVATE(1);
        EXPECT_EQ(RatUpdates(20), c.released) << c.burst;
    }
}

TEST(CEnemyRatTest, DiesFromAnyHit)
{
    struct SCase
    {
        int type, state, speed;
        bool active;
    };
    const SCase cases[] = {{0, 13, -48, true}, {1, 13, -48, true}, {2, 15, 0, false}, {3, 13, 0, true},
                           {4, 13, -48, true}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.type);
        CEnemy_Rat rat;
        rat.AllocateProperties(6); // all zero, as the actor manager gives them
        rat.m_bActive = 1;
        rat.m_vPos.set(0, 40, 0);
        ATTACK_PARAM hit;
        hit.Type = c.type;
        hit.Damage = 1;
        EXPECT_EQ(rat.BeAttacked(&hit), 0);
        EXPECT_EQ(rat.m_eEnemyState, c.state);
        EXPECT_EQ(rat.m_nMoveSpeed, c.speed);
        EXPECT_EQ(rat.m_bActive != 0, c.active);
        if (c.type <= 1 || c.type == 4)
        {
            EXPECT_FLOAT_EQ(rat.m_fBodyHeight, 340.0f); // thrown up from y + 300
        }
    }
}

TEST(CEnemyRatTest, BoxesKeepTheirSizeAtEveryFacing)
{
    struct SCase
    {
        int facing;
        float biteHalf, bodyHalfX, bodyHalfZ;
    };
    // A diagonal facing bounds all four turned corners: 80√2 and (100 + 50)/√2.
    const SCase cases[] = {{0, 80.0f, 100.0f, 50.0f}, {0x4000, 80.0f, 50.0f, 100.0f},
                           {0x2000, 113.137f, 106.066f, 106.066f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.facing);
        CEnemy_Rat rat;
        rat.m_vPos.set(500, 10, -500);
        rat.m_nAngleY = c.facing;
        irr::core::aabbox3df bite = *rat.GetAttackBox();
        EXPECT_NEAR(bite.MaxEdge.X - 500.0f, c.biteHalf, 0.01f);
        EXPECT_NEAR(bite.MinEdge.Z + 500.0f, -c.biteHalf, 0.01f);
        EXPECT_NEAR(bite.MinEdge.Y, 10.0f, 1e-4f);
        EXPECT_NEAR(bite.MaxEdge.Y, 60.0f, 1e-4f);
        irr::core::aabbox3df body = *rat.GetBeAttackBox();
        EXPECT_NEAR(body.MaxEdge.X - 500.0f, c.bodyHalfX, 0.01f);
        EXPECT_NEAR(body.MaxEdge.Z + 500.0f, c.bodyHalfZ, 0.01f);
        EXPECT_NEAR(body.MaxEdge.Y, 290.0f, 1e-4f);
    }
}

TEST(CEnemyRatTest, RunsToItsPointAndBitesTheHeroOnceOnTheWay)
{
    // Released at the origin toward (0, 0, -3000) with the hero standing at z -1500 (hit box 50 either side).
    // Factor f = ms / 66.666664: the run is 30 f an update, the lunge 60 f. Noticed once within 1000: after n runs
    // of 30 f, 1500 - 30 f n <= 1000 (n = 38 at 30 ms, 19 at 60 ms: z -513 either way); the noticing update turns
    // to the bite (speed 0, no step). The bite box (80 either side) reaches the hero's (z -1450) once z <= -1370:
    // after k lunges of 60 f from -513 (k = 32 at 30 ms, 16 at 60 ms: z -1377; seen in update noticed + 1 + k),
    // before the lunge's own target (within 100 of -1500) ends it. Then on at 60 f, never biting again, to leave
    // within 100 of its point.
    struct SCase
    {
        float ms;
        int noticedAt, bitAt;
    };
    const SCase cases[] = {{30.0f, 39, 72}, {60.0f, 20, 37}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.ms);
        enemytest::CEnemyHitTarget hero;
        hero.m_vPos.set(0, 0, -1500);
        hero.m_Box = irr::core::aabbox3df(-50, 0, -1550, 50, 100, -1450);
        CGameObjectManager objects;
        objects.m_pHero = &hero;
        CGameObject_Actor record;
        record.m_pManager = &objects;

        CEnemy_Rat rat;
        rat.m_pLevelObject = &record;
        rat.AllocateProperties(6);
        rat.m_bTempActor = 1;
        rat.m_nRunTarget[2] = -3000;
        rat.InitForTemp();
        ASSERT_NE(rat.m_pCurAI, nullptr); // the run-to behaviour
        rat.InitForCreate(irr::core::vector3df(0, 0, 0));
        EXPECT_EQ(rat.m_eEnemyState, ENEMY_STATE_WAIT);

        int noticedAt = 0;
        int bitAt = 0;
        int update = 0;
        while (rat.m_eEnemyState != ENEMY_STATE_PRE_DIE && update < 400)
        {
            ++update;
            rat.m_fFrameTime = c.ms;
            rat.m_vPrevPos = rat.m_vPos;
            const size_t hits = hero.m_Hits.size();
            rat.Update();
            if (!noticedAt && rat.m_eEnemyState == ENEMY_STATE_ATTACK)
            {
                noticedAt = update;
                EXPECT_NEAR(rat.m_vPos.Z, -513.0f, 0.05f);
            }
            if (hero.m_Hits.size() > hits)
            {
                bitAt = update;
                EXPECT_EQ(rat.m_eEnemyState, ENEMY_STATE_WAIT); // back on its way
                EXPECT_NEAR(rat.m_vPos.Z, -1377.0f, 0.1f); // the bite update makes no step
            }
        }
        EXPECT_EQ(noticedAt, c.noticedAt);
        EXPECT_EQ(bitAt, c.bitAt);
        ASSERT_EQ(hero.m_Hits.size(), 1u); // one lunge, one bite
        EXPECT_EQ(hero.m_Hits[0].Type, ATTACK_TYPE_NORMAL);
        EXPECT_EQ(hero.m_Hits[0].Damage, 10);
        EXPECT_EQ(hero.m_Hits[0].Attacker, &rat);
        // It left at its point: within 100 of z -3000 (or just past it), out of play.
        EXPECT_EQ(rat.m_eEnemyState, ENEMY_STATE_PRE_DIE);
        EXPECT_LT(std::fabs(rat.m_vPos.Z + 3000.0f), 100.0f);
        EXPECT_EQ(rat.m_bActive, 0);
    }
}
