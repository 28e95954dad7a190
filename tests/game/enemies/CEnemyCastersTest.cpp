// The enemies' throws and bursts reach the actor factory with their set-ups: a recording stand-in answers the caster
// spawn ids and keeps what each made actor is handed.
#include "game/enemies/CEnemy_Pumpkin.h"
#include "game/enemies/CEnemy_VillagerFarmer.h"
#include "game/enemies/CEnemy_VillagerRange.h"
#include "game/enemies/CEnemy_Witch.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
std::vector<SCasterSetup> g_CasterRecorded;

//! What the factory makes for a caster id: an actor that only records its set-up.
class CCasterRecorderActor : public CActorBase, public ICasterSetup
{
public:
    void InitForCaster(const SCasterSetup& setup) override { g_CasterRecorded.push_back(setup); }
};

CActorBase* CasterRecorderFactory(int spawnId)
{
    return (spawnId >= 9979 && spawnId <= 9999) || spawnId == 213 ? new CCasterRecorderActor() : nullptr;
}

//! A kind whose clip end and release box the test sets; its casters go through the real CreateCaster.
template <class TKind>
struct SCasterProbe : TKind
{
    SCasterProbe()
    {
        this->AllocateProperties(8);
        this->m_fFrameTime = 30.0f;
    }
    bool IsAnimationEnd() override { return false; }
    irr::core::aabbox3df* GetAttackBox() override { return m_bBox ? &this->m_AttackBox : nullptr; }
    bool m_bBox = false;
};

//! A stage with a hero at (0, 0, -1000), an actor manager whose temporary actors come from the recorder, and a
//! background leading the enemies to that manager.
struct SCasterStage
{
    CGameObjectManager Objects;
    CActorBase Hero;
    CGameObject_Actor Record;
    CActorsManager Actors;
    CBackGround Back;
    SCasterStage()
    {
        g_CasterRecorded.clear();
        CActorBase::SetFactories(nullptr, CasterRecorderFactory);
        Objects.m_pHero = &Hero;
        Record.m_pManager = &Objects;
        Hero.m_vPos.set(0.0f, 0.0f, -1000.0f);
        Actors.StartLoadActorsFromGameObjectManager();
        Back.m_pActorsManager = &Actors;
    }
    ~SCasterStage()
    {
        Back.m_pActorsManager = nullptr;
        Objects.m_pHero = nullptr;
        CActorBase::SetFactories(nullptr, nullptr);
    }
    //! Places e at the origin on this stage; a thrower wakes at once, throws from 3000 without delay and releases
    //! from a box centred at (0, 300, -100).
    void Place(CActor_Enemy& e, int type)
    {
        e.m_nType = type;
        e.m_pLevelObject = &Record;
        e.m_pBackGround = &Back;
        e.m_pProperty[5] = 0;
        e.m_pProperty[6] = 3000;
        e.m_pProperty[7] = 0;
        e.m_AttackBox = irr::core::aabbox3df(-10.0f, 290.0f, -110.0f, 10.0f, 310.0f, -90.0f);
    }
    //! Updates a thrower with its release box shown until something was recorded (at most 20 updates).
    template <class TKind>
    void Throw(SCasterProbe<TKind>& e)
    {
        e.InitEx();
        e.m_bBox = true;
        for (int i = 0; i < 20 && g_CasterRecorded.empty(); ++i)
            e.Update();
        e.m_pLevelObject = nullptr;
        e.m_pBackGround = nullptr;
    }
};

void CasterExpectNear(const irr::core::vector3df& got, const irr::core::vector3df& want)
{
    EXPECT_NEAR(got.X, want.X, 0.05f);
    EXPECT_NEAR(got.Y, want.Y, 0.05f);
    EXPECT_NEAR(got.Z, want.Z, 0.05f);
}
} // namespace

TEST(CEnemyCastersTest, ThrowsReachTheFactoryWithTheirSetUps)
{
    struct SCase
    {
        const char* what;
        int type;
        int spawnId;
        irr::core::vector3df from;
        irr::core::vector3df to;
        irr::core::vector3df third;
    };
    // Stone (29): from the release box's centre at the hero, spread (10, 10, 10). Fire brand (209): from the
    // thrower at the hero, third (10, 10, 10).
    const SCase cases[] = {
        {"stone", 29, 9999, {0.0f, 300.0f, -100.0f}, {0.0f, 0.0f, -1000.0f}, {10.0f, 10.0f, 10.0f}},
        {"fire brand", 209, 9984, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1000.0f}, {10.0f, 10.0f, 10.0f}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        SCasterStage stage;
        SCasterProbe<CEnemy_VillagerRange> e;
        stage.Place(e, c.type);
        stage.Throw(e);
        ASSERT_EQ(g_CasterRecorded.size(), 1u); // one projectile a throw
        const SCasterSetup& s = g_CasterRecorded[0];
        EXPECT_EQ(s.nSpawnId, c.spawnId);
        CasterExpectNear(s.vFrom, c.from);
        CasterExpectNear(s.vTo, c.to);
        CasterExpectNear(s.vThird, c.third);
        EXPECT_EQ(stage.Actors.m_nTempCount, 1);
    }
}

TEST(CEnemyCastersTest, TheWitchThrowsOneFanOfThreeLights)
{
    SCasterStage stage;
    SCasterProbe<CEnemy_Witch> e;
    stage.Place(e, 66);
    stage.Throw(e);
    // Each light flies from the box's centre (0, 300, -100) along the thrower-to-hero line (0, 0, -1000) turned
    // about the vertical by 0 and by 2 x 0.174533 rad = 20 degrees either way: 1000 sin 20 = 342.020,
    // 1000 cos 20 = 939.693.
    ASSERT_EQ(g_CasterRecorded.size(), 3u);
    std::vector<float> xs;
    for (const SCasterSetup& s : g_CasterRecorded)
    {
        EXPECT_EQ(s.nSpawnId, 9995);
        CasterExpectNear(s.vFrom, {0.0f, 300.0f, -100.0f});
        const bool middle = std::abs(s.vTo.X) < 1.0f;
        CasterExpectNear(s.vTo, {s.vTo.X, 300.0f, middle ? -1100.0f : -1039.693f});
        xs.push_back(s.vTo.X);
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], -342.020f, 0.05f);
    EXPECT_NEAR(xs[1], 0.0f, 0.05f);
    EXPECT_NEAR(xs[2], 342.020f, 0.05f);
}

TEST(CEnemyCastersTest, ThePumpkinsExplosionAndTheFarmersRake)
{
    // Both stand at (100, 50, 200) aiming at the hero. The explosion starts 200 above the pumpkin; the rake drops
    // from the farmer's flung body at height 850 (not 850 above its feet).
    struct SCase
    {
        const char* what;
        int spawnId;
        irr::core::vector3df from;
    };
    const SCase cases[] = {{"pumpkin", 9997, {100.0f, 250.0f, 200.0f}}, {"farmer", 9998, {100.0f, 850.0f, 200.0f}}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        SCasterStage stage;
        SCasterProbe<CEnemy_Pumpkin> pumpkin;
        SCasterProbe<CEnemy_VillagerFarmer> farmer;
        CActor_Enemy& e = c.spawnId == 9997 ? static_cast<CActor_Enemy&>(pumpkin) : farmer;
        stage.Place(e, c.spawnId == 9997 ? 64 : 52);
        e.m_vPos.set(100.0f, 50.0f, 200.0f);
        e.m_fBodyHeight = 850.0f;
        e.m_pTarget = &stage.Hero;
        e.SetEnemyState(c.spawnId == 9997 ? ENEMY_STATE_DIE : ENEMY_STATE_DIE_FALL, 0);
        e.m_pLevelObject = nullptr;
        e.m_pBackGround = nullptr;
        ASSERT_EQ(g_CasterRecorded.size(), 1u);
        const SCasterSetup& s = g_CasterRecorded[0];
        EXPECT_EQ(s.nSpawnId, c.spawnId);
        CasterExpectNear(s.vFrom, c.from);
        CasterExpectNear(s.vTo, {0.0f, 0.0f, -1000.0f});
    }
}
