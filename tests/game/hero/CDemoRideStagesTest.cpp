// The bundle's ride stages as their heroes read them: the hero record of each (level type, place, look-at point,
// hit points and scale), the camera route along the band with its checkpoint, level ground under the course, the
// coins and breads of the mule's and cart's courses, the flying stage's villagers and bats on their ring; and level
// type 116 made as the mule by the game's own makers.
#include "tests/game/hero/RideStages.h"
#include "tools/content/CStageGenerator.h"

#include "game/camera/CGameCamera.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/hero/CActor_HeroMule.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/props/CActor_Heart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace ride_test;
using irr::core::vector3df;
using R = content::CDemoRideStages;

//! The properties the level handed the made actor.
std::vector<int> RideProperties(const CActorBase* actor)
{
    return actor && actor->m_pProperty ? std::vector<int>(actor->m_pProperty, actor->m_pProperty + actor->m_nPropertyCount)
                                       : std::vector<int>();
}

//! What every ride stage holds: its hero record, route and ground.
void ExpectRideCourse(const enemy_play::CEnemyPlayStage& s, int stage, int type)
{
    CGameObjectManager* objects = s.m_AI.GetGameObjectManager();
    const CGameObject_Actor* hero = objects->GetActorObject(0);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->m_Record.Type, type);
    EXPECT_EQ(std::vector<int>(hero->m_Record.Pos, hero->m_Record.Pos + 3),
              (std::vector<int>{R::HERO_AT[0], 50, R::HERO_AT[1]}));
    EXPECT_EQ(std::vector<int>(hero->m_Record.LookAt, hero->m_Record.LookAt + 3),
              (std::vector<int>{R::HERO_AT[0] + 100, 50, R::HERO_AT[1]})) << "looking along the route";
    EXPECT_EQ(RideProperties(s.Actor(0)), R::heroProperties(stage));

    // The route: its start, linked in order to its last point, "CP1" the third; the flying stage's straight, the
    // courses' bending after the checkpoint.
    const bool flying = stage == R::FLY_STAGE;
    const int count = flying ? R::ROUTE_POINTS : R::COURSE_POINTS;
    const CGameObjectManager_WayPoint* points = objects->m_pWayPoints;
    const CGameObject_WayPoint* start = points->GetWayPointFromName("CameraStartWayPoint");
    ASSERT_NE(start, nullptr);
    int k = 0;
    for (const CGameObject_WayPoint* w = start; w && k < 10; w = w->GetLinkWayPoint(), ++k)
    {
        SCOPED_TRACE(k);
        ASSERT_LT(k, count);
        const int* at = flying ? R::ROUTE[k] : R::COURSE[k];
        EXPECT_EQ(w->GetPosition(), vector3df(float(at[0]), float(R::ROUTE_Y), float(at[1])));
        EXPECT_EQ(std::string(w->m_Record.Name) == "CP1", k == R::CHECKPOINT);
    }
    EXPECT_EQ(k, count);
    CGameCamera* camera = s.m_AI.GetGameCamera();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->m_pCurNode, nullptr);
    EXPECT_EQ(camera->m_pCurNode->vPos.X, float(R::ROUTE[0][0])) << "the camera starts on the route";

    // Level ground along the band, from end to end and from side to side.
    for (float x : {-15800.0f, -14600.0f, 0.0f, 15800.0f})
        for (float z : {-1500.0f, 0.0f, 1500.0f})
            EXPECT_FLOAT_EQ(RideGround(s, x, z), float(R::GROUND_Y)) << x << ", " << z;
}

//! The sixteen coins of a course, weaving: on the course, to its left, on it, to its right.
void ExpectRideCoins(const enemy_play::CEnemyPlayStage& s)
{
    const int side[4] = {0, R::COIN_WEAVE, 0, -R::COIN_WEAVE};
    for (int i = 0; i < R::COIN_COUNT; ++i)
    {
        CActorBase* coin = s.Actor(R::FIRST_COIN + i);
        ASSERT_NE(coin, nullptr) << i;
        EXPECT_EQ(coin->m_nType, R::COIN_TYPE);
        const int x = R::COIN_X0 + R::COIN_STEP * i;
        EXPECT_EQ(coin->m_vPos.X, float(x)) << i;
        EXPECT_EQ(coin->m_vPos.Z, float(R::courseZ(x) + side[i / 4 % 4])) << i;
    }
}

} // namespace

TEST(CDemoRideStagesTest, TheMulesCourseHasItsRecordRouteCoinsAndBreads)
{
    SMuleRide s(1);
    ASSERT_TRUE(s.m_bReady);
    ExpectRideCourse(s, R::MULE_STAGE, R::MULE_TYPE);
    EXPECT_EQ(s.m_AI.GetGameObjectManager()->m_bCompanion, 1);
    EXPECT_FLOAT_EQ(s.mule->m_pSceneNode->getScale().X, 0.4f) << "property 1 in hundredths";
    EXPECT_EQ(s.mule->m_vPos, vector3df(float(R::HERO_AT[0]), 0.0f, float(R::HERO_AT[1])));
    ExpectRideCoins(s);
    for (int k = 0; k < 2; ++k)
    {
        auto* bread = dynamic_cast<CActor_Heart*>(s.Actor(R::FIRST_BREAD + k));
        ASSERT_NE(bread, nullptr) << k;
        EXPECT_EQ(bread->m_nType, CActor_Heart::TYPE_BREAD);
        EXPECT_EQ(bread->m_vPos.X, float(R::BREAD_AT[k][0]));
    }
}

TEST(CDemoRideStagesTest, TheCartsCourseHasItsRecordRouteAndCoinsAndNoBread)
{
    SCartRide s(1);
    ASSERT_TRUE(s.m_bReady);
    ExpectRideCourse(s, R::CART_STAGE, R::CART_TYPE);
    EXPECT_EQ(s.cart->m_nHP, 100);
    ExpectRideCoins(s);
    for (int id = 1; s.Actor(id); ++id)
        EXPECT_NE(s.Actor(id)->m_nType, R::BREAD_TYPE) << "the bread is the mule's alone";
}

// A ride on the ground neither climbs a terrace's step nor gets out of a pit without a jump: the mule's and the
// cart's fields are level from fence to fence. And whatever side of the course a ride is steered to, it runs into the
// stage's end: every end band spans the field.
TEST(CDemoRideStagesTest, TheGroundRidesFieldsAreLevelFenceToFenceAndEveryEndBandSpansTheField)
{
    for (int stage : {R::MULE_STAGE, R::CART_STAGE})
    {
        SCOPED_TRACE(stage);
        const content::SStageLayout layout = content::CStageGenerator::makeLayout(R::getOptions(stage));
        int uneven = 0;
        for (const content::SStageTile& tile : layout.Tiles)
        {
            bool level = !tile.Hole;
            for (int k = 0; k < 4; ++k)
                level = level && tile.Corner[k] == R::GROUND_Y && !tile.Ledge[k];
            uneven += level ? 0 : 1;
        }
        EXPECT_EQ(uneven, 0);
        EXPECT_TRUE(layout.Props.empty()) << "nothing stands on the field to run into";
    }
    for (int stage : {R::MULE_STAGE, R::CART_STAGE, R::FLY_STAGE})
    {
        SCOPED_TRACE(stage);
        const content::SStageLayout layout = content::CStageGenerator::makeLayout(R::getOptions(stage));
        const auto end = R::course(stage).End;
        EXPECT_LE(end[1] - end[3], layout.tileZ(0));
        EXPECT_GE(end[1] + end[3], layout.tileZ(layout.Options.TilesZ));
    }
}

TEST(CDemoRideStagesTest, TheFlyingStageHasItsBroomHeroVillagersAndBatsOnTheirRing)
{
    SFlyRide s(1);
    ASSERT_TRUE(s.m_bLoaded);
    ExpectRideCourse(s, R::FLY_STAGE, R::FLY_TYPE);
    EXPECT_EQ(s.hero->m_bFlyStage, 1);
    for (int k = 0; k < R::VILLAGER_COUNT; ++k)
    {
        CActorBase* villager = s.Actor(R::FIRST_VILLAGER + k);
        ASSERT_NE(dynamic_cast<CActor_Enemy*>(villager), nullptr) << k;
        EXPECT_EQ(villager->m_nType, R::VILLAGER_TYPE);
        EXPECT_TRUE(villager->IsAttackAble(ATTACKTER_TYPE_COMBAT)) << "the apples' targets";
    }
    const CGameObjectManager_WayPoint* points = s.m_AI.GetGameObjectManager()->m_pWayPoints;
    for (int b = 0; b < R::BAT_COUNT; ++b)
    {
        const CGameObject_Actor* record = s.m_AI.GetGameObjectManager()->GetActorObject(R::FIRST_BAT + b);
        ASSERT_NE(record, nullptr) << b;
        EXPECT_EQ(record->m_Record.Type, R::BAT_TYPE);
        EXPECT_EQ(record->m_Record.Pos[1], R::BAT_Y);
        // Each bat on its own point of a closed ring of four.
        const CGameObject_WayPoint* w = points->GetWayPointFromID(record->m_Record.WayPoint[0]);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetPosition(), vector3df(float(R::BAT_POINTS[2 * b][0]), float(R::BAT_Y),
                                              float(R::BAT_POINTS[2 * b][1])));
        const CGameObject_WayPoint* round = w;
        for (int i = 0; i < 4 && round; ++i)
            round = round->GetLinkWayPoint();
        EXPECT_EQ(round, w);
    }
}

TEST(CDemoRideStagesTest, LevelType116MakesTheMuleThroughTheGamesMakers)
{
    CGameObject_Actor record;
    record.m_Record.Type = 116;
    record.m_Record.Active = 1;
    record.m_Record.PropertyCount = 2;
    record.m_pProperties = new int[2]{70, 40};
    std::unique_ptr<CActorBase> made(CActorBase::CreateActor(&record));
    auto* mule = dynamic_cast<CActor_HeroMule*>(made.get());
    ASSERT_NE(mule, nullptr);
    EXPECT_TRUE(mule->IsHero());
    EXPECT_EQ(mule->m_nHP, 70);
    EXPECT_EQ(mule->m_bCompanion, 1);
}
