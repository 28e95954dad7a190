// The sword skeleton and the rogue on a level with the real hero: the sword skeleton's far and near rushes along
// their curves through the brake, the skid (timed from each skid's own start) and the recovery, its blow to a hero
// it brushes past, its death off a ledge, its attack only near home; the rogue's dodge of every blow of the hero
// (bounded when it is hemmed in), its hurt from anyone else, its second of rest after an attack and its stab; both
// standing still without a hero, collapsing where they stand and coming back from their 20-byte records.
#include "tests/game/enemies/StateEnemyStage.h"
#include "tests/game/props/AwardLog.h"

#include "game/actors/CAttackBoxHelper.h"
#include "game/common/CRandom.h"
#include "game/enemies/CEnemy_SkeletonRogue.h"
#include "game/enemies/CEnemy_SkeletonSworder.h"
#include "game/enemies/tables/SkeletonBladeAttack.h"
#include "game/flow/CAchievementManager.h"
#include "game/sfx/CSfxTrailSceneNode.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
using irr::core::vector3df;
using state_stage::CStateEnemyStage;
using Sworder = CEnemy_SkeletonSworder;
using Rogue = CEnemy_SkeletonRogue;

constexpr int SKEL_SWORDER_ID = 1;
constexpr int SKEL_ROGUE_ID = 2;

//! A sword skeleton (level type 160) and a rogue (159) on the flat stage, kept in view as a stage's camera keeps
//! the near ones. Properties: hit points, one pair of three coins, detection 800 (the sword skeleton's), patrol
//! radius 500.
struct SSkelStage : CStateEnemyStage
{
    SSkelStage(int mode, const vector3df& sworderAt, const vector3df& rogueAt, int hp = 30,
               const vector3df& heroAt = vector3df(0.0f, 0.0f, -1500.0f), int radius = 500)
        : CStateEnemyStage(Plan(sworderAt, rogueAt, hp, heroAt, radius), mode)
    {
        sworder = Get<Sworder>(SKEL_SWORDER_ID);
        rogue = Get<Rogue>(SKEL_ROGUE_ID);
        if (rogue)
        {
            rogue->m_bNoCameraClip = 1;
            rogue->SetVisiable(true);
        }
        if (hero)
            Hold(heroAt);
    }
    static state_stage::SStagePlan Plan(const vector3df& sworderAt, const vector3df& rogueAt, int hp,
                                        const vector3df& heroAt, int radius)
    {
        state_stage::SStagePlan plan;
        plan.Actors.push_back(state_stage::Standing(SKEL_SWORDER_ID, 160, static_cast<int>(sworderAt.X),
                                                    static_cast<int>(sworderAt.Z), {hp, 0, 3, 0, 0, 800, radius}));
        plan.Actors.push_back(state_stage::Standing(SKEL_ROGUE_ID, 159, static_cast<int>(rogueAt.X),
                                                    static_cast<int>(rogueAt.Z), {hp, 0, 3, 0, 0, 0, radius}));
        for (content::SDesignActor& actor : plan.Actors)
            actor.Record.WayPoint[0] = -1;
        plan.HeroAt[0] = static_cast<int>(heroAt.X);
        plan.HeroAt[1] = static_cast<int>(heroAt.Z);
        plan.Models = {Sworder::SCENE_FILE, Rogue::SCENE_FILE};
        return plan;
    }
    //! Frames until pred holds (at most limit); the number run, or -1.
    template <class P> int FramesUntil(P pred, int limit = 2000)
    {
        for (int i = 1; i <= limit; ++i)
        {
            Frame();
            if (pred())
                return i;
        }
        return -1;
    }
    Sworder* sworder = nullptr;
    Rogue* rogue = nullptr;
};

//! Far from the action: where nothing of a test's other skeleton gets in the way.
const vector3df SKEL_ASIDE(1800.0f, 0.0f, 1800.0f);

ATTACK_PARAM SkelBlow(int damage, CActorBase* attacker)
{
    ATTACK_PARAM hit;
    hit.Type = ATTACK_TYPE_HERO_PUNCH;
    hit.Damage = damage;
    hit.Attacker = attacker;
    return hit;
}

void ExpectNearXZ(const vector3df& at, float x, float z, float tolerance = 0.5f)
{
    EXPECT_NEAR(at.X, x, tolerance);
    EXPECT_NEAR(at.Z, z, tolerance);
}
} // namespace

TEST(CEnemySkeletonSworderRogueTest, TheRushFollowsItsCurveThroughTheBrakeSkidAndRecovery)
{
    // The hero straight ahead along -z, so d = (0, 0, -1). The first draw from a fresh generator is 17 (below 50):
    // side +1, n = (d.z, 0, -d.x) = (-1, 0, 0). Far (3600 away): mid = start + 1500 d + 200 n, end = start + 2200 d
    // + 500 n. Near (2000 away): mid = hero + 200 n, end = hero + 500 d + 500 n.
    // Leg one: progress t² × 0.000025 reaches 1 at t = 210 (7 updates of 30 ms) or 240 (4 of 60); the rate t ×
    // 0.00005 is then 0.0105 or 0.012 and halves. The brake ends when t × 0.000025 reaches it: t = 210 or 240 again,
    // at progress 0.00525 × 210 - 0.0000125 × 210² = 0.55125 or 0.006 × 240 - 0.0000125 × 240² = 0.72 of leg two.
    // The skid moves 10 an update until 1000 ms: 33 moves (30 ms) or 16 (60 ms); the recovery lasts beyond 1500 ms:
    // 51 or 26 updates.
    struct SCase
    {
        int mode;
        bool far;
        int legUpdates;
        float brakeProgress;
        int skidMoves;
        int recoverUpdates;
    };
    const SCase cases[] = {
        {1, true, 7, 0.55125f, 33, 51},
        {0, true, 4, 0.72f, 16, 26},
        {1, false, 7, 0.55125f, 33, 51},
        {0, false, 4, 0.72f, 16, 26},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.far ? " far" : " near"));
        const vector3df start(0.0f, 0.0f, c.far ? 1800.0f : 1000.0f);
        const vector3df heroAt(0.0f, 0.0f, c.far ? -1800.0f : -1000.0f);
        SSkelStage level(c.mode, start, SKEL_ASIDE, 30, heroAt);
        ASSERT_TRUE(level.m_bLoaded);
        Sworder* s = level.sworder;
        ASSERT_NE(s, nullptr);
        const int heroHp = level.hero->m_nHP;
        vector3df mid, end;
        if (c.far)
        {
            mid = start + vector3df(-200.0f, 0.0f, -1500.0f);
            end = start + vector3df(-500.0f, 0.0f, -2200.0f);
        }
        else
        {
            mid = heroAt + vector3df(-200.0f, 0.0f, 0.0f);
            end = heroAt + vector3df(-500.0f, 0.0f, -500.0f);
        }
        {
            CRandom draws;
            s->m_pTarget = level.hero;
            s->EnterState(Sworder::STATE_RUSH);
        }
        ExpectNearXZ(s->m_vRushMid, mid.X, mid.Z, 0.01f);
        ExpectNearXZ(s->m_vRushEnd, end.X, end.Z, 0.01f);
        ASSERT_NE(s->m_pTrail, nullptr);
        EXPECT_TRUE(s->m_pTrail->IsActive());

        EXPECT_EQ(level.FramesUntil([&] { return s->GetState() != Sworder::STATE_RUSH; }), c.legUpdates);
        EXPECT_EQ(s->GetState(), Sworder::STATE_BRAKE);
        ExpectNearXZ(s->m_vPos, mid.X, mid.Z);

        EXPECT_EQ(level.FramesUntil([&] { return s->GetState() != Sworder::STATE_BRAKE; }), c.legUpdates);
        EXPECT_EQ(s->GetState(), Sworder::STATE_SKID);
        const vector3df braked = mid + (end - mid) * c.brakeProgress;
        ExpectNearXZ(s->m_vPos, braked.X, braked.Z);
        EXPECT_TRUE(s->m_pTrail->m_bFading);

        EXPECT_EQ(level.FramesUntil([&] { return s->GetState() != Sworder::STATE_SKID; }), c.skidMoves + 1);
        EXPECT_EQ(s->GetState(), Sworder::STATE_RECOVER);
        const vector3df skidded = braked + (end - mid).normalize() * (10.0f * c.skidMoves);
        ExpectNearXZ(s->m_vPos, skidded.X, skidded.Z);

        EXPECT_EQ(level.FramesUntil([&] { return s->GetState() != Sworder::STATE_RECOVER; }), c.recoverUpdates);
        // Far from home and from the hero: back to its patrol.
        EXPECT_EQ(s->GetState(), Sworder::STATE_PATROL);
        // Brushing 200 past the hero hurts him for 10 once; the far curve never meets him.
        EXPECT_EQ(level.hero->m_nHP, c.far ? heroHp : heroHp - 10);
    }
}

TEST(CEnemySkeletonSworderRogueTest, SetUpWithTheEffectsLoadedItsTrailJoinsThem)
{
    // Set up as the game sets it up, the effects loaded before the stage's actors: its trail joins the effects
    // manager's trails (the blue streak it draws with is seen on Mesa, CEnemySkeletonModelsGLTest).
    SSkelStage level(1, vector3df(0.0f, 0.0f, 1800.0f), SKEL_ASIDE);
    ASSERT_TRUE(level.m_bLoaded);
    CEnemy_SkeletonSworder fresh;
    fresh.AllocateProperties(7);
    fresh.m_pAIManager = &level.m_AI;
    fresh.Init();
    ASSERT_NE(fresh.m_pTrail, nullptr);
    EXPECT_TRUE(level.Fx->IsTrailRegistered(fresh.m_pTrail));
    EXPECT_FALSE(fresh.m_pTrail->IsActive());
    // Hit points of 0 are raised to 1; it is shown and outside the camera test.
    EXPECT_EQ(fresh.PROPERTY_GET(0), 1);
    EXPECT_EQ(fresh.m_bNoCameraClip, 1);
}

TEST(CEnemySkeletonSworderRogueTest, EverySkidIsTimedFromItsOwnStart)
{
    // Without a fresh timer a second skid would end in its first update.
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        SSkelStage level(m.Mode, vector3df(0.0f, 0.0f, 1800.0f), SKEL_ASIDE, 30, vector3df(0.0f, 0.0f, -1800.0f));
        ASSERT_TRUE(level.m_bLoaded);
        Sworder* s = level.sworder;
        ASSERT_NE(s, nullptr);
        s->m_pTarget = level.hero;
        const int skidUpdates = 1000 / m.Ms + 1; // the update that reaches 1000 ms ends it
        const vector3df start = s->m_vPos;
        for (int rush = 0; rush < 2; ++rush)
        {
            SCOPED_TRACE(rush);
            // The same far rush from the same place each time.
            s->m_vPos = s->m_vPrevPos = start;
            s->EnterState(Sworder::STATE_RUSH);
            ASSERT_GT(level.FramesUntil([&] { return s->GetState() == Sworder::STATE_SKID; }), 0);
            EXPECT_EQ(level.FramesUntil([&] { return s->GetState() != Sworder::STATE_SKID; }), skidUpdates);
        }
    }
}

TEST(CEnemySkeletonSworderRogueTest, ARushOffALedgeKillsItByItsOwnBlowOnlyPastADropOf800)
{
    struct SCase
    {
        float height;
        bool killed;
    };
    const SCase cases[] = {{1000.0f, true}, {801.0f, true}, {800.0f, false}, {300.0f, false}};
    for (const SCase& c : cases)
        for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
        {
            SCOPED_TRACE(testing::Message() << "height " << c.height << " mode " << m.Mode);
            prop_test::SAwardLog awards;
            SSkelStage level(m.Mode, vector3df(0.0f, 0.0f, 1800.0f), SKEL_ASIDE, 30, vector3df(0.0f, 0.0f, -1800.0f));
            ASSERT_TRUE(level.m_bLoaded);
            Sworder* s = level.sworder;
            ASSERT_NE(s, nullptr);
            const int defeats = CAchievementManager::GetInstance()->GetCount(0);
            // As if it stood on a ledge that high over the ground it rushes down onto.
            s->m_vPos.Y = s->m_vPrevPos.Y = c.height;
            s->m_pTarget = level.hero;
            s->EnterState(Sworder::STATE_RUSH);
            level.Frame();
            if (c.killed)
            {
                EXPECT_EQ(s->GetState(), Sworder::STATE_GONE);
                EXPECT_EQ(s->PROPERTY_GET(0), 0);
                EXPECT_FALSE(s->m_bActive);
                ASSERT_NE(s->m_pSceneNode, nullptr);
                EXPECT_FALSE(s->m_pSceneNode->isVisible());
                EXPECT_EQ(s->m_pPhysicsGeom, nullptr);
                EXPECT_EQ(awards.Calls.size(), 1u);
                EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), defeats + 1);
            }
            else
            {
                EXPECT_EQ(s->GetState(), Sworder::STATE_RUSH);
                EXPECT_EQ(s->PROPERTY_GET(0), 30);
                EXPECT_TRUE(s->m_bActive);
                EXPECT_EQ(s->m_vPos.Y, 0.0f);
                EXPECT_TRUE(awards.Calls.empty());
            }
        }
}

TEST(CEnemySkeletonSworderRogueTest, AfterAHurtTheSwordSkeletonAttacksOnlyNearHomeWithTheHeroWithin160)
{
    // Radius 500 about home (0, 0, 0); deciding after the hurt clip: the wind-up (through 3 or 4) or the patrol.
    struct SCase
    {
        float fromHome;
        float heroAway;
        int decided;
    };
    const SCase cases[] = {
        {0.0f, 100.0f, Sworder::STATE_WIND_UP},   {500.0f, 100.0f, Sworder::STATE_WIND_UP},
        {501.0f, 100.0f, Sworder::STATE_PATROL},  {900.0f, 100.0f, Sworder::STATE_PATROL},
        {0.0f, 159.0f, Sworder::STATE_WIND_UP},   {0.0f, 160.0f, Sworder::STATE_PATROL},
        {0.0f, 400.0f, Sworder::STATE_PATROL},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from home " << c.fromHome << ", hero " << c.heroAway);
        SSkelStage level(1, vector3df(0.0f, 0.0f, 0.0f), SKEL_ASIDE);
        ASSERT_TRUE(level.m_bLoaded);
        Sworder* s = level.sworder;
        ASSERT_NE(s, nullptr);
        s->m_vPos = s->m_vPrevPos = vector3df(c.fromHome, 0.0f, 0.0f);
        level.Hold(vector3df(c.fromHome, 0.0f, -c.heroAway));
        s->m_pTarget = level.hero;
        ATTACK_PARAM hit = SkelBlow(10, nullptr);
        EXPECT_EQ(s->BeAttacked(&hit), 1);
        EXPECT_EQ(s->GetState(), Sworder::STATE_HURT);
        EXPECT_EQ(s->PROPERTY_GET(0), 20);
        // Hurt, it takes no further blow.
        EXPECT_FALSE(s->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        ATTACK_PARAM again = SkelBlow(10, nullptr);
        s->BeAttacked(&again);
        EXPECT_EQ(s->PROPERTY_GET(0), 20);
        // The clip ends after its length: decided in that frame.
        ASSERT_GT(level.FramesUntil([&] { return s->GetState() != Sworder::STATE_HURT; }), 0);
        EXPECT_EQ(s->GetState(), c.decided);
        if (c.decided == Sworder::STATE_WIND_UP)
        {
            EXPECT_TRUE(s->m_ePrevState == Sworder::STATE_ATTACK_A || s->m_ePrevState == Sworder::STATE_ATTACK_B);
        }
    }
}

TEST(CEnemySkeletonSworderRogueTest, KillingBlowsCollapseBothWhereTheyStandUntilTheyAreGoneAndCounted)
{
    // The rogue thinks only while shown; its collapse blinks it, and it still goes on to the end.
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
        for (int id : {SKEL_SWORDER_ID, SKEL_ROGUE_ID})
        {
            SCOPED_TRACE(testing::Message() << "mode " << m.Mode << " id " << id);
            prop_test::SAwardLog awards;
            SSkelStage level(m.Mode, vector3df(-600.0f, 0.0f, 600.0f), vector3df(600.0f, 0.0f, 600.0f), 30);
            ASSERT_TRUE(level.m_bLoaded);
            auto* skeleton = level.Get<CEnemy_SkeletonBody>(id);
            ASSERT_NE(skeleton, nullptr);
            const int collapse = id == SKEL_SWORDER_ID ? static_cast<int>(Sworder::STATE_COLLAPSE)
                                                       : static_cast<int>(Rogue::STATE_COLLAPSE);
            const int gone =
                id == SKEL_SWORDER_ID ? static_cast<int>(Sworder::STATE_GONE) : static_cast<int>(Rogue::STATE_GONE);
            level.Frame();
            const int defeats = CAchievementManager::GetInstance()->GetCount(0);
            ATTACK_PARAM hit = SkelBlow(30, nullptr);
            EXPECT_EQ(skeleton->BeAttacked(&hit), 0);
            EXPECT_EQ(skeleton->GetState(), collapse);
            EXPECT_EQ(skeleton->PROPERTY_GET(0), 0);
            EXPECT_EQ(awards.Calls.size(), 1u);
            EXPECT_EQ(skeleton->m_pPhysicsGeom, nullptr);
            EXPECT_FALSE(skeleton->IsAttackAble(ATTACKTER_TYPE_COMBAT));
            // Not even the hero's blow makes a collapsing rogue leap.
            ATTACK_PARAM heroBlow = SkelBlow(10, level.hero);
            skeleton->BeAttacked(&heroBlow);
            EXPECT_EQ(skeleton->GetState(), collapse);
            const vector3df where = skeleton->m_vPos;
            bool hidden = false;
            const int frames = level.FramesUntil(
                [&]
                {
                    hidden = hidden || !skeleton->IsVisiable();
                    EXPECT_EQ(skeleton->m_vPos, where);
                    return skeleton->GetState() == gone;
                },
                4000);
            ASSERT_GT(frames, 0);
            EXPECT_TRUE(hidden) << "it blinks before it goes";
            EXPECT_FALSE(skeleton->m_bActive);
            ASSERT_NE(skeleton->m_pSceneNode, nullptr);
            EXPECT_FALSE(skeleton->m_pSceneNode->isVisible());
            EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), defeats + 1);
            EXPECT_EQ(awards.Calls.size(), 1u);
        }
}

TEST(CEnemySkeletonSworderRogueTest, TheRogueLeapsBackFromEveryBlowOfTheHeroAndIsHurtByAnyoneElse)
{
    struct SCase
    {
        const char* who;
        int damage;
        int state;
        int hpAfter;
        int result;
        size_t awards;
    };
    const SCase cases[] = {
        {"hero", 10, Rogue::STATE_DODGE, 30, 0, 0},    {"hero", 100, Rogue::STATE_DODGE, 30, 0, 0},
        {"hazard", 10, Rogue::STATE_HURT, 20, 1, 0},   {"enemy", 10, Rogue::STATE_HURT, 20, 1, 0},
        {"hazard", 30, Rogue::STATE_COLLAPSE, 0, 0, 1}, {"enemy", 45, Rogue::STATE_COLLAPSE, 0, 0, 1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.who << " " << c.damage);
        prop_test::SAwardLog awards;
        SSkelStage level(1, SKEL_ASIDE, vector3df(0.0f, 0.0f, 0.0f), 30, vector3df(0.0f, 0.0f, -1000.0f));
        ASSERT_TRUE(level.m_bLoaded);
        Rogue* r = level.rogue;
        ASSERT_NE(r, nullptr);
        CActorBase* attacker = std::strcmp(c.who, "hero") == 0    ? static_cast<CActorBase*>(level.hero)
                               : std::strcmp(c.who, "enemy") == 0 ? static_cast<CActorBase*>(level.sworder)
                                                                  : nullptr;
        ATTACK_PARAM hit = SkelBlow(c.damage, attacker);
        EXPECT_EQ(r->BeAttacked(&hit), c.result);
        EXPECT_EQ(r->GetState(), c.state);
        EXPECT_EQ(r->PROPERTY_GET(0), c.hpAfter);
        EXPECT_EQ(awards.Calls.size(), c.awards);
    }
}

TEST(CEnemySkeletonSworderRogueTest, TheDodgeStepsBackThirtyAnUpdateAwayFromTheHeroUntilItsClipEnds)
{
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        SSkelStage level(m.Mode, SKEL_ASIDE, vector3df(0.0f, 0.0f, 0.0f), 30, vector3df(0.0f, 0.0f, -1000.0f));
        ASSERT_TRUE(level.m_bLoaded);
        Rogue* r = level.rogue;
        ASSERT_NE(r, nullptr);
        level.Frame();
        ATTACK_PARAM hit = SkelBlow(10, level.hero);
        r->BeAttacked(&hit);
        ASSERT_EQ(r->GetState(), Rogue::STATE_DODGE);
        // Facing the hero (along -z), it leaps along +z.
        EXPECT_NEAR(r->m_vDodgeDir.X, 0.0f, 1e-4f);
        EXPECT_NEAR(r->m_vDodgeDir.Z, 1.0f, 1e-4f);
        const vector3df from = r->m_vPos;
        const int frames = level.FramesUntil([&] { return r->GetState() != Rogue::STATE_DODGE; });
        ASSERT_GT(frames, 0);
        EXPECT_EQ(r->GetState(), Rogue::STATE_PATROL);
        EXPECT_EQ(r->m_nDodgeTurns, 0);
        // A step in every update of the dodge, the last one included; the patrol then starts from there.
        EXPECT_NEAR(r->m_vPos.X, from.X, 0.01f);
        EXPECT_NEAR(r->m_vPos.Z - from.Z, 30.0f * static_cast<float>(frames), 0.01f);
        // The leap lasts its clip: its end is seen in the update after the frame whose clock passes it (the
        // timeline's clock, summed in float seconds, may fall a hair short of the end and pass it a frame later).
        const irr::scene::ITimelineController* timeline = r->m_pTimeline;
        ASSERT_NE(timeline, nullptr);
        const int passes = (timeline->getClipLength(8) + m.Ms - 1) / m.Ms;
        EXPECT_GE(frames, passes + 1);
        EXPECT_LE(frames, passes + 2);
    }
}

TEST(CEnemySkeletonSworderRogueTest, AHemmedInRogueStopsTryingAfterOneFullTurn)
{
    // Off the level's ground no move goes anywhere: it tries the way it meant, then turned by 30, 90, 180 and 300
    // degrees; a further 150 would pass a full turn. It stands, and its way is the one it meant.
    SSkelStage level(1, SKEL_ASIDE, vector3df(50000.0f, 0.0f, 50000.0f), 30, vector3df(0.0f, 0.0f, -1500.0f));
    ASSERT_TRUE(level.m_bLoaded);
    Rogue* r = level.rogue;
    ASSERT_NE(r, nullptr);
    r->m_vPos = r->m_vPrevPos = vector3df(50000.0f, 0.0f, 50000.0f);
    ATTACK_PARAM hit = SkelBlow(10, level.hero);
    r->BeAttacked(&hit);
    ASSERT_EQ(r->GetState(), Rogue::STATE_DODGE);
    const vector3df meant = r->m_vDodgeDir;
    for (int i = 0; i < 5; ++i)
    {
        level.Frame();
        EXPECT_EQ(r->m_nDodgeTurns, 4);
        EXPECT_EQ(r->m_vPos, vector3df(50000.0f, 0.0f, 50000.0f));
        EXPECT_EQ(r->m_vDodgeDir, meant);
    }
}

TEST(CEnemySkeletonSworderRogueTest, AfterAnAttackTheRogueRestsMoreThanASecondAndItsStabHurtsTheHeroInReach)
{
    // The hero 300 before it, within the 400 it notices him at and in the blade's reach. From the start state it
    // attacks at the first patrol update; after an attack its clock counts from 0 and must pass 1000 ms: 34 patrol
    // updates of 30 ms (1020) or 17 of 60.
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        SSkelStage level(m.Mode, SKEL_ASIDE, vector3df(0.0f, 0.0f, 0.0f), 30, vector3df(0.0f, 0.0f, -300.0f), 0);
        ASSERT_TRUE(level.m_bLoaded);
        Rogue* r = level.rogue;
        ASSERT_NE(r, nullptr);
        const int heroHp = level.hero->m_nHP;
        EXPECT_EQ(level.FramesUntil([&] { return r->GetState() == Rogue::STATE_ATTACK_AGAIN; }), 2);
        EXPECT_EQ(r->m_nAttackTime, 0);
        ASSERT_GT(level.FramesUntil([&] { return r->GetState() == Rogue::STATE_PATROL; }), 0);
        EXPECT_EQ(level.hero->m_nHP, heroHp - 10) << "the stab or the slash reaches him";
        const int rest = 1000 / m.Ms + 1;
        EXPECT_EQ(level.FramesUntil([&] { return r->GetState() == Rogue::STATE_ATTACK_AGAIN; }), rest);
    }
}

TEST(CEnemySkeletonSworderRogueTest, AHurtRogueStrikesBackOnlyWhenTheTargetIsWithin400)
{
    struct SCase
    {
        float heroAway;
        int after;
    };
    const SCase cases[] = {{300.0f, Rogue::STATE_ATTACK}, {399.0f, Rogue::STATE_ATTACK}, {400.0f, Rogue::STATE_PATROL},
                           {900.0f, Rogue::STATE_PATROL}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.heroAway);
        SSkelStage level(1, SKEL_ASIDE, vector3df(0.0f, 0.0f, 0.0f), 30, vector3df(0.0f, 0.0f, -c.heroAway));
        ASSERT_TRUE(level.m_bLoaded);
        Rogue* r = level.rogue;
        ASSERT_NE(r, nullptr);
        r->m_pTarget = level.hero;
        ATTACK_PARAM hit = SkelBlow(10, nullptr);
        r->BeAttacked(&hit);
        ASSERT_EQ(r->GetState(), Rogue::STATE_HURT);
        ASSERT_GT(level.FramesUntil([&] { return r->GetState() != Rogue::STATE_HURT; }), 0);
        EXPECT_EQ(r->GetState(), c.after);
    }
}

TEST(CEnemySkeletonSworderRogueTest, WithoutAHeroBothStandStillAndPatrolOnceThereIsOne)
{
    SSkelStage level(1, vector3df(-600.0f, 0.0f, 600.0f), vector3df(600.0f, 0.0f, 600.0f));
    ASSERT_TRUE(level.m_bLoaded);
    CGameObjectManager* objects = level.m_AI.GetGameObjectManager();
    CActorBase* stageHero = objects->m_pHero;
    ASSERT_NE(stageHero, nullptr);
    objects->m_pHero = nullptr;
    CEnemy_SkeletonBody* skeletons[2] = {level.sworder, level.rogue};
    vector3df places[2];
    for (int k = 0; k < 2; ++k)
    {
        ASSERT_NE(skeletons[k], nullptr);
        places[k] = skeletons[k]->m_vPos;
    }
    // The skeletons alone, a minute of frames.
    for (int i = 0; i < 2000; ++i)
        for (CEnemy_SkeletonBody* s : skeletons)
        {
            s->m_fFrameTime = 30.0f;
            s->Update();
        }
    for (int k = 0; k < 2; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(skeletons[k]->GetState(), 1);
        EXPECT_EQ(skeletons[k]->m_pTarget, nullptr);
        EXPECT_EQ(skeletons[k]->m_vPos, places[k]);
    }
    objects->m_pHero = stageHero;
    for (int i = 0; i < 200; ++i)
        level.Frame();
    for (int k = 0; k < 2; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(skeletons[k]->m_pTarget, stageHero);
        EXPECT_NE(skeletons[k]->m_vPos, places[k]) << "on patrol";
    }
}

TEST(CEnemySkeletonSworderRogueTest, TheRecordIsTwentyBytesAndMakesTheLoadedPlaceHome)
{
    SSkelStage level(1, vector3df(-600.0f, 0.0f, 600.0f), vector3df(600.0f, 0.0f, 600.0f));
    ASSERT_TRUE(level.m_bLoaded);
    for (int id : {SKEL_SWORDER_ID, SKEL_ROGUE_ID})
    {
        SCOPED_TRACE(id);
        auto* s = level.Get<CEnemy_SkeletonBody>(id);
        ASSERT_NE(s, nullptr);
        int size = -1;
        s->Save(nullptr, &size);
        EXPECT_EQ(size, 20);
        const vector3df saved(s->m_vPos.X + 250.0f, 0.0f, s->m_vPos.Z - 100.0f);
        s->m_vPos = saved;
        unsigned char record[20] = {};
        s->Save(record, &size);
        int hp = 0;
        std::memcpy(&hp, record, 4);
        EXPECT_EQ(hp, 30);
        // Moved on and hurt, then back by the record.
        s->m_vPos += vector3df(300.0f, 0.0f, 300.0f);
        ATTACK_PARAM hit = SkelBlow(10, nullptr);
        s->BeAttacked(&hit);
        s->Load(record, &size);
        EXPECT_EQ(size, 20);
        EXPECT_EQ(s->GetState(), 0);
        EXPECT_EQ(s->PROPERTY_GET(0), 30);
        EXPECT_EQ(s->m_vPos, saved);
        EXPECT_EQ(s->m_vHomePos, saved);
        EXPECT_TRUE(s->m_bActive);
        EXPECT_NE(s->m_pPhysicsGeom, nullptr);
        if (id == SKEL_SWORDER_ID)
        {
            // Still outside the camera test and shown; its trail fades.
            EXPECT_EQ(s->m_bNoCameraClip, 1);
            EXPECT_TRUE(s->IsVisiable());
            ASSERT_NE(level.sworder->m_pTrail, nullptr);
            EXPECT_TRUE(level.sworder->m_pTrail->m_bFading);
        }
        else
        {
            EXPECT_FALSE(s->IsVisiable()) << "hidden until the camera sees it";
        }
        // Without hit points it stays hidden and off.
        hp = 0;
        std::memcpy(record, &hp, 4);
        s->Load(record, &size);
        EXPECT_FALSE(s->m_bActive);
        EXPECT_FALSE(s->IsVisiable());
    }
}

TEST(CEnemySkeletonSworderRogueTest, ClipMapsHitBoxesAndBladeTables)
{
    SSkelStage level(1, vector3df(-600.0f, 0.0f, 600.0f), vector3df(600.0f, 0.0f, 600.0f));
    ASSERT_TRUE(level.m_bLoaded);
    ASSERT_NE(level.sworder, nullptr);
    ASSERT_NE(level.rogue, nullptr);
    struct SClipCase
    {
        bool sworder;
        int type, sub, clip;
    };
    const SClipCase clips[] = {
        {true, 11, 0, 0},  {true, 11, 1, 3},  {true, 11, 2, 0},  {true, 11, 3, 3},  {true, 14, 0, 0},
        {true, 14, 1, 7},  {true, 14, 2, 0},  {true, 14, 3, 7},  {true, 14, 4, 7},  {true, 16, 0, 0},
        {true, 16, 1, 8},  {true, 16, 2, 6},  {true, 16, 6, 6},  {true, 16, 7, -1}, {true, 13, 0, -1},
        {false, 13, 0, 0}, {false, 13, 1, 3}, {false, 16, 0, 0}, {false, 16, 1, 6}, {false, 16, 2, 7},
        {false, 16, 6, 7}, {false, 16, 7, -1}, {false, 11, 1, -1},
    };
    for (const SClipCase& c : clips)
    {
        const CEnemy_SkeletonBody* s = c.sworder ? static_cast<CEnemy_SkeletonBody*>(level.sworder)
                                                 : static_cast<CEnemy_SkeletonBody*>(level.rogue);
        EXPECT_EQ(s->TacticClip(c.type, c.sub), c.clip) << c.sworder << " " << c.type << "/" << c.sub;
    }
    // The hit box: 200 to either side, 80 before and behind, 600 up; turned a quarter, the sides swap.
    struct SBoxCase
    {
        int facing;
        float halfX, halfZ;
    };
    for (const SBoxCase& b : {SBoxCase{0, 200.0f, 80.0f}, SBoxCase{0x8000, 200.0f, 80.0f},
                              SBoxCase{0x4000, 80.0f, 200.0f}})
    {
        SCOPED_TRACE(b.facing);
        Rogue* r = level.rogue;
        r->m_nAngleY = b.facing;
        const irr::core::aabbox3df* box = r->GetBeAttackBox();
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(box->MinEdge.X, r->m_vPos.X - b.halfX, 0.01f);
        EXPECT_NEAR(box->MaxEdge.X, r->m_vPos.X + b.halfX, 0.01f);
        EXPECT_NEAR(box->MinEdge.Z, r->m_vPos.Z - b.halfZ, 0.01f);
        EXPECT_NEAR(box->MaxEdge.Z, r->m_vPos.Z + b.halfZ, 0.01f);
        EXPECT_NEAR(box->MinEdge.Y, r->m_vPos.Y, 0.01f);
        EXPECT_NEAR(box->MaxEdge.Y, r->m_vPos.Y + 600.0f, 0.01f);
    }
    // A row for every frame 0 to 1280; the sword's first row: (-160, 360, 150) +- 20.9513 x (0.6 x 1.2, 2, 6).
    EXPECT_EQ(SkeletonSworderAttackTable().nCount, 1281);
    EXPECT_EQ(SkeletonRogueAttackTable().nCount, 1281);
    irr::core::aabbox3df row;
    ASSERT_TRUE(CAttackBoxHelper::GetAttackBox(SkeletonSworderAttackTable(), 0, 0x8000, vector3df(), row));
    EXPECT_NEAR(row.MinEdge.X, -160.0f - 20.9513f * 0.72f, 0.01f);
    EXPECT_NEAR(row.MaxEdge.Y, 360.0f + 20.9513f * 2.0f, 0.01f);
    EXPECT_NEAR(row.MaxEdge.Z, 150.0f + 20.9513f * 6.0f, 0.01f);
    EXPECT_FALSE(CAttackBoxHelper::GetAttackBox(SkeletonRogueAttackTable(), 1282 * 1000 / 30, 0, vector3df(), row));
}
