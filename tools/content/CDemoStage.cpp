// Demo stage 0: collision file, scenery, light maps and design file from the generated stage description.
#include "tools/content/CDemoStage.h"

#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDesignFileWriter.h"

#include "tools/content/CZipWriter.h"

#include "game/props/tables/PropTables.h"

#include <cstdio>

namespace content
{

SStageOptions CDemoStage::baseOptions()
{
    SStageOptions options;
    options.TilesX = 24;
    options.TilesZ = 24;
    options.TileSize = 200;
    options.ChunkTiles = 12;
    options.Seed = 4;
    return options;
}

SStageOptions CDemoStage::levelField(int tiles, int tileSize, int groundY, uint32_t seed)
{
    SStageOptions options = baseOptions();
    options.TilesX = options.TilesZ = tiles;
    options.TileSize = tileSize;
    options.ChunkTiles = 16;
    options.Seed = seed;
    options.Clearings.push_back({0, 0, tiles - 1, tiles - 1, groundY});
    return options;
}

SStageOptions CDemoStage::getOptions()
{
    SStageOptions options = baseOptions();
    // The ride: the mesa first (the first clearing a tile lies in wins), then the chasm and the ledge before it.
    options.Clearings.push_back({RIDE_MESA_I0, RIDE_MESA_J0, RIDE_MESA_I1, RIDE_MESA_J1, RIDE_MESA_HEIGHT});
    options.Clearings.push_back({RIDE_CHASM_I0, RIDE_CHASM_J0, RIDE_CHASM_I1, RIDE_CHASM_J1, RIDE_CHASM_FLOOR});
    options.Clearings.push_back({RIDE_LEDGE_I0, RIDE_MESA_J0, RIDE_LEDGE_I1, RIDE_MESA_J1, 0});
    // The field's north-east corner round the chest (x 1600 to 2400, z 1600 to 2400) is firm: on the wet ground the dice
    // gave it, a hero walking up slid on past the chest before he could take hold of it.
    options.Clearings.push_back({20, 20, 23, 23, 0});
    return options;
}

CStageScenery CDemoStage::getScenery(const SStageLayout& layout)
{
    return CStageScenery(layout, SStageTheme(), 3, {0, 0, 0});
}

std::vector<uint8_t> CDemoStage::buildScene(const SStageLayout& layout)
{
    return getScenery(layout).buildScene("Stage0", 0.0f, 300.0f);
}

std::vector<uint8_t> CDemoStage::buildSkyBox()
{
    return CStageScenery::buildSkyBox(SKY_HALF_SIDE);
}

bool CDemoStage::addTo(CZipWriter& zip, std::string* error)
{
    return addStageFiles(zip, "Stage0", getOptions(), buildDesign(), error);
}

bool CDemoStage::addStageFiles(CZipWriter& zip, const std::string& folder, const SStageOptions& options,
                               const std::vector<uint8_t>& design, std::string* error)
{
    const std::string path = "Stage/" + folder + "/";
    const SStageLayout layout = CStageGenerator::makeLayout(options);
    CCollisionFileWriter collision;
    std::vector<uint8_t> bytes;
    if (!CStageGenerator::addCollision(layout, collision, error) || !collision.write(bytes, error))
        return false;
    if (!zip.addEntry(path + "Stage.PHY", bytes, EZM_DEFLATED))
    {
        if (error)
            *error = "cannot compress " + path + "Stage.PHY";
        return false;
    }

    // The sparks rise beside the hero's start, in the middle of the stage.
    const CStageScenery scenery = getScenery(layout);
    if (!zip.addEntry(path + "scene.bdae", scenery.buildScene(folder, 0.0f, 300.0f), EZM_DEFLATED) ||
        !zip.addEntry(path + "skybox.bdae", buildSkyBox(), EZM_DEFLATED))
    {
        if (error)
            *error = "cannot compress the scenes of " + path;
        return false;
    }

    if (!zip.addEntry(path + "Design.lev", design, EZM_DEFLATED))
    {
        if (error)
            *error = "cannot compress " + path + "Design.lev";
        return false;
    }

    for (const auto& file : scenery.files())
        if (!zip.addEntry(path + file.first, file.second, EZM_DEFLATED))
        {
            if (error)
                *error = "cannot compress " + path + file.first;
            return false;
        }
    return true;
}

} // namespace content

namespace content
{
namespace
{
_ExportDefine_Script_Line setVariable(int index, int value)
{
    return CDesignFileWriter::line(0, 7, 0, index, 2, {value});
}
} // namespace

SDesignActor CDemoStage::placedActor(int id, int type, int x, int z)
{
    SDesignActor a;
    a.Record.ID = id;
    a.Record.Type = type;
    a.Record.Pos[0] = x;
    a.Record.Pos[1] = 200;
    a.Record.Pos[2] = z;
    a.Record.LookAt[0] = x;
    a.Record.LookAt[1] = 200;
    a.Record.LookAt[2] = z + 100;
    a.Record.Active = 1;
    a.Record.WayPoint[0] = a.Record.WayPoint[1] = -1;
    return a;
}

_ExportDefine_Script_Line CDemoStage::stageEnd(int nextStage)
{
    // Application method 0 (the stage change): stage, entry 0, deferred.
    return CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 0, 0, {nextStage, 0, 1});
}

SDesignActor CDemoStage::levelKey(int id, int x, int z)
{
    return placedActor(id, 196, x, z);
}

SDesignElement CDemoStage::applicationOf(int startScript, int entryScript)
{
    SDesignElement application;
    application.Type = DESIGN_ELEMENT_APPLICATION;
    application.Application.PairCount = 2;
    application.Application.Pairs[0][0] = 11;
    application.Application.Pairs[0][1] = startScript;
    application.Application.Pairs[1][0] = 12;
    application.Application.Pairs[1][1] = entryScript;
    return application;
}

std::vector<uint8_t> CDemoStage::buildDesign()
{
    enum
    {
        kStart,
        kEntry0,
        kTrigger,
        kTimer,
        kGroup,
        kPit
    };
    SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    SDesignActor hero = placedActor(0, 1, 1200, 1200);
    hero.Properties = {100, 10, 10, 20, 15, 20, 10, 1000}; // hit points, punch, jump, dash and bounce damage, rope
    hero.Events.push_back({3, 0, kTrigger, 1});            // entering trigger 0
    hero.Events.push_back({3, 1, kPit, 1});                // falling into the pit of trigger 1
    hero.Events.push_back({3, RIDE_PIT_TRIGGER, kPit, 1}); // or into the ride's chasm
    actors.Actors.push_back(hero);
    // Nine coins in a line along the flat field to the hero's right (+z), where he runs from his start: 100 beside
    // his line, 90 apart, the first just out of his reach where he stands; the first five listed before the guard,
    // the last four after it.
    auto coin = [](int id, int step) { return placedActor(id, 10, COIN_LINE_X, COIN_LINE_Z + COIN_STEP * step); };
    for (int i = 0; i < 5; ++i)
        actors.Actors.push_back(coin(1 + i, i));
    // The guard: a melee villager on the flat field ahead of the hero, facing him and standing its ground until he
    // comes within reach (hit points, no awards, guard mode, reach 700): neither his start (800 away) nor the
    // checkpoint where he comes back (1130 away) is within it, so it waits for him by the coins.
    SDesignActor enemy = placedActor(6, 26, 1200, 2000);
    enemy.Record.LookAt[2] = 1900;
    enemy.Properties = {20, 0, 0, 0, 0, 0, 0, 700, 0};
    actors.Actors.push_back(enemy);
    for (int i = 5; i < COIN_COUNT; ++i)
        actors.Actors.push_back(coin(2 + i, i));
    // Off the hero's running lines: a cart of hay up on the terrace beyond the pit, where a jump takes him, and a
    // pile of logs along the fence in the stage's far south-west corner. Each breaks under his blows and scatters
    // coins (hit points, award kind, count, second kind, count).
    auto standing = [](int id, int type, int x, int y, int z, std::vector<int32_t> properties)
    {
        SDesignActor a = placedActor(id, type, x, z);
        a.Record.Pos[1] = a.Record.LookAt[1] = y;
        a.Properties = std::move(properties);
        return a;
    };
    const int none = -1;
    actors.Actors.push_back(standing(CART_ID, 7, CART_X, CART_Y, CART_Z, {20, AWARD_BONUS_COIN, CART_COINS, 0, 0}));
    SDesignActor pile = standing(WOOD_PILE_ID, 8, WOOD_PILE_X, WOOD_PILE_Y, WOOD_PILE_Z,
                                 {30, AWARD_BONUS_COIN, WOOD_PILE_COINS, 0, 0});
    pile.Record.LookAt[0] = WOOD_PILE_X + 100;
    pile.Record.LookAt[2] = WOOD_PILE_Z;
    actors.Actors.push_back(pile);
    // A bounce barrel on the terrace by the east fence, beside the cart, and a chest in the field's north-east,
    // both facing the hero's start (-x): the chest gives its coins while shaken and the stage's gift as it opens, a
    // find for a hero who explores.
    SDesignActor barrel = standing(BARREL_ID, 28, BARREL_X, BARREL_Y, BARREL_Z,
                                   {10, AWARD_BONUS_COIN, BARREL_COINS, none, 0});
    SDesignActor chest = standing(CHEST_ID, 35, CHEST_X, CHEST_Y, CHEST_Z,
                                  {0, AWARD_BONUS_COIN, CHEST_COINS, AWARD_BONUS_GIFT, 1});
    for (SDesignActor* a : {&barrel, &chest})
    {
        a->Record.LookAt[0] = a->Record.Pos[0] - 100;
        a->Record.LookAt[2] = a->Record.Pos[2];
        actors.Actors.push_back(*a);
    }
    // The yard's decorations (type, x, ground height, z): a sign and a tuft of grass on the rise by the pit,
    // flowers round the chest and at the barrel's foot; none of them with a box.
    struct SDecoration
    {
        int Type, X, Y, Z;
    };
    const SDecoration decorations[] = {
        {81, 1500, 180, 1000},
        {80, 1420, 180, 1080},
        {13, CHEST_X - 150, 0, CHEST_Z + 300},
        {15, CHEST_X + 130, 0, CHEST_Z + 300},
        {16, CHEST_X - 120, 0, CHEST_Z + 250},
        {6, 2050, 120, 500},
        {15, 2080, 120, 420},
    };
    int id = FIRST_DECORATION_ID;
    for (const SDecoration& d : decorations)
    {
        SDesignActor a = standing(id++, d.Type, d.X, d.Y, d.Z, {});
        a.Record.LookAt[0] = d.X - 100;
        a.Record.LookAt[2] = d.Z;
        actors.Actors.push_back(a);
    }
    // The ride's platform (unused, unused, waits for the hero, speed), its deck flush with the ledge, and the coins
    // on the mesa, 200 above its top, in a line from the platform's landing on westward, where the hero runs.
    SDesignActor platform =
        standing(RIDE_PLATFORM_ID, 37, RIDE_FROM[0], RIDE_FROM[1], RIDE_FROM[2], {0, 0, 0, RIDE_SPEED});
    platform.Record.WayPoint[0] = RIDE_CHAIN;
    actors.Actors.push_back(platform);
    for (int i = 0; i < RIDE_COIN_COUNT; ++i)
        actors.Actors.push_back(
            standing(RIDE_FIRST_COIN_ID + i, 10, RIDE_TO[0] - 480 - 100 * i, RIDE_MESA_HEIGHT + 200, RIDE_TO[2], {}));
    // The chasm's lava vent throws its stones straight up, beside the mesa's cliff and under the ride's end.
    SDesignActor vent = standing(CHASM_VENT_ID, 190, CHASM_VENT_AT[0], CHASM_VENT_AT[1], CHASM_VENT_AT[2],
                                 {0, CHASM_VENT[0], CHASM_VENT[1], CHASM_VENT[2], CHASM_VENT[3]});
    vent.Record.LookAt[2] = CHASM_VENT_AT[2];
    vent.Record.LookAt[1] = CHASM_VENT_AT[1] + 100;
    actors.Actors.push_back(vent);

    SDesignElement groups;
    groups.Type = DESIGN_ELEMENT_GROUP;
    _ExportDefine_ActorsGroup group = {};
    group.MemberCount = 1;
    group.Members[0] = 6;
    group.EventCount = 1;
    group.Events[0][0] = 1;
    group.Events[0][1] = kGroup;
    groups.Groups.push_back(group);

    SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    static_assert(RIDE_CHAIN == CDemoCameraRoutes::STAGE_ZERO_POINTS, "way point ids are their places in the list");
    points.WayPoints = CDemoCameraRoutes::buildStageZero();
    // The platform's chain, each way point with its wait (the parameter after the name, in 1/30 s).
    for (int end = 0; end < 2; ++end)
    {
        const int* at = end == 0 ? RIDE_FROM : RIDE_TO;
        SDesignWayPoint w = CDemoCameraRoutes::point(RIDE_CHAIN + end, at[0], at[1], at[2],
                                                     end == 0 ? RIDE_CHAIN + 1 : -1, end == 0 ? "ride0" : "ride1");
        w.Record.Disabled = RIDE_WAITS[end];
        points.WayPoints.push_back(w);
    }

    SDesignElement triggers;
    triggers.Type = DESIGN_ELEMENT_TRIGGER;
    _ExportDefine_Trigger trigger = {};
    trigger.Shape = 0;
    trigger.Pos[0] = 2000;
    trigger.Pos[2] = 1600;
    trigger.Size[0] = trigger.Size[2] = 300;
    triggers.Triggers.push_back(trigger);
    // The pit two tiles ahead of the hero's start (x 1600 to 1800, z 1200 to 1400) is deadly: a box round its floor,
    // 100 over it at most, so that a jump across it stays safe.
    _ExportDefine_Trigger pit = {};
    pit.ID = 1;
    pit.Shape = 2;
    pit.Pos[0] = DEADLY_PIT[0];
    pit.Pos[1] = CStageGenerator::PIT_FLOOR;
    pit.Pos[2] = DEADLY_PIT[1];
    pit.Size[0] = pit.Size[2] = 200;
    pit.Size[1] = 200;
    triggers.Triggers.push_back(pit);
    // The chasm's trigger: its whole floor, from 100 under it up to 200 below the ledge.
    _ExportDefine_Trigger chasm = {};
    chasm.ID = RIDE_PIT_TRIGGER;
    chasm.Shape = 2;
    const int tile = getOptions().TileSize, origin = -getOptions().TilesX * tile / 2;
    chasm.Pos[0] = origin + (RIDE_CHASM_I0 + RIDE_CHASM_I1 + 1) * tile / 2;
    chasm.Pos[1] = (RIDE_CHASM_FLOOR - 100 - 200) / 2;
    chasm.Pos[2] = origin + (RIDE_CHASM_J0 + RIDE_CHASM_J1 + 1) * tile / 2;
    chasm.Size[0] = (RIDE_CHASM_I1 - RIDE_CHASM_I0 + 1) * tile;
    chasm.Size[1] = -200 - (RIDE_CHASM_FLOOR - 100);
    chasm.Size[2] = (RIDE_CHASM_J1 - RIDE_CHASM_J0 + 1) * tile;
    triggers.Triggers.push_back(chasm);

    const SDesignElement application = applicationOf(kStart, kEntry0);

    SDesignElement strings;
    strings.Type = DESIGN_ELEMENT_STRING;
    strings.Strings = {{0, "Collect the coins"}, {1, "Beat the guard"}};

    SDesignElement scripts;
    scripts.Type = DESIGN_ELEMENT_SCRIPT;
    scripts.Scripts = {
        {kStart, {setVariable(0, 1), CDesignFileWriter::line(0, 7, 0, 6, 0, {kTimer, 30})}},
        {kEntry0, {setVariable(4, 1)}},
        {kTrigger, {setVariable(2, 1), CDesignFileWriter::line(0, 7, 0, 22, 0, {1, 0, 0})}},
        {kTimer, {setVariable(1, 1), CDesignFileWriter::line(0, 7, 0, 2, 0, {0})}},
        {kGroup, {setVariable(3, 1), stageEnd(1)}}, // level 1 goes on with stage 1
        {kPit, {CDesignFileWriter::line(0, 0, 0, 8, 0, {0})}}, // the hero's hit points to 0
    };
    return CDesignFileWriter::write({actors, groups, points, triggers, application, strings, scripts});
}

} // namespace content
