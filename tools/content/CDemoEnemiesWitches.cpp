// The later witches' models.
#include "tools/content/CDemoEnemiesWitches.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CDemoEleProjectiles.h"
#include "tools/content/CDemoPlatforms.h"

#include <cmath>

namespace content
{

namespace
{

constexpr double WITCH_PI = 3.14159265358979323846;
constexpr int GLOW_MOTES = 12;

//! The turns about the vertical axis by a whole turn (sense +1 or -1) in four quarters over a clip.
CBdaeAnimationWriter::SChannel circling(const std::string& node, int sense)
{
    // Five keys rather than two, because the start and the end of a whole turn are the same
    // orientation and nothing would move between them.
    std::vector<int32_t> times;
    std::vector<std::array<float, 4>> turns;
    for (int i = 0; i <= 4; ++i)
    {
        // A quaternion takes half the angle: each step turns a quarter, so half grows by 45
        // degrees. At i 4 it is 180 degrees and w is -1, which is the same orientation as the
        // start, so the clip can repeat without a jump.
        const double half = sense * WITCH_PI / 4.0 * i;
        times.push_back(CDemoEnemiesWitches::GLOW_CLIP * i / 4);
        turns.push_back({{0.0f, static_cast<float>(std::sin(half)), 0.0f, static_cast<float>(std::cos(half))}});
    }
    return CBdaeAnimationWriter::rotationChannel(node, times, turns);
}

//! A ring of motes of half size half at radius, lying level.
std::vector<CDemoPlatforms::Box> motes(float radius, float half)
{
    std::vector<CDemoPlatforms::Box> boxes;
    for (int k = 0; k < GLOW_MOTES; ++k)
    {
        // The motes stand 30 degrees apart: k 0 lies at (radius, 0) and k 3 at (0, radius). The
        // boxes keep to the axes and are not turned to face the centre.
        const float x = static_cast<float>(radius * std::cos(k * 2.0 * WITCH_PI / GLOW_MOTES));
        const float z = static_cast<float>(radius * std::sin(k * 2.0 * WITCH_PI / GLOW_MOTES));
        boxes.push_back({{{x - half, -half, z - half}}, {{x + half, half, z + half}}});
    }
    return boxes;
}

} // namespace

// Made once and shared by reference. No body parts or blade are given here, unlike the skeletons,
// so the fields after the clips keep their defaults.
const CDemoEnemyModels::SKind& CDemoEnemiesWitches::attackWitch()
{
    using M = CDemoEnemyModels;
    // Her clips' lengths are no whole number of frames of either frame mode, so that each ends inside a frame.
    static const M::SKind kind = {"Actors/attackwitch01_anim.bdae",
                                  "",
                                  "Actors/attackwitch01.tga",
                                  {{220, 90, 255}},
                                  M::EP_BROOM,
                                  {{0.22f, 0.22f, 0.22f}},
                                  {{M::P_WALK, 1000},
                                   {M::P_STRETCH, 1000},
                                   {M::P_HURT, 700},
                                   {M::P_FLAIL, 1000},
                                   {M::P_KNOCKED, 800},
                                   {M::P_DIE, 1000}}};
    return kind;
}

std::vector<uint8_t> CDemoEnemiesWitches::buildGlow()
{
    // The crown hangs above the ring, at 560 against 250, with under half its radius and smaller
    // motes.
    const std::vector<CDemoPlatforms::SPart> parts = {{"ring", {{0, 250, 0}}, motes(GLOW_RADIUS, 14.0f)},
                                                      {"crown", {{0, 560, 0}}, motes(GLOW_RADIUS * 0.45f, 9.0f)}};
    CBdaeAnimationWriter animation;
    const std::vector<int32_t> swell = {0, GLOW_CLIP / 2, GLOW_CLIP};
    // Channels find their part by name, so "ring" and "crown" have to match the names in parts.
    // The two turn opposite ways, while the ring also swells to 1.6 times its height at half the
    // clip and is back at 1 by the end, ready to repeat.
    animation.Animations = {
        {{circling("ring", 1)}, {}, {}},
        {{circling("crown", -1)}, {}, {}},
        {{CBdaeAnimationWriter::vectorChannel("ring", 10, swell, {{{1, 1, 1}}, {{1.15f, 1.6f, 1.15f}}, {{1, 1, 1}}})},
         {},
         {}},
    };
    animation.Clips = {{"glow", 0, GLOW_CLIP}};
    return CDemoPlatforms::buildParts("eff_light3", parts, animation, {}, &GLOW_KEY);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoEnemiesWitches::getFiles()
{
    const CDemoEnemyModels::SKind& witch = attackWitch();
    // The glow's model and its texture both take GLOW_KEY, so a change of that colour reaches
    // both.
    return {{witch.File, CDemoEnemyModels::build(witch)},
            {witch.Texture, CDemoEnemyModels::buildTexture(witch)},
            {GLOW_FILE, buildGlow()},
            {"Actors/eff_light3.tga", CDemoEleProjectiles::glowTexture(GLOW_KEY)}};
}

} // namespace content
