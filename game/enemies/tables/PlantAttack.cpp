// The biting plant's head path and its attack-box table.
#include "game/enemies/tables/PlantAttack.h"

// frame, centre in the model's own space, scale, degrees, exported axis sign. The head rests at
// (-6.1647, 210.592, -13.6782); from frame 108 it strikes forward, dipping toward the hero, to z 306.403 at 118,
// holds a frame and is back at rest by 129.
const SAttackPathKey g_PlantHeadPath[] = {
    {0, {-6.1647f, 210.592f, -13.6782f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {PLANT_BITE_FIRST_FRAME, {-6.1647f, 210.592f, -13.6782f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {118, {-6.1647f, 150.0f, 306.403f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {119, {-6.1647f, 150.0f, 306.403f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {PLANT_BITE_LAST_FRAME, {-6.1647f, 210.592f, -13.6782f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {PLANT_ATTACK_FRAMES - 1, {-6.1647f, 210.592f, -13.6782f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
};
const int g_PlantHeadPathKeys = static_cast<int>(sizeof g_PlantHeadPath / sizeof g_PlantHeadPath[0]);

const SAttackPathSpan g_PlantAttackSpan = {0, PLANT_ATTACK_FRAMES - 1};

const float g_PlantAttackCorners[6] = {-40.5671f, -40.5671f, -40.5671f, 40.5671f, 40.5671f, 40.5671f};

const SAttackBoxTable& PlantAttackTable()
{
    static const CAttackPathGenerator generated(g_PlantHeadPath, g_PlantHeadPathKeys, &g_PlantAttackSpan, 1,
                                                g_PlantAttackCorners);
    return generated.GetTable();
}
