// The flying witch on her content-built arena with the real hero, in both frame modes: the script wakes her; she flies
// to her first way point, patrols her chain and flies up and away at its end at the frames her speed gives; property
// 9 keeps her still; the variant is clamped; variants 0 and 2 cast at once and on their interval, variant 1 charges
// the near net every frame; a blow makes her flinch and a second one in the flinch is refused; at no hit points she
// is flung and gone, her defeat booked; her record and the bad input rules.
#include "tests/game/bosses/witch/WitchStage.h"
#include "tests/game/props/PropSounds.h"

#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/bosses/projectiles/CActor_WeaponBossWitch.h"
#include "game/bosses/projectiles/CActor_WeaponGuitarSound.h"
#include "game/flow/CGame.h"
#include "game/level/CGameObject_Application.h"
#include "game/physics/CM3DXPhysicsGeom.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{

using irr::core::vector3df;
using witch_stage::Arena;
using witch_stage::CWitchStage;

//! Frames of her first flight: |W1 - start| = sqrt(1600^2 + 2800^2 + 600^2) = 3280.2, taken as 3280; at 0.6 a ms
//! she needs at least 5466.7 ms: 183 frames of 30 (5490 ms, 3294 gone), 92 of 60 (5520 ms).
int FlightFrames(int mode)
{
    return mode == 1 ? 183 : 92;
}
//! Patrol frames until the trace's end on her chain opened after its fourth corner: each leg passes once legTime x 0.6
//! exceeds its length (the leg's time restarting at 0): 1790 -> more than 2983.3 ms, 3200 -> 5333.3, 1780 -> 2966.7: at
//! 30 ms 100 + 178 + 99, at 60 ms 50 + 89 + 50.
int PatrolFrames(int mode)
{
    return mode == 1 ? 377 : 189;
}
//! Frames of the flight up: 2000 at 0.6 a ms, 3333.3 ms: 112 frames of 30, 56 of 60.
int AwayFrames(int mode)
{
    return mode == 1 ? 112 : 56;
}

TEST(CBoss_WitchFlyTest, TheArenaHoldsTheWitchOfVariantOneOverHerChainWokenByTheScript)
{
    CWitchStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CBoss_WitchFly* witch = s.Witch();
    ASSERT_NE(witch, nullptr);
    ASSERT_NE(witch->m_pSceneNode, nullptr);
    EXPECT_EQ(witch->m_pSceneNode->getScale(), vector3df(5.0f, 5.0f, 5.0f));
    // Her eight clips with their lengths.
    ASSERT_NE(witch->m_pTimeline, nullptr);
    ASSERT_EQ(witch->m_pTimeline->getClipCount(), 8);
    for (int clip = 0; clip < 8; ++clip)
        EXPECT_EQ(witch->m_pTimeline->getClipLength(clip), Arena::CLIP_MS[clip]) << clip;
    EXPECT_EQ(witch->m_nVariant, CBoss_WitchFly::VARIANT_NET);
    EXPECT_EQ(witch->m_nCastInterval, Arena::WITCH_CAST_MS);
    EXPECT_NEAR(witch->m_fSpeed, 0.6f, 1e-6f);
    EXPECT_EQ(witch->m_vStart, witch_stage::WitchStart());
    EXPECT_EQ(witch->m_vFlightTarget, witch_stage::ChainPoint(0));
    // The cylinder 1200 above her.
    ASSERT_NE(witch->m_pPhysicsGeom, nullptr);
    EXPECT_EQ(witch->m_pPhysicsGeom->m_vPosition, witch_stage::WitchStart() + vector3df(0.0f, 1200.0f, 0.0f));
    // The entry's activation has woken her.
    EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_FLY_TO);
    for (int id : {Arena::NET_A_ID, Arena::NET_B_ID})
    {
        ASSERT_NE(s.Net(id), nullptr);
        EXPECT_EQ(s.Net(id)->m_nPostCount, 4);
    }
}

TEST(CBoss_WitchFlyTest, SheFliesToHerPointPatrolsTheChainAndFliesUpAndAwayAtItsEnd)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CWitchStage s(mode);
        // The arena's chain is a loop; cut after its fourth corner it has an end to fly away at.
        ASSERT_TRUE(s.OpenChain());
        CBoss_WitchFly* witch = s.Rewoken();
        ASSERT_NE(witch, nullptr);
        const vector3df start = witch_stage::WitchStart();
        const vector3df along = (witch_stage::ChainPoint(0) - start).normalize();
        // Straight along the line, 0.6 a ms.
        s.Steps(10);
        EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_FLY_TO);
        const float gone = 0.6f * static_cast<float>(10 * s.FrameMs());
        EXPECT_NEAR(witch->m_vPos.getDistanceFrom(start + along * gone), 0.0f, 0.05f);
        // The line ends at W1, under the ground: where it runs below, she comes down onto the ground and flies on
        // over it.
        int overGround = 0;
        for (int f = 11; f < FlightFrames(mode); ++f)
        {
            s.Step();
            const vector3df line = start + along * (0.6f * static_cast<float>(f * s.FrameMs()));
            const float lowest = s.Ground(line.X, line.Z) + CBoss_WitchFly::FEET_CLEARANCE;
            EXPECT_NEAR(witch->m_vPos.X, line.X, 0.1f);
            EXPECT_NEAR(witch->m_vPos.Z, line.Z, 0.1f);
            EXPECT_NEAR(witch->m_vPos.Y, std::max(line.Y, lowest), 0.1f);
            overGround += line.Y < lowest ? 1 : 0;
        }
        EXPECT_GT(overGround, 0);
        EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_FLY_TO);
        s.Step();
        EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_PATROL);
        // The patrol: the trace's place with the sway on top (within 800), facing the hero.
        EXPECT_EQ(s.StepsUntil(CBoss_WitchFly::STATE_FLY_AWAY, PatrolFrames(mode)), PatrolFrames(mode));
        EXPECT_LE(witch->m_vPos.getDistanceFrom(witch_stage::ChainPoint(3)), 800.0f + 1.0f);
        const vector3df top = witch->m_vPos;
        const int results = s.m_Game.GetStageResult(Arena::STAGE)[2];
        EXPECT_EQ(s.StepsUntil(CBoss_WitchFly::STATE_GONE, AwayFrames(mode)), AwayFrames(mode));
        EXPECT_NEAR(witch->m_vPos.X, top.X, 1e-3f);
        EXPECT_NEAR(witch->m_vPos.Z, top.Z, 1e-3f);
        EXPECT_NEAR(witch->m_vPos.Y - top.Y, 0.6f * static_cast<float>(AwayFrames(mode) * s.FrameMs()), 0.1f);
        // Gone: no geom, hidden, switched off; flying off is no defeat, and the stage goes on.
        EXPECT_EQ(witch->m_pPhysicsGeom, nullptr);
        EXPECT_FALSE(witch->IsActivate());
        EXPECT_FALSE(witch->m_pSceneNode->isVisible());
        EXPECT_EQ(s.m_Game.GetStageResult(Arena::STAGE)[2], results);
        const CGameObject_Application* app = s.m_AI.GetGameObjectManager()->GetApplication();
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(app->m_bLevelEndScene, 0);
    }
}

TEST(CBoss_WitchFlyTest, OnTheArenasLoopSheNeverReachesAnEndAndPatrolsOnPastTheTracesLastPoint)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CWitchStage s(mode);
        CBoss_WitchFly* witch = s.Rewoken();
        ASSERT_NE(witch, nullptr);
        ASSERT_EQ(s.StepsUntil(CBoss_WitchFly::STATE_PATROL, FlightFrames(mode) + 1), FlightFrames(mode));
        // The trace takes at most 32 of the loop's points: 31 legs, 7 rounds and 3 legs (128 s at 0.6 a ms), where
        // an open chain's trace would end. Run on well past that (and her old 18 s): she is flown on from there.
        const int legs = CActor_AIDecidedTraceMove::MAX_NODES - 1;
        const int loopLength = 1790 + 3200 + 1780 + 3200;
        const int traceMs = (legs / 4 * loopLength + 1790 + 3200 + 1780) * 10 / 6;
        const int frames = (traceMs + 20000) / s.FrameMs();
        // The patrol starts at the first corner.
        int nearCorner[Arena::WITCH_POINTS] = {1, 0, 0, 0};
        int lastCorner = 0;
        float lastGround = static_cast<float>(Arena::GROUND_Y);
        for (int f = 0; f < frames; ++f)
        {
            s.Step();
            const int state = witch->GetState();
            ASSERT_TRUE(state == CBoss_WitchFly::STATE_PATROL || state == CBoss_WitchFly::STATE_CAST) << f;
            ASSERT_TRUE(witch->IsActivate());
            // On her loop, the sway (800) on top.
            const vector3df& at = witch->m_vPos;
            ASSERT_GE(at.X, -1600.0f - 801.0f);
            ASSERT_LE(at.X, 1600.0f + 801.0f);
            ASSERT_GE(at.Z, -590.0f - 801.0f);
            ASSERT_LE(at.Z, 1200.0f + 801.0f);
            ASSERT_LE(std::fabs(at.Y - static_cast<float>(Arena::WITCH_PATROL_Y)), 801.0f);
            // A sway down into the ground stops over it (over the ground under her: the level ground round her
            // loop, lower land past it; where none lies under her, over the last she passed).
            const float under = s.Ground(at.X, at.Z);
            if (!std::isnan(under))
                lastGround = under;
            ASSERT_GE(at.Y, lastGround + CBoss_WitchFly::FEET_CLEARANCE) << f;
            // Her trace's own place reaches the corners in turn, round and round.
            for (int k = 0; k < Arena::WITCH_POINTS; ++k)
                if (witch->m_pTrace->m_vPos == witch_stage::ChainPoint(k) && k != lastCorner)
                {
                    EXPECT_EQ(k, (lastCorner + 1) % Arena::WITCH_POINTS);
                    lastCorner = k;
                    ++nearCorner[k];
                }
        }
        // Past the trace's last point she runs on a trace started where it stopped.
        EXPECT_NE(witch->m_nTraceFirst, Arena::WITCH_FIRST_POINT);
        for (int k = 0; k < Arena::WITCH_POINTS; ++k)
            EXPECT_GE(nearCorner[k], legs / 4 + 1) << k;
        const CGameObject_Application* app = s.m_AI.GetGameObjectManager()->GetApplication();
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(app->m_bLevelEndScene, 0);
    }
}

TEST(CBoss_WitchFlyTest, PropertyNineKeepsHerStillAndTheVariantIsClampedToItsThree)
{
    CWitchStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CBoss_WitchFly* witch = s.Witch();
    ASSERT_NE(witch, nullptr);
    struct SCase
    {
        int Variant;
        int Expected;
    };
    const SCase variants[] = {{-5, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {1000, 2}};
    for (const SCase& c : variants)
    {
        witch->PROPERTY_SET(8, c.Variant);
        witch->Init();
        EXPECT_EQ(witch->m_nVariant, c.Expected) << c.Variant;
    }
    // With property 9 her flight target is where she stands, and the script's activation does nothing.
    witch->PROPERTY_SET(9, 1);
    witch->Init();
    EXPECT_EQ(witch->m_vFlightTarget, witch->m_vPos);
    s.Rewake(witch);
    EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_WAIT);
    s.Steps(20);
    EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_WAIT);
    EXPECT_EQ(witch->m_pTarget, s.hero);
    // Without it, only 1 wakes her.
    witch->PROPERTY_SET(9, 0);
    witch->Init();
    for (int value : {0, 2, -1})
    {
        witch->METHOD_ACTIVATE(value);
        EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_WAIT) << value;
    }
    witch->METHOD_ACTIVATE(1);
    EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_FLY_TO);
}

TEST(CBoss_WitchFlyTest, LavaAndWavesAreCastOnTheFirstPatrolFrameAndThenOnTheInterval)
{
    struct SCase
    {
        int Variant;
        int Spawn;
        int Count;
    };
    const SCase cases[] = {{0, CBoss_WitchFly::LAVA_SPAWN_ID, 13}, {2, CBoss_WitchFly::WAVE_SPAWN_ID, 24}};
    for (int mode : {1, 0})
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(mode * 10 + c.Variant);
            CWitchStage s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            CBoss_WitchFly* witch = s.Witch();
            ASSERT_NE(witch, nullptr);
            witch->PROPERTY_SET(8, c.Variant);
            witch->Init();
            s.Rewake(witch);
            s.Steps(FlightFrames(mode));
            ASSERT_EQ(witch->GetState(), CBoss_WitchFly::STATE_PATROL);
            // The cast timer starts full: the first patrol frame casts.
            s.Step();
            EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_CAST);
            EXPECT_EQ(witch->m_nCastTimer, 0);
            EXPECT_EQ(witch->m_nCurAnim, CBoss_WitchFly::CLIP_CAST[c.Variant]);
            // The cast clip (910 or 950 ms) started in that frame's update and ran one frame in its scene step; it
            // ends in the scene step of the frame that takes its time past its length, and the next frame lets
            // the volley go and patrols on.
            const int clip = Arena::CLIP_MS[CBoss_WitchFly::CLIP_CAST[c.Variant]];
            const int endFrames = (clip + s.FrameMs() - 1) / s.FrameMs();
            s.Steps(endFrames - 1);
            EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_CAST);
            EXPECT_TRUE(s.Made<CActorBase>(c.Spawn).empty());
            s.Step();
            EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_PATROL);
            if (c.Variant == 0)
            {
                const auto balls = s.Made<CActor_WeaponBossWitch>(c.Spawn);
                ASSERT_EQ(static_cast<int>(balls.size()), c.Count);
                // From 1500 above her toward the hero, 2 a ms; the first straight for 3000 ms, then 0, 400, 800.
                const vector3df origin = balls[0]->m_vStart;
                const vector3df aim = (s.m_vHeroAt - origin).normalize();
                for (int i = 0; i < 13; ++i)
                {
                    SCOPED_TRACE(i);
                    EXPECT_EQ(balls[i]->m_vStart, origin);
                    EXPECT_NEAR(balls[i]->m_vVelocity.getDistanceFrom(aim * 2.0f), 0.0f, 1e-4f);
                    EXPECT_EQ(balls[i]->m_nLifetime, 3000);
                    EXPECT_EQ(balls[i]->m_nStraightTime, i == 0 ? 3000 : (i - 1) / 4 * 400);
                }
                // Side vectors: none for the first, then a, b, -a, -b in each group, a = up and b = (-aim.z, 0,
                // aim.x), both turned 45 degrees about the aim when the draw says so.
                const vector3df a(0.0f, 1.0f, 0.0f), b(-aim.Z, 0.0f, aim.X);
                const vector3df turnedA = CBoss_WitchFly::TurnAbout(a, aim, 0.78539816f);
                const vector3df turnedB = CBoss_WitchFly::TurnAbout(b, aim, 0.78539816f);
                const bool turned = balls[1]->m_vSideVelocity.getDistanceFrom(a) > 1e-3f;
                const vector3df sides[4] = {turned ? turnedA : a, turned ? turnedB : b, turned ? -turnedA : -a,
                                            turned ? -turnedB : -b};
                EXPECT_EQ(balls[0]->m_vSideVelocity, vector3df(0.0f, 0.0f, 0.0f));
                for (int i = 1; i < 13; ++i)
                    EXPECT_NEAR(balls[i]->m_vSideVelocity.getDistanceFrom(sides[(i - 1) % 4]), 0.0f, 1e-4f) << i;
            }
            else
            {
                const auto waves = s.Made<CActor_WeaponGuitarSound>(c.Spawn);
                ASSERT_EQ(static_cast<int>(waves.size()), c.Count);
                CBoss_WitchFly::SWaveShot shots[24];
                const vector3df origin = waves[0]->m_vStart;
                CBoss_WitchFly::WaveCones((s.m_vHeroAt - origin).normalize(), shots);
                for (int i = 0; i < 24; ++i)
                {
                    SCOPED_TRACE(i);
                    EXPECT_EQ(waves[i]->m_vStart, origin);
                    EXPECT_EQ(waves[i]->m_nVariant, 1);
                    EXPECT_EQ(waves[i]->m_nLifetime, 10000);
                    EXPECT_NEAR(waves[i]->m_vVelocity.getDistanceFrom(shots[i].vVelocity), 0.0f, 1e-4f);
                }
            }
            // The origin: 1500 above where she was when the clip ended, within her sway of the first way point.
            EXPECT_LE((c.Variant == 0 ? s.Made<CActor_WeaponBossWitch>(c.Spawn)[0]->m_vStart
                                      : s.Made<CActor_WeaponGuitarSound>(c.Spawn)[0]->m_vStart)
                          .getDistanceFrom(witch_stage::ChainPoint(0) + vector3df(0.0f, 1500.0f, 0.0f)),
                      800.0f + 0.6f * static_cast<float>(clip + 2 * s.FrameMs()));
            // The next cast once the timer, cleared at the cast's start, has run past 3000 ms of patrol.
            const int patrol = Arena::WITCH_CAST_MS / s.FrameMs() + 1;
            s.Steps(patrol - 1);
            EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_PATROL);
            s.Step();
            EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_CAST);
        }
}

TEST(CBoss_WitchFlyTest, VariantOneChargesTheNearNetEveryFrameAndCastsNothing)
{
    CWitchStage s(1);
    CBoss_WitchFly* witch = s.Rewoken();
    ASSERT_NE(witch, nullptr);
    s.Steps(FlightFrames(1));
    ASSERT_EQ(witch->GetState(), CBoss_WitchFly::STATE_PATROL);
    // Her first way point is sqrt(400^2 + 300^2 + 900^2) = 1030 from net A (its place is on the ground, 300 along
    // z): within 3000, and nearer than net B. Charged again every frame, the net holds its bolt to her.
    CActor_EleNet* net = s.Net(Arena::NET_A_ID);
    for (int f = 0; f < 40; ++f)
    {
        s.Step();
        ASSERT_EQ(witch->GetState(), CBoss_WitchFly::STATE_PATROL);
        EXPECT_EQ(witch->m_pFoundNet, net);
        EXPECT_EQ(net->GetState(), CActor_EleNet::STATE_CHARGE);
        EXPECT_EQ(net->m_pCharger, witch);
        // Started again by her update, then one frame of its own (the net comes after her in the list).
        EXPECT_EQ(net->m_nTimer, s.FrameMs());
        EXPECT_EQ(witch->m_nCurAnim, CBoss_WitchFly::CLIP_CAST[1]);
    }
    EXPECT_TRUE(s.Made<CActorBase>(CBoss_WitchFly::LAVA_SPAWN_ID).empty());
    EXPECT_TRUE(s.Made<CActorBase>(CBoss_WitchFly::WAVE_SPAWN_ID).empty());
}

TEST(CBoss_WitchFlyTest, ABlowMakesHerFlinchAndASecondInTheFlinchIsRefused)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CWitchStage s(mode);
        CBoss_WitchFly* witch = s.Rewoken();
        ASSERT_NE(witch, nullptr);
        s.Steps(FlightFrames(mode) + 5);
        ASSERT_EQ(witch->GetState(), CBoss_WitchFly::STATE_PATROL);
        // Her box: x and z +-250, 600 to 1800 above her.
        irr::core::aabbox3df* box = witch->GetBeAttackBox();
        EXPECT_EQ(box->MinEdge, witch->m_vPos + vector3df(-250.0f, 600.0f, -250.0f));
        EXPECT_EQ(box->MaxEdge, witch->m_vPos + vector3df(250.0f, 1800.0f, 250.0f));
        // 30 hit points: a blow of 10 leaves 20 and she flinches (the manager's answer 2: taken and alive).
        EXPECT_EQ(s.Blow(10), 2);
        EXPECT_EQ(witch->PROPERTY_GET(0), 20);
        EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_HURT);
        EXPECT_EQ(witch->m_nCurAnim, CBoss_WitchFly::CLIP_HURT);
        EXPECT_FALSE(witch->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        // Within the flinch the manager passes her by: nothing touched, nothing taken.
        EXPECT_EQ(s.Blow(10), 0);
        EXPECT_EQ(witch->PROPERTY_GET(0), 20);
        // The flinch clip (710 ms) ends in the frame that takes it past 710; the next frame she patrols on.
        const int endFrames = (Arena::CLIP_MS[1] + s.FrameMs() - 1) / s.FrameMs();
        s.Steps(endFrames);
        EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_HURT);
        s.Step();
        EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_PATROL);
        EXPECT_EQ(s.Blow(10), 2);
        EXPECT_EQ(witch->PROPERTY_GET(0), 10);
    }
}

TEST(CBoss_WitchFlyTest, AtNoHitPointsSheIsFlungFromTheHeroAndGoneWithHerDefeatBooked)
{
    CWitchStage s(1);
    CBoss_WitchFly* witch = s.Rewoken();
    ASSERT_NE(witch, nullptr);
    s.Steps(FlightFrames(1) + 5);
    ASSERT_EQ(witch->GetState(), CBoss_WitchFly::STATE_PATROL);
    const int results = s.m_Game.GetStageResult(Arena::STAGE)[2];
    const vector3df from = witch->m_vPos;
    // A killing blow: the enemies' answer 0 (the manager's 1: touched, not taken), hit points 0, flung.
    EXPECT_EQ(s.Blow(1000), 1);
    EXPECT_EQ(witch->PROPERTY_GET(0), 0);
    EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_FLUNG);
    EXPECT_FALSE(witch->IsAttackAble(ATTACKTER_TYPE_COMBAT));
    // The death motion's prepare plays her clip 7 first.
    EXPECT_EQ(witch->m_nCurAnim, 7);
    // She goes away from the hero (who stands on the far side along -z), falls from over the ground to rest on it
    // and is gone.
    const int frames = s.StepsUntil(CBoss_WitchFly::STATE_GONE, 2000);
    ASSERT_GT(frames, 0);
    const vector3df away = witch->m_vPos - from;
    const vector3df heroToHer = from - s.m_vHeroAt;
    EXPECT_GT(away.X * heroToHer.X + away.Z * heroToHer.Z, 0.0f);
    EXPECT_GT(from.Y, static_cast<float>(Arena::GROUND_Y));
    EXPECT_LT(witch->m_vPos.Y, from.Y);
    EXPECT_EQ(witch->m_vPos.Y, static_cast<float>(Arena::GROUND_Y));
    EXPECT_FALSE(witch->IsActivate());
    EXPECT_EQ(witch->m_pPhysicsGeom, nullptr);
    EXPECT_EQ(s.m_Game.GetStageResult(Arena::STAGE)[2], results + 1);
    // Her defeat's event runs the script that ends the stage into the final boss's: the deferred stage change.
    const CGameObject_Application* app = s.m_AI.GetGameObjectManager()->GetApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->m_bLevelEndScene, 1);
    EXPECT_EQ(app->m_nLevelEndStage, Arena::NEXT_STAGE);
}

TEST(CBoss_WitchFlyTest, HerRecordKeepsHitPointsAndPlaceAndALoadWaitsForTheScript)
{
    CWitchStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CBoss_WitchFly* witch = s.Witch();
    ASSERT_NE(witch, nullptr);
    s.Steps(30);
    int size = -1;
    witch->Save(nullptr, &size);
    EXPECT_EQ(size, 20);
    CBoss_WitchFly::SRecord saved = {};
    witch->Save(&saved, &size);
    EXPECT_EQ(saved.nHp, Arena::WITCH_HP);
    EXPECT_EQ(saved.nReserved, 0);
    EXPECT_EQ(vector3df(saved.aPos[0], saved.aPos[1], saved.aPos[2]), witch->m_vPos);
    const vector3df there = witch->m_vPos;

    // Later, hurt and elsewhere: the load takes her back, waiting, hidden until the camera clip shows her.
    s.Steps(100);
    EXPECT_EQ(s.Blow(5), 2);
    size = -1;
    witch->Load(nullptr, &size);
    EXPECT_EQ(size, 20);
    EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_HURT); // a null buffer only reports the size
    witch->Load(&saved, &size);
    EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_WAIT);
    EXPECT_EQ(witch->PROPERTY_GET(0), Arena::WITCH_HP);
    EXPECT_EQ(witch->m_vPos, there);
    EXPECT_FALSE(witch->m_bVisible);
    EXPECT_TRUE(witch->IsActivate());
    s.Step();
    EXPECT_TRUE(witch->m_bVisible);
    EXPECT_EQ(witch->m_vPos, there);
    // Woken again she starts over from the start point taken at her set-up.
    witch->METHOD_ACTIVATE(1);
    s.Step();
    const vector3df along = (witch_stage::ChainPoint(0) - witch_stage::WitchStart()).normalize();
    EXPECT_NEAR(witch->m_vPos.getDistanceFrom(witch_stage::WitchStart() + along * 18.0f), 0.0f, 0.01f);

    // Bad records: no hit points leaves her out of play; a place that is no number keeps hers (one log line).
    struct SCase
    {
        int Hp;
        float X;
        bool Active;
        bool Moved;
        int Lines;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const SCase cases[] = {{25, 100.0f, true, true, 0}, {25, nan, true, false, 1}, {25, inf, true, false, 1},
                           {0, 100.0f, false, false, 0}, {-7, 100.0f, false, false, 0}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Hp * 1000 + c.Lines);
        witch->SetActive(true);
        witch->m_vPos = there;
        CBoss_WitchFly::SRecord record = {c.Hp, 0, {c.X, 1500.0f, 200.0f}};
        witch_stage::CWarnings warnings;
        witch->Load(&record, &size);
        EXPECT_EQ(warnings.Count("no number"), c.Lines);
        EXPECT_EQ(witch->IsActivate(), c.Active);
        EXPECT_EQ(witch->PROPERTY_GET(0), c.Hp > 0 ? c.Hp : 0);
        EXPECT_EQ(witch->m_vPos, c.Moved ? vector3df(100.0f, 1500.0f, 200.0f) : there);
        EXPECT_FALSE(witch->m_bVisible);
    }
    // Back in play from a record after she was gone: her cylinder is made again.
    witch->EnterState(CBoss_WitchFly::STATE_GONE);
    EXPECT_EQ(witch->m_pPhysicsGeom, nullptr);
    CBoss_WitchFly::SRecord back = {12, 0, {0.0f, 1500.0f, 0.0f}};
    witch->Load(&back, &size);
    EXPECT_TRUE(witch->IsActivate());
    ASSERT_NE(witch->m_pPhysicsGeom, nullptr);
}

TEST(CBoss_WitchFlyTest, ASpeedNotAboveZeroKeepsHerInHerFlightAndAMissingWayPointSendsHerNowhere)
{
    CWitchStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CBoss_WitchFly* witch = s.Witch();
    ASSERT_NE(witch, nullptr);
    struct SCase
    {
        int Speed;
        int Lines;
    };
    const SCase cases[] = {{0, 1}, {-40, 1}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Speed);
        witch->PROPERTY_SET(6, c.Speed);
        witch->m_vPos = witch_stage::WitchStart();
        witch_stage::CWarnings warnings;
        witch->Init();
        EXPECT_EQ(warnings.Count("speed not above 0"), c.Lines);
        s.Rewake(witch);
        s.Steps(200);
        EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_FLY_TO);
        EXPECT_EQ(witch->m_vPos, witch_stage::WitchStart());
    }
    // A way point that is not there: one log line, she flies to where she stands, has no chain to patrol and flies
    // up and away at once.
    witch->PROPERTY_SET(6, Arena::WITCH_SPEED);
    witch->m_nWayPoint1 = 999;
    witch_stage::CWarnings warnings;
    witch->Init();
    EXPECT_EQ(warnings.Count("way point is missing"), 1);
    EXPECT_EQ(witch->m_vFlightTarget, witch->m_vPos);
    s.Rewake(witch);
    s.Step();
    EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_PATROL);
    s.Step();
    EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_FLY_AWAY);
    EXPECT_EQ(witch->m_vPos, witch_stage::WitchStart());
}

TEST(CBoss_WitchFlyTest, AFullActorTableSkipsTheBallsAndWavesItCannotMake)
{
    struct SCase
    {
        int Variant;
        int Spawn;
        int Cast;
    };
    const SCase cases[] = {{0, CBoss_WitchFly::LAVA_SPAWN_ID, 13}, {2, CBoss_WitchFly::WAVE_SPAWN_ID, 24}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Variant);
        CWitchStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        CBoss_WitchFly* witch = s.Witch();
        ASSERT_NE(witch, nullptr);
        witch->PROPERTY_SET(8, c.Variant);
        witch->Init();
        // Room for five: the first five are made, the rest skipped with the caster's line each.
        s.FillActorTable(5);
        witch_stage::CWarnings warnings;
        witch->EmitterWeapon();
        EXPECT_EQ(warnings.Count("no actor made for spawn id"), c.Cast - 5);
        EXPECT_EQ(s.Actors()->m_nActorCount, CActorsManager::MAX_ACTORS);
        if (c.Variant == 2)
        {
            const auto waves = s.Made<CActor_WeaponGuitarSound>(c.Spawn);
            ASSERT_EQ(waves.size(), 5u);
            for (CActor_WeaponGuitarSound* wave : waves)
                EXPECT_EQ(wave->m_nLifetime, 10000);
        }
        else
            EXPECT_EQ(s.Made<CActor_WeaponBossWitch>(c.Spawn).size(), 5u);
        s.Step();
    }
}

TEST(CBoss_WitchFlyTest, HerCastIsHeardAndSoAreHerFlinchAndHerFall)
{
    CWitchStage s(1);
    prop_test::SPropSounds sounds;
    ASSERT_TRUE(sounds.Vaz->IsInitialized());
    CBoss_WitchFly* witch = s.m_bLoaded ? s.Witch() : nullptr;
    ASSERT_NE(witch, nullptr);
    witch->PROPERTY_SET(8, 0);
    witch->Init();
    s.Rewake(witch);
    s.Steps(FlightFrames(1));
    EXPECT_FALSE(sounds.Vaz->IsSoundPlaying(CBoss_WitchFly::SOUND_CAST));
    s.Step();
    ASSERT_EQ(witch->GetState(), CBoss_WitchFly::STATE_CAST);
    EXPECT_TRUE(sounds.Vaz->IsSoundPlaying(CBoss_WitchFly::SOUND_CAST));
    EXPECT_FALSE(sounds.Vaz->IsSoundPlaying(CBoss_WitchFly::SOUND_INJURE));
    EXPECT_EQ(s.Blow(10), 2);
    EXPECT_TRUE(sounds.Vaz->IsSoundPlaying(CBoss_WitchFly::SOUND_INJURE));
    sounds.Vaz->StopSound(CBoss_WitchFly::SOUND_INJURE, false, 0.0f);
    s.Steps(30);
    EXPECT_EQ(s.Blow(1000), 1);
    EXPECT_EQ(witch->GetState(), CBoss_WitchFly::STATE_FLUNG);
    EXPECT_TRUE(sounds.Vaz->IsSoundPlaying(CBoss_WitchFly::SOUND_INJURE));
}

} // namespace
