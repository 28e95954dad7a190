// The thrown and dropped projectiles' models and textures.
#include "tools/content/CDemoThrownProjectiles.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CDemoPlatforms.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/SPixelImage.h"

#include <array>
#include <cmath>
#include <utility>

namespace content
{

namespace
{

using V = std::array<float, 3>;

constexpr double THROWN_PI = 3.14159265358979323846;

using SThrownPiece = CDemoPlatforms::SPart;
//! Upright: parts that are not turned.
constexpr std::array<float, 4> UNTURNED = {{0.0f, 0.0f, 0.0f, 1.0f}};

//! A 16 x 16 texture coloured by colour(x, y).
template <class F> std::vector<uint8_t> thrownTexture(F colour)
{
    SPixelImage image(16, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            image.at(x, y) = colour(x, y);
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

uint32_t shade(int r, int g, int b, int percent)
{
    auto c = [percent](int v) { return static_cast<uint32_t>(v * percent / 100 > 255 ? 255 : v * percent / 100); };
    return SPixelImage::argb(255, c(r), c(g), c(b));
}

//! A tilt about the x axis by degrees.
std::array<float, 4> tiltX(float degrees)
{
    const double half = degrees * THROWN_PI / 360.0;
    return {{static_cast<float>(std::sin(half)), 0.0f, 0.0f, static_cast<float>(std::cos(half))}};
}

//! One channel in an animation record of its own.
void addChannel(CBdaeAnimationWriter& animation, CBdaeAnimationWriter::SChannel channel)
{
    animation.Animations.push_back({{std::move(channel)}, {}, {}});
}

//! Pieces flung apart from about the model's middle: piece i of n leaves along the ground direction i / n of a turn,
//! rises to rise at the first key and comes down at reach by the clip's end, shrinking to shrink.
void flingApart(CBdaeAnimationWriter& animation, const std::vector<SThrownPiece>& pieces, int n, int mid, int end,
                float reach, float rise, float shrink)
{
    for (int i = 0; i < n; ++i)
    {
        const SThrownPiece& p = pieces[static_cast<size_t>(i)];
        const double a = 2.0 * THROWN_PI * i / n;
        const float dx = static_cast<float>(std::cos(a)), dz = static_cast<float>(std::sin(a));
        const float lift = rise + static_cast<float>(i % 2) * 40.0f;
        addChannel(
            animation,
            CBdaeAnimationWriter::vectorChannel(
                p.Node, 1, {0, mid, end},
                {p.At, {{dx * reach * 0.6f, p.At[1] + lift, dz * reach * 0.6f}}, {{dx * reach, 20.0f, dz * reach}}}));
        addChannel(animation, CBdaeAnimationWriter::vectorChannel(p.Node, 10, {0, end},
                                                                  {{{1, 1, 1}}, {{shrink, shrink, shrink}}}));
    }
}

} // namespace

std::vector<uint8_t> CDemoThrownProjectiles::buildStone()
{
    // Three crossed slabs make a rough lump with its middle 35 up.
    const std::vector<SThrownPiece> pieces = {{"stone",
                                               {{0, 35, 0}},
                                               {{{{-35, -25, -30}}, {{35, 25, 30}}},
                                                {{{-25, -35, -20}}, {{25, 35, 20}}},
                                                {{{-30, -20, -36}}, {{28, 22, 36}}}}}};
    return CDemoPlatforms::buildParts("Villager_2_stone", pieces, CBdaeAnimationWriter());
}

std::vector<uint8_t> CDemoThrownProjectiles::buildRake()
{
    // The handle along z with the head's bar at its far end; the iron tines reach on along +z, their tips bent down.
    SThrownPiece wood{
        "rake_wood", {{0, 20, 0}}, {{{{-8, -8, -360}}, {{8, 8, 300}}}, {{{-130, -10, 300}}, {{130, 12, 330}}}}};
    SThrownPiece iron{"rake_iron", {{0, 20, 0}}, {}, UNTURNED, 1};
    for (int i = 0; i < 7; ++i)
    {
        const float x = -108.0f + 36.0f * static_cast<float>(i);
        iron.Boxes.push_back({{{x - 6, -6, 330}}, {{x + 6, 6, 420}}});
        iron.Boxes.push_back({{{x - 6, -26, 405}}, {{x + 6, -6, 420}}});
    }
    // Clip 0 wobbles the rake as it falls; clip 1 knocks it up at the handle's end on landing and lays it flat.
    const int fall = RAKE_CLIPS[0], land0 = fall + 10, land1 = land0 + RAKE_CLIPS[1];
    const std::vector<int32_t> turnTimes = {
        0, fall / 4, fall / 2, 3 * fall / 4, fall, land0, land0 + RAKE_CLIPS[1] / 3, land1};
    const std::vector<std::array<float, 4>> turns = {tiltX(0), tiltX(25), tiltX(0),  tiltX(-25),
                                                     tiltX(0), tiltX(15), tiltX(-5), tiltX(0)};
    const std::vector<int32_t> hopTimes = {0, land0, land0 + RAKE_CLIPS[1] / 3, land1};
    const std::vector<V> hops = {{{0, 20, 0}}, {{0, 20, 0}}, {{0, 50, 0}}, {{0, 20, 0}}};
    CBdaeAnimationWriter animation;
    for (const char* node : {"rake_wood", "rake_iron"})
    {
        addChannel(animation, CBdaeAnimationWriter::rotationChannel(node, turnTimes, turns));
        addChannel(animation, CBdaeAnimationWriter::vectorChannel(node, 1, hopTimes, hops));
    }
    animation.Clips = {{"fall", 0, fall}, {"land", land0, land1}};
    return CDemoPlatforms::buildParts("rake", {wood, iron}, animation, {{"rake_iron.tga"}});
}

std::vector<uint8_t> CDemoThrownProjectiles::buildChips()
{
    // Ten chips of rind round a flash; the chips fly out in an arc and shrink, the flash swells and goes.
    std::vector<SThrownPiece> pieces;
    for (int i = 0; i < 10; ++i)
    {
        const float s = 14.0f + 4.0f * static_cast<float>(i % 3);
        pieces.push_back({"chip" + std::to_string(i), {{0, 30, 0}}, {{{{-s, -s * 0.6f, -s}}, {{s, s * 0.6f, s}}}}});
    }
    pieces.push_back({"flash", {{0, 40, 0}}, {{{{-50, -50, -50}}, {{50, 50, 50}}}}});
    CBdaeAnimationWriter animation;
    flingApart(animation, pieces, 10, CHIPS_CLIP_MS * 3 / 7, CHIPS_CLIP_MS, 330.0f, 150.0f, 0.25f);
    addChannel(animation, CBdaeAnimationWriter::vectorChannel(
                              "flash", 10, {0, CHIPS_CLIP_MS * 2 / 7, CHIPS_CLIP_MS},
                              {{{0.4f, 0.4f, 0.4f}}, {{1.8f, 1.8f, 1.8f}}, {{0.01f, 0.01f, 0.01f}}}));
    animation.Clips = {{"burst", 0, CHIPS_CLIP_MS}};
    return CDemoPlatforms::buildParts("pumpkin_chip_anim", pieces, animation);
}

std::vector<uint8_t> CDemoThrownProjectiles::buildLamp()
{
    // A brass foot, four posts of a cage, a cap with a ring on top; the flame burns inside the cage.
    const SThrownPiece brass{"lamp",
                             {{0, 0, 0}},
                             {{{{-32, 0, -32}}, {{32, 12, 32}}},
                              {{{-26, 12, -26}}, {{26, 18, 26}}},
                              {{{-26, 18, -26}}, {{-20, 70, -20}}},
                              {{{20, 18, -26}}, {{26, 70, -20}}},
                              {{{-26, 18, 20}}, {{-20, 70, 26}}},
                              {{{20, 18, 20}}, {{26, 70, 26}}},
                              {{{-30, 70, -30}}, {{30, 80, 30}}},
                              {{{-18, 80, -18}}, {{18, 88, 18}}},
                              {{{-3, 88, -3}}, {{3, 108, 3}}},
                              {{{-22, 104, -3}}, {{22, 110, 3}}}}};
    const SThrownPiece flame{
        "flame", {{0, 40, 0}}, {{{{-9, -18, -9}}, {{9, 18, 9}}}, {{{-5, 18, -5}}, {{5, 26, 5}}}}, UNTURNED, 1};
    // The flame flickers: taller and thinner, then squat, eight times a clip.
    std::vector<int32_t> times;
    std::vector<V> scales;
    for (int i = 0; i <= 8; ++i)
    {
        times.push_back(LAMP_CLIP_MS * i / 8);
        const float tall = i % 8 == 0 ? 1.0f : (i % 2 ? 1.25f : 0.9f);
        const float wide = i % 8 == 0 ? 1.0f : (i % 2 ? 0.85f : 1.1f);
        scales.push_back({{wide, tall, wide}});
    }
    CBdaeAnimationWriter animation;
    addChannel(animation, CBdaeAnimationWriter::vectorChannel("flame", 10, times, scales));
    animation.Clips = {{"burn", 0, LAMP_CLIP_MS}};
    return CDemoPlatforms::buildParts("oil_lamp", {brass, flame}, animation, {{"oil_lamp_flame.tga", true}});
}

std::vector<uint8_t> CDemoThrownProjectiles::buildShatter()
{
    // The foot, the cap and the cage's posts fly apart round a burst of flame that swells and dies.
    std::vector<SThrownPiece> pieces = {
        {"foot", {{0, 10, 0}}, {{{{-30, -6, -30}}, {{30, 6, 30}}}}},
        {"cap", {{0, 70, 0}}, {{{{-28, -5, -28}}, {{28, 5, 28}}}, {{{-3, 5, -3}}, {{3, 25, 3}}}}},
        {"post0", {{0, 40, 0}}, {{{{-3, -26, -3}}, {{3, 26, 3}}}}},
        {"post1", {{0, 40, 0}}, {{{{-3, -26, -3}}, {{3, 26, 3}}}}},
        {"post2", {{0, 40, 0}}, {{{{-3, -20, -3}}, {{3, 20, 3}}}}},
        {"post3", {{0, 40, 0}}, {{{{-3, -20, -3}}, {{3, 20, 3}}}}},
        {"burst", {{0, 30, 0}}, {{{{-40, -30, -40}}, {{40, 60, 40}}}}, UNTURNED, 1},
    };
    CBdaeAnimationWriter animation;
    flingApart(animation, pieces, 6, SHATTER_CLIP_MS / 3, SHATTER_CLIP_MS, 260.0f, 120.0f, 0.6f);
    addChannel(animation,
               CBdaeAnimationWriter::vectorChannel(
                   "burst", 10, {0, SHATTER_CLIP_MS / 4, SHATTER_CLIP_MS * 7 / 12, SHATTER_CLIP_MS},
                   {{{0.3f, 0.3f, 0.3f}}, {{1.6f, 1.6f, 1.6f}}, {{1.2f, 1.4f, 1.2f}}, {{0.05f, 0.05f, 0.05f}}}));
    animation.Clips = {{"break", 0, SHATTER_CLIP_MS}};
    return CDemoPlatforms::buildParts("oil_lamp_destroy", pieces, animation, {{"oil_lamp_flame.tga", true}});
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoThrownProjectiles::getFiles()
{
    // Grey stone flecked lighter and darker; grained wood; dark iron; pumpkin flesh glowing at its middle; brass with
    // darker bands, and the same brass blackened by the burst for the broken lamp; a flame white-yellow at its heart.
    auto fleck = [](uint32_t x, uint32_t y) { return (x * 7u + y * 13u + x * y) % 5u; };
    const auto stone = thrownTexture(
        [&](uint32_t x, uint32_t y) {
            return shade(125, 122, 115, fleck(x, y) == 0 ? 70 : fleck(x, y) == 1 ? 120 : 100);
        });
    const auto wood =
        thrownTexture([](uint32_t x, uint32_t y) { return shade(150, 105, 60, (y + x / 5u) % 4u == 0 ? 70 : 100); });
    const auto iron =
        thrownTexture([](uint32_t x, uint32_t y) { return shade(85, 88, 95, x == 0 || y == 0 ? 140 : 100); });
    auto fromMiddle = [](uint32_t x, uint32_t y)
    {
        const int dx = static_cast<int>(x) - 8, dy = static_cast<int>(y) - 8;
        return dx * dx + dy * dy;
    };
    const auto chips =
        thrownTexture([&](uint32_t x, uint32_t y)
                      { return fromMiddle(x, y) < 20 ? shade(255, 200, 60, 100) : shade(245, 125, 25, 100); });
    const auto brass = thrownTexture([](uint32_t x, uint32_t y)
                                     { return shade(190, 150, 60, y % 5u == 4 ? 65 : (x == 0 ? 125 : 100)); });
    const auto scorched =
        thrownTexture([](uint32_t x, uint32_t y) { return shade(190, 150, 60, (x + y) % 3u == 0 ? 40 : 75); });
    const auto flame =
        thrownTexture([&](uint32_t x, uint32_t y)
                      { return fromMiddle(x, y) < 16 ? shade(255, 250, 200, 100) : shade(255, 150, 40, 100); });
    return {{"Actors/Villager_2_stone.bdae", buildStone()},
            {"Actors/Villager_2_stone.tga", stone},
            {"Actors/rake.bdae", buildRake()},
            {"Actors/rake.tga", wood},
            {"Actors/rake_iron.tga", iron},
            {"Actors/pumpkin_chip_anim.bdae", buildChips()},
            {"Actors/pumpkin_chip_anim.tga", chips},
            {"Actors/oil_lamp.bdae", buildLamp()},
            {"Actors/oil_lamp.tga", brass},
            {"Actors/oil_lamp_flame.tga", flame},
            {"Actors/oil_lamp_destroy.bdae", buildShatter()},
            {"Actors/oil_lamp_destroy.tga", scorched}};
}

} // namespace content
