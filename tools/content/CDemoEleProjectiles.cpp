// The lightning and sound-wave projectiles' models and textures.
#include "tools/content/CDemoEleProjectiles.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CDemoPlatforms.h"
#include "tools/content/CTgaWriter.h"

#include <algorithm>
#include <cmath>

namespace content
{

namespace
{

using SPart = CDemoPlatforms::SPart;
using V = std::array<float, 3>;
using Q = std::array<float, 4>;

constexpr double PI = 3.14159265358979323846;

//! Key colours: the bolt's and the splash's electric blue, the warning's amber, the ring's violet and the flame's
//! red-orange.
constexpr std::array<uint8_t, 3> BOLT_KEY = {{150, 190, 255}};
constexpr std::array<uint8_t, 3> SPLASH_KEY = {{120, 220, 255}};
constexpr std::array<uint8_t, 3> HINT_KEY = {{255, 170, 40}};
constexpr std::array<uint8_t, 3> RING_KEY = {{180, 140, 255}};
constexpr std::array<uint8_t, 3> FLAME_KEY = {{255, 80, 30}};

//! The glow a model's material gives off: its key colour at two thirds.
std::array<uint8_t, 3> glowOf(const std::array<uint8_t, 3>& key)
{
    return {{static_cast<uint8_t>(key[0] * 2 / 3), static_cast<uint8_t>(key[1] * 2 / 3),
             static_cast<uint8_t>(key[2] * 2 / 3)}};
}

std::vector<uint8_t> glowing(const std::string& name, const std::vector<SPart>& parts,
                             const CBdaeAnimationWriter& animation, const std::array<uint8_t, 3>& key)
{
    const std::array<uint8_t, 3> glow = glowOf(key);
    return CDemoPlatforms::buildParts(name, parts, animation, {}, &glow);
}

//! The turn carrying +z onto the unit vector d by the shortest way, in the engine's quaternion convention (a half
//! turn about y for -z).
Q turnFromZ(const V& d)
{
    const double c = d[2];
    if (c >= 1.0)
        return {{0.0f, 0.0f, 0.0f, 1.0f}};
    if (c <= -1.0 + 1e-6)
        return {{0.0f, 1.0f, 0.0f, 0.0f}};
    const double s = std::sqrt(2.0 * (1.0 + c));
    // d x (0, 0, 1) over s.
    return {{static_cast<float>(d[1] / s), static_cast<float>(-d[0] / s), 0.0f, static_cast<float>(s / 2.0)}};
}

//! A stick from a to b: a box half as wide as given on x and y, running along the part's z from 0 to |b - a|.
SPart stick(const std::string& node, const V& a, const V& b, float half)
{
    const V d = {{b[0] - a[0], b[1] - a[1], b[2] - a[2]}};
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const V u = {{d[0] / length, d[1] / length, d[2] / length}};
    return {node, a, {{{{-half, -half, 0.0f}}, {{half, half, length}}}}, turnFromZ(u)};
}

//! A turn about the vertical axis by degrees.
Q yaw(double degrees)
{
    const double half = degrees * PI / 360.0;
    return {{0.0f, static_cast<float>(std::sin(half)), 0.0f, static_cast<float>(std::cos(half))}};
}

//! A looping pulse of node's scale through the keys, evenly over the clip.
CBdaeAnimationWriter::SAnimation pulse(const std::string& node, int clip, const std::vector<V>& keys)
{
    std::vector<int32_t> times;
    for (size_t i = 0; i < keys.size(); ++i)
        times.push_back(static_cast<int32_t>(clip * static_cast<int>(i) / static_cast<int>(keys.size() - 1)));
    return {{CBdaeAnimationWriter::vectorChannel(node, 10, times, keys)}, {}, {}};
}

//! One clip over the whole animation.
CBdaeAnimationWriter looping(const char* name, int clip, std::vector<CBdaeAnimationWriter::SAnimation> animations)
{
    CBdaeAnimationWriter animation;
    animation.Animations = std::move(animations);
    animation.Clips = {{name, 0, clip}};
    return animation;
}

} // namespace

const std::vector<CDemoEleProjectiles::SKind>& CDemoEleProjectiles::kinds()
{
    static const std::vector<SKind> kinds = {
        {"Actors/eff_light2.bdae", BOLT_KEY},  {"Actors/eff_light_d.bdae", SPLASH_KEY},
        {"Actors/chest_hint2.bdae", HINT_KEY}, {"Actors/eff_light.bdae", RING_KEY},
        {"Actors/eff_fire.bdae", FLAME_KEY},
    };
    return kinds;
}

std::vector<uint8_t> CDemoEleProjectiles::buildBolt()
{
    // A straight bright core from the origin to 800 along +z, so that a beam stretched between two points is drawn
    // all the way, wrapped in a zig-zag of arcs and two forks that crackle (thicken and thin) out of step.
    const std::vector<V> zig = {{{0, 0, 0}},       {{34, -18, 120}}, {{-30, 22, 250}},     {{26, 14, 390}},
                                {{-34, -20, 520}}, {{24, 18, 660}},  {{0, 0, BOLT_LENGTH}}};
    std::vector<SPart> parts = {
        {"core", {{0, 0, 0}}, {{{{-BOLT_CORE, -BOLT_CORE, 0}}, {{BOLT_CORE, BOLT_CORE, BOLT_LENGTH}}}}}};
    std::vector<CBdaeAnimationWriter::SAnimation> crackle = {
        pulse("core", BOLT_CLIP, {{{1, 1, 1}}, {{1.4f, 1.4f, 1}}, {{1, 1, 1}}})};
    for (size_t i = 0; i + 1 < zig.size(); ++i)
    {
        const std::string node = "arc" + std::to_string(i);
        parts.push_back(stick(node, zig[i], zig[i + 1], 4.0f));
        const float a = i % 2 ? 0.6f : 1.8f, b = i % 2 ? 1.8f : 0.6f;
        crackle.push_back(pulse(node, BOLT_CLIP, {{{1, 1, 1}}, {{a, a, 1}}, {{b, b, 1}}, {{1, 1, 1}}}));
    }
    parts.push_back(stick("fork0", zig[2], {{-95, 60, 330}}, 3.0f));
    parts.push_back(stick("fork1", zig[4], {{-20, -95, 610}}, 3.0f));
    crackle.push_back(pulse("fork0", BOLT_CLIP, {{{1, 1, 1}}, {{0.2f, 0.2f, 1}}, {{1.5f, 1.5f, 1}}, {{1, 1, 1}}}));
    crackle.push_back(
        pulse("fork1", BOLT_CLIP, {{{1.5f, 1.5f, 1}}, {{1, 1, 1}}, {{0.2f, 0.2f, 1}}, {{1.5f, 1.5f, 1}}}));
    return glowing("eff_light2", parts, looping("crackle", BOLT_CLIP, crackle), BOLT_KEY);
}

std::vector<uint8_t> CDemoEleProjectiles::buildSplash()
{
    // Eight sparks running out over the ground from a flat flash, flaring and shrinking.
    std::vector<SPart> parts = {{"flash", {{0, 0, 0}}, {{{{-40, 0, -40}}, {{40, 4, 40}}}}}};
    std::vector<CBdaeAnimationWriter::SAnimation> splash = {
        pulse("flash", SPLASH_CLIP, {{{1, 1, 1}}, {{1.5f, 1, 1.5f}}, {{1, 1, 1}}})};
    for (int k = 0; k < 8; ++k)
    {
        const std::string node = "spark" + std::to_string(k);
        parts.push_back({node, {{0, 0, 0}}, {{{{-6, 0, 20}}, {{6, 6, 120}}}}, yaw(45.0 * k)});
        const float reach = k % 2 ? 1.3f : 0.7f;
        splash.push_back(pulse(node, SPLASH_CLIP, {{{1, 1, 0.4f}}, {{1, 1, reach}}, {{1, 1, 1}}, {{1, 1, 0.4f}}}));
    }
    return glowing("eff_light_d", parts, looping("splash", SPLASH_CLIP, splash), SPLASH_KEY);
}

std::vector<uint8_t> CDemoEleProjectiles::buildHint()
{
    // A dotted ring lying on the ground round a centre mark, swelling and easing back: here it will strike.
    std::vector<CDemoPlatforms::Box> dots;
    for (int k = 0; k < 16; ++k)
    {
        const float x = static_cast<float>(160.0 * std::cos(k * PI / 8.0));
        const float z = static_cast<float>(160.0 * std::sin(k * PI / 8.0));
        dots.push_back({{{x - 18, 0, z - 18}}, {{x + 18, 8, z + 18}}});
    }
    const std::vector<SPart> parts = {{"ring", {{0, 0, 0}}, dots},
                                      {"mark", {{0, 0, 0}}, {{{{-30, 0, -30}}, {{30, 10, 30}}}}}};
    return glowing("chest_hint2", parts,
                   looping("pulse", HINT_CLIP,
                           {pulse("ring", HINT_CLIP, {{{1, 1, 1}}, {{1.2f, 1, 1.2f}}, {{1, 1, 1}}}),
                            pulse("mark", HINT_CLIP, {{{1, 1, 1}}, {{0.6f, 1, 0.6f}}, {{1, 1, 1}}})}),
                   HINT_KEY);
}

std::vector<uint8_t> CDemoEleProjectiles::buildWaveRing()
{
    // A ring of twelve beads across the way it flies (+z), humming wider and back.
    std::vector<CDemoPlatforms::Box> beads;
    for (int k = 0; k < 12; ++k)
    {
        const float x = static_cast<float>(20.0 * std::cos(k * PI / 6.0));
        const float y = static_cast<float>(20.0 * std::sin(k * PI / 6.0));
        beads.push_back({{{x - 5, y - 5, -3}}, {{x + 5, y + 5, 3}}});
    }
    return glowing(
        "eff_light", {{"ring", {{0, 0, 0}}, beads}},
        looping("hum", RING_CLIP, {pulse("ring", RING_CLIP, {{{1, 1, 1}}, {{1.25f, 1.25f, 1}}, {{1, 1, 1}}})}),
        RING_KEY);
}

std::vector<uint8_t> CDemoEleProjectiles::buildWaveFlame()
{
    // A flame leading with its fat head (+z) and trailing a thinning tail, flickering.
    const std::vector<SPart> parts = {{"flame",
                                       {{0, 0, 0}},
                                       {{{{-14, -14, -10}}, {{14, 14, 10}}},
                                        {{{-10, -10, -30}}, {{10, 10, -10}}},
                                        {{{-6, -6, -50}}, {{6, 6, -30}}},
                                        {{{-3, -3, -70}}, {{3, 3, -50}}}}}};
    return glowing(
        "eff_fire", parts,
        looping("flicker", FLAME_CLIP,
                {pulse("flame", FLAME_CLIP, {{{1, 1, 1}}, {{1.2f, 1.2f, 0.85f}}, {{0.9f, 0.9f, 1.15f}}, {{1, 1, 1}}})}),
        FLAME_KEY);
}

std::vector<uint8_t> CDemoEleProjectiles::glowTexture(const std::array<uint8_t, 3>& key)
{
    SPixelImage image(32, 32);
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
        {
            const double dx = (x + 0.5 - 16.0) / 16.0, dy = (y + 0.5 - 16.0) / 16.0;
            const double r = std::min(1.0, std::sqrt(dx * dx + dy * dy));
            // White toward the middle, the key colour at half way, two thirds of it at the rim.
            const double hot = std::max(0.0, 1.0 - r * 2.0);
            const double shade = 1.0 - r / 3.0;
            auto channel = [&](int i) {
                return static_cast<uint32_t>(
                    std::min(255.0, key[static_cast<size_t>(i)] * shade * (1.0 - hot) + 255.0 * hot));
            };
            image.at(x, y) = SPixelImage::argb(255, channel(0), channel(1), channel(2));
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoEleProjectiles::getFiles()
{
    const std::vector<uint8_t> models[] = {buildBolt(), buildSplash(), buildHint(), buildWaveRing(), buildWaveFlame()};
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (size_t i = 0; i < kinds().size(); ++i)
    {
        const std::string file = kinds()[i].File;
        files.push_back({file, models[i]});
        files.push_back({file.substr(0, file.size() - 5) + ".tga", glowTexture(kinds()[i].Key)});
    }
    return files;
}

} // namespace content
