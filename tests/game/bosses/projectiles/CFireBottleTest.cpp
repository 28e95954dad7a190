// The fire-bottle emitter and its lamps on a content-built stage with the real hero, in both frame modes: the
// period, throwing only while switched on and seen, an emitter whose way point does not exist, the fire running along
// the chain in whole 100-unit steps of a fifteenth of a second, the chain cut at 16 points, the lamp that hits the
// hero (no fire, not even in the manager's last update of it) and the lamp that lands as it would touch him.
#include "tests/game/bosses/projectiles/ThrownStage.h"

#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/bosses/projectiles/CActor_FireBottle.h"
#include "game/bosses/projectiles/CActor_FireBottleEmitter.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/SSfx3DSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace
{

using irr::core::vector3df;
using thrown_stage::At;
using thrown_stage::SThrownStage;

struct SLampMode
{
    int Mode;
    int Ms;
};
const SLampMode LAMP_MODES[] = {{1, 30}, {0, 60}};

CActor_FireBottleEmitter* EmitterOf(SThrownStage& s, int id)
{
    return dynamic_cast<CActor_FireBottleEmitter*>(s.Actor(id));
}

//! The lamps thrown in the frame just run: they left the emitter and flew one update in it.
int LampsThrownThisFrame(SThrownStage& s)
{
    int n = 0;
    for (CActor_FireBottle* lamp : s.Temps<CActor_FireBottle>())
        if (auto* motion = dynamic_cast<CActor_AIParabolaMove*>(lamp->GetMotion()))
            n += lamp->GetState() == CActor_FireBottle::STATE_FLYING && motion->m_nElapsed == s.FrameMs();
    return n;
}

TEST(CFireBottleTest, ThePeriodIsProperty1InFifteenthsCut)
{
    // property x 66.666664, cut: 15 gives 999.99996 -> 999; a negative or zero period throws every update; a period
    // beyond the int range is held at its top.
    struct SCase
    {
        int Property;
        int Interval;
    };
    const SCase cases[] = {{15, 999}, {16, 1066}, {1, 66}, {0, 0}, {-3, -199}, {INT_MAX, INT_MAX}};
    for (const SCase& c : cases)
    {
        CActor_FireBottleEmitter emitter;
        emitter.AllocateProperties(2);
        emitter.m_pProperty[1] = c.Property;
        emitter.Initialize();
        EXPECT_EQ(emitter.m_nInterval, c.Interval) << c.Property;
        EXPECT_EQ(emitter.m_bEmitting, 0);
        EXPECT_FALSE(emitter.m_bHasTarget) << "no level, no way point";
    }
}

TEST(CFireBottleTest, TheEmitterThrowsEveryPeriodWhileOnAndSeen)
{
    for (const SLampMode& mode : LAMP_MODES)
    {
        SCOPED_TRACE(mode.Ms);
        SThrownStage s(mode.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_FireBottleEmitter* emitter = EmitterOf(s, thrown_stage::EMITTER_ID);
        ASSERT_NE(emitter, nullptr);
        EXPECT_EQ(emitter->m_nInterval, 999);
        ASSERT_TRUE(emitter->m_bHasTarget);
        EXPECT_EQ(emitter->m_vTarget, At(thrown_stage::FIRE_CHAIN_AT[0]));
        // Switched off: nothing, though it is seen.
        for (int f = 0; f < 40; ++f)
        {
            s.HoldHero(0, -1500);
            s.Frame();
            EXPECT_EQ(LampsThrownThisFrame(s), 0);
        }
        ASSERT_TRUE(emitter->IsVisiable());
        // On: a lamp at the next update, then one whenever the time counted since reaches 999, counting a frame's
        // time only in updates that throw nothing: every 35th update at 30 ms (34 x 30 = 1020), every 18th at 60 ms
        // (17 x 60 = 1020).
        emitter->METHOD_ACTIVATE(1);
        std::vector<int> throws;
        const int frames = mode.Mode == 1 ? 80 : 40;
        for (int f = 1; f <= frames; ++f)
        {
            s.HoldHero(0, -1500);
            s.Frame();
            if (LampsThrownThisFrame(s) == 1)
                throws.push_back(f);
        }
        const std::vector<int> expected = mode.Mode == 1 ? std::vector<int>{1, 36, 71} : std::vector<int>{1, 19, 37};
        EXPECT_EQ(throws, expected);
        // Off again: nothing more; an unknown switch value changes nothing.
        emitter->METHOD_ACTIVATE(0);
        emitter->METHOD_ACTIVATE(7);
        for (int f = 0; f < 40; ++f)
        {
            s.HoldHero(0, -1500);
            s.Frame();
            EXPECT_EQ(LampsThrownThisFrame(s), 0);
        }
    }
}

TEST(CFireBottleTest, SwitchedOnOutOfViewItThrowsOnlyOnceSeen)
{
    for (const SLampMode& mode : LAMP_MODES)
    {
        SCOPED_TRACE(mode.Ms);
        SThrownStage s(mode.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_FireBottleEmitter* emitter = EmitterOf(s, thrown_stage::EMITTER_ID);
        ASSERT_NE(emitter, nullptr);
        s.Frame();
        ASSERT_TRUE(emitter->IsVisiable());
        // Out of the camera's view: no route node near it is seen.
        _CameraWayPointNode* nodes[3];
        for (int r = 0; r < 3; ++r)
        {
            nodes[r] = emitter->m_pRouteNode[r];
            emitter->m_pRouteNode[r] = nullptr;
        }
        s.Frame();
        EXPECT_FALSE(emitter->IsVisiable());
        emitter->METHOD_ACTIVATE(1);
        for (int f = 0; f < 60; ++f)
        {
            s.HoldHero(0, -1500);
            s.Frame();
            EXPECT_EQ(LampsThrownThisFrame(s), 0);
        }
        for (int r = 0; r < 3; ++r)
            emitter->m_pRouteNode[r] = nodes[r];
        s.HoldHero(0, -1500);
        s.Frame();
        EXPECT_TRUE(emitter->IsVisiable());
        EXPECT_EQ(LampsThrownThisFrame(s), 1) << "at once";
    }
}

TEST(CFireBottleTest, AnEmitterWhoseWayPointDoesNotExistThrowsNothing)
{
    for (const SLampMode& mode : LAMP_MODES)
    {
        SCOPED_TRACE(mode.Ms);
        SThrownStage s(mode.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_FireBottleEmitter* emitter = EmitterOf(s, thrown_stage::BLIND_EMITTER_ID);
        ASSERT_NE(emitter, nullptr);
        EXPECT_FALSE(emitter->m_bHasTarget);
        {
            thrown_stage::CWarningCounter missing("way point 999 not found");
            emitter->Initialize();
            EXPECT_EQ(missing.Count, 1);
        }
        emitter->METHOD_ACTIVATE(1);
        for (int f = 0; f < 100; ++f)
        {
            s.HoldHero(0, -1500);
            s.Frame();
            ASSERT_TRUE(emitter->IsVisiable());
            EXPECT_TRUE(s.Temps<CActor_FireBottle>().empty());
        }
    }
}

TEST(CFireBottleTest, TheFireRunsTheChainInWhole100UnitSteps)
{
    // The chain's segments are 250 and 90 long. After the landing update L the lamp breaks (L + 1: the fire of the
    // landing spot); from then on each update counts its time on the segment: point 1 burns once 2 x 66.666664 =
    // 133.3 ms have passed (five updates at 30 ms, three at 60 ms: L + 5, L + 3), point 2 (0 x 66.666664) at the next
    // update. The lamp ends in the level update after the one in which its breaking clip (600 ms) reported its end.
    for (const SLampMode& mode : LAMP_MODES)
    {
        SCOPED_TRACE(mode.Ms);
        SThrownStage s(mode.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_FireBottle* lamp = s.Spawn<CActor_FireBottle>(9996);
        ASSERT_NE(lamp, nullptr);
        lamp->LoadFireTrace(thrown_stage::FIRE_CHAIN);
        ASSERT_EQ(lamp->m_nTraceCount, 3);
        EXPECT_EQ(lamp->m_nSegmentLength, 250);
        const vector3df target = At(thrown_stage::FIRE_CHAIN_AT[0]);
        lamp->InitForCreate(At(thrown_stage::EMITTER_AT), target);
        int landing = 0;
        for (int f = 1; f < 200 && !landing; ++f)
        {
            s.HoldHero(0, -1500);
            s.Frame();
            if (lamp->GetState() != CActor_FireBottle::STATE_FLYING)
                landing = f;
        }
        ASSERT_GT(landing, 0);
        EXPECT_EQ(lamp->GetState(), CActor_FireBottle::STATE_LANDED);
        EXPECT_FLOAT_EQ(lamp->m_vPos.Y, 30.0f) << "it rests 30 over the target's height";
        EXPECT_FALSE(lamp->IsVisiable());
        SSfx3DSprite* shatter = lamp->m_pShatter;
        ASSERT_NE(shatter, nullptr);
        ASSERT_NE(shatter->m_pTimeline, nullptr);
        EXPECT_TRUE(shatter->m_pNode->isVisible());
        EXPECT_FALSE(shatter->m_bFinished);
        EXPECT_TRUE(lamp->GetTrail()->m_bFading);
        const vector3df spot = lamp->m_vPos;
        const vector3df p1 = At(thrown_stage::FIRE_CHAIN_AT[1]), p2 = At(thrown_stage::FIRE_CHAIN_AT[2]);
        const int firstAt = mode.Mode == 1 ? 5 : 3;
        int clipEnded = 0;
        for (int n = 1; n < 100 && lamp->IsActivate(); ++n)
        {
            s.HoldHero(0, -1500);
            s.Frame();
            EXPECT_EQ(s.FiresAt(spot), 1) << n;
            EXPECT_EQ(s.FiresAt(p1), n >= firstAt ? 1 : 0) << n;
            EXPECT_EQ(s.FiresAt(p2), n >= firstAt + 1 ? 1 : 0) << n;
            EXPECT_EQ(s.FiresAt(target), 0) << "the chain's first point gets no fire of its own";
            if (clipEnded)
            {
                EXPECT_FALSE(lamp->IsActivate()) << n;
            }
            else if (shatter->m_bFinished)
            {
                clipEnded = n;
                EXPECT_EQ(shatter->m_pTimeline->CurrentTime, 600);
                EXPECT_TRUE(lamp->IsActivate());
            }
        }
        EXPECT_GT(clipEnded, firstAt + 1);
        EXPECT_FALSE(lamp->IsActivate());
        EXPECT_TRUE(lamp->m_bTraceDone);
        EXPECT_FALSE(shatter->m_pNode->isVisible());
    }
}

TEST(CFireBottleTest, TheFiresPathHoldsAtMost16PointsAndMayBeEmpty)
{
    SThrownStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    struct SCase
    {
        const char* What;
        int WayPoint;
        int Count;
    };
    const SCase cases[] = {{"a chain of 20", thrown_stage::LONG_CHAIN, 16},
                           {"two linked to each other", thrown_stage::RING_CHAIN, 16},
                           {"a single point's end of the chain", thrown_stage::FIRE_CHAIN + 2, 1},
                           {"no such way point", thrown_stage::MISSING_WAY_POINT, 0},
                           {"a negative id", -1, 0}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        CActor_FireBottle* lamp = s.Spawn<CActor_FireBottle>(9996);
        ASSERT_NE(lamp, nullptr);
        lamp->LoadFireTrace(c.WayPoint);
        EXPECT_EQ(lamp->m_nTraceCount, c.Count);
        for (int i = 0; i < c.Count; ++i)
        {
            const vector3df want = c.WayPoint == thrown_stage::LONG_CHAIN
                                       ? vector3df(-1800.0f + 150.0f * static_cast<float>(i), 0, 1500)
                                   : c.WayPoint == thrown_stage::RING_CHAIN ? At(thrown_stage::RING_AT[i % 2])
                                                                            : At(thrown_stage::FIRE_CHAIN_AT[2]);
            EXPECT_EQ(lamp->m_vTrace[i], want) << i;
        }
        if (c.Count > 1)
        {
            EXPECT_EQ(lamp->m_nTraceLast, 15);
        }
        lamp->EndProjectile();
    }
    // A lamp whose path is empty is done with it at once: it ends when the breaking clip has ended, the only fire
    // that of its landing spot.
    CActor_FireBottle* lamp = s.Spawn<CActor_FireBottle>(9996);
    ASSERT_NE(lamp, nullptr);
    lamp->LoadFireTrace(thrown_stage::MISSING_WAY_POINT);
    lamp->InitForCreate(At(thrown_stage::EMITTER_AT), At(thrown_stage::FIRE_CHAIN_AT[0]));
    for (int f = 0; f < 200 && lamp->IsActivate(); ++f)
        s.Frame();
    EXPECT_FALSE(lamp->IsActivate());
    EXPECT_TRUE(lamp->m_bShatterSeen);
    EXPECT_EQ(s.FiresAt(lamp->m_vPos), 1);
}

TEST(CFireBottleTest, ABreakingModelWithoutAClipHoldsNothingUp)
{
    // The breaking model swapped for one without a clip (the stone's): it has no timeline, so playing it leaves it
    // finished. With no path either, the lamp breaks in the landing update L, lights its fire at L + 1 (its path done
    // at once) and ends at L + 2.
    for (const SLampMode& mode : LAMP_MODES)
    {
        SCOPED_TRACE(mode.Ms);
        SThrownStage s(mode.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_FireBottle* lamp = s.Spawn<CActor_FireBottle>(9996);
        ASSERT_NE(lamp, nullptr);
        ASSERT_NE(lamp->m_pShatter, nullptr);
        ASSERT_TRUE(lamp->m_pShatter->Load("Actors/Villager_2_stone.bdae", SSfx3DSprite::AnimFinishedNew, false,
                                           CIrrDevice::GetSceneManager()));
        ASSERT_EQ(lamp->m_pShatter->m_pTimeline, nullptr);
        lamp->LoadFireTrace(thrown_stage::MISSING_WAY_POINT);
        lamp->InitForCreate(At(thrown_stage::EMITTER_AT), At(thrown_stage::FIRE_CHAIN_AT[0]));
        int landing = 0;
        for (int f = 1; f < 200 && !landing; ++f)
        {
            s.Frame();
            if (lamp->GetState() != CActor_FireBottle::STATE_FLYING)
                landing = f;
        }
        ASSERT_GT(landing, 0);
        EXPECT_TRUE(lamp->m_pShatter->m_bFinished);
        EXPECT_TRUE(lamp->m_pShatter->m_pNode->isVisible());
        s.Frame();
        EXPECT_EQ(lamp->GetState(), CActor_FireBottle::STATE_BURNING);
        EXPECT_TRUE(lamp->m_bTraceDone);
        EXPECT_TRUE(lamp->IsActivate());
        s.Frame();
        EXPECT_EQ(lamp->GetState(), CActor_FireBottle::STATE_GONE);
        EXPECT_FALSE(lamp->IsActivate());
        EXPECT_FALSE(lamp->m_pShatter->m_pNode->isVisible());
    }
}

//! A lamp thrown level along +z at 1.5 units a ms from (x, 600, z0), at a target on the ground, its path the chain's
//! last segment (90 long: a fire would follow at the next update). It falls 0.0049 t^2: at 30 ms updates it is at
//! (z0 + 45 k, 600 - 4.41 k^2) after update k, at 60 ms at (z0 + 90 k, 600 - 17.64 k^2); it breaks in the update
//! where it comes down to 10: t = 360 ms (update 12 or 6), resting at z0 + 540, height 30.
CActor_FireBottle* LevelThrow(SThrownStage& s, float x, float z0)
{
    CActor_FireBottle* lamp = s.Spawn<CActor_FireBottle>(9996);
    if (!lamp)
        return nullptr;
    lamp->LoadFireTrace(thrown_stage::FIRE_CHAIN + 1);
    lamp->InitForCreate(vector3df(x, 600, z0), vector3df(x, 0, z0 + 540));
    lamp->LaunchParabola(vector3df(x, 600, z0), vector3df(0, 0, 1.5f));
    return lamp;
}

TEST(CFireBottleTest, ALampThatHitsTheHeroHurtsHimAndLightsNoFire)
{
    // The hero's box (x -200..200, y 0..300, z -70..70 about his feet) 300 along the throw: the lamp's box (40 to
    // every side) first reaches it after update 8 at 30 ms (z 360, height 317.76) and 4 at 60 ms (the same place).
    for (const SLampMode& mode : LAMP_MODES)
    {
        SCOPED_TRACE(mode.Ms);
        SThrownStage s(mode.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        const float x = 600, z0 = -900;
        s.HoldHero(x, z0 + 300);
        s.Frame();
        CActor_FireBottle* lamp = LevelThrow(s, x, z0);
        ASSERT_NE(lamp, nullptr);
        const int hitAt = mode.Mode == 1 ? 8 : 4;
        for (int k = 1; k < hitAt; ++k)
        {
            s.HoldHero(x, z0 + 300);
            s.Frame();
            ASSERT_EQ(lamp->GetState(), CActor_FireBottle::STATE_FLYING) << k;
            EXPECT_EQ(s.hero->m_nHP, 100);
        }
        s.HoldHero(x, z0 + 300);
        s.Frame();
        EXPECT_EQ(s.hero->m_nHP, 90);
        EXPECT_EQ(lamp->GetState(), CActor_FireBottle::STATE_GONE);
        EXPECT_FALSE(lamp->IsActivate());
        EXPECT_TRUE(lamp->GetTrail()->m_bFading);
        // The manager's last update of the ended lamp: no fire along its path, no second blow to the hero, open to
        // blows again.
        const vector3df next = At(thrown_stage::FIRE_CHAIN_AT[2]);
        s.HoldHero(x, z0 + 300);
        s.Frame();
        EXPECT_EQ(s.FiresAt(next), 0);
        EXPECT_EQ(s.FiresAt(lamp->m_vPos), 0);
        EXPECT_EQ(s.hero->m_nHP, 90);
        s.Frame();
        EXPECT_TRUE(s.Temps<CActor_FireBottle>().empty());
        EXPECT_EQ(s.FiresAt(next), 0);
    }
}

TEST(CFireBottleTest, ALampThatLandsAsItWouldTouchTheHeroBreaksWithoutHittingHim)
{
    // The hero's feet 630 along the throw: his box (z 560..700) meets the resting lamp's (z 500..580, height -10..70)
    // but not its box of the update before (z 455..535 at 30 ms, 410..490 at 60 ms) or any earlier one.
    for (const SLampMode& mode : LAMP_MODES)
    {
        SCOPED_TRACE(mode.Ms);
        SThrownStage s(mode.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        const float x = 600, z0 = -900;
        CActor_FireBottle* lamp = LevelThrow(s, x, z0);
        ASSERT_NE(lamp, nullptr);
        const int landing = mode.Mode == 1 ? 12 : 6;
        for (int k = 1; k <= landing; ++k)
        {
            s.HoldHero(x, z0 + 630);
            s.Frame();
            EXPECT_EQ(s.hero->m_nHP, 100) << k;
            EXPECT_TRUE(lamp->GetTrail()->m_bFading == (k == landing)) << "fading once it lands";
        }
        ASSERT_EQ(lamp->GetState(), CActor_FireBottle::STATE_LANDED);
        EXPECT_EQ(lamp->m_vPos, vector3df(x, 30, z0 + 540));
        EXPECT_TRUE(CActorBase::BoxesOverlap(lamp->BoxAt(lamp->m_vPos), *s.hero->GetBeAttackBox()));
        s.HoldHero(x, z0 + 630);
        s.Frame();
        EXPECT_EQ(lamp->GetState(), CActor_FireBottle::STATE_BURNING);
        EXPECT_EQ(s.FiresAt(lamp->m_vPos), 1);
    }
}

} // namespace

namespace
{

TEST(CFireBottleTest, TheFireBurnsTheHeroWhereItRuns)
{
    // The hero stands at x 220: his box (x 20..420) is clear of the landing spot's fire and of point 1's (x -500..0,
    // 250 to either side) but inside point 2's (x -410..90). Point 2 burns at L + 6 at 30 ms, L + 4 at 60 ms; the
    // effects manager's bale-fire test hurts him in that frame (10).
    for (const SLampMode& mode : LAMP_MODES)
    {
        SCOPED_TRACE(mode.Ms);
        SThrownStage s(mode.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        const vector3df stand(220, 0, 0);
        s.HoldHero(stand.X, stand.Z);
        s.Frame();
        CActor_FireBottle* lamp = s.Spawn<CActor_FireBottle>(9996);
        ASSERT_NE(lamp, nullptr);
        lamp->LoadFireTrace(thrown_stage::FIRE_CHAIN);
        lamp->InitForCreate(thrown_stage::At(thrown_stage::EMITTER_AT),
                            thrown_stage::At(thrown_stage::FIRE_CHAIN_AT[0]));
        int landing = 0, hurt = 0, lit = 0;
        for (int f = 1; f < 200 && !hurt; ++f)
        {
            // Only where he stands is scripted: his own rules take the blows.
            s.PlaceHero(stand, stand + vector3df(0, 0, 1000));
            s.Frame();
            if (!landing && lamp->GetState() != CActor_FireBottle::STATE_FLYING)
                landing = f;
            if (!lit && s.FiresAt(thrown_stage::At(thrown_stage::FIRE_CHAIN_AT[2])))
                lit = f;
            if (s.hero->m_nHP != 100)
                hurt = f;
        }
        ASSERT_GT(landing, 0);
        EXPECT_EQ(lit, landing + (mode.Mode == 1 ? 6 : 4));
        EXPECT_EQ(hurt, lit);
        EXPECT_EQ(s.hero->m_nHP, 90);
    }
}

TEST(CFireBottleTest, MinutesOfThrowingLeaveNothingBehind)
{
    // Two minutes of the emitter switched on (a lamp every 35th update at 30 ms, every 18th at 60 ms), the hero
    // standing aside; then the emitter that throws every update for ten seconds. Each lamp lives its flight and its
    // breaking clip (well under two periods), so no more than two of the first emitter's are ever about; once both
    // are off, every lamp ends and the manager lets it go.
    for (const SLampMode& mode : LAMP_MODES)
    {
        SCOPED_TRACE(mode.Ms);
        SThrownStage s(mode.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_FireBottleEmitter* emitter = EmitterOf(s, thrown_stage::EMITTER_ID);
        CActor_FireBottleEmitter* rapid = EmitterOf(s, thrown_stage::RAPID_EMITTER_ID);
        ASSERT_NE(emitter, nullptr);
        ASSERT_NE(rapid, nullptr);
        emitter->METHOD_ACTIVATE(1);
        const int frames = 120000 / mode.Ms;
        const int period = mode.Mode == 1 ? 35 : 18;
        int thrown = 0;
        size_t most = 0;
        for (int f = 1; f <= frames; ++f)
        {
            s.HoldHero(1500, -1800);
            s.Frame();
            thrown += LampsThrownThisFrame(s);
            most = std::max(most, s.Temps<CActor_FireBottle>().size());
        }
        EXPECT_EQ(thrown, 1 + (frames - 1) / period);
        EXPECT_LE(most, 2u);
        EXPECT_EQ(s.hero->m_nHP, 100);
        emitter->METHOD_ACTIVATE(0);
        rapid->METHOD_ACTIVATE(1);
        thrown = 0;
        for (int f = 1; f <= 10000 / mode.Ms; ++f)
        {
            s.HoldHero(1500, -1800);
            s.Frame();
            thrown += LampsThrownThisFrame(s);
        }
        EXPECT_EQ(thrown, 10000 / mode.Ms);
        rapid->METHOD_ACTIVATE(0);
        for (int f = 0; f < 5000 / mode.Ms; ++f)
            s.Frame();
        EXPECT_TRUE(s.Temps<CActor_FireBottle>().empty());
        EXPECT_EQ(s.Actors()->m_nTempCount, 0);
    }
}

} // namespace
