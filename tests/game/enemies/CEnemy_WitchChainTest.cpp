// The chain witch on a small stage with the real hero at 30 ms and 60 ms: the throw with its 6 chain points, the
// catch, the 1500 ms hold and the 300 ms burn, the pull back, the miss while the hero stands on her, the whirl's hits,
// turns and radius, the flight off, the ten blinks and the count; her hits, boxes, clips and checkpoint record; the
// chain weapon a summoned witch leaves behind.
#include "game/enemies/CEnemy_WitchChain.h"

#include "game/actors/CObjectChain.h"
#include "game/actors/CObjectDynamicChain.h"
#include "game/flow/CAchievementManager.h"
#include "game/level/CGameObjectManager_Actor.h"

#include "tests/game/enemies/WitchChainRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using irr::core::vector3df;
using witch_test::CWitchChainProbe;
using witch_test::CWitchChainRig;

struct SWitchChainMode
{
    int Mode;
    int AimUpdates;  // 900 ms of the aim clip
    int HoldUpdates; // 1500 ms
    int FireUpdates; // 300 ms in float steps of ms / 300
};
const SWitchChainMode WITCH_CHAIN_MODES[] = {{1, 30, 50, 10}, {0, 15, 25, 5}};
} // namespace

TEST(CEnemyWitchChainTest, ThrowCatchHoldBurnAndPullBackInBothFrameModes)
{
    for (const SWitchChainMode& m : WITCH_CHAIN_MODES)
    {
        SCOPED_TRACE(m.Mode);
        CWitchChainRig rig(m.Mode);
        CWitchChainProbe* w = rig.witch;
        rig.Frame();
        EXPECT_EQ(w->m_eState, CEnemy_WitchChain::STATE_PATROL);
        rig.Frame(); // the hero stands 1000 away, inside the notice distance of 1500
        ASSERT_EQ(w->m_eState, CEnemy_WitchChain::STATE_AIM);
        EXPECT_EQ(w->m_nCurAnim, 3);
        for (int i = 1; i < m.AimUpdates; ++i)
            rig.Frame();
        EXPECT_EQ(w->m_eState, CEnemy_WitchChain::STATE_AIM);
        rig.Frame();
        ASSERT_EQ(w->m_eState, CEnemy_WitchChain::STATE_THROW);
        EXPECT_FLOAT_EQ(w->m_vChainTarget.Y, -200.0f);
        // The chain flies on until its last stretch passes within 120 of the hero.
        const int throwFrames = rig.FramesUntil(CEnemy_WitchChain::STATE_HOLD, 200);
        ASSERT_GT(throwFrames, 0);
        EXPECT_EQ(w->m_pCaught, rig.m_Stage.hero);
        EXPECT_EQ(rig.m_Stage.hero->m_pBindWitch, w);
        // Bound facing her: she is toward -z, the hero's facing 0.
        EXPECT_TRUE(rig.HeroAsked(HERO_STATE_BEBOUND, 0));
        EXPECT_EQ(rig.m_Stage.hero->m_States.back().B, 0);
        const int hp = rig.m_Stage.hero->m_nHP;
        for (int i = 1; i < m.HoldUpdates; ++i)
        {
            rig.Frame();
            ASSERT_EQ(w->m_eState, CEnemy_WitchChain::STATE_HOLD) << i;
        }
        EXPECT_EQ(w->m_nBindTime, 1500 - rig.Ms());
        rig.Frame();
        ASSERT_EQ(w->m_eState, CEnemy_WitchChain::STATE_FIRE);
        EXPECT_EQ(w->m_pChain->GetPointCount(), 2);
        for (int i = 1; i < m.FireUpdates; ++i)
        {
            rig.Frame();
            ASSERT_EQ(w->m_eState, CEnemy_WitchChain::STATE_FIRE) << i;
            EXPECT_EQ(rig.m_Stage.hero->m_nHP, hp);
        }
        rig.Frame();
        EXPECT_EQ(w->m_eState, CEnemy_WitchChain::STATE_PULL);
        EXPECT_EQ(w->m_pCaught, nullptr);
        EXPECT_EQ(rig.m_Stage.hero->m_nHP, hp - 10);
        EXPECT_EQ(rig.m_Stage.hero->m_pLastAttacker, w);
        // Pulled back at 2 a ms from the hero's throw-time place (200 above the aim) until it passes her hand.
        EXPECT_GT(rig.FramesUntil(CEnemy_WitchChain::STATE_PATROL, 2000 / rig.Ms()), 0);
    }
}

TEST(CEnemyWitchChainTest, FlyingChainHoldsSixPointsAfter100Ms)
{
    CWitchChainRig rig(1);
    CWitchChainProbe* w = rig.witch;
    rig.Frame();
    w->EnterState(CEnemy_WitchChain::STATE_THROW);
    EXPECT_EQ(w->m_pFlyChain->GetPointCount(), 0);
    EXPECT_EQ(w->m_nSwingTurns, 0);
    rig.m_Stage.hero->m_pStandActor = w; // no catch: the chain flies on
    for (int ms : {30, 60, 90})
    {
        rig.Frame();
        EXPECT_EQ(w->m_nChainTime, ms);
        EXPECT_EQ(w->m_pFlyChain->GetPointCount(), ms / 20 + 1);
    }
    w->m_fFrameTime = 10.0f;
    w->UpdateState();
    EXPECT_EQ(w->m_nChainTime, 100);
    EXPECT_EQ(w->m_pFlyChain->GetPointCount(), 6);
}

TEST(CEnemyWitchChainTest, ChainMissesAHeroStandingOnHerFallsAndComesBackEmpty)
{
    CWitchChainRig rig(1);
    CWitchChainProbe* w = rig.witch;
    rig.Frame();
    w->EnterState(CEnemy_WitchChain::STATE_THROW);
    rig.m_Stage.hero->m_pStandActor = w;
    const int fell = rig.FramesUntil(CEnemy_WitchChain::STATE_PULL, 400);
    ASSERT_GT(fell, 0);
    EXPECT_FALSE(rig.HeroAsked(HERO_STATE_BEBOUND, 0));
    EXPECT_EQ(w->m_pCaught, nullptr);
    EXPECT_EQ(rig.m_Stage.hero->m_pBindWitch, nullptr);
    EXPECT_EQ(w->m_nCurAnim, 5);
    EXPECT_GT(rig.FramesUntil(CEnemy_WitchChain::STATE_PATROL, 200), 0);
}

TEST(CEnemyWitchChainTest, CatchLineIsTheTipsLastStretch)
{
    struct SCase
    {
        vector3df a, b, p;
        bool near;
    };
    const SCase cases[] = {
        {{0, 0, 0}, {0, 0, 100}, {119.9f, 0, 5000}, true}, // the whole line, beyond the stretch
        {{0, 0, 0}, {0, 0, 100}, {120, 0, 50}, false},     // exactly 120 is not below
        {{0, 0, 0}, {0, 0, 100}, {0, -119, -300}, true},
        {{0, 0, 0}, {0, 0, 0}, {100, 0, 0}, true}, // no direction yet: the distance to the point
        {{0, 0, 0}, {0, 0, 0}, {0, 121, 0}, false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CEnemy_WitchChain::IsNearChainLine(c.a, c.b, c.p), c.near) << c.p.X << "," << c.p.Y << "," << c.p.Z;
}

TEST(CEnemyWitchChainTest, WhirlHitsEveryActorNearHerCountsTurnsAndGrowsTheRadius)
{
    struct SCase
    {
        int Mode;
        int TurnUpdate; // the update in which 2 pi is passed: 720 ms in both modes
        float Radius;   // 600 + the first covered length above 400 (60 or 120 a step)
        int BlinkUpdates;
        float FirstX, FirstZ; // 600 sin phi, 600 cos phi
    };
    const SCase cases[] = {{1, 24, 1020.0f, 17, 159.62f, 578.38f}, {0, 12, 1080.0f, 9, 307.73f, 515.07f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Mode);
        CWitchChainRig rig(c.Mode);
        CWitchChainProbe* w = rig.witch;
        hero_test::CHeroStage& stage = rig.m_Stage;
        w->m_vPos.set(0.0f, 0.0f, -600.0f);
        // Where the first update carries her on the circle of 600, one of the two sides: phi = ms x 2 pi / 700.
        auto* left = stage.Add(new hero_test::CTargetActor());
        auto* right = stage.Add(new hero_test::CTargetActor());
        left->m_vPos.set(-c.FirstX, 0.0f, -c.FirstZ);
        right->m_vPos.set(c.FirstX, 0.0f, -c.FirstZ);
        auto* far = stage.Add(new hero_test::CTargetActor());
        far->m_vPos.set(1500.0f, 0.0f, 1500.0f);
        rig.Frame();
        // The hero breaks free: he whirls her (the test holds his whirl state rather than running it).
        stage.hero->m_nState = HERO_STATE_WHIRL;
        int zero = 0;
        w->EnterState(CEnemy_WitchChain::STATE_WHIRL, &zero);
        EXPECT_EQ(w->m_nSwingRadiusTarget, 400);
        EXPECT_TRUE(w->m_bSwung);
        EXPECT_EQ(w->m_vSwingStart, vector3df(0.0f, 0.0f, -600.0f));
        stage.hero->m_nState = HERO_STATE_WHIRL;
        rig.Frame();
        stage.hero->m_nState = HERO_STATE_WHIRL;
        EXPECT_EQ(w->m_eState, CEnemy_WitchChain::STATE_WHIRL);
        ASSERT_EQ(left->m_nHits + right->m_nHits, 1);
        hero_test::CTargetActor* near = left->m_nHits ? left : right;
        EXPECT_EQ(near->m_nLastDamage, 100);
        EXPECT_EQ(near->m_nLastType, 16);
        EXPECT_EQ(w->m_nSwingTurns, 1); // the turn begun
        for (int i = 2; i < c.TurnUpdate; ++i)
        {
            rig.Frame();
            stage.hero->m_nState = HERO_STATE_WHIRL;
        }
        EXPECT_EQ(w->m_nSwingTurns, 1);
        rig.Frame();
        stage.hero->m_nState = HERO_STATE_WHIRL;
        EXPECT_EQ(w->m_nSwingTurns, 2);
        EXPECT_EQ(w->m_nSwingRadiusTarget, 0);
        EXPECT_FLOAT_EQ(w->m_fSwingRadiusAdd, c.Radius - 600.0f);
        const float horizontal = std::sqrt(w->m_vPos.X * w->m_vPos.X + w->m_vPos.Z * w->m_vPos.Z);
        EXPECT_NEAR(horizontal, c.Radius, 0.5f);
        // Lifted 0.2 a ms.
        EXPECT_NEAR(w->m_vPos.Y, 0.2f * 720.0f, 0.01f);
        EXPECT_EQ(far->m_nHits, 0);
        EXPECT_GE(near->m_nHits, 1);
        // The whirl ends: she flies off along the tangent, lands, blinks ten times and is gone.
        stage.hero->m_nState = HERO_STATE_WAIT;
        rig.Frame();
        EXPECT_EQ(w->m_eState, CEnemy_WitchChain::STATE_FLUNG);
        EXPECT_FALSE(w->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        ASSERT_GT(rig.FramesUntil(CEnemy_WitchChain::STATE_BLINK, 3000), 0);
        EXPECT_FLOAT_EQ(w->m_vPos.Y, 0.0f);
        for (int toggle = 1; toggle <= 10; ++toggle)
        {
            for (int i = 1; i < c.BlinkUpdates; ++i)
            {
                rig.Frame();
                ASSERT_EQ(w->m_nBlinkCount, toggle - 1);
            }
            rig.Frame();
            ASSERT_EQ(w->m_nBlinkCount, toggle);
        }
        EXPECT_EQ(w->m_eState, CEnemy_WitchChain::STATE_GONE);
        EXPECT_EQ(w->m_bActive, 0);
        EXPECT_EQ(w->m_pPhysicsGeom, nullptr);
    }
}

//! An island 600 across at height 0 around the origin, with nothing beyond it.
std::vector<uint8_t> WitchChainIsland()
{
    content::SCollisionMesh mesh;
    hero_test::AddQuad(mesh, -300, -300, 300, 300, 0, 0, hero_test::GROUND_PLAIN);
    return hero_test::CollisionOfMesh(mesh);
}

TEST(CEnemyWitchChainTest, FlungOverNoGroundSheIsGoneOnceFallenOutOfPlay)
{
    // Whirled round the hero in the middle of the island, out to a radius of 1000 and lifted 0.2 a ms, she is let
    // go along the tangent: from there her distance to the hero only grows, and the island reaches 300 * sqrt 2 from
    // him at most, so no ground is ever below her: once more than 800 below where her flight began she is gone,
    // with no blink, and counts.
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CWitchChainRig rig(mode, WitchChainIsland());
        ASSERT_TRUE(rig.m_Stage.m_bLoaded);
        CWitchChainProbe* w = rig.witch;
        hero_test::CHeroStage& stage = rig.m_Stage;
        w->m_vPos.set(0.0f, 0.0f, -600.0f);
        rig.Frame();
        stage.hero->m_nState = HERO_STATE_WHIRL;
        int zero = 0;
        w->EnterState(CEnemy_WitchChain::STATE_WHIRL, &zero);
        for (int i = 0; i < 600 / rig.Ms(); ++i)
        {
            stage.hero->m_nState = HERO_STATE_WHIRL;
            rig.Frame();
        }
        ASSERT_EQ(w->m_eState, CEnemy_WitchChain::STATE_WHIRL);
        const int before = CAchievementManager::GetInstance()->GetCount(0);
        stage.hero->m_nState = HERO_STATE_WAIT;
        rig.Frame();
        ASSERT_EQ(w->m_eState, CEnemy_WitchChain::STATE_FLUNG);
        const float from = w->m_fFlungFromY;
        EXPECT_GT(from, 0.0f); // lifted by the whirl
        bool blinked = false;
        int goneAt = -1;
        for (int f = 1; f <= 3000 && goneAt < 0; ++f)
        {
            rig.Frame();
            blinked = blinked || w->m_eState == CEnemy_WitchChain::STATE_BLINK;
            if (w->m_eState == CEnemy_WitchChain::STATE_GONE)
                goneAt = f;
            else
                EXPECT_GE(w->m_vPos.Y, from - 800.0f) << f;
        }
        ASSERT_GT(goneAt, 0) << "she fell on for ever";
        EXPECT_FALSE(blinked);
        EXPECT_LT(w->m_vPos.Y, from - 800.0f);
        EXPECT_GT(std::fmax(std::fabs(w->m_vPos.X), std::fabs(w->m_vPos.Z)), 300.0f);
        EXPECT_EQ(w->m_bActive, 0);
        EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), before + 1);
    }
}

TEST(CEnemyWitchChainTest, PlacedWitchBlinksOutThroughHerWholeDeathAndCounts)
{
    // Beaten, she is flung away from the hero, lands on the plain and blinks: her die tactic switches her shown and
    // hidden each time its timer passes 500 ms (every 17 updates at 30 ms, 540 ms in 9 at 60 ms). Hidden halfway, a
    // placed witch goes on updating through it; the tenth switch hides her and ends her death, which counts.
    struct SCase
    {
        int Mode, BlinkEvery;
    };
    for (const SCase& c : {SCase{1, 17}, SCase{0, 9}})
    {
        SCOPED_TRACE(c.Mode);
        CWitchChainRig rig(c.Mode);
        CWitchChainProbe* w = rig.witch;
        ASSERT_FALSE(w->m_bTempActor);
        rig.Frame();
        const int before = CAchievementManager::GetInstance()->GetCount(0);
        ATTACK_PARAM hit;
        hit.Damage = 100;
        hit.Attacker = rig.m_Stage.hero;
        EXPECT_EQ(w->BeAttacked(&hit), 0);
        ASSERT_EQ(w->m_eState, CEnemy_WitchChain::STATE_DIE);
        std::vector<int> switches;
        int goneAt = -1;
        for (int f = 1; f <= 2000 && goneAt < 0; ++f)
        {
            const int shown = w->m_bVisible;
            rig.Frame();
            if (w->m_bVisible != shown)
                switches.push_back(f);
            if (w->m_eState == CEnemy_WitchChain::STATE_GONE)
                goneAt = f;
        }
        ASSERT_GT(goneAt, 0) << "her death never ended";
        // Ten switches from shown: the first changes nothing, nine change her; the last ends her death.
        ASSERT_EQ(switches.size(), 9u);
        for (size_t i = 1; i < switches.size(); ++i)
            EXPECT_EQ(switches[i] - switches[i - 1], c.BlinkEvery) << i;
        EXPECT_EQ(goneAt, switches.back());
        EXPECT_FLOAT_EQ(w->m_vPos.Y, 0.0f); // landed on the plain
        EXPECT_EQ(w->m_bActive, 0);
        EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), before + 1);
    }
}

TEST(CEnemyWitchChainTest, HitsHurtThenKillAtExactlyZeroAndStatesTenToFourteenRefuseHits)
{
    CWitchChainRig rig(1);
    CWitchChainProbe* w = rig.witch;
    rig.Frame();
    ATTACK_PARAM hit;
    hit.Type = 0;
    hit.Damage = 20;
    hit.Attacker = rig.m_Stage.hero;
    EXPECT_EQ(w->BeAttacked(&hit), 1);
    EXPECT_EQ(w->m_pProperty[0], 10);
    EXPECT_EQ(w->m_eState, CEnemy_WitchChain::STATE_HURT);
    EXPECT_EQ(w->m_nCurAnim, 7);
    EXPECT_EQ(w->BeAttacked(nullptr), 1);
    hit.Damage = 10;
    EXPECT_EQ(w->BeAttacked(&hit), 0);
    EXPECT_EQ(w->m_pProperty[0], 0);
    EXPECT_EQ(w->m_eState, CEnemy_WitchChain::STATE_DIE);
    EXPECT_TRUE(rig.HeroAsked(HERO_STATE_BEBOUND, 2)); // let go
    for (int s = 0; s <= 14; ++s)
    {
        if (s == CEnemy_WitchChain::STATE_BODY_ATTACK)
            continue;
        w->m_eState = s;
        EXPECT_EQ(w->IsAttackAble(ATTACKTER_TYPE_COMBAT), s < 10) << s;
    }
}

TEST(CEnemyWitchChainTest, ComponentClipRequestsMapOntoHerClips)
{
    struct SCase
    {
        int id, clip;
    };
    // Patrol (11) 0 / 1, 3 / 2; die (16) 0 / 2 / 3 / 6 / 1, 4, 5; anything else plays nothing (clip stays 99).
    const SCase cases[] = {{11000, 0}, {11001, 1}, {11003, 1}, {11002, 2}, {11004, 99}, {16000, 0},
                           {16002, 11}, {16003, 12}, {16006, 10}, {16001, 8}, {16004, 8}, {16005, 8},
                           {16007, 99}, {14001, 99}, {5, 99}};
    for (const SCase& c : cases)
    {
        CWitchChainProbe w;
        w.m_nCurAnim = 99;
        w.SetCurrentAnimation(c.id, true);
        EXPECT_EQ(w.m_nCurAnim, c.clip) << c.id;
    }
    CWitchChainProbe cinematic;
    cinematic.m_bInCinematic = 1;
    cinematic.SetCurrentAnimation(4, false);
    EXPECT_EQ(cinematic.m_nCurAnim, 4);
}

TEST(CEnemyWitchChainTest, AttackBoxKeepsItsWidthAtADiagonalAndEndsAfterFrame1280)
{
    CWitchChainProbe w;
    hero_test::CClipTimeline timeline(0, 50000);
    w.m_pTimeline = &timeline;
    struct SCase
    {
        int facing;
        float width; // 2 x 19.788, and at 45 degrees 2 x 19.788 x sqrt 2
    };
    const SCase cases[] = {{0, 39.576f}, {0x4000, 39.576f}, {0x2000, 55.9688f}, {0x6000, 55.9688f}};
    for (const SCase& c : cases)
    {
        w.m_nAngleY = c.facing;
        timeline.CurrentTime = 0;
        irr::core::aabbox3df* box = w.GetAttackBox();
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(box->MaxEdge.X - box->MinEdge.X, c.width, 0.01f) << c.facing;
        EXPECT_NEAR(box->MaxEdge.Z - box->MinEdge.Z, c.width, 0.01f) << c.facing;
        EXPECT_NEAR(box->MaxEdge.Y - box->MinEdge.Y, 39.576f, 0.01f);
    }
    timeline.CurrentTime = 42683; // frame 1280
    EXPECT_NE(w.GetAttackBox(), nullptr);
    timeline.CurrentTime = 42684; // frame 1281
    EXPECT_EQ(w.GetAttackBox(), nullptr);
    w.m_pTimeline = nullptr;
    EXPECT_EQ(w.GetAttackBox(), nullptr);
}

TEST(CEnemyWitchChainTest, CheckpointRecordRestoresHitPointsAndPlace)
{
    CWitchChainRig rig(1);
    CWitchChainProbe* w = rig.witch;
    _ExportDefine_Actor& r = rig.m_Record.m_Record;
    r.Type = 104;
    r.Active = 1;
    r.Pos[0] = 500;
    r.Pos[2] = -800;
    r.PropertyCount = 10;
    rig.m_Record.m_pProperties = new int[10]{17, 0, 0, 0, 0, 0, 0, 650, 0, 0};
    w->Initialize();
    EXPECT_EQ(w->m_nPatrolParam, 650);
    EXPECT_EQ(w->m_vHomePos, vector3df(500.0f, 0.0f, -800.0f));
    EXPECT_EQ(w->m_eState, CEnemy_WitchChain::STATE_START);
    w->m_vPos.set(900.0f, 0.0f, 0.0f); // wherever she flew: the record keeps her set-up place
    unsigned char block[CEnemy_WitchChain::SAVE_SIZE] = {};
    int size = 0;
    w->Save(block, &size);
    EXPECT_EQ(size, 20);
    int words[5] = {};
    std::memcpy(words, block, 20);
    EXPECT_EQ(words[0], 17);
    EXPECT_EQ(words[1], 0);
    w->RemoveBodyGeom();
    w->m_vPos.set(0.0f, 0.0f, 0.0f);
    w->m_pProperty[0] = 3;
    w->Load(block, &size);
    EXPECT_EQ(w->m_pProperty[0], 17);
    EXPECT_EQ(w->m_vPos, vector3df(500.0f, 0.0f, -800.0f));
    EXPECT_EQ(w->m_vHomePos, w->m_vPos);
    EXPECT_EQ(w->m_bActive, 1);
    EXPECT_EQ(w->m_eState, CEnemy_WitchChain::STATE_START);
    EXPECT_NE(w->m_pPhysicsGeom, nullptr);
    words[0] = 0;
    std::memcpy(block, words, 4);
    w->Load(block, &size);
    EXPECT_EQ(w->m_pProperty[0], 0);
    EXPECT_EQ(w->m_bActive, 0);
}

namespace
{
int g_WitchChainWeaponMade = 0;
CActorBase* WitchChainWeaponFactory(int id)
{
    if (id != CEnemy_WitchChain::SPAWN_CHAIN_WEAPON)
        return nullptr;
    ++g_WitchChainWeaponMade;
    return new CActorBase();
}
CActorBase* WitchChainNoWeaponFactory(int)
{
    return nullptr;
}
} // namespace

TEST(CEnemyWitchChainTest, SummonedWitchLeavesTheChainWeaponOnlyWhileHerBossIsThere)
{
    struct SCase
    {
        bool summoned, boss, weaponBuilt, swung; // weaponBuilt: the test's own weapon stands in
        int made;
        vector3df at;
    };
    // The weapon lies 50 above the ground under where the whirl began, or under her.
    const SCase cases[] = {
        {false, true, true, false, 0, {}},
        {true, false, true, false, 0, {}},
        // No test weapon: the game's own shackle chain is made and laid there.
        {true, true, false, false, 1, {300.0f, 50.0f, -900.0f}},
        {true, true, true, false, 1, {300.0f, 50.0f, -900.0f}},
        {true, true, true, true, 1, {-100.0f, 50.0f, 200.0f}},
    };
    for (const SCase& c : cases)
    {
        CWitchChainRig rig(1);
        CWitchChainProbe* w = rig.witch;
        g_WitchChainWeaponMade = 0;
        CActorBase::SetFactories(nullptr, c.weaponBuilt ? &WitchChainWeaponFactory : &WitchChainNoWeaponFactory);
        if (c.summoned)
        {
            vector3df at(300.0f, 700.0f, -900.0f);
            w->InitForCreate(20000, 20000, 3, at);
            EXPECT_EQ(w->m_pProperty[0], 49);
        }
        else
        {
            w->m_vPos.set(300.0f, 700.0f, -900.0f);
        }
        if (c.boss)
            rig.m_Stage.Add(new hero_test::CTargetActor())->m_nType = CActor_Enemy::TYPE_FINAL_BOSS;
        w->m_bSwung = c.swung;
        w->m_vSwingStart.set(-100.0f, 400.0f, 200.0f);
        const int before = rig.m_Stage.m_Actors.m_nActorCount;
        w->ProcessDieed();
        CActorBase::SetFactories(nullptr, nullptr);
        EXPECT_EQ(g_WitchChainWeaponMade, c.weaponBuilt ? c.made : 0);
        ASSERT_EQ(rig.m_Stage.m_Actors.m_nActorCount, before + c.made);
        if (c.made)
        {
            EXPECT_EQ(rig.m_Stage.m_Actors.m_ppActors[before]->m_vPos, c.at);
        }
    }
}
