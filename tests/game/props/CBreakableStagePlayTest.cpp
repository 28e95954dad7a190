// The breakable props with the content's models on the content-built stage 0: every breakable model loads with the
// clips its class plays (the carts' and the wood pile's first clip moving them), the crash sounds they play are in
// the bundle, the real hero punches stage 0's cart to pieces, scattering its coins, and springs from stage 0's
// bounce barrel, which pops a coin, in both frame modes.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/audio/SoundFileNames.h"
#include "game/props/CActor_Barrel.h"
#include "game/props/CActor_Bonus.h"
#include "game/props/CActor_Cart.h"
#include "game/props/CActor_Wood.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/tables/PropTables.h"
#include "tools/content/CDemoStage.h"

#include "engine/core/aabbox3d.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using irr::core::vector3df;

//! The clips a breakable's class plays, by level type id: the highest clip number it asks for plus one.
int BreakableClipsPlayed(int type)
{
    switch (type)
    {
    case 127: // statue: 0 standing, 2 broken
    case 176:
    case 128: // vases: 0 standing, 2 broken
    case 129:
    case 163: // slab: 2 standing, 0 collapsing
        return 3;
    case 36: // plank: 0 swaying, 1 falling
        return 2;
    default: // carts and wood pile: 0
        return 1;
    }
}

//! The world places of node and every node under it (depth first), their transformations brought up to date.
void BreakableNodePlaces(irr::scene::ISceneNode* node, std::vector<vector3df>& places)
{
    places.push_back(node->getAbsolutePosition());
    for (irr::scene::ISceneNode* child : node->getChildren())
        BreakableNodePlaces(child, places);
}

//! The coins among the run-time actors (after the placed ones), in their order: what a break or a bounce threw.
//! Other run-time actors (the chasm vent's stones) may come and go among them.
std::vector<CActor_Bonus*> BreakableThrownCoins(CActorsManager* actors)
{
    std::vector<CActor_Bonus*> coins;
    for (int i = actors->m_nPlacedCount; i < actors->m_nActorCount; ++i)
        if (auto* coin = dynamic_cast<CActor_Bonus*>(actors->FindActor(i)))
            coins.push_back(coin);
    return coins;
}

TEST(CBreakableStagePlayTest, EachBreakableModelCarriesTheClipsItsClassPlays)
{
    enemy_play::CEnemyPlayStage s(0, 1);
    ASSERT_TRUE(s.m_bLoaded);
    irr::scene::ISceneManager* scene = CIrrDevice::GetSceneManager();
    for (const prop_tables::SBreakableKind& kind : prop_tables::BREAKABLE_KINDS)
    {
        SCOPED_TRACE(kind.pModel);
        irr::scene::ISceneNode* node = scene->loadColladaScene(kind.pModel);
        ASSERT_NE(node, nullptr);
        const auto& animators = node->getAnimators();
        ASSERT_FALSE(animators.empty());
        irr::scene::ITimelineController* timeline = (*animators.begin())->getTimelineCtrl();
        ASSERT_NE(timeline, nullptr);
        EXPECT_GE(timeline->getClipCount(), BreakableClipsPlayed(kind.nType));
        for (int clip = 0; clip < timeline->getClipCount(); ++clip)
            EXPECT_GT(timeline->getClipLength(clip), 0) << clip;
        node->drop();
    }
}

TEST(CBreakableStagePlayTest, TheCartsAndThePilesFirstClipMovesThem)
{
    // The clip a cart or the pile loops from the start is real motion: some part stands elsewhere a quarter of the
    // way through it than at its start.
    enemy_play::CEnemyPlayStage s(0, 1);
    ASSERT_TRUE(s.m_bLoaded);
    irr::scene::ISceneManager* scene = CIrrDevice::GetSceneManager();
    for (int type : {7, 58, 59, 8})
    {
        const char* model = nullptr;
        for (const prop_tables::SBreakableKind& kind : prop_tables::BREAKABLE_KINDS)
            if (kind.nType == type)
                model = kind.pModel;
        SCOPED_TRACE(model);
        irr::scene::ISceneNode* node = scene->loadColladaScene(model);
        ASSERT_NE(node, nullptr);
        scene->getRootSceneNode()->addChild(node);
        irr::scene::ITimelineController* timeline = (*node->getAnimators().begin())->getTimelineCtrl();
        timeline->setClip(0);
        timeline->setLoop(true);
        scene->update(0.0f, false);
        std::vector<vector3df> start, later;
        node->updateAbsolutePosition(true);
        BreakableNodePlaces(node, start);
        scene->update(static_cast<float>(timeline->getClipLength(0)) / 4.0f, false);
        node->updateAbsolutePosition(true);
        BreakableNodePlaces(node, later);
        ASSERT_EQ(start.size(), later.size());
        float moved = 0.0f;
        for (size_t i = 0; i < start.size(); ++i)
            moved = std::max(moved, start[i].getDistanceFrom(later[i]));
        EXPECT_GT(moved, 5.0f);
        node->remove();
        node->drop();
    }
}

TEST(CBreakableStagePlayTest, TheCrashesTheBreakablesPlayAreInTheBundle)
{
    irr::io::IFileSystem* files = nullptr;
    enemy_play::CEnemyPlayStage s(0, 1);
    ASSERT_TRUE(s.m_bLoaded);
    files = CIrrDevice::GetFileSystem();
    ASSERT_TRUE(
        files->addZipFileArchive((testsupport::sharedDemoBundle() / "sound.bar").string().c_str(), true, false));
    for (int id : {prop_tables::SOUND_BREAK_WOOD_BOX, prop_tables::SOUND_BREAK_STATUE, prop_tables::SOUND_BREAK_VASE,
                   prop_tables::SOUND_BRIDGE_BREAK_1, prop_tables::SOUND_BRIDGE_BREAK_2})
    {
        // The table's names start "./".
        const std::string name = std::string(SOUND_FILE_NAMES[id]).substr(2);
        EXPECT_TRUE(files->existFile(name.c_str())) << id << " " << name;
    }
}

TEST(CBreakableStagePlayTest, TheHeroPunchesStageZerosCartToPiecesAndItsCoinsScatter)
{
    // The cart has 20 hit points and the hero's first blows take 10 each: two blows break it, and its 3 coins are
    // thrown out from it.
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(0, mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.m_Game.CreateStageRecords();
        auto* cart = dynamic_cast<CActor_Cart*>(s.Actor(content::CDemoStage::CART_ID));
        ASSERT_NE(cart, nullptr);
        ASSERT_NE(cart->m_pSceneNode, nullptr) << "the content's cart";
        EXPECT_EQ(cart->m_pProperty[0], 20);
        // The field's chest is within the hero's reach from the cart, and attack near a chest takes hold of it:
        // out of play here, so that every tap is a punch.
        CActorBase* chest = s.Actor(content::CDemoStage::CHEST_ID);
        ASSERT_NE(chest, nullptr);
        chest->m_bActive = 0;
        // On the terrace 300 short of the cart's middle along -x, facing it.
        const vector3df at = cart->m_vPos;
        s.PlaceHero(vector3df(at.X - 300.0f, at.Y, at.Z), at);
        s.hero->m_vFootPos = s.hero->m_vPos;
        CActorsManager* actors = s.m_AI.GetActorsManager();
        ASSERT_TRUE(BreakableThrownCoins(actors).empty());
        std::vector<int> hitPoints = {cart->m_pProperty[0]};
        for (int f = 0; f < 6000 / s.FrameMs() && cart->m_eDestroyState != DESTROY_ACTOR_DESTROYED; ++f)
        {
            // A tap every 300 ms.
            if (f % (300 / s.FrameMs()) == 2)
                s.m_Touch.Touch(1);
            else if (f % (300 / s.FrameMs()) == 3)
                s.m_Touch.UnTouch(1);
            s.Frame();
            if (hitPoints.back() != cart->m_pProperty[0])
                hitPoints.push_back(cart->m_pProperty[0]);
        }
        EXPECT_EQ(hitPoints, (std::vector<int>{20, 10, 0}));
        ASSERT_EQ(cart->m_eDestroyState, DESTROY_ACTOR_DESTROYED);
        EXPECT_FALSE(cart->IsActivate());
        // Its three coins, thrown from it.
        const std::vector<CActor_Bonus*> coins = BreakableThrownCoins(actors);
        ASSERT_EQ(coins.size(), static_cast<size_t>(content::CDemoStage::CART_COINS));
        for (size_t i = 0; i < coins.size(); ++i)
        {
            EXPECT_EQ(coins[i]->m_nState, 1) << i << ": thrown";
            EXPECT_LT(coins[i]->m_vPos.getDistanceFrom(at), 800.0f) << i;
        }
    }
}

TEST(CBreakableStagePlayTest, TheHeroDroppedOntoStageZerosBarrelSpringsFromItAndACoinPopsOut)
{
    // The barrel's box is 600 high, centred on its place: dropped from 400 above its place, the hero lands on its
    // top, bounces once and the first of its coins is thrown out; the barrel stands, two coins still in it.
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(0, mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.m_Game.CreateStageRecords();
        auto* barrel = dynamic_cast<CActor_Barrel*>(s.Actor(content::CDemoStage::BARREL_ID));
        ASSERT_NE(barrel, nullptr);
        ASSERT_NE(barrel->m_pSceneNode, nullptr) << "the content's barrel";
        EXPECT_EQ(barrel->m_nType, 28);
        const vector3df at = barrel->m_vPos;
        EXPECT_EQ(at, vector3df(content::CDemoStage::BARREL_X, content::CDemoStage::BARREL_Y,
                                content::CDemoStage::BARREL_Z));
        s.PlaceHero(vector3df(at.X, at.Y + 400.0f, at.Z), vector3df(at.X - 100.0f, at.Y + 400.0f, at.Z));
        s.hero->m_vFootPos = s.hero->m_vPos;
        CActorsManager* actors = s.m_AI.GetActorsManager();
        ASSERT_TRUE(BreakableThrownCoins(actors).empty());
        for (int f = 0; f < 3000 / s.FrameMs() && barrel->m_nAwardsDropped == 0; ++f)
            s.Frame();
        EXPECT_EQ(barrel->m_nAwardsDropped, 1);
        EXPECT_EQ(barrel->m_eDestroyState, DESTROY_ACTOR_NORMAL);
        const std::vector<CActor_Bonus*> coins = BreakableThrownCoins(actors);
        ASSERT_EQ(coins.size(), 1u);
        CActor_Bonus* coin = coins[0];
        EXPECT_EQ(coin->m_nState, 1) << "thrown";
        EXPECT_LT(coin->m_vPos.getDistanceFrom(at), 800.0f);
    }
}

//! The drawn model's footprint: the corners (x and z at the model's middle height) of the local boxes of every node
//! under node that draws something, brought into the world by their node's transformation.
void DrawnCorners(irr::scene::ISceneNode* node, std::vector<vector3df>& corners)
{
    const irr::core::aabbox3df box = node->getBoundingBox();
    if (!box.isEmpty() && box.getExtent().getLengthSQ() > 1.0f)
        for (float x : {box.MinEdge.X, box.MaxEdge.X})
            for (float z : {box.MinEdge.Z, box.MaxEdge.Z})
            {
                vector3df corner(x, box.getCenter().Y, z);
                node->getAbsoluteTransformation().transformVect(corner);
                corners.push_back(corner);
            }
    for (irr::scene::ISceneNode* child : node->getChildren())
        DrawnCorners(child, corners);
}

TEST(CBreakableStagePlayTest, TheWoodPilesCollisionBoxLiesWhereItsLogsAreDrawnWhicheverWayItFaces)
{
    // The pile's box turns its own way from its node's turn: its long side must lie along the drawn logs, so that
    // the hero is stopped at the logs and never short of them. Each drawn corner lies in the box (a little inside
    // it: the logs' rounding), and the box reaches no further than the drawn pile along x and z.
    enemy_play::CEnemyPlayStage s(0, 1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* pile = dynamic_cast<CActor_Wood*>(s.Actor(content::CDemoStage::WOOD_PILE_ID));
    ASSERT_NE(pile, nullptr);
    ASSERT_NE(pile->m_pSceneNode, nullptr) << "the content's wood pile";
    ASSERT_NE(pile->m_pPhysicsGeom, nullptr);
    const int placed = pile->m_nAngleY;
    constexpr float kRounding = 40.0f;
    // As placed (along the south fence), then every quarter and an eighth turn.
    for (int facing : {placed, 0, 0x2000, 0x4000, 0x6000, 0x8000, 0xC000})
    {
        SCOPED_TRACE(facing);
        pile->m_nAngleY = facing;
        pile->UpdateRotateAndPosition();
        pile->m_pSceneNode->updateAbsolutePosition(true);
        std::vector<vector3df> corners;
        DrawnCorners(pile->m_pSceneNode, corners);
        ASSERT_FALSE(corners.empty());
        const irr::core::aabbox3df& geomBox = pile->m_pPhysicsGeom->m_Box;
        irr::core::aabbox3df drawn(corners[0]);
        for (const vector3df& corner : corners)
        {
            drawn.addInternalPoint(corner);
            const vector3df in = corner + (pile->m_vPos - corner).normalize() * kRounding;
            EXPECT_TRUE(pile->m_pPhysicsGeom->IsPointInThis(vector3df(in.X, pile->m_vPos.Y, in.Z)))
                << "a drawn corner at (" << corner.X << ", " << corner.Z << ") outside the box";
        }
        if (facing % 0x4000 == 0)
        {
            EXPECT_LE(drawn.MinEdge.X - geomBox.MinEdge.X, kRounding);
            EXPECT_LE(geomBox.MaxEdge.X - drawn.MaxEdge.X, kRounding);
            EXPECT_LE(drawn.MinEdge.Z - geomBox.MinEdge.Z, kRounding);
            EXPECT_LE(geomBox.MaxEdge.Z - drawn.MaxEdge.Z, kRounding);
        }
    }
}

} // namespace
