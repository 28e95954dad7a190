// The rules every projectile shares, through a kind of the tests' own on the content-built test stage: a state's row
// runs its entry when the state is entered and its step on each update; an ended projectile does nothing in the
// actor table's extra update before it is deleted; owned particle effects are loaded, stopped at the end and taken
// out of the scene with the projectile; a throw the full actor table cannot take is skipped with one log line.
#include "tests/game/bosses/projectiles/ParabolaStage.h"

#include "game/bosses/projectiles/CActor_Projectile.h"
#include "game/sfx/CSFX_FireTailParticle.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using irr::core::vector3df;
using parabola_stage::CLogLines;
using parabola_stage::CParabolaStage;
using parabola_stage::CParabolaTarget;

//! What the tests' kind did, kept past its deletion.
struct SSkeletonTrace
{
    std::vector<std::string> Calls;
    bool Deleted = false;
};

SSkeletonTrace& SkeletonTrace()
{
    static SSkeletonTrace trace;
    return trace;
}

const SProjectileTable SKELETON_TABLE = SProjectileTable();

//! Rows: 1 with entry and step, 2 with an entry that goes on into 3, 3 with a step that ends the projectile; other
//! states have no row.
class CSkeletonProbe : public CActor_Projectile
{
public:
    CSkeletonProbe();
    ~CSkeletonProbe() override { SkeletonTrace().Deleted = true; }
    void EnterOne() { SkeletonTrace().Calls.push_back("enter 1"); }
    void StepOne() { SkeletonTrace().Calls.push_back("step 1"); }
    void EnterTwo()
    {
        SkeletonTrace().Calls.push_back("enter 2");
        EnterState(3);
    }
    void StepThree()
    {
        SkeletonTrace().Calls.push_back("step 3");
        EndProjectile();
    }
};

const SProjectileStateRow SKELETON_ROWS[] = {
    {1, PROJECTILE_HANDLER(CSkeletonProbe, EnterOne), PROJECTILE_HANDLER(CSkeletonProbe, StepOne)},
    {2, PROJECTILE_HANDLER(CSkeletonProbe, EnterTwo), nullptr},
    {3, nullptr, PROJECTILE_HANDLER(CSkeletonProbe, StepThree)},
};

CSkeletonProbe::CSkeletonProbe() : CActor_Projectile(SKELETON_TABLE)
{
    SetStateTable(SKELETON_ROWS, 3);
}

//! The probe in the stage's table as the table makes run-time actors: switched on, one extra update once ended.
CSkeletonProbe* SkeletonKeep(CParabolaStage& s)
{
    SkeletonTrace() = SSkeletonTrace();
    auto* probe = s.Keep(new CSkeletonProbe());
    probe->SetActive(true);
    probe->m_nRemoveDelay = 1;
    return probe;
}

int SkeletonRootChildren()
{
    return static_cast<int>(CIrrDevice::GetSceneManager()->getRootSceneNode()->getChildren().size());
}

} // namespace

TEST(CProjectileSkeletonTest, AStatesRowRunsItsEntryOnEnteringAndItsStepEachUpdate)
{
    CParabolaStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CSkeletonProbe* probe = SkeletonKeep(s);
    using Calls = std::vector<std::string>;
    probe->EnterState(1);
    EXPECT_EQ(SkeletonTrace().Calls, Calls{"enter 1"});
    s.Frame();
    s.Frame();
    EXPECT_EQ(SkeletonTrace().Calls, (Calls{"enter 1", "step 1", "step 1"}));
    // A state without a row: stored, nothing runs.
    probe->EnterState(7);
    s.Frame();
    EXPECT_EQ(probe->GetState(), 7);
    EXPECT_EQ(SkeletonTrace().Calls.size(), 3u);
    // An entry may go on into another state, whose step the next update runs.
    probe->EnterState(2);
    EXPECT_EQ(probe->GetState(), 3);
    EXPECT_EQ(SkeletonTrace().Calls.back(), "enter 2");
    EXPECT_TRUE(probe->IsActivate());
}

TEST(CProjectileSkeletonTest, AnEndedProjectileDoesNothingInItsExtraUpdate)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CParabolaStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CSkeletonProbe* probe = SkeletonKeep(s);
        probe->EnterState(2);
        // Its step ends it: hidden, switched off.
        s.Frame();
        EXPECT_EQ(SkeletonTrace().Calls, (std::vector<std::string>{"enter 2", "step 3"}));
        EXPECT_TRUE(probe->IsEnded());
        EXPECT_FALSE(probe->IsActivate());
        EXPECT_FALSE(SkeletonTrace().Deleted);
        // The table updates it once more before deleting it: its step does not run again.
        s.Frame();
        EXPECT_EQ(SkeletonTrace().Calls.size(), 2u);
        EXPECT_TRUE(SkeletonTrace().Deleted);
        EXPECT_EQ(s.Temps(), 0);
    }
}

TEST(CProjectileSkeletonTest, OwnedParticlesAreLoadedStoppedAtTheEndAndLeaveWithTheProjectile)
{
    CParabolaStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    const int before = SkeletonRootChildren();
    CSkeletonProbe* probe = SkeletonKeep(s);
    auto* flame = static_cast<CSFX_FireTailParticle*>(probe->AddParticle(new CSFX_FireTailParticle()));
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->m_pGame, &s.m_Game);
    ASSERT_NE(flame->GetNode(0), nullptr) << "loaded";
    EXPECT_EQ(SkeletonRootChildren(), before + 1);
    flame->Play(vector3df(0, 0, 0), vector3df(0, 1, 0), true);
    // No room past the limit: the effect is dropped, one log line.
    {
        CLogLines log;
        for (int i = 1; i < CActor_Projectile::MAX_PARTICLES; ++i)
            EXPECT_NE(probe->AddParticle(new CSFX_FireTailParticle()), nullptr);
        EXPECT_EQ(probe->AddParticle(new CSFX_FireTailParticle()), nullptr);
        EXPECT_EQ(log.Count("no room for another particle effect"), 1);
    }
    EXPECT_EQ(SkeletonRootChildren(), before + CActor_Projectile::MAX_PARTICLES);
    probe->EnterState(2);
    s.Frame();
    EXPECT_TRUE(flame->m_bStopped) << "stopped at the end";
    s.Frame();
    EXPECT_TRUE(SkeletonTrace().Deleted);
    EXPECT_EQ(SkeletonRootChildren(), before);
}

TEST(CProjectileSkeletonTest, AThrowTheFullActorTableCannotTakeIsSkippedWithOneLogLine)
{
    CParabolaStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CSkeletonProbe* probe = SkeletonKeep(s);
    CActorsManager* actors = s.Actors();
    while (actors->m_nActorCount < CActorsManager::MAX_ACTORS)
        s.Keep(new CParabolaTarget(77));
    CLogLines log;
    EXPECT_EQ(probe->SpawnProjectile(parabola_tables::SPAWN_FIRE_BRAND, "the tests' thrower"), nullptr);
    EXPECT_EQ(log.Count("the tests' thrower: no actor of spawn id 9984 could be made, throw skipped"), 1);
    EXPECT_EQ(actors->m_nActorCount, CActorsManager::MAX_ACTORS);
    // With room it answers the made actor, in the table.
    actors->m_ppActors[actors->m_nActorCount - 1]->SetActive(false);
    s.Frame();
    CActorBase* made = probe->SpawnProjectile(parabola_tables::SPAWN_FIRE_BRAND, "the tests' thrower");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(actors->m_ppActors[actors->m_nActorCount - 1], made);
    EXPECT_EQ(made->m_nType, parabola_tables::SPAWN_FIRE_BRAND);
}
