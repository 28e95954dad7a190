// The porcupine, the fire pig and the wolf on a flat level with the real hero, in both frame modes: the porcupine's
// curl, roll, bounce and stand, its scare, dizziness and deaths; the pig's squeal and fire trail; the wolf's howl,
// whirlwind and rest; the touches that empty them, a flung body hit no more, and their 20-byte records.
#include "tests/game/enemies/StateEnemyStage.h"
#include "tests/game/props/AwardLog.h"

#include "game/actors/ai/IActor_AI.h"
#include "game/bosses/projectiles/CActor_WeaponWindmil.h"
#include "game/enemies/CEnemy_Hedegepig.h"
#include "game/enemies/CEnemy_Pig.h"
#include "game/enemies/CEnemy_Wolf.h"
#include "game/enemies/CObject_FireTrace.h"
#include "game/input/CGamePad.h"
#include "game/sfx/CSFX_FireTailParticle.h"

#include <gtest/gtest.h>

#include "tools/content/CDemoCameraRoutes.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
using irr::core::vector3df;
using state_stage::CStateEnemyStage;
using state_stage::FRAME_MODES;
using Porcupine = CEnemy_Hedegepig;

//! The stage's way points after the camera routes' (a way point's id is its place in the list).
const int ROUTE = static_cast<int>(content::CDemoCameraRoutes::build().size());

//! The models this file's kinds load, standing in until the bundle has them.
const std::vector<std::string> ANIMAL_MODELS = {CEnemy_Hedegepig::SCENE_FILE, CEnemy_Pig::SCENE_FILE,
                                                CEnemy_Wolf::SCENE_FILE};

//! One animal (design id 1) on the flat stage, kept in view as a stage's camera keeps the near ones.
struct SAnimalStage : CStateEnemyStage
{
    SAnimalStage(const state_stage::SStagePlan& plan, int mode, CActorBase::Factory temporary = nullptr)
        : CStateEnemyStage(plan, mode, temporary)
    {
        if ((enemy = Get<CEnemy_StateDriven>(1)))
        {
            enemy->m_bNoCameraClip = 1;
            enemy->SetVisiable(true);
        }
    }
    //! Frames until done() (checked after each) or limit; the frames run.
    int RunUntil(const std::function<bool()>& done, int limit = 3000)
    {
        int frames = 0;
        while (frames < limit && !done())
        {
            Frame();
            ++frames;
        }
        return frames;
    }
    CEnemy_StateDriven* enemy = nullptr;
};

//! An animal of type at (x, z) with its properties and first way point, and way points.
state_stage::SStagePlan AnimalPlan(int type, int x, int z, std::vector<int32_t> properties, int wayPoint = -1,
                                   std::vector<content::SDesignWayPoint> wayPoints = {})
{
    state_stage::SStagePlan plan;
    plan.Actors.push_back(state_stage::Standing(1, type, x, z, std::move(properties)));
    plan.Actors.back().Record.WayPoint[0] = wayPoint;
    plan.WayPoints = std::move(wayPoints);
    plan.Models = ANIMAL_MODELS;
    return plan;
}

//! The porcupine's properties: hit points, one pair of three coins, the territory.
std::vector<int32_t> PorcupineProperties(int hp, int territory)
{
    return {hp, 0, 3, 0, 0, 0, 0, territory};
}

ATTACK_PARAM AnimalBlow(int type, int damage)
{
    ATTACK_PARAM hit;
    hit.Type = type;
    hit.Damage = damage;
    return hit;
}

//! The stage's count of defeated enemies (DefeatDie counts, ScareDie does not).
int DefeatsCounted(SAnimalStage& level)
{
    const int* results = level.m_Game.GetStageResult(state_stage::STAGE);
    return results ? results[2] : -1;
}

//! A porcupine at (x, z) with its hit points and territory, the hero held at (0, -1500) facing +z (towards it).
struct SPorcupineStage : SAnimalStage
{
    SPorcupineStage(int x, int z, int hp, int territory, int mode)
        : SAnimalStage(AnimalPlan(189, x, z, PorcupineProperties(hp, territory)), mode),
          porcupine(dynamic_cast<Porcupine*>(enemy))
    {
        if (hero)
            Hold(vector3df(0.0f, 0.0f, -1500.0f));
    }
    bool Ready() const { return m_bLoaded && porcupine; }
    Porcupine* porcupine;
};

//! The whirlwinds made so far.
std::vector<CActor_WeaponWindmil*> Whirlwinds(SAnimalStage& level)
{
    std::vector<CActor_WeaponWindmil*> found;
    CActorsManager* actors = level.Actors();
    for (int i = 0; i < actors->m_nActorCount; ++i)
        if (auto* wind = dynamic_cast<CActor_WeaponWindmil*>(actors->m_ppActors[i]))
            found.push_back(wind);
    return found;
}
} // namespace

// --- the porcupine -------------------------------------------------------------------------------------------------

TEST(CEnemyAnimalsTest, ThePorcupineCurlsRollsThroughTheHeroBouncesOffAndStandsUp)
{
    for (const state_stage::SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        // Home 600 before the hero, who faces it: inside both the notice distance (800) and the territory (2000).
        SPorcupineStage level(0, -900, 30, 2000, m.Mode);
        ASSERT_TRUE(level.Ready());
        Porcupine* porcupine = level.porcupine;
        CGamePad pad(&level.m_Game);
        level.hero->m_pGamePad = &pad;
        EXPECT_EQ(porcupine->GetState(), Porcupine::STATE_DECIDE);
        level.Frame();
        EXPECT_EQ(porcupine->GetState(), Porcupine::STATE_ALERT);
        level.RunUntil([&] { return porcupine->GetState() != Porcupine::STATE_ALERT; });
        ASSERT_EQ(porcupine->GetState(), Porcupine::STATE_CURL);
        // The curl: 0.1, then up by 1.5 an update while below 10.5 (seven times, to 10.6), rolling in the eighth.
        EXPECT_FLOAT_EQ(porcupine->GetClipSpeed(), 0.1f);
        int curl = 0;
        while (porcupine->GetState() == Porcupine::STATE_CURL && curl < 20)
        {
            level.Frame();
            ++curl;
        }
        EXPECT_EQ(curl, 8);
        ASSERT_EQ(porcupine->GetState(), Porcupine::STATE_ROLL);
        EXPECT_NEAR(porcupine->GetClipSpeed(), 10.6f, 1e-4f);
        ASSERT_NE(porcupine->m_pTimeline, nullptr);
        EXPECT_NEAR(porcupine->m_pTimeline->getScale(), 10.6f, 1e-4f);
        // The run goes 200 past the hero.
        EXPECT_NEAR(porcupine->m_vTraceTo.Z, -1700.0f, 1.0f);
        EXPECT_FLOAT_EQ(porcupine->m_fTraceSpeed, Porcupine::ROLL_SPEED);

        const int heroHp = level.hero->m_nHP;
        level.RunUntil([&] { return porcupine->GetState() != Porcupine::STATE_ROLL; });
        ASSERT_EQ(porcupine->GetState(), Porcupine::STATE_BOUNCE);
        EXPECT_EQ(level.hero->m_nHP, heroHp - 10);
        EXPECT_EQ(level.hero->m_pLastAttacker, porcupine);
        // Bounced back: from the roll's end, 500 towards its start, at 0.72.
        EXPECT_NEAR(porcupine->m_vTraceTo.Z, -1200.0f, 1.0f);
        EXPECT_FLOAT_EQ(porcupine->m_fTraceSpeed, Porcupine::BOUNCE_SPEED);
        level.RunUntil([&] { return porcupine->GetState() != Porcupine::STATE_BOUNCE; });
        ASSERT_EQ(porcupine->GetState(), Porcupine::STATE_SLOW_DOWN);
        EXPECT_NEAR(porcupine->m_vPos.Z, -1200.0f, 1.0f);
        EXPECT_NEAR(porcupine->m_vPos.X, 0.0f, 1.0f);
        EXPECT_EQ(level.hero->m_nHP, heroHp - 10) << "only the roll hurts";
        // Back down by 1.5 an update while above 1 (seven times, to 0.1), standing in the eighth at 1.0.
        int slow = 0;
        while (porcupine->GetState() == Porcupine::STATE_SLOW_DOWN && slow < 20)
        {
            level.Frame();
            ++slow;
        }
        EXPECT_EQ(slow, 8);
        ASSERT_EQ(porcupine->GetState(), Porcupine::STATE_STAND_UP);
        EXPECT_FLOAT_EQ(porcupine->GetClipSpeed(), 1.0f);
        EXPECT_TRUE(porcupine->IsCanbeScare());
        // Standing near the hero, it has the pad offer its third button.
        pad.m_bButton3Request = 0;
        level.Frame();
        EXPECT_EQ(pad.m_bButton3Request, 1);
        // Once the stand-up clip has ended, more than 1000 ms: 34 updates of 30 ms, 17 of 60.
        level.RunUntil([&] { return porcupine->IsAnimationEnd(); });
        ASSERT_EQ(porcupine->GetState(), Porcupine::STATE_STAND_UP);
        const int standing = level.RunUntil([&] { return porcupine->GetState() != Porcupine::STATE_STAND_UP; });
        EXPECT_EQ(standing, m.Ms == 30 ? 34 : 17);
        EXPECT_EQ(porcupine->GetState(), Porcupine::STATE_DECIDE);
        level.hero->m_pGamePad = nullptr;
    }
}

TEST(CEnemyAnimalsTest, ThePorcupineDecidesByTheHerosDistanceAndItsTerritory)
{
    struct SCase
    {
        int territory;
        int after1, after2;
    };
    // The hero 600 from its home: rolled at inside the territory; sent home outside it. Going home finds it at home
    // at once and patrols; a hero exactly at the territory's edge is not inside it (decide) but within it (home).
    const SCase cases[] = {
        {2000, Porcupine::STATE_ALERT, Porcupine::STATE_ALERT},
        {300, Porcupine::STATE_GO_HOME, Porcupine::STATE_PATROL},
        {600, Porcupine::STATE_GO_HOME, Porcupine::STATE_ALERT},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.territory);
        SPorcupineStage level(0, -900, 30, c.territory, 1);
        ASSERT_TRUE(level.Ready());
        Porcupine* porcupine = level.porcupine;
        level.Frame();
        EXPECT_EQ(porcupine->GetState(), c.after1);
        level.Frame();
        EXPECT_EQ(porcupine->GetState(), c.after2);
        EXPECT_EQ(porcupine->m_nTerritory, c.territory);
    }
    // A hero 800 or more away: home and patrol, however large the territory.
    SPorcupineStage level(0, -700, 30, 5000, 1);
    ASSERT_TRUE(level.Ready());
    Porcupine* porcupine = level.porcupine;
    level.Frame();
    EXPECT_EQ(porcupine->GetState(), Porcupine::STATE_GO_HOME);
    level.Frame();
    EXPECT_EQ(porcupine->GetState(), Porcupine::STATE_PATROL);
    EXPECT_EQ(porcupine->m_pTarget, level.hero);
}

TEST(CEnemyAnimalsTest, ThePorcupinePatrolsAroundItsHomeAndNoticesTheHeroWithin1200)
{
    for (const state_stage::SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        SPorcupineStage level(0, 1000, 30, 5000, m.Mode);
        ASSERT_TRUE(level.Ready());
        Porcupine* porcupine = level.porcupine;
        level.RunUntil([&] { return porcupine->GetState() == Porcupine::STATE_PATROL; }, 5);
        ASSERT_EQ(porcupine->GetState(), Porcupine::STATE_PATROL);
        const vector3df home = porcupine->m_vHome;
        float farthest = 0.0f;
        for (int i = 0; i < 12000 / m.Ms; ++i)
        {
            level.Frame();
            farthest = std::max(farthest, porcupine->m_vPos.getDistanceFrom(home));
            ASSERT_EQ(porcupine->GetState(), Porcupine::STATE_PATROL);
        }
        EXPECT_GT(farthest, 100.0f) << "it walks";
        EXPECT_LE(farthest, 801.0f) << "within its patrol distance of home";
        // The hero 1100 away: noticed in the next update.
        const vector3df at = porcupine->m_vPos;
        level.Hold(vector3df(at.X, 0.0f, at.Z - 1100.0f));
        level.Frame();
        EXPECT_EQ(porcupine->GetState(), Porcupine::STATE_ALERT);
    }
}

TEST(CEnemyAnimalsTest, ThePorcupineIsHitOnlyWhenDizzyAndScaredOnlyWhenStandingBeforeTheRoaringHero)
{
    SPorcupineStage level(0, 0, 30, 2000, 1);
    ASSERT_TRUE(level.Ready());
    Porcupine* porcupine = level.porcupine;
    for (int s = Porcupine::STATE_DECIDE; s <= Porcupine::STATE_RECOVER; ++s)
    {
        SCOPED_TRACE(s);
        porcupine->EnterState(s);
        EXPECT_EQ(porcupine->IsAttackAble(ATTACKTER_TYPE_COMBAT), s == Porcupine::STATE_DIZZY);
        EXPECT_EQ(porcupine->IsAttackAble(ATTACKTER_TYPE_MECHANISM), s == Porcupine::STATE_DIZZY);
        EXPECT_EQ(porcupine->IsCanbeScare(), s == Porcupine::STATE_STAND_UP);
    }
    EXPECT_EQ(porcupine->GetScareDistance(), 1500);

    struct SCase
    {
        int state;
        float heroZ;
        bool facing;
        bool scared;
    };
    // The porcupine at z 0; the hero south of it, facing north (at it) or south (away).
    const SCase cases[] = {
        {Porcupine::STATE_STAND_UP, -1000.0f, true, true},  {Porcupine::STATE_STAND_UP, -1000.0f, false, false},
        {Porcupine::STATE_STAND_UP, -1600.0f, true, false}, {Porcupine::STATE_DECIDE, -1000.0f, true, false},
        {Porcupine::STATE_PATROL, -1000.0f, true, false},   {Porcupine::STATE_DIZZY, -1000.0f, true, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.heroZ << " " << c.facing);
        level.HoldHero(vector3df(0.0f, 0.0f, c.heroZ), vector3df(0.0f, 0.0f, c.facing ? 1000.0f : -1000.0f));
        porcupine->EnterState(c.state);
        porcupine->CalculateToHeroDistance();
        EXPECT_EQ(porcupine->IsInFrontOfHero(), c.facing);
        level.Actors()->CheckRoarByHero();
        EXPECT_EQ(porcupine->GetState(), c.scared ? Porcupine::STATE_SCARED : c.state);
    }
    // Any other state set from outside is ignored.
    porcupine->EnterState(Porcupine::STATE_DECIDE);
    porcupine->SetEnemyState(ENEMY_STATE_HURT, 0);
    porcupine->SetEnemyState(ENEMY_STATE_DIE, 0);
    EXPECT_EQ(porcupine->GetState(), Porcupine::STATE_DECIDE);
    porcupine->SetEnemyState(ENEMY_STATE_SCARED, 0);
    EXPECT_EQ(porcupine->GetState(), Porcupine::STATE_SCARED);

    // Attacks are for whoever is within 800 of its home.
    CActorBase near;
    near.m_vPos = porcupine->m_vHome + vector3df(0.0f, 0.0f, 799.0f);
    EXPECT_EQ(porcupine->CheckAttackTo(&near), 1);
    near.m_vPos = porcupine->m_vHome + vector3df(800.0f, 0.0f, 0.0f);
    EXPECT_EQ(porcupine->CheckAttackTo(&near), 0);
    EXPECT_EQ(porcupine->CheckAttackTo(nullptr), 0);
}

TEST(CEnemyAnimalsTest, AScaredPorcupineStaysDizzyForItsClipAndThreeSecondsThenRecoversAndGoesHome)
{
    for (const state_stage::SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        SPorcupineStage level(0, 1500, 30, 2000, m.Mode);
        ASSERT_TRUE(level.Ready());
        Porcupine* porcupine = level.porcupine;
        porcupine->SetEnemyState(ENEMY_STATE_SCARED, 0);
        level.RunUntil([&] { return porcupine->GetState() != Porcupine::STATE_SCARED; });
        ASSERT_EQ(porcupine->GetState(), Porcupine::STATE_DIZZY);
        level.RunUntil([&] { return porcupine->IsAnimationEnd(); });
        // Counted from the update after the looped clip's first round: above 3000 ms takes 101 updates of 30 ms,
        // 51 of 60.
        const int dizzy = level.RunUntil([&] { return porcupine->GetState() != Porcupine::STATE_DIZZY; });
        EXPECT_EQ(dizzy, m.Ms == 30 ? 101 : 51);
        EXPECT_EQ(porcupine->GetState(), Porcupine::STATE_RECOVER);
        EXPECT_FALSE(porcupine->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        level.RunUntil([&] { return porcupine->GetState() != Porcupine::STATE_RECOVER; });
        EXPECT_EQ(porcupine->GetState(), Porcupine::STATE_GO_HOME);
        level.Frame();
        EXPECT_EQ(porcupine->GetState(), Porcupine::STATE_PATROL);
    }
}

TEST(CEnemyAnimalsTest, ADizzyPorcupineDiesInPlaceFromAPlainOrHipBlowAndIsFlungByAnyOther)
{
    struct SCase
    {
        int type;
        bool inPlace;
    };
    const SCase cases[] = {
        {ATTACK_TYPE_NORMAL, true},
        {ATTACK_TYPE_HERO_HIP, true},
        {ATTACK_TYPE_HERO_PUNCH, false},
        {ATTACK_TYPE_HERO_SPIN, false},
    };
    prop_test::SAwardLog awards;
    for (const SCase& c : cases)
        for (const state_stage::SFrameMode& m : FRAME_MODES)
        {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " " << m.Ms);
            awards.Calls.clear();
            SPorcupineStage level(0, 1500, 20, 2000, m.Mode);
            ASSERT_TRUE(level.Ready());
            Porcupine* porcupine = level.porcupine;
            porcupine->EnterState(Porcupine::STATE_DIZZY);
            // A blow that leaves hit points only takes them.
            ATTACK_PARAM light = AnimalBlow(c.type, 5);
            EXPECT_EQ(porcupine->BeAttacked(&light), 1);
            EXPECT_EQ(porcupine->PROPERTY_GET(0), 15);
            EXPECT_EQ(porcupine->GetState(), Porcupine::STATE_DIZZY);
            EXPECT_TRUE(awards.Calls.empty());

            const int defeats = DefeatsCounted(level);
            ATTACK_PARAM blow = AnimalBlow(c.type, 20);
            EXPECT_EQ(porcupine->BeAttacked(&blow), 0);
            EXPECT_EQ(porcupine->PROPERTY_GET(0), 0);
            EXPECT_EQ(porcupine->GetState(), Porcupine::STATE_DYING);
            EXPECT_EQ(porcupine->m_nDieAttackType, c.type);
            EXPECT_EQ(awards.Calls.size(), 1u);
            EXPECT_EQ(DefeatsCounted(level), defeats + (c.inPlace ? 1 : 0));
            EXPECT_FALSE(porcupine->IsAttackAble(ATTACKTER_TYPE_COMBAT));

            const vector3df from = porcupine->m_vPos;
            float farthest = 0.0f;
            level.RunUntil(
                [&]
                {
                    farthest = std::max(farthest, porcupine->m_vPos.getDistanceFrom(from));
                    return !porcupine->m_bActive;
                },
                2000);
            // Dying in place includes the blink while it lies there: it ends all the same.
            EXPECT_EQ(porcupine->GetState(), Porcupine::STATE_GONE);
            EXPECT_FALSE(porcupine->m_bActive);
            EXPECT_EQ(porcupine->m_pPhysicsGeom, nullptr);
            EXPECT_EQ(porcupine->GetAttackBox(), nullptr);
            ASSERT_NE(porcupine->m_pSceneNode, nullptr);
            EXPECT_FALSE(porcupine->m_pSceneNode->isVisible());
            if (c.inPlace)
                EXPECT_LT(farthest, 1.0f);
            else
            {
                // Away from the hero, 3000 south of it: along +z, about 1000.
                EXPECT_GT(farthest, 500.0f);
                EXPECT_GT(porcupine->m_vPos.Z, 1900.0f);
            }
            EXPECT_EQ(DefeatsCounted(level), defeats + (c.inPlace ? 1 : 0)) << "counted once, as it died";
        }
}

TEST(CEnemyAnimalsTest, ThePorcupinesRecordBringsBackOnlyALivingOneWithItsHomeAtTheSavedPlace)
{
    SPorcupineStage level(300, 1500, 30, 2000, 1);
    ASSERT_TRUE(level.Ready());
    Porcupine* porcupine = level.porcupine;
    int size = -1;
    porcupine->Save(nullptr, &size);
    EXPECT_EQ(size, 20);
    porcupine->m_vPos = vector3df(-400.0f, 0.0f, 900.0f);
    unsigned char record[20] = {};
    porcupine->Save(record, &size);
    int hp = 0;
    float place[3] = {};
    std::memcpy(&hp, record, 4);
    std::memcpy(place, record + 8, 12);
    EXPECT_EQ(hp, 30);
    EXPECT_EQ(place[0], -400.0f);
    EXPECT_EQ(place[2], 900.0f);

    porcupine->m_vPos = vector3df(1000.0f, 0.0f, 0.0f);
    porcupine->EnterState(Porcupine::STATE_DIZZY);
    porcupine->PROPERTY_SET(0, 7);
    porcupine->Load(record, &size);
    EXPECT_EQ(size, 20);
    EXPECT_EQ(porcupine->GetState(), Porcupine::STATE_DECIDE);
    EXPECT_EQ(porcupine->PROPERTY_GET(0), 30);
    EXPECT_EQ(porcupine->m_vPos, vector3df(-400.0f, 0.0f, 900.0f));
    EXPECT_EQ(porcupine->m_vHome, vector3df(-400.0f, 0.0f, 900.0f));
    EXPECT_TRUE(porcupine->m_bActive);
    EXPECT_FALSE(porcupine->IsVisiable());
    EXPECT_NE(porcupine->m_pPhysicsGeom, nullptr);

    // Without hit points the record changes nothing: it is not hidden.
    porcupine->SetVisiable(true);
    porcupine->EnterState(Porcupine::STATE_PATROL);
    porcupine->m_vPos = vector3df(50.0f, 0.0f, 60.0f);
    hp = 0;
    std::memcpy(record, &hp, 4);
    porcupine->Load(record, &size);
    EXPECT_EQ(size, 20);
    EXPECT_EQ(porcupine->GetState(), Porcupine::STATE_PATROL);
    EXPECT_EQ(porcupine->PROPERTY_GET(0), 30);
    EXPECT_EQ(porcupine->m_vPos, vector3df(50.0f, 0.0f, 60.0f));
    EXPECT_TRUE(porcupine->IsVisiable());
    EXPECT_TRUE(porcupine->m_bActive);
    porcupine->Load(nullptr, &size);
    EXPECT_EQ(size, 20);
}

// --- the pig and the wolf ------------------------------------------------------------------------------------------

TEST(CEnemyAnimalsTest, APigOrWolfIsFlungByAnyHitScatteringAwardsOnlyWhenEmptiedAndIsHitNoMoreInFlight)
{
    struct SCase
    {
        int type, hp, damage;
        int hpAfter;
        size_t awards;
        int answer;
    };
    const SCase cases[] = {
        {210, 30, 10, 20, 0, 1}, {210, 30, 30, 0, 1, 0}, {210, 0, 10, 0, 1, 0}, // raised to 1 hit point
        {211, 30, 10, 20, 0, 1}, {211, 30, 45, 0, 1, 0}, {211, 0, 10, 0, 1, 0},
    };
    prop_test::SAwardLog awards;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " hp " << c.hp << " hit " << c.damage);
        awards.Calls.clear();
        SAnimalStage level(AnimalPlan(c.type, 0, 1500, {c.hp, 0, 3, 0, 0, 500, 1000}), 1);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_StateDriven* animal = level.enemy;
        ASSERT_NE(animal, nullptr);
        level.Hold(vector3df(0.0f, 0.0f, -1500.0f));
        EXPECT_TRUE(animal->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        ATTACK_PARAM hit = AnimalBlow(ATTACK_TYPE_HERO_PUNCH, c.damage);
        EXPECT_EQ(animal->BeAttacked(&hit), c.answer);
        EXPECT_EQ(animal->GetState(), 3);
        EXPECT_EQ(animal->PROPERTY_GET(0), c.hpAfter);
        EXPECT_EQ(animal->m_eEnemyState, ENEMY_STATE_DIE);
        EXPECT_EQ(awards.Calls.size(), c.awards);
        // In flight it takes no more hits: nothing restarts the flight or scatters again.
        EXPECT_FALSE(animal->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        level.Frame();
        const vector3df flying = animal->m_vPos;
        ATTACK_PARAM again = AnimalBlow(ATTACK_TYPE_HERO_PUNCH, 100);
        EXPECT_EQ(animal->BeAttacked(&again), 1);
        EXPECT_EQ(animal->PROPERTY_GET(0), c.hpAfter);
        EXPECT_EQ(awards.Calls.size(), c.awards);
        // Nor does it touch the hero on the way: flown back past him, he is not hurt.
        const int heroHp = level.hero->m_nHP;
        level.Hold(flying);
        level.Frame();
        EXPECT_EQ(level.hero->m_nHP, heroHp);
        EXPECT_EQ(animal->PROPERTY_GET(0), c.hpAfter);
        EXPECT_EQ(awards.Calls.size(), c.awards);
        EXPECT_EQ(animal->GetState(), 3);
    }
}

TEST(CEnemyAnimalsTest, ATouchHurtsTheHeroForTenAndEmptiesThePigOrWolfWithItsAwards)
{
    struct SCase
    {
        int type;
        float heroZ;
        bool touched;
    };
    // The animal at z 0. The pig's box reaches 200 about it; the wolf touches a hero nearer than 300.
    const SCase cases[] = {
        {210, -250.0f, true},
        {210, -600.0f, false},
        {211, -299.0f, true},
        {211, -300.0f, false},
    };
    prop_test::SAwardLog awards;
    for (const SCase& c : cases)
        for (const state_stage::SFrameMode& m : FRAME_MODES)
        {
            SCOPED_TRACE(testing::Message() << c.type << " at " << c.heroZ << " " << m.Ms);
            awards.Calls.clear();
            // Noticing nothing (detect 0), so only the touch acts.
            SAnimalStage level(AnimalPlan(c.type, 0, 0, {30, 0, 3, 0, 0, 0, 1000}), m.Mode);
            ASSERT_TRUE(level.m_bLoaded);
            CEnemy_StateDriven* animal = level.enemy;
            ASSERT_NE(animal, nullptr);
            level.Hold(vector3df(0.0f, 0.0f, c.heroZ));
            const int heroHp = level.hero->m_nHP;
            level.Frame();
            if (c.touched)
            {
                EXPECT_EQ(level.hero->m_nHP, heroHp - 10);
                EXPECT_EQ(level.hero->m_pLastAttacker, animal);
                EXPECT_EQ(animal->PROPERTY_GET(0), 0);
                EXPECT_EQ(animal->GetState(), 3);
                EXPECT_EQ(awards.Calls.size(), 1u);
            }
            else
            {
                for (int i = 0; i < 10; ++i)
                    level.Frame();
                EXPECT_EQ(level.hero->m_nHP, heroHp);
                EXPECT_EQ(animal->PROPERTY_GET(0), 30);
                EXPECT_EQ(animal->GetState(), 0);
                EXPECT_TRUE(awards.Calls.empty());
            }
        }
}

TEST(CEnemyAnimalsTest, TheFlungPigOrWolfEndsInTheCountedRemovalAwayFromTheHero)
{
    for (int type : {210, 211})
        for (const state_stage::SFrameMode& m : FRAME_MODES)
        {
            SCOPED_TRACE(testing::Message() << type << " " << m.Ms);
            // In the middle of the stage, so that the throw ends on its ground, short of the border wall it would
            // otherwise be held at.
            SAnimalStage level(AnimalPlan(type, 0, 0, {10, 0, 0, 0, 0, 500, 1000}), m.Mode);
            ASSERT_TRUE(level.m_bLoaded);
            CEnemy_StateDriven* animal = level.enemy;
            ASSERT_NE(animal, nullptr);
            level.Hold(vector3df(0.0f, 0.0f, -1500.0f));
            const int defeats = DefeatsCounted(level);
            ATTACK_PARAM hit = AnimalBlow(ATTACK_TYPE_HERO_PUNCH, 10);
            animal->BeAttacked(&hit);
            const vector3df from = animal->m_vPos;
            float farthest = 0.0f;
            level.RunUntil(
                [&]
                {
                    farthest = std::max(farthest, animal->m_vPos.getDistanceFrom(from));
                    return !animal->m_bActive;
                },
                2000);
            EXPECT_EQ(animal->GetState(), 4);
            EXPECT_FALSE(animal->m_bActive);
            EXPECT_EQ(animal->m_pPhysicsGeom, nullptr);
            ASSERT_NE(animal->m_pSceneNode, nullptr);
            EXPECT_FALSE(animal->m_pSceneNode->isVisible());
            EXPECT_EQ(DefeatsCounted(level), defeats + 1);
            // The pig is thrown twice as far (strength 20 against 10), both along +z, away from the hero.
            EXPECT_GT(farthest, type == 210 ? 1500.0f : 700.0f);
            EXPECT_GT(animal->m_vPos.Z, from.Z + (type == 210 ? 1500.0f : 700.0f));
            EXPECT_NEAR(animal->m_vPos.X, 0.0f, 60.0f);
        }
}

TEST(CEnemyAnimalsTest, ThePigSquealsFastThenItsFireTrailRunsItsRouteOnceBurningTheHero)
{
    for (const state_stage::SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        // The route runs west to east through the hero's place, 1500 south of the pig, which notices him at 2000.
        SAnimalStage level(AnimalPlan(210, 0, 0, {30, 0, 0, 0, 0, 2000}, ROUTE,
                                      {state_stage::WayPoint(ROUTE, -1600, 0, -1500, ROUTE + 1),
                                       state_stage::WayPoint(ROUTE + 1, 0, 0, -1500, ROUTE + 2),
                                       state_stage::WayPoint(ROUTE + 2, 1600, 0, -1500, -1)}),
                           m.Mode);
        ASSERT_TRUE(level.m_bLoaded);
        auto* pig = dynamic_cast<CEnemy_Pig*>(level.enemy);
        ASSERT_NE(pig, nullptr);
        ASSERT_NE(pig->m_pFireTrace, nullptr);
        EXPECT_EQ(pig->m_pFireTrace->m_nWayPoint, ROUTE);
        EXPECT_EQ(pig->m_pFireTrace->m_nKept, CEnemy_Pig::TRACE_KEPT);
        level.Hold(vector3df(0.0f, 0.0f, -1500.0f));
        level.Frame();
        ASSERT_EQ(pig->GetState(), CEnemy_Pig::STATE_SQUEAL);
        EXPECT_FLOAT_EQ(pig->GetClipSpeed(), 3.0f);
        ASSERT_NE(pig->m_pTimeline, nullptr);
        EXPECT_FLOAT_EQ(pig->m_pTimeline->getScale(), 3.0f);
        EXPECT_FALSE(pig->m_bTrailOn);
        level.RunUntil([&] { return pig->GetState() != CEnemy_Pig::STATE_SQUEAL; });
        ASSERT_EQ(pig->GetState(), CEnemy_Pig::STATE_ALARM);
        EXPECT_FLOAT_EQ(pig->GetClipSpeed(), 1.0f);
        EXPECT_TRUE(pig->m_bTrailOn);
        EXPECT_TRUE(pig->m_pFireTrace->IsActive());

        // The flames are lit one after another along the route, west to east.
        const int heroHp = level.hero->m_nHP;
        float lastX = -1e9f;
        bool eastward = true;
        int lit = 0;
        level.RunUntil(
            [&]
            {
                for (CSFX_FireTailParticle* flame : pig->m_pFireTrace->m_apFlames)
                    lit += flame->m_bPlaying ? 1 : 0;
                CSFX_FireTailParticle* last =
                    pig->m_pFireTrace->m_apFlames[(pig->m_pFireTrace->m_nNextFlame + CObject_FireTrace::FLAMES - 1) %
                                                  CObject_FireTrace::FLAMES];
                if (last->m_bPlaying && last->GetNode(0))
                {
                    const float x = last->GetNode(0)->getPosition().X;
                    eastward = eastward && x >= lastX - 1.0f;
                    lastX = x;
                }
                return !pig->m_bTrailOn;
            });
        EXPECT_GT(lit, 0);
        EXPECT_TRUE(eastward);
        EXPECT_GT(lastX, 1000.0f) << "the last flame near the route's end";
        // A flame burns the hero (fire: the hero takes his own 10 of it), with no attacker.
        EXPECT_EQ(level.hero->m_nHP, heroHp - 10);
        EXPECT_EQ(level.hero->m_pLastAttacker, nullptr);
        // At the route's end every flame is out and the trail is done.
        EXPECT_FALSE(pig->m_pFireTrace->IsActive());
        for (CSFX_FireTailParticle* flame : pig->m_pFireTrace->m_apFlames)
            EXPECT_FALSE(flame->m_bPlaying);
        // Once a squeal: alarmed on, no second trail.
        for (int i = 0; i < 30; ++i)
            level.Frame();
        EXPECT_EQ(pig->GetState(), CEnemy_Pig::STATE_ALARM);
        EXPECT_FALSE(pig->m_bTrailOn);
        // The hero gone past 2000: back to idle; coming near again, it squeals and runs the trail again.
        level.Hold(vector3df(2100.0f, 0.0f, 0.0f));
        level.Frame();
        EXPECT_EQ(pig->GetState(), CEnemy_Pig::STATE_IDLE);
        level.Hold(vector3df(0.0f, 0.0f, -1500.0f));
        level.Frame();
        EXPECT_EQ(pig->GetState(), CEnemy_Pig::STATE_SQUEAL);
        level.RunUntil([&] { return pig->GetState() != CEnemy_Pig::STATE_SQUEAL; });
        EXPECT_TRUE(pig->m_bTrailOn);
        EXPECT_TRUE(pig->m_pFireTrace->IsActive());
    }
}

TEST(CEnemyAnimalsTest, APigWithoutARouteSquealsWithoutATrail)
{
    SAnimalStage level(AnimalPlan(210, 0, 0, {30, 0, 0, 0, 0, 2000}), 1);
    ASSERT_TRUE(level.m_bLoaded);
    auto* pig = dynamic_cast<CEnemy_Pig*>(level.enemy);
    ASSERT_NE(pig, nullptr);
    level.Hold(vector3df(0.0f, 0.0f, -1500.0f));
    level.RunUntil([&] { return pig->GetState() == CEnemy_Pig::STATE_ALARM; });
    ASSERT_EQ(pig->GetState(), CEnemy_Pig::STATE_ALARM);
    EXPECT_FALSE(pig->m_pFireTrace->IsActive());
    EXPECT_FALSE(pig->m_bTrailOn);
    for (CSFX_FireTailParticle* flame : pig->m_pFireTrace->m_apFlames)
        EXPECT_FALSE(flame->m_bPlaying);
}

TEST(CEnemyAnimalsTest, TheWolfHowlsAWhirlwindAlongItsRouteThenRestsAndHowlsAgain)
{
    struct SCase
    {
        int rest;
        int mode;
        //! Updates from the rest's start to idle.
        int restUpdates;
    };
    // Rest until the counted time reaches the rest: 300 ms is 10 updates of 30 ms, 5 of 60; a rest of 0 ends in
    // the first update.
    const SCase cases[] = {{300, 1, 10}, {300, 0, 5}, {0, 1, 1}, {0, 0, 1}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "rest " << c.rest << " mode " << c.mode);
        // The route well away from the hero, so that the whirlwind leaves him alone.
        SAnimalStage level(AnimalPlan(211, 0, 0, {30, 0, 0, 0, 0, 2000, c.rest}, ROUTE,
                                      {state_stage::WayPoint(ROUTE, -1500, 0, 1500, ROUTE + 1),
                                       state_stage::WayPoint(ROUTE + 1, 1500, 0, 1500, -1)}),
                           c.mode);
        ASSERT_TRUE(level.m_bLoaded);
        auto* wolf = dynamic_cast<CEnemy_Wolf*>(level.enemy);
        ASSERT_NE(wolf, nullptr);
        EXPECT_EQ(wolf->m_nRestTime, c.rest);
        level.Hold(vector3df(0.0f, 0.0f, -1500.0f));
        EXPECT_TRUE(Whirlwinds(level).empty());
        level.Frame();
        ASSERT_EQ(wolf->GetState(), CEnemy_Wolf::STATE_HOWL);
        std::vector<CActor_WeaponWindmil*> winds = Whirlwinds(level);
        ASSERT_EQ(winds.size(), 1u);
        EXPECT_EQ(winds[0]->m_nWayPoint, ROUTE);
        EXPECT_FLOAT_EQ(winds[0]->m_fSpeed, 600.0f);
        EXPECT_EQ(winds[0]->GetState(), CActor_WeaponWindmil::STATE_RUNNING);
        level.RunUntil([&] { return wolf->GetState() != CEnemy_Wolf::STATE_HOWL; });
        ASSERT_EQ(wolf->GetState(), CEnemy_Wolf::STATE_REST);
        const int resting = level.RunUntil([&] { return wolf->GetState() != CEnemy_Wolf::STATE_REST; });
        EXPECT_EQ(resting, c.restUpdates);
        EXPECT_EQ(wolf->GetState(), CEnemy_Wolf::STATE_IDLE);
        // The hero still near: it howls again in the next update, raising another whirlwind.
        level.Frame();
        EXPECT_EQ(wolf->GetState(), CEnemy_Wolf::STATE_HOWL);
        EXPECT_GE(Whirlwinds(level).size(), 1u);
    }
}

TEST(CEnemyAnimalsTest, AWolfInACinematicIsTurnedByItsFacingAlone)
{
    SAnimalStage level(AnimalPlan(211, 0, 0, {30, 0, 0, 0, 0, 0, 0}), 1);
    ASSERT_TRUE(level.m_bLoaded);
    auto* wolf = dynamic_cast<CEnemy_Wolf*>(level.enemy);
    ASSERT_NE(wolf, nullptr);
    ASSERT_NE(wolf->m_pSceneNode, nullptr);
    // Facing a quarter turn: in play the node takes a further half turn, in a cinematic none.
    wolf->m_nAngleY = 0x4000;
    level.Frame();
    const irr::core::quaternion inPlay = wolf->m_pSceneNode->getRotation();
    EXPECT_NEAR(inPlay.Y, std::sin(3.0f * 3.14159265f / 4.0f), 1e-4f);
    EXPECT_NEAR(inPlay.W, std::cos(3.0f * 3.14159265f / 4.0f), 1e-4f);
    wolf->m_bInCinematic = 1;
    wolf->m_vPos = vector3df(120.0f, 0.0f, 340.0f);
    level.Frame();
    const irr::core::quaternion inCinematic = wolf->m_pSceneNode->getRotation();
    EXPECT_NEAR(inCinematic.Y, std::sin(3.14159265f / 4.0f), 1e-4f);
    EXPECT_NEAR(inCinematic.W, std::cos(3.14159265f / 4.0f), 1e-4f);
    EXPECT_EQ(wolf->m_pSceneNode->getPosition(), vector3df(120.0f, 0.0f, 340.0f));
    // A cinematic's clip request plays as the clip itself.
    wolf->SetCurrentAnimation(2, false);
    EXPECT_EQ(wolf->m_nCurAnim, 2);
    wolf->m_bInCinematic = 0;
    wolf->SetCurrentAnimation(IActor_AI::CalcAIAnimIDByType(EAAI_TACTIC_DIE, 5), true);
    EXPECT_EQ(wolf->m_nCurAnim, 3);
}

TEST(CEnemyAnimalsTest, ThePigsAndWolvesRecordsHideTheEmptiedAndBringTheLivingBack)
{
    for (int type : {210, 211})
    {
        SCOPED_TRACE(type);
        SAnimalStage level(AnimalPlan(type, 300, 600, {30, 0, 0, 0, 0, 0, 0}, ROUTE,
                                      {state_stage::WayPoint(ROUTE, 300, 0, 600, ROUTE + 1),
                                       state_stage::WayPoint(ROUTE + 1, 300, 0, 1600, -1)}),
                           1);
        ASSERT_TRUE(level.m_bLoaded);
        CEnemy_StateDriven* animal = level.enemy;
        ASSERT_NE(animal, nullptr);
        int size = -1;
        animal->Save(nullptr, &size);
        EXPECT_EQ(size, 20);
        unsigned char record[20] = {};
        animal->Save(record, &size);
        // Flung and gone, then back by the record.
        ATTACK_PARAM hit = AnimalBlow(ATTACK_TYPE_HERO_PUNCH, 10);
        animal->BeAttacked(&hit);
        for (int i = 0; i < 2000 && animal->m_bActive; ++i)
            level.Frame();
        ASSERT_FALSE(animal->m_bActive);
        if (auto* pig = dynamic_cast<CEnemy_Pig*>(animal))
            pig->m_pFireTrace->m_bFinished = true;
        animal->Load(record, &size);
        EXPECT_EQ(size, 20);
        EXPECT_TRUE(animal->m_bActive);
        EXPECT_FALSE(animal->IsVisiable());
        EXPECT_EQ(animal->GetState(), 0);
        EXPECT_EQ(animal->PROPERTY_GET(0), 30);
        EXPECT_EQ(animal->m_vPos, vector3df(300.0f, 0.0f, 600.0f));
        EXPECT_NE(animal->m_pPhysicsGeom, nullptr);
        EXPECT_TRUE(animal->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        // A pig back in play has its route loaded again.
        if (auto* pig = dynamic_cast<CEnemy_Pig*>(animal))
        {
            EXPECT_TRUE(pig->m_pFireTrace->IsActive());
        }
        // Without hit points: hidden and switched off.
        int hp = 0;
        std::memcpy(record, &hp, 4);
        animal->SetVisiable(true);
        animal->Load(record, &size);
        EXPECT_FALSE(animal->m_bActive);
        EXPECT_FALSE(animal->IsVisiable());
        EXPECT_EQ(animal->PROPERTY_GET(0), 0);
    }
}

TEST(CEnemyAnimalsTest, TheBundlesAnimalsCarryTheClipsTheyPlayAndTheirShadows)
{
    struct SCase
    {
        int type;
        int clips;
    };
    // The porcupine plays clips up to 10, the pig up to 3 and the wolf up to 3.
    for (const SCase& c : {SCase{189, 11}, SCase{210, 4}, SCase{211, 4}})
    {
        SCOPED_TRACE(c.type);
        SAnimalStage level(AnimalPlan(c.type, 0, 1500, {30, 0, 0, 0, 0, 0, 0, 0}), 1);
        ASSERT_TRUE(level.m_bLoaded);
        ASSERT_NE(level.enemy, nullptr);
        EXPECT_TRUE(level.enemy->m_bActive);
        ASSERT_NE(level.enemy->m_pTimeline, nullptr);
        EXPECT_EQ(level.enemy->m_pTimeline->getClipCount(), c.clips);
        EXPECT_NE(level.enemy->m_pShadowNode, nullptr);
    }
}
