// The floating boards, their spawner and the raft on the content-built float stage: the buoyancy record and the drift
// (the way-point motion with the bob added), the hip-attack push only while settled, the water waves, the sinking and
// the revived sunk board, the spawner's kind draw, the raft's paddle zone, its push, sinking when blocked and its
// methods; the real hero carried bit for bit in both frame modes; the status blocks.
#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/props/PropLevel.h"

#include "game/actors/ai/CActor_AIBuoyanceSystem.h"
#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/common/CRandom.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_PlatformFloat.h"
#include "game/props/CActor_PlatformFloatEmitter.h"
#include "game/props/CActor_PlatformRaft.h"
#include "tools/content/CDemoFloats.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using content::CDemoFloats;
using irr::core::vector3df;

//! The shared generator's next draw from 0 to b, from its current state.
int NextFloatDraw(int b)
{
    prop_test::SDraws d;
    d.X = CRandom::GetRandom()->GetState();
    return d.Next(0, b);
}

CActor_AIBuoyanceSystem& Buoyancy(IActor_AI* ai)
{
    return *static_cast<CActor_AIBuoyanceSystem*>(ai);
}

//! The bob's height at elapsed ms from a start phase: 60 sin(2 pi ((t + phase) mod 3000) / 3000).
double Bob(int t, int phase)
{
    return 60.0 * std::sin(((t + phase) % 3000) * 2.0 * 3.14159265358979323846 / 3000.0);
}

struct SFloatStage
{
    explicit SFloatStage(int mode = 1) : s(CDemoFloats::STAGE, mode)
    {
        EXPECT_TRUE(s.m_bLoaded);
        board = dynamic_cast<CActor_PlatformFloat*>(s.Actor(CDemoFloats::BOARD_ID));
        wide = dynamic_cast<CActor_PlatformFloat*>(s.Actor(CDemoFloats::WIDE_BOARD_ID));
        emitter = dynamic_cast<CActor_PlatformFloatEmitter*>(s.Actor(CDemoFloats::EMITTER_ID));
        raft = dynamic_cast<CActor_PlatformRaft*>(s.Actor(CDemoFloats::RAFT_ID));
    }
    bool Ok() const { return s.m_bLoaded && board && wide && emitter && raft; }
    //! One update of a prop alone, at the stage's frame time.
    void Step(CActorBase* a)
    {
        a->m_fFrameTime = static_cast<float>(s.FrameMs());
        a->Update();
    }
    //! The hero stands still on a prop, recorded as its passenger.
    void Stand(CActorBase* on, const vector3df& offset)
    {
        s.hero->m_vPos = s.hero->m_vPrevPos = on->m_vPos + offset;
        s.hero->m_pStandActor = on;
        s.hero->m_nState = HERO_STATE_WAIT;
        s.hero->m_nSubState = 0;
    }
    enemy_play::CEnemyPlayStage s;
    CActor_PlatformFloat* board = nullptr;
    CActor_PlatformFloat* wide = nullptr;
    CActor_PlatformFloatEmitter* emitter = nullptr;
    CActor_PlatformRaft* raft = nullptr;
};

TEST(CFloatPropsTest, ABoardWaitsOnItsFirstWayPointAndDriftsWithTheBobAddedFromTheBuoyancyRecord)
{
    SFloatStage f;
    ASSERT_TRUE(f.Ok());
    const vector3df origin(-600, 200, -1200);
    EXPECT_EQ(f.board->m_vOrigin, origin);
    EXPECT_EQ(f.board->m_vPos, origin);
    EXPECT_EQ(f.board->m_nEndMode, 1);
    EXPECT_EQ(f.board->m_nSpeed, 150);
    EXPECT_EQ(f.board->m_eState, CActor_PlatformFloat::STATE_WAIT);
    EXPECT_EQ(f.board->m_bNoCameraClip, 1);
    // Waiting, nothing moves.
    f.Step(f.board);
    EXPECT_EQ(f.board->m_vPos, origin);

    f.Stand(f.board, vector3df(0, 40, 0));
    const int phase = NextFloatDraw(3000);
    f.Step(f.board); // boards: the drift starts
    ASSERT_EQ(f.board->m_eState, CActor_PlatformFloat::STATE_DRIFT);
    const SAIBuoyanceParam& p = Buoyancy(f.board->m_pBuoyancy).m_Param;
    EXPECT_EQ(p.vRest, origin);
    EXPECT_EQ(p.vDriftDirection, vector3df(0, 0, 1));
    EXPECT_EQ(p.fDriftSpeed, 0.0f);
    EXPECT_EQ(p.fWaveAmplitude, 60.0f);
    EXPECT_EQ(p.nWavePhase, phase);
    EXPECT_EQ(p.nWavePeriod, 3000);
    EXPECT_EQ(p.vWaveDirection, vector3df(0, 1, 0));

    // Position = trace - origin + buoyancy: the trace's place along the chain (x -600, y 200) with the bob on top
    // (the buoyancy rests at the origin and does not drift).
    float z = -1200.0f;
    for (int n = 1; n <= 20; ++n)
    {
        f.Step(f.board);
        const int t = 30 * n;
        SAIDecidedTraceMoveState trace;
        f.board->m_pTraceAI->GetAIStateData(&trace);
        EXPECT_NEAR(f.board->m_vPos.X, -600.0f, 0.01f);
        EXPECT_EQ(f.board->m_vPos.Z, trace.vPos.Z) << n;
        EXPECT_GT(f.board->m_vPos.Z, z) << n;
        z = f.board->m_vPos.Z;
        EXPECT_NEAR(f.board->m_vPos.Y, 200.0 + Bob(t, phase), 0.01) << n;
    }
    // The box follows at its place, turned with the facing.
    ASSERT_NE(f.board->m_pPhysicsGeom, nullptr);
    EXPECT_EQ(f.board->m_pPhysicsGeom->m_vPosition, f.board->m_vPos);
}

TEST(CFloatPropsTest, AHipAttackPushesASettledBoardDownAndASecondOneWhileItMovesDoesNothing)
{
    SFloatStage f;
    ASSERT_TRUE(f.Ok());
    f.Stand(f.board, vector3df(0, 40, 0));
    f.Step(f.board);
    f.Step(f.board);
    CActor_AIBuoyanceSystem& b = Buoyancy(f.board->m_pBuoyancy);
    ASSERT_TRUE(b.IsSettled());
    // A hip attack that has not landed (sub-state 1) pushes nothing.
    f.s.hero->m_nState = HERO_STATE_HIPATTACK;
    f.s.hero->m_nSubState = 1;
    f.Step(f.board);
    EXPECT_TRUE(b.IsSettled());
    // Landed: the push {(0, -1, 0), 12} waits for the next update.
    f.s.hero->m_nSubState = 2;
    f.Step(f.board);
    EXPECT_TRUE(b.m_bPushArrived);
    EXPECT_EQ(b.m_Push.vDirection, vector3df(0, -1, 0));
    EXPECT_EQ(b.m_Push.nPower, 12);
    // It dips (speed 12 / 10 x 0.8 downwards) and is no longer settled: the second hip attack does nothing.
    f.Step(f.board);
    EXPECT_EQ(b.m_nState, CActor_AIBuoyanceSystem::STATE_SINK);
    EXPECT_FALSE(b.m_bPushArrived);
    f.Step(f.board);
    EXPECT_FALSE(b.m_bPushArrived);
    EXPECT_EQ(b.m_nState, CActor_AIBuoyanceSystem::STATE_SINK);
}

TEST(CFloatPropsTest, WaterWavesRiseEverySecondBehindTheBoardOnlyWhileTheHeroIsNear)
{
    SFloatStage f;
    ASSERT_TRUE(f.Ok());
    f.Stand(f.board, vector3df(0, 40, 0));
    f.Step(f.board);
    // 34 updates of 30 ms: 1020 ms, one wave and 20 ms over.
    for (int n = 0; n < 33; ++n)
        f.Step(f.board);
    EXPECT_EQ(f.board->m_nWaveTime, 990);
    f.Step(f.board);
    EXPECT_EQ(f.board->m_nWaveTime, 20);
    // The hero 4000 away or more: no waves, the count back to 0.
    f.s.hero->m_pStandActor = nullptr;
    f.s.hero->m_vPos = f.board->m_vPos + vector3df(4000, 0, 0);
    f.Step(f.board);
    EXPECT_EQ(f.board->m_nWaveTime, 0);
    f.s.hero->m_vPos = f.board->m_vPos + vector3df(3990, 0, 0);
    f.Step(f.board);
    EXPECT_EQ(f.board->m_nWaveTime, 30);
}

TEST(CFloatPropsTest, ABoardAtTheEndOfItsWaySinksTwoHundredAnUpdateForTenUpdatesAndIsGoneThenARestoreRevivesIt)
{
    SFloatStage f;
    ASSERT_TRUE(f.Ok());
    CActor_PlatformFloat* w = f.wide;
    EXPECT_EQ(w->m_nEndMode, 0);
    // The wide board's box lies 100 further east.
    ASSERT_NE(w->m_pPhysicsGeom, nullptr);
    EXPECT_EQ(w->m_pPhysicsGeom->m_vPosition, w->m_vPos + vector3df(100, 0, 0));
    f.Stand(w, vector3df(0, 40, 0));
    // 1800 at 0.3 a ms: 6000 ms, 200 updates, then the trace reports its end.
    int n = 0;
    while (w->m_eState != CActor_PlatformFloat::STATE_SINK && n < 400)
    {
        f.Step(w);
        ++n;
    }
    ASSERT_EQ(w->m_eState, CActor_PlatformFloat::STATE_SINK);
    EXPECT_NEAR(n, 201, 3);
    f.s.hero->m_pStandActor = nullptr;
    const float y = w->m_vPos.Y;
    for (int k = 1; k <= 9; ++k)
    {
        f.Step(w);
        EXPECT_EQ(w->m_vPos.Y, y - 200.0f * k);
        EXPECT_EQ(w->m_eState, CActor_PlatformFloat::STATE_SINK);
    }
    f.Step(w);
    EXPECT_EQ(w->m_vPos.Y, y - 2000.0f);
    EXPECT_EQ(w->m_eState, CActor_PlatformFloat::STATE_GONE);
    EXPECT_EQ(w->m_nSinkCount, 0);
    EXPECT_FALSE(w->IsActivate());
    EXPECT_FALSE(w->IsVisiable());
    EXPECT_EQ(w->m_pPhysicsGeom, nullptr);
    ASSERT_NE(w->m_pSceneNode, nullptr);
    EXPECT_EQ(w->m_pSceneNode->getParent(), nullptr);

    // The script's restore: back at its origin with its box and node, waiting; its next updates move a live box.
    w->METHOD_ACTIVATE(1);
    EXPECT_EQ(w->m_eState, CActor_PlatformFloat::STATE_WAIT);
    EXPECT_EQ(w->m_vPos, vector3df(600, 200, -1200));
    EXPECT_TRUE(w->IsActivate());
    EXPECT_TRUE(w->IsVisiable());
    EXPECT_EQ(w->m_pPassenger, nullptr);
    ASSERT_NE(w->m_pPhysicsGeom, nullptr);
    EXPECT_EQ(w->m_pSceneNode->getParent(), CIrrDevice::GetSceneManager()->getRootSceneNode());
    f.Step(w);
    EXPECT_EQ(w->m_pPhysicsGeom->m_vPosition, vector3df(700, 200, -1200));
    // And it drifts and sinks again.
    f.Stand(w, vector3df(0, 40, 0));
    f.Step(w);
    EXPECT_EQ(w->m_eState, CActor_PlatformFloat::STATE_DRIFT);
    // METHOD_ACTIVATE(0) does nothing to a board.
    w->METHOD_ACTIVATE(0);
    EXPECT_EQ(w->m_eState, CActor_PlatformFloat::STATE_DRIFT);
}

TEST(CFloatPropsTest, ABoardThatFloatsOnAtItsEndOnlyBobs)
{
    SFloatStage f;
    ASSERT_TRUE(f.Ok());
    f.board->EnterState(CActor_PlatformFloat::STATE_DRIFT);
    f.board->m_vPos = vector3df(-600, 200, 1200);
    f.board->m_vPrevPos = f.board->m_vPos;
    const int phase = NextFloatDraw(3000);
    f.board->EnterState(CActor_PlatformFloat::STATE_FLOAT);
    for (int n = 1; n <= 5; ++n)
    {
        f.Step(f.board);
        EXPECT_EQ(f.board->m_vPos.X, -600.0f);
        EXPECT_EQ(f.board->m_vPos.Z, 1200.0f);
        EXPECT_NEAR(f.board->m_vPos.Y, 200.0 + Bob(30 * n, phase), 0.01);
    }
}

TEST(CFloatPropsTest, TheSpawnerDrawsTheKindOfBoardAndSetsItOnItsWayEveryInterval)
{
    SFloatStage f;
    ASSERT_TRUE(f.Ok());
    CActor_PlatformFloatEmitter* e = f.emitter;
    EXPECT_EQ(e->m_nInterval, 3000);
    // The entry started it.
    EXPECT_EQ(e->m_eState, CActor_PlatformFloatEmitter::STATE_RUNNING);
    // Property 1: 1 always the wide board, 2 by the draw (above 49: wide), anything else the narrow one.
    const struct
    {
        int Kind;
        int Expected; // -1: by the draw
    } cases[] = {{1, 140}, {0, 139}, {3, 139}, {2, -1}, {2, -1}, {2, -1}, {2, -1}};
    for (const auto& c : cases)
    {
        e->m_pProperty[1] = c.Kind;
        const int expected = c.Expected >= 0 ? c.Expected : (NextFloatDraw(100) > 49 ? 140 : 139);
        EXPECT_EQ(e->DrawBoardType(), expected) << c.Kind;
    }
    e->m_pProperty[1] = 2;
    e->METHOD_ACTIVATE(0);
    EXPECT_EQ(e->m_eState, CActor_PlatformFloatEmitter::STATE_STOPPED);
    CActorsManager* actors = f.s.m_AI.GetActorsManager();
    const int before = actors->m_nActorCount;
    f.Step(e);
    EXPECT_EQ(actors->m_nActorCount, before);
    // Started with the timer full: a board in the next update.
    e->METHOD_ACTIVATE(1);
    EXPECT_EQ(e->m_nTimer, 3000);
    const int type = NextFloatDraw(100) > 49 ? 140 : 139;
    f.Step(e);
    ASSERT_EQ(actors->m_nActorCount, before + 1);
    auto* spawned = dynamic_cast<CActor_PlatformFloat*>(actors->m_ppActors[actors->m_nActorCount - 1]);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->m_nType, type);
    EXPECT_EQ(spawned->m_eState, CActor_PlatformFloat::STATE_DRIFT);
    EXPECT_EQ(spawned->m_vOrigin, vector3df(1500, 200, -1500));
    EXPECT_EQ(spawned->m_nSpeed, 150);
    EXPECT_EQ(spawned->m_nEndMode, 0);
    EXPECT_EQ(spawned->m_bNoCameraClip, 1);
    EXPECT_TRUE(spawned->IsActivate());
    EXPECT_NE(spawned->m_pPhysicsGeom, nullptr);
    // The timer counts the frame time up to the interval again: 100 updates of 30 ms, then a board.
    EXPECT_EQ(e->m_nTimer, 0);
    for (int n = 0; n < 100; ++n)
        f.Step(e);
    EXPECT_EQ(e->m_nTimer, 3000);
    EXPECT_EQ(actors->m_nActorCount, before + 1);
    f.Step(e);
    EXPECT_EQ(actors->m_nActorCount, before + 2);
}

TEST(CFloatPropsTest, TheRaftAsksItsPassengerToPaddleOnlyBeyondAThirdOfItsWidthFromTheAxisOnItsFrontHalf)
{
    SFloatStage f;
    ASSERT_TRUE(f.Ok());
    CActor_PlatformRaft* r = f.raft;
    EXPECT_EQ(r->m_vOrigin, vector3df(-1400, 200, -400));
    EXPECT_EQ(r->m_vForward, vector3df(0, 0, 1));
    EXPECT_EQ(r->m_vFloatAxis, vector3df(0, 0, 1));
    EXPECT_EQ(r->m_fPushStep, 15.0f);
    EXPECT_EQ(r->m_fDriftSpeed, 0.3f);
    EXPECT_EQ(CActor_PlatformRaft::GetSize(), vector3df(400, 80, 800));
    EXPECT_EQ(r->IsPassengerNeededThrash(), false); // no passenger
    r->m_pPassenger = f.s.hero;
    // Side (-1, 0, 0) for the axis (0, 0, 1); the sign 1 for a hero on the +x side.
    const struct
    {
        float X, Z;
        bool Paddle;
        int Sign;
    } cases[] = {{200, 100, true, 1},  {-200, 100, true, 0}, {134, 1, true, 1},   {133, 300, false, -1},
                 {200, -100, false, -1}, {200, 0, false, -1}, {0, 700, false, -1}, {-390, 790, true, 0}};
    for (const auto& c : cases)
    {
        r->m_bPushSign = 7;
        f.s.hero->m_vPos = r->m_vPos + vector3df(c.X, 40, c.Z);
        EXPECT_EQ(r->IsPassengerNeededThrash(), c.Paddle) << c.X << " " << c.Z;
        if (c.Paddle)
        {
            EXPECT_EQ(r->m_vSide, vector3df(-1, 0, 0));
            EXPECT_EQ(r->m_bPushSign, c.Sign);
        }
        else
            EXPECT_EQ(r->m_bPushSign, 7);
    }
}

TEST(CFloatPropsTest, TheRaftDriftsUntilBoardedThenItsPassengerIsToldToPaddleAndEachStrokePushesTheWholeStep)
{
    SFloatStage f;
    ASSERT_TRUE(f.Ok());
    CActor_PlatformRaft* r = f.raft;
    const int phase = NextFloatDraw(3000);
    r->EnterState(CActor_PlatformRaft::STATE_REST);
    // At rest it drifts 0.3 a ms along its axis, bobbing.
    for (int n = 1; n <= 3; ++n)
    {
        f.Step(r);
        EXPECT_NEAR(r->m_vPos.Z, -400.0 + 0.3 * 30 * n, 0.001);
        EXPECT_NEAR(r->m_vPos.Y, 200.0 + Bob(30 * n, phase), 0.01);
    }
    EXPECT_EQ(r->m_eState, CActor_PlatformRaft::STATE_REST);
    // Boarded on its front right: carrying, drift 0, and he is told to paddle from the +x side.
    f.Stand(r, vector3df(250, 40, 300));
    f.Step(r);
    ASSERT_EQ(r->m_eState, CActor_PlatformRaft::STATE_CARRY);
    EXPECT_EQ(Buoyancy(r->m_pBuoyancy).m_Param.fDriftSpeed, 0.0f);
    f.Step(r);
    EXPECT_EQ(f.s.hero->m_bThrash, 1);
    EXPECT_EQ(f.s.hero->m_bThrashLeft, 1);
    EXPECT_EQ(r->m_bPushSign, 1);
    // A stroke: the whole 15 along the side (-1, 0, 0) with the sign 1, added to the push offset.
    const vector3df before = r->m_vPos;
    r->PlatformBeThrash(true, 0.0f);
    EXPECT_EQ(r->m_vPushOffset, vector3df(-15, 0, 0));
    f.Step(r);
    EXPECT_NEAR(r->m_vPos.X, before.X - 15.0f, 0.001f);
    EXPECT_EQ(r->m_eState, CActor_PlatformRaft::STATE_CARRY);
    // Moving to the axis: no paddling asked.
    f.s.hero->m_vPos = r->m_vPos + vector3df(20, 40, 300);
    f.Step(r);
    EXPECT_EQ(f.s.hero->m_bThrash, 0);
    EXPECT_EQ(f.s.hero->m_bThrashPrev, 1);
    // Off the raft: told to stop, no passenger.
    f.Stand(r, vector3df(250, 40, 300));
    f.Step(r);
    EXPECT_EQ(f.s.hero->m_bThrash, 1);
    f.s.hero->m_pStandActor = nullptr;
    f.Step(r);
    EXPECT_EQ(r->m_pPassenger, nullptr);
    EXPECT_EQ(f.s.hero->m_bThrash, 0);
}

TEST(CFloatPropsTest, ARaftBlockedByABoxSinksWhereItWasStoppedAndTheMethodsStopAndRestoreIt)
{
    SFloatStage f;
    ASSERT_TRUE(f.Ok());
    CActor_PlatformRaft* r = f.raft;
    f.Stand(r, vector3df(250, 40, 300));
    f.Step(r);
    ASSERT_EQ(r->m_eState, CActor_PlatformRaft::STATE_CARRY);
    // Stopped by script: it keeps its place and the hero is told to stop paddling; it only bobs.
    r->METHOD_ACTIVATE(0);
    EXPECT_EQ(r->m_eState, CActor_PlatformRaft::STATE_STOPPED);
    EXPECT_EQ(r->m_vStopPosition, r->m_vPos);
    EXPECT_EQ(f.s.hero->m_bThrash, 0);
    const vector3df stopped = r->m_vPos;
    f.Step(r);
    EXPECT_EQ(r->m_vPos.X, stopped.X);
    EXPECT_EQ(r->m_vPos.Z, stopped.Z);

    // Restored: at its origin, axis forward, no push, bobbing at rest.
    r->m_vPushOffset = vector3df(5, 0, 5);
    r->METHOD_ACTIVATE(1);
    EXPECT_EQ(r->m_eState, CActor_PlatformRaft::STATE_REST);
    EXPECT_EQ(r->m_vPos, vector3df(-1400, 200, -400));
    EXPECT_EQ(r->m_vPrevPos, r->m_vPos);
    EXPECT_EQ(r->m_vPushOffset, vector3df());
    EXPECT_EQ(r->m_vFloatAxis, vector3df(0, 0, 1));

    // Pushed 600 east into the narrow board's box (its west edge 375 east of the raft): the move is cut short there and it sinks.
    f.Stand(r, vector3df(250, 40, 300));
    f.Step(r);
    ASSERT_EQ(r->m_eState, CActor_PlatformRaft::STATE_CARRY);
    // The board's box (half height 40) round the height the move is tested at, 40 over the raft.
    f.board->m_vPos = vector3df(r->m_vPos.X + 800, r->m_vPos.Y + 40, r->m_vPos.Z);
    f.board->UpdateRotateAndPosition();
    r->m_vPushOffset = vector3df(600, 0, 0);
    f.Step(r);
    ASSERT_EQ(r->m_eState, CActor_PlatformRaft::STATE_SINK);
    // Stopped at the box's edge (less the collision world's push-out), short of the 600 tried.
    EXPECT_LT(r->m_vPos.X, -1400.0f + 376.0f);
    EXPECT_GT(r->m_vPos.X, -1400.0f + 300.0f);
    const float y = r->m_vPos.Y;
    for (int k = 1; k <= 10; ++k)
    {
        f.Step(r);
        EXPECT_EQ(r->m_vPos.Y, y - 200.0f * k);
    }
    EXPECT_EQ(r->m_eState, CActor_PlatformRaft::STATE_GONE);
    EXPECT_FALSE(r->IsActivate());
    EXPECT_FALSE(r->IsVisiable());
    r->METHOD_ACTIVATE(1);
    EXPECT_TRUE(r->IsActivate());
    EXPECT_TRUE(r->IsVisiable());
    EXPECT_EQ(r->m_eState, CActor_PlatformRaft::STATE_REST);
}

TEST(CFloatPropsTest, AStrokeAgainstABoxStillAddsTheWholeStepAndAStrokeThatCannotMoveSinksTheRaft)
{
    SFloatStage f;
    ASSERT_TRUE(f.Ok());
    CActor_PlatformRaft* r = f.raft;
    f.Stand(r, vector3df(250, 40, 300));
    f.Step(r);
    f.Step(r);
    ASSERT_EQ(r->m_bPushSign, 1);
    // A box 375 west of the raft's place: a stroke of 600 westwards is cut short there, yet the whole step counts.
    f.board->m_vPos = vector3df(r->m_vPos.X - 800, r->m_vPos.Y + 40, r->m_vPos.Z);
    f.board->UpdateRotateAndPosition();
    r->m_fPushStep = 600.0f;
    r->PlatformBeThrash(false, 0.0f);
    EXPECT_EQ(r->m_vPushOffset, vector3df(-600, 0, 0));
    EXPECT_EQ(r->m_eState, CActor_PlatformRaft::STATE_CARRY);
    // A stroke of 0 moves nothing: stuck, it sinks.
    r->m_fPushStep = 0.0f;
    r->PlatformBeThrash(false, 0.0f);
    EXPECT_EQ(r->m_eState, CActor_PlatformRaft::STATE_SINK);
    EXPECT_EQ(r->m_vPushOffset, vector3df(-600, 0, 0));
}

TEST(CFloatPropsTest, EveryFloatClassReportsOneBlockSizeAndARoundTripKeepsItsState)
{
    SFloatStage f;
    ASSERT_TRUE(f.Ok());
    for (CActorBase* a : {static_cast<CActorBase*>(f.board), static_cast<CActorBase*>(f.wide),
                          static_cast<CActorBase*>(f.emitter), static_cast<CActorBase*>(f.raft)})
    {
        int asked = -1, saved = -1, loaded = -1;
        unsigned char buffer[64] = {};
        a->Save(nullptr, &asked);
        a->Save(buffer, &saved);
        const vector3df at = a->m_vPos;
        a->Load(buffer, &loaded);
        EXPECT_EQ(asked, saved);
        EXPECT_EQ(saved, loaded);
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(a->m_vPos, at);
    }
}

struct SFloatRide
{
    std::vector<vector3df> Hero, Board;
    int CarriedSteps = 0;
};

//! The real hero dropped onto the narrow board, riding it for ms of play.
SFloatRide RideBoard(int mode, int ms)
{
    SFloatRide ride;
    SFloatStage f(mode);
    EXPECT_TRUE(f.Ok());
    if (!f.Ok())
        return ride;
    CActor_PlatformFloat* b = f.board;
    f.s.PlaceHero(b->m_vPos + vector3df(0, 150, 0), b->m_vPos + vector3df(0, 150, 1000));
    for (int n = 0; n < ms / f.s.FrameMs(); ++n)
    {
        const vector3df board = b->m_vPos, hero = f.s.hero->m_vPos;
        const bool riding = b->m_pPassenger == f.s.hero && b->m_eState == CActor_PlatformFloat::STATE_DRIFT;
        f.s.Frame();
        ride.Hero.push_back(f.s.hero->m_vPos);
        ride.Board.push_back(b->m_vPos);
        if (!riding || f.s.hero->m_nState != HERO_STATE_WAIT)
            continue;
        ++ride.CarriedSteps;
        const vector3df moved = b->m_vPos - board;
        // Northwards along the chain.
        EXPECT_GT(moved.Z, 0.0f) << n;
        EXPECT_EQ(f.s.hero->m_vPos.X - hero.X, moved.X) << n;
        EXPECT_EQ(f.s.hero->m_vPos.Z - hero.Z, moved.Z) << n;
        EXPECT_EQ(f.s.hero->m_pStandActor, b);
    }
    return ride;
}

TEST(CFloatPropsTest, TheRealHeroRidesTheBoardStepForStepInBothFrameModesAndASecondRideRepeatsIt)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        const SFloatRide first = RideBoard(mode, 4000);
        EXPECT_GT(first.CarriedSteps, 3000 / (mode == 1 ? 30 : 60));
        const SFloatRide second = RideBoard(mode, 4000);
        ASSERT_EQ(first.Hero.size(), second.Hero.size());
        for (size_t i = 0; i < first.Hero.size(); ++i)
        {
            ASSERT_EQ(first.Hero[i], second.Hero[i]) << i;
            ASSERT_EQ(first.Board[i], second.Board[i]) << i;
        }
    }
}

} // namespace
