// The goose egg on the content-built troll stage: its launch delay, arc and landing, its hits on the hero in flight,
// the kinds' countdowns to the burst, the pick-up rules, the countdown restarted once, the burst in the hand, the
// homing throw at a boss (and none at a switched-off one), the falls over no ground.
#include "tests/game/bosses/final/EggStage.h"

#include "game/sfx/CSfxTrailSceneNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace final_egg_test
{
namespace
{

const int MODES[] = {1, 0};

//! The first egg a boss throws: from above its spine to a point 500 ahead of the hero, out of his reach.
const vector3df BOSS_START(-500.0f, 900.0f, -1800.0f);
const vector3df AWAY_TARGET(-1000.0f, 0.0f, -1800.0f);

//! Where eggs that the hero must not take up on his own are landed: 1000 beside him.
const vector3df ASIDE(SEggStage::HERO_X, 0.0f, SEggStage::HERO_Z + 1000.0f);

//! An egg of the kind lying where it landed, its landing clip played out.
CListenedEgg* LandedEgg(SEggStage& s, int kind, const vector3df& at = ASIDE)
{
    CListenedEgg* egg = s.NewEgg();
    if (!egg)
        return nullptr;
    egg->InitForCreate(at + vector3df(0, 400, 0), at, 0.0f, kind);
    if (!s.RunUntil([&] { return egg->GetState() == CActor_WeaponEgg::ACTOR_EGG_ON_GROUND; }, 5000))
        return nullptr;
    if (!s.RunUntil([&] { return egg->m_bAnimEnd != 0; }, 3000))
        return nullptr;
    return egg;
}

TEST(CWeaponEggTest, TheThrowSpeedIsKeptWithin80And200)
{
    const struct
    {
        float Asked, Kept;
    } cases[] = {{50, 80}, {79.5f, 80}, {80, 80}, {160, 160}, {200, 200}, {200.5f, 200}, {500, 200}};
    CActor_WeaponEgg egg;
    EXPECT_EQ(egg.m_fThrowSpeed, 160.0f);
    for (const auto& c : cases)
    {
        egg.SetThrowSpeed(c.Asked);
        EXPECT_EQ(egg.m_fThrowSpeed, c.Kept) << c.Asked;
    }
}

TEST(CWeaponEggTest, ABossEggWaitsItsDelayFliesItsHighArcAndLandsOnItsTarget)
{
    for (int mode : MODES)
    {
        SEggStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CListenedEgg* egg = s.NewEgg();
        ASSERT_NE(egg, nullptr) << "the run-time maker of 208";
        egg->InitForCreate(BOSS_START, AWAY_TARGET, 100.0f, 0);
        EXPECT_EQ(egg->GetState(), CActor_WeaponEgg::ACTOR_EGG_WAIT);
        EXPECT_EQ(egg->GetLife(), CActor_WeaponEgg::ACTOR_EGG_LIFE_NEW);
        EXPECT_EQ(egg->m_nCurAnim, CActor_WeaponEgg::CLIP_NEW);
        EXPECT_TRUE(egg->IsVisiable());

        // Still at the start until 100 ms have passed.
        const int waitFrames = (100 + s.FrameMs() - 1) / s.FrameMs();
        for (int f = 1; f <= waitFrames; ++f)
        {
            s.Frame();
            EXPECT_EQ(egg->m_vPos, BOSS_START) << mode << " frame " << f;
            EXPECT_EQ(egg->GetState(),
                      f < waitFrames ? CActor_WeaponEgg::ACTOR_EGG_WAIT : CActor_WeaponEgg::ACTOR_EGG_FLYING)
                << mode << " frame " << f;
        }

        // The arc rises half the 500 between start and target above the start and comes down on the target.
        float top = egg->m_vPos.Y;
        int frames = 0;
        while (egg->GetState() == CActor_WeaponEgg::ACTOR_EGG_FLYING && frames++ < 200)
        {
            s.Frame();
            top = std::max(top, egg->m_vPos.Y);
            if (egg->GetState() == CActor_WeaponEgg::ACTOR_EGG_FLYING)
            {
                EXPECT_GT(egg->m_vPos.Y, 10.0f) << "airborne only above the ground";
            }
        }
        ASSERT_EQ(egg->GetState(), CActor_WeaponEgg::ACTOR_EGG_ON_GROUND) << mode;
        EXPECT_NEAR(top, BOSS_START.Y + 250.0f, 25.0f) << mode;
        EXPECT_EQ(egg->m_vPos, AWAY_TARGET) << mode;
        EXPECT_EQ(egg->GetLife(), CActor_WeaponEgg::ACTOR_EGG_LIFE_COUNTDOWN);
        EXPECT_EQ(egg->m_nCurAnim, CActor_WeaponEgg::CLIP_LANDING);
        ASSERT_NE(egg->GetTrail(), nullptr);
        EXPECT_TRUE(egg->GetTrail()->m_bFading);
        EXPECT_EQ(s.BlowsFrom(egg), 0) << "nowhere near the hero";
    }
}

TEST(CWeaponEggTest, ABossEggMeetingTheHeroHitsHimOnEveryUpdateItOverlapsHimAndStillLandsOnItsTarget)
{
    for (int mode : MODES)
    {
        SEggStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        const vector3df heroAt(SEggStage::HERO_X, 0, SEggStage::HERO_Z);
        CListenedEgg* egg = s.NewEgg();
        ASSERT_NE(egg, nullptr);
        egg->InitForCreate(heroAt + vector3df(600, 900, 0), heroAt, 0.0f, 0);
        std::vector<int> overlapped, hit;
        for (int f = 0; f < 200 && egg->GetState() != CActor_WeaponEgg::ACTOR_EGG_ON_GROUND; ++f)
        {
            // The hero stays where he is, open to every blow.
            s.HoldHero(heroAt, vector3df(1, 0, 0));
            const bool flying = egg->GetState() == CActor_WeaponEgg::ACTOR_EGG_FLYING;
            if (flying && CActorBase::BoxesOverlap(*egg->GetAttackBox(), *s.hero->GetBeAttackBox()))
                overlapped.push_back(f);
            const int before = s.BlowsFrom(egg);
            s.OpenFrame();
            if (s.BlowsFrom(egg) > before)
                hit.push_back(f);
        }
        ASSERT_EQ(egg->GetState(), CActor_WeaponEgg::ACTOR_EGG_ON_GROUND) << mode;
        EXPECT_GE(hit.size(), 2u) << mode << ": it flies on after a hit";
        EXPECT_EQ(hit, overlapped) << mode;
        for (const SBlow& b : s.Hero()->m_Blows)
        {
            EXPECT_EQ(b.Type, 0);
            EXPECT_EQ(b.Damage, 10);
        }
        EXPECT_EQ(egg->m_vPos, heroAt) << mode;
        EXPECT_EQ(egg->GetLife(), CActor_WeaponEgg::ACTOR_EGG_LIFE_COUNTDOWN);
    }
}

TEST(CWeaponEggTest, EachKindCountsDownFromItsStartOnceItsLandingClipHasEndedWarnsAndBursts)
{
    const struct
    {
        int Kind;
        float Start, Warning;
    } kinds[] = {{0, 1000, 990}, {1, 20000, 2000}};
    for (int mode : MODES)
        for (const auto& k : kinds)
        {
            SEggStage s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            CListenedEgg* egg = s.NewEgg();
            ASSERT_NE(egg, nullptr);
            egg->InitForCreate(AWAY_TARGET + vector3df(0, 400, 0), AWAY_TARGET, 0.0f, k.Kind);
            ASSERT_TRUE(s.RunUntil([&] { return egg->GetState() == CActor_WeaponEgg::ACTOR_EGG_ON_GROUND; }, 5000));
            EXPECT_EQ(egg->m_fCountdown, k.Start);
            // Nothing counts while the landing clip plays.
            int playing = 0;
            while (!egg->m_bAnimEnd && playing++ < 100)
            {
                s.Frame();
                if (!egg->m_bAnimEnd)
                {
                    ASSERT_EQ(egg->m_fCountdown, k.Start) << k.Kind;
                }
            }
            ASSERT_GT(playing, 0) << "the landing clip takes time";
            // Counted by the frame from then on: the warning once below B, the burst once below 0.
            const int ft = s.FrameMs();
            const int toWarning = static_cast<int>(k.Start - k.Warning) / ft + 1;
            const int toBurst = static_cast<int>(k.Start) / ft + 1;
            for (int f = 1; f <= toBurst; ++f)
            {
                s.Frame();
                const int life = f < toWarning ? CActor_WeaponEgg::ACTOR_EGG_LIFE_COUNTDOWN
                                 : f < toBurst ? CActor_WeaponEgg::ACTOR_EGG_LIFE_WARNING
                                               : CActor_WeaponEgg::ACTOR_EGG_LIFE_BURST;
                ASSERT_EQ(egg->GetLife(), life) << "kind " << k.Kind << " mode " << mode << " frame " << f;
            }
            EXPECT_EQ(egg->m_nCurAnim, CActor_WeaponEgg::CLIP_BURST);
            EXPECT_EQ(std::count(egg->m_Sounds.begin(), egg->m_Sounds.end(), 447), 1);
            EXPECT_EQ(s.BlowsFrom(egg), 0) << "the hero stands 500 away";
            // The burst lasts until its clip time passes 800 ms; then the egg is gone.
            ASSERT_TRUE(s.RunUntil([&] { return !egg->IsActivate(); }, 1200));
            EXPECT_GT(egg->m_nAnimTime, 800);
            EXPECT_EQ(egg->GetLife(), CActor_WeaponEgg::ACTOR_EGG_LIFE_GONE);
            EXPECT_FALSE(egg->IsVisiable());
            EXPECT_EQ(egg->m_pPhysicsGeom, nullptr);
        }
}

TEST(CWeaponEggTest, OnlyAKindOneEggLyingBeforeItsBurstIsOfferedToTheHero)
{
    const struct
    {
        int Kind, State, Life;
        bool Offered;
    } cases[] = {
        {0, CActor_WeaponEgg::ACTOR_EGG_ON_GROUND, CActor_WeaponEgg::ACTOR_EGG_LIFE_COUNTDOWN, false},
        {1, CActor_WeaponEgg::ACTOR_EGG_ON_GROUND, CActor_WeaponEgg::ACTOR_EGG_LIFE_NEW, true},
        {1, CActor_WeaponEgg::ACTOR_EGG_ON_GROUND, CActor_WeaponEgg::ACTOR_EGG_LIFE_COUNTDOWN, true},
        {1, CActor_WeaponEgg::ACTOR_EGG_ON_GROUND, CActor_WeaponEgg::ACTOR_EGG_LIFE_WARNING, true},
        {1, CActor_WeaponEgg::ACTOR_EGG_ON_GROUND, CActor_WeaponEgg::ACTOR_EGG_LIFE_BURST, false},
        {1, CActor_WeaponEgg::ACTOR_EGG_FLYING, CActor_WeaponEgg::ACTOR_EGG_LIFE_NEW, false},
        {1, CActor_WeaponEgg::ACTOR_EGG_ROLLING, CActor_WeaponEgg::ACTOR_EGG_LIFE_COUNTDOWN, false},
        {1, CActor_WeaponEgg::ACTOR_EGG_IN_HAND, CActor_WeaponEgg::ACTOR_EGG_LIFE_COUNTDOWN, false},
        {1, CActor_WeaponEgg::ACTOR_EGG_FALLING, CActor_WeaponEgg::ACTOR_EGG_LIFE_COUNTDOWN, false},
    };
    SEggStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    // 300 in front of the hero: within the pick-up range of 400, and he faces it.
    const vector3df at(SEggStage::HERO_X + 300.0f, 0, SEggStage::HERO_Z);
    for (const auto& c : cases)
    {
        CListenedEgg* egg = s.NewEgg();
        ASSERT_NE(egg, nullptr);
        egg->InitForCreate(at, at, 0.0f, c.Kind);
        egg->m_nState = c.State;
        egg->m_nLife = c.Life;
        egg->CalculateToHeroDistance();
        EXPECT_EQ(egg->IsWeaponActor(), c.Offered) << c.Kind << " " << c.State << " " << c.Life;
        EXPECT_EQ(s.Actors()->IsHeroNearWeaponActor() == egg, c.Offered) << c.Kind << " " << c.State << " " << c.Life;
        egg->SetActive(false);
    }
}

TEST(CWeaponEggTest, TheFirstPickUpRestartsTheCountdownAndASecondKeepsItRunning)
{
    for (int mode : MODES)
    {
        SEggStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CListenedEgg* egg = LandedEgg(s, 1);
        ASSERT_NE(egg, nullptr);
        for (int f = 0; f < 20; ++f)
            s.Frame();
        ASSERT_LT(egg->m_fCountdown, 20000.0f) << "counting";
        EXPECT_EQ(egg->m_bPickedUp, 0);

        // Taken up: the countdown starts again at 20000 and runs on in the hand.
        s.hero->m_pWeaponActor = egg;
        s.hero->SetState(HERO_STATE_WAITWITHWEAPON, 0, 0);
        egg->EnterState(CActor_WeaponEgg::ACTOR_EGG_IN_HAND);
        EXPECT_EQ(egg->m_fCountdown, 20000.0f);
        EXPECT_EQ(egg->m_bPickedUp, 1);
        for (int f = 0; f < 10; ++f)
            s.Frame();
        EXPECT_EQ(egg->GetState(), CActor_WeaponEgg::ACTOR_EGG_IN_HAND);
        EXPECT_EQ(egg->m_fCountdown, 20000.0f - 10.0f * static_cast<float>(s.FrameMs()));

        // Let go of without a throw it falls and lies; the second pick-up keeps the running countdown.
        s.hero->SetState(HERO_STATE_WAIT, 0, 0);
        s.hero->m_pWeaponActor = nullptr;
        s.Frame();
        EXPECT_NE(egg->GetState(), CActor_WeaponEgg::ACTOR_EGG_IN_HAND);
        ASSERT_TRUE(s.RunUntil([&] { return egg->GetState() == CActor_WeaponEgg::ACTOR_EGG_ON_GROUND; }, 3000));
        const float running = egg->m_fCountdown;
        EXPECT_LT(running, 20000.0f - 10.0f * static_cast<float>(s.FrameMs()));
        s.hero->m_pWeaponActor = egg;
        s.hero->SetState(HERO_STATE_WAITWITHWEAPON, 0, 0);
        egg->EnterState(CActor_WeaponEgg::ACTOR_EGG_IN_HAND);
        EXPECT_EQ(egg->m_fCountdown, running);
    }
}

TEST(CWeaponEggTest, AnEggBurstingInTheHandDropsAndHitsTheHeroWhereverHeIsThenWhileHeIsWithin200)
{
    for (int mode : MODES)
    {
        SEggStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        const vector3df at(SEggStage::HERO_X, 0, SEggStage::HERO_Z);
        CListenedEgg* egg = LandedEgg(s, 1);
        ASSERT_NE(egg, nullptr);
        s.hero->m_pWeaponActor = egg;
        s.hero->SetState(HERO_STATE_WAITWITHWEAPON, 0, 0);
        egg->EnterState(CActor_WeaponEgg::ACTOR_EGG_IN_HAND);
        // Nearly out of time.
        egg->EnterLifeState(CActor_WeaponEgg::ACTOR_EGG_LIFE_WARNING);
        egg->m_fCountdown = 1.0f;
        s.Frame();
        ASSERT_EQ(egg->GetLife(), CActor_WeaponEgg::ACTOR_EGG_LIFE_BURST);
        EXPECT_EQ(egg->GetState(), CActor_WeaponEgg::ACTOR_EGG_IN_HAND);
        EXPECT_EQ(s.BlowsFrom(egg), 0);

        // Whatever the distance: the hero is put 1500 away from it, still holding it.
        s.HoldHero(at + vector3df(0, 0, 1500), vector3df(1, 0, 0));
        s.hero->SetState(HERO_STATE_WAITWITHWEAPON, 0, 0);
        s.OpenFrame();
        EXPECT_EQ(egg->GetState(), CActor_WeaponEgg::ACTOR_EGG_ON_GROUND) << "dropped where it was";
        ASSERT_EQ(s.BlowsFrom(egg), 1) << mode;
        EXPECT_EQ(s.Hero()->m_Blows.back().Damage, 10);
        EXPECT_EQ(s.Hero()->m_Blows.back().Type, 0);

        // Far away: no blow. Within 200 (the egg measures his distance at the end of its update): one on each
        // update until the burst is over.
        s.HoldHero(at + vector3df(0, 0, 1500), vector3df(1, 0, 0));
        s.OpenFrame();
        EXPECT_EQ(s.BlowsFrom(egg), 1);
        const vector3df near = egg->m_vPos + vector3df(150, 0, 0);
        s.HoldHero(near, vector3df(1, 0, 0));
        s.OpenFrame();
        ASSERT_EQ(s.BlowsFrom(egg), 1) << "measured far at the end of the last update";
        int updates = 0;
        while (egg->IsActivate() && updates < 100)
        {
            s.HoldHero(near, vector3df(1, 0, 0));
            s.OpenFrame();
            ++updates;
            ASSERT_EQ(s.BlowsFrom(egg), 1 + updates) << mode;
        }
        EXPECT_FALSE(egg->IsActivate());
        EXPECT_EQ(s.hero->m_pWeaponActor, nullptr) << "the hero lets go of the gone egg";
    }
}

TEST(CWeaponEggTest, ThrownWithTheBossInPlayItHomesInOnTheMovingBossAndStrikesIt)
{
    for (int mode : MODES)
    {
        SEggStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CStandInBoss* boss = s.NewBoss(vector3df(0, 0, SEggStage::HERO_Z));
        ASSERT_NE(boss, nullptr);
        CListenedEgg* egg = LandedEgg(s, 1);
        ASSERT_NE(egg, nullptr);
        s.hero->m_pWeaponActor = egg;
        egg->EnterState(CActor_WeaponEgg::ACTOR_EGG_IN_HAND);
        s.hero->SetState(HERO_STATE_WEAPONATTACK, 200, 0);
        ASSERT_EQ(egg->m_pBoss, boss);
        EXPECT_EQ(egg->m_nAimed, 1);
        EXPECT_EQ(egg->m_vTarget, vector3df(0, CStandInBoss::SPINE_RISE, SEggStage::HERO_Z)) << "its spine";
        ASSERT_TRUE(s.RunUntil([&] { return egg->GetState() == CActor_WeaponEgg::ACTOR_EGG_HOMING; }, 1000));
        EXPECT_EQ(s.hero->m_pWeaponActor, nullptr);

        // Each update the arc is aimed afresh at where the boss is, along a clock a quarter faster.
        int frames = 0;
        while (egg->GetState() == CActor_WeaponEgg::ACTOR_EGG_HOMING && egg->GetLife() <= 2 && frames < 200)
        {
            boss->Place(boss->m_vPos + vector3df(4, 0, 0));
            s.Frame();
            ++frames;
            if (egg->GetLife() == CActor_WeaponEgg::ACTOR_EGG_LIFE_BURST)
                break;
            EXPECT_EQ(egg->m_vTarget, boss->m_vPos);
            EXPECT_FLOAT_EQ(egg->m_fFlightTime, 1.25f * static_cast<float>(frames * s.FrameMs()));
        }
        ASSERT_EQ(egg->GetLife(), CActor_WeaponEgg::ACTOR_EGG_LIFE_BURST) << mode;
        ASSERT_EQ(boss->m_Blows.size(), 1u);
        EXPECT_EQ(boss->m_Blows[0].Type, 13);
        EXPECT_EQ(boss->m_Blows[0].Damage, 100);
        EXPECT_EQ(boss->m_Blows[0].Attacker, egg);
        EXPECT_EQ(egg->m_vPos, boss->m_vPos + vector3df(0, 200, 0)) << "the burst shows above the boss";
        EXPECT_FALSE(egg->IsVisiable());
        EXPECT_EQ(std::count(egg->m_Sounds.begin(), egg->m_Sounds.end(), 447), 1);
    }
}

TEST(CWeaponEggTest, AHomingEggWhoseBlowAnotherActorRefusesFliesOnToTheBoss)
{
    SEggStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CStandInBoss* boss = s.NewBoss(vector3df(1500, 0, SEggStage::HERO_Z + 1000.0f));
    ASSERT_NE(boss, nullptr);
    CListenedEgg* egg = LandedEgg(s, 1);
    ASSERT_NE(egg, nullptr);
    // A tall column halfway between the egg and the boss.
    auto* column = dynamic_cast<CShieldedColumn*>(s.Actors()->CreateTempActor(CShieldedColumn::SPAWN_ID));
    ASSERT_NE(column, nullptr);
    column->m_vPos = (egg->m_vPos + boss->m_vPos) * 0.5f;
    s.hero->m_pWeaponActor = egg;
    egg->EnterState(CActor_WeaponEgg::ACTOR_EGG_IN_HAND);
    s.hero->SetState(HERO_STATE_WEAPONATTACK, 200, 0);
    ASSERT_TRUE(s.RunUntil([&] { return egg->GetState() == CActor_WeaponEgg::ACTOR_EGG_HOMING; }, 1000));
    bool flewOn = false;
    ASSERT_TRUE(s.RunUntil(
        [&]
        {
            flewOn = flewOn || (!column->m_Blows.empty() && egg->GetLife() <= 2 &&
                                egg->GetState() == CActor_WeaponEgg::ACTOR_EGG_HOMING);
            return egg->GetLife() == CActor_WeaponEgg::ACTOR_EGG_LIFE_BURST;
        },
        6000));
    ASSERT_FALSE(column->m_Blows.empty()) << "it passed through the column";
    EXPECT_EQ(column->m_Blows[0].Type, 13);
    EXPECT_TRUE(flewOn);
    ASSERT_EQ(boss->m_Blows.size(), 1u) << "and struck the boss after it";
    EXPECT_EQ(egg->m_vPos, boss->m_vPos + vector3df(0, 200, 0));
}

TEST(CWeaponEggTest, ASwitchedOffBossIsNoTargetAndItsBonesAreNeverRead)
{
    SEggStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CStandInBoss* boss = s.NewBoss(vector3df(0, 0, SEggStage::HERO_Z));
    ASSERT_NE(boss, nullptr);
    boss->SetActive(false);
    // Switched off, the boss lets its bones go.
    boss->m_pSceneNode->removeAll();
    CListenedEgg* egg = LandedEgg(s, 1);
    ASSERT_NE(egg, nullptr);
    const int facing = s.hero->m_nTargetFacing;
    s.hero->m_pWeaponActor = egg;
    egg->EnterState(CActor_WeaponEgg::ACTOR_EGG_IN_HAND);
    s.hero->SetState(HERO_STATE_WEAPONATTACK, 200, 0);
    EXPECT_EQ(egg->m_pBoss, nullptr);
    EXPECT_EQ(egg->m_nAimed, 0);
    EXPECT_EQ(s.hero->m_nTargetFacing, facing) << "nothing to turn to";
    // Set by hand, the egg still takes it as none.
    egg->m_pBoss = boss;
    egg->SetThrowToTarget(1);
    EXPECT_EQ(egg->m_nAimed, 0);
    // It flies straight, drops, rolls and lies ahead.
    bool rolled = false;
    ASSERT_TRUE(s.RunUntil(
        [&]
        {
            rolled = rolled || egg->GetState() == CActor_WeaponEgg::ACTOR_EGG_ROLLING;
            return egg->GetState() == CActor_WeaponEgg::ACTOR_EGG_ON_GROUND;
        },
        5000));
    EXPECT_TRUE(rolled);
    EXPECT_GT(egg->m_vPos.X, ASIDE.X + 300.0f) << "thrown along the hero's facing (+x)";
    EXPECT_TRUE(boss->m_Blows.empty());
}

TEST(CWeaponEggTest, AnEggFallingOverNoGroundFallsOnItsCountdownStartingAgainOnEveryUpdate)
{
    SEggStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CListenedEgg* egg = LandedEgg(s, 1);
    ASSERT_NE(egg, nullptr);
    const vector3df edge(1900.0f, 0, SEggStage::HERO_Z);
    float ground = 0.0f;
    // Beyond the stage's level ground, which runs on to x 6000 along its course, and its border.
    const float beyond = 9000.0f;
    ASSERT_FALSE(egg->GroundBelow(beyond, SEggStage::HERO_Z, &ground)) << "far beyond the stage";

    // Dropped from the hand far beyond the edge: it falls on, its countdown starting again at A on every update.
    egg->m_vPos = vector3df(beyond, 300.0f, SEggStage::HERO_Z);
    egg->EnterLifeState(CActor_WeaponEgg::ACTOR_EGG_LIFE_COUNTDOWN);
    egg->m_nState = CActor_WeaponEgg::ACTOR_EGG_FALLING;
    float y = egg->m_vPos.Y;
    for (int f = 0; f < 20; ++f)
    {
        egg->m_fCountdown = 1500.0f;
        s.HoldHero(edge, vector3df(1, 0, 0));
        s.Frame();
        ASSERT_EQ(egg->GetState(), CActor_WeaponEgg::ACTOR_EGG_FALLING);
        EXPECT_EQ(egg->GetLife(), CActor_WeaponEgg::ACTOR_EGG_LIFE_COUNTDOWN);
        EXPECT_EQ(egg->m_fCountdown, 20000.0f);
        EXPECT_LT(egg->m_vPos.Y, y);
        y = egg->m_vPos.Y;
    }
}

} // namespace
} // namespace final_egg_test
