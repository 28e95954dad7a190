// The projectile stage: its ground, its design and its files.
#include "tools/content/CDemoProjectileStage.h"

#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"

#include "game/level/LevelRecords.h"

#include <utility>

namespace content
{

SStageOptions CDemoProjectileStage::getOptions()
{
    SStageOptions options = CDemoStage::baseOptions();
    options.Seed = static_cast<uint32_t>(STAGE);
    // The first clearing a tile lies in wins: the pit and the ledge, then the level ground round them.
    options.Clearings.push_back({PIT_I0, PIT_J0, PIT_I1, PIT_J1, PIT_FLOOR});
    options.Clearings.push_back({LEDGE_I0, LEDGE_J0, LEDGE_I1, LEDGE_J1, LEDGE_HEIGHT});
    options.Clearings.push_back({2, 2, 21, 21, GROUND_Y});
    return options;
}

std::vector<uint8_t> CDemoProjectileStage::buildDesign()
{
    // A placed actor at (x, y, z) whose look-at point lies (dx, dy, dz) from it.
    auto placed = [](int id, int type, const int (&at)[3], int dx, int dy, int dz, std::vector<int32_t> properties)
    {
        SDesignActor a = CDemoStage::placedActor(id, type, at[0], at[2]);
        a.Record.Pos[1] = at[1];
        a.Record.LookAt[0] = at[0] + dx;
        a.Record.LookAt[1] = at[1] + dy;
        a.Record.LookAt[2] = at[2] + dz;
        a.Properties = std::move(properties);
        return a;
    };
    std::vector<SDesignActor> actors = {CDemoPropStage::hero(HERO_AT[0], HERO_AT[1], GROUND_Y)};
    // The vent throws straight up; property 0 is unused by all three throwers.
    actors.push_back(placed(VENT_ID, 190, VENT_AT, 0, 100, 0, {0, VENT[0], VENT[1], VENT[2], VENT[3]}));
    SDesignActor thrower = placed(THROWER_ID, 86, THROWER_AT, 0, 0, 100, {0, THROWER_PERIOD});
    thrower.Record.WayPoint[0] = FIRE_CHAIN;
    actors.push_back(thrower);
    actors.push_back(placed(GOOSE_ID, 170, GOOSE_AT, 0, 0, 100, {0, GOOSE_PERIOD, GOOSE_FAN}));
    SDesignActor net = placed(NET_ID, 259, NET_AT, 0, 0, 100, {});
    net.Record.WayPoint[0] = NET_CHAIN;
    actors.push_back(net);
    // The signs face the hero's start (-z).
    for (int k = 0; k < 5; ++k)
    {
        SDesignActor sign = CDemoPropStage::standing(FIRST_SIGN_ID + k, SIGN_TYPE, NET_POSTS[k], GROUND_Y, {});
        sign.Record.LookAt[2] = NET_POSTS[k][1] - 100;
        actors.push_back(sign);
    }

    std::vector<SDesignWayPoint> points;
    const char* const fireNames[5] = {"fire0", "fire1", "fire2", "fire3", "fire4"};
    const char* const postNames[5] = {"post0", "post1", "post2", "post3", "post4"};
    for (int k = 0; k < 5; ++k)
        points.push_back(CDemoCameraRoutes::point(FIRE_CHAIN + k, FIRE_PATH[k][0], GROUND_Y, FIRE_PATH[k][1],
                                                  k < 4 ? FIRE_CHAIN + k + 1 : -1, fireNames[k]));
    for (int k = 0; k < 5; ++k)
        points.push_back(CDemoCameraRoutes::point(NET_CHAIN + k, NET_POSTS[k][0], NET_Y, NET_POSTS[k][1],
                                                  k < 4 ? NET_CHAIN + k + 1 : -1, postNames[k]));

    // The start switches the thrower and the vent on, and the net on for good.
    std::vector<_ExportDefine_Script_Line> start;
    for (int id : {THROWER_ID, VENT_ID, NET_ID})
        start.push_back(CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, id, 0, 0, {1}));
    return CDemoPropStage::design(std::move(actors), {}, points, std::move(start));
}

bool CDemoProjectileStage::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
