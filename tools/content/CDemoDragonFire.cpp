#include "tools/content/CDemoDragonFire.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CDemoPlatforms.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CWavWriter.h"

#include <cmath>

namespace content
{

namespace
{

constexpr double FIRE_PI = 3.14159265358979323846;

//! A turn about the z axis by degrees, as a quaternion (x, y, z, w).
std::array<float, 4> FireTilt(double degrees)
{
    const double half = degrees * FIRE_PI / 360.0;
    return {{0.0f, 0.0f, static_cast<float>(std::sin(half)), static_cast<float>(std::cos(half))}};
}

} // namespace

std::vector<uint8_t> CDemoDragonFire::buildPillar()
{
    const float h = PILLAR_HALF;
    const float mid = PILLAR_HEIGHT / 2.0f;
    using Box = CDemoPlatforms::Box;
    // The upper half hangs from its own node at the break, so it tilts about the crack.
    const std::vector<CDemoPlatforms::SPart> parts = {
        {"base",
         {{0, 0, 0}},
         {Box{{{-h - 40, 0, -h - 40}}, {{h + 40, 120, h + 40}}}, Box{{{-h, 120, -h}}, {{h, mid, h}}}},
         {{0.0f, 0.0f, 0.0f, 1.0f}},
         0,
         ""},
        {"top",
         {{0, mid, 0}},
         {Box{{{-h, 0, -h}}, {{h, mid - 120, h}}}, Box{{{-h - 40, mid - 120, -h - 40}}, {{h + 40, mid, h + 40}}}},
         {{0.0f, 0.0f, 0.0f, 1.0f}},
         0,
         ""},
    };
    CBdaeAnimationWriter animation;
    const std::vector<int32_t> times = {CRACK_START, 150, 300, 450, CRACK_END, BREAK_START, 1300, BREAK_END,
                                        WHOLE_START, WHOLE_END};
    // Cracked: a shudder that leaves the top leaning a little; breaking: it topples and sinks; whole: upright.
    animation.Animations = {
        {{CBdaeAnimationWriter::rotationChannel(
             "top", times,
             {FireTilt(0), FireTilt(4), FireTilt(-3), FireTilt(2), FireTilt(3), FireTilt(3), FireTilt(35),
              FireTilt(80), FireTilt(0), FireTilt(0)})},
         {},
         {}},
        {{CBdaeAnimationWriter::vectorChannel("top", 1, times,
                                              {{{0, mid, 0}}, {{0, mid, 0}}, {{0, mid, 0}}, {{0, mid, 0}},
                                               {{0, mid - 20, 0}}, {{0, mid - 20, 0}}, {{150, mid - 300, 0}},
                                               {{500, h, 0}}, {{0, mid, 0}}, {{0, mid, 0}}})},
         {},
         {}},
    };
    animation.Clips = {{"cracked", CRACK_START, CRACK_END},
                       {"breaking", BREAK_START, BREAK_END},
                       {"whole", WHOLE_START, WHOLE_END}};
    return CDemoPlatforms::buildParts("pilars2_anim", parts, animation);
}

std::vector<uint8_t> CDemoDragonFire::buildLaserTexture()
{
    SPixelImage image(LASER_SIDE, LASER_SIDE);
    for (uint32_t y = 0; y < LASER_SIDE; ++y)
        for (uint32_t x = 0; x < LASER_SIDE; ++x)
        {
            // Across the beam (u, x) a bright core fading to black at the edges, where the additive quad vanishes.
            const double across = 1.0 - std::fabs((x + 0.5) / LASER_SIDE * 2.0 - 1.0);
            const double core = across * across;
            const std::array<uint8_t, 3>& k = y < LASER_SIDE / 2 ? LASER_HOT : LASER_DEEP;
            auto channel = [&](uint8_t c) { return static_cast<uint8_t>(std::lround(c * core)); };
            image.at(x, y) = SPixelImage::argb(static_cast<uint8_t>(std::lround(255 * core)), channel(k[0]),
                                               channel(k[1]), channel(k[2]));
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoDragonFire::getFiles()
{
    return {{PILLAR_FILE, buildPillar()},
            {PILLAR_TEXTURE, CDemoPlatforms::seamedTexture(PILLAR_KEY)},
            {LASER_TEXTURE, buildLaserTexture()}};
}

std::vector<CDemoBundle::SEntry> CDemoDragonFire::getSounds(int rate)
{
    // The laser: a low hum with a crackle over it, held to its end so that it loops; the breath: a rising rush.
    std::vector<int16_t> laser = CSoundGenerator::sweep(110.0, 130.0, 0.8, rate, 0.35, 0.0);
    CSoundGenerator::mixInto(laser, CSoundGenerator::burst(3500.0, 0.8, rate, 333u, 0.15, 0.0));
    std::vector<int16_t> breath = CSoundGenerator::burst(1600.0, 0.6, rate, 335u, 0.5, 2.5);
    CSoundGenerator::mixInto(breath, CSoundGenerator::sweep(180.0, 420.0, 0.6, rate, 0.25, 2.0));
    return {{"Sound/sfx/enemies/sfx_enemy_dragon_laser.wav", CWavWriter::pcm16File(laser, 1, rate)},
            {"Sound/sfx/enemies/sfx_enemy_dragon_stingout.wav", CWavWriter::pcm16File(breath, 1, rate)}};
}

} // namespace content
