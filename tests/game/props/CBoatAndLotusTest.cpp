// The boat's and the lotus leaf's rules on their content-built stage, one update at a time with the hero's stance
// set by hand: the boarding sounds and water loop, the rock once a landing, the ferry's departure 4000 ms after a
// landing and its one trip a reset, the passenger's turned offset, the leaf's four states, and their blocks.
#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/props/PropSounds.h"
#include "tests/engine/os/CCaptureLogger.h"

#include "game/common/CRandom.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/props/CActor_Boat.h"
#include "game/props/CActor_Lotus.h"
#include "tools/content/CDemoBoats.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace
{

using content::CDemoBoats;
using irr::core::vector3df;

//! One update of a prop by ms, then the scene's clips by the same time (as a frame of play runs them).
void TickProp(CActorBase* prop, float ms)
{
    prop->m_fFrameTime = ms;
    prop->Update();
    if (irr::scene::ISceneManager* scene = CIrrDevice::GetSceneManager())
        scene->update(ms, false);
}

//! The hero's stance as the props read it.
void SetStance(CActor_Hero* hero, CActorBase* standsOn, int state, int subState)
{
    hero->m_pStandActor = standsOn;
    hero->m_nState = state;
    hero->m_nSubState = subState;
}

struct SBoatStage
{
    explicit SBoatStage(int mode = 1) : s(CDemoBoats::STAGE, mode)
    {
        if (!s.m_bLoaded)
            return;
        rocking = dynamic_cast<CActor_Boat*>(s.Actor(CDemoBoats::ROCKING_ID));
        ferry = dynamic_cast<CActor_Boat*>(s.Actor(CDemoBoats::FERRY_ID));
        fixed = dynamic_cast<CActor_Boat*>(s.Actor(CDemoBoats::FIXED_ID));
        lotus = dynamic_cast<CActor_Lotus*>(s.Actor(CDemoBoats::LOTUS_ID));
    }
    bool Ready() const { return s.m_bLoaded && rocking && ferry && fixed && lotus; }

    enemy_play::CEnemyPlayStage s;
    CActor_Boat* rocking = nullptr;
    CActor_Boat* ferry = nullptr;
    CActor_Boat* fixed = nullptr;
    CActor_Lotus* lotus = nullptr;
};

TEST(CBoatAndLotusTest, TheStageMakesTheThreeBoatKindsAndTheLeafWithTheirModels)
{
    SBoatStage b;
    ASSERT_TRUE(b.Ready());
    EXPECT_EQ(b.rocking->m_nKind, CActor_Boat::KIND_ROCKING);
    EXPECT_EQ(b.ferry->m_nKind, CActor_Boat::KIND_FERRY);
    EXPECT_EQ(b.fixed->m_nKind, CActor_Boat::KIND_FIXED);
    for (CActor_Boat* boat : {b.rocking, b.ferry, b.fixed})
    {
        EXPECT_EQ(boat->m_eState, CActor_Boat::STATE_IDLE);
        ASSERT_NE(boat->m_pSceneNode, nullptr);
        EXPECT_NE(boat->m_pSceneNode->getSceneNodeFromName("Dummy01"), nullptr);
        ASSERT_NE(boat->m_pTimeline, nullptr);
        EXPECT_EQ(boat->m_pTimeline->getClipCount(), 2);
        EXPECT_NE(boat->m_pPhysicsGeom, nullptr);
    }
    // The ferry sits on its route's first way point, headed along its first leg (north), not yet sailed.
    EXPECT_EQ(b.ferry->m_vPos, vector3df(200, 0, -700));
    // (The spline already leans towards the bend ahead.)
    EXPECT_GT(b.ferry->m_vDir.Z, 0.95f);
    EXPECT_EQ(b.ferry->m_bSailed, 0);
    // The others look north from their record.
    EXPECT_EQ(b.rocking->m_vDir, vector3df(0, 0, 1));
    ASSERT_NE(b.lotus->m_pTimeline, nullptr);
    EXPECT_EQ(b.lotus->m_pTimeline->getClipCount(), 4);
    EXPECT_EQ(b.lotus->m_eState, CActor_Lotus::STATE_IDLE);
    EXPECT_NE(b.lotus->m_pPhysicsGeom, nullptr);
}

TEST(CBoatAndLotusTest, BoardingPlaysOneSoundByTheDrawAndStartsTheWaterLoopOnce)
{
    SBoatStage b;
    ASSERT_TRUE(b.Ready());
    prop_test::SPropSounds sounds;
    ASSERT_TRUE(sounds.Vaz->IsInitialized());
    CActor_Hero* hero = b.s.hero;
    {
        // From the generator's first state the first draw of 0..100 is 17 (<= 49): the second splash, 353.
        CRandom fresh;
        SetStance(hero, b.rocking, HERO_STATE_JUMP, 2);
        TickProp(b.rocking, 30.0f);
        EXPECT_EQ(b.rocking->m_pPassenger, hero);
        EXPECT_TRUE(sounds.Vaz->IsSoundPlaying(353));
        EXPECT_FALSE(sounds.Vaz->IsSoundPlaying(352));
        EXPECT_EQ(sounds.Vaz->GetSoundRefCount(374), 1);
        EXPECT_TRUE(b.rocking->m_bWaterSound);
        // Jumping up and down on the deck boards nobody new: no further draw for a splash, the loop started once.
        const irr::u32 drawn = fresh.GetState();
        for (int jump = 0; jump < 4; ++jump)
            for (int sub : {0, 1, 2, 2})
            {
                SetStance(hero, b.rocking, HERO_STATE_JUMP, sub);
                TickProp(b.rocking, 30.0f);
            }
        EXPECT_EQ(fresh.GetState(), drawn);
        EXPECT_FALSE(sounds.Vaz->IsSoundPlaying(352));
        EXPECT_EQ(sounds.Vaz->GetSoundRefCount(374), 1);
    }
    // Stepping off stops the loop; another boat the hero is not on leaves it alone.
    SetStance(hero, nullptr, HERO_STATE_WAIT, 0);
    TickProp(b.rocking, 30.0f);
    EXPECT_EQ(b.rocking->m_pPassenger, nullptr);
    EXPECT_EQ(sounds.Vaz->GetSoundRefCount(374), 0);
    EXPECT_FALSE(b.rocking->m_bWaterSound);
    {
        // The second draw from the first state is 76 (> 49): the first splash, 352.
        CRandom fresh;
        CRandom::Random(0, 100);
        SetStance(hero, b.fixed, HERO_STATE_WAIT, 0);
        TickProp(b.fixed, 30.0f);
        EXPECT_TRUE(sounds.Vaz->IsSoundPlaying(352));
        EXPECT_EQ(sounds.Vaz->GetSoundRefCount(374), 1);
        TickProp(b.rocking, 30.0f);
        EXPECT_EQ(sounds.Vaz->GetSoundRefCount(374), 1) << "the boat he is not on keeps off the loop";
        // A fixed boat does not rock under a landing.
        SetStance(hero, b.fixed, HERO_STATE_JUMP, 2);
        TickProp(b.fixed, 30.0f);
        EXPECT_EQ(b.fixed->m_eState, CActor_Boat::STATE_IDLE);
    }
}

TEST(CBoatAndLotusTest, TheRockingBoatRocksOnceALandingSlowedDownAndCarriesHimWithItsDeck)
{
    for (float ms : {30.0f, 60.0f})
    {
        SCOPED_TRACE(ms);
        SBoatStage b;
        ASSERT_TRUE(b.Ready());
        CActor_Hero* hero = b.s.hero;
        CActor_Boat* boat = b.rocking;
        const vector3df deck = boat->m_vAnchor + vector3df(100, 200, 300);
        b.s.PlaceHero(deck, deck + vector3df(0, 0, 1000));
        hero->m_fBodyY = deck.Y;
        SetStance(hero, boat, HERO_STATE_JUMP, 2);
        TickProp(boat, ms);
        ASSERT_EQ(boat->m_eState, CActor_Boat::STATE_ROCKING);
        EXPECT_EQ(boat->m_ePrevState, CActor_Boat::STATE_IDLE);
        EXPECT_EQ(boat->m_pTimeline->getCurrentClipIndex(), 1);
        EXPECT_FLOAT_EQ(boat->m_pTimeline->getScale(), 0.15f);
        // He stays landed: no second rock. In his wait the deck takes him along by its node's every move.
        SetStance(hero, boat, HERO_STATE_WAIT, 0);
        int updates = 1;
        bool moved = false;
        while (boat->m_eState == CActor_Boat::STATE_ROCKING && updates < 200)
        {
            const vector3df before = hero->m_vPos;
            TickProp(boat, ms);
            ++updates;
            const vector3df change = boat->m_vAnchor - boat->m_vPrevAnchor;
            EXPECT_NEAR(hero->m_vPos.X - before.X, change.X, 1e-3f) << "update " << updates;
            EXPECT_NEAR(hero->m_vPos.Z - before.Z, change.Z, 1e-3f) << "update " << updates;
            moved = moved || change.X != 0.0f;
            if (boat->m_eState == CActor_Boat::STATE_ROCKING)
            {
                EXPECT_EQ(boat->m_ePrevState, CActor_Boat::STATE_IDLE) << "one rock a landing";
            }
        }
        EXPECT_TRUE(moved) << "the rock leans the deck";
        // The 300 ms clip at speed 0.15 lasts 2000 ms: the boat rests in the update after the one passing it.
        const int frames = static_cast<int>(2000.0f / ms) + 1;
        EXPECT_GE(updates, frames);
        EXPECT_LE(updates, frames + 2);
        EXPECT_EQ(boat->m_eState, CActor_Boat::STATE_IDLE);
        EXPECT_FLOAT_EQ(boat->m_pTimeline->getScale(), 1.0f);
        // Jumping off and landing again rocks it again.
        SetStance(hero, boat, HERO_STATE_JUMP, 0);
        TickProp(boat, ms);
        EXPECT_EQ(boat->m_eState, CActor_Boat::STATE_ROCKING);
    }
}

TEST(CBoatAndLotusTest, TheFerrySailsFourSecondsAfterALandingAndArrivesOnceAReset)
{
    for (float ms : {30.0f, 60.0f})
    {
        SCOPED_TRACE(ms);
        SBoatStage b;
        ASSERT_TRUE(b.Ready());
        CActor_Hero* hero = b.s.hero;
        CActor_Boat* ferry = b.ferry;
        const vector3df start = ferry->m_vPos;
        const vector3df startDir = ferry->m_vDir;
        SetStance(hero, ferry, HERO_STATE_JUMP, 2);
        // The timer passes 4000 in the update that brings it to 4020: the 134th of 30 ms, the 67th of 60 ms.
        const int departure = ms == 30.0f ? 134 : 67;
        for (int u = 1; u < departure; ++u)
        {
            TickProp(ferry, ms);
            ASSERT_EQ(ferry->m_eState, CActor_Boat::STATE_ROCKING) << "update " << u;
        }
        EXPECT_EQ(ferry->m_nTimer, (departure - 1) * static_cast<int>(ms));
        EXPECT_EQ(ferry->m_vPos, start);
        TickProp(ferry, ms);
        ASSERT_EQ(ferry->m_eState, CActor_Boat::STATE_SAILING);
        EXPECT_EQ(ferry->m_bSailed, 1);
        // Landing again while it sails starts no second trip.
        int arrivals = 0;
        int u = 0;
        for (; u < 2000 && ferry->m_eState == CActor_Boat::STATE_SAILING; ++u)
        {
            SetStance(hero, ferry, HERO_STATE_JUMP, u % 3 == 0 ? 2 : 1);
            TickProp(ferry, ms);
            arrivals += ferry->m_eState == CActor_Boat::STATE_ARRIVED ? 1 : 0;
        }
        // About 2060 units at 0.3 a ms: near 6.9 s.
        EXPECT_GT(u * ms, 6000.0f);
        EXPECT_LT(u * ms, 8000.0f);
        EXPECT_EQ(arrivals, 1);
        EXPECT_EQ(ferry->m_vPos, vector3df(900, 0, 1100)) << "it lands on the route's last way point";
        // Landings at the far end rock it and it rests there: no second trip until a reset.
        for (int k = 0; k < 600; ++k)
        {
            SetStance(hero, ferry, HERO_STATE_JUMP, k % 40 < 20 ? 2 : 0);
            TickProp(ferry, ms);
            ASSERT_NE(ferry->m_eState, CActor_Boat::STATE_SAILING) << "update " << k;
        }
        EXPECT_EQ(ferry->m_vPos, vector3df(900, 0, 1100));
        // Method 0 is no reset; 1 brings it back to its start, idle and unsailed, and it sails again.
        ferry->METHOD_ACTIVATE(0);
        EXPECT_EQ(ferry->m_bSailed, 1);
        ferry->METHOD_ACTIVATE(1);
        EXPECT_EQ(ferry->m_eState, CActor_Boat::STATE_IDLE);
        EXPECT_EQ(ferry->m_bSailed, 0);
        EXPECT_EQ(ferry->m_pPassenger, nullptr);
        EXPECT_EQ(ferry->m_vPos, start);
        EXPECT_EQ(ferry->m_vDir, startDir);
        SetStance(hero, ferry, HERO_STATE_JUMP, 2);
        for (int k = 0; k < departure; ++k)
            TickProp(ferry, ms);
        EXPECT_EQ(ferry->m_eState, CActor_Boat::STATE_SAILING);
    }
}

TEST(CBoatAndLotusTest, TheSailingFerryTurnsItsPassengersOffsetWithItsHeading)
{
    SBoatStage b;
    ASSERT_TRUE(b.Ready());
    CActor_Hero* hero = b.s.hero;
    CActor_Boat* ferry = b.ferry;
    // A quarter turn from +x towards -z, the boat standing still: his offset (1000, 0, 0) becomes (0, 0, -1000),
    // he turns by 16384 (pi / 2 x 10430.378) and his air time restarts.
    struct SCase
    {
        int State, SubState;
        bool Carried;
    };
    const SCase cases[] = {{HERO_STATE_WAIT, 0, true},
                           {HERO_STATE_JUMP, 2, true},
                           {HERO_STATE_JUMP, 1, false},
                           {HERO_STATE_JUMP, 0, false},
                           {HERO_STATE_HIPATTACK, 0, false}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.State * 10 + c.SubState);
        const vector3df at = ferry->m_vPos;
        const vector3df from = at + vector3df(1000, 200, 0);
        b.s.PlaceHero(from, from + vector3df(0, 0, 1000));
        hero->m_fBodyY = from.Y;
        hero->m_nAirTime = 7;
        hero->m_nFacing = hero->m_nTargetFacing = 20000;
        SetStance(hero, ferry, c.State, c.SubState);
        ferry->m_pPassenger = hero;
        ferry->m_vPrevPos = ferry->m_vPos = at;
        ferry->m_vPrevDir = vector3df(1, 0, 0);
        ferry->m_vDir = vector3df(0, 0, -1);
        ferry->MovePassenger();
        if (c.Carried)
        {
            EXPECT_NEAR(hero->m_vPos.X, at.X, 0.01f);
            EXPECT_NEAR(hero->m_vPos.Z, at.Z - 1000.0f, 0.01f);
            EXPECT_EQ(hero->m_nAirTime, 0);
            EXPECT_EQ(hero->m_nFacing, 20000 - 16384);
        }
        else
        {
            EXPECT_EQ(hero->m_vPos, from);
            EXPECT_EQ(hero->m_nAirTime, 7);
            EXPECT_EQ(hero->m_nFacing, 20000);
        }
    }
    // Moving on a straight heading he keeps his offset and facing: the step is the boat's.
    const vector3df at = ferry->m_vPos;
    const vector3df from = at + vector3df(-300, 200, 400);
    b.s.PlaceHero(from, from + vector3df(0, 0, 1000));
    hero->m_nFacing = hero->m_nTargetFacing = 1234;
    SetStance(hero, ferry, HERO_STATE_WAIT, 0);
    ferry->m_vPrevPos = at;
    ferry->m_vPos = at + vector3df(0, 0, 9);
    ferry->m_vPrevDir = ferry->m_vDir = vector3df(0, 0, 1);
    ferry->MovePassenger();
    EXPECT_FLOAT_EQ(hero->m_vPos.X, from.X);
    EXPECT_FLOAT_EQ(hero->m_vPos.Z, from.Z + 9.0f);
    EXPECT_EQ(hero->m_nFacing, 1234);
}

TEST(CBoatAndLotusTest, TheLeafSagsOnALandingHoldsAndSpringsBackOnTheTakeOff)
{
    SBoatStage b;
    ASSERT_TRUE(b.Ready());
    CActor_Hero* hero = b.s.hero;
    CActor_Lotus* lotus = b.lotus;
    lotus->m_bNoCameraClip = 1;
    lotus->SetVisiable(true);
    // Walking on does not sag it.
    SetStance(hero, lotus, HERO_STATE_WAIT, 0);
    for (int u = 0; u < 10; ++u)
        TickProp(lotus, 30.0f);
    EXPECT_EQ(lotus->m_pPassenger, hero);
    EXPECT_EQ(lotus->m_eState, CActor_Lotus::STATE_IDLE);
    // State, clip, and the stance that moves it on (or a clip's end).
    SetStance(hero, lotus, HERO_STATE_JUMP, 2);
    TickProp(lotus, 30.0f);
    EXPECT_EQ(lotus->m_eState, CActor_Lotus::STATE_SAGGING);
    EXPECT_EQ(lotus->m_pTimeline->getCurrentClipIndex(), 1);
    // The 300 ms sag ends in its 11th update of 30 ms; the leaf holds in the next.
    int u = 1;
    for (; u < 40 && lotus->m_eState == CActor_Lotus::STATE_SAGGING; ++u)
        TickProp(lotus, 30.0f);
    EXPECT_EQ(lotus->m_eState, CActor_Lotus::STATE_HOLDING);
    EXPECT_GE(u, 11);
    EXPECT_LE(u, 13);
    EXPECT_EQ(lotus->m_pTimeline->getCurrentClipIndex(), 2);
    // Still landed, or off it: it holds.
    TickProp(lotus, 30.0f);
    SetStance(hero, nullptr, HERO_STATE_JUMP, 0);
    TickProp(lotus, 30.0f);
    EXPECT_EQ(lotus->m_pPassenger, nullptr);
    EXPECT_EQ(lotus->m_eState, CActor_Lotus::STATE_HOLDING);
    // Rising from it in a new jump springs it back, and it idles once the clip ends.
    SetStance(hero, lotus, HERO_STATE_JUMP, 0);
    TickProp(lotus, 30.0f);
    EXPECT_EQ(lotus->m_eState, CActor_Lotus::STATE_SPRINGING);
    EXPECT_EQ(lotus->m_pTimeline->getCurrentClipIndex(), 3);
    SetStance(hero, nullptr, HERO_STATE_JUMP, 1);
    for (u = 0; u < 40 && lotus->m_eState == CActor_Lotus::STATE_SPRINGING; ++u)
        TickProp(lotus, 30.0f);
    EXPECT_EQ(lotus->m_eState, CActor_Lotus::STATE_IDLE);
    EXPECT_EQ(lotus->m_pTimeline->getCurrentClipIndex(), 0);
    // Out of view it does nothing.
    lotus->SetVisiable(false);
    SetStance(hero, lotus, HERO_STATE_JUMP, 2);
    TickProp(lotus, 30.0f);
    EXPECT_EQ(lotus->m_eState, CActor_Lotus::STATE_IDLE);
}

TEST(CBoatAndLotusTest, TheirBlocksAreEmptyAndARestoreLeavesASailingFerryWhereItIs)
{
    SBoatStage b;
    ASSERT_TRUE(b.Ready());
    // They save nothing: Save(null), Save and Load report one size, 0.
    for (CActorBase* prop : {static_cast<CActorBase*>(b.rocking), static_cast<CActorBase*>(b.ferry),
                             static_cast<CActorBase*>(b.fixed), static_cast<CActorBase*>(b.lotus)})
    {
        int sizes[3] = {-1, -1, -1};
        unsigned char block[32] = {};
        prop->Save(nullptr, &sizes[0]);
        prop->Save(block, &sizes[1]);
        prop->Load(block, &sizes[2]);
        EXPECT_EQ(sizes[0], 0);
        EXPECT_EQ(sizes[1], 0);
        EXPECT_EQ(sizes[2], 0);
    }
    SetStance(b.s.hero, b.ferry, HERO_STATE_JUMP, 2);
    for (int u = 0; u < 150; ++u)
        TickProp(b.ferry, 30.0f);
    ASSERT_EQ(b.ferry->m_eState, CActor_Boat::STATE_SAILING);
    const vector3df at = b.ferry->m_vPos;
    unsigned char block[32];
    std::memset(block, 0xFF, sizeof block);
    int size = -1;
    b.ferry->Save(block, &size);
    b.ferry->Load(block, &size);
    EXPECT_EQ(b.ferry->m_eState, CActor_Boat::STATE_SAILING);
    EXPECT_EQ(b.ferry->m_vPos, at);
    EXPECT_EQ(block[0], 0xFF) << "nothing written";
}

//! Log lines that contain a text.
int LinesWith(const irr::test::CScopedCaptureLogger& log, const char* text)
{
    int n = 0;
    for (const auto& entry : log->entries)
        n += entry.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

TEST(CBoatAndLotusTest, AFerryWithoutARouteOrSpeedStaysWhereItStandsWithOneLogLine)
{
    struct SCase
    {
        int WayPoint, Speed;
    };
    // No way point at all; a speed of 0; a speed below 0 (the stage has no way points: the chain is empty).
    for (const SCase& c : {SCase{-1, 20}, SCase{5, 0}, SCase{5, -40}})
    {
        SCOPED_TRACE(c.Speed);
        irr::test::CScopedCaptureLogger log;
        CGameObjectManager objects;
        std::unique_ptr<CActor_Hero> hero(new CActor_Hero());
        hero->AllocateProperties(1);
        objects.m_pHero = hero.get();
        CGameObject_Actor record;
        record.m_pManager = &objects;
        record.m_Record.Type = 90;
        record.m_Record.Active = 1;
        record.m_Record.Pos[0] = 700;
        record.m_Record.Pos[2] = -300;
        record.m_Record.LookAt[0] = 1700;
        record.m_Record.LookAt[2] = -300;
        record.m_Record.WayPoint[0] = c.WayPoint;
        record.m_Record.PropertyCount = 3;
        record.m_pProperties = new int[3]{0, 1, c.Speed};
        std::unique_ptr<CActor_Boat> ferry(new CActor_Boat());
        ferry->m_pLevelObject = &record;
        ferry->Initialize();
        EXPECT_EQ(ferry->m_nKind, CActor_Boat::KIND_FERRY);
        EXPECT_EQ(ferry->m_vPos, vector3df(700, 0, -300));
        EXPECT_EQ(ferry->m_vDir, vector3df(1, 0, 0)) << "it keeps its record's heading";
        EXPECT_EQ(ferry->m_eState, CActor_Boat::STATE_IDLE);
        SetStance(hero.get(), ferry.get(), HERO_STATE_JUMP, 2);
        for (int u = 0; u < 200; ++u)
        {
            ferry->m_fFrameTime = 30.0f;
            ferry->Update();
            ASSERT_NE(ferry->m_eState, CActor_Boat::STATE_SAILING);
        }
        EXPECT_EQ(ferry->m_eState, CActor_Boat::STATE_ARRIVED) << "it has nowhere to go";
        EXPECT_EQ(ferry->m_vPos, vector3df(700, 0, -300));
        EXPECT_EQ(LinesWith(log, "stays where it stands"), 1);
        // Without its model it has no node "Dummy01": the deck sits at the position, said once.
        EXPECT_EQ(ferry->m_vAnchor, ferry->m_vPos);
        EXPECT_EQ(LinesWith(log, "Dummy01"), 1);
        hero->m_pStandActor = nullptr;
        ferry.reset();
        objects.m_pHero = nullptr;
    }
}

} // namespace
