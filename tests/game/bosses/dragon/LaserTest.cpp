// The dragon's laser on the dragon's small test stage (a ring of six way points of radius 1700 round the origin, the
// dragon hovering at (0, 600, 1200), the real hero), at 30 and 60 ms frames: the sweep's end nodes from the hero's
// segment, the aim and the beam's start, the track along the ring to the end node, the sway's limits, pillars that
// cut the beam in list order and wear under it, the hero struck only by a beam no pillar stops, the fire spots taken
// in turn and dying after 2 s, and the block test's geometry (a beam with no horizontal part is never stopped).
#include "tests/game/bosses/dragon/LaserFrame.h"

#include "game/bosses/CActor_DragonPillar.h"
#include "game/bosses/CDragonLaser.h"
#include "game/sfx/CSFX_FireTailParticle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

using irr::core::vector3df;
using dragon_test::SDragonStage;
using Laser = CDragonLaser;
using laser_frame::LaserBeamFrame;
using laser_frame::LaserNode;

void LaserExpectNear(const vector3df& got, const vector3df& want, float tolerance)
{
    EXPECT_NEAR(got.X, want.X, tolerance);
    EXPECT_NEAR(got.Y, want.Y, tolerance);
    EXPECT_NEAR(got.Z, want.Z, tolerance);
}

const vector3df LASER_HERO_AT(0.0f, 0.0f, -1800.0f);

struct SLaserMode
{
    int Mode;
    int Ms;
    float Step; // 200 f: the track's and the sway's step, by hand
};
const SLaserMode LASER_MODES[] = {{1, 30, 90.0f}, {0, 60, 180.0f}};

//! A pillar made for a test on the stage, put into the dragon's list; it leaves the list with the rig.
struct SLaserPillars
{
    explicit SLaserPillars(SDragonStage& s) : d(s.dragon), stage(s) {}
    ~SLaserPillars()
    {
        d->m_Pillars.clear();
        for (CActor_DragonPillar* p : made)
            delete p;
    }
    CActor_DragonPillar* Add(const vector3df& at)
    {
        auto* p = new CActor_DragonPillar();
        p->m_pAIManager = &stage.m_AI;
        p->m_pBackGround = stage.m_AI.GetBackGround();
        p->m_vPos = at;
        p->Initialize();
        made.push_back(p);
        d->m_Pillars.push_back(p);
        return p;
    }
    CBoss_Dragon* d;
    SDragonStage& stage;
    std::vector<CActor_DragonPillar*> made;
};

//! The beam end's distance beyond the track along the horizontal from the origin to the track (negative: before).
float LaserEndBeyondTrack(const vector3df& origin, const vector3df& track, const vector3df& end)
{
    vector3df u(track.X - origin.X, 0.0f, track.Z - origin.Z);
    u.normalize();
    return (end - track).dotProduct(u);
}

} // namespace

TEST(LaserTest, TheBlockTestsGeometryTakesThePlaneAcrossTheBeamAndNeverAStraightDownBeam)
{
    // The beam from (0, 1000, 0) to (2000, 0, 0): D = (2, -1, 0) / sqrt 5, its horizontal part 2 / sqrt 5 = 0.894427.
    // A pillar is near enough when its horizontal distance from the beam's plane times 0.894427 is below 400 (so
    // 400 aside counts, 357.8; 500 aside does not, 447.2). The plane across the beam at a pillar of x = 1000 meets the
    // beam at (1000, 500, 0); the point must lie on the beam, no farther than 2236.07 from either end.
    struct SCase
    {
        const char* What;
        vector3df Origin, End, Pillar;
        bool Blocks;
        vector3df Cut;
    };
    const vector3df o(0, 1000, 0), e(2000, 0, 0);
    const SCase cases[] = {
        {"on the line, halfway", o, e, {1000, 0, 0}, true, {1000, 500, 0}},
        {"400 aside", o, e, {1000, 0, 400}, true, {1000, 500, 0}},
        {"500 aside", o, e, {1000, 0, 500}, false, {}},
        {"behind the head", o, e, {-500, 0, 0}, false, {}},
        {"beyond the end", o, e, {2500, 0, 0}, false, {}},
        {"at the end itself", o, e, {2000, 0, 0}, true, {2000, 0, 0}},
        {"a quarter along, high up", o, e, {500, 3000, 0}, true, {500, 750, 0}},
        // The end straight below the head: no horizontal part to divide by, and no pillar stops it.
        {"straight down onto the pillar", o, {0, 0, 0}, {0, 0, 0}, false, {}},
        {"straight down beside the pillar", o, {0, 0, 0}, {100, 0, 0}, false, {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        vector3df cut(-7, -7, -7);
        EXPECT_EQ(Laser::PillarBlocks(c.Origin, c.End, c.Pillar, &cut), c.Blocks);
        if (c.Blocks)
            LaserExpectNear(cut, c.Cut, 0.01f);
        else
            LaserExpectNear(cut, vector3df(-7, -7, -7), 0.0f);
    }
}

TEST(LaserTest, EnteringDrawsASideAndWindsUpAndTheSweepRunsTwoNodesBeyondTheHerosSegment)
{
    // Side 1 runs from the node before the one before the segment's start to the node after the one after its end;
    // side 0 the other way. Ring nodes 0..5 in next order.
    SDragonStage s(0);
    ASSERT_NE(s.dragon, nullptr);
    CBoss_Dragon* d = s.dragon;
    ASSERT_NE(d->m_pLaser, nullptr);
    Laser* laser = d->m_pLaser;
    laser->m_nNextSpot = 7;
    d->SetState(CBoss_Dragon::FlyLaser);
    EXPECT_EQ(laser->m_nNextSpot, 0);
    EXPECT_EQ(d->m_nSubState, 0);
    EXPECT_EQ(d->GetCurrentAnimation(), Laser::CLIP_WINDUP);
    EXPECT_TRUE(d->m_nSide == 0 || d->m_nSide == 1);
    struct SCase
    {
        int Start, End; // the hero's segment
        int Side;
        int SweepFrom, SweepTo;
    };
    const SCase cases[] = {{4, 5, 1, 2, 1}, {4, 5, 0, 1, 2}, {0, 1, 1, 4, 3}, {0, 1, 0, 3, 4}, {5, 0, 1, 3, 2}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "segment " << c.Start << "-" << c.End << ", side " << c.Side);
        d->m_pHeroSegStart = LaserNode(d, c.Start);
        d->m_pHeroSegEnd = LaserNode(d, c.End);
        d->m_nSide = c.Side;
        d->m_nSubState = 0;
        laser->Step();
        EXPECT_EQ(laser->m_pStartNode, LaserNode(d, c.SweepFrom));
        EXPECT_EQ(laser->m_pEndNode, LaserNode(d, c.SweepTo));
        EXPECT_EQ(laser->m_bBeamOn, 0) << "no beam while aiming";
    }
}

TEST(LaserTest, TheSweepAimsBeamsAlongTheRingToItsEndNodeThenHovers)
{
    // The hero held at (0, -1800): his segment is (4, 5) (node 4 wins the tie with node 5). Both sides sweep five
    // sides of the hexagon (2 to 1 forward, or 1 to 2 backward), their lengths from the nodes' whole coordinates. The
    // track moves 200 f a frame from the frame after the aim: the beam is on in every frame until the track reaches
    // the end node, in the frame when it does the dragon winds down, and at the end clip it hovers. One fire spot a
    // beam frame, taken in turn.
    for (const SLaserMode& m : LASER_MODES)
    {
        SCOPED_TRACE(testing::Message() << m.Ms << " ms");
        SDragonStage s(m.Mode);
        ASSERT_NE(s.dragon, nullptr);
        CBoss_Dragon* d = s.dragon;
        Laser* laser = d->m_pLaser;
        s.HoldHero(LASER_HERO_AT, vector3df(0, 0, 1));
        s.Frame();
        d->SetState(CBoss_Dragon::FlyLaser);
        const int side = d->m_nSide;
        int frames = 0;
        while (d->m_nSubState == 0 && frames < 400)
        {
            s.HoldHero(LASER_HERO_AT, vector3df(0, 0, 1));
            s.Frame();
            ++frames;
        }
        ASSERT_EQ(d->m_nSubState, 1);
        ASSERT_EQ(d->m_pHeroSegStart, LaserNode(d, 4));
        EXPECT_EQ(laser->m_pStartNode, LaserNode(d, side == 1 ? 2 : 1));
        EXPECT_EQ(laser->m_pCurNode, laser->m_pStartNode);
        LaserExpectNear(laser->m_vTrack, laser->m_pStartNode->vPos, 0.0f);
        EXPECT_EQ(d->m_nFacing, d->m_nTargetFacing);
        EXPECT_EQ(d->GetCurrentAnimation(), Laser::CLIP_BEAM);
        EXPECT_FLOAT_EQ(laser->m_fSwaySpeed, 200.0f);
        EXPECT_GE(laser->m_fSwayOffset, -800.0f);
        EXPECT_LE(laser->m_fSwayOffset, 800.0f);
        EXPECT_EQ(laser->m_fSwayOffset, std::floor(laser->m_fSwayOffset));

        double length = 0.0;
        for (int k = 0; k < 5; ++k)
        {
            const SDragonRingNode* a = LaserNode(d, side == 1 ? 2 + k : 1 - k);
            const SDragonRingNode* b = side == 1 ? a->pNext : a->pPrev;
            length += (b->vPos - a->vPos).getLength();
        }
        const int beamFrames = static_cast<int>(std::floor(length / m.Step));
        ASSERT_NE(std::fmod(length, static_cast<double>(m.Step)), 0.0) << "no frame lands on the end exactly";
        for (int frame = 1; frame <= beamFrames; ++frame)
        {
            SCOPED_TRACE(testing::Message() << "beam frame " << frame);
            s.HoldHero(LASER_HERO_AT, vector3df(0, 0, 1));
            // The sway's direction runs from the origin of the frame before, and the offset is held within +-800
            // before its step: the end lies from 400 + 200 f before to 1200 + 200 f beyond the track.
            const vector3df lastOrigin = laser->m_vOrigin;
            s.Frame();
            ASSERT_EQ(d->m_nSubState, 1);
            ASSERT_EQ(laser->m_bBeamOn, 1);
            ASSERT_EQ(laser->m_nNextSpot, frame % 12);
            const Laser::SFireSpot& spot = laser->m_Spots[(frame - 1) % 12];
            EXPECT_EQ(spot.bActive, 1);
            LaserExpectNear(spot.vPos, laser->m_vBeamEnd, 0.0f);
            EXPECT_EQ(spot.nAge, m.Ms) << "started this frame, aged once by the dragon's update";
            const float beyond = LaserEndBeyondTrack(lastOrigin, laser->m_vTrack, laser->m_vBeamEnd);
            EXPECT_GE(beyond, -400.0f - m.Step - 0.1f);
            EXPECT_LE(beyond, 1200.0f + m.Step + 0.1f);
        }
        s.HoldHero(LASER_HERO_AT, vector3df(0, 0, 1));
        s.Frame();
        EXPECT_EQ(d->m_nSubState, 2);
        EXPECT_EQ(laser->m_bBeamOn, 0);
        EXPECT_EQ(laser->m_pCurNode, laser->m_pEndNode);
        EXPECT_EQ(d->GetCurrentAnimation(), Laser::CLIP_END);
        // The attack countdown ran out during the sweep: held off, the hover is seen before the next attack.
        d->m_nAttackCountdown = 1000;
        frames = 0;
        while (d->GetState() == CBoss_Dragon::FlyLaser && frames < 400)
        {
            s.HoldHero(LASER_HERO_AT, vector3df(0, 0, 1));
            s.Frame();
            ++frames;
        }
        EXPECT_EQ(d->GetState(), CBoss_Dragon::FlyHover);
    }
}

TEST(LaserTest, TheBeamsEndSwaysBetweenFourHundredBeforeAndTwelveHundredBeyondTheTrack)
{
    // Below -800 the offset is put back to -800 and turns up (speed 200), above 800 to 800 and turns down; then it
    // moves by its speed x f (90 at 30 ms, 180 at 60 ms) and the end lies offset + 400 beyond the track.
    struct SCase
    {
        float Offset, Speed;
        float Beyond30, Beyond60;
        float SpeedAfter;
    };
    const SCase cases[] = {
        {-900, -200, -800 + 90 + 400, -800 + 180 + 400, 200},
        {900, 200, 800 - 90 + 400, 800 - 180 + 400, -200},
        {0, 200, 90 + 400, 180 + 400, 200},
        // At the limit itself it is not yet turned: it passes it this frame and turns in the next.
        {-800, -200, -800 - 90 + 400, -800 - 180 + 400, -200},
    };
    for (const SLaserMode& m : LASER_MODES)
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << m.Ms << " ms, offset " << c.Offset << " speed " << c.Speed);
            SDragonStage s(m.Mode);
            ASSERT_NE(s.dragon, nullptr);
            s.HoldHero(LASER_HERO_AT, vector3df(0, 0, 1));
            Laser* laser = s.dragon->m_pLaser;
            const vector3df origin = s.dragon->HeadPosition();
            const vector3df track = LaserBeamFrame(s, c.Offset, c.Speed, m.Step);
            LaserExpectNear(laser->m_vTrack, track, 0.05f);
            EXPECT_NEAR(LaserEndBeyondTrack(origin, track, laser->m_vBeamEnd), m.Ms == 30 ? c.Beyond30 : c.Beyond60,
                        0.05f);
            EXPECT_FLOAT_EQ(laser->m_fSwaySpeed, c.SpeedAfter);
            EXPECT_EQ(laser->m_bBlocked, 0);
        }
}

TEST(LaserTest, PillarsCutTheBeamInListOrderWearUnderItAndKeepTheHeroSafe)
{
    // The beam of a hand-set frame runs from the head O to its end E; pillars placed on its line at a share k of the
    // way (horizontally) cut it at O + k (E - O), the plane across the beam at the pillar meeting the beam there. The
    // first listed pillar that the beam reaches cuts it; a later one counts only within what is left. A cut pillar
    // takes 10. The hero stands at the uncut end: struck for 10 when nothing cuts, never when a pillar does.
    struct SCase
    {
        const char* What;
        std::vector<float> Shares; // the pillars in list order
        std::vector<bool> Broken;
        float CutAt;               // the share the beam ends at
        std::vector<int> HpAfter;
        bool HeroStruck;
    };
    const SCase cases[] = {
        {"no pillar", {}, {}, 1.0f, {}, true},
        {"one halfway", {0.5f}, {false}, 0.5f, {90}, false},
        {"far listed first, then near", {0.75f, 0.25f}, {false, false}, 0.25f, {90, 90}, false},
        {"near listed first: the far one is past the cut", {0.25f, 0.75f}, {false, false}, 0.25f, {90, 100}, false},
        {"a broken one stops nothing", {0.5f}, {true}, 1.0f, {0}, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        SDragonStage s(0);
        ASSERT_NE(s.dragon, nullptr);
        CBoss_Dragon* d = s.dragon;
        Laser* laser = d->m_pLaser;
        // A first frame with no pillars finds where the beam runs; the same frame again with the pillars.
        s.HoldHero(LASER_HERO_AT, vector3df(0, 0, 1));
        LaserBeamFrame(s, 0.0f, 200.0f, 180.0f);
        const vector3df o = laser->m_vOrigin;
        const vector3df e = laser->m_vBeamEnd;
        SLaserPillars pillars(s);
        for (size_t i = 0; i < c.Shares.size(); ++i)
        {
            const vector3df at = o + (e - o) * c.Shares[i];
            CActor_DragonPillar* p = pillars.Add(vector3df(at.X, 0.0f, at.Z));
            if (c.Broken[i])
            {
                p->m_nHP = 0;
                p->m_nPillarState = DRAGON_PILLAR_BROKEN;
            }
        }
        s.HoldHero(vector3df(e.X, 0.0f, e.Z), vector3df(0, 0, 1));
        LaserBeamFrame(s, 0.0f, 200.0f, 180.0f);
        LaserExpectNear(laser->m_vOrigin, o, 0.01f);
        LaserExpectNear(laser->m_vBeamEnd, o + (e - o) * c.CutAt, 0.5f);
        EXPECT_EQ(laser->m_bBlocked, c.CutAt < 1.0f ? 1 : 0);
        for (size_t i = 0; i < c.HpAfter.size(); ++i)
            EXPECT_EQ(pillars.made[i]->m_nHP, c.HpAfter[i]) << "pillar " << i;
        EXPECT_EQ(s.hero->m_nHP, c.HeroStruck ? 90 : 100);
        EXPECT_EQ(laser->m_bBeamOn, 1);
    }
}

TEST(LaserTest, AStoppedBeamWearsAPillarOnlyAsItsCooldownAllows)
{
    // The beam cut every frame at the same pillar hurts it by 10 each time the pillar's 0.9 s cooldown has run out
    // (15 frames at 60 ms): blows in frames 1, 16 and 31 of 40.
    SDragonStage s(0);
    ASSERT_NE(s.dragon, nullptr);
    Laser* laser = s.dragon->m_pLaser;
    s.HoldHero(LASER_HERO_AT, vector3df(0, 0, 1));
    LaserBeamFrame(s, 0.0f, 200.0f, 180.0f);
    const vector3df o = laser->m_vOrigin;
    const vector3df mid = o + (laser->m_vBeamEnd - o) * 0.5f;
    SLaserPillars pillars(s);
    CActor_DragonPillar* p = pillars.Add(vector3df(mid.X, 0.0f, mid.Z));
    for (int frame = 1; frame <= 40; ++frame)
    {
        LaserBeamFrame(s, 0.0f, 200.0f, 180.0f);
        ASSERT_EQ(laser->m_bBlocked, 1);
        p->m_fFrameTime = 60.0f;
        p->Update();
        const int blows = frame >= 31 ? 3 : frame >= 16 ? 2 : 1;
        EXPECT_EQ(p->m_nHP, 100 - 10 * blows) << "frame " << frame;
    }
}

TEST(LaserTest, FireSpotsBurnTheFeetNearThemAndGoOutAfterTwoSecondsOrWhenDisabled)
{
    SDragonStage s(0);
    ASSERT_NE(s.dragon, nullptr);
    Laser* laser = s.dragon->m_pLaser;
    for (Laser::SFireSpot& spot : laser->m_Spots)
    {
        spot.bActive = 0;
        spot.nAge = -1;
    }
    Laser::SFireSpot& spot = laser->m_Spots[3];
    spot.bActive = 1;
    spot.nAge = 0;
    spot.vPos = vector3df(100, 0, 100);
    ASSERT_NE(spot.pParticle, nullptr);
    spot.pParticle->Play(spot.vPos, vector3df(0, 0.5f, 0), true);
    // Within 20 in height and below 200 horizontally (both open).
    struct SCase
    {
        vector3df Hero;
        bool Burns;
    };
    const SCase cases[] = {{{100, 0, 100}, true},      {{100, 19.9f, 100}, true}, {{100, 20, 100}, false},
                           {{100, -19.9f, 100}, true}, {{100, 0, 299.9f}, true},  {{100, 0, 300}, false},
                           {{241, 0, 241}, true},      {{242, 0, 242}, false}};
    for (const SCase& c : cases)
        EXPECT_EQ(laser->Burns(c.Hero), c.Burns) << c.Hero.X << ", " << c.Hero.Y << ", " << c.Hero.Z;
    // Ageing: alive at 2000 ms, out past it.
    laser->AgeSpots(1000.0f);
    laser->AgeSpots(1000.0f);
    EXPECT_EQ(spot.nAge, 2000);
    EXPECT_EQ(spot.bActive, 1);
    EXPECT_TRUE(laser->Burns(spot.vPos));
    laser->AgeSpots(1.0f);
    EXPECT_EQ(spot.nAge, -1);
    EXPECT_EQ(spot.bActive, 0);
    EXPECT_TRUE(spot.pParticle->m_bStopped);
    EXPECT_FALSE(laser->Burns(spot.vPos));
    laser->AgeSpots(5000.0f);
    EXPECT_EQ(spot.nAge, -1) << "an idle spot does not age";
    // Disabled: every spot out, its fire stopped.
    for (int i : {0, 11})
    {
        laser->m_Spots[i].bActive = 1;
        laser->m_Spots[i].nAge = 50;
        laser->m_Spots[i].vPos = vector3df(-500, 0, 0);
        laser->m_Spots[i].pParticle->Play(laser->m_Spots[i].vPos, vector3df(0, 0.5f, 0), true);
    }
    EXPECT_TRUE(laser->Burns(vector3df(-500, 0, 0)));
    laser->Disable();
    for (const Laser::SFireSpot& sp : laser->m_Spots)
    {
        EXPECT_EQ(sp.bActive, 0);
        EXPECT_FALSE(sp.pParticle->m_bPlaying);
    }
    EXPECT_FALSE(laser->Burns(vector3df(-500, 0, 0)));
}
