// The leaping fish on a level with the real hero and its content-built model, in 30 and 60 ms frames: the first leap
// only with the hero near, the parabola to each point of its chain in turn (wrapping), the spin up and the pitch down,
// the splash, the bob upright in the water and the wait, the bite through the hero's hazard acceptance, chains of fewer
// than two points (it stays waiting) or more than four, a hidden fish frozen, and that it is no enemy.
#include "tests/game/enemies/StateEnemyStage.h"
#include "tests/game/props/PropSounds.h"

#include "game/actors/ai/AIMath.h"
#include "game/enemies/CActor_EvilFish.h"
#include "game/hero/CActor_Hero.h"
#include "game/physics/CM3DXPhysicsGeom.h"

#include <gtest/gtest.h>

#include "engine/scene/ISceneNode.h"

#include <cmath>
#include <functional>

namespace
{
using irr::core::quaternion;
using irr::core::vector3df;
using state_stage::FRAME_MODES;
using state_stage::SFrameMode;

constexpr int FISH_ID = 1;

//! The chain 11 (0, 0, 0) -> 12 (600, 0, 0) -> 13 (600, 0, 600) -> 14 (0, 0, 600), open at 14.
std::vector<content::SDesignWayPoint> FishChain()
{
    return {state_stage::WayPoint(11, 0, 0, 0, 12), state_stage::WayPoint(12, 600, 0, 0, 13),
            state_stage::WayPoint(13, 600, 0, 600, 14), state_stage::WayPoint(14, 0, 0, 600, -1)};
}

struct SFishLevel : state_stage::CStateEnemyStage
{
    //! A fish at (0, 0, 0) whose second way-point id is chain (-1: none): trigger distance trigger, wait 500 ms, leap
    //! height 50 (a rise of half the distance).
    SFishLevel(int mode, int chain, std::vector<content::SDesignWayPoint> points, int trigger = 2000, int heroZ = -1500)
        : CStateEnemyStage(Plan(chain, std::move(points), trigger, heroZ), mode)
    {
        if ((fish = Get<CActor_EvilFish>(FISH_ID)))
        {
            fish->m_bNoCameraClip = 1;
            fish->SetVisiable(true);
        }
    }
    static state_stage::SStagePlan Plan(int chain, std::vector<content::SDesignWayPoint> points, int trigger, int heroZ)
    {
        state_stage::SStagePlan plan;
        plan.Actors.push_back(state_stage::Standing(FISH_ID, 199, 0, 0, {0, trigger, 500, 50}));
        plan.Actors.back().Record.WayPoint[1] = chain;
        plan.WayPoints = std::move(points);
        plan.HeroAt[1] = heroZ;
        return plan;
    }
    CActor_EvilFish* fish = nullptr;
};

//! The leap's flight by hand: a rise of half the distance d under 0.00196 gives the upward speed sqrt(2 g d / 2) and
//! the flight time 2 v / g; the fish arrives in the first update whose time covers it.
int LeapUpdates(float distance, int ms)
{
    const double g = 0.00196;
    const double v = std::sqrt(2.0 * g * distance * 0.5);
    const double t = 2.0 * v / g;
    return static_cast<int>(std::floor(t / ms)) + 1;
}
} // namespace

TEST(CActorEvilFishTest, ItLeapsOnlyOnceTheHeroComesNearThenAlongItsChainInTurnWrappingAtItsEnd)
{
    for (const SFrameMode& mode : FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << mode.Ms << " ms");
        {
            // 1500 away, beyond a trigger distance of 1000: it waits.
            SFishLevel far(mode.Mode, 11, FishChain(), 1000);
            ASSERT_TRUE(far.m_bLoaded);
            ASSERT_NE(far.fish, nullptr);
            far.RunUntil([] { return false; }, 60);
            EXPECT_EQ(far.fish->m_eFishState, CActor_EvilFish::STATE_WAIT);
            EXPECT_TRUE(state_stage::PlacedAt(far.fish->m_vPos, 0.0f, 0.0f, 0.0f));
        }
        SFishLevel level(mode.Mode, 11, FishChain());
        ASSERT_TRUE(level.m_bLoaded);
        CActor_EvilFish* fish = level.fish;
        ASSERT_NE(fish, nullptr);
        prop_test::SPropSounds sounds;
        ASSERT_EQ(fish->m_nPointCount, 4);
        level.Frame();
        ASSERT_EQ(fish->m_eFishState, CActor_EvilFish::STATE_LEAP);

        // The leaps to 12, 13, 14 and, wrapping, to 11 and 12 again; each lands on its point exactly.
        const vector3df points[4] = {{0, 0, 0}, {600, 0, 0}, {600, 0, 600}, {0, 0, 600}};
        const int order[5] = {1, 2, 3, 0, 1};
        for (int leap = 0; leap < 5; ++leap)
        {
            SCOPED_TRACE(testing::Message() << "leap " << leap);
            const vector3df to = points[order[leap]];
            EXPECT_EQ(fish->m_nToIndex, order[leap]);
            const vector3df from = fish->m_vPos;
            if (leap == 0)
            {
                // 600 level: up to 300 high, 37 updates of 30 ms (the flight takes 1106.6 ms) or 19 of 60.
                EXPECT_EQ(LeapUpdates(600.0f, mode.Ms), mode.Ms == 30 ? 37 : 19);
            }
            float top = from.Y;
            sounds.Vaz->StopSound(CActor_EvilFish::SPLASH_SOUND, true, 0.0f);
            const int frames = level.RunUntil(
                [&]
                {
                    top = std::max(top, fish->m_vPos.Y);
                    return fish->m_eFishState != CActor_EvilFish::STATE_LEAP;
                },
                200);
            if (leap == 0)
            {
                EXPECT_EQ(frames, LeapUpdates(600.0f, mode.Ms));
                EXPECT_GT(top, 299.0f);
                EXPECT_LE(top, 300.01f);
            }
            ASSERT_EQ(fish->m_eFishState, CActor_EvilFish::STATE_IN_WATER);
            // Landed on the point (the splash's first bob already sank it 50), with a splash heard within 3000.
            EXPECT_TRUE(state_stage::PlacedAt(fish->m_vPos, to.X, to.Y - 50.0f, to.Z));
            EXPECT_TRUE(sounds.Vaz->IsSoundPlaying(CActor_EvilFish::SPLASH_SOUND));
            EXPECT_EQ(fish->m_nFromIndex, order[leap]);
            EXPECT_EQ(fish->m_nToIndex, (order[leap] + 1) % 4);
            // In the water: 8 bobs down, 10 up while it pitches upright by 10 degrees an update, then it waits out
            // the rest of its 500 ms and leaps in the 18th update after landing.
            float low = fish->m_vPos.Y;
            const int water = level.RunUntil(
                [&]
                {
                    low = std::min(low, fish->m_vPos.Y);
                    return fish->m_eFishState != CActor_EvilFish::STATE_IN_WATER;
                },
                200);
            EXPECT_EQ(water, 18);
            EXPECT_NEAR(low, to.Y - 400.0f, 0.01f);
            EXPECT_EQ(fish->m_eFishState, CActor_EvilFish::STATE_LEAP);
        }
    }
}

TEST(CActorEvilFishTest, ItSpinsWhileItRisesPitchesNoseDownWhileItFallsAndTurnsByPTimesQ)
{
    for (const SFrameMode& mode : FRAME_MODES)
    {
        SCOPED_TRACE(testing::Message() << mode.Ms << " ms");
        SFishLevel level(mode.Mode, 11, FishChain());
        ASSERT_TRUE(level.m_bLoaded);
        CActor_EvilFish* fish = level.fish;
        ASSERT_NE(fish, nullptr);
        int spins = 0, pitches = 0;
        level.Frame();
        while (fish->m_eFishState == CActor_EvilFish::STATE_LEAP)
        {
            const int facing = fish->m_nAngleY;
            const float pitch = fish->m_fPitch;
            const float y = fish->m_vPos.Y;
            level.Frame();
            if (fish->m_eFishState != CActor_EvilFish::STATE_LEAP)
                break;
            const float drop = y - fish->m_vPos.Y;
            const int turned = (fish->m_nAngleY - facing) & 0xFFFF;
            if (drop < 4.0f)
            {
                EXPECT_EQ(turned, 5000);
                EXPECT_EQ(fish->m_fPitch, pitch);
                ++spins;
            }
            else
            {
                EXPECT_EQ(turned, 0);
                if (pitch < 3.14159265f)
                {
                    EXPECT_NEAR(fish->m_fPitch, std::min(pitch + 0.2617994f, 3.14159265f), 1e-5f);
                }
                ++pitches;
            }
        }
        EXPECT_GT(spins, 5);
        EXPECT_GT(pitches, 5);
        // On landing: facing f and pitch about (z1 - z0, 0, x0 - x1) = (0, 0, -600) normalised, p = (a sin, cos) of
        // half the pitch, q the turn about y by f; the node turns by p q.
        ASSERT_EQ(fish->m_eFishState, CActor_EvilFish::STATE_IN_WATER);
        EXPECT_NEAR(fish->m_fPitch, 3.14159265f - 0.174533f, 1e-5f);
        const double f = fish->m_nAngleY * 2.0 * 3.14159265358979 / 65536.0;
        const quaternion q(0.0f, static_cast<float>(std::sin(f / 2)), 0.0f, static_cast<float>(std::cos(f / 2)));
        const float h = fish->m_fPitch / 2.0f;
        const quaternion p(0.0f, 0.0f, -std::sin(h), std::cos(h));
        const quaternion expected(
            p.W * q.X + p.X * q.W + p.Y * q.Z - p.Z * q.Y, p.W * q.Y + p.Y * q.W + p.Z * q.X - p.X * q.Z,
            p.W * q.Z + p.Z * q.W + p.X * q.Y - p.Y * q.X, p.W * q.W - p.X * q.X - p.Y * q.Y - p.Z * q.Z);
        const quaternion turned = fish->m_pSceneNode->getRotation();
        EXPECT_NEAR(turned.X, expected.X, 1e-5f);
        EXPECT_NEAR(turned.Y, expected.Y, 1e-5f);
        EXPECT_NEAR(turned.Z, expected.Z, 1e-5f);
        EXPECT_NEAR(turned.W, expected.W, 1e-5f);
    }
}

TEST(CActorEvilFishTest, UnderTwoLeapPointsItStaysWaitingAndAChainCountsAtMostFour)
{
    struct SCase
    {
        const char* What;
        int Chain;
        std::vector<content::SDesignWayPoint> Points;
        int Count;
    };
    std::vector<content::SDesignWayPoint> six;
    for (int i = 0; i < 6; ++i)
        six.push_back(state_stage::WayPoint(11 + i, 300 * i, 0, 0, i < 5 ? 12 + i : -1));
    std::vector<content::SDesignWayPoint> loop = FishChain();
    loop.back().Record.Link = 11;
    const SCase cases[] = {
        {"no second way point", -1, FishChain(), 0},
        {"a missing way point", 40, FishChain(), 0},
        {"one way point", 14, FishChain(), 1},
        {"six way points", 11, six, 4},
        {"a closed chain", 12, loop, 4},
    };
    for (const SFrameMode& mode : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.What << ", " << mode.Ms << " ms");
            SFishLevel level(mode.Mode, c.Chain, c.Points);
            ASSERT_TRUE(level.m_bLoaded);
            CActor_EvilFish* fish = level.fish;
            ASSERT_NE(fish, nullptr);
            EXPECT_EQ(fish->m_nPointCount, c.Count);
            level.RunUntil([] { return false; }, 80);
            if (c.Count < 2)
            {
                // The hero is within its trigger distance, yet it has nowhere to leap to.
                EXPECT_EQ(fish->m_eFishState, CActor_EvilFish::STATE_WAIT);
                EXPECT_TRUE(state_stage::PlacedAt(fish->m_vPos, 0.0f, 0.0f, 0.0f));
                continue;
            }
            // Its indices stay within the four points however long it leaps.
            for (int i = 0; i < 300; ++i)
            {
                level.Frame();
                ASSERT_GE(fish->m_nToIndex, 0);
                ASSERT_LT(fish->m_nToIndex, 4);
            }
        }
}

TEST(CActorEvilFishTest, TheBiteAsksTheHerosHazardAcceptance)
{
    struct SCase
    {
        const char* What;
        int State;
        int Invincible;
        int HpAfter;
    };
    // Hurt, the hero refuses ordinary blows but not hazards; while invulnerable he takes nothing.
    const SCase cases[] = {{"waiting", HERO_STATE_WAIT, 0, 90},
                           {"hurt", HERO_STATE_HURT, 0, 90},
                           {"invulnerable", HERO_STATE_WAIT, 30, 100}};
    for (const SFrameMode& mode : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.What << ", " << mode.Ms << " ms");
            SFishLevel level(mode.Mode, 11, FishChain());
            ASSERT_TRUE(level.m_bLoaded);
            CActor_EvilFish* fish = level.fish;
            ASSERT_NE(fish, nullptr);
            // The hero stands on the first leap's landing point.
            const vector3df at(600.0f, 0.0f, 0.0f);
            level.Hold(at);
            int hp = 100;
            for (int i = 0; i < 60 && fish->m_eFishState != CActor_EvilFish::STATE_IN_WATER; ++i)
            {
                level.hero->m_vPos = level.hero->m_vPrevPos = at;
                if (level.hero->m_nState != c.State && hp == 100)
                    level.hero->SetState(static_cast<HERO_STATE>(c.State), 0, 0);
                if (hp == 100)
                    level.hero->m_nInvincible = c.Invincible;
                if (c.State == HERO_STATE_HURT && hp == 100)
                {
                    ASSERT_FALSE(level.hero->IsAttackAble(ATTACKTER_TYPE_COMBAT));
                }
                level.Frame();
                hp = level.hero->m_nHP;
            }
            EXPECT_EQ(fish->m_eFishState, CActor_EvilFish::STATE_IN_WATER);
            EXPECT_EQ(level.hero->m_nHP, c.HpAfter);
            if (c.HpAfter < 100)
            {
                EXPECT_EQ(level.hero->m_pLastAttacker, fish);
            }
        }
}

TEST(CActorEvilFishTest, AHiddenFishNeitherMovesNorCountsItsWait)
{
    SFishLevel level(1, 11, FishChain());
    ASSERT_TRUE(level.m_bLoaded);
    CActor_EvilFish* fish = level.fish;
    ASSERT_NE(fish, nullptr);
    level.RunUntil([&] { return fish->m_eFishState == CActor_EvilFish::STATE_IN_WATER; }, 100);
    level.RunUntil([] { return false; }, 5);
    ASSERT_EQ(fish->m_eFishState, CActor_EvilFish::STATE_IN_WATER);
    const int clock = fish->m_nWaitClock;
    const vector3df at = fish->m_vPos;
    fish->SetVisiable(false);
    level.RunUntil([] { return false; }, 100);
    EXPECT_EQ(fish->m_nWaitClock, clock);
    EXPECT_EQ(fish->m_vPos, at);
    EXPECT_EQ(fish->m_eFishState, CActor_EvilFish::STATE_IN_WATER);
    fish->SetVisiable(true);
    level.Frame();
    EXPECT_EQ(fish->m_nWaitClock, clock + 30);
}

TEST(CActorEvilFishTest, ItIsNoEnemyAndCannotBeHit)
{
    SFishLevel level(1, 11, FishChain());
    ASSERT_TRUE(level.m_bLoaded);
    CActor_EvilFish* fish = level.fish;
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(dynamic_cast<CActor_Enemy*>(static_cast<CActorBase*>(fish)), nullptr);
    EXPECT_FALSE(fish->IsEnemy());
    EXPECT_FALSE(fish->IsAttackAble(ATTACKTER_TYPE_COMBAT));
    EXPECT_FALSE(fish->IsAttackAble(ATTACKTER_TYPE_MECHANISM));
    EXPECT_EQ(fish->GetBeAttackBox(), nullptr);
    // Not among the stage's placed enemies, so its mission can still be completed.
    EXPECT_EQ(level.m_Game.GetStageTotal(state_stage::STAGE)[2], 0);
    // Its geom: an upright cylinder of sizes 80 and 150 (the collision world's radius and half height) 20 under the
    // fish, flagged 3 and its own; the bite's box is its box.
    ASSERT_NE(fish->m_pPhysicsGeom, nullptr);
    EXPECT_EQ(fish->m_pPhysicsGeom->GetMask(), 3);
    EXPECT_EQ(fish->m_pPhysicsGeom->m_pOwner, fish);
    EXPECT_EQ(fish->m_pPhysicsGeom->m_vPosition, vector3df(0.0f, -20.0f, 0.0f));
    const irr::core::aabbox3df* box = fish->GetAttackBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MinEdge, vector3df(-80.0f, -170.0f, -80.0f));
    EXPECT_EQ(box->MaxEdge, vector3df(80.0f, 130.0f, 80.0f));
    int size = -1;
    fish->Save(nullptr, &size);
    EXPECT_EQ(size, 0);
}
