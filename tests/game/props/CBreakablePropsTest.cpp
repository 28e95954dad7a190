// The breakable props: their geoms by kind, the hit points they start with, their shakes, what breaking leaves of
// them, the plank a script drops and puts back, the pushed statue and their checkpoint blocks.
#include "game/props/CActor_BridgePiece.h"
#include "game/props/CActor_Cart.h"
#include "game/props/CActor_DestroyAbleSlate.h"
#include "game/props/CActor_StautePush.h"
#include "game/props/CActor_Staute.h"
#include "game/props/CActor_Vase.h"
#include "game/props/CActor_Wood.h"

#include "game/flow/CGame.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "tests/game/props/AwardLog.h"

#include "engine/core/irrAllocator.h"
#include "engine/scene/CEmptySceneNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using irr::core::vector3df;

CActor_DestoryAble* MakeBreakable(int type)
{
    switch (type)
    {
    case 7:
    case 58:
    case 59:
        return new CActor_Cart();
    case 8:
        return new CActor_Wood();
    case 127:
        return new CActor_Staute();
    case 128:
    case 129:
        return new CActor_Vase();
    case 163:
        return new CActor_DestroyAbleSlate();
    case 36:
        return new CActor_BridgePiece();
    default:
        return new CActor_StautePush();
    }
}

//! A stage of one hero at the origin, a collision world and a breakable of a type at (1000, 0, 2000) looking along
//! +z, with an empty node standing for its model.
struct SBreakStage
{
    CGameObjectManager Objects;
    CActorBase Hero;
    CGameObject_Actor Record;
    CBackGround Back;
    std::unique_ptr<CActor_DestoryAble> Prop;

    SBreakStage(int type, const std::vector<int>& properties, CGame* game = nullptr) : Prop(MakeBreakable(type))
    {
        Objects.m_pHero = &Hero;
        Back.m_pPhysics = new CM3DXPhysics(&Back);
        Record.m_pManager = &Objects;
        Record.m_Record.Type = type;
        Record.m_Record.Active = 1;
        Record.m_Record.Pos[0] = 1000;
        Record.m_Record.Pos[2] = 2000;
        Record.m_Record.LookAt[0] = 1000;
        Record.m_Record.LookAt[2] = 3000;
        Record.m_Record.PropertyCount = static_cast<int>(properties.size());
        Record.m_pProperties = new int[properties.size()];
        for (size_t i = 0; i < properties.size(); ++i)
            Record.m_pProperties[i] = properties[i];
        Prop->m_pLevelObject = &Record;
        Prop->m_pBackGround = &Back;
        Prop->m_pGame = game;
        Prop->m_pSceneNode = new (irr::EMH_DEFAULT) irr::scene::CEmptySceneNode(-1);
        Prop->Initialize();
        Prop->SetVisiable(true);
    }
    ~SBreakStage()
    {
        Prop.reset();
        Objects.m_pHero = nullptr;
    }
    int Hit(int type, int damage)
    {
        ATTACK_PARAM hit;
        hit.Type = type;
        hit.Damage = damage;
        hit.Point.set(1000, 0, 1990);
        return Prop->BeAttacked(&hit);
    }
    CM3DXPhysicsGeom* Geom() const { return Prop->m_pPhysicsGeom; }
};

TEST(CBreakablePropsTest, EachKindStandsInItsOwnBoxWithItsStartingHitPoints)
{
    struct SKindCase
    {
        int Type;
        float W, H, D;
        float GeomX; // the geom's x; the prop stands at 1000
        int HitPointsFromZero; // the hit points a record of 0 starts with
        int ShakeUpdates;
    };
    const SKindCase cases[] = {
        {7, 250, 250, 250, 1000, 0, 6},   {58, 300, 300, 200, 900, 0, 6},  {59, 300, 300, 200, 1000, 0, 6},
        {8, 200, 400, 550, 1000, 1, 6},   {127, 250, 900, 250, 1000, 1, 5}, {128, 100, 5500, 100, 1000, 1, 5},
        {129, 100, 5500, 100, 1000, 1, 5}, {163, 800, 1200, 200, 1000, 0, 6}, {176, 250, 900, 250, 1000, 0, 0},
    };
    for (const SKindCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.Type);
        SBreakStage stage(c.Type, {0, 0, 0, 0, 0});
        ASSERT_NE(stage.Geom(), nullptr);
        EXPECT_EQ(stage.Prop->m_nAngleY, 32768);
        EXPECT_EQ(stage.Geom()->m_nType, 3);
        EXPECT_EQ(stage.Geom()->GetMask(), 0x43);
        EXPECT_EQ(stage.Geom()->m_pOwner, stage.Prop.get());
        // The geom is made at rotation 0, which the collision world keeps as its quarter turn (its yaw is the
        // facing + 90 degrees): the box snaps to the axes with width and depth exchanged.
        EXPECT_FLOAT_EQ(stage.Geom()->GetSizeX(), c.D);
        EXPECT_FLOAT_EQ(stage.Geom()->GetSizeY(), c.H);
        EXPECT_FLOAT_EQ(stage.Geom()->GetSizeZ(), c.W);
        EXPECT_FLOAT_EQ(stage.Geom()->m_vPosition.X, c.GeomX);
        EXPECT_FLOAT_EQ(stage.Geom()->m_vPosition.Z, 2000.0f);
        EXPECT_EQ(stage.Prop->m_pProperty[0], c.HitPointsFromZero);
        EXPECT_EQ(stage.Prop->m_nShakeUpdates, c.ShakeUpdates);
        EXPECT_EQ(stage.Prop->m_eDestroyState, DESTROY_ACTOR_NORMAL);
    }
}

TEST(CBreakablePropsTest, AShortShakeRunsFiveUpdates)
{
    // The statue and the vase shake 5 updates: offsets (c / 2) x 3, odd c to the left, from c = 5.
    for (int type : {127, 128})
    {
        SCOPED_TRACE(testing::Message() << "type " << type);
        SBreakStage stage(type, {10, 0, 0, 0, 0});
        EXPECT_EQ(stage.Hit(1, 3), 1);
        EXPECT_EQ(stage.Prop->m_nShakeCount, 5);
        EXPECT_FALSE(stage.Prop->IsAttackAble(ATTACKTER_TYPE_COMBAT));
        const float offsets[] = {-6, 6, -3, 3, 0};
        for (float offset : offsets)
        {
            EXPECT_EQ(stage.Prop->m_eDestroyState, DESTROY_ACTOR_SHAKE);
            stage.Prop->Update();
            EXPECT_FLOAT_EQ(stage.Prop->m_pSceneNode->getPosition().X, 1000.0f + offset);
        }
        EXPECT_EQ(stage.Prop->m_eDestroyState, DESTROY_ACTOR_NORMAL);
        EXPECT_EQ(stage.Prop->m_pProperty[0], 7);
    }
}

TEST(CBreakablePropsTest, BreakingLeavesEachKindAsItsRulesSay)
{
    struct SBreakCase
    {
        int Type;
        bool Active, Visible, Geom;
        float RubbleSize; // the geom's width once broken (0: none)
        size_t Awards;   // award scatters asked
    };
    const SBreakCase cases[] = {
        {7, false, false, false, 0, 2},    // the cart vanishes and scatters
        {8, false, false, false, 0, 0},    // the wood pile vanishes, no awards
        {127, true, true, true, 250, 2},   // the statue stays as rubble in a 250 box
        {128, true, true, false, 0, 2},    // the vase stays until its clip ends
        {163, true, true, false, 0, 0},    // the slate stays, without geom or awards
        {176, false, false, false, 0, 2},  // the pushed statue as the base
    };
    for (const SBreakCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.Type);
        SBreakStage stage(c.Type, {3, 0, 2, 3, 1});
        prop_test::SAwardLog awards;
        EXPECT_EQ(stage.Hit(1, 3), 0);
        EXPECT_EQ(stage.Prop->m_eDestroyState, DESTROY_ACTOR_DESTROYED);
        EXPECT_EQ(stage.Prop->m_pProperty[0], 0);
        EXPECT_EQ(stage.Prop->IsActivate(), c.Active);
        EXPECT_EQ(stage.Prop->IsVisiable(), c.Visible);
        EXPECT_EQ(stage.Geom() != nullptr, c.Geom);
        if (c.Geom)
        {
            EXPECT_FLOAT_EQ(stage.Geom()->GetSizeX(), c.RubbleSize);
            EXPECT_FLOAT_EQ(stage.Geom()->GetSizeY(), c.RubbleSize);
        }
        EXPECT_EQ(awards.Calls.size(), c.Awards);
        // A broken prop takes no further hit.
        EXPECT_FALSE(stage.Prop->IsAttackAble(ATTACKTER_TYPE_COMBAT));
    }
}

TEST(CBreakablePropsTest, TheVaseCountsItsGiftsAsPlaced)
{
    CGame game;
    game.CreateStageRecords();
    int* totals = game.GetStageTotal(0);
    ASSERT_NE(totals, nullptr);
    const int before = totals[3];
    {
        // Pair A: 3 gifts; pair B: 1 gift.
        SBreakStage stage(128, {1, 2, 3, 2, 1}, &game);
        EXPECT_EQ(totals[3], before + 4);
    }
    {
        // Coins and a negative gift count add nothing.
        SBreakStage stage(129, {1, 0, 3, 2, -2}, &game);
        EXPECT_EQ(totals[3], before + 4);
    }
}

TEST(CBreakablePropsTest, ThePlankGeomSitsAtTheTurnedOffset)
{
    // o = (100, 0, -200) turned by the conjugate of q: identity keeps it, a half turn about y gives (-100, 0, 200),
    // a quarter turn (0, s, 0, s) with s = sqrt(1/2): c = (200s, 0, 100s), 2 w c = (200, 0, 100),
    // 2 (c x v) = (-100, 0, 200), so (200, 0, 100).
    struct STurnCase
    {
        irr::core::quaternion Q;
        vector3df Expected;
    };
    const float s = 0.70710678f;
    const STurnCase cases[] = {
        {irr::core::quaternion(0, 0, 0, 1), vector3df(100, 0, -200)},
        {irr::core::quaternion(0, 1, 0, 0), vector3df(-100, 0, 200)},
        {irr::core::quaternion(0, s, 0, s), vector3df(200, 0, 100)},
    };
    for (const STurnCase& c : cases)
    {
        const vector3df o = CActor_BridgePiece::TurnedGeomOffset(c.Q);
        EXPECT_NEAR(o.X, c.Expected.X, 1e-3f);
        EXPECT_NEAR(o.Y, c.Expected.Y, 1e-3f);
        EXPECT_NEAR(o.Z, c.Expected.Z, 1e-3f);
    }
}

TEST(CBreakablePropsTest, AScriptDropsThePlankAndPutsItBack)
{
    SBreakStage stage(36, {0});
    auto* plank = static_cast<CActor_BridgePiece*>(stage.Prop.get());
    ASSERT_NE(stage.Geom(), nullptr);
    // Looking along +z onto v = (0, 0, -1): opposite to (0, 0, 1), so a half turn: o' = (-100, 0, 200).
    EXPECT_NEAR(stage.Geom()->m_vPosition.X, 900.0f, 1e-2f);
    EXPECT_NEAR(stage.Geom()->m_vPosition.Z, 2200.0f, 1e-2f);
    // Blows do nothing.
    EXPECT_EQ(stage.Hit(1, 100), 0);
    EXPECT_EQ(stage.Prop->m_eDestroyState, DESTROY_ACTOR_NORMAL);

    plank->METHOD_ACTIVATE(1);
    EXPECT_EQ(plank->m_nPlankState, 1);
    EXPECT_TRUE(plank->IsActivate());
    EXPECT_FLOAT_EQ(stage.Geom()->m_vPosition.Y, -10000.0f);
    int size = -1;
    plank->Save(nullptr, &size);
    EXPECT_EQ(size, 8);
    int fallen[2] = {7, 7};
    plank->Save(fallen, &size);
    EXPECT_EQ(fallen[0], 0);
    EXPECT_EQ(fallen[1], 1);

    plank->METHOD_ACTIVATE(2);
    EXPECT_EQ(plank->m_nPlankState, 0);
    EXPECT_FLOAT_EQ(stage.Geom()->m_vPosition.Y, 0.0f);
    EXPECT_NEAR(stage.Geom()->m_vPosition.X, 900.0f, 1e-2f);
    int inPlace[2] = {7, 7};
    plank->Save(inPlace, &size);
    EXPECT_EQ(inPlace[0], 1);
    EXPECT_EQ(inPlace[1], 0);

    // A restore of the fallen plank drops it again; a restore in place brings the geom back.
    plank->Load(fallen, &size);
    EXPECT_EQ(size, 8);
    EXPECT_EQ(plank->m_nPlankState, 1);
    EXPECT_FLOAT_EQ(stage.Geom()->m_vPosition.Y, -10000.0f);
    plank->Load(inPlace, &size);
    EXPECT_EQ(plank->m_nPlankState, 0);
    EXPECT_FLOAT_EQ(stage.Geom()->m_vPosition.Y, 0.0f);

    // Script 0 switches it off.
    plank->METHOD_ACTIVATE(0);
    EXPECT_FALSE(plank->IsActivate());
}

TEST(CBreakablePropsTest, TheBlocksReportOneSize)
{
    const std::pair<int, int> sizes[] = {{7, 4}, {8, 20}, {127, 20}, {128, 20}, {163, 0}, {36, 8}, {176, 0}};
    for (const auto& kind : sizes)
    {
        SCOPED_TRACE(testing::Message() << "type " << kind.first);
        SBreakStage stage(kind.first, {5, 0, 0, 0, 0});
        int block[8] = {};
        int saveNull = -1, save = -1, load = -1;
        stage.Prop->Save(nullptr, &saveNull);
        stage.Prop->Save(block, &save);
        stage.Prop->Load(block, &load);
        EXPECT_EQ(saveNull, kind.second);
        EXPECT_EQ(save, kind.second);
        EXPECT_EQ(load, kind.second);
    }
}

TEST(CBreakablePropsTest, CartRestoresFollowTheBlock)
{
    // Broken after the checkpoint: back intact with its geom, its hit points still 0.
    {
        SBreakStage stage(7, {2, 0, 0, 0, 0});
        int block = -1, size = 0;
        stage.Prop->Save(&block, &size);
        EXPECT_EQ(block, 1);
        stage.Hit(1, 5);
        ASSERT_EQ(stage.Prop->m_eDestroyState, DESTROY_ACTOR_DESTROYED);
        stage.Prop->Load(&block, &size);
        EXPECT_EQ(stage.Prop->m_eDestroyState, DESTROY_ACTOR_NORMAL);
        EXPECT_TRUE(stage.Prop->IsActivate());
        EXPECT_FALSE(stage.Prop->IsVisiable());
        EXPECT_NE(stage.Geom(), nullptr);
        EXPECT_EQ(stage.Prop->m_pProperty[0], 0);
    }
    // Broken in the block, intact now: out of play, the geom kept.
    {
        SBreakStage stage(7, {2, 0, 0, 0, 0});
        int block = 0, size = 0;
        stage.Prop->Load(&block, &size);
        EXPECT_FALSE(stage.Prop->IsActivate());
        EXPECT_FALSE(stage.Prop->IsVisiable());
        EXPECT_NE(stage.Geom(), nullptr);
    }
}

TEST(CBreakablePropsTest, WoodPileAndStatueRestoresFollowTheBlock)
{
    // Wood pile: saved with 4 hit points at its place, broken, restored: intact with 4 and a geom again.
    {
        SBreakStage stage(8, {4, 0, 0, 0, 0});
        int block[5] = {};
        int size = 0;
        stage.Prop->Save(block, &size);
        EXPECT_EQ(block[0], 4);
        EXPECT_EQ(block[1], 0);
        stage.Hit(1, 10);
        ASSERT_EQ(stage.Geom(), nullptr);
        stage.Prop->Load(block, &size);
        EXPECT_EQ(stage.Prop->m_eDestroyState, DESTROY_ACTOR_NORMAL);
        EXPECT_EQ(stage.Prop->m_pProperty[0], 4);
        EXPECT_TRUE(stage.Prop->IsActivate());
        ASSERT_NE(stage.Geom(), nullptr);
        EXPECT_FLOAT_EQ(stage.Geom()->m_vPosition.X, 1000.0f);
    }
    // Wood pile broken in the block, intact now: hidden, inactive, its geom stays.
    {
        SBreakStage stage(8, {4, 0, 0, 0, 0});
        int block[5] = {3, DESTROY_ACTOR_DESTROYED, 0, 0, 0};
        int size = 0;
        stage.Prop->Load(block, &size);
        EXPECT_FALSE(stage.Prop->IsActivate());
        EXPECT_FALSE(stage.Prop->IsVisiable());
        EXPECT_EQ(stage.Prop->m_pProperty[0], 0);
        EXPECT_NE(stage.Geom(), nullptr);
    }
    // Statue: the word it writes is the one it last read; restored intact it stands in the full box again.
    {
        SBreakStage stage(127, {3, 0, 0, 0, 0});
        int block[5] = {};
        int size = 0;
        stage.Prop->Save(block, &size);
        EXPECT_EQ(block[0], 3);
        EXPECT_EQ(block[1], 0);
        stage.Hit(1, 3);
        ASSERT_FLOAT_EQ(stage.Geom()->GetSizeY(), 250.0f);
        block[1] = 77;
        stage.Prop->Load(block, &size);
        EXPECT_EQ(stage.Prop->m_eDestroyState, DESTROY_ACTOR_NORMAL);
        EXPECT_FLOAT_EQ(stage.Geom()->GetSizeY(), 900.0f);
        int again[5] = {};
        stage.Prop->Save(again, &size);
        EXPECT_EQ(again[1], 77);
    }
}

TEST(CBreakablePropsTest, ThePushedStatueIsOfferedAsAPush)
{
    SBreakStage stage(176, {5});
    EXPECT_EQ(stage.Prop->m_nHoldKind, 4);
    EXPECT_TRUE(stage.Prop->IsChestActor());
    EXPECT_FLOAT_EQ(stage.Prop->GetChestSize(), 700.0f);
    stage.Prop->Update();
    EXPECT_TRUE(stage.Prop->m_pSceneNode->isVisible());
}

} // namespace
