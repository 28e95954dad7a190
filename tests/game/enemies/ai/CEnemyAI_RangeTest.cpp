// The ranged behaviour: waking, the throw delay, cowering by mode, one projectile or one fan per throw, the hurt
// reset and the drop-in.
#include "game/enemies/CEnemy_VillagerRange.h"
#include "game/enemies/ai/CEnemyAI_Range.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
//! A ranged villager whose clip end and release box the test sets and whose casters are recorded.
struct SRangeAIProbe : CEnemy_VillagerRange
{
    SRangeAIProbe()
    {
        AllocateProperties(8);
        m_fFrameTime = 30.0f;
    }
    bool IsAnimationEnd() override { return m_bEnd; }
    irr::core::aabbox3df* GetAttackBox() override { return m_bBox ? &m_AttackBox : nullptr; }
    CActorBase* CreateCaster(int spawnId, void* block) override
    {
        m_Spawns.push_back(spawnId);
        if (block)
        {
            const float* f = static_cast<const float*>(block);
            m_Ends.emplace_back(f[3], f[4], f[5]);
        }
        return nullptr;
    }
    bool m_bEnd = false;
    bool m_bBox = false;
    std::vector<int> m_Spawns;
    std::vector<irr::core::vector3df> m_Ends;
};

struct SRangeAIStage
{
    CGameObjectManager Objects;
    CActorBase Hero;
    CGameObject_Actor Record;
    SRangeAIStage()
    {
        Objects.m_pHero = &Hero;
        Record.m_pManager = &Objects;
    }
    ~SRangeAIStage() { Objects.m_pHero = nullptr; }
};

CEnemyAI_Range* RangeAIOf(SRangeAIProbe& e)
{
    return dynamic_cast<CEnemyAI_Range*>(e.m_pCurAI);
}

//! Sets up a thrower at the origin facing the hero at distance d along -z.
void RangeAISetUp(SRangeAIStage& stage, SRangeAIProbe& e, int type, int wake, int range, int delay, float d)
{
    e.m_nType = type;
    e.m_pLevelObject = &stage.Record;
    e.m_pProperty[5] = wake;
    e.m_pProperty[6] = range;
    e.m_pProperty[7] = delay;
    stage.Hero.m_vPos.set(0.0f, 0.0f, -d);
    e.InitEx();
}
} // namespace

TEST(CEnemyAIRangeTest, WakesByProperty5AndThrowsAfterTheDelay)
{
    struct SCase
    {
        int wake;
        float dist;
        int state;
    };
    const SCase wakes[] = {{0, 20000.0f, 1}, {1000, 1500.0f, 0}, {1000, 900.0f, 1}};
    for (const SCase& c : wakes)
    {
        SCOPED_TRACE(c.wake);
        SRangeAIStage stage;
        SRangeAIProbe e;
        RangeAISetUp(stage, e, 29, c.wake, 3000, 2, c.dist);
        EXPECT_EQ(e.m_eEnemyState, 0);
        e.Update();
        EXPECT_EQ(e.m_eEnemyState, c.state);
        e.m_pLevelObject = nullptr;
    }
    // Delay 2 × 15 = 30 ms; the clock gains 30 an update (truncated) and must exceed the delay.
    SRangeAIStage stage;
    SRangeAIProbe e;
    RangeAISetUp(stage, e, 29, 0, 3000, 2, 1000.0f);
    EXPECT_EQ(RangeAIOf(e)->m_nThrowDelay, 30);
    e.Update(); // wakes; clock 30
    e.Update(); // 30 is not above 30; clock 60
    EXPECT_EQ(e.m_eEnemyState, 1);
    e.Update();
    EXPECT_EQ(e.m_eEnemyState, 5);
    // Out of the throwing range no throw starts.
    SRangeAIProbe far;
    RangeAISetUp(stage, far, 29, 0, 900, 0, 1000.0f);
    for (int i = 0; i < 5; ++i)
        far.Update();
    EXPECT_EQ(far.m_eEnemyState, 1);
    e.m_pLevelObject = far.m_pLevelObject = nullptr;
}

TEST(CEnemyAIRangeTest, StoneAndBrandThrowersCowerButTheWitchDoesNot)
{
    struct SCase
    {
        int mode;
        int state;
    };
    const SCase cases[] = {{CEnemyAI_Range::THROW_STONE, 11}, {CEnemyAI_Range::THROW_FIRE_BRAND, 11},
                           {CEnemyAI_Range::THROW_LIGHTS, 1}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mode);
        SRangeAIStage stage;
        SRangeAIProbe e;
        RangeAISetUp(stage, e, 29, 0, 3000, 1000, 400.0f);
        RangeAIOf(e)->Init(e.m_pProperty, c.mode);
        e.Update();
        EXPECT_EQ(e.m_eEnemyState, c.state);
        stage.Hero.m_vPos.set(0.0f, 0.0f, -600.0f);
        e.Update();
        EXPECT_EQ(e.m_eEnemyState, 1);
        e.m_pLevelObject = nullptr;
    }
}

TEST(CEnemyAIRangeTest, OneThrowReleasesOneProjectileOrOneFan)
{
    struct SCase
    {
        int type;
        int mode;
        int spawn;
        size_t count;
    };
    const SCase cases[] = {
        {29, CEnemyAI_Range::THROW_STONE, 9999, 1},
        {209, CEnemyAI_Range::THROW_FIRE_BRAND, 9984, 1},
        {29, CEnemyAI_Range::THROW_LIGHTS, 9995, 3},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.spawn);
        SRangeAIStage stage;
        SRangeAIProbe e;
        RangeAISetUp(stage, e, c.type, 0, 3000, 0, 1000.0f);
        RangeAIOf(e)->Init(e.m_pProperty, c.mode);
        e.Update();
        e.Update();
        ASSERT_EQ(e.m_eEnemyState, 5);
        e.m_bBox = true; // three release frames in a row
        e.m_AttackBox = irr::core::aabbox3df(-10, 190, -310, 10, 210, -290);
        for (int i = 0; i < 3; ++i)
            e.Update();
        ASSERT_EQ(e.m_Spawns.size(), c.count);
        for (int id : e.m_Spawns)
            EXPECT_EQ(id, c.spawn);
        if (c.count == 3)
        {
            // From the box centre (0, 200, -300) toward the hero 1000 away along -z, and 20 degrees either side:
            // 1000 × sin 20° = 342.02 across, 1000 × cos 20° = 939.69 along.
            EXPECT_NEAR(e.m_Ends[1].X, 0.0f, 1e-3f);
            EXPECT_NEAR(e.m_Ends[1].Z, -1300.0f, 1e-2f);
            EXPECT_NEAR(std::fabs(e.m_Ends[0].X), 342.02f, 0.05f);
            EXPECT_NEAR(e.m_Ends[0].X, -e.m_Ends[2].X, 1e-3f);
            EXPECT_NEAR(e.m_Ends[0].Z, -1239.69f, 0.05f);
            EXPECT_NEAR(e.m_Ends[2].Z, -1239.69f, 0.05f);
            EXPECT_NEAR(e.m_Ends[0].Y, 200.0f, 1e-3f);
        }
        e.m_bEnd = true;
        e.Update();
        EXPECT_EQ(e.m_eEnemyState, 1);
        EXPECT_FALSE(RangeAIOf(e)->m_bThrown);
        e.m_pLevelObject = nullptr;
    }
}

TEST(CEnemyAIRangeTest, AHurtResetsTheClockAndADropInLandsAtItsHeight)
{
    SRangeAIStage stage;
    SRangeAIProbe e;
    RangeAISetUp(stage, e, 29, 0, 3000, 1000, 1000.0f);
    e.Update();
    e.Update();
    e.SetEnemyState(ENEMY_STATE_HURT, 1);
    e.Update(); // the hurt step zeroes the clock, then the update adds its 30 ms
    EXPECT_EQ(RangeAIOf(e)->m_nThrowClock, 30);
    // Drop-in: 100 an update from 350 to the land height 120.
    e.SetEnemyState(ENEMY_STATE_DROP_IN, 0);
    e.m_nDropHeight = 350;
    e.m_nLandHeight = 120;
    const float heights[] = {250.0f, 150.0f, 120.0f};
    for (float h : heights)
    {
        e.Update();
        EXPECT_FLOAT_EQ(e.m_vPos.Y, h);
    }
    EXPECT_EQ(e.m_eEnemyState, ENEMY_STATE_LANDED);
    e.m_pLevelObject = nullptr;
}
