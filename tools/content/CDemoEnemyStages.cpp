// Demo stages 1 and 14: the enemies' design files over stages generated as stage 0 is.
#include "tools/content/CDemoEnemyStages.h"

#include "tools/content/CCinematicWriter.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include "game/level/LevelRecords.h"

#include <climits>
#include <cstdlib>

namespace content
{

namespace
{

//! A placed enemy of a type with its property array, on the way-point chain that starts at wayPoint (or none).
SDesignActor enemyOf(int id, int type, int x, int z, std::vector<int32_t> properties, int wayPoint = -1)
{
    SDesignActor a = CDemoStage::placedActor(id, type, x, z);
    a.Properties = std::move(properties);
    a.Record.WayPoint[0] = wayPoint;
    return a;
}

SDesignElement actorsOf(std::vector<SDesignActor> actors)
{
    SDesignElement e;
    e.Type = DESIGN_ELEMENT_ACTOR;
    e.Actors = std::move(actors);
    return e;
}

SDesignActor heroAt(const SStageLayout& layout)
{
    SDesignActor hero = CDemoStage::placedActor(0, 1, 1200, 1200);
    hero.Properties = {100, 10, 10, 20, 15, 20, 10, 1000}; // as stage 0's hero
    CDemoEnemyStages::placeOnGround(layout, hero);
    return hero;
}

} // namespace

SStageOptions CDemoEnemyStages::getOptions(int stage)
{
    SStageOptions options = CDemoStage::baseOptions();
    options.Seed = stage == 1 ? 11u : 14u;
    // Stage 1's boss fights on open, level ground: its rushes must reach the hero and its ring, and nothing may
    // stop a rush short of them (x -1000 to 1000, z -2400 to -800, the arena's trigger band inside).
    if (stage == 1)
        options.Clearings.push_back({7, 0, 16, 7, 60});
    return options;
}

void CDemoEnemyStages::placeOnGround(const SStageLayout& layout, SDesignActor& actor)
{
    const int size = layout.Options.TileSize;
    int best = INT_MAX, bi = -1, bj = -1;
    for (int j = 0; j < layout.Options.TilesZ; ++j)
        for (int i = 0; i < layout.Options.TilesX; ++i)
        {
            const SStageTile& t = layout.tile(i, j);
            if (t.Hole || t.Corner[0] != t.Corner[1] || t.Corner[1] != t.Corner[2] || t.Corner[2] != t.Corner[3] ||
                t.Corner[0] < 0)
                continue;
            const int dx = layout.tileX(i) + size / 2 - actor.Record.Pos[0];
            const int dz = layout.tileZ(j) + size / 2 - actor.Record.Pos[2];
            const int d = std::abs(dx) + std::abs(dz);
            if (d < best)
            {
                best = d;
                bi = i;
                bj = j;
            }
        }
    if (bi < 0)
        return;
    const int dx = layout.tileX(bi) + size / 2 - actor.Record.Pos[0];
    const int dz = layout.tileZ(bj) + size / 2 - actor.Record.Pos[2];
    const int y = layout.tile(bi, bj).Corner[0] + 50;
    actor.Record.Pos[0] += dx;
    actor.Record.Pos[2] += dz;
    actor.Record.LookAt[0] += dx;
    actor.Record.LookAt[2] += dz;
    actor.Record.Pos[1] = actor.Record.LookAt[1] = y;
}

std::vector<uint8_t> CDemoEnemyStages::buildStageOneDesign()
{
    enum
    {
        kStart,
        kEntry0,
        kBeaten,
        kWakeBoss,
        kBossBeaten,
        kBossDown,
        kOthersBeaten
    };
    const SStageLayout layout = CStageGenerator::makeLayout(getOptions(1));
    // Properties as each kind reads them: 0 hit points, 1-4 awards (a coin or two), then the behaviour's own.
    std::vector<SDesignActor> enemies = {
        // Melee villagers: one guarding, one patrolling the open chain.
        enemyOf(1, 26, 1800, 1800, {20, 1, 1, 0, 0, 0, 0, 1500, 0}),
        enemyOf(2, 26, -600, 1600, {20, 1, 1, 0, 0, 0, 1, 1200, 0}, OPEN_CHAIN),
        // Ranged villagers: wake distance, throwing range, throw delay (× 15 ms); 209 throws fire brands.
        enemyOf(3, 29, 0, 2000, {20, 1, 1, 0, 0, 3000, 1500, 66}),
        enemyOf(4, 209, -1800, 1800, {20, 1, 1, 0, 0, 3000, 1500, 66}),
        // The strong villager charges round the ring: rests, swings, charge speed. The charge gains a sixteenth of
        // the speed times the frame factor an update, truncated: below 36 it gains nothing in 30 ms updates.
        enemyOf(5, 30, 1300, -1300, {40, 1, 2, 0, 0, 0, 2, 3, 80}, RING),
        // The farmer only the roar drives off.
        enemyOf(6, 52, -1800, -600, {20, 1, 1, 0, 0, 0, 0, 1500, 0}),
        // The villager boss runs the "Boss_Trace_1" ring once the hero crosses into its arena (kWakeBoss).
        enemyOf(BOSS_ID, 38, 0, -1800, {200, 1, 5, 0, 0, 0, 0, 0, 0}),
        // The plant and the skull chain wait by the path.
        enemyOf(8, 63, 600, 600, {10, 1, 1, 0, 0, 0, 0, 800, 0}),
        enemyOf(9, 102, -600, 600, {10, 1, 1, 0, 0, 0, 0, 800, 0}),
        // The broom witch: patrol mode and parameter, chase parameter and time (1/15 s), apples a throw, spread.
        enemyOf(10, 103, 1200, 1800, {30, 1, 2, 0, 0, 0, 0, 1500, 5000, 60, 2, 1}),
        // The chain witch patrols the open chain in the air.
        enemyOf(11, 104, -1200, 0, {30, 1, 2, 0, 0, 0, 0, 1500, 0}, OPEN_CHAIN),
        // Two pumpkins: one hops on the spot at the lone point and bursts at a blow (mode 1), one hops along the
        // open chain and bursts when hit (mode 0). (The wheel, which nothing can beat, stands on stage 14.)
        enemyOf(12, 64, -1600, -1800, {10, 1, 1, 0, 0, 0, 1, 0, 0}, LONE_POINT),
        enemyOf(13, 64, -600, -1200, {10, 1, 1, 0, 0, 0, 0, 0, 0}, OPEN_CHAIN),
    };
    // The spawner's wave walks from it to its second design point.
    SDesignActor spawner = CDemoStage::placedActor(SPAWNER_ID, 53, 1800, 600);
    spawner.Properties = {0, 0, 0};
    spawner.Record.LookAt[0] = 1200;
    spawner.Record.LookAt[2] = 600;

    // The boss waits out of play until the hero enters its arena, and again after a checkpoint brings it back; a hit
    // past its last hit points raises its destroyed event, whose script ends the fight.
    for (SDesignActor& enemy : enemies)
        if (enemy.Record.ID == BOSS_ID)
        {
            enemy.Record.Active = 0;
            enemy.Events.push_back({0, 0, kBossBeaten, 6});
        }
    SDesignActor hero = heroAt(layout);
    hero.Events.push_back({3, BOSS_ARENA_TRIGGER, kWakeBoss, 1}); // entering the arena's trigger
    std::vector<SDesignActor> actors = {hero};
    // The group's members leave play when beaten. The waiting boss is out of play too, so it is no member: its
    // ending reports it down itself, and the stage is beaten once both have happened, in either order.
    SDesignElement groups;
    groups.Type = DESIGN_ELEMENT_GROUP;
    _ExportDefine_ActorsGroup group = {};
    for (SDesignActor& enemy : enemies)
    {
        placeOnGround(layout, enemy);
        if (enemy.Record.ID != BOSS_ID)
            group.Members[group.MemberCount++] = enemy.Record.ID;
        actors.push_back(enemy);
    }
    placeOnGround(layout, spawner);
    actors.push_back(spawner);
    group.EventCount = 1;
    group.Events[0][0] = 1;
    group.Events[0][1] = kOthersBeaten;
    groups.Groups.push_back(group);

    SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    points.WayPoints = CDemoCameraRoutes::build();
    auto pointAt = [&](int id, int x, int y, int z, int link, const char* name)
    { points.WayPoints.push_back(CDemoCameraRoutes::point(id, x, y, z, link, name)); };
    auto point = [&](int id, int x, int z, int link, const char* name) { pointAt(id, x, 200, z, link, name); };
    // An open chain (its end links nowhere), a ring of four, a lone point and the boss's ring of five.
    point(OPEN_CHAIN, -1000, 1600, OPEN_CHAIN + 1, "open0");
    point(OPEN_CHAIN + 1, -200, 1600, OPEN_CHAIN + 2, "open1");
    point(OPEN_CHAIN + 2, -200, 800, -1, "open2");
    // The ring lies on ground 240 to 260 high with no step a charge cannot take, so the strong villager that stands
    // on its first point (raised over the ground) goes round it for good.
    pointAt(RING, 1300, 300, -1300, RING + 1, "ring0");
    pointAt(RING + 1, 1700, 300, -1300, RING + 2, "ring1");
    pointAt(RING + 2, 1700, 300, -1700, RING + 3, "ring2");
    pointAt(RING + 3, 1300, 300, -1700, RING, "ring3");
    point(LONE_POINT, -1600, -1800, -1, "lone");
    point(BOSS_TRACE, 0, -1400, BOSS_TRACE + 1, "Boss_Trace_1");
    point(BOSS_TRACE + 1, 700, -1700, BOSS_TRACE + 2, "Boss_Trace_2");
    point(BOSS_TRACE + 2, 400, -2200, BOSS_TRACE + 3, "Boss_Trace_3");
    point(BOSS_TRACE + 3, -400, -2200, BOSS_TRACE + 4, "Boss_Trace_4");
    point(BOSS_TRACE + 4, -700, -1700, BOSS_TRACE, "Boss_Trace_5");

    // The arena's edge: a band across the way in from the hero's start, before the boss's ring.
    SDesignElement triggers;
    triggers.Type = DESIGN_ELEMENT_TRIGGER;
    _ExportDefine_Trigger arena = {};
    arena.ID = BOSS_ARENA_TRIGGER;
    arena.Shape = 0;
    arena.Pos[2] = -900;
    arena.Size[0] = 1000;
    arena.Size[2] = 300;
    triggers.Triggers.push_back(arena);

    const SDesignElement application = CDemoStage::applicationOf(kStart, kEntry0);

    SDesignElement strings;
    strings.Type = DESIGN_ELEMENT_STRING;
    strings.Strings = {{0, "Drive the villagers off"}, {1, "Beat them all"}};

    // The boss's ending, run in the background: it reels and goes down at once (its die state counts its defeat and
    // arms the screen shake twenty updates on); on the last tick the stage hears that the boss is down; when it ends
    // the boss's behaviour takes it out of play.
    SCinematic ending;
    ending.ID = BOSS_ENDING;
    ending.Length = BOSS_ENDING_TICKS;
    ending.Threads = {
        {BOSS_ID, 2, {{0, {{6, {8, 0}}, {12, {13}}}}}},        // clip 8 (its stagger) once, then state 13
        {0, 1, {{BOSS_ENDING_TICKS - 1, {{0, {kBossDown}}}}}}, // level command 0: run the script
    };
    const SDesignElement cinematics = CCinematicWriter::element({ending});

    auto setFlag = [](int variable)
    { return CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, variable, 2, {1}); };
    // Runs the stage-beaten script when the other flag is set too.
    auto beatenIf = [](int variable)
    {
        return std::vector<_ExportDefine_Script_Line>{
            CDesignFileWriter::line(1, DESIGN_ELEMENT_APPLICATION, 0, variable, 3, {1}), // IF variable == 1
            CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 4, 0, {kBeaten}),
            CDesignFileWriter::line(3, DESIGN_ELEMENT_APPLICATION, 0, 0, 0)}; // ENDIF
    };
    auto withBeatenIf = [&](_ExportDefine_Script_Line first, int variable)
    {
        std::vector<_ExportDefine_Script_Line> lines = {first};
        for (const _ExportDefine_Script_Line& l : beatenIf(variable))
            lines.push_back(l);
        return lines;
    };

    SDesignElement scripts;
    scripts.Type = DESIGN_ELEMENT_SCRIPT;
    scripts.Scripts = {
        // The start: the spawner's wave is three villagers and two throwers; then it is started.
        {kStart,
         {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, SPAWNER_ID, 8, 0, {26, 3, 29, 2, -1, 0}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, SPAWNER_ID, 0, 0, {1})}},
        {kEntry0, {CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 4, 2, {1})}},
        // All counted enemies beaten: the level report, then stage 2.
        {kBeaten, {CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 0, 0, {1, 0, 2})}},
        // The boss wakes (its activation, method 0).
        {kWakeBoss, {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, BOSS_ID, 0, 0, {1})}},
        // The boss is beaten: its arena's trigger is switched off (the hero entering again must not wake it) and its
        // ending runs in the background (method 7: cinematic, loop, skippable, letterbox fade, background).
        {kBossBeaten,
         {CDesignFileWriter::line(0, DESIGN_ELEMENT_TRIGGER, BOSS_ARENA_TRIGGER, 0, 0, {0}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 7, 0, {BOSS_ENDING, 0, 0, 0, 1})}},
        {kBossDown, withBeatenIf(setFlag(BOSS_DOWN_FLAG), OTHERS_BEATEN_FLAG)},
        {kOthersBeaten, withBeatenIf(setFlag(OTHERS_BEATEN_FLAG), BOSS_DOWN_FLAG)},
    };
    return CDesignFileWriter::write(
        {actorsOf(actors), groups, points, triggers, cinematics, application, strings, scripts});
}

std::vector<uint8_t> CDemoEnemyStages::buildStageFourteenDesign()
{
    const SStageLayout layout = CStageGenerator::makeLayout(getOptions(14));
    std::vector<SDesignActor> actors = {heroAt(layout)};
    // The rat spawner: countdown, rats a burst, pause between bursts and between rats (ms); its rats run to its
    // second design point.
    SDesignActor rats = CDemoStage::placedActor(1, 61, 1800, 1800);
    rats.Properties = {0, 0, 3, 4000, 500};
    rats.Record.LookAt[0] = 1200;
    rats.Record.LookAt[2] = 1200;
    actors.push_back(rats);
    actors.push_back(enemyOf(2, 97, 0, 1800, {10, 0, 0, 0, 0, 0, 0, 800, 0}));
    actors.push_back(enemyOf(3, 98, -1200, 1800, {10, 0, 0, 0, 0, 0, 0, 800, 0}));
    actors.push_back(enemyOf(4, 66, 0, 0, {20, 0, 0, 0, 0, 3000, 1500, 66}));
    // The wheel bounds in place on a lone way point: nothing can hit it, so it is never beaten and would keep any
    // stage's mission from being finished.
    actors.push_back(enemyOf(5, 65, -1200, -1200, {10, 0, 0, 0, 0, 0, 0, 0, 0}, WHEEL_POINT));
    for (size_t i = 1; i < actors.size(); ++i)
        placeOnGround(layout, actors[i]);

    SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    points.WayPoints = CDemoCameraRoutes::build();
    points.WayPoints.push_back(CDemoCameraRoutes::point(WHEEL_POINT, -1200, 200, -1200, -1, "wheel"));
    SDesignElement scripts;
    scripts.Type = DESIGN_ELEMENT_SCRIPT;
    // The rats start running at once; entry 0 marks itself as the other stages do.
    scripts.Scripts = {{0, {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, 1, 0, 0, {1})}},
                       {1, {CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 4, 2, {1})}}};
    const SDesignElement application = CDemoStage::applicationOf(0, 1);
    return CDesignFileWriter::write({actorsOf(actors), points, application, scripts});
}

bool CDemoEnemyStages::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage1", getOptions(1), buildStageOneDesign(), error) &&
           CDemoStage::addStageFiles(zip, "Stage14", getOptions(14), buildStageFourteenDesign(), error);
}

} // namespace content
