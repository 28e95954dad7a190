// Levels 4 to 10's walking stages: their courses, the things along them and their files.
#include "tools/content/CDemoLevelStages.h"

#include "tools/content/CDemoBoats.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoDoors.h"
#include "tools/content/CDemoEnemyStages.h"
#include "tools/content/CDemoFloats.h"
#include "tools/content/CDemoProjectileStage.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoRollHazards.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CDemoSwingProps.h"
#include "tools/content/CDemoTraps.h"
#include "tools/content/CDemoWheels.h"

#include "game/level/LevelRecords.h"
#include "game/props/tables/PropTables.h"

#include <algorithm>
#include <iterator>

namespace content
{

namespace
{

using SLevelChainPoint = CDemoLevelStages::SChainPoint;
//! Half the level band across z.
constexpr int kLevelBandHalf = (CDemoLevelCourse::BAND_J1 - CDemoLevelCourse::BAND_J0 + 1) * CDemoLevelCourse::TILE / 2;

//! A rolling hazards' chain as their stage lays it, across the band at x: its points' z (kept on the band), node
//! parameters and order, linked from index first on, with their names.
template <size_t N>
std::vector<SLevelChainPoint> levelRollLane(const CDemoRollHazards::SRollPoint (&points)[N], int x, int first,
                                            const std::array<const char*, N>& names)
{
    std::vector<SLevelChainPoint> lane;
    for (size_t i = 0; i < N; ++i)
    {
        const int next = i + 1 < N ? first + static_cast<int>(i) + 1 : -1;
        lane.push_back(
            {x, std::clamp(points[i].Z, -kLevelBandHalf, kLevelBandHalf), 0, next, names[i], points[i].Param});
    }
    return lane;
}

//! The fire bottle thrower's fire path as the projectiles' stage lays it round its thrower, round a thrower at
//! (x, z), linked from index first on.
std::vector<SLevelChainPoint> levelFireChain(int x, int z, int first)
{
    std::vector<SLevelChainPoint> chain;
    const int n = static_cast<int>(std::size(CDemoProjectileStage::FIRE_PATH));
    for (int k = 0; k < n; ++k)
    {
        const int* p = CDemoProjectileStage::FIRE_PATH[k];
        chain.push_back({x + p[0] - CDemoProjectileStage::THROWER_AT[0], z + p[1] - CDemoProjectileStage::THROWER_AT[2],
                         0, k + 1 < n ? first + k + 1 : -1, "fire" + std::to_string(k)});
    }
    return chain;
}

//! The rolling stone's lane: along x through the points at z, linked from index first on, open at its end.
std::vector<SLevelChainPoint> levelStoneLane(const std::array<int, 3>& x, int z, int first)
{
    std::vector<SLevelChainPoint> lane;
    for (int k = 0; k < 3; ++k)
        lane.push_back({x[k], z, 0, k < 2 ? first + k + 1 : -1, "lane" + std::to_string(k)});
    return lane;
}

//! The wall lizard's ring on a rock's west face at faceX, its points at z (up, across, down and back, as on the
//! lizard's own stage), linked from index first on: it crawls it for good.
std::vector<SLevelChainPoint> levelWallRing(int faceX, const std::array<int, 4>& z, int first)
{
    using E = CDemoEnemyStages;
    std::vector<SLevelChainPoint> ring;
    for (int k = 0; k < 4; ++k)
        ring.push_back({faceX - E::LIZARD_OFF_WALL, z[k], E::LIZARD_RING_Y[k], first + (k + 1) % 4,
                        "wall" + std::to_string(k), E::LIZARD_LEG_SPEED});
    return ring;
}

//! A rock over x0 to x1 and z0 to z1 (on tile edges) of the long field of tilesX tiles, raised to height.
SStageClearing levelRock(int tilesX, int x0, int z0, int x1, int z1, int height)
{
    using C = CDemoLevelCourse;
    const int originX = -tilesX * C::TILE / 2, originZ = -C::TILES_Z * C::TILE / 2;
    return {(x0 - originX) / C::TILE, (z0 - originZ) / C::TILE, (x1 - originX) / C::TILE - 1,
            (z1 - originZ) / C::TILE - 1, height};
}

std::vector<SLevelChainPoint> levelJoinedChains(std::vector<std::vector<SLevelChainPoint>> parts)
{
    std::vector<SLevelChainPoint> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

const std::vector<CDemoLevelStages::SStage>& CDemoLevelStages::stages()
{
    using P = std::vector<int32_t>;
    // Properties as each kind reads them (hit points, awards, then the behaviour's own), as the enemy stages set
    // them: the melee villager guards until the hero comes within 1500; the thrower wakes at 3000 and throws from
    // 1500; the skeletons notice him at 900 and keep to 400 round their place; the mage casts from 700; the
    // porcupine keeps a territory of 1000.
    const P villager = {20, 1, 1, 0, 0, 0, 0, 1500, 0};
    const P thrower = {20, 1, 1, 0, 0, 3000, 1500, 66};
    const P plant = {10, 1, 1, 0, 0, 0, 0, 800, 0};
    const P sworder = {30, 0, 2, 0, 0, 900, 400};
    const P rogue = {30, 0, 2, 0, 0, 0, 400};
    const P defender = {40, 0, 2, 0, 0, 300, 400, 1200};
    const P mage = {30, 0, 2, 0, 0, 0, 300, 700};
    const P porcupine = {20, 0, 3, 0, 0, 0, 0, 1000};
    const P witch = {30, 1, 2, 0, 0, 0, 0, 1500, 5000, 60, 2, 1};
    // A broom witch patrols within her radius (1500) of her place. One whose patrol starts with a wait turns to a
    // point of that round before her first walk; this one's starts with a walk (mode 1): she sets off at once for a
    // point of it, half to all of the radius from her place.
    const P walkingWitch = {30, 1, 2, 0, 0, 0, 1, 1500, 5000, 60, 2, 1};
    // The traps as the traps' stage sets them; the single shield turns on the spot once the entry starts it.
    const P swingBall(std::begin(CDemoTraps::SWING_BALL), std::end(CDemoTraps::SWING_BALL));
    const P circleBall(std::begin(CDemoTraps::CIRCLE_BALL), std::end(CDemoTraps::CIRCLE_BALL));
    const P shield(std::begin(CDemoTraps::SHIELD1), std::end(CDemoTraps::SHIELD1));
    const int ballY = CDemoTraps::SWING_BALL_AT[1];
    // Breakables scatter coins (hit points, award kind, count, second kind, count); the bounce barrel stands in its
    // box's middle, 300 up; the chest holds a heart too.
    const P cart = {20, AWARD_BONUS_COIN, 3, 0, 0};
    const P pile = {30, AWARD_BONUS_COIN, 3, 0, 0};
    const P barrel = {10, AWARD_BONUS_COIN, 3, -1, 0};
    const P chest = {0, AWARD_BONUS_COIN, 5, AWARD_BONUS_HEALTH, 1};
    const P vase = {10, AWARD_BONUS_COIN, 3, 0, 0};
    // From level 7 on the enemies take more blows, and new kinds join them as the family stages set them up: the
    // walking plants guard until the hero comes within 800; the plain witch wakes at 2000 and throws from 1500; the
    // spider hangs 1000 up on its thread and spits once the hero has been within 1200 for a second and a half; the
    // rat spawner sends bursts of three rats across the band, 4 s apart; the wheel bounds in place on its point.
    const P villager7 = {30, 1, 1, 0, 0, 0, 0, 1500, 0};
    const P thrower7 = {30, 1, 1, 0, 0, 3000, 1500, 66};
    const P woodPlant = {20, 1, 1, 0, 0, 0, 0, 800, 0};
    const P plainWitch = {30, 1, 2, 0, 0, 2000, 1500, 66};
    const P sworder7 = {40, 0, 2, 0, 0, 900, 400};
    const P rogue7 = {40, 0, 2, 0, 0, 0, 400};
    const P defender7 = {50, 0, 2, 0, 0, 300, 400, 1200};
    const P mage7 = {40, 0, 2, 0, 0, 0, 300, 700};
    const P porcupine7 = {30, 0, 3, 0, 0, 0, 0, 1000};
    const P witch7 = {40, 1, 2, 0, 0, 0, 0, 1500, 5000, 60, 2, 1};
    const P spider = {1, 0, 2, 0, 0, 1200, 1500};
    const P rats = {0, 0, 3, 4000, 500};
    const P wheel = {10, 0, 0, 0, 0, 0, 0, 0, 0};
    const int spiderY = 1000;
    // The spears as the traps' stage sets them: the long ones on their own cycle (the upward one waits thrust out
    // till the entry opens the way), from 100 over the ground, from below it or from 2100 above; the short one up
    // from the floor; the fire dragon flies its path 800 up after the entry's delay.
    const P spear(std::begin(CDemoTraps::TIMED_SPEAR), std::end(CDemoTraps::TIMED_SPEAR));
    const P waitingSpear(std::begin(CDemoTraps::TRIG_SPEAR), std::end(CDemoTraps::TRIG_SPEAR));
    const P shortSpear(std::begin(CDemoTraps::SHORT_SPEAR), std::end(CDemoTraps::SHORT_SPEAR));
    const P fireDragon(std::begin(CDemoTraps::DRAGON), std::end(CDemoTraps::DRAGON));
    const int spearY = CDemoTraps::TIMED_SPEAR_AT[1], spearUpY = CDemoTraps::TRIG_SPEAR_AT[1], spearDownY = 2100;
    const int shortSpearY = CDemoTraps::SHORT_SPEAR_AT[1], dragonY = CDemoTraps::DRAGON_AT[1];
    // The pads' and swing props' as their stages set them: the chair set off by a touch, the couch by standing on
    // it, the ball's hit points and scale, the slick's scale; the vent bursts over and over once the entry starts
    // it; the goose turret, looking along +z, fans its shots along +x.
    const P chair = {0, 0}, couch = {0, 1}, pushBall = {1, 100}, oil = {0, 100};
    const P vent = {0, 100, CDemoSwingProps::VENT_DELAY, 0, CDemoSwingProps::VENT_PAUSE_UNIT};
    const P goose = {0, CDemoProjectileStage::GOOSE_PERIOD, CDemoProjectileStage::GOOSE_FAN};
    // The water pieces as their stages set them up: the boards float FLOAT_Y over the water on their ways, the
    // narrow one waiting for the hero and floating on at its way's end, the wide one sinking there; the spawner,
    // started by the entry, sends boards of either kind along its way; the ferry sails its way a while after the
    // hero comes aboard, the rocking boat rocks under a landing, the leaf sags.
    const P board = CDemoFloats::boardProperties(false), wideBoard = CDemoFloats::boardProperties(true);
    const P boardSpawner = CDemoFloats::emitterProperties();
    const P ferry = CDemoBoats::boatProperties(CDemoBoats::FERRY_BOAT);
    const P rockingBoat = CDemoBoats::boatProperties(CDemoBoats::ROCKING_BOAT);
    const P lotus = {0};
    const int floatY = CDemoFloats::FLOAT_Y;
    // The doors and switches as the doors' stage sets them, the lever on its wall mount 200 up; the wheels and the
    // looping staircase as the wheels' stage does, the big wheel raised so that its arms turn over the hero's head.
    const P stoneDoor(std::begin(CDemoDoors::STONE_DOOR), std::end(CDemoDoors::STONE_DOOR));
    const P prisonDoor(std::begin(CDemoDoors::PRISON_DOOR), std::end(CDemoDoors::PRISON_DOOR));
    const P switchPlate(std::begin(CDemoDoors::PLATE), std::end(CDemoDoors::PLATE));
    const P castleDoor(std::begin(CDemoDoors::CASTLE_DOOR), std::end(CDemoDoors::CASTLE_DOOR));
    const int leverY = CDemoDoors::LEVER_AT[1] - CDemoDoors::GROUND_Y;
    const P bigWheel = CDemoWheels::wheelProperties(CDemoWheels::BIG_WHEEL_SPIN);
    const P smallWheel = CDemoWheels::wheelProperties(CDemoWheels::SMALL_WHEEL_SPIN);
    const P loopStair = CDemoWheels::stairProperties(CDemoWheels::LOOP_STAIR);
    const int bigWheelY = 1400, smallWheelY = CDemoWheels::SMALL_WHEEL_AT[1] - CDemoWheels::GROUND_Y;
    // The route of levels 7 on: three checkpoints; the quiet stretches 1500 from the start and each of them are x
    // -6700 to -4900, -1900 to 300 and 3300 to 5100 (the ranged kinds keep 2000: -6200 to -5400, -1400 to -200 and
    // 3800 to 4600).
    const std::vector<std::array<int, 2>> weave = {{{-8600, 0}}, {{-6000, -800}}, {{-3400, -800}},
                                                   {{-800, 0}},  {{1800, 800}},   {{4400, 800}},
                                                   {{6600, 0}},  {{7600, 0}},     {{8600, 0}}};
    const std::vector<std::array<int, 2>> weaveBack = {{{-8600, 0}}, {{-6000, 800}}, {{-3400, 800}},
                                                       {{-800, 0}},  {{1800, -800}}, {{4400, -800}},
                                                       {{6600, 0}},  {{7600, 0}},    {{8600, 0}}};
    // The rolling hazards as their stage sets them: the wheel down its chain, the log up its own (run reversed) and
    // the emitter releasing wheels and logs down "WayPoint1" and "WayPoint2", all set off by the entry, the carriage
    // from "roll_end" to "roll_start" once the hero crosses its band (by name: no way point of its own); the fire
    // bottle thrower throws over its fire path every 3 s once the entry starts it.
    using CR = CDemoRollHazards;
    const P rollWheel(std::begin(CR::WHEEL_PROPS), std::end(CR::WHEEL_PROPS));
    const P rollLog(std::begin(CR::LOG_PROPS), std::end(CR::LOG_PROPS));
    const P rollEmitter(std::begin(CR::EMITTER_PROPS), std::end(CR::EMITTER_PROPS));
    const P rollCarriage(std::begin(CR::CARRIAGE_PROPS), std::end(CR::CARRIAGE_PROPS));
    const P bottleThrower = {0, CDemoProjectileStage::THROWER_PERIOD};
    const int throwerY = CDemoProjectileStage::THROWER_AT[1];
    const std::vector<int> threeCheckpoints = {2, 4, 6};
    // The rolling stone waits at the east end of its lane along the last leg, beyond the last checkpoint, and rolls
    // west at the hero as stage 14's does once he crosses the band at the lane's west end (method 0 with 1: the
    // roll from the lane's start); it stops 600 short of the checkpoint. It steps its roll only while the camera
    // has it in view, so its lane lies ahead of the band along the way, where the camera following the hero looks.
    // (The carriage's command, method 8, is nothing to it.)
    const P stone(std::begin(CDemoEnemyStages::STONE_PROPS), std::end(CDemoEnemyStages::STONE_PROPS));
    const std::array<int, 3> stoneLane = {{8200, 7700, 7200}};
    // Level 8's rock: a spur of the field's south edge into the level band (x -4600 to -4000, z -2400 to -1200),
    // 800 high, beside the way's first leg; the lizard crawls its west face, which the hero comes towards. The
    // camera, behind the hero and up to 400 to the south of the way, passes north of it.
    const P lizard(std::begin(CDemoEnemyStages::LIZARD_PROPS), std::end(CDemoEnemyStages::LIZARD_PROPS));
    const int rockX = -4600;
    const std::array<int, 4> lizardRingZ = {{-1300, -1400, -1900, -2000}};
    // Coins along the way between the checkpoints.
    const std::vector<SCoinRun> weaveCoins = {
        {-7800, 0, 4, 200}, {-2800, -800, 4, 200}, {2400, 800, 5, 200}, {7000, 0, 3, 200}};
    const std::vector<SCoinRun> weaveBackCoins = {
        {-7800, 0, 4, 200}, {-2800, 800, 4, 200}, {2400, -800, 5, 200}, {7000, 0, 3, 200}};

    // Every enemy stands at least 1500 along the ground from the hero's start and from each checkpoint (the
    // throwers and the mage more than their range), ahead of the hero, so that he comes back to a quiet place.
    static const std::vector<SStage> list = {
        // Level 4 opens gently: two guarding villagers and a plant, a swinging ball over the way, a cart of coins.
        {4,
         5,
         false,
         64,
         {{{-6200, 0}}, {{-3600, 0}}, {{-1200, 0}}, {{1400, 0}}, {{3600, 0}}, {{6000, 0}}},
         {2, 4},
         {{100, -4400, 0, ballY, swingBall, false},
          {7, -3200, -1000, 0, cart, true},
          {26, -2800, 500, 0, villager, true},
          {63, 600, -600, 0, plant, true},
          {26, 1800, 500, 0, villager, true}},
         {{-5200, 0, 4, 200}, {-200, 0, 5, 200}, {4200, 0, 4, 200}}},
        // Level 4's last: a thrower joins the villagers, a ball circles beside the start, a bounce barrel and a
        // chest off the way; the key lies where the last leg starts.
        {5,
         6,
         true,
         72,
         {{{-7000, 0}}, {{-4600, -600}}, {{-2200, 0}}, {{200, 600}}, {{2600, 0}}, {{4800, 0}}, {{7000, 0}}},
         {2, 4},
         {{197, -5400, -300, ballY, circleBall, false},
          {28, -3000, -1200, 300, barrel, true},
          {26, -4000, 600, 0, villager, true},
          {29, -400, 1200, 0, thrower, true},
          {63, 1000, -700, 0, plant, true},
          {26, 4400, 500, 0, villager, true},
          {100, 3600, -200, ballY, swingBall, false},
          {35, 6200, 1200, 0, chest, true}},
         {{-6000, 0, 4, 200}, {-1600, 0, 4, 200}, {3000, 0, 5, 200}}},
        // Level 5: the crypt's skeletons and a porcupine, a turning shield on the way from the start, a wood pile
        // and a chest; the key where the last leg starts.
        {6,
         8,
         true,
         72,
         {{{-7000, -800}}, {{-4400, -800}}, {{-2000, 0}}, {{600, 800}}, {{3000, 800}}, {{5200, 0}}, {{7000, 0}}},
         {2, 4},
         {{117, -5200, -800, 0, shield, false},
          {8, -4800, 800, 0, pile, true},
          {160, -3600, 200, 0, sworder, true},
          {159, -400, -900, 0, rogue, true},
          {189, 1000, -600, 0, porcupine, true},
          {35, 2000, -1200, 0, chest, true},
          {158, 4600, 1000, 0, defender, true},
          {160, 5800, -400, 0, sworder, true}},
         {{-6200, -800, 4, 200}, {-1400, 200, 4, 200}, {3400, 800, 4, 200}}},
        // Level 6's second: a broom witch, a fire thrower, a dark sworder and a mage, a ball swinging and one
        // circling across the way. The witch keeps to her radius, and with her notice that stays short of the start
        // (by 450) and of the route's first node, where CONTINUE brings the hero back.
        {10,
         23,
         false,
         80,
         {{{-7800, 0}}, {{-5200, 800}}, {{-2600, 800}}, {{0, 0}}, {{2600, -800}}, {{5200, -800}}, {{7800, 0}}},
         {2, 4},
         {{7, -6000, -1000, 0, cart, true},
          {103, -4000, -400, 0, walkingWitch, true},
          {100, -1300, 400, ballY, swingBall, false},
          {209, -600, 1200, 0, thrower, true},
          {219, 800, -1000, 0, sworder, true},
          {28, 1600, 1000, 300, barrel, true},
          {197, 4000, -800, ballY, circleBall, false},
          {161, 4400, -1300, 0, mage, true},
          {26, 6400, 600, 0, villager, true}},
         {{-7000, 0, 4, 200}, {-2000, 800, 4, 200}, {3200, -800, 5, 200}}},
        // Level 6's last, the hardest: a defender, a thrower, a dark sworder, a broom witch, a dark mage and a
        // porcupine among both balls and a shield; three checkpoints, the key where the last leg starts.
        {9,
         11,
         true,
         88,
         {{{-8600, 0}},
          {{-6000, -800}},
          {{-3400, -800}},
          {{-800, 0}},
          {{1800, 800}},
          {{4400, 800}},
          {{6600, 0}},
          {{7600, 0}},
          {{8600, 0}}},
         {2, 4, 6},
         {{100, -7000, -400, ballY, swingBall, false},
          {158, -5200, 200, 0, defender, true},
          {29, -5600, -1500, 0, thrower, true},
          {35, -2400, -1400, 0, chest, true},
          {219, -1600, 900, 0, sworder, true},
          {103, 0, -900, 0, witch, true},
          {197, 600, 400, ballY, circleBall, false},
          {8, 3000, -1300, 0, pile, true},
          {220, 3600, 1300, 0, mage, true},
          {189, 4200, -600, 0, porcupine, true},
          {117, 5600, 300, 0, shield, false}},
         {{-7800, 0, 4, 200}, {-2800, -600, 4, 200}, {2400, 800, 5, 200}, {7000, 0, 3, 200}}},
        // Level 7 opens among walking plants and a plain witch, with villagers and skeletons of more hit points; a
        // vase of coins and a heart on the way.
        {11,
         12,
         false,
         88,
         weave,
         threeCheckpoints,
         {{100, -7000, -400, ballY, swingBall, false},
          {97, -6000, 900, 0, woodPlant, true},
          {66, -5800, -1300, 0, plainWitch, true},
          {26, -5200, 300, 0, villager7, true},
          {128, -2600, -1400, 0, vase, true},
          {31, -2200, 1200, 150, {}, false},
          {219, -1000, 900, 0, sworder7, true},
          {29, -800, -1300, 0, thrower7, true},
          {98, 0, -900, 0, woodPlant, true},
          {197, 600, 400, ballY, circleBall, false},
          {129, 3000, 1300, 0, vase, true},
          {160, 3600, -600, 0, sworder7, true},
          {161, 4400, 1200, 0, mage7, true},
          {178, -6600, 1400, spearY, spear, false},
          {112, -1600, -200, 0, {}, false},
          {152, 900, -1300, 0, {}, false},
          {166, 2400, -200, 0, {}, false},
          {54, 5400, 0, 0, {}, false},
          {86, 5000, -200, throwerY, bottleThrower, false, 0}},
         weaveCoins,
         levelFireChain(5000, -200, 0)},
        // Level 7's second: rats run across the way, the wheel bounds beside it, a fire thrower and a broom witch;
        // an extra life off the way; past the last checkpoint a stone rolls down the last leg at the hero.
        {12,
         25,
         false,
         88,
         weaveBack,
         threeCheckpoints,
         {{7, -7400, -1200, 0, cart, true},
          {61, -5600, -1400, 0, rats, false},
          {98, -5000, 800, 0, woodPlant, true},
          {66, -5800, 1300, 0, plainWitch, true},
          {100, -2400, 0, ballY, swingBall, false},
          {65, -1000, -1100, 0, wheel, true, 0},
          {209, -800, 1300, 0, thrower7, true},
          {159, 0, -600, 0, rogue7, true},
          {44, 2600, -1400, 150, {}, false},
          {97, 3600, 1000, 0, woodPlant, true},
          {103, 4200, -900, 0, witch7, true},
          {35, 5000, -1400, 0, chest, true},
          {117, 5600, 300, 0, shield, false},
          {179, -4800, -1400, spearY, spear, false},
          {192, -1400, 400, shortSpearY, shortSpear, false},
          {228, 800, 1300, 0, {}, false},
          {167, 3000, 1400, 0, {}, false},
          {142, 4000, 200, 0, chair, false},
          {143, 4800, -300, 0, couch, false},
          {221, stoneLane[0], 0, 0, stone, false, 1}},
         weaveBackCoins,
         levelJoinedChains({{{-1000, -1100, 200, -1, "wheel"}}, levelStoneLane(stoneLane, 0, 1)}),
         // The stone (thing 19) rolls once the hero crosses its band.
         {{19, stoneLane[2], 0, 200, kLevelBandHalf, 0, 1, true}}},
        // Level 8: spiders hang over the way among the crypt's skeletons of more hit points and a porcupine; boats,
        // a leaf and floating boards lie on the water beside it; a lizard crawls on the rock by the first leg.
        {16,
         17,
         false,
         88,
         weave,
         threeCheckpoints,
         {{187, -5600, 0, spiderY, spider, false},
          {158, -5000, 900, 0, defender7, true},
          {220, -5800, -1300, 0, mage7, true},
          {100, -3000, 400, ballY, swingBall, false},
          {8, -2600, -1400, 0, pile, true},
          {187, -600, 600, spiderY, spider, false},
          {159, -1200, -900, 0, rogue7, true},
          {189, 0, 1100, 0, porcupine7, true},
          {31, 2400, 1300, 150, {}, false},
          {219, 3600, -700, 0, sworder7, true},
          {66, 4200, 1300, 0, plainWitch, true},
          {128, 5600, -1200, 0, vase, true},
          {180, -6000, 1200, spearUpY, waitingSpear, false},
          {138, -1400, 1400, 0, vent, false},
          {154, 400, -300, 0, {}, false},
          {237, 3000, 200, 0, {}, false},
          {191, 4800, 300, 0, pushBall, false},
          {121, 5200, 1200, 0, oil, false},
          // The water pieces beside the way, clear of the start and the checkpoints; the boats look along the way,
          // so that their long decks lie beside it, and the boards drift along it.
          {19, -4200, 1200, 0, lotus, false},
          {139, -8000, 1200, floatY, board, false, 0},
          {90, 1800, -1100, 0, rockingBoat, true},
          {140, 3700, -1300, floatY, wideBoard, false, 2},
          {141, 6800, 1200, floatY, boardSpawner, false, 4},
          {90, 7000, -1100, 0, ferry, true, 6},
          {204, rockX - CDemoEnemyStages::LIZARD_OFF_WALL, lizardRingZ[0], CDemoEnemyStages::LIZARD_RING_Y[0], lizard,
           false, 8}},
         weaveCoins,
         levelJoinedChains({{{-8000, 1200, floatY, 1, "drift"},
                             {-6900, 1200, floatY, -1, "drift"},
                             {3700, -1300, floatY, 3, "wide"},
                             {4700, -1300, floatY, -1, "wide"},
                             {6800, 1200, floatY, 5, "spawn"},
                             {8200, 1200, floatY, -1, "spawn"},
                             {7000, -1100, 0, 7, "ferry0"},
                             {7600, -1100, 0, -1, "ferry1"}},
                            levelWallRing(rockX, lizardRingZ, 8)}),
         {},
         {},
         {levelRock(88, rockX, -2400, rockX + 600, -1200, 800)}},
        // Level 8's second: every new kind together, the rats, the plants, a spider and the wheel beside a fire
        // thrower and a broom witch.
        {17,
         30,
         false,
         88,
         weaveBack,
         threeCheckpoints,
         {{61, -5400, 1400, 0, rats, false},
          {97, -6200, -700, 0, woodPlant, true},
          {209, -5800, 1200, 0, thrower7, true},
          {197, -3000, -200, ballY, circleBall, false},
          {187, -1200, 400, spiderY, spider, false},
          {98, -200, -900, 0, woodPlant, true},
          {65, 0, 1100, 0, wheel, true, 0},
          {129, 2600, -1400, 0, vase, true},
          {103, 3400, 900, 0, witch7, true},
          {158, 4200, -1000, 0, defender7, true},
          {44, 5400, 1300, 150, {}, false},
          {181, -6400, -1300, spearDownY, spear, false},
          {260, 3400, 1400, dragonY, fireDragon, false, 1},
          {170, 8000, 1400, 0, goose, false},
          {118, -7000, -1400, 0, loopStair, true},
          {123, -4600, -1500, smallWheelY, smallWheel, false},
          {115, 400, 1500, bigWheelY, bigWheel, false}},
         weaveBackCoins,
         {{0, 1100, 200, -1, "wheel"},
          {3400, 1400, dragonY, 2, "dragon0"},
          {4200, 1200, dragonY, 3, "dragon1"},
          {5000, 1400, dragonY, -1, "dragon2"}}},
        // Level 9 opens hard: two spiders, the plain witch, a dark mage and sworder, a porcupine and the wheel.
        {13,
         2,
         false,
         88,
         weave,
         threeCheckpoints,
         {{117, -7000, 400, 0, shield, false},
          {187, -5400, -600, spiderY, spider, false},
          {66, -6000, 1300, 0, plainWitch, true},
          {219, -5000, -300, 0, sworder7, true},
          {35, -2400, -1400, 0, chest, true},
          {220, -600, -1300, 0, mage7, true},
          {97, -1600, 900, 0, woodPlant, true},
          {65, -1200, 1300, 0, wheel, true, 0},
          {128, 2600, 1300, 0, vase, true},
          {189, 3800, -1000, 0, porcupine7, true},
          {187, 4600, 600, spiderY, spider, false},
          {26, 5000, -1200, 0, villager7, true},
          {33, -4600, CR::WHEEL_POINTS[0].Z, 0, rollWheel, false, 1},
          {34, -200, CR::LOG_POINTS[2].Z, 0, rollLog, false, 5},
          {46, 4000, 1500, 0, rollEmitter, false},
          {27, 3000, CR::CARRIAGE_POINTS[0].Z, 0, rollCarriage, false}},
         weaveCoins,
         levelJoinedChains(
             {{{-1200, 1300, 200, -1, "wheel"}},
              levelRollLane(CR::WHEEL_POINTS, -4600, 1, {{"wheel0", "wheel1", "wheel2", "wheel3"}}),
              levelRollLane(CR::LOG_POINTS, -200, 5, {{"log0", "log1", "log2"}}),
              levelRollLane<2>({CR::EMITTER_POINTS[0], CR::EMITTER_POINTS[1]}, 4000, 8,
                               {{"WayPoint1", "WayPoint1_end"}}),
              levelRollLane<2>({CR::EMITTER_POINTS[2], CR::EMITTER_POINTS[3]}, -1900, 10,
                               {{"WayPoint2", "WayPoint2_end"}}),
              levelRollLane(CR::CARRIAGE_POINTS, 3000, 12, {{"roll_end", "carriage1", "roll_start", "carriage3"}})}),
         // The carriage sets off (method 8) once the hero crosses the band 1300 before its lane: short of the box it
         // stands in while it waits (1000 to each side of it), which walls the way off until it rolls.
         {{15, 1700, 0, CR::BAND_SIZE[1], kLevelBandHalf, 8, 1, true}}},
        // Level 10, the last walk: the most enemies and of every hard kind among both balls and a shield; the key
        // where the last leg starts.
        {15,
         20,
         true,
         88,
         weaveBack,
         threeCheckpoints,
         {{100, -7000, 400, ballY, swingBall, false}, {61, -5600, -1400, 0, rats, false},
          {158, -5000, 900, 0, defender7, true},      {220, -5800, -1300, 0, mage7, true},
          {187, -6400, 300, spiderY, spider, false},  {35, -2400, 1400, 0, chest, true},
          {103, -1800, -600, 0, witch7, true},        {209, -800, 1300, 0, thrower7, true},
          {98, 0, -1000, 0, woodPlant, true},         {197, 600, 0, ballY, circleBall, false},
          {31, 2600, -1400, 150, {}, false},          {66, 4200, 1300, 0, plainWitch, true},
          {187, 3400, -300, spiderY, spider, false},  {219, 4800, -1100, 0, sworder7, true},
          {65, 5000, 1000, 0, wheel, true, 0},        {117, 5600, -300, 0, shield, false},
          {113, -3800, -1500, 0, prisonDoor, false},  {175, -3800, -900, 0, switchPlate, false},
          {185, 2400, 1500, 0, stoneDoor, false},     {114, 800, 1300, leverY, {}, false},
          {67, 7200, 1400, 0, castleDoor, false}},
         weaveBackCoins,
         {{5000, 1000, 200, -1, "wheel"}},
         // No band sets anything off here: the switches' scripts follow.
         {},
         // The plate (thing 17) opens the prison gate (16) while pressed; the lever (19) opens the stone door (18).
         {{17, CDemoDoors::PLATE_PRESSED, 16, CDemoDoors::PRISON_OPEN},
          {17, CDemoDoors::PLATE_LET_GO, 16, CDemoDoors::PRISON_CLOSE},
          {19, CDemoDoors::LEVER_PULLED, 18, CDemoDoors::STONE_OPEN}}},
    };
    return list;
}

const CDemoLevelStages::SStage* CDemoLevelStages::find(int stage)
{
    for (const SStage& s : stages())
        if (s.Stage == stage)
            return &s;
    return nullptr;
}

CDemoLevelCourse::SCourse CDemoLevelStages::course(const SStage& stage)
{
    CDemoLevelCourse::SCourse c;
    c.Stage = stage.Stage;
    c.Next = stage.Next;
    c.Route = stage.Route;
    c.Checkpoints = stage.Checkpoints;
    const int halfBand = (CDemoLevelCourse::BAND_J1 - CDemoLevelCourse::BAND_J0 + 1) * CDemoLevelCourse::TILE / 2;
    c.End = {{stage.Route.back()[0], stage.Route.back()[1], END_HALF, halfBand}};
    c.Key = stage.Key;
    return c;
}

std::vector<SDesignActor> CDemoLevelStages::actors(const SStage& stage)
{
    const CDemoLevelCourse::SCourse course = CDemoLevelStages::course(stage);
    std::vector<SDesignActor> list = {CDemoLevelCourse::hero(course, HERO_LEAD)};
    for (const SPlaced& thing : stage.Things)
    {
        const int at[2] = {thing.X, thing.Z};
        SDesignActor a = CDemoPropStage::standing(static_cast<int>(list.size()), thing.Type, at,
                                                  course.GroundY + thing.Y, thing.Properties);
        if (thing.FacesBack)
        {
            a.Record.LookAt[0] = thing.X - 100;
            a.Record.LookAt[2] = thing.Z;
        }
        // The rat spawner's look-at point is where its rats run to: across the band.
        if (thing.Type == 61)
            a.Record.LookAt[2] = -thing.Z;
        // The wall lizard looks into the rock's west face it crawls on: along +x.
        if (thing.Type == 204)
        {
            a.Record.LookAt[0] = thing.X + 100;
            a.Record.LookAt[2] = thing.Z;
        }
        if (thing.Chain >= 0)
            a.Record.WayPoint[0] = static_cast<int>(stage.Route.size()) + thing.Chain;
        list.push_back(a);
    }
    for (const SCoinRun& run : stage.Coins)
        for (int i = 0; i < run.Count; ++i)
        {
            const int at[2] = {run.X + run.Step * i, run.Z};
            list.push_back(CDemoPropStage::standing(static_cast<int>(list.size()), 10, at, course.GroundY + 150, {}));
        }
    return list;
}

std::vector<SDesignWayPoint> CDemoLevelStages::chains(const SStage& stage)
{
    const int first = static_cast<int>(stage.Route.size());
    std::vector<SDesignWayPoint> points;
    for (size_t k = 0; k < stage.Chains.size(); ++k)
    {
        const SChainPoint& p = stage.Chains[k];
        points.push_back(CDemoCameraRoutes::point(first + static_cast<int>(k), p.X, CDemoLevelCourse::GROUND_Y + p.Y,
                                                  p.Z, p.Next < 0 ? -1 : first + p.Next, p.Name.c_str()));
        points.back().Record.Disabled = p.Param;
    }
    return points;
}

std::vector<uint8_t> CDemoLevelStages::buildDesign(const SStage& stage)
{
    // The kinds the entry starts, and with what: the turning shields, the rat spawners, the vents, the rolling
    // hazards, the fire bottle thrower and the board spawners at once, the waiting spear opened for a while, the fire
    // dragon after its delay.
    static const int started[][2] = {{117, 1},
                                     {61, 1},
                                     {138, 1},
                                     {180, CDemoTraps::TRIG_SPEAR_OPENING},
                                     {260, CDemoTraps::DRAGON_DELAY},
                                     {33, 1},
                                     {34, 1},
                                     {46, 1},
                                     {86, 1},
                                     {141, 1}};
    std::vector<_ExportDefine_Script_Line> entry;
    std::vector<SDesignActor> list = actors(stage);
    for (const SDesignActor& a : list)
        for (const auto& kind : started)
            if (a.Record.Type == kind[0])
                entry.push_back(CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, a.Record.ID, 0, 0, {kind[1]}));
    // Each band's script sends its thing the command, and switches a once-only band off.
    std::vector<_ExportDefine_Trigger> triggers;
    std::vector<SDesignScript> scripts;
    for (size_t k = 0; k < stage.SetOffs.size(); ++k)
    {
        const SSetOff& s = stage.SetOffs[k];
        const int id = static_cast<int>(k), script = CDemoLevelCourse::FIRST_SCRIPT + id;
        triggers.push_back(CDemoLevelCourse::band(id, s.X, s.Z, s.HalfX, s.HalfZ));
        list.front().Events.push_back({3, id, script, 1});
        SDesignScript lines{script,
                            {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, s.Thing + 1, s.Method, 0, {s.Value})}};
        if (s.Once)
            lines.Lines.push_back(CDesignFileWriter::line(0, DESIGN_ELEMENT_TRIGGER, id, 0, 0, {0}));
        scripts.push_back(lines);
    }
    // Each switch's event runs a script that sends its door the value; things are ids 1 on, after the hero.
    for (const SSwitchScript& s : stage.Switches)
    {
        const int id = CDemoLevelCourse::FIRST_SCRIPT + static_cast<int>(scripts.size());
        list[1 + s.Switch].Events.push_back({0, 0, id, s.Event});
        scripts.push_back({id, {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, 1 + s.Door, 0, 0, {s.Value})}});
    }
    return CDemoLevelCourse::design(course(stage), list, chains(stage), triggers, {}, entry, scripts);
}

SStageOptions CDemoLevelStages::field(const SStage& stage)
{
    SStageOptions options = CDemoLevelCourse::longField(stage.Stage, stage.TilesX);
    // The first clearing a tile lies in wins: the rocks go before the level band's.
    options.Clearings.insert(options.Clearings.begin(), stage.Rocks.begin(), stage.Rocks.end());
    return options;
}

bool CDemoLevelStages::addTo(CZipWriter& zip, std::string* error)
{
    for (const SStage& stage : stages())
        if (!CDemoStage::addStageFiles(zip, "Stage" + std::to_string(stage.Stage), field(stage), buildDesign(stage),
                                       error))
            return false;
    return true;
}

} // namespace content
