// The witch's lava ball thrown through the enemy base's CreateCaster on the projectile stage with the real hero, in
// both frame modes: straight, then veering sideways, burning out at its lifetime; a ball whose straight time is its
// lifetime flies straight to its end; one that meets the hero's box hurts him once and is gone; a block that outside
// data spoilt is refused.
#include "tests/game/bosses/projectiles/EleStage.h"

#include "game/bosses/projectiles/CActor_WeaponBossWitch.h"

#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace
{

using ele_stage::CEleStage;
using irr::core::vector3df;

//! The caster's block: position, velocity, side velocity (floats), then lifetime and straight time (int32).
struct SBallBlock
{
    float Words[11] = {};
    SBallBlock(const vector3df& at, const vector3df& velocity, const vector3df& side, int32_t lifetime,
               int32_t straight)
    {
        const vector3df v[3] = {at, velocity, side};
        for (int i = 0; i < 3; ++i)
        {
            Words[i * 3] = v[i].X;
            Words[i * 3 + 1] = v[i].Y;
            Words[i * 3 + 2] = v[i].Z;
        }
        std::memcpy(&Words[9], &lifetime, sizeof lifetime);
        std::memcpy(&Words[10], &straight, sizeof straight);
    }
};

CActor_WeaponBossWitch* BallCast(CEleStage& s, const SBallBlock& block)
{
    return dynamic_cast<CActor_WeaponBossWitch*>(s.Cast(vector3df(0.0f, 300.0f, 0.0f), 9979, block.Words));
}

TEST(CActor_WeaponBossWitchTest, TheBallFliesStraightThenVeersAndBurnsOut)
{
    struct SCase
    {
        const char* What;
        int Straight;
        //! The last update it flies in, and the update it veers from: the elapsed time first reaching the straight
        //! time (then the veering time starts at 0) and the lifetime. 400 ms is reached at 420 in both modes (14 x 30,
        //! 7 x 60).
        int LastUpdate30, LastUpdate60;
        int VeerFrom;
    };
    // With the straight time equal to the lifetime it turns to veering at 3000 ms and ends one update later (one
    // frame's drift, then gone), having flown straight while it showed.
    const SCase cases[] = {
        {"an outer ball", 400, 99, 49, 420},
        {"the central ball", 3000, 100, 50, 3000},
    };
    const vector3df start(-1800.0f, 300.0f, 1500.0f), velocity(2.0f, 0.0f, 0.0f), side(0.0f, 0.0f, -1.0f);
    for (int mode : {1, 0})
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.What) + " mode " + std::to_string(mode));
            CEleStage s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            s.Script(vector3df(0.0f, 0.0f, -1500.0f), 0); // far from its path
            CActor_WeaponBossWitch* ball = BallCast(s, SBallBlock(start, velocity, side, 3000, c.Straight));
            ASSERT_NE(ball, nullptr);
            EXPECT_EQ(ball->m_nStraightTime, c.Straight);
            EXPECT_EQ(ball->m_nLifetime, 3000);
            ASSERT_NE(ball->m_pSceneNode, nullptr) << "the content's lava ball";
            EXPECT_TRUE(ball->m_pSceneNode->isVisible());
            const int ms = s.FrameMs();
            const int last = mode == 1 ? c.LastUpdate30 : c.LastUpdate60;
            for (int k = 1; k <= last; ++k)
            {
                s.Step();
                ASSERT_TRUE(ball->IsActivate()) << "update " << k;
                const int e = k * ms;
                const float veer = e > c.VeerFrom ? static_cast<float>(e - c.VeerFrom) : 0.0f;
                const vector3df want = start + velocity * static_cast<float>(e) + side * veer;
                ASSERT_EQ(ball->m_vPos, want) << "update " << k;
                ASSERT_EQ(ball->m_pSceneNode->getPosition(), want);
            }
            s.Step();
            EXPECT_FALSE(ball->IsActivate());
            EXPECT_FALSE(ball->m_pSceneNode->isVisible());
            EXPECT_EQ(ball->GetState(), CActor_WeaponBossWitch::STATE_DONE);
            EXPECT_EQ(s.hero->m_nHP, 100);
            // The manager deletes it after its last update.
            const int temps = s.Actors()->m_nTempCount;
            s.Step();
            EXPECT_EQ(s.Actors()->m_nTempCount, temps - 1);
        }
}

TEST(CActor_WeaponBossWitchTest, ABallThatMeetsTheHeroHurtsHimOnceAndIsGone)
{
    // The hero stands at x 0 facing along -z: his box spans x -200..200, y 0..300. The ball, 140 each way, flies
    // from x -1000 at 2 a ms 150 above the ground: their boxes meet once -1000 + 2e + 140 >= -200, e >= 330: at
    // 330 ms (update 11) in 30 ms frames, at 360 ms (update 6) in 60 ms frames.
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CEleStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.Script(vector3df(0.0f, 0.0f, 0.0f), 0);
        CActor_WeaponBossWitch* ball = BallCast(
            s, SBallBlock(vector3df(-1000.0f, 150.0f, 0.0f), vector3df(2.0f, 0.0f, 0.0f), vector3df(), 3000, 3000));
        ASSERT_NE(ball, nullptr);
        const int contact = mode == 1 ? 11 : 6;
        s.Steps(contact - 1);
        EXPECT_TRUE(ball->IsActivate());
        EXPECT_EQ(s.hero->m_nHP, 100);
        s.Step();
        EXPECT_FALSE(ball->IsActivate());
        EXPECT_EQ(s.hero->m_nHP, 90);
        EXPECT_EQ(s.hero->m_pLastAttacker, ball);
        s.Steps(3);
        EXPECT_EQ(s.hero->m_nHP, 90);
    }
}

TEST(CActor_WeaponBossWitchTest, ABlockThatOutsideDataSpoiltIsRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct SCase
    {
        const char* What;
        vector3df At, Velocity, Side;
    };
    const SCase cases[] = {
        {"a position not a number", {nan, 300.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {}},
        {"an infinite velocity", {0.0f, 300.0f, 0.0f}, {inf, 0.0f, 0.0f}, {}},
        {"an infinite side velocity", {0.0f, 300.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -inf}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        CEleStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        ele_stage::CWarnings warnings;
        CActor_WeaponBossWitch* ball = BallCast(s, SBallBlock(c.At, c.Velocity, c.Side, 3000, 400));
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(warnings.Count("caster block not finite, throw refused"), 1);
        EXPECT_FALSE(ball->IsActivate());
        EXPECT_FALSE(ball->m_pSceneNode->isVisible());
        const int temps = s.Actors()->m_nTempCount;
        s.Steps(2);
        EXPECT_EQ(s.Actors()->m_nTempCount, temps - 1);
    }
}

} // namespace
