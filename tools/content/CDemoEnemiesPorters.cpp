// The porter's, the statue soldier's, the rolling stone's and the leaping fish's models, effects and sounds. All face
// +z (the way the game turns a model onto its facing) and stand on their place; the fish stands upright, its nose up,
// as it leaps out of the water.
#include "tools/content/CDemoEnemiesPorters.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CDemoPlatforms.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CWavWriter.h"

#include <algorithm>
#include <cmath>

namespace content
{

namespace
{

using PorterV = std::array<float, 3>;
using PorterQ = std::array<float, 4>;
using PorterPart = CDemoPlatforms::SPart;
using PorterLook = CDemoPlatforms::SLook;

//! Key colours: the porter's rust-red smock, the statue's blue-grey granite, the stone's mossy grey, the fish's
//! bruise purple.
constexpr std::array<uint8_t, 3> PORTER_KEY = {{190, 95, 45}};
constexpr std::array<uint8_t, 3> STATUE_KEY = {{125, 135, 165}};
constexpr std::array<uint8_t, 3> STONE_KEY = {{115, 125, 95}};
constexpr std::array<uint8_t, 3> FISH_KEY = {{120, 60, 150}};
// Their details: skin, crate wood, bronze, moss, fins, teeth and belly, eyes.
constexpr std::array<uint8_t, 3> SKIN = {{225, 180, 140}};
constexpr std::array<uint8_t, 3> CRATE_WOOD = {{150, 110, 60}};
constexpr std::array<uint8_t, 3> BRONZE = {{185, 140, 60}};
constexpr std::array<uint8_t, 3> MOSS = {{80, 150, 60}};
constexpr std::array<uint8_t, 3> MOUTH = {{40, 20, 30}};
constexpr std::array<uint8_t, 3> FIN_RED = {{200, 50, 50}};
constexpr std::array<uint8_t, 3> PALE = {{230, 225, 205}};
constexpr std::array<uint8_t, 3> EYE_YELLOW = {{240, 220, 40}};
//! The shock glows orange of its own.
constexpr std::array<uint8_t, 3> SHOCK_GLOW = {{255, 170, 60}};

constexpr PorterV X_AXIS = {{1.0f, 0.0f, 0.0f}};
constexpr PorterV Y_AXIS = {{0.0f, 1.0f, 0.0f}};
constexpr PorterV Z_AXIS = {{0.0f, 0.0f, 1.0f}};
constexpr PorterV STILL = {{0.0f, 0.0f, 0.0f}};

//! The turn by degrees about a unit axis (x, y, z, w).
PorterQ turnAbout(const PorterV& axis, float degrees)
{
    const float h = degrees * 3.14159265f / 360.0f;
    const float s = std::sin(h);
    return {{axis[0] * s, axis[1] * s, axis[2] * s, std::cos(h)}};
}

//! A key of a node's motion within a clip: at T (0 the clip's start, 1 its end) moved from its place and turned.
struct SPorterKey
{
    float T;
    PorterV Move;
    PorterV Axis;
    float Degrees;
};

//! A node's motion: its place, and per clip its keys (none: it rests at its place, unturned).
struct SNodeMotion
{
    std::string Node;
    PorterV At;
    std::vector<std::vector<SPorterKey>> Clips;
};

//! The clips back to back (10 ms apart) with every node's place and turn keyed.
CBdaeAnimationWriter animate(const std::vector<std::string>& names, const int* lengths,
                             const std::vector<SNodeMotion>& motions)
{
    CBdaeAnimationWriter animation;
    std::vector<int32_t> starts;
    int32_t start = 0;
    for (size_t c = 0; c < names.size(); ++c)
    {
        animation.Clips.push_back({names[c], start, start + lengths[c]});
        starts.push_back(start);
        start += lengths[c] + 10;
    }
    const std::vector<SPorterKey> rest = {{0.0f, STILL, X_AXIS, 0.0f}, {1.0f, STILL, X_AXIS, 0.0f}};
    for (const SNodeMotion& motion : motions)
    {
        std::vector<int32_t> times;
        std::vector<PorterV> places;
        std::vector<PorterQ> turns;
        for (size_t c = 0; c < names.size(); ++c)
        {
            const std::vector<SPorterKey>& keys =
                c < motion.Clips.size() && !motion.Clips[c].empty() ? motion.Clips[c] : rest;
            for (const SPorterKey& key : keys)
            {
                times.push_back(starts[c] + static_cast<int32_t>(std::lround(key.T * static_cast<float>(lengths[c]))));
                places.push_back(
                    {{motion.At[0] + key.Move[0], motion.At[1] + key.Move[1], motion.At[2] + key.Move[2]}});
                turns.push_back(turnAbout(key.Axis, key.Degrees));
            }
        }
        animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel(motion.Node, 1, times, places)}, {}, {}});
        animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel(motion.Node, times, turns)}, {}, {}});
    }
    return animation;
}

//! A swing back and forth about an axis: a, b, a over the clip.
std::vector<SPorterKey> swing(const PorterV& axis, float a, float b)
{
    return {{0.0f, STILL, axis, a}, {0.5f, STILL, axis, b}, {1.0f, STILL, axis, a}};
}

//! 16 x 16 in a colour, a shade darker at the rim; speckled (stone) with darker and lighter grains here and there.
std::vector<uint8_t> plainTexture(const std::array<uint8_t, 3>& k, bool speckled = false)
{
    SPixelImage image(16, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            int shade = x == 0 || y == 0 || x == 15 || y == 15 ? 80 : 100;
            if (speckled)
            {
                const uint32_t grain = (x * 7u + y * 13u + x * y * 3u) % 11u;
                shade += grain == 0 ? -25 : grain == 5 ? 15 : grain == 8 ? -10 : 0;
            }
            auto c = [shade](uint8_t v) { return static_cast<uint32_t>(std::min(255, v * shade / 100)); };
            image.at(x, y) = SPixelImage::argb(255, c(k[0]), c(k[1]), c(k[2]));
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

//! 16 x 16 glowing from a white-hot middle to the colour at the rim.
std::vector<uint8_t> glowTexture(const std::array<uint8_t, 3>& rim)
{
    SPixelImage image(16, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const float dx = static_cast<float>(x) - 7.5f, dy = static_cast<float>(y) - 7.5f;
            const float t = std::min(1.0f, std::sqrt(dx * dx + dy * dy) / 8.0f);
            auto mix = [t](uint8_t edge, int hot)
            { return static_cast<uint32_t>(static_cast<float>(hot) * (1.0f - t) + static_cast<float>(edge) * t); };
            image.at(x, y) = SPixelImage::argb(255, mix(rim[0], 255), mix(rim[1], 245), mix(rim[2], 200));
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<uint8_t> porterWav(const std::vector<int16_t>& samples, int rate)
{
    return CWavWriter::pcm16File(samples, 1, rate);
}

} // namespace

std::vector<uint8_t> CDemoEnemiesPorters::buildPorter()
{
    // A bent carrier under a big crate on his back: looks 0 the smock, 1 skin, 2 the crate's wood and his boots.
    const std::vector<PorterPart> parts = {
        {"hips", {{0, 190, 0}}, {{{{-60, -30, -40}}, {{60, 30, 40}}}}},
        {"torso", {{0, 25, 0}}, {{{{-70, 0, -45}}, {{70, 150, 45}}}}, turnAbout(X_AXIS, -15.0f), 0, "hips"},
        {"belt", {{0, 0, 0}}, {{{{-73, 0, -48}}, {{73, 18, 48}}}}, {{0, 0, 0, 1}}, 2, "torso"},
        {"head",
         {{0, 150, 15}},
         {{{{-38, 0, -38}}, {{38, 75, 38}}}, {{{-8, 30, 38}}, {{8, 45, 50}}}},
         {{0, 0, 0, 1}},
         1,
         "torso"},
        {"cap", {{0, 220, 15}}, {{{{-42, 0, -42}}, {{42, 20, 46}}}}, {{0, 0, 0, 1}}, 0, "torso"},
        {"crate",
         {{0, 95, -50}},
         {{{{-95, -70, -120}}, {{95, 100, 0}}},
          {{{-98, 95, -123}}, {{98, 106, 3}}},
          {{{-98, -40, -123}}, {{98, -30, 3}}}},
         {{0, 0, 0, 1}},
         2,
         "torso"},
        {"armL", {{85, 135, 0}}, {{{{-20, -120, -20}}, {{20, 0, 20}}}}, {{0, 0, 0, 1}}, 0, "torso"},
        {"handL", {{0, -120, 0}}, {{{{-22, -30, -22}}, {{22, 0, 22}}}}, {{0, 0, 0, 1}}, 1, "armL"},
        {"armR", {{-85, 135, 0}}, {{{{-20, -120, -20}}, {{20, 0, 20}}}}, {{0, 0, 0, 1}}, 0, "torso"},
        {"handR", {{0, -120, 0}}, {{{{-22, -30, -22}}, {{22, 0, 22}}}}, {{0, 0, 0, 1}}, 1, "armR"},
        {"legL", {{35, -20, 0}}, {{{{-25, -145, -25}}, {{25, 0, 25}}}}, {{0, 0, 0, 1}}, 0, "hips"},
        {"bootL", {{0, -145, 0}}, {{{{-28, -25, -28}}, {{28, 0, 45}}}}, {{0, 0, 0, 1}}, 2, "legL"},
        {"legR", {{-35, -20, 0}}, {{{{-25, -145, -25}}, {{25, 0, 25}}}}, {{0, 0, 0, 1}}, 0, "hips"},
        {"bootR", {{0, -145, 0}}, {{{{-28, -25, -28}}, {{28, 0, 45}}}}, {{0, 0, 0, 1}}, 2, "legR"},
    };
    // Clip 0 walks: legs and arms swing against each other, the hips bob twice a stride. Clip 1 flails in the jump:
    // arms thrown up, legs kicking, the crate wobbling.
    const std::vector<SNodeMotion> motions = {
        {"hips",
         {{0, 190, 0}},
         {{{0.0f, STILL, X_AXIS, 0.0f},
           {0.25f, {{0, 10, 0}}, X_AXIS, 0.0f},
           {0.5f, STILL, X_AXIS, 0.0f},
           {0.75f, {{0, 10, 0}}, X_AXIS, 0.0f},
           {1.0f, STILL, X_AXIS, 0.0f}},
          {{0.0f, STILL, X_AXIS, 0.0f}, {0.5f, {{0, 15, 0}}, X_AXIS, 0.0f}, {1.0f, STILL, X_AXIS, 0.0f}}}},
        {"legL", {{35, -20, 0}}, {swing(X_AXIS, 25.0f, -25.0f), swing(X_AXIS, 40.0f, 60.0f)}},
        {"legR", {{-35, -20, 0}}, {swing(X_AXIS, -25.0f, 25.0f), swing(X_AXIS, 30.0f, 10.0f)}},
        {"armL", {{85, 135, 0}}, {swing(X_AXIS, -20.0f, 20.0f), swing(Z_AXIS, -130.0f, -160.0f)}},
        {"armR", {{-85, 135, 0}}, {swing(X_AXIS, 20.0f, -20.0f), swing(Z_AXIS, 130.0f, 160.0f)}},
        {"crate",
         {{0, 95, -50}},
         {{},
          {{0.0f, STILL, Z_AXIS, 0.0f},
           {0.25f, STILL, Z_AXIS, 12.0f},
           {0.75f, STILL, Z_AXIS, -12.0f},
           {1.0f, STILL, Z_AXIS, 0.0f}}}},
    };
    const std::vector<PorterLook> looks = {{"porter_skin.tga"}, {"porter_crate.tga"}};
    return CDemoPlatforms::buildParts("porter", parts, animate({"walk", "jump"}, PORTER_CLIPS, motions), looks);
}

std::vector<uint8_t> CDemoEnemiesPorters::buildStatue()
{
    // A granite soldier on a plinth, a shield on his left arm and a great bronze axe in his right (look 1, at +x),
    // whose arm carries the grip and the blade's end as the nodes the game follows.
    const PorterV shoulder = {{STATUE_SHOULDER[0], STATUE_SHOULDER[1] - 460.0f, STATUE_SHOULDER[2]}};
    const std::vector<PorterPart> parts = {
        {"plinth", {{0, 0, 0}}, {{{{-220, 0, -220}}, {{220, 80, 220}}}}},
        {"legs",
         {{0, 80, 0}},
         {{{{-130, 0, -70}}, {{-25, 380, 70}}},
          {{{25, 0, -70}}, {{130, 380, 70}}},
          {{{-135, 0, -75}}, {{-20, 40, 110}}},
          {{{20, 0, -75}}, {{135, 40, 110}}}}},
        {"body",
         {{0, 460, 0}},
         {{{{-170, 0, -95}}, {{170, 320, 95}}},
          {{{-180, -60, -100}}, {{180, 40, 100}}},
          {{{-230, 250, -80}}, {{-150, 340, 80}}},
          {{{150, 250, -80}}, {{230, 340, 80}}}}},
        {"helm", {{0, 320, 0}}, {{{{-90, 0, -95}}, {{90, 160, 95}}}}, {{0, 0, 0, 1}}, 0, "body"},
        {"crest", {{0, 480, 0}}, {{{{-15, 0, -90}}, {{15, 70, 90}}}}, {{0, 0, 0, 1}}, 1, "body"},
        {"shield",
         {{-210, 230, 0}},
         {{{{-35, -200, -35}}, {{35, 0, 35}}}, {{{-65, -280, -40}}, {{-40, -20, 180}}}},
         {{0, 0, 0, 1}},
         0,
         "body"},
        {"boss", {{-210, 230, 0}}, {{{{-80, -170, 50}}, {{-65, -130, 90}}}}, {{0, 0, 0, 1}}, 1, "body"},
        {"arm",
         shoulder,
         {{{{-50, -50, -30}}, {{50, 50, 260}}}, {{{-45, -45, 260}}, {{45, 45, 340}}}},
         turnAbout(X_AXIS, ARM_REST),
         0,
         "body"},
        {"axe",
         {{0, 0, 0}},
         {{{{-16, -16, 200}}, {{16, 16, 1000}}},
          {{{-14, -170, 780}}, {{14, 150, 1000}}},
          {{{-10, -10, 1000}}, {{10, 10, 1060}}}},
         {{0, 0, 0, 1}},
         1,
         "arm"},
        {"attack1", {{0, 0, WEAPON_GRIP}}, {}, {{0, 0, 0, 1}}, 0, "arm"},
        {"attack2", {{0, 0, WEAPON_TIP}}, {}, {{0, 0, 0, 1}}, 0, "arm"},
    };
    // 0 stands, the axe held high, breathing a little; 1 winds up over the helm and smashes the axe down in front;
    // 2 holds it there, the blade jarring up off the stone; 3 lifts it back to rest.
    auto arm = [](std::vector<std::pair<float, float>> keys)
    {
        std::vector<SPorterKey> out;
        for (const auto& k : keys)
            out.push_back({k.first, STILL, X_AXIS, k.second});
        return out;
    };
    const std::vector<SNodeMotion> motions = {
        {"arm",
         shoulder,
         {arm({{0.0f, ARM_REST}, {0.5f, ARM_REST - 4.0f}, {1.0f, ARM_REST}}),
          arm({{0.0f, ARM_REST}, {0.35f, ARM_WOUND}, {0.7f, ARM_BLOW}, {1.0f, ARM_BLOW}}),
          arm({{0.0f, ARM_BLOW}, {0.3f, ARM_BLOW + 8.0f}, {0.6f, ARM_BLOW + 2.0f}, {1.0f, ARM_BLOW}}),
          arm({{0.0f, ARM_BLOW}, {0.5f, 5.0f}, {1.0f, ARM_REST}})}},
        {"body",
         {{0, 460, 0}},
         {{},
          {{0.0f, STILL, Y_AXIS, 0.0f},
           {0.35f, STILL, Y_AXIS, -10.0f},
           {0.7f, STILL, Y_AXIS, 8.0f},
           {1.0f, STILL, Y_AXIS, 8.0f}},
          {{0.0f, STILL, Y_AXIS, 8.0f}, {1.0f, STILL, Y_AXIS, 8.0f}},
          {{0.0f, STILL, Y_AXIS, 8.0f}, {1.0f, STILL, Y_AXIS, 0.0f}}}},
    };
    const std::vector<PorterLook> looks = {{"soldier_statuary_bronze.tga"}};
    return CDemoPlatforms::buildParts("soldier_statuary", parts,
                                      animate({"stand", "swing", "hold", "recover"}, STATUE_CLIPS, motions), looks);
}

std::vector<uint8_t> CDemoEnemiesPorters::buildShock()
{
    // Glowing shards burst out of where the blow lands and settle along the wedge of the three corners, under the
    // node "all_add" whose materials the game draws additive.
    std::vector<PorterPart> parts = {{"all_add", {{0, 0, 0}}, {}}};
    const char* corners[3] = {"Dummy01", "Dummy02", "Dummy03"};
    for (int i = 0; i < 3; ++i)
        parts.push_back({corners[i],
                         {{SHOCK_CORNERS[i][0], SHOCK_CORNERS[i][1], SHOCK_CORNERS[i][2]}},
                         {},
                         {{0, 0, 0, 1}},
                         0,
                         "all_add"});
    parts.push_back({"flash", {{0, 0, 0}}, {{{{-80, 0, -80}}, {{80, 30, 80}}}}, {{0, 0, 0, 1}}, 0, "all_add"});
    std::vector<SNodeMotion> motions = {
        {"flash",
         {{0, 0, 0}},
         {{{0.0f, STILL, Y_AXIS, 0.0f}, {0.2f, {{0, 40, 0}}, Y_AXIS, 45.0f}, {1.0f, {{0, -25, 0}}, Y_AXIS, 90.0f}}}}};
    const int edges[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    const float fractions[4] = {0.2f, 0.45f, 0.7f, 0.95f};
    for (int e = 0; e < 3; ++e)
        for (int k = 0; k < 4; ++k)
        {
            const float* a = SHOCK_CORNERS[edges[e][0]];
            const float* b = SHOCK_CORNERS[edges[e][1]];
            const float f = fractions[k];
            const PorterV at = {{a[0] + (b[0] - a[0]) * f, 0.0f, a[2] + (b[2] - a[2]) * f}};
            const std::string name = "shard" + std::to_string(e * 4 + k);
            parts.push_back({name, at, {{{{-35, 0, -35}}, {{35, 14, 35}}}}, {{0, 0, 0, 1}}, 0, "all_add"});
            const PorterV fromMiddle = {{-at[0], 0.0f, -at[2]}};
            motions.push_back({name,
                               at,
                               {{{0.0f, fromMiddle, Y_AXIS, 0.0f},
                                 {0.35f, {{0, 12, 0}}, Y_AXIS, 40.0f},
                                 {1.0f, {{0, -12, 0}}, Y_AXIS, 60.0f}}}});
        }
    return CDemoPlatforms::buildParts("soldier_effect", parts, animate({"shock"}, SHOCK_CLIPS, motions), {},
                                      &SHOCK_GLOW);
}

std::vector<uint8_t> CDemoEnemiesPorters::buildStone()
{
    // A rounded sandstone boulder of crossed blocks (the game draws it at half size: 400 across), a patch of moss
    // (look 1) that turns with it. 0 rests, rocking a little; 1 rolls forward a full turn; 2 tips into a pit.
    const std::vector<PorterPart> parts = {
        {"stone",
         {{0, 400, 0}},
         {{{{-300, -300, -300}}, {{300, 300, 300}}},
          {{{-380, -220, -220}}, {{380, 220, 220}}},
          {{{-220, -380, -220}}, {{220, 380, 220}}},
          {{{-220, -220, -380}}, {{220, 220, 380}}}}},
        {"moss", {{0, 0, 0}}, {{{{-150, 300, -150}}, {{150, 330, 110}}}}, {{0, 0, 0, 1}}, 1, "stone"},
    };
    const std::vector<SNodeMotion> motions = {
        {"stone",
         {{0, 400, 0}},
         {swing(X_AXIS, 0.0f, 5.0f),
          {{0.0f, STILL, X_AXIS, 0.0f},
           {0.25f, STILL, X_AXIS, -90.0f},
           {0.5f, STILL, X_AXIS, -180.0f},
           {0.75f, STILL, X_AXIS, -270.0f},
           {1.0f, STILL, X_AXIS, -360.0f}},
          {{0.0f, STILL, X_AXIS, 0.0f},
           {0.4f, {{0, -200, 150}}, X_AXIS, -40.0f},
           {1.0f, {{0, -1200, 300}}, X_AXIS, -100.0f}}}},
    };
    const std::vector<PorterLook> looks = {{"roll_stone_1_moss.tga"}};
    return CDemoPlatforms::buildParts("roll_stone_1", parts, animate({"rest", "roll", "fall"}, STONE_CLIPS, motions),
                                      looks);
}

std::vector<uint8_t> CDemoEnemiesPorters::buildBurst()
{
    // Eight sandstone chunks fly out of the stone's middle, up and out, tumbling, and drop to the ground.
    std::vector<PorterPart> parts;
    std::vector<SNodeMotion> motions;
    for (int i = 0; i < 8; ++i)
    {
        const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
        const float size = 40.0f + 10.0f * static_cast<float>(i % 3);
        const std::string name = "chunk" + std::to_string(i);
        const PorterV middle = {{0, 200, 0}};
        parts.push_back({name, middle, {{{{-size, -size, -size}}, {{size, size, size}}}}});
        const PorterV out = {{400.0f * std::cos(a), 0.0f, 400.0f * std::sin(a)}};
        const PorterV axis = {{std::sin(a), 0.0f, -std::cos(a)}};
        motions.push_back({name,
                           middle,
                           {{{0.0f, STILL, axis, 0.0f},
                             {0.4f, {{out[0] * 0.5f, 150.0f, out[2] * 0.5f}}, axis, 100.0f},
                             {1.0f, {{out[0], -180.0f, out[2]}}, axis, 200.0f}}}});
    }
    return CDemoPlatforms::buildParts("barrel_effect", parts, animate({"burst"}, BURST_CLIPS, motions));
}

std::vector<uint8_t> CDemoEnemiesPorters::buildFish()
{
    // An upright purple fish (drawn at twice its size), flat from side to side and tapering to its tail: a pale belly
    // and teeth (look 2) round a dark mouth (look 4), yellow eyes (look 3), red fins and a wide tail (look 1). Its one
    // clip swims: the tail swishes, the fins flap.
    const std::vector<PorterPart> parts = {
        {"body",
         {{0, 0, 0}},
         {{{{-16, 30, -12}}, {{16, 46, 12}}},
          {{{-20, 8, -14}}, {{20, 30, 14}}},
          {{{-17, -10, -12}}, {{17, 8, 12}}},
          {{{-12, -24, -9}}, {{12, -10, 9}}},
          {{{-7, -32, -5}}, {{7, -24, 5}}}}},
        {"belly",
         {{0, 0, 0}},
         {{{{-14, -8, 12}}, {{14, 26, 15}}}, {{{-13, 40, 12}}, {{13, 44, 15}}}, {{{-13, 33, 12}}, {{13, 35, 15}}}},
         {{0, 0, 0, 1}},
         2,
         "body"},
        {"mouth", {{0, 0, 0}}, {{{{-12, 35, 12}}, {{12, 40, 14}}}}, {{0, 0, 0, 1}}, 4, "body"},
        {"eyes",
         {{0, 0, 0}},
         {{{{-18, 37, 0}}, {{-15, 44, 8}}}, {{{15, 37, 0}}, {{18, 44, 8}}}},
         {{0, 0, 0, 1}},
         3,
         "body"},
        {"dorsal", {{0, 0, 0}}, {{{{-2, -14, -26}}, {{2, 22, -12}}}}, {{0, 0, 0, 1}}, 1, "body"},
        {"tail",
         {{0, -30, 0}},
         {{{{-2, -12, -24}}, {{2, 0, 24}}}, {{{-2, -24, -30}}, {{2, -12, -8}}}, {{{-2, -24, 8}}, {{2, -12, 30}}}},
         {{0, 0, 0, 1}},
         1,
         "body"},
        {"finL", {{20, 12, 0}}, {{{{0, -14, -6}}, {{18, 4, 6}}}}, {{0, 0, 0, 1}}, 1, "body"},
        {"finR", {{-20, 12, 0}}, {{{{-18, -14, -6}}, {{0, 4, 6}}}}, {{0, 0, 0, 1}}, 1, "body"},
    };
    const std::vector<SNodeMotion> motions = {
        {"body",
         {{0, 0, 0}},
         {{{0.0f, STILL, Y_AXIS, 0.0f},
           {0.25f, STILL, Y_AXIS, -6.0f},
           {0.75f, STILL, Y_AXIS, 6.0f},
           {1.0f, STILL, Y_AXIS, 0.0f}}}},
        {"tail",
         {{0, -30, 0}},
         {{{0.0f, STILL, Y_AXIS, 0.0f},
           {0.25f, STILL, Y_AXIS, 28.0f},
           {0.75f, STILL, Y_AXIS, -28.0f},
           {1.0f, STILL, Y_AXIS, 0.0f}}}},
        {"finL", {{20, 12, 0}}, {swing(Z_AXIS, 0.0f, 25.0f)}},
        {"finR", {{-20, 12, 0}}, {swing(Z_AXIS, 0.0f, -25.0f)}},
    };
    const std::vector<PorterLook> looks = {
        {"evilfish_fin.tga"}, {"evilfish_pale.tga"}, {"evilfish_eye.tga"}, {"evilfish_mouth.tga"}};
    return CDemoPlatforms::buildParts("evilfish", parts, animate({"swim"}, FISH_CLIPS, motions), looks);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoEnemiesPorters::getFiles()
{
    // Clothes, wood and scales in courses; skin, metal, moss, fins and eyes plain; stone speckled.
    auto seamed = [](const std::array<uint8_t, 3>& key) { return CDemoPlatforms::seamedTexture(key); };
    return {
        {"Actors/porter.bdae", buildPorter()},
        {"Actors/porter.tga", seamed(PORTER_KEY)},
        {"Actors/porter_skin.tga", plainTexture(SKIN)},
        {"Actors/porter_crate.tga", seamed(CRATE_WOOD)},
        {"Actors/soldier_statuary_anim.bdae", buildStatue()},
        {"Actors/soldier_statuary.tga", plainTexture(STATUE_KEY, true)},
        {"Actors/soldier_statuary_bronze.tga", plainTexture(BRONZE)},
        {"Actors/soldier_effect.bdae", buildShock()},
        {"Actors/soldier_effect.tga", glowTexture(SHOCK_GLOW)},
        {"Actors/roll_stone_1.bdae", buildStone()},
        {"Actors/roll_stone_1.tga", plainTexture(STONE_KEY, true)},
        {"Actors/roll_stone_1_moss.tga", plainTexture(MOSS, true)},
        {"Actors/barrel_effect.bdae", buildBurst()},
        {"Actors/barrel_effect.tga", plainTexture(STONE_KEY, true)},
        {"Actors/evilfish_anim.bdae", buildFish()},
        {"Actors/evilfish.tga", seamed(FISH_KEY)},
        {"Actors/evilfish_fin.tga", plainTexture(FIN_RED)},
        {"Actors/evilfish_pale.tga", plainTexture(PALE)},
        {"Actors/evilfish_eye.tga", plainTexture(EYE_YELLOW)},
        {"Actors/evilfish_mouth.tga", plainTexture(MOUTH)},
    };
}

std::vector<CDemoBundle::SEntry> CDemoEnemiesPorters::getSounds(int rate)
{
    // The axe rings on stone over a dull thud; the stone cracks against the hero; the fish splashes with a gulp.
    std::vector<int16_t> axe = CSoundGenerator::sweep(1700.0, 1500.0, 0.5, rate, 0.35, 5.0);
    CSoundGenerator::mixInto(axe, CSoundGenerator::burst(3000.0, 0.15, rate, 354u, 0.45, 8.0));
    CSoundGenerator::mixInto(axe, CSoundGenerator::sweep(140.0, 60.0, 0.3, rate, 0.5, 5.0));
    std::vector<int16_t> crack = CSoundGenerator::burst(1800.0, 0.35, rate, 364u, 0.55, 6.0);
    CSoundGenerator::mixInto(crack, CSoundGenerator::sweep(200.0, 70.0, 0.3, rate, 0.55, 5.0));
    std::vector<int16_t> splash = CSoundGenerator::burst(1500.0, 0.4, rate, 383u, 0.45, 5.0);
    CSoundGenerator::mixInto(splash, CSoundGenerator::sweep(700.0, 1200.0, 0.12, rate, 0.3, 6.0));
    return {{"Sound/sfx/objects/sfx_knight_armor_axe_hit.wav", porterWav(axe, rate)},
            {"Sound/sfx/objects/sfx_wood_carriage_hit_stone.wav", porterWav(crack, rate)},
            {"Sound/sfx/enemies/sfx_enemy_fish.wav", porterWav(splash, rate)}};
}

} // namespace content
