// The falling stones and their emitter on the content-built stage, in both frame modes: the emitter's release times
// while seen and its pause out of view, a stone's fall, shadow, landing and crumble, the bottomless fall, the stone
// over no ground, its hits falling and landing, and the emitter's switch.
#include "tests/game/props/FallingStage.h"

#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/tables/FallTables.h"
#include "game/sfx/CSfxJumpSmokeParticle.h"

#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using content::CDemoFalling;
using falling_test::CHeroSwap;
using falling_test::CHitRecorder;
using falling_test::Place;
using falling_test::SFallingStage;
using irr::core::vector3df;

//! The stones released in the last frame from a start (their fall has run one frame).
int FreshStones(const SFallingStage& s, const vector3df& start)
{
    int fresh = 0;
    for (CActor_DropStone* stone : s.StonesFrom(start))
        fresh += stone->m_nState == CActor_DropStone::STATE_FALLING && stone->m_pFallAI &&
                         stone->m_pFallAI->m_nElapsed == s.FrameMs()
                     ? 1
                     : 0;
    return fresh;
}

//! A stone of the actor manager's made at a point, falling (bottomless when asked).
CActor_DropStone* DropAt(SFallingStage& s, const vector3df& at, bool bottomless)
{
    CActor_DropStone* stone = CActor_DropStone::CreateTempDropStone(&s.m_AI);
    if (stone)
    {
        vector3df start = at;
        stone->InitForCreate(start, bottomless ? 1 : 0);
    }
    return stone;
}

TEST(CFallingStonesTest, TheEmittersReadTheirRecordsAndTheEntrySwitchesThePathsOneOn)
{
    SFallingStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    s.Frame();
    auto* path = s.Prop<CActor_DropStoneEmitter>(CDemoFalling::EMITTER_ID);
    auto* bottomless = s.Prop<CActor_DropStoneEmitter>(CDemoFalling::BOTTOMLESS_EMITTER_ID);
    ASSERT_NE(path, nullptr);
    ASSERT_NE(bottomless, nullptr);
    EXPECT_EQ(path->m_nInterval, CDemoFalling::EMITTER_INTERVAL);
    EXPECT_FALSE(path->m_bNoGround);
    EXPECT_EQ(path->m_nState, 1) << "the entry script switched it on";
    EXPECT_TRUE(bottomless->m_bNoGround) << "property 2 = 100";
    EXPECT_EQ(bottomless->m_nState, 0);
    // Values other than 0 and 1 change nothing; 0 switches off.
    bottomless->METHOD_ACTIVATE(2);
    EXPECT_EQ(bottomless->m_nState, 0);
    path->METHOD_ACTIVATE(7);
    EXPECT_EQ(path->m_nState, 1);
    path->METHOD_ACTIVATE(0);
    EXPECT_EQ(path->m_nState, 0);
}

TEST(CFallingStonesTest, AnEmitterDropsAtOnceThenEveryIntervalWhileSeenAndPausesOutOfView)
{
    // Switched on, the timer is full: the next update drops a stone and empties it. Then it grows by the frame time
    // after each update and drops when it has reached 2000: at 30 ms it reads 30 (k - 1) after update k, 2010 after
    // update 68, so update 69 drops; every 68 updates. At 60 ms, 60 (k - 1): 2040 after update 35, so update 36;
    // every 35. Hidden after 10 updates (timer 300 or 600), nothing is dropped and the timer keeps; seen again,
    // 300 + 30 j reaches 2010 at j = 57 and update 58 drops; 600 + 60 j reaches 2040 at j = 24 and update 25 drops.
    struct SModeCase
    {
        int Mode;
        std::vector<int> Drops; // the updates that drop, counted from the switch
        int AfterReturn;        // the update, counted from its return to view, that drops next
    };
    const SModeCase cases[] = {{1, {1, 69, 137}, 58}, {0, {1, 36, 71}, 25}};
    for (const SModeCase& c : cases)
    {
        SCOPED_TRACE(c.Mode);
        SFallingStage s(c.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.Frame();
        auto* emitter = s.Prop<CActor_DropStoneEmitter>(CDemoFalling::BOTTOMLESS_EMITTER_ID);
        ASSERT_NE(emitter, nullptr);
        ASSERT_TRUE(emitter->IsVisiable()) << "seen from the hero's start";
        const vector3df at = Place(CDemoFalling::BOTTOMLESS_EMITTER_AT);
        emitter->METHOD_ACTIVATE(1);
        EXPECT_EQ(emitter->m_nTimer, CDemoFalling::EMITTER_INTERVAL);
        std::vector<int> drops;
        for (int f = 1; f <= c.Drops.back(); ++f)
        {
            s.Frame();
            const int fresh = FreshStones(s, at);
            EXPECT_LE(fresh, 1);
            if (fresh == 1)
                drops.push_back(f);
        }
        EXPECT_EQ(drops, c.Drops);

        // A fresh start, then out of view after 10 updates.
        emitter->METHOD_ACTIVATE(1);
        s.Frame();
        for (int f = 0; f < 9; ++f)
            s.Frame();
        const int kept = 10 * s.FrameMs() - s.FrameMs();
        EXPECT_EQ(emitter->m_nTimer, kept) << "nine updates after the drop";
        _CameraWayPointNode* saved[3] = {};
        SFallingStage::HideFromCamera(emitter, saved);
        s.Frame();
        EXPECT_FALSE(emitter->IsVisiable());
        for (int f = 0; f < 6000 / s.FrameMs(); ++f)
        {
            s.Frame();
            ASSERT_EQ(FreshStones(s, at), 0) << "paused out of view";
        }
        EXPECT_EQ(emitter->m_nTimer, kept);
        SFallingStage::ShowToCamera(emitter, saved);
        int next = 0;
        for (int j = 1; j <= c.AfterReturn + 2 && next == 0; ++j)
        {
            s.Frame();
            if (FreshStones(s, at) == 1)
                next = j;
        }
        // Its first update back in view only finds it seen again, as the hidden one found it hidden: one more
        // update than the timer needs.
        EXPECT_EQ(next, c.AfterReturn + 1);
    }
}

TEST(CFallingStonesTest, AStoneFallsWithAGrowingShadowLandsAtTheGroundAndCrumbles)
{
    // From 2000 above the ground the fall is 0.0049 / 2 x t^2 = 0.00245 t^2. At 30 ms, update k: 2000 - 2.205 k^2,
    // 15.5 at k = 30 (above 10) and below 10 at k = 31: it lands in update 31. At 60 ms: 2000 - 8.82 k^2, 15.5 at
    // k = 15, so update 16. The shadow starts at 0.6 and grows 0.1 an update until then: 3.6 and 2.1.
    struct SFall
    {
        int Mode;
        int LandUpdate;
        float LastShadow;
        float LastY;
    };
    const SFall cases[] = {{1, 31, 3.6f, 15.5f}, {0, 16, 2.1f, 15.5f}};
    for (const SFall& c : cases)
    {
        SCOPED_TRACE(c.Mode);
        SFallingStage s(c.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        ASSERT_NE(s.LoadEffects(), nullptr);
        const vector3df start(1000, 2000, -1000);
        CActor_DropStone* stone = DropAt(s, start, false);
        ASSERT_NE(stone, nullptr);
        EXPECT_NE(stone->m_pSceneNode, nullptr) << "the content's stone";
        ASSERT_NE(stone->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(stone->m_pPhysicsGeom->GetMask(), 3);
        EXPECT_GE(stone->m_nAngleY, 3000);
        EXPECT_LE(stone->m_nAngleY, 65535);
        ASSERT_NE(stone->m_pShadowNode, nullptr);
        EXPECT_TRUE(stone->m_pShadowNode->isVisible());
        EXPECT_FLOAT_EQ(stone->m_fShadowScale, 0.6f);
        // Its box: 250, 120, 250 to every side of the stone, wherever it is.
        EXPECT_EQ(stone->GetAttackBox()->MinEdge, start - vector3df(250, 120, 250));
        EXPECT_EQ(stone->GetAttackBox()->MaxEdge, start + vector3df(250, 120, 250));
        int update = 0;
        float lastShadow = 0.0f, lastY = 0.0f;
        while (stone->m_nState == CActor_DropStone::STATE_FALLING && update < 100)
        {
            lastShadow = stone->m_fShadowScale;
            lastY = stone->m_vPos.Y;
            s.Frame();
            ++update;
            if (stone->m_nState == CActor_DropStone::STATE_FALLING)
            {
                EXPECT_FLOAT_EQ(stone->m_pShadowNode->getPosition().Y, 10.0f) << "on the ground";
            }
        }
        EXPECT_EQ(update, c.LandUpdate);
        EXPECT_NEAR(lastShadow, c.LastShadow, 1e-4f);
        EXPECT_NEAR(lastY, c.LastY, 0.05f);
        EXPECT_EQ(stone->m_nState, CActor_DropStone::STATE_LANDED);
        EXPECT_FLOAT_EQ(stone->m_vPos.Y, 10.0f) << "10 above the ground";
        EXPECT_FALSE(stone->m_pShadowNode->isVisible());
        EXPECT_EQ(stone->m_nCurAnim, 1);
        EXPECT_FALSE(stone->m_bAnimLoop);
        ASSERT_NE(stone->m_pSmoke, nullptr) << "the landing smoke";
        EXPECT_TRUE(stone->m_pSmoke->m_bPlaying);
        // The landing clip (400 ms) ends: it crumbles, its box and node go, and it leaves play.
        int more = 0;
        while (stone->m_nState == CActor_DropStone::STATE_LANDED && more < 2000 / s.FrameMs())
        {
            s.Frame();
            ++more;
        }
        EXPECT_EQ(stone->m_nState, CActor_DropStone::STATE_GONE);
        EXPECT_GE(more * s.FrameMs(), CDemoFalling::STONE_CLIPS[1]);
        EXPECT_FALSE(stone->IsActivate());
        EXPECT_EQ(stone->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(stone->m_nCurAnim, 2);
        EXPECT_EQ(stone->m_pSmoke, nullptr);
    }
}

TEST(CFallingStonesTest, ABottomlessStoneFallsTwelveThousandAndGoesItsShadowAtTen)
{
    // 0.00245 t^2 passes 12000 at t = 2213.1 ms: at 30 ms 11750.4 after 73 updates and 12074.6 after 74; at 60 ms
    // 11430.7 after 36 and 12074.6 after 37. The shadow stays at height 10 (the ground height is taken as 0).
    struct SBottomless
    {
        int Mode;
        int GoneUpdate;
    };
    for (const SBottomless& c : {SBottomless{1, 74}, SBottomless{0, 37}})
    {
        SCOPED_TRACE(c.Mode);
        SFallingStage s(c.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_DropStone* stone = DropAt(s, vector3df(1000, 2000, -1000), true);
        ASSERT_NE(stone, nullptr);
        int update = 0;
        while (stone->m_nState == CActor_DropStone::STATE_FALLING && update < 200)
        {
            s.Frame();
            ++update;
            if (stone->m_nState == CActor_DropStone::STATE_FALLING)
            {
                EXPECT_FLOAT_EQ(stone->m_pShadowNode->getPosition().Y, 10.0f);
            }
        }
        EXPECT_EQ(update, c.GoneUpdate);
        EXPECT_EQ(stone->m_nState, CActor_DropStone::STATE_GONE) << "straight on, no landing";
        EXPECT_LT(stone->m_vPos.Y, 0.0f) << "through the ground";
        EXPECT_FALSE(stone->IsActivate());
        EXPECT_EQ(stone->m_pPhysicsGeom, nullptr);
    }
}

TEST(CFallingStonesTest, AStoneOverNoGroundLandsWhereItIs)
{
    // Far outside the stage's ground nothing is found below: it lands in its first update at the fall's point,
    // 2000 - 0.00245 x 30^2 = 1997.795, not at a height nothing measured.
    SFallingStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    const vector3df start(60000, 2000, 60000);
    CActor_DropStone* stone = DropAt(s, start, false);
    ASSERT_NE(stone, nullptr);
    s.Frame();
    EXPECT_EQ(stone->m_nState, CActor_DropStone::STATE_LANDED);
    EXPECT_NEAR(stone->m_vPos.Y, 1997.795f, 1e-3f);
    EXPECT_FLOAT_EQ(stone->m_vPos.X, start.X);
    EXPECT_FLOAT_EQ(stone->m_vPos.Z, start.Z);
}

TEST(CFallingStonesTest, AStoneHitsWhatItTouchesFallingAndAgainLanding)
{
    // A stand-in on the ground under the stone, 100 high. The hit test of an update uses the box where the last
    // update left the stone (120 to either side of it): it reaches down to the stand-in once the stone was at 220
    // or lower. At 30 ms the stone is at 145.6 after update 29 (271.3 after 28): update 30 hits falling; update 31
    // lands with a falling test and the landing one, two more. At 60 ms it is at 15.5 after update 15 (271.3 after
    // 14): update 16 is the first touch and the landing, two hits. Each: type 0, damage 10, point 0, the stone.
    struct SHitCase
    {
        int Mode;
        std::vector<int> HitUpdates;
    };
    const SHitCase cases[] = {{1, {30, 31, 31}}, {0, {16, 16}}};
    for (const SHitCase& c : cases)
    {
        SCOPED_TRACE(c.Mode);
        SFallingStage s(c.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        CHitRecorder recorder;
        recorder.Box = irr::core::aabbox3df(900, 0, -1100, 1100, 100, -900);
        CHeroSwap swap(s.m_AI.GetGameObjectManager(), &recorder);
        CActor_DropStone* stone = DropAt(s, vector3df(1000, 2000, -1000), false);
        ASSERT_NE(stone, nullptr);
        for (recorder.Frame = 1; stone->m_nState == CActor_DropStone::STATE_FALLING && recorder.Frame < 100;
             ++recorder.Frame)
            s.Frame();
        EXPECT_EQ(recorder.HitFrames, c.HitUpdates);
        for (const ATTACK_PARAM& hit : recorder.Hits)
        {
            EXPECT_EQ(hit.Type, 0);
            EXPECT_EQ(hit.Damage, 10);
            EXPECT_EQ(hit.Point, vector3df(0, 0, 0));
            EXPECT_EQ(hit.Reserved, 0);
            EXPECT_EQ(hit.Attacker, stone);
        }
        ASSERT_FALSE(recorder.Asked.empty());
        for (ATTACKTER_TYPE asked : recorder.Asked)
            EXPECT_EQ(asked, ATTACKTER_TYPE_MECHANISM);
        // A stand-in that takes no hazard's blow is never hit.
        CHitRecorder closed;
        closed.Open = false;
        closed.Box = recorder.Box;
        CHeroSwap swapClosed(s.m_AI.GetGameObjectManager(), &closed);
        CActor_DropStone* second = DropAt(s, vector3df(1000, 2000, -1000), false);
        ASSERT_NE(second, nullptr);
        for (int f = 0; second->m_nState == CActor_DropStone::STATE_FALLING && f < 100; ++f)
            s.Frame();
        EXPECT_TRUE(closed.Hits.empty());
        EXPECT_FALSE(closed.Asked.empty());
    }
}

TEST(CFallingStonesTest, AFullActorManagerSkipsTheReleaseWithALogLine)
{
    SFallingStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* emitter = s.Prop<CActor_DropStoneEmitter>(CDemoFalling::BOTTOMLESS_EMITTER_ID);
    ASSERT_NE(emitter, nullptr);
    s.Frame();
    CActorsManager* actors = s.m_AI.GetActorsManager();
    // Every free slot taken by a plain run-time actor.
    while (actors->m_nActorCount < CActorsManager::MAX_ACTORS)
        if (!actors->CreateTempActor(9993))
            break;
    ASSERT_EQ(actors->m_nActorCount, CActorsManager::MAX_ACTORS);
    emitter->METHOD_ACTIVATE(1);
    emitter->m_fFrameTime = static_cast<float>(s.FrameMs());
    emitter->Update();
    EXPECT_EQ(emitter->m_nSkipped, 1);
    EXPECT_EQ(emitter->m_nTimer, 0) << "the next comes after the interval";
    EXPECT_EQ(actors->m_nActorCount, CActorsManager::MAX_ACTORS);
}

} // namespace
