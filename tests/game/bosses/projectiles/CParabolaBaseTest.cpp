// The arc-flying projectiles' common rules on the content-built test stage with the real hero, at 30 and 60 ms
// frames: the launch and the landing at the target's height, a higher target landing at once, the hit on the hero in
// flight (only when he takes ordinary blows), a hit and a landing in one update (the projectile that hit stays gone,
// whatever its landing mode), and the blinking of the landing mode that blinks out.
#include "tests/game/bosses/projectiles/ParabolaStage.h"
#include "tests/game/props/PropLevel.h"

#include "game/bosses/projectiles/IActor_WeaponApple.h"
#include "game/bosses/projectiles/IActor_WeaponFireStone.h"
#include "game/sfx/CSfxTrailSceneNode.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using irr::core::vector3df;
using parabola_stage::CParabolaProbe;
using parabola_stage::CParabolaStage;
using parabola_stage::FRAME_MODES;
using parabola_stage::PROBE_SPAWN;
using parabola_stage::SFrameMode;
using Parabola = IActor_WeaponParabola;

constexpr double ARC_G = 0.0098;

//! The arc the aim rule gives from s to t without spread: the apex a quarter of the horizontal distance above the
//! start (twice the rise on the rising branch when the target is higher than that); the vertical launch speed reaches
//! the apex, the flight time is when the height reaches the target's on that branch, the horizontal speed covers the
//! distance in it.
struct SArcByHand
{
    double Vy, Vx, Vz;
    SArcByHand(const vector3df& s, const vector3df& t, double g)
    {
        const double dx = t.X - s.X, dz = t.Z - s.Z, n = t.Y - s.Y;
        const double r = std::sqrt(dx * dx + dz * dz);
        double apex = r / 4.0;
        const bool rising = apex < n;
        if (rising)
            apex = 2.0 * n;
        Vy = std::sqrt(2.0 * g * apex);
        const double root = std::sqrt(Vy * Vy - 2.0 * g * n);
        const double time = rising ? (Vy - root) / g : (Vy + root) / g;
        Vx = dx / time;
        Vz = dz / time;
    }
    //! Where the projectile is ms after the start.
    vector3df At(const vector3df& s, double ms, double g) const
    {
        return vector3df(static_cast<float>(s.X + Vx * ms), static_cast<float>(s.Y + Vy * ms - 0.5 * g * ms * ms),
                         static_cast<float>(s.Z + Vz * ms));
    }
};

void BaseExpectNear(const vector3df& got, const vector3df& want, float tolerance = 0.05f)
{
    EXPECT_NEAR(got.X, want.X, tolerance);
    EXPECT_NEAR(got.Y, want.Y, tolerance);
    EXPECT_NEAR(got.Z, want.Z, tolerance);
}

} // namespace

TEST(CParabolaBaseTest, FliesTheAimedArcAndLandsAtTheTargetsHeight)
{
    struct SCase
    {
        const char* What;
        vector3df From, To;
    };
    // Level ground: 800 away the apex is 200 up, the flight 404.06 ms: it comes down in the update that passes it
    // (frame 14 at 30 ms, 7 at 60 ms, both 420 ms), one step beyond the target. Higher by 300 at 400 away: the
    // apex is 600 up on the rising branch, and the first update's height (198.5 at 30 ms, 288.1 at 60 ms) is not
    // above the target's: it lands next to the start.
    const SCase cases[] = {
        {"level", {-1000, 0, 0}, {-200, 0, 0}},
        {"higher target", {-1000, 100, 0}, {-600, 400, 0}},
    };
    for (const SFrameMode& m : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.What << ", " << m.Ms << " ms");
            CParabolaStage s(m.Mode);
            ASSERT_TRUE(s.m_bLoaded);
            CParabolaProbe* probe = s.Throw<CParabolaProbe>(PROBE_SPAWN + Parabola::LANDING_LANDED, c.From, c.To);
            ASSERT_NE(probe, nullptr);
            ASSERT_NE(probe->GetTrail(), nullptr);
            EXPECT_TRUE(s.Fx->IsTrailRegistered(probe->GetTrail()));
            const SArcByHand arc(c.From, c.To, ARC_G);
            int frame = 0;
            vector3df flying;
            while (probe->GetState() == Parabola::STATE_FLYING && frame < 100)
            {
                s.Frame();
                ++frame;
                flying = arc.At(c.From, frame * m.Ms, ARC_G);
                if (probe->GetState() == Parabola::STATE_FLYING)
                    BaseExpectNear(probe->m_vPos, flying);
            }
            // The first update whose height is not above the target's lands, at the target's height + 10.
            ASSERT_LE(flying.Y, c.To.Y);
            if (frame > 1)
            {
                EXPECT_GT(arc.At(c.From, (frame - 1) * m.Ms, ARC_G).Y, c.To.Y);
            }
            EXPECT_EQ(probe->GetState(), Parabola::STATE_LANDED);
            BaseExpectNear(probe->m_vPos, vector3df(flying.X, c.To.Y + 10.0f, flying.Z));
            EXPECT_EQ(frame * m.Ms, c.To.Y > c.From.Y ? m.Ms : 420);
            // The node is there; the trail fades where it came down, still registered until the projectile goes.
            EXPECT_EQ(probe->m_pSceneNode->getPosition(), probe->m_vPos);
            EXPECT_TRUE(probe->GetTrail()->m_bFading);
            EXPECT_TRUE(s.Fx->IsTrailRegistered(probe->GetTrail()));
            EXPECT_TRUE(probe->IsActivate());
        }
}

TEST(CParabolaBaseTest, ASpreadMovesTheAimByWholeDrawsAndNoneAimsExactly)
{
    // The aim moves the target by Random(-s, s) on each axis, s cut to a whole number (10 for 10.9), the draws
    // worked out by the generator's rule from its first state; without spread the three draws are 0.
    for (const SFrameMode& m : FRAME_MODES)
        for (float spread : {0.0f, 10.9f})
        {
            SCOPED_TRACE(testing::Message() << "spread " << spread << ", " << m.Ms << " ms");
            CParabolaStage s(m.Mode);
            ASSERT_TRUE(s.m_bLoaded);
            CRandom fresh;
            prop_test::SDraws draws;
            const int whole = static_cast<int>(spread);
            // One draw an axis, x first.
            const float moveX = static_cast<float>(draws.Next(-whole, whole));
            const float moveY = static_cast<float>(draws.Next(-whole, whole));
            const float moveZ = static_cast<float>(draws.Next(-whole, whole));
            const vector3df moved(moveX, moveY, moveZ);
            const vector3df from(-1000, 0, 0), to(-200, 0, 0);
            auto* probe = s.Spawn<CParabolaProbe>(PROBE_SPAWN + Parabola::LANDING_LANDED);
            ASSERT_NE(probe, nullptr);
            vector3df f = from, t = to;
            probe->InitForCreate(f, t, vector3df(spread, spread, spread));
            EXPECT_EQ(fresh.GetState(), draws.X) << "three draws";
            // Aimed at the moved target; it still lands at the height of the one it was given.
            const SArcByHand arc(from, to + moved, ARC_G);
            int frame = 0;
            while (probe->GetState() == Parabola::STATE_FLYING && frame < 100)
            {
                s.Frame();
                ++frame;
            }
            const vector3df last = arc.At(from, frame * m.Ms, ARC_G);
            EXPECT_LE(last.Y, to.Y);
            EXPECT_GT(arc.At(from, (frame - 1) * m.Ms, ARC_G).Y, to.Y);
            BaseExpectNear(probe->m_vPos, vector3df(last.X, to.Y + 10.0f, last.Z));
            if (spread == 0.0f)
            {
                EXPECT_EQ(moved, vector3df(0, 0, 0));
            }
        }
}

TEST(CParabolaBaseTest, HitsTheHeroInFlightOnlyWhenHeTakesOrdinaryBlows)
{
    // Thrown across the hero (his box x -200..200, y 0..300, z -70..70 about (0, 0, 0)) from (-400, 50, 0) toward
    // (400, 50, 0): the apex 200 up, its box (+-40) first reaches his in the update of 90 ms at 30 ms frames (x
    // -221.8) and of 120 ms at 60 ms frames (x -162.4; at 60 ms it was at -281.2); shielded, he lets it land beyond
    // him at x 431.6 (420 ms).
    for (const SFrameMode& m : FRAME_MODES)
        for (bool open : {true, false})
        {
            SCOPED_TRACE(testing::Message() << (open ? "open" : "shielded") << ", " << m.Ms << " ms");
            CParabolaStage s(m.Mode);
            ASSERT_TRUE(s.m_bLoaded);
            const vector3df heroAt(0, 0, 0);
            s.Hold(heroAt);
            CParabolaProbe* probe = s.Throw<CParabolaProbe>(PROBE_SPAWN + Parabola::LANDING_LANDED,
                                                            vector3df(-400, 50, 0), vector3df(400, 50, 0));
            ASSERT_NE(probe, nullptr);
            int hitFrame = -1;
            for (int frame = 1; frame <= 40 && hitFrame < 0; ++frame)
            {
                s.Hold(heroAt);
                if (!open)
                    s.hero->m_nInvincible = 5; // his own rule: no ordinary blow now
                const int sounds = s.hero->CountPlayed(272);
                s.Frame();
                if (s.hero->m_nHP != 100)
                {
                    hitFrame = frame;
                    EXPECT_EQ(s.hero->m_nHP, 90) << "type 0, damage 10";
                    EXPECT_EQ(s.hero->CountPlayed(272), sounds + 1);
                    EXPECT_EQ(s.hero->m_nState, HERO_STATE_HURT);
                    EXPECT_EQ(probe->GetState(), Parabola::STATE_GONE);
                    EXPECT_FALSE(probe->IsActivate());
                    EXPECT_FALSE(probe->m_pSceneNode->isVisible());
                }
            }
            if (!open)
            {
                // It crossed him and flew on to land beyond him.
                EXPECT_EQ(hitFrame, -1);
                EXPECT_EQ(probe->GetState(), Parabola::STATE_LANDED);
                EXPECT_NEAR(probe->m_vPos.X, 431.6f, 0.1f);
                continue;
            }
            EXPECT_EQ(hitFrame * m.Ms, m.Ms == 30 ? 90 : 120);
            // Still in the table one more update, over him: it does nothing; then it is gone.
            EXPECT_EQ(s.Temps(), 1);
            s.HoldFrame(heroAt);
            EXPECT_EQ(s.hero->m_nHP, 100);
            EXPECT_EQ(s.Temps(), 0);
        }
}

TEST(CParabolaBaseTest, AHitAndALandingInOneUpdateLeaveItGone)
{
    // From the hero's feet toward a target 300 higher and 100 further along +z: the first update both reaches him
    // (his box x -200..200, y 0..300, z -70..70) and is not above the target's height: z 29.3 and 58.5, height 98.5
    // and 188.1 at 30 and 60 ms; the apple, aimed again with gravity 0.0196, z 41.4 and 82.8, height 136.7 and
    // 255.7; the stone, dropped from rest, falls below its start. The projectile that hit is gone, in every landing
    // mode: no blinking, no burst hurting him again, no landed stone.
    struct SCase
    {
        const char* What;
        int Spawn;
    };
    const SCase cases[] = {
        {"lands gone", PROBE_SPAWN + Parabola::LANDING_GONE}, {"blinks out", PROBE_SPAWN + Parabola::LANDING_BLINKING},
        {"stays", PROBE_SPAWN + Parabola::LANDING_LANDED},    {"apple", parabola_tables::SPAWN_APPLE},
        {"lava stone", parabola_tables::SPAWN_FIRE_STONE},
    };
    const vector3df heroAt(0, 0, 0), from(0, 0, 0), to(0, 300, 100);
    for (const SFrameMode& m : FRAME_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.What << ", " << m.Ms << " ms");
            CParabolaStage s(m.Mode);
            ASSERT_TRUE(s.m_bLoaded);
            s.Hold(heroAt);
            auto* thrown = s.Spawn<Parabola>(c.Spawn);
            ASSERT_NE(thrown, nullptr);
            vector3df f = from, t = to;
            // The lava stone takes a velocity and a gravity: dropped from rest it falls below its start at once.
            if (c.Spawn == parabola_tables::SPAWN_FIRE_STONE)
                t = vector3df(0, 0, 0);
            thrown->InitForCreate(
                f, t, c.Spawn == parabola_tables::SPAWN_FIRE_STONE ? vector3df(0, 0.0098f, 0) : vector3df(0, 0, 0));
            s.Frame();
            EXPECT_EQ(s.hero->m_nHP, 90) << "the blow of the flight: type 0, damage 10";
            EXPECT_EQ(thrown->GetState(), Parabola::STATE_GONE);
            EXPECT_FALSE(thrown->IsActivate());
            if (auto* apple = dynamic_cast<IActor_WeaponApple*>(thrown))
            {
                ASSERT_NE(apple->m_pEffect, nullptr);
                EXPECT_FALSE(apple->m_pEffect->m_pNode->isVisible()) << "no burst";
            }
            // Its extra update, over the hero open to blows again: nothing; then it is deleted.
            s.HoldFrame(heroAt);
            EXPECT_EQ(s.hero->m_nHP, 100);
            EXPECT_EQ(s.Temps(), 0);
            // Nothing hurts him afterwards (the stone would have hurt 101 ms after landing).
            for (int i = 0; i < 400 / m.Ms; ++i)
                s.HoldFrame(heroAt);
            EXPECT_EQ(s.hero->m_nHP, 100);
        }
}

TEST(CParabolaBaseTest, ALandingThatBlinksShowsTheSecondHalfOfEach600MsForThreeSeconds)
{
    // Landed in its first update on a higher target, far from the hero; then each update adds the frame time: shown
    // while the time modulo 600 is above 300, gone the first update past 3000.
    for (const SFrameMode& m : FRAME_MODES)
    {
        SCOPED_TRACE(m.Ms);
        CParabolaStage s(m.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        CParabolaProbe* probe = s.Throw<CParabolaProbe>(PROBE_SPAWN + Parabola::LANDING_BLINKING,
                                                        vector3df(-1000, 100, 0), vector3df(-600, 400, 0));
        ASSERT_NE(probe, nullptr);
        s.Frame();
        ASSERT_EQ(probe->GetState(), Parabola::STATE_BLINKING);
        EXPECT_TRUE(probe->GetTrail()->m_bFading);
        int frame = 0;
        while (probe->GetState() == Parabola::STATE_BLINKING && frame < 200)
        {
            s.Frame();
            ++frame;
            const int t = frame * m.Ms;
            if (probe->GetState() == Parabola::STATE_BLINKING)
            {
                EXPECT_EQ(probe->IsVisiable(), t % 600 > 300) << t << " ms";
            }
        }
        EXPECT_EQ(frame * m.Ms, m.Ms == 30 ? 3030 : 3060);
        EXPECT_FALSE(probe->IsActivate());
        EXPECT_FALSE(probe->IsVisiable());
    }
}

TEST(CParabolaBaseTest, BlinkingIsHiddenAt300AndShownAt301MsAndGoneJustPast3000)
{
    CParabolaStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CParabolaProbe* probe = s.Throw<CParabolaProbe>(PROBE_SPAWN + Parabola::LANDING_BLINKING, vector3df(-1000, 100, 0),
                                                    vector3df(-600, 400, 0));
    ASSERT_NE(probe, nullptr);
    s.Frame();
    ASSERT_EQ(probe->GetState(), Parabola::STATE_BLINKING);
    // Updated as the actor table updates it, with frame times of the test's choosing.
    struct SStep
    {
        float Ms;
        int State;
        bool Shown;
    };
    const SStep steps[] = {
        {300, Parabola::STATE_BLINKING, false},  // 300
        {1, Parabola::STATE_BLINKING, true},     // 301
        {298, Parabola::STATE_BLINKING, true},   // 599
        {1, Parabola::STATE_BLINKING, false},    // 600
        {2400, Parabola::STATE_BLINKING, false}, // 3000: still blinking
        {1, Parabola::STATE_GONE, false},        // 3001
    };
    float total = 0;
    for (const SStep& step : steps)
    {
        total += step.Ms;
        SCOPED_TRACE(total);
        probe->m_fFrameTime = step.Ms;
        probe->Update();
        EXPECT_EQ(probe->GetState(), step.State);
        EXPECT_EQ(probe->IsVisiable(), step.Shown);
    }
    EXPECT_FALSE(probe->IsActivate());
}
