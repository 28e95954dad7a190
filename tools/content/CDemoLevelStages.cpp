// Levels 4 to 6's walking stages: their courses, the things along them and their files.
#include "tools/content/CDemoLevelStages.h"

#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CDemoTraps.h"

#include "game/level/LevelRecords.h"
#include "game/props/tables/PropTables.h"

#include <iterator>

namespace content
{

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
        // circling across the way.
        {10,
         23,
         false,
         80,
         {{{-7800, 0}}, {{-5200, 800}}, {{-2600, 800}}, {{0, 0}}, {{2600, -800}}, {{5200, -800}}, {{7800, 0}}},
         {2, 4},
         {{7, -6000, -1000, 0, cart, true},
          {103, -4400, -400, 0, witch, true},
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

std::vector<uint8_t> CDemoLevelStages::buildDesign(const SStage& stage)
{
    // The entry starts the turning shields.
    std::vector<_ExportDefine_Script_Line> entry;
    const std::vector<SDesignActor> list = actors(stage);
    for (const SDesignActor& a : list)
        if (a.Record.Type == 117)
            entry.push_back(CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, a.Record.ID, 0, 0, {1}));
    return CDemoLevelCourse::design(course(stage), list, {}, {}, {}, entry);
}

bool CDemoLevelStages::addTo(CZipWriter& zip, std::string* error)
{
    for (const SStage& stage : stages())
        if (!CDemoStage::addStageFiles(zip, "Stage" + std::to_string(stage.Stage),
                                       CDemoLevelCourse::longField(stage.Stage, stage.TilesX), buildDesign(stage),
                                       error))
            return false;
    return true;
}

} // namespace content
