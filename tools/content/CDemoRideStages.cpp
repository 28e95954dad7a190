// The ride stages: their field, route, actors and files.
#include "tools/content/CDemoRideStages.h"

#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"

#include "game/level/LevelRecords.h"

#include <utility>

namespace content
{

const std::vector<int32_t>& CDemoRideStages::heroProperties(int stage)
{
    // The mule drawn at 40 % with a stomp of 25; the cart at its scene's own size with a stomp of 10; the broom's
    // hero with the ordinary hero's properties.
    static const std::vector<int32_t> mule = {100, 40, 0, 0, 0, 0, 25};
    static const std::vector<int32_t> cart = {100, 100, 0, 0, 0, 0, 10, 0};
    static const std::vector<int32_t> flyer = {100, 10, 10, 20, 15, 20, 10, 1000};
    return stage == MULE_STAGE ? mule : stage == CART_STAGE ? cart : flyer;
}

SStageOptions CDemoRideStages::getOptions(int stage)
{
    SStageOptions options = CDemoLevelCourse::longField(stage, TILES_X);
    // The mule and the cart run on the ground, which the terraces' steps, pits and holes would stop or swallow:
    // their whole field is level from fence to fence. The broom flies over the terraces.
    if (stage != FLY_STAGE)
        for (SStageClearing& clearing : options.Clearings)
        {
            clearing.J0 = 0;
            clearing.J1 = TILES_Z - 1;
        }
    return options;
}

int CDemoRideStages::courseZ(int x)
{
    if (x <= COURSE[0][0])
        return COURSE[0][1];
    for (int k = 1; k < COURSE_POINTS; ++k)
        if (x <= COURSE[k][0])
        {
            const int* a = COURSE[k - 1];
            const int* b = COURSE[k];
            return a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]);
        }
    return COURSE[COURSE_POINTS - 1][1];
}

CDemoLevelCourse::SCourse CDemoRideStages::course(int stage)
{
    CDemoLevelCourse::SCourse c;
    c.Stage = stage;
    c.GroundY = GROUND_Y;
    c.Checkpoints = {CHECKPOINT};
    if (stage == FLY_STAGE)
    {
        for (const auto& p : ROUTE)
            c.Route.push_back({{p[0], p[1]}});
        c.Next = FLY_NEXT;
        c.End = {{FLY_END_X, 0, END_HALF[0], END_HALF[1]}};
        return c;
    }
    for (const auto& p : COURSE)
        c.Route.push_back({{p[0], p[1]}});
    c.Next = stage == MULE_STAGE ? MULE_NEXT : CART_NEXT;
    c.End = {{COURSE[COURSE_POINTS - 1][0], COURSE[COURSE_POINTS - 1][1], END_HALF[0], END_HALF[1]}};
    c.Key = true;
    return c;
}

std::vector<SDesignActor> CDemoRideStages::actors(int stage)
{
    const int type = stage == MULE_STAGE ? MULE_TYPE : stage == CART_STAGE ? CART_TYPE : FLY_TYPE;
    SDesignActor hero = CDemoPropStage::hero(HERO_AT[0], HERO_AT[1], GROUND_Y);
    hero.Record.Type = type;
    hero.Record.LookAt[0] = HERO_AT[0] + 100;
    hero.Record.LookAt[2] = HERO_AT[1];
    hero.Properties = heroProperties(stage);
    std::vector<SDesignActor> list = {hero};

    if (stage == FLY_STAGE)
    {
        for (int k = 0; k < VILLAGER_COUNT; ++k)
        {
            // Hit points, no awards, guard mode, reach 1500: they stand their ground facing the route.
            SDesignActor villager = CDemoPropStage::standing(FIRST_VILLAGER + k, VILLAGER_TYPE, VILLAGER_AT[k],
                                                             GROUND_Y, {20, 0, 0, 0, 0, 0, 0, 1500, 0});
            villager.Record.LookAt[2] = VILLAGER_AT[k][1] > 0 ? VILLAGER_AT[k][1] - 100 : VILLAGER_AT[k][1] + 100;
            list.push_back(villager);
        }
        for (int b = 0; b < BAT_COUNT; ++b)
        {
            // Scale %, the distance they notice the hero from, how far from home they chase him.
            SDesignActor bat =
                CDemoStage::placedActor(FIRST_BAT + b, BAT_TYPE, BAT_POINTS[2 * b][0], BAT_POINTS[2 * b][1]);
            bat.Record.Pos[1] = bat.Record.LookAt[1] = BAT_Y;
            bat.Record.WayPoint[0] = BAT_RING + 2 * b;
            bat.Properties = {10, 100, 1000, 1500};
            list.push_back(bat);
        }
        return list;
    }

    for (int i = 0; i < COIN_COUNT; ++i)
    {
        // Four coins on the course, four to its left, four on it, four to its right.
        const int side = (i / 4) % 4 == 1 ? 1 : (i / 4) % 4 == 3 ? -1 : 0;
        const int x = COIN_X0 + COIN_STEP * i;
        SDesignActor coin = CDemoStage::placedActor(FIRST_COIN + i, COIN_TYPE, x, courseZ(x) + side * COIN_WEAVE);
        coin.Record.Pos[1] = coin.Record.LookAt[1] = COIN_Y;
        list.push_back(coin);
    }
    if (stage == MULE_STAGE)
        for (int k = 0; k < 2; ++k)
            list.push_back(CDemoPropStage::standing(FIRST_BREAD + k, BREAD_TYPE, BREAD_AT[k], GROUND_Y, {}));
    return list;
}

std::vector<uint8_t> CDemoRideStages::buildDesign(int stage)
{
    std::vector<SDesignWayPoint> points;
    if (stage == FLY_STAGE)
        for (int k = 0; k < 4; ++k)
        {
            const std::string name = "bats" + std::to_string(k);
            points.push_back(CDemoCameraRoutes::point(BAT_RING + k, BAT_POINTS[k][0], BAT_Y, BAT_POINTS[k][1],
                                                      BAT_RING + (k + 1) % 4, name.c_str()));
        }
    return CDemoLevelCourse::design(course(stage), actors(stage), points);
}

bool CDemoRideStages::addTo(CZipWriter& zip, std::string* error)
{
    for (int stage : {MULE_STAGE, CART_STAGE, FLY_STAGE})
        if (!CDemoStage::addStageFiles(zip, "Stage" + std::to_string(stage), getOptions(stage), buildDesign(stage),
                                       error))
            return false;
    return true;
}

} // namespace content
