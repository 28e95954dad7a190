// The bounce barrels and crates with the real hero standing on them or jumping under them: one award a bounce, the
// self-hit after the last, the arrow barrel's single award, the balloon crate's hit from below in its modes, its
// balloon let go by a punch, their blocks; and the speed boost's cube.
#include "game/hero/CActor_Hero.h"
#include "game/hero/CActor_HeroMule.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_AcceleAid.h"
#include "game/props/CActor_Barrel.h"
#include "tests/game/props/AwardLog.h"

#include "engine/core/irrAllocator.h"
#include "engine/scene/CEmptySceneNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using irr::core::vector3df;

//! A hero that keeps what the boost tells him.
struct SBoostedHero : CActor_Hero
{
    void METHOD_SETACCELERATE(int on) override { Asked.push_back(on); }
    std::vector<int> Asked;
};

//! A stage of the real hero (or the mule) and one barrel of a type at (1000, y, 2000) in a collision world, with an
//! empty node standing for its model.
struct SBarrelStage
{
    CGameObjectManager Objects;
    std::unique_ptr<CActor_Hero> Hero;
    CGameObject_Actor Record;
    CBackGround Back;
    std::unique_ptr<CActor_Barrel> Barrel;

    SBarrelStage(int type, const std::vector<int>& properties, float y = 0.0f, bool mule = false)
        : Hero(mule ? new CActor_HeroMule() : new CActor_Hero()), Barrel(new CActor_Barrel())
    {
        Hero->AllocateProperties(1);
        Hero->m_nType = mule ? 116 : 1;
        Hero->m_nState = HERO_STATE_WAIT;
        Objects.m_pHero = Hero.get();
        Back.m_pPhysics = new CM3DXPhysics(&Back);
        Record.m_pManager = &Objects;
        Record.m_Record.Type = type;
        Record.m_Record.Active = 1;
        Record.m_Record.Pos[0] = 1000;
        Record.m_Record.Pos[1] = static_cast<int>(y);
        Record.m_Record.Pos[2] = 2000;
        Record.m_Record.LookAt[0] = 1000;
        Record.m_Record.LookAt[2] = 3000;
        Record.m_Record.PropertyCount = static_cast<int>(properties.size());
        Record.m_pProperties = new int[properties.size()];
        for (size_t i = 0; i < properties.size(); ++i)
            Record.m_pProperties[i] = properties[i];
        Barrel->m_pLevelObject = &Record;
        Barrel->m_pBackGround = &Back;
        Barrel->m_pSceneNode = new (irr::EMH_DEFAULT) irr::scene::CEmptySceneNode(-1);
        Barrel->Initialize();
        Barrel->SetVisiable(true);
    }
    ~SBarrelStage()
    {
        Barrel.reset();
        Objects.m_pHero = nullptr;
    }
    //! The hero at a place, facing along +z, in a state and sub-state.
    void PlaceHero(const vector3df& at, int state, int subState)
    {
        // His be-attack box stands on his feet.
        Hero->m_vPos = Hero->m_vFootPos = at;
        Hero->m_nAngleY = 0;
        Hero->m_nState = state;
        Hero->m_nSubState = subState;
    }
    //! The hero lands on the barrel (a jump's landed phase) at a run speed, and the barrel updates.
    void LandOn()
    {
        PlaceHero(vector3df(1000, 300, 1000), HERO_STATE_JUMP, 2);
        Hero->m_pStandActor = Barrel.get();
        Hero->m_fSpeed = 500.0f;
        Barrel->Update();
    }
    int Hit(int type, int damage)
    {
        ATTACK_PARAM hit;
        hit.Type = type;
        hit.Damage = damage;
        hit.Point.set(1000, 0, 1990);
        return Barrel->BeAttacked(&hit);
    }
    //! Updates until the shake of a surviving hit has run out.
    void ShakeOut()
    {
        for (int i = 0; i < 8 && Barrel->m_eDestroyState == DESTROY_ACTOR_SHAKE; ++i)
            Barrel->Update();
    }
};

TEST(CActorBarrelTest, EachKindStandsInItsBoxRaisedByItsHeight)
{
    struct SKindCase
    {
        int Type, Kind;
        float Height, CentreY;
    };
    // Barrels 300 high centred on their place; crates 180 high, raised 90; the balloon crate raised 180.
    const SKindCase cases[] = {{28, 0, 300, 0}, {43, 1, 300, 0}, {47, 2, 180, 90}, {68, 3, 180, 180}};
    for (const SKindCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.Type);
        SBarrelStage stage(c.Type, {1, 0, 1, 0, 0});
        CM3DXPhysicsGeom* geom = stage.Barrel->m_pPhysicsGeom;
        ASSERT_NE(geom, nullptr);
        EXPECT_EQ(stage.Barrel->m_nKind, c.Kind);
        EXPECT_EQ(geom->m_nType, 3);
        EXPECT_EQ(geom->GetMask(), 0x43);
        EXPECT_EQ(geom->m_pOwner, stage.Barrel.get());
        EXPECT_FLOAT_EQ(geom->GetSizeX(), 200.0f);
        EXPECT_FLOAT_EQ(geom->GetSizeY(), c.Height);
        EXPECT_FLOAT_EQ(geom->GetSizeZ(), 200.0f);
        EXPECT_FLOAT_EQ(geom->m_vPosition.Y, c.CentreY);
        EXPECT_EQ(stage.Barrel->m_eBarrelState, ACTOR_BARREL_IDLE);
        EXPECT_TRUE(stage.Barrel->m_bHitArmed);
        EXPECT_TRUE(stage.Barrel->m_bStopJump);
    }
}

TEST(CActorBarrelTest, ThreeBouncesPopOneCoinEachAndTheThirdBreaksTheBarrel)
{
    // Pair A three coins, pair B empty; 5 hit points fall to the self-hit of 100.
    SBarrelStage stage(28, {5, AWARD_BONUS_COIN, 3, -1, 0});
    prop_test::SAwardLog awards;
    for (int bounce = 1; bounce <= 3; ++bounce)
    {
        SCOPED_TRACE(bounce);
        stage.LandOn();
        ASSERT_EQ(awards.Calls.size(), static_cast<size_t>(bounce));
        const SAwardBounsCall& call = awards.Calls.back();
        EXPECT_EQ(call.nKind, AWARD_BONUS_COIN);
        EXPECT_EQ(call.nCount, 1);
        // From the barrel away from the hero: (1000, 0, 2000) - (1000, 300, 1000) = (0, -300, 1000), over its length
        // sqrt(300^2 + 1000^2) = 1044.03.
        EXPECT_EQ(call.vFrom, vector3df(1000, 0, 2000));
        EXPECT_NEAR(call.vDirection.Y, -300.0f / 1044.0307f, 1e-5f);
        EXPECT_NEAR(call.vDirection.Z, 1000.0f / 1044.0307f, 1e-5f);
        EXPECT_EQ(stage.Hero->m_nState, HERO_STATE_JUMP) << "sprung up";
        EXPECT_FLOAT_EQ(stage.Hero->m_fSpeed, 0.0f);
        EXPECT_EQ(stage.Barrel->m_nAwardsDropped, bounce);
        if (bounce < 3)
        {
            EXPECT_EQ(stage.Barrel->m_eBarrelState, ACTOR_BARREL_BOUNCED);
            EXPECT_EQ(stage.Barrel->m_eDestroyState, DESTROY_ACTOR_NORMAL);
            // The squash ends (the stand-in node has no clip) and the barrel is ready again.
            stage.Hero->m_pStandActor = nullptr;
            stage.Barrel->Update();
            EXPECT_EQ(stage.Barrel->m_eBarrelState, ACTOR_BARREL_IDLE);
        }
    }
    EXPECT_EQ(stage.Barrel->m_eDestroyState, DESTROY_ACTOR_DESTROYED);
    EXPECT_EQ(stage.Barrel->m_pProperty[0], 0);
    EXPECT_EQ(stage.Barrel->m_pPhysicsGeom, nullptr);
    EXPECT_FALSE(stage.Barrel->IsActivate());
    EXPECT_EQ(awards.Calls.size(), 3u) << "the self-hit is of type 0: nothing more";
}

TEST(CActorBarrelTest, OnlyAStandingOrLandedHeroBounces)
{
    struct SStandCase
    {
        int State, SubState;
        bool Bounces;
    };
    const SStandCase cases[] = {
        {HERO_STATE_WAIT, 0, true},       {HERO_STATE_RUN, 0, true},  {HERO_STATE_JUMP, 0, false},
        {HERO_STATE_JUMP, 1, false},      {HERO_STATE_JUMP, 2, true}, {HERO_STATE_HIPATTACK, 0, false},
        {HERO_STATE_HIPATTACK, 2, false},
    };
    for (const SStandCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "state " << c.State << "." << c.SubState);
        SBarrelStage stage(47, {5, AWARD_BONUS_COIN, 2, -1, 0});
        prop_test::SAwardLog awards;
        stage.PlaceHero(vector3df(1000, 180, 2000), c.State, c.SubState);
        stage.Hero->m_pStandActor = stage.Barrel.get();
        stage.Barrel->Update();
        EXPECT_EQ(awards.Calls.size(), c.Bounces ? 1u : 0u);
        EXPECT_EQ(stage.Barrel->m_eBarrelState, c.Bounces ? ACTOR_BARREL_BOUNCED : ACTOR_BARREL_IDLE);
    }
    // Standing beside it: nothing.
    SBarrelStage stage(28, {5, AWARD_BONUS_COIN, 2, -1, 0});
    prop_test::SAwardLog awards;
    stage.PlaceHero(vector3df(1000, 0, 1500), HERO_STATE_WAIT, 0);
    stage.Barrel->Update();
    EXPECT_TRUE(awards.Calls.empty());
}

TEST(CActorBarrelTest, ABarrelWhoseHitPointsOutlastItsSelfHitGivesNothingMore)
{
    // 150 hit points, one coin: the first bounce gives it and the self-hit leaves 50; the shake lets the balloon-less
    // barrel stand; the next bounce gives nothing and its self-hit breaks it.
    SBarrelStage stage(28, {150, AWARD_BONUS_COIN, 1, AWARD_BONUS_LIFE, 0});
    prop_test::SAwardLog awards;
    stage.LandOn();
    EXPECT_EQ(awards.Calls.size(), 1u);
    EXPECT_EQ(stage.Barrel->m_pProperty[0], 50);
    EXPECT_EQ(stage.Barrel->m_eDestroyState, DESTROY_ACTOR_SHAKE);
    stage.Hero->m_pStandActor = nullptr;
    stage.ShakeOut();
    ASSERT_EQ(stage.Barrel->m_eDestroyState, DESTROY_ACTOR_NORMAL);
    stage.Barrel->Update();
    ASSERT_EQ(stage.Barrel->m_eBarrelState, ACTOR_BARREL_IDLE);
    stage.LandOn();
    EXPECT_EQ(awards.Calls.size(), 1u);
    EXPECT_EQ(stage.Barrel->m_nAwardsDropped, 1);
    EXPECT_EQ(stage.Barrel->m_eDestroyState, DESTROY_ACTOR_DESTROYED);
}

TEST(CActorBarrelTest, APunchScattersOnePairAndTheArrowBarrelOneAward)
{
    struct SPunchCase
    {
        int Type;
        std::vector<int> Properties;
        int AttackType;
        std::vector<std::pair<int, int>> Expected; // (kind, count)
    };
    const SPunchCase cases[] = {
        {28, {3, AWARD_BONUS_COIN, 4, AWARD_BONUS_HEALTH, 2}, 1, {{AWARD_BONUS_COIN, 4}}},
        {28, {3, AWARD_BONUS_COIN, 0, AWARD_BONUS_HEALTH, 2}, 1, {{AWARD_BONUS_HEALTH, 2}}},
        {47, {3, AWARD_BONUS_GIFT, 1, AWARD_BONUS_COIN, 5}, 11, {{AWARD_BONUS_GIFT, 1}}},
        {43, {3, AWARD_BONUS_HEALTH, 4, AWARD_BONUS_COIN, 2}, 1, {{AWARD_BONUS_HEALTH, 1}}},
        {43, {3, AWARD_BONUS_HEALTH, 4, AWARD_BONUS_COIN, 2}, 2, {{AWARD_BONUS_HEALTH, 1}}},
        {43, {3, AWARD_BONUS_HEALTH, 4, AWARD_BONUS_COIN, 2}, 0, {}},
        {28, {3, AWARD_BONUS_COIN, 4, AWARD_BONUS_HEALTH, 2}, 9, {}},
    };
    for (const SPunchCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.Type << " attack " << c.AttackType);
        SBarrelStage stage(c.Type, c.Properties);
        prop_test::SAwardLog awards;
        EXPECT_EQ(stage.Hit(c.AttackType, 5), 0);
        EXPECT_EQ(stage.Barrel->m_eDestroyState, DESTROY_ACTOR_DESTROYED);
        std::vector<std::pair<int, int>> got;
        for (const SAwardBounsCall& call : awards.Calls)
            got.push_back({call.nKind, call.nCount});
        EXPECT_EQ(got, c.Expected);
    }
}

TEST(CActorBarrelTest, TheBalloonCrateIsHitFromBelowInItsModes)
{
    // The crate at y 500: its box is centred 180 higher, at 680, and the collision world's sizes are half sides, so
    // it spans y 500 to 860. The hero's box spans his y to y + 300, so from y 300 it reaches 600 and touches the
    // crate from below.
    struct SModeCase
    {
        int AwardMode, PassThrough;
        size_t Scatters;
        bool Broken, GeomKept;
    };
    const SModeCase cases[] = {
        {0, 0, 1, false, true},  // one award, the rise stopped, the crate stays solid
        {1, 0, 2, true, false},  // both pairs at once, and it breaks
        {0, 1, 1, false, false}, // one award, and the hero passes through from then on
        {1, 1, 2, true, false},
    };
    for (const SModeCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.AwardMode << " pass " << c.PassThrough);
        SBarrelStage stage(68, {5, AWARD_BONUS_COIN, 2, AWARD_BONUS_GIFT, 1, 0, c.AwardMode, c.PassThrough}, 500);
        prop_test::SAwardLog awards;
        EXPECT_EQ(stage.Barrel->m_bStopJump, c.PassThrough == 0);
        stage.PlaceHero(vector3df(1000, 300, 2000), HERO_STATE_JUMP, 1);
        stage.Hero->m_fVSpeed = 40.0f;
        stage.Barrel->Update();
        EXPECT_EQ(awards.Calls.size(), c.Scatters);
        EXPECT_FLOAT_EQ(stage.Hero->m_fVSpeed, c.PassThrough == 0 ? 0.0f : 40.0f);
        EXPECT_EQ(stage.Barrel->m_eDestroyState == DESTROY_ACTOR_DESTROYED, c.Broken);
        EXPECT_EQ(stage.Barrel->m_pPhysicsGeom != nullptr, c.GeomKept);
        if (c.Broken)
        {
            EXPECT_EQ(stage.Barrel->m_eBarrelState, ACTOR_BARREL_BALLOON_GONE) << "the balloon flies off";
            continue;
        }
        ASSERT_FALSE(awards.Calls.empty());
        EXPECT_EQ(awards.Calls[0].nKind, AWARD_BONUS_COIN);
        // The squash ends; a crate without its geom is never hit from below again.
        stage.Barrel->Update();
        ASSERT_EQ(stage.Barrel->m_eBarrelState, ACTOR_BARREL_IDLE);
        stage.Barrel->Update();
        EXPECT_EQ(awards.Calls.size(), c.PassThrough == 0 ? 2u : 1u);
    }
}

TEST(CActorBarrelTest, AHeroFarAboveTheUndersideDisarmsTheHitFromBelow)
{
    // The underside at 500 (box centred at 680, half side 180); the hero's top at y + 300. Falling (sub-state 2)
    // re-arms it unless 500 - top < -100: y 299.5 (top 599.5, -99.5) keeps it armed, y 300.5 (top 600.5, -100.5)
    // does not. Standing does the same without re-arming.
    struct SArmCase
    {
        int State, SubState;
        float Y;
        bool Before, After;
    };
    const SArmCase cases[] = {
        {HERO_STATE_JUMP, 2, 299.5f, false, true}, {HERO_STATE_JUMP, 2, 300.5f, true, false},
        {HERO_STATE_JUMP, 0, 900, true, true},     {HERO_STATE_WAIT, 0, 299.5f, false, false},
        {HERO_STATE_WAIT, 0, 299.5f, true, true},  {HERO_STATE_WAIT, 0, 300.5f, true, false},
    };
    for (const SArmCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "state " << c.State << "." << c.SubState << " y " << c.Y);
        SBarrelStage stage(68, {5, AWARD_BONUS_COIN, 2, -1, 0, 0, 0, 0}, 500);
        stage.Barrel->m_bHitArmed = c.Before;
        stage.PlaceHero(vector3df(1500, c.Y, 2000), c.State, c.SubState);
        stage.Barrel->Update();
        EXPECT_EQ(stage.Barrel->m_bHitArmed, c.After);
    }
    // Disarmed, a rise into the crate gives nothing.
    SBarrelStage stage(68, {5, AWARD_BONUS_COIN, 2, -1, 0, 0, 0, 0}, 500);
    prop_test::SAwardLog awards;
    stage.Barrel->m_bHitArmed = false;
    stage.PlaceHero(vector3df(1000, 300, 2000), HERO_STATE_JUMP, 1);
    stage.Barrel->Update();
    EXPECT_TRUE(awards.Calls.empty());
}

TEST(CActorBarrelTest, TheMuleHitsFromBelowOnceInAnyPhaseOfItsJump)
{
    SBarrelStage stage(68, {5, AWARD_BONUS_COIN, 3, -1, 0, 0, 0, 0}, 500, true);
    prop_test::SAwardLog awards;
    stage.PlaceHero(vector3df(1000, 300, 2000), HERO_STATE_JUMP, 2);
    stage.Hero->m_fSpeed = 300.0f;
    stage.Barrel->Update();
    EXPECT_EQ(awards.Calls.size(), 1u);
    EXPECT_FALSE(stage.Barrel->m_bHitArmed);
    EXPECT_FLOAT_EQ(stage.Hero->m_fSpeed, 300.0f) << "the mule keeps its run";
    stage.Barrel->Update();
    stage.Barrel->Update();
    EXPECT_EQ(awards.Calls.size(), 1u);
}

TEST(CActorBarrelTest, APunchedBalloonCrateLetsItsBalloonGoAndIsSwitchedOff)
{
    SBarrelStage stage(68, {10, AWARD_BONUS_COIN, 2, -1, 0, 0, 0, 0}, 500);
    EXPECT_EQ(stage.Hit(1, 3), 1);
    EXPECT_EQ(stage.Barrel->m_eDestroyState, DESTROY_ACTOR_SHAKE);
    EXPECT_EQ(stage.Barrel->m_eBarrelState, ACTOR_BARREL_BALLOON_GONE);
    EXPECT_TRUE(stage.Barrel->IsActivate());
    // Without a balloon model there is no flight to wait for: the next update switches it off.
    stage.Barrel->Update();
    EXPECT_FALSE(stage.Barrel->IsActivate());
}

TEST(CActorBarrelTest, BlocksReportEightBytesAndRestoreBrokenBarrels)
{
    for (int type : {28, 43, 47, 68})
    {
        SCOPED_TRACE(type);
        SBarrelStage stage(type, {1, AWARD_BONUS_COIN, 3, AWARD_BONUS_LIFE, 1});
        int block[2] = {7, 7};
        int saveNull = -1, save = -1, load = -1;
        stage.Barrel->Save(nullptr, &saveNull);
        stage.Barrel->m_nAwardsDropped = 2;
        stage.Barrel->Save(block, &save);
        EXPECT_EQ(saveNull, 8);
        EXPECT_EQ(save, 8);
        EXPECT_EQ(block[0], 1);
        EXPECT_EQ(block[1], 2);
        // Broken after the checkpoint: back intact, hidden until the camera shows it, with its geom and count.
        stage.Hit(1, 5);
        ASSERT_EQ(stage.Barrel->m_eDestroyState, DESTROY_ACTOR_DESTROYED);
        stage.Barrel->Load(block, &load);
        EXPECT_EQ(load, 8);
        EXPECT_EQ(stage.Barrel->m_eDestroyState, DESTROY_ACTOR_NORMAL);
        EXPECT_EQ(stage.Barrel->m_eBarrelState, ACTOR_BARREL_IDLE);
        EXPECT_TRUE(stage.Barrel->IsActivate());
        EXPECT_FALSE(stage.Barrel->IsVisiable());
        EXPECT_NE(stage.Barrel->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(stage.Barrel->m_nAwardsDropped, 2);
        // A count beyond the record's awards (3 + 1) is kept to them.
        int wild[2] = {1, 99};
        stage.Hit(1, 5);
        stage.Barrel->Load(wild, &load);
        EXPECT_EQ(stage.Barrel->m_nAwardsDropped, 4);
        // Broken in the block, intact now: out of play.
        int broken[2] = {0, 0};
        stage.Barrel->Load(broken, &load);
        EXPECT_EQ(stage.Barrel->m_eDestroyState, DESTROY_ACTOR_NORMAL);
        EXPECT_FALSE(stage.Barrel->IsActivate());
        EXPECT_FALSE(stage.Barrel->IsVisiable());
    }
}

//! A boost at the origin and the recording hero, his box known from where he stands.
struct SBoostStage
{
    CGameObjectManager Objects;
    SBoostedHero Hero;
    CGameObject_Actor Record;
    CActor_AcceleAid Boost;

    SBoostStage()
    {
        Hero.AllocateProperties(1);
        Objects.m_pHero = &Hero;
        Record.m_pManager = &Objects;
        Record.m_Record.Type = 229;
        Record.m_Record.Active = 1;
        Boost.m_pLevelObject = &Record;
        Boost.m_pSceneNode = new (irr::EMH_DEFAULT) irr::scene::CEmptySceneNode(-1);
        Boost.Initialize();
        Boost.m_pSceneNode->setVisible(true);
    }
    ~SBoostStage() { Objects.m_pHero = nullptr; }
};

TEST(CActorAcceleAidTest, TheHeroTakesTheBoostOnceWithinTheCubeFacesIncluded)
{
    SBoostStage probe;
    EXPECT_FLOAT_EQ(probe.Boost.m_TouchBox.MinEdge.X, -1.0f) << "before the first update";
    // Where the hero's box lies about his place, read once; the boost's cube is +-200 about the origin.
    probe.Hero.m_vPos = probe.Hero.m_vFootPos = vector3df();
    const irr::core::aabbox3df own = *probe.Hero.GetBeAttackBox();
    struct SReachCase
    {
        vector3df At;
        bool Taken;
    };
    const SReachCase cases[] = {
        {vector3df(200 - own.MinEdge.X, 0, 0), true},   // his box's left face on the cube's right face
        {vector3df(200.5f - own.MinEdge.X, 0, 0), false},
        {vector3df(-200 - own.MaxEdge.X, 0, 0), true},
        {vector3df(0, 200 - own.MinEdge.Y, 0), true},   // his feet on the cube's top
        {vector3df(0, 201 - own.MinEdge.Y, 0), false},
        {vector3df(0, -200 - own.MaxEdge.Y, 0), true},
        {vector3df(0, 0, 200 - own.MinEdge.Z), true},
        {vector3df(0, 0, -200.25f - own.MaxEdge.Z), false},
    };
    for (const SReachCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.At.X << ", " << c.At.Y << ", " << c.At.Z);
        SBoostStage stage;
        stage.Hero.m_vPos = stage.Hero.m_vFootPos = c.At;
        stage.Boost.Update();
        EXPECT_FLOAT_EQ(stage.Boost.m_TouchBox.MinEdge.Y, -200.0f);
        EXPECT_FLOAT_EQ(stage.Boost.m_TouchBox.MaxEdge.Z, 200.0f);
        EXPECT_EQ(stage.Hero.Asked, c.Taken ? std::vector<int>{10} : std::vector<int>{});
        EXPECT_EQ(stage.Boost.IsActivate(), !c.Taken);
        EXPECT_EQ(stage.Boost.m_pSceneNode->isVisible(), !c.Taken);
    }
    // No block: a checkpoint restore does not bring it back.
    int size = -1;
    probe.Boost.Save(nullptr, &size);
    EXPECT_EQ(size, 0);
}

} // namespace
