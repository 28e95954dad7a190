// The decorations: the level factory's default class for the ids no other class takes, the kinds that do more than
// stand there (trunk, stone block, barrier, returning figure, climbing wall), the distance that shows them, the
// figures' record, the facing turns and the checkpoint blocks.
#include "game/props/CActor_Deck.h"

#include "game/hero/CActor_Hero.h"
#include "game/hud/HUD.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "tests/game/props/PropLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace
{

using irr::core::vector3df;
using prop_test::CPropLevel;

//! A level whose hero is the real hero with a HUD of its own at the origin, and a collision world.
struct SDeckLevel
{
    SDeckLevel() : Level(30.0f)
    {
        Hero.reset(new CActor_Hero());
        Hero->AllocateProperties(1);
        Hero->m_pHUD = &Hud;
        Hero->m_nType = 1;
        Level.Objects()->m_pHero = Hero.get();
        Back.m_pPhysics = new CM3DXPhysics(&Back);
    }
    ~SDeckLevel()
    {
        Decks.clear();
        Level.Objects()->m_pHero = &Level.Hero;
        Hero->m_pHUD = nullptr;
    }

    //! A record of type at (x, y, z) looking at (lx, ly, lz) with its properties and last int.
    CGameObject_Actor* Record(int type, const int (&pos)[3], const int (&look)[3], const std::vector<int>& properties,
                              int clip = 0)
    {
        auto* record = new CGameObject_Actor();
        Records.emplace_back(record);
        record->m_pManager = Level.Objects();
        record->m_Record.Type = type;
        record->m_Record.Active = 1;
        for (int i = 0; i < 3; ++i)
        {
            record->m_Record.Pos[i] = pos[i];
            record->m_Record.LookAt[i] = look[i];
        }
        record->m_Record.Animation = clip;
        record->m_Record.PropertyCount = static_cast<int>(properties.size());
        record->m_pProperties = properties.empty() ? nullptr : new int[properties.size()];
        for (size_t i = 0; i < properties.size(); ++i)
            record->m_pProperties[i] = properties[i];
        return record;
    }

    //! A decoration of type at (x, 0, z) looking along +z, set up as the level factory sets it up.
    CActor_Deck* Place(int type, int x, int z, const std::vector<int>& properties = {})
    {
        return PlaceRecord(Record(type, {x, 0, z}, {x, 0, z + 100}, properties));
    }
    CActor_Deck* PlaceRecord(CGameObject_Actor* record)
    {
        auto* deck = new CActor_Deck();
        Decks.emplace_back(deck);
        deck->m_nDeckType = record->m_Record.Type;
        deck->m_pLevelObject = record;
        deck->m_pAIManager = &Level.m_AI;
        deck->m_pBackGround = &Back;
        deck->Initialize();
        return deck;
    }

    HUD Hud;
    CPropLevel Level;
    CBackGround Back;
    std::unique_ptr<CActor_Hero> Hero;
    std::vector<std::unique_ptr<CGameObject_Actor>> Records;
    std::vector<std::unique_ptr<CActor_Deck>> Decks;
};

TEST(CActor_DeckTest, TheLevelFactoryMakesADecorationOfItsOwnKindForEachOfTheNinetyFourIds)
{
    CPropLevel level(30.0f);
    EXPECT_EQ(deck_table::DECK_KIND_COUNT, 94);
    std::set<int> ids;
    for (const deck_table::SDeckKind& kind : deck_table::DECK_KINDS)
    {
        SCOPED_TRACE(kind.nType);
        EXPECT_GE(kind.nType, 1);
        EXPECT_LE(kind.nType, 266);
        EXPECT_TRUE(ids.insert(kind.nType).second) << "one row an id";
        CGameObject_Actor record;
        record.m_pManager = level.Objects();
        record.m_Record.Type = kind.nType;
        record.m_Record.Active = 1;
        std::unique_ptr<CActorBase> actor(CActorBase::CreateActor(&record));
        auto* deck = dynamic_cast<CActor_Deck*>(actor.get());
        ASSERT_NE(deck, nullptr);
        EXPECT_EQ(deck->m_nDeckType, kind.nType);
        EXPECT_EQ(deck->m_nType, kind.nType);
    }
    // Ids other classes take make no decoration (the coin, the cart, the heart family).
    for (int type : {10, 7, 31})
    {
        CGameObject_Actor record;
        record.m_pManager = level.Objects();
        record.m_Record.Type = type;
        std::unique_ptr<CActorBase> actor(CActorBase::CreateActor(&record));
        EXPECT_EQ(dynamic_cast<CActor_Deck*>(actor.get()), nullptr) << type;
    }
    CActor_Deck fresh;
    EXPECT_EQ(fresh.m_nDeckType, 2) << "until the factory sets the record's";
}

TEST(CActor_DeckTest, TheKindsThatBlockStandInTheirBoxes)
{
    struct SGeomCase
    {
        int Type;
        int Kind; // 3 box, 4 upright cylinder
        float X;  // the geom's x; the decoration stands at 1000
        float Degrees; // the geom's yaw as the collision world keeps it: the turn given + 90
    };
    // Facing along +z is the angle 32768, 180 degrees, kept as 270; the fence's box turns a further 16384 (90).
    const SGeomCase cases[] = {
        {9, 3, 1000, 270},  {40, 3, 1000, 270},  {42, 3, 900, 270},   {77, 4, 1000, 270},  {83, 3, 1000, 270},
        {95, 3, 1000, 360}, {108, 3, 1000, 270}, {109, 3, 1000, 270}, {110, 3, 1000, 270}, {111, 3, 1000, 270},
        {214, 3, 1000, 270}, {257, 3, 1000, 270},
    };
    for (const SGeomCase& c : cases)
    {
        SCOPED_TRACE(c.Type);
        SDeckLevel level;
        CActor_Deck* deck = level.Place(c.Type, 1000, 2000, {0, 400, 600, 200});
        ASSERT_NE(deck->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(deck->m_pPhysicsGeom->m_nType, c.Kind);
        EXPECT_EQ(deck->m_pPhysicsGeom->GetMask(), 0x43);
        EXPECT_EQ(deck->m_pPhysicsGeom->m_pOwner, deck);
        EXPECT_FLOAT_EQ(deck->m_pPhysicsGeom->m_vPosition.X, c.X);
        EXPECT_FLOAT_EQ(deck->m_pPhysicsGeom->m_vPosition.Z, 2000.0f);
        EXPECT_FLOAT_EQ(deck->m_pPhysicsGeom->m_fRotationY, c.Degrees);
    }
    for (int type : {2, 23, 60, 230, 246, 261})
    {
        SDeckLevel level;
        EXPECT_EQ(level.Place(type, 1000, 2000)->m_pPhysicsGeom, nullptr) << type;
    }
}

TEST(CActor_DeckTest, TheHeroWithinTenThousandShowsADecorationTheStoneBlockByTheCameraTheBossFigureUntouched)
{
    struct SShowCase
    {
        int Type;
        float HeroX; // the decoration stands at the origin
        bool Shown;
    };
    const SShowCase cases[] = {
        {2, 10000.0f, true},  {2, 10001.0f, false}, {2, 9999.0f, true},   {91, 10001.0f, false},
        {246, 0.0f, true},    {40, 0.0f, false},    {60, 0.0f, false},   {257, 500.0f, true},
    };
    for (const SShowCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Type << " at " << c.HeroX);
        SDeckLevel level;
        CActor_Deck* deck = level.Place(c.Type, 0, 0);
        level.Hero->m_vPos.set(c.HeroX, 0, 0);
        deck->Update();
        EXPECT_EQ(deck->IsVisiable(), c.Shown);
        EXPECT_EQ(deck->m_bInView != 0, c.Shown);
    }
    // The boss figure keeps what it was given; a decoration once shown hides when the hero goes away.
    SDeckLevel level;
    CActor_Deck* boss = level.Place(60, 0, 0);
    boss->SetVisiable(true);
    level.Hero->m_vPos.set(50000, 0, 0);
    boss->Update();
    EXPECT_TRUE(boss->IsVisiable());
    CActor_Deck* tree = level.Place(3, 0, 0);
    tree->Update();
    EXPECT_FALSE(tree->IsVisiable());
    level.Hero->m_vPos.set(0, 0, 6000);
    tree->Update();
    EXPECT_TRUE(tree->IsVisiable());
}

TEST(CActor_DeckTest, FiguresNegateTheirRecordsZOnceAndKeepTheirPlace)
{
    SDeckLevel level;
    for (int type : {60, 69, 70, 195, 203, 246, 261, 266})
    {
        SCOPED_TRACE(type);
        CGameObject_Actor* record = level.Record(type, {100, 0, 700}, {100, 0, 900}, {});
        CActor_Deck* deck = level.PlaceRecord(record);
        EXPECT_EQ(record->m_Record.Pos[2], -700);
        EXPECT_FLOAT_EQ(deck->m_vPos.Z, 700.0f) << "the actor's position is unchanged";
        deck->Initialize();
        EXPECT_EQ(record->m_Record.Pos[2], -700) << "once";
    }
    for (int type : {2, 71, 144, 257})
    {
        CGameObject_Actor* record = level.Record(type, {100, 0, 700}, {100, 0, 900}, {0, 100, 100, 100});
        level.PlaceRecord(record);
        EXPECT_EQ(record->m_Record.Pos[2], 700) << type;
    }
}

TEST(CActor_DeckTest, FacingYawAndSunBeamTurnsFollowTheirFormulas)
{
    // Facing yaw: (angle + 32768) x 2 pi / 65536 about +y. Angle 0: a half turn; 16384: three quarter turns.
    CActor_Deck deck;
    deck.m_nAngleY = 0;
    irr::core::quaternion q = deck.FacingYaw();
    EXPECT_NEAR(q.X, 0.0f, 1e-6f);
    EXPECT_NEAR(q.Y, 1.0f, 1e-6f);
    EXPECT_NEAR(q.W, 0.0f, 1e-6f);
    deck.m_nAngleY = 16384;
    q = deck.FacingYaw();
    EXPECT_NEAR(q.Y, 0.70710677f, 1e-6f);
    EXPECT_NEAR(q.W, -0.70710677f, 1e-6f);

    // Sun beams: a = the facing yaw's angle, b = pi/2 - acos(d.y). d.y = sqrt(1/2): b = pi/4, so b/2 = pi/8 with
    // cos 0.9238795 and sin 0.3826834.
    struct SBeamCase
    {
        int Facing;
        float DY;
        float X, Y, Z, W;
    };
    const SBeamCase cases[] = {
        {0, 0.70710677f, 0.0f, 0.9238795f, 0.3826834f, 0.0f},       // a = pi: (0, cos b/2, sin b/2, 0)
        {-32768, 0.70710677f, 0.3826834f, 0.0f, 0.0f, 0.9238795f},  // a = 0: (sin b/2, 0, 0, cos b/2)
        {0, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f},                         // level: b = 0
        {-32768, 1.0f, 0.70710677f, 0.0f, 0.0f, 0.70710677f},      // straight up: b = pi/2
    };
    for (const SBeamCase& c : cases)
    {
        const float dz = std::sqrt(1.0f - c.DY * c.DY);
        q = CActor_Deck::SunBeamTurn(c.Facing, vector3df(0.0f, c.DY, dz));
        EXPECT_NEAR(q.X, c.X, 1e-5f) << c.Facing << " " << c.DY;
        EXPECT_NEAR(q.Y, c.Y, 1e-5f);
        EXPECT_NEAR(q.Z, c.Z, 1e-5f);
        EXPECT_NEAR(q.W, c.W, 1e-5f);
    }
}

TEST(CActor_DeckTest, ARollingHazardSmashesTheTrunkAndTheScriptBringsItBack)
{
    SDeckLevel level;
    CActor_Deck* trunk = level.Place(9, 0, 0);
    trunk->Update();
    ASSERT_TRUE(trunk->IsVisiable());
    trunk->SetBlockTrunkDestoryed();
    EXPECT_FALSE(trunk->IsActivate());
    EXPECT_FALSE(trunk->IsVisiable());
    EXPECT_NE(trunk->m_pPhysicsGeom, nullptr) << "the geom stays; an inactive owner's is ignored";
    trunk->METHOD_ACTIVATE(0);
    EXPECT_FALSE(trunk->IsActivate()) << "0 leaves it broken";
    trunk->METHOD_ACTIVATE(1);
    EXPECT_TRUE(trunk->IsActivate());
    EXPECT_FALSE(trunk->IsVisiable());
    EXPECT_EQ(trunk->m_bInView, 0);
    trunk->Update();
    EXPECT_TRUE(trunk->IsVisiable()) << "the hero is near";

    // Other kinds ignore the hazard and the script; the stone block breaks on cinematic state 2 only.
    CActor_Deck* tree = level.Place(2, 0, 0);
    tree->SetBlockTrunkDestoryed();
    tree->METHOD_ACTIVATE(0);
    EXPECT_TRUE(tree->IsActivate());
    CActor_Deck* stone = level.Place(40, 0, 0, {0});
    stone->SetBlockTrunkDestoryed();
    stone->SetCinematicState(1);
    EXPECT_TRUE(stone->IsActivate());
    stone->SetCinematicState(2);
    EXPECT_FALSE(stone->IsActivate());
    EXPECT_FALSE(stone->IsVisiable());
    EXPECT_EQ(level.Place(40, 0, 0, {-1})->m_bNoCameraClip, 1) << "property 0 below 0: no camera test";
    EXPECT_EQ(stone->m_bNoCameraClip, 0);
}

TEST(CActor_DeckTest, TheBarrierHoldsUntilTheHudsKillCountReachesItsTarget)
{
    SDeckLevel level;
    CActor_Deck* barrier = level.Place(257, 1000, 0, {0, 400, 600, 200});
    ASSERT_NE(barrier->m_pPhysicsGeom, nullptr);
    EXPECT_FALSE(barrier->m_bBarrierOn);
    EXPECT_FALSE(barrier->m_pPhysicsGeom->m_bEnable);
    struct SCountCase
    {
        int Target, Count;
        bool On;
    };
    // With no target the barrier keeps its last state (the third and last rows).
    const SCountCase cases[] = {{5, 3, true}, {5, 5, false}, {0, 0, false}, {5, 4, true}, {0, 9, true}};
    for (const SCountCase& c : cases)
    {
        level.Hud.m_nScaleTarget = c.Target;
        level.Hud.m_nScaleCurrent = c.Count;
        barrier->Update();
        EXPECT_EQ(barrier->m_bBarrierOn, c.On) << c.Count << " of " << c.Target;
        EXPECT_EQ(barrier->m_pPhysicsGeom->m_bEnable, c.On);
    }
    barrier->METHOD_ACTIVATE(0);
    EXPECT_FALSE(barrier->m_pPhysicsGeom->m_bEnable);
    barrier->METHOD_ACTIVATE(7);
    EXPECT_TRUE(barrier->m_bBarrierOn);
    EXPECT_TRUE(barrier->m_pPhysicsGeom->m_bEnable);
}

TEST(CActor_DeckTest, TheClimbingWallsGlowStartsAtFiveAndSwingsByTenBetweenItsTurns)
{
    SDeckLevel level;
    // Two draws at set-up: one that decides nothing, then the direction.
    prop_test::SDraws draws;
    draws.Next(60, 250);
    const bool rising = draws.Next(0, 1) != 0;
    CActor_Deck* wall = level.Place(230, 0, 0);
    EXPECT_EQ(wall->m_nGlowAlpha, 5);
    EXPECT_EQ(wall->m_bGlowRising, rising);
    // Rising from 5: 15, 25, ..., 255 (turns at 250 or more), 245, ..., 55 (turns at 60 or less), 65. Falling from 5:
    // -5 turns it at once, then the same climb from 5.
    std::vector<int> expected;
    if (!rising)
        expected = {-5, 5};
    for (int a = 15; a <= 255; a += 10)
        expected.push_back(a);
    for (int a = 245; a >= 55; a -= 10)
        expected.push_back(a);
    expected.push_back(65);
    std::vector<int> seen;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        wall->Update();
        seen.push_back(wall->m_nGlowAlpha);
    }
    EXPECT_EQ(seen, expected);
    // Hidden, it holds still.
    level.Hero->m_vPos.set(20000, 0, 0);
    wall->Update();
    EXPECT_EQ(wall->m_nGlowAlpha, expected.back());
}

TEST(CActor_DeckTest, EachKindsBlockSizeAgreesAndTheSavedKindsComeBack)
{
    struct SBlockCase
    {
        int Type;
        int Bytes;
    };
    const SBlockCase cases[] = {{40, 4}, {261, 4}, {257, 1}, {9, 0}, {2, 0}, {246, 0}, {23, 0}, {230, 0}};
    for (const SBlockCase& c : cases)
    {
        SDeckLevel level;
        CActor_Deck* deck = level.Place(c.Type, 0, 0, {0, 100, 100, 100});
        unsigned char block[8] = {};
        int sizes[3] = {-1, -1, -1};
        deck->Save(nullptr, &sizes[0]);
        deck->Save(block, &sizes[1]);
        deck->Load(block, &sizes[2]);
        EXPECT_EQ(sizes[0], c.Bytes) << c.Type;
        EXPECT_EQ(sizes[1], c.Bytes) << c.Type;
        EXPECT_EQ(sizes[2], c.Bytes) << c.Type;
    }

    SDeckLevel level;
    // The stone block: active saved as a little-endian 1; broken after it, the block brings it back to the camera.
    CActor_Deck* stone = level.Place(40, 0, 0, {0});
    stone->m_bInView = 1;
    unsigned char block[4] = {9, 9, 9, 9};
    int size = 0;
    stone->Save(block, &size);
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(block[1] | block[2] | block[3], 0);
    stone->SetCinematicState(2);
    stone->Load(block, &size);
    EXPECT_TRUE(stone->IsActivate());
    EXPECT_EQ(stone->m_bInView, 0) << "the camera test shows it again";

    // The returning figure goes back to where it was set up.
    CActor_Deck* robin = level.Place(261, 300, 400);
    robin->Save(block, &size);
    robin->m_vPos.set(5000, 0, 5000);
    robin->SetActive(false);
    robin->Load(block, &size);
    EXPECT_EQ(robin->m_vPos, vector3df(300, 0, 400));
    EXPECT_TRUE(robin->IsActivate());
    const unsigned char off[4] = {0, 0, 0, 0};
    robin->Load(const_cast<unsigned char*>(off), &size);
    EXPECT_FALSE(robin->IsActivate());

    // The barrier's one byte.
    CActor_Deck* barrier = level.Place(257, 0, 0, {0, 100, 100, 100});
    barrier->METHOD_ACTIVATE(1);
    unsigned char flag = 0;
    barrier->Save(&flag, &size);
    EXPECT_EQ(flag, 1);
    barrier->METHOD_ACTIVATE(0);
    barrier->Load(&flag, &size);
    EXPECT_TRUE(barrier->m_bBarrierOn);
    EXPECT_TRUE(barrier->m_pPhysicsGeom->m_bEnable);
}

} // namespace
