// Demo stages 1 and 14: the enemies' design files over stages generated as stage 0 is.
#include "tools/content/CDemoEnemyStages.h"

#include "tools/content/CCinematicWriter.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoLevelCourse.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include "game/enemies/CEnemy_Emitter.h"
#include "game/level/LevelRecords.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <string>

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

//! A placed actor of a type with its property array standing exactly at (x, y, z): flyers, and the fish in its pool.
SDesignActor placedAt(int id, int type, int x, int y, int z, std::vector<int32_t> properties, int wayPoint = -1)
{
    SDesignActor a = enemyOf(id, type, x, z, std::move(properties), wayPoint);
    a.Record.Pos[1] = a.Record.LookAt[1] = y;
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
    {
        // Level 1 is a new player's first: firm ground everywhere, so that the stick steers wherever he walks.
        options.Slippery = false;
        options.Clearings.push_back({7, 0, 16, 7, 60});
        // The yard where the cabinet walks its ring (x 1000 to 2200, z -800 to 0), the crypt of the skeletons (x
        // -2400 to -1400, z 0 to 1000) and the field of holes (x 1800 to 2400, z -2000 to -1400): level ground
        // without props or pits, so that nothing stops a walk or a rush short of its point and no patrol ends in a
        // pit.
        options.Clearings.push_back({17, 8, 22, 11, 60});
        // The way into the yard from the north (x 1400 to 2000, z 0 to 400): firm ground, so that a hero walking in
        // does not slide past the gate.
        options.Clearings.push_back({19, 12, 21, 13, 60});
        options.Clearings.push_back({0, 12, 4, 16, 60});
        // The pits and the hole east of the farmer, between its field and the crypt (x -1400 to -1200, z -1000 to
        // -200), filled: a farmer that follows the hero to the crypt must not end in a pit beyond the roar's reach.
        options.Clearings.push_back({5, 7, 5, 10, 20});
        // The two pits just west of the arena (x -1400 to -1000, z -1600 to -1400), filled: a hero stepping off the
        // arena's west side, or thrown there by a rush, must not drop where no jump gets him out.
        options.Clearings.push_back({5, 4, 6, 4, 60});
        options.Clearings.push_back({21, 2, 23, 4, 120});
        // The pit between the hero's start and the checkpoint (x 800 to 1000, z 800 to 1000), filled: a new player's
        // first steps take him past it, where the camera, near him at the start, loses a hero down a pit.
        options.Clearings.push_back({16, 16, 16, 16, 60});
        // The guard's corner in the north-east (x 1400 to 2200, z 1800 to 2200): level ground, so that it runs at
        // the hero on the flat.
        options.Clearings.push_back({19, 21, 22, 22, 60});
    }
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
        kOthersBeaten,
        kReleaseWitches,
        kHolesGame,
        kHolesWon,
        kReleaseWave
    };
    static_assert(kHolesWon == HOLES_WON_SCRIPT, "the won game's script");
    const SStageLayout layout = CStageGenerator::makeLayout(getOptions(1));
    // Properties as each kind reads them: 0 hit points, 1-4 awards (a coin or two), then the behaviour's own.
    std::vector<SDesignActor> enemies = {
        // Melee villagers: one guarding the north-east corner (out of reach of the hero's start and the checkpoint),
        // one patrolling the open chain.
        enemyOf(1, 26, 2100, 2100, {20, 1, 1, 0, 0, 0, 0, 800, 0}),
        enemyOf(2, 26, -600, 1600, {20, 1, 1, 0, 0, 0, 1, 1200, 0}, OPEN_CHAIN),
        // Ranged villagers: wake distance, throwing range, throw delay (× 15 ms); 209 throws fire brands. The
        // north one wakes only once the hero comes past the start towards it.
        enemyOf(3, 29, 0, 2000, {20, 1, 1, 0, 0, 1200, 1500, 66}),
        enemyOf(4, 209, -1800, 1800, {20, 1, 1, 0, 0, 3000, 1500, 66}),
        // The strong villager charges round the ring: rests, swings, charge speed. The charge gains a sixteenth of
        // the speed times the frame factor an update, truncated: below 36 it gains nothing in 30 ms updates.
        enemyOf(5, 30, 1300, -1300, {40, 1, 2, 0, 0, 0, 2, 3, 80}, RING),
        // The farmer only the roar drives off. It and the porcupine wait in the boss's arena, the open, level ground
        // past the key: no uncounted enemy stands there, and no edge or pit lies near for a blow to knock them into.
        enemyOf(6, 52, -500, -1500, {20, 1, 1, 0, 0, 0, 0, 1500, 0}),
        // The villager boss runs the "Boss_Trace_1" ring once it wakes: when the group is beaten, or when the hero
        // crosses into its arena after that (kWakeBoss). Its 100 hit points take some ten blows, struck while it
        // rests between rushes: a new player's first boss.
        enemyOf(BOSS_ID, 38, 0, -1800, {100, 1, 5, 0, 0, 0, 0, 0, 0}),
        // The plant and the skull chain wait by the path.
        enemyOf(8, 63, 600, 600, {10, 1, 1, 0, 0, 0, 0, 800, 0}),
        enemyOf(9, 102, -600, 600, {10, 1, 1, 0, 0, 0, 0, 800, 0}),
        // The broom witch over the north-west, far from the hero's start: patrol mode and radius, chase parameter and
        // time (1/15 s), apples a throw, spread.
        enemyOf(10, 103, -1700, 2200, {30, 1, 2, 0, 0, 0, 0, 800, 5000, 60, 2, 1}),
        // The chain witch patrols the air within 600 of her place in the north-west: with her notice of 1500 she
        // never reaches the boss's arena.
        enemyOf(11, 104, -1200, 1200, {30, 1, 2, 0, 0, 0, 0, 600, 0}, OPEN_CHAIN),
        // Two pumpkins: one hops on the spot at the lone point and bursts at a blow (mode 1), one hops along the
        // open chain and bursts when hit (mode 0). (The wheel, which nothing can beat, stands on stage 14.)
        enemyOf(12, 64, -1600, -1800, {10, 1, 1, 0, 0, 0, 1, 0, 0}, LONE_POINT),
        enemyOf(13, 64, -600, -1200, {10, 1, 1, 0, 0, 0, 0, 0, 0}, OPEN_CHAIN),
        // The kitchen in the north-west: a cook walks the ring round the cleaner, another the path north of it
        // (hit points, two coins, wake distance, scale %, walking speed per 100 ms, the distance it lunges from).
        enemyOf(KITCHEN_COOK, 120, -900, 2300, {30, 0, 2, 0, 0, 1200, 100, 30, 600}, KITCHEN_RING),
        enemyOf(CLEANER, 122, -500, 2100, {10, 0, 3, 0, 0, 0, 100}),
        enemyOf(PATH_COOK, 120, 100, 2300, {30, 0, 2, 0, 0, 1200, 100, 30, 600}, NORTH_PATH),
        // The yard in the east: the cabinet wakes when the hero comes within 450 and walks the yard's ring. Awake, it
        // throws its scissors at him within 2000, the arena's east half included: 450 keeps it asleep for a hero on
        // the way into the arena (its nearest corner lies 510 off) or in it.
        enemyOf(CABINET, 101, 1500, -700, {40, 0, 0, 0, 0, 450}, YARD_RING),
        // The porter walks its open path once the hero is within 800, 20 a fifteenth of a second, and stays at its
        // end.
        enemyOf(PORTER, 134, 300, 100, {10, 0, 1, 0, 0, 800, 100, 20}, PORTER_PATH),
        // The crypt in the west: the sworders (detect distance, patrol radius), the rogue, the defender (reach,
        // patrol radius, leash) and, on the terraces either side, the mages (patrol radius, casting range).
        enemyOf(SWORDER, 160, -2100, 300, {30, 0, 2, 0, 0, 900, 400}),
        enemyOf(DARK_SWORDER, 219, -1700, 500, {30, 0, 2, 0, 0, 900, 400}),
        enemyOf(ROGUE, 159, -1500, 300, {30, 0, 2, 0, 0, 0, 400}),
        enemyOf(DEFENDER, 158, -2300, 700, {40, 0, 2, 0, 0, 300, 400, 1200}),
        enemyOf(MAGE, 161, -2300, -300, {30, 0, 2, 0, 0, 0, 300, 700}),
        enemyOf(DARK_MAGE, 220, -2100, 1300, {30, 0, 2, 0, 0, 0, 300, 700}),
        // The porcupine keeps a territory of 1000 round its home in the arena's middle, 900 from the map's southern
        // edge. The animals in the south-west: the pig sends its fire along its trail and the wolf its whirlwind
        // along its path when the hero comes near (detect distance; the wolf rests 4000 ms between howls). Both
        // stand 500 off the west wall, so that at any facing their bodies (up to 400 from head to middle) keep
        // clear of the wall's ledge and its fence.
        enemyOf(PORCUPINE, 189, 100, -1500, {20, 0, 3, 0, 0, 0, 0, 1000}),
        enemyOf(PIG, 210, -1900, -1900, {10, 0, 2, 0, 0, 900}, PIG_TRAIL),
        enemyOf(WOLF, 211, -1900, -1300, {10, 0, 2, 0, 0, 800, 4000}, WOLF_PATH),
        // The north-west corner's spawner sends an attacking witch when the hero enters the yard (kReleaseWitches).
        // Her patrol and her strike each reach 3000, so that a witch placed anywhere on the stage could strike at the
        // hero's start and in the arena: a new player meets her on a side way instead.
        enemyOf(CORNER_SPAWNER, 53, -2200, 2200, {0, 0, 0}),
    };
    // The standing witch waits at the start of her flight over the arena's east side: detect distance, flight time
    // (fifteenths of a second), speed, two apples a throw with a spread of 4.
    const int kWitchY = 600;
    SDesignActor standingWitch =
        placedAt(STANDING_WITCH, 169, 600, kWitchY, -1200, {20, 0, 2, 0, 0, 0, 1200, 60, 400, 2, 4, 0}, WITCH_FLIGHT);
    // Never beaten, so outside the group: the statue at the yard's gate, facing into the yard, swings every 3000 ms
    // (45 fifteenths of a second) at its clips' speed; the fish lies in the first of the four pits it leaps between
    // (trigger distance, wait in the pit in ms, rise 150 % of each leap's length); the whack-a-mole holes.
    SDesignActor statue = enemyOf(STATUE, 119, 1100, -300, {0, 45, 100});
    statue.Record.LookAt[0] = statue.Record.Pos[0] + 100;
    statue.Record.LookAt[2] = statue.Record.Pos[2];
    SDesignActor fish = placedAt(FISH, 199, 700, CStageGenerator::PIT_FLOOR, 1700, {0, 1500, 1200, 150});
    fish.Record.WayPoint[1] = FISH_LEAPS;
    std::vector<SDesignActor> holes;
    const int holeAt[HOLE_COUNT][2] = {{1900, -1900}, {2300, -1900}, {2100, -1700}, {1900, -1500}, {2300, -1500}};
    for (int h = 0; h < HOLE_COUNT; ++h)
        holes.push_back(CDemoStage::placedActor(FIRST_HOLE + h, 242, holeAt[h][0], holeAt[h][1]));
    // The yard's spawner: its wave of two attacking witches comes down over the yard when the hero enters it.
    SDesignActor witchSpawner = CDemoStage::placedActor(WITCH_SPAWNER, 53, 1700, -400);
    witchSpawner.Properties = {0, 0, 0};
    // The spawner's wave walks from it to its second design point, towards the hero who has crossed into the
    // wave's band.
    SDesignActor spawner = CDemoStage::placedActor(SPAWNER_ID, 53, WAVE_SPAWNER_AT[0], WAVE_SPAWNER_AT[1]);
    spawner.Properties = {0, 0, 0};
    spawner.Record.LookAt[0] = WAVE_SPAWNER_AT[0] - 600;
    spawner.Record.LookAt[2] = WAVE_SPAWNER_AT[1];

    // The boss waits out of play until the group is beaten, and after a checkpoint brings it back, until the hero
    // enters its arena; a hit past its last hit points raises its destroyed event, whose script ends the fight.
    for (SDesignActor& enemy : enemies)
        if (enemy.Record.ID == BOSS_ID)
        {
            enemy.Record.Active = 0;
            enemy.Events.push_back({0, 0, kBossBeaten, 6});
        }

    SDesignActor hero = heroAt(layout);
    hero.Events.push_back({3, BOSS_ARENA_TRIGGER, kWakeBoss, 1}); // entering the arena's trigger
    hero.Events.push_back({3, WITCH_YARD_TRIGGER, kReleaseWitches, 1});
    hero.Events.push_back({3, HOLES_TRIGGER, kHolesGame, 1});
    hero.Events.push_back({3, WAVE_TRIGGER, kReleaseWave, 1});
    std::vector<SDesignActor> actors = {hero};
    // The group's members leave play when beaten: the three kinds level 1's loading screen teaches, the farmer (id
    // 6), the porcupine and the standing witch (added below). The others stand on the stage uncounted, to be fought
    // or passed: counting all of them would keep a level's second stage going long past its measure. The waiting
    // boss is out of play too, so it is no member: its ending reports it down itself, and the stage is beaten once
    // both have happened, in either order.
    const int kCounted[] = {6, PORCUPINE};
    SDesignElement groups;
    groups.Type = DESIGN_ELEMENT_GROUP;
    _ExportDefine_ActorsGroup group = {};
    for (SDesignActor& enemy : enemies)
    {
        placeOnGround(layout, enemy);
        if (std::find(std::begin(kCounted), std::end(kCounted), enemy.Record.ID) != std::end(kCounted))
            group.Members[group.MemberCount++] = enemy.Record.ID;
        actors.push_back(enemy);
    }
    group.Members[group.MemberCount++] = standingWitch.Record.ID;
    actors.push_back(standingWitch);
    for (SDesignActor* a : {&statue, &spawner, &witchSpawner})
    {
        placeOnGround(layout, *a);
        actors.push_back(*a);
    }
    actors.push_back(fish);
    for (SDesignActor& h : holes)
    {
        placeOnGround(layout, h);
        actors.push_back(h);
    }
    // The rogue leaps back unhurt from every blow of the hero: a thrown stone is what beats it. Three lie on the low
    // ground south of the crypt, 800 to 1000 from the rogue's home, beyond its patrol (400 round home) and its notice
    // (400): a stone thrown north from there hits all within 400 of its path, over the crypt's floor.
    const int stoneAt[THROWING_STONE_COUNT][2] = {{-1500, -500}, {-1300, -500}, {-1300, -700}};
    for (int k = 0; k < THROWING_STONE_COUNT; ++k)
    {
        SDesignActor stone = CDemoStage::placedActor(FIRST_THROWING_STONE + k, 133, stoneAt[k][0], stoneAt[k][1]);
        placeOnGround(layout, stone);
        actors.push_back(stone);
    }
    // Level 1's key, the last record, lies on the raised step east of the checkpoint, in sight of the hero's start
    // and short of the wave's band: out of every enemy's reach, the biting plant's by the path included. Taking it
    // holds his controls for some seconds: the celebration, which freezes the placed actors, then the key's message,
    // which does not. By the boss's arena the farmer and the porcupine would strike him meanwhile.
    SDesignActor key = CDemoStage::levelKey(static_cast<int>(actors.size()), 1500, 900);
    placeOnGround(layout, key);
    actors.push_back(key);
    // An actor's id is its place in the file.
    std::sort(actors.begin(), actors.end(),
              [](const SDesignActor& a, const SDesignActor& b) { return a.Record.ID < b.Record.ID; });
    group.EventCount = 1;
    group.Events[0][0] = 1;
    group.Events[0][1] = kOthersBeaten;
    groups.Groups.push_back(group);

    SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    points.WayPoints = CDemoCameraRoutes::buildStageOne();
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
    // The kitchen's ring and the path north of it, at the height of the ground they lie on.
    pointAt(KITCHEN_RING, -900, 20, 2300, KITCHEN_RING + 1, "kitchen0");
    pointAt(KITCHEN_RING + 1, -300, 20, 2300, KITCHEN_RING + 2, "kitchen1");
    pointAt(KITCHEN_RING + 2, -300, 0, 1900, KITCHEN_RING + 3, "kitchen2");
    pointAt(KITCHEN_RING + 3, -900, 0, 1900, KITCHEN_RING, "kitchen3");
    pointAt(NORTH_PATH, 100, 60, 2300, NORTH_PATH + 1, "north0");
    pointAt(NORTH_PATH + 1, 700, 60, 2300, NORTH_PATH + 2, "north1");
    pointAt(NORTH_PATH + 2, 700, 60, 1900, -1, "north2");
    // The yard's ring on its level ground round the spawner.
    for (int k = 0; k < 4; ++k)
    {
        const int xs[4] = {1500, 2100, 2100, 1500}, zs[4] = {-700, -700, -100, -100};
        const std::string name = "yard" + std::to_string(k);
        pointAt(YARD_RING + k, xs[k], 60, zs[k], YARD_RING + (k + 1) % 4, name.c_str());
    }
    pointAt(PORTER_PATH, 300, 0, 100, PORTER_PATH + 1, "porter0");
    pointAt(PORTER_PATH + 1, 900, 0, 100, PORTER_PATH + 2, "porter1");
    pointAt(PORTER_PATH + 2, 900, 0, 500, -1, "porter2");
    pointAt(PIG_TRAIL, -2100, 80, -1900, PIG_TRAIL + 1, "pigfire0");
    pointAt(PIG_TRAIL + 1, -1500, 0, -1900, PIG_TRAIL + 2, "pigfire1");
    pointAt(PIG_TRAIL + 2, -1300, 20, -2300, -1, "pigfire2");
    pointAt(WOLF_PATH, -2100, 140, -1300, WOLF_PATH + 1, "wind0");
    pointAt(WOLF_PATH + 1, -1500, 60, -1300, WOLF_PATH + 2, "wind1");
    pointAt(WOLF_PATH + 2, -1300, 20, -1900, -1, "wind2");
    // The fish's pits, at their bottoms, in the order it leaps between them.
    const int pool = CStageGenerator::PIT_FLOOR;
    pointAt(FISH_LEAPS, 700, pool, 1700, FISH_LEAPS + 1, "pool0");
    pointAt(FISH_LEAPS + 1, 700, pool, 1100, FISH_LEAPS + 2, "pool1");
    pointAt(FISH_LEAPS + 2, -300, pool, 900, FISH_LEAPS + 3, "pool2");
    pointAt(FISH_LEAPS + 3, 100, pool, 1300, FISH_LEAPS, "pool3");
    // The standing witch's flight, 600 up, ending where she rests: low enough that a fully held jump of the hero
    // under her (up to about 840) reaches her body's box, 200 above her.
    pointAt(WITCH_FLIGHT, 600, kWitchY, -1200, WITCH_FLIGHT + 1, "flight0");
    pointAt(WITCH_FLIGHT + 1, 800, kWitchY, -1600, WITCH_FLIGHT + 2, "flight1");
    pointAt(WITCH_FLIGHT + 2, 500, kWitchY, -2000, WITCH_FLIGHT + 3, "flight2");
    pointAt(WITCH_FLIGHT + 3, 600, kWitchY, -1600, -1, "flight3");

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
    // The yard's clearing and the field of holes. The yard's band keeps 200 off the boss's arena and 100 off the
    // way along its north edge: a hero fought or knocked to the arena's north-east corner does not send the witches
    // down, whose patrol round the yard takes in the arena.
    triggers.Triggers.push_back(CDemoLevelCourse::band(WITCH_YARD_TRIGGER, 1700, -350, 500, 350));
    triggers.Triggers.push_back(CDemoLevelCourse::band(HOLES_TRIGGER, 2100, -1700, 300, 300));
    triggers.Triggers.push_back(
        CDemoLevelCourse::band(WAVE_TRIGGER, WAVE_BAND[0], WAVE_BAND[1], WAVE_BAND[2], WAVE_BAND[3]));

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
    const _ExportDefine_Script_Line wakeBoss = CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, BOSS_ID, 0, 0, {1});
    auto withBeatenIf = [&](_ExportDefine_Script_Line first, int variable,
                            std::vector<_ExportDefine_Script_Line> then = {})
    {
        std::vector<_ExportDefine_Script_Line> lines = {first};
        lines.insert(lines.end(), then.begin(), then.end());
        for (const _ExportDefine_Script_Line& l : beatenIf(variable))
            lines.push_back(l);
        return lines;
    };

    SDesignElement scripts;
    scripts.Type = DESIGN_ELEMENT_SCRIPT;
    scripts.Scripts = {
        // Nothing at the start: the spawner's wave waits for the hero to cross into its band.
        {kStart, {}},
        {kEntry0, {CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 4, 2, {1})}},
        // All counted enemies beaten: the level report; with the key taken, level 2 (stage 3) follows.
        {kBeaten, {CDemoStage::stageEnd(3)}},
        // The hero in the boss's arena: the wave of the way is called off (its members chase him anywhere and would
        // strike across the arena's edge), and the boss wakes (its activation, method 0) once the group is beaten, so
        // the hero meets the three kinds the loading screen teaches first and the boss alone after them.
        {kWakeBoss,
         {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, SPAWNER_ID, 0, 0, {CEnemy_Emitter::KILL_WAVE}),
          CDesignFileWriter::line(1, DESIGN_ELEMENT_APPLICATION, 0, OTHERS_BEATEN_FLAG, 3, {1}), // IF beaten
          wakeBoss, CDesignFileWriter::line(3, DESIGN_ELEMENT_APPLICATION, 0, 0, 0)}},         // ENDIF
        // The boss is beaten: its arena's trigger is switched off (the hero entering again must not wake it) and its
        // ending runs in the background (method 7: cinematic, loop, skippable, letterbox fade, background).
        {kBossBeaten,
         {CDesignFileWriter::line(0, DESIGN_ELEMENT_TRIGGER, BOSS_ARENA_TRIGGER, 0, 0, {0}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 7, 0, {BOSS_ENDING, 0, 0, 0, 1})}},
        {kBossDown, withBeatenIf(setFlag(BOSS_DOWN_FLAG), OTHERS_BEATEN_FLAG)},
        // The group beaten where it waits, in the arena: the boss wakes at once.
        {kOthersBeaten, withBeatenIf(setFlag(OTHERS_BEATEN_FLAG), BOSS_DOWN_FLAG, {wakeBoss})},
        // The hero in the yard: its trigger goes off, the spawner sends two attacking witches of 20 hit points and
        // two coins each, and the north-west corner's spawner sends one more.
        {kReleaseWitches,
         {CDesignFileWriter::line(0, DESIGN_ELEMENT_TRIGGER, WITCH_YARD_TRIGGER, 0, 0, {0}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, WITCH_SPAWNER, 8, 0, {107, 2, -1, 0, -1, 0}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, WITCH_SPAWNER, 9, 0, {107, 0, 20}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, WITCH_SPAWNER, 9, 0, {107, 2, 2}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, WITCH_SPAWNER, 0, 0, {1}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, CORNER_SPAWNER, 8, 0, {107, 1, -1, 0, -1, 0}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, CORNER_SPAWNER, 9, 0, {107, 0, 20}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, CORNER_SPAWNER, 9, 0, {107, 2, 2}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, CORNER_SPAWNER, 0, 0, {1})}},
        // The hero among the holes: their trigger goes off and the whack-a-mole game starts (application method
        // 34: on, the script a won game runs).
        {kHolesGame,
         {CDesignFileWriter::line(0, DESIGN_ELEMENT_TRIGGER, HOLES_TRIGGER, 0, 0, {0}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 34, 0, {1, kHolesWon})}},
        {kHolesWon, {setFlag(HOLES_WON_FLAG)}},
        // The hero in the wave's band: its trigger goes off, and the spawner's wave of a villager and a thrower is
        // set up and started, two at a time for a player still learning the moves.
        {kReleaseWave,
         {CDesignFileWriter::line(0, DESIGN_ELEMENT_TRIGGER, WAVE_TRIGGER, 0, 0, {0}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, SPAWNER_ID, 8, 0, {26, 1, 29, 1, -1, 0}),
          CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, SPAWNER_ID, 0, 0, {1})}},
    };
    return CDesignFileWriter::write(
        {actorsOf(actors), groups, points, triggers, cinematics, application, strings, scripts});
}

std::vector<uint8_t> CDemoEnemyStages::buildStageFourteenDesign()
{
    enum
    {
        kStart,
        kEntry0,
        kRollStone
    };
    const SStageLayout layout = CStageGenerator::makeLayout(getOptions(14));
    SDesignActor hero = heroAt(layout);
    hero.Events.push_back({3, STONE_TRIGGER, kRollStone, 1}); // entering the stone's lane
    std::vector<SDesignActor> actors = {hero};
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
    // The wheel bounds in place on a lone way point: nothing can hit it, so it is never beaten.
    actors.push_back(enemyOf(5, 65, -1200, -1200, {10, 0, 0, 0, 0, 0, 0, 0, 0}, WHEEL_POINT));
    for (size_t i = 1; i < actors.size(); ++i)
        placeOnGround(layout, actors[i]);

    SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    points.WayPoints = CDemoCameraRoutes::build();
    points.WayPoints.push_back(CDemoCameraRoutes::point(WHEEL_POINT, -1200, 200, -1200, -1, "wheel"));
    // The bats' ring, 700 up over the south-east; each bat starts on its own way point of it (scale %, the
    // distance they notice the hero from, how far from home they chase him).
    const int batX[4] = {700, 1500, 1500, 700}, batZ[4] = {-700, -700, -1300, -1300};
    for (int k = 0; k < 4; ++k)
    {
        const std::string name = "bats" + std::to_string(k);
        points.WayPoints.push_back(
            CDemoCameraRoutes::point(BAT_RING + k, batX[k], 700, batZ[k], BAT_RING + (k + 1) % 4, name.c_str()));
    }
    for (int b = 0; b < BAT_COUNT; ++b)
        actors.push_back(
            placedAt(FIRST_BAT + b, 177, batX[2 * b], 700, batZ[2 * b], {10, 100, 1000, 1500}, BAT_RING + 2 * b));
    // The lizard's ring on the face of the west wall, over the low ground by it; each way point's parameter is
    // the crawling speed of the leg from it (units an update). The lizard looks into the wall: its surface faces
    // east. It pauses at least 800 ms at each point.
    const int lizardX = layout.OriginX + LIZARD_OFF_WALL, lizardZ[4] = {800, 900, 1400, 1500};
    for (int k = 0; k < 4; ++k)
    {
        const std::string name = "wall" + std::to_string(k);
        SDesignWayPoint w = CDemoCameraRoutes::point(LIZARD_WALL + k, lizardX, LIZARD_RING_Y[k], lizardZ[k],
                                                     LIZARD_WALL + (k + 1) % 4, name.c_str());
        w.Record.Disabled = LIZARD_LEG_SPEED;
        points.WayPoints.push_back(w);
    }
    SDesignActor lizard = placedAt(LIZARD_ID, 204, lizardX, LIZARD_RING_Y[0], lizardZ[0],
                                   std::vector<int32_t>(std::begin(LIZARD_PROPS), std::end(LIZARD_PROPS)), LIZARD_WALL);
    lizard.Record.LookAt[0] = lizard.Record.Pos[0] - 100;
    lizard.Record.LookAt[2] = lizard.Record.Pos[2];
    actors.push_back(lizard);
    // The rolling stone waits at the east end of its lane and rolls west, 25 an update, when the hero enters the
    // lane's west end.
    const int stoneX[3] = {2100, 1700, 1300};
    for (int k = 0; k < 3; ++k)
    {
        const std::string name = "lane" + std::to_string(k);
        points.WayPoints.push_back(CDemoCameraRoutes::point(STONE_LANE + k, stoneX[k], 130, -2100,
                                                            k < 2 ? STONE_LANE + k + 1 : -1, name.c_str()));
    }
    actors.push_back(placedAt(STONE_ID, 221, stoneX[0], 130, -2100,
                              std::vector<int32_t>(std::begin(STONE_PROPS), std::end(STONE_PROPS)), STONE_LANE));

    SDesignElement triggers;
    triggers.Type = DESIGN_ELEMENT_TRIGGER;
    triggers.Triggers.push_back(CDemoLevelCourse::band(STONE_TRIGGER, 1300, -2100, 200, 300));
    SDesignElement scripts;
    scripts.Type = DESIGN_ELEMENT_SCRIPT;
    // The rats start running at once; entry 0 marks itself as the other stages do; the stone rolls from the start
    // of its lane at every entry into the lane's trigger.
    scripts.Scripts = {{kStart, {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, 1, 0, 0, {1})}},
                       {kEntry0, {CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 4, 2, {1})}},
                       {kRollStone, {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, STONE_ID, 0, 0, {1})}}};
    const SDesignElement application = CDemoStage::applicationOf(kStart, kEntry0);
    return CDesignFileWriter::write({actorsOf(actors), points, triggers, application, scripts});
}

bool CDemoEnemyStages::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage1", getOptions(1), buildStageOneDesign(), error) &&
           CDemoStage::addStageFiles(zip, "Stage14", getOptions(14), buildStageFourteenDesign(), error);
}

} // namespace content
