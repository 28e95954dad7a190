// The dragon's arenas: level fields with the dragon's ring, pillars, stones, the ally or the shackles, the carried
// hero and its rope anchors, and the scripts of the dragon's event keys.
#include "tools/content/CDemoDragonArena.h"

#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoStage.h"

#include "game/level/LevelRecords.h"

#include <cmath>
#include <utility>

namespace content
{

namespace
{

constexpr double kArenaPi = 3.14159265358979323846;

//! A script line on the level's application object (kind 7): its variable index set to value.
_ExportDefine_Script_Line arenaVariable(int index, int value)
{
    return CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, index, 2, {value});
}

//! A script line calling method of the placed actor id with args.
_ExportDefine_Script_Line arenaActorMethod(int id, int method, std::vector<int32_t> args)
{
    return CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, id, method, 0, std::move(args));
}

//! A placed actor standing at (x, y, z) and looking toward (x, y, z) + look.
SDesignActor arenaActor(int id, int type, const int (&at)[3], int lookX, int lookZ, std::vector<int32_t> properties)
{
    SDesignActor a = CDemoStage::placedActor(id, type, at[0], at[2]);
    a.Record.Pos[1] = a.Record.LookAt[1] = at[1];
    a.Record.LookAt[0] = at[0] + lookX;
    a.Record.LookAt[2] = at[2] + lookZ;
    a.Properties = std::move(properties);
    return a;
}

} // namespace

SStageOptions CDemoDragonArena::getOptions(int stage)
{
    // The whole field is level: nothing may stop the dragon on its ring or a stone rolling to the hero.
    return CDemoStage::levelField(TILES, TILE_SIZE, GROUND_Y, static_cast<uint32_t>(stage));
}

SDesignWayPoint CDemoDragonArena::ringPoint(int k)
{
    const double a = 2.0 * kArenaPi * k / RING_COUNT;
    const int x = static_cast<int>(std::lround(RING_RADIUS * std::sin(a)));
    const int z = static_cast<int>(std::lround(RING_RADIUS * std::cos(a)));
    const int next = RING_FIRST + (k + 1) % RING_COUNT;
    const std::string name = "dragon_ring" + std::to_string(k);
    return CDemoCameraRoutes::point(RING_FIRST + k, x, GROUND_Y, z, next, name.c_str());
}

std::vector<int> CDemoDragonArena::pillarAt(int k)
{
    const double a = 2.0 * kArenaPi * k / PILLAR_COUNT;
    return {static_cast<int>(std::lround(PILLAR_RADIUS * std::cos(a))), GROUND_Y,
            static_cast<int>(std::lround(PILLAR_RADIUS * std::sin(a)))};
}

std::vector<uint8_t> CDemoDragonArena::buildDesign(int stage)
{
    const bool air = stage == AIR_STAGE;
    enum
    {
        kStart,
        kEntry0,
        kFirstKey // keys 8 to 14 in order
    };

    // Actors: the carried hero (its ropes run from the two anchors), the dragon on its ring with its event keys,
    // the pillars, two stones at the hero's start, and the ally (air stage) or the two shackles (ground stage).
    SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    const int(&heroAt)[3] = air ? AIR_HERO_AT : GROUND_HERO_AT;
    SDesignActor hero = arenaActor(HERO_ID, 193, heroAt, 0, air ? 100 : -100, {100, 10, 10, 20, 15, 20, 10, 1000});
    hero.Record.WayPoint[0] = ANCHOR_A;
    actors.Actors.push_back(hero);
    const int(&dragonAt)[3] = air ? AIR_DRAGON_AT : GROUND_DRAGON_AT;
    SDesignActor dragon = arenaActor(DRAGON_ID, 198, dragonAt, heroAt[0] - dragonAt[0], heroAt[2] - dragonAt[2],
                                     {DRAGON_HP[0], DRAGON_HP[1], DRAGON_HP[2], DRAGON_HP[3]});
    dragon.Record.WayPoint[0] = RING_FIRST;
    for (int key = 8; key <= 14; ++key)
        dragon.Events.push_back({0, 0, kFirstKey + key - 8, key});
    actors.Actors.push_back(dragon);
    for (int k = 0; k < PILLAR_COUNT; ++k)
    {
        const std::vector<int> at = pillarAt(k);
        const int place[3] = {at[0], at[1], at[2]};
        actors.Actors.push_back(arenaActor(FIRST_PILLAR_ID + k, 233, place, 0, 100, {}));
    }
    for (int k = 0; k < STONE_COUNT; ++k)
        actors.Actors.push_back(arenaActor(FIRST_STONE_ID + k, 200, STONE_AT[k], 0, 100, {}));
    if (air)
        actors.Actors.push_back(
            arenaActor(ALLY_ID, 194, ALLY_AT, AIR_HERO_AT[0] - ALLY_AT[0], AIR_HERO_AT[2] - ALLY_AT[2], {0}));
    else
        for (int k = 0; k < 2; ++k)
            actors.Actors.push_back(arenaActor(LEFT_SHACKLE_ID + k, 250, SHACKLE_AT[k], 0, -100, {}));

    // Way points: the camera's route (a switched-on circle zone from the middle on the air stage; a reverse view
    // along +z past the respawn point on the ground stage, looking back at the dragon), the ring, the rope anchors.
    SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    const int routeZ[2][CAMERA_POINTS] = {{0, 300, 600}, {-4000, 3000, 4600}};
    const char* const names[CAMERA_POINTS] = {"CameraStartWayPoint", "camera1", "camera2"};
    for (int k = 0; k < CAMERA_POINTS; ++k)
    {
        SDesignWayPoint w = CDemoCameraRoutes::point(CAMERA_START + k, 0, 300, routeZ[air ? 0 : 1][k],
                                                     k + 1 < CAMERA_POINTS ? CAMERA_START + k + 1 : -1, names[k],
                                                     air ? 0x100 : 0x8);
        w.Record.Disabled = air ? 1 : 0;
        points.WayPoints.push_back(w);
    }
    for (int k = 0; k < RING_COUNT; ++k)
        points.WayPoints.push_back(ringPoint(k));
    points.WayPoints.push_back(
        CDemoCameraRoutes::point(ANCHOR_A, ANCHOR_A_AT[0], ANCHOR_A_AT[1], ANCHOR_A_AT[2], ANCHOR_B, "rope_anchor_a"));
    points.WayPoints.push_back(
        CDemoCameraRoutes::point(ANCHOR_B, ANCHOR_B_AT[0], ANCHOR_B_AT[1], ANCHOR_B_AT[2], -1, "rope_anchor_b"));

    // Scripts: the entry marks play started; the ground stage's start sets the dragon on its ground fight; each key
    // sets its variable, and does its stage's part of the fight.
    SDesignElement scripts;
    scripts.Type = DESIGN_ELEMENT_SCRIPT;
    std::vector<_ExportDefine_Script_Line> start;
    if (!air)
        start.push_back(arenaActorMethod(DRAGON_ID, 0, {10}));
    scripts.Scripts = {{kStart, start}, {kEntry0, {arenaVariable(4, 1)}}};
    for (int key = 8; key <= 14; ++key)
    {
        std::vector<_ExportDefine_Script_Line> lines = {arenaVariable(KEY_VARIABLE_FIRST + key - 8, 1)};
        if (air && key == 14)
            lines.push_back(arenaVariable(KEY_VARIABLE_FIRST, 0));
        if (air && key == 9)
            lines.push_back(CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 0, 0, {GROUND_STAGE, 0, 0}));
        if (!air && key == 11)
            lines.push_back(CDemoStage::stageEnd(NEXT_STAGE));
        if (!air && (key == 12 || key == 13))
        {
            // The shackle locks onto the left (1) or right (0) hand; the dragon marks that part (1: left, 3: right).
            lines.push_back(arenaActorMethod(key == 12 ? LEFT_SHACKLE_ID : RIGHT_SHACKLE_ID, 9, {key == 12 ? 1 : 0}));
            lines.push_back(arenaActorMethod(DRAGON_ID, 0, {key == 12 ? 1 : 3}));
        }
        scripts.Scripts.push_back({kFirstKey + key - 8, lines});
    }
    return CDesignFileWriter::write({actors, points, CDemoStage::applicationOf(kStart, kEntry0), scripts});
}

bool CDemoDragonArena::addTo(CZipWriter& zip, std::string* error)
{
    for (int stage : {AIR_STAGE, GROUND_STAGE})
        if (!CDemoStage::addStageFiles(zip, "Stage" + std::to_string(stage), getOptions(stage), buildDesign(stage),
                                       error))
            return false;
    return true;
}

} // namespace content
