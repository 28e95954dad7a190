// The bat's, lizard's and spider's models, the venom and its burst, the silk texture and the creatures' sounds.
#include "tools/content/CDemoEnemiesCrawlers.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CDemoPlatforms.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CWavWriter.h"
#include "tools/content/SPixelImage.h"

#include <cmath>

namespace content
{

namespace
{

using CrawlV = std::array<float, 3>;
using CrawlQ = std::array<float, 4>;
using CrawlPart = CDemoPlatforms::SPart;

constexpr std::array<uint8_t, 3> BAT_EYES = {{240, 60, 40}};
constexpr std::array<uint8_t, 3> LIZARD_EYES = {{250, 215, 40}};
constexpr std::array<uint8_t, 3> SPIDER_EYES = {{230, 30, 30}};
//! A turn by angle (radians) about axis 0 (x), 1 (y) or 2 (z).
CrawlQ CrawlTurn(int axis, float angle)
{
    CrawlQ q{{0.0f, 0.0f, 0.0f, std::cos(angle / 2.0f)}};
    q[static_cast<size_t>(axis)] = std::sin(angle / 2.0f);
    return q;
}

//! a then b composed (Hamilton product a b).
CrawlQ CrawlThen(const CrawlQ& a, const CrawlQ& b)
{
    return {{a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
             a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
             a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
             a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]}};
}

CrawlV CrawlAdd(const CrawlV& a, const CrawlV& b)
{
    return {{a[0] + b[0], a[1] + b[1], a[2] + b[2]}};
}

//! One key of a node in a clip: the time from the clip's start, the node's place and turn.
struct SCrawlKey
{
    int32_t T;
    CrawlV At;
    CrawlQ Turn;
};
//! A node's keys in each clip, in the order of the clips.
struct SCrawlMotion
{
    std::string Node;
    std::vector<std::vector<SCrawlKey>> Clips;
};

std::vector<int32_t> CrawlClipStarts(const std::vector<int>& lengths)
{
    std::vector<int32_t> starts;
    int32_t at = 0;
    for (int length : lengths)
    {
        starts.push_back(at);
        at += length + CBdaeAnimationWriter::CLIP_GAP;
    }
    return starts;
}

//! The clips back to back and every node's place and turn keyed through them.
CBdaeAnimationWriter CrawlAnimation(const std::vector<int>& lengths, const std::vector<std::string>& names,
                                    const std::vector<SCrawlMotion>& motions)
{
    const std::vector<int32_t> starts = CrawlClipStarts(lengths);
    CBdaeAnimationWriter animation;
    for (const SCrawlMotion& motion : motions)
    {
        std::vector<int32_t> times;
        std::vector<CrawlV> places;
        std::vector<CrawlQ> turns;
        for (size_t c = 0; c < motion.Clips.size(); ++c)
            for (const SCrawlKey& key : motion.Clips[c])
            {
                times.push_back(starts[c] + key.T);
                places.push_back(key.At);
                turns.push_back(key.Turn);
            }
        animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel(motion.Node, 1, times, places)}, {}, {}});
        animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel(motion.Node, times, turns)}, {}, {}});
    }
    for (size_t c = 0; c < lengths.size(); ++c)
        animation.Clips.push_back({names[c], starts[c], starts[c] + lengths[c]});
    return animation;
}

//! Keys at equal steps over a clip of length ms: place and turn of step i.
template <class F> std::vector<SCrawlKey> CrawlKeys(int length, int steps, F&& key)
{
    std::vector<SCrawlKey> keys;
    for (int i = 0; i <= steps; ++i)
    {
        const int32_t t = length * i / steps;
        keys.push_back(key(i, t));
    }
    return keys;
}

//! A small glowing texture for eyes: the colour, lighter in the middle.
std::vector<uint8_t> CrawlGlow(const std::array<uint8_t, 3>& k)
{
    SPixelImage image(8, 8);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
        {
            const bool middle = x >= 2 && x <= 5 && y >= 2 && y <= 5;
            image.at(x, y) = middle ? SPixelImage::argb(255, 255, 255, 200) : SPixelImage::argb(255, k[0], k[1], k[2]);
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<uint8_t> CrawlWav(const std::vector<int16_t>& samples, int rate)
{
    return CWavWriter::pcm16File(samples, 1, rate);
}

} // namespace

// --- the bat -----------------------------------------------------------------------------------------------------

std::vector<uint8_t> CDemoEnemiesCrawlers::buildBat()
{
    const CrawlV body = {{0, 250, 0}}, wingL = {{55, 280, 0}}, wingR = {{-55, 280, 0}};
    const std::vector<CrawlPart> parts = {
        {"body",
         body,
         {{{{-55, -60, -70}}, {{55, 60, 90}}},
          {{{-45, -20, -150}}, {{45, 70, -70}}},
          {{{-45, 70, -130}}, {{-15, 140, -100}}},
          {{{15, 70, -130}}, {{45, 140, -100}}},
          {{{-30, -100, 40}}, {{-10, -60, 60}}},
          {{{10, -100, 40}}, {{30, -60, 60}}}}},
        {"eyes", body, {{{{-35, 20, -156}}, {{-15, 40, -148}}}, {{{15, 20, -156}}, {{35, 40, -148}}}}, {{0, 0, 0, 1}}, 1},
        // Each wing: the membrane, its leading bone and a claw at the wrist.
        {"wing_l",
         wingL,
         {{{{0, -6, -80}}, {{330, 6, 110}}}, {{{0, 6, -95}}, {{345, 20, -70}}}, {{{150, 20, -100}}, {{175, 45, -80}}}}},
        {"wing_r",
         wingR,
         {{{{-330, -6, -80}}, {{0, 6, 110}}},
          {{{-345, 6, -95}}, {{0, 20, -70}}},
          {{{-175, 20, -100}}, {{-150, 45, -80}}}}},
    };
    const int* l = BAT_CLIPS;
    // Per clip: the body's rise at each step, the wings' beat, the body's sway and pitch.
    auto flap = [&](int length, int steps, const std::vector<float>& rise, const std::vector<float>& beat,
                    const std::vector<float>& sway, float pitch)
    {
        std::vector<SCrawlKey> b, e, wl, wr;
        for (int i = 0; i <= steps; ++i)
        {
            const int32_t t = length * i / steps;
            const CrawlV up = {{0, rise[static_cast<size_t>(i)], 0}};
            const CrawlQ lean = CrawlThen(CrawlTurn(0, pitch), CrawlTurn(2, sway[static_cast<size_t>(i)]));
            b.push_back({t, CrawlAdd(body, up), lean});
            e.push_back({t, CrawlAdd(body, up), lean});
            wl.push_back({t, CrawlAdd(wingL, up), CrawlThen(CrawlTurn(0, pitch), CrawlTurn(2, beat[static_cast<size_t>(i)]))});
            wr.push_back({t, CrawlAdd(wingR, up), CrawlThen(CrawlTurn(0, pitch), CrawlTurn(2, -beat[static_cast<size_t>(i)]))});
        }
        return std::vector<std::vector<SCrawlKey>>{b, e, wl, wr};
    };
    // Fly: a slow beat with a bob; chase: a quick beat, nose down; fall: the wings fly up as it drops; stunned: the
    // wings hang and it reels. (A positive beat lowers the wing tips.)
    const auto fly = flap(l[0], 4, {0, 18, 0, -14, 0}, {0, 0.6f, 0, -0.5f, 0}, {0, 0, 0, 0, 0}, 0.0f);
    const auto chase = flap(l[1], 4, {0, 8, 0, -8, 0}, {0, 0.75f, 0, -0.7f, 0}, {0, 0, 0, 0, 0}, -0.35f);
    const auto fall = flap(l[2], 3, {0, -20, -100, -400}, {0, -1.3f, -1.3f, -1.3f}, {0, 0.3f, -0.3f, 0.2f}, 0.0f);
    const auto stun = flap(l[3], 4, {-20, -25, -20, -25, -20}, {0.9f, 1.1f, 0.9f, 1.1f, 0.9f},
                           {0, 0.25f, 0, -0.25f, 0}, 0.0f);
    std::vector<SCrawlMotion> motions;
    const char* nodes[4] = {"body", "eyes", "wing_l", "wing_r"};
    for (size_t n = 0; n < 4; ++n)
        motions.push_back({nodes[n], {fly[n], chase[n], fall[n], stun[n]}});
    return CDemoPlatforms::buildParts("bianful",
                                      parts,
                                      CrawlAnimation({l[0], l[1], l[2], l[3]}, {"fly", "chase", "fall", "stunned"},
                                                     motions),
                                      {{"bianful_eyes.tga", true}});
}

// --- the lizard --------------------------------------------------------------------------------------------------

std::vector<uint8_t> CDemoEnemiesCrawlers::buildLizard()
{
    const CrawlV origin = {{0, 0, 0}}, tail = {{0, -70, 20}};
    const CrawlV legs[4] = {{{40, 45, 12}}, {{-40, 45, 12}}, {{40, -45, 12}}, {{-40, -45, 12}}};
    const char* legNames[4] = {"leg_fl", "leg_fr", "leg_bl", "leg_br"};
    std::vector<CrawlPart> parts = {
        {"body",
         origin,
         {{{{-40, -70, 0}}, {{40, 70, 40}}},
          {{{-28, 70, 5}}, {{28, 150, 35}}},
          {{{-18, 150, 8}}, {{18, 178, 28}}},
          {{{-8, -60, 40}}, {{8, 60, 50}}}}},
        {"eyes", origin, {{{{-31, 116, 22}}, {{-24, 132, 34}}}, {{{24, 116, 22}}, {{31, 132, 34}}}}, {{0, 0, 0, 1}}, 1},
        {"tail",
         tail,
         {{{{-18, -90, -15}}, {{18, 0, 12}}}, {{{-10, -190, -12}}, {{10, -90, 8}}}, {{{-5, -270, -8}}, {{5, -190, 5}}}}},
    };
    for (int k = 0; k < 4; ++k)
    {
        // A leg out to the side with its foot flat on the surface.
        const float s = k % 2 == 0 ? 1.0f : -1.0f;
        const float lo = s > 0 ? 0.0f : -55.0f, hi = s > 0 ? 55.0f : 0.0f;
        const float flo = s > 0 ? 45.0f : -80.0f, fhi = s > 0 ? 80.0f : -45.0f;
        parts.push_back({legNames[k], legs[k], {{{{lo, -10, -10}}, {{hi, 10, 8}}}, {{{flo, -18, -12}}, {{fhi, 22, -4}}}}});
    }
    const int* l = LIZARD_CLIPS;
    auto still = [](const CrawlV& at, int length, int steps, const std::vector<float>& turn, const CrawlV& off)
    {
        return CrawlKeys(length, steps,
                         [&](int i, int32_t t)
                         {
                             const float f = static_cast<float>(i) / static_cast<float>(steps);
                             return SCrawlKey{t, CrawlAdd(at, {{off[0] * f, off[1] * f, off[2] * f}}),
                                              CrawlTurn(2, turn[static_cast<size_t>(i)])};
                         });
    };
    const CrawlV none = {{0, 0, 0}};
    // Falling off: everything leaves the surface (+z) as the legs flail.
    const CrawlV away = {{0, 0, 400}};
    std::vector<SCrawlMotion> motions;
    // Pause: it breathes (the body lifts a little) and the tail sways; crawl: a wiggle of the body and tail.
    std::vector<SCrawlKey> pauseBody = CrawlKeys(l[0], 4,
                                                 [&](int i, int32_t t)
                                                 {
                                                     const float lift = i % 2 == 1 ? 5.0f : 0.0f;
                                                     return SCrawlKey{t, {{0, 0, lift}}, CrawlTurn(2, 0.0f)};
                                                 });
    for (const char* node : {"body", "eyes"})
        motions.push_back({node,
                           {pauseBody, still(origin, l[1], 4, {0, 0.08f, 0, -0.08f, 0}, none),
                            still(origin, l[2], 2, {0, 0.3f, 0.6f}, away)}});
    motions.push_back({"tail",
                       {still(tail, l[0], 4, {0, 0.15f, 0, -0.15f, 0}, none),
                        still(tail, l[1], 4, {0, -0.3f, 0, 0.3f, 0}, none),
                        still(tail, l[2], 2, {0, 0.6f, -0.6f}, away)}});
    for (int k = 0; k < 4; ++k)
    {
        // Diagonal pairs step together: front-left with back-right.
        const float a = (k == 0 || k == 3) ? 0.5f : -0.5f;
        motions.push_back({legNames[k],
                           {still(legs[k], l[0], 1, {0, 0}, none), still(legs[k], l[1], 4, {a, 0, -a, 0, a}, none),
                            still(legs[k], l[2], 2, {0, 0.9f * (a > 0 ? 1.0f : -1.0f), -0.9f}, away)}});
    }
    return CDemoPlatforms::buildParts(
        "lizards_anim", parts, CrawlAnimation({l[0], l[1], l[2]}, {"pause", "crawl", "fall"}, motions),
        {{"lizards_anim_eyes.tga", true}});
}

// --- the spider --------------------------------------------------------------------------------------------------

std::vector<uint8_t> CDemoEnemiesCrawlers::buildSpider()
{
    const CrawlV origin = {{0, 0, 0}};
    std::vector<CrawlPart> parts = {
        {"body",
         origin,
         {{{{-50, -35, -90}}, {{50, 45, 20}}},
          {{{-75, -55, 20}}, {{75, 95, 200}}},
          {{{-30, -75, -100}}, {{-12, -25, -82}}},
          {{{12, -75, -100}}, {{30, -25, -82}}},
          {{{-8, 95, -8}}, {{8, 125, 8}}}}},
        {"eyes",
         origin,
         {{{{-32, 8, -96}}, {{-18, 22, -90}}},
          {{{18, 8, -96}}, {{32, 22, -90}}},
          {{{-12, 22, -96}}, {{-3, 34, -90}}},
          {{{3, 22, -96}}, {{12, 34, -90}}}},
         {},
         1},
    };
    const float legZ[4] = {-75.0f, -45.0f, -15.0f, 15.0f};
    // The legs splay from front to back about the vertical.
    const float splay[4] = {0.6f, 0.2f, -0.2f, -0.6f};
    std::vector<std::string> legNames;
    std::vector<CrawlV> legAt;
    std::vector<float> legSplay;
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 4; ++k)
        {
            const float s = side == 0 ? 1.0f : -1.0f;
            const std::string name = std::string(side == 0 ? "leg_l" : "leg_r") + std::to_string(k + 1);
            // Up and out, then down to a tip: the knee high beside the body.
            const float a0 = s > 0 ? 0.0f : -110.0f, a1 = s > 0 ? 110.0f : 0.0f;
            const float b0 = s > 0 ? 100.0f : -118.0f, b1 = s > 0 ? 118.0f : -100.0f;
            parts.push_back({name,
                             {{50.0f * s, 10.0f, legZ[k]}},
                             {{{{a0, 0, -8}}, {{a1, 60, 8}}}, {{{b0, -140, -7}}, {{b1, 60, 7}}}}});
            legNames.push_back(name);
            legAt.push_back(parts.back().At);
            legSplay.push_back(splay[k] * s);
        }
    const int* l = SPIDER_CLIPS;
    std::vector<SCrawlMotion> motions;
    // Idle: it bobs on its thread and the legs twitch; spit: it lurches forward and down, legs spread, and back.
    auto bodyKeys = [&](void)
    {
        const std::vector<SCrawlKey> idle = CrawlKeys(l[0], 4,
                                                      [&](int i, int32_t t)
                                                      {
                                                          const float bob = i % 2 == 0 ? 0.0f : (i == 1 ? 6.0f : -6.0f);
                                                          return SCrawlKey{t, {{0, bob, 0}}, CrawlTurn(0, 0.0f)};
                                                      });
        const std::vector<SCrawlKey> spit = {{0, {{0, 0, 0}}, CrawlTurn(0, 0.0f)},
                                             {200, {{0, -20, -40}}, CrawlTurn(0, -0.25f)},
                                             {350, {{0, -10, -10}}, CrawlTurn(0, -0.1f)},
                                             {l[1], {{0, 0, 0}}, CrawlTurn(0, 0.0f)}};
        return std::vector<std::vector<SCrawlKey>>{idle, spit};
    };
    motions.push_back({"body", bodyKeys()});
    motions.push_back({"eyes", bodyKeys()});
    for (size_t k = 0; k < legNames.size(); ++k)
    {
        const CrawlQ base = CrawlTurn(1, legSplay[k]);
        const float s = k < 4 ? 1.0f : -1.0f;
        const float twitch = (k % 2 == 0 ? 0.12f : -0.12f) * s;
        const std::vector<SCrawlKey> idle =
            CrawlKeys(l[0], 4,
                      [&](int i, int32_t t)
                      {
                          const float a = i % 2 == 0 ? 0.0f : (i == 1 ? twitch : -twitch);
                          return SCrawlKey{t, legAt[k], CrawlThen(base, CrawlTurn(2, a))};
                      });
        const std::vector<SCrawlKey> spit = {{0, legAt[k], base},
                                             {200, legAt[k], CrawlThen(base, CrawlTurn(2, -0.3f * s))},
                                             {l[1], legAt[k], base}};
        motions.push_back({legNames[k], {idle, spit}});
    }
    return CDemoPlatforms::buildParts("enemy_spider_anim", parts,
                                      CrawlAnimation({l[0], l[1]}, {"idle", "spit"}, motions),
                                      {{"enemy_spider_anim_eyes.tga", true}});
}

// --- the venom and its burst -------------------------------------------------------------------------------------

std::vector<uint8_t> CDemoEnemiesCrawlers::buildVenom()
{
    // A drop flying along +y: a head, a halo round it and a tail behind.
    const std::vector<CrawlPart> parts = {
        {"venom",
         {{0, 0, 0}},
         {{{{-6, -6, -6}}, {{6, 6, 6}}},
          {{{-9, -4, -4}}, {{9, 4, 4}}},
          {{{-4, -4, -9}}, {{4, 4, 9}}},
          {{{-4, 6, -4}}, {{4, 10, 4}}},
          {{{-3, -18, -3}}, {{3, -6, 3}}}}},
    };
    // It wobbles: swells across and stretches along its flight.
    CBdaeAnimationWriter animation;
    const int32_t t = VENOM_CLIP;
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel(
                                        "venom", 10, {0, t / 2, t},
                                        std::vector<CrawlV>{{{1, 1, 1}}, {{1.25f, 0.85f, 1.25f}}, {{1, 1, 1}}})},
                                    {},
                                    {}});
    animation.Clips = {{"drip", 0, t}};
    return CDemoPlatforms::buildParts("spidervenom_effects02", parts, animation, {}, &VENOM_KEY);
}

std::vector<uint8_t> CDemoEnemiesCrawlers::buildBurst()
{
    // Eight spikes round a blot in the x-y plane (it is turned to face the camera), swelling and gone at the end.
    std::vector<CrawlPart> parts = {{"core", {{0, 0, 0}}, {{{{-60, -60, -10}}, {{60, 60, 10}}}}}};
    for (int k = 0; k < 8; ++k)
    {
        const float a = static_cast<float>(k) * 3.14159265f / 4.0f;
        CrawlPart spike{"spike" + std::to_string(k), {{0, 0, 0}}, {{{{-14, 40, -6}}, {{14, 260, 6}}}}};
        spike.Turn = CrawlTurn(2, a);
        parts.push_back(spike);
    }
    const int32_t t = BURST_CLIP;
    const std::vector<int32_t> times = {0, t * 3 / 10, t * 6 / 10, t};
    const std::vector<CrawlV> scales = {{{0.2f, 0.2f, 0.2f}}, {{1.0f, 1.0f, 1.0f}}, {{1.4f, 1.4f, 1.4f}}, {{0, 0, 0}}};
    CBdaeAnimationWriter animation;
    for (const CrawlPart& part : parts)
        animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel(part.Node, 10, times, scales)}, {}, {}});
    animation.Clips = {{"burst", 0, t}};
    return CDemoPlatforms::buildParts("enemy_spider_baozha", parts, animation, {}, &VENOM_KEY);
}

// --- textures, files and sounds ----------------------------------------------------------------------------------

std::vector<uint8_t> CDemoEnemiesCrawlers::skinTexture(const std::array<uint8_t, 3>& k, uint32_t seed)
{
    SPixelImage image(16, 8);
    uint32_t state = seed * 2654435761u + 1u;
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            state = state * 1664525u + 1013904223u;
            const uint32_t pick = (state >> 24) % 8;
            // Mostly the key colour; darker and lighter speckles.
            const int shade = pick == 0 ? 60 : (pick == 1 ? 130 : 100);
            image.at(x, y) = SPixelImage::argb(255, std::min(255, k[0] * shade / 100), std::min(255, k[1] * shade / 100),
                                               std::min(255, k[2] * shade / 100));
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<uint8_t> CDemoEnemiesCrawlers::buildSilkTexture()
{
    SPixelImage image(SILK_WIDTH, SILK_HEIGHT);
    for (uint32_t y = 0; y < SILK_HEIGHT; ++y)
        for (uint32_t x = 0; x < SILK_WIDTH; ++x)
        {
            // Strands across the width: bright fibres with greyer ones between.
            const uint32_t v = x % 4 == 1 ? 250 : (x % 4 == 3 ? 200 : 228);
            image.at(x, y) = SPixelImage::argb(255, v, v, v - 12);
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoEnemiesCrawlers::getFiles()
{
    return {{"Actors/bianful.bdae", buildBat()},
            {"Actors/bianful.tga", skinTexture(BAT_KEY, 177u)},
            {"Actors/bianful_eyes.tga", CrawlGlow(BAT_EYES)},
            {"Actors/lizards_anim.bdae", buildLizard()},
            {"Actors/lizards_anim.tga", skinTexture(LIZARD_KEY, 204u)},
            {"Actors/lizards_anim_eyes.tga", CrawlGlow(LIZARD_EYES)},
            {"Actors/enemy_spider_anim.bdae", buildSpider()},
            {"Actors/enemy_spider_anim.tga", skinTexture(SPIDER_KEY, 187u)},
            {"Actors/enemy_spider_anim_eyes.tga", CrawlGlow(SPIDER_EYES)},
            {"Actors/spidervenom_effects02.bdae", buildVenom()},
            {"Actors/spidervenom_effects02.tga", CrawlGlow(VENOM_KEY)},
            {"Actors/enemy_spider_baozha.bdae", buildBurst()},
            {"Actors/enemy_spider_baozha.tga", CrawlGlow(VENOM_KEY)},
            {"Actors/spidersilk.tga", buildSilkTexture()}};
}

std::vector<CDemoBundle::SEntry> CDemoEnemiesCrawlers::getSounds(int rate)
{
    const std::string e = "Sound/sfx/enemies/";
    // The flutter: quick beats of air (a noise band cut into pulses) under a high squeak.
    std::vector<int16_t> flutter(static_cast<size_t>(rate) * 36 / 100, 0);
    for (int beat = 0; beat < 6; ++beat)
    {
        const std::vector<int16_t> puff =
            CSoundGenerator::burst(1500.0, 0.05, rate, 378u + static_cast<uint32_t>(beat), 0.5, 4.0);
        const size_t at = static_cast<size_t>(rate) * 6 * static_cast<size_t>(beat) / 100;
        for (size_t i = 0; i < puff.size() && at + i < flutter.size(); ++i)
            flutter[at + i] = puff[i];
    }
    CSoundGenerator::mixInto(flutter, CSoundGenerator::sweep(3400.0, 4200.0, 0.12, rate, 0.25, 4.0));
    // The hiss: a bright noise band that fades slowly, with a low rasp.
    std::vector<int16_t> hiss = CSoundGenerator::burst(5000.0, 0.45, rate, 380u, 0.5, 2.0);
    CSoundGenerator::mixInto(hiss, CSoundGenerator::sweep(160.0, 120.0, 0.3, rate, 0.2, 3.0));
    // The spit: a wet pop, a short falling sweep over a dull burst.
    std::vector<int16_t> spit = CSoundGenerator::sweep(900.0, 250.0, 0.18, rate, 0.55, 5.0);
    CSoundGenerator::mixInto(spit, CSoundGenerator::burst(700.0, 0.2, rate, 397u, 0.4, 6.0));
    return {{e + "sfx_enemy_bat.wav", CrawlWav(flutter, rate)},
            {e + "sfx_enemy_lizard.wav", CrawlWav(hiss, rate)},
            {e + "sfx_enemy_spider.wav", CrawlWav(spit, rate)}};
}

} // namespace content
