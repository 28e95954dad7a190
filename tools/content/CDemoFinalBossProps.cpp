// The final boss's egg, shackle cuff, feather and its glow, dark ball, black hole and the hole's burst.
#include "tools/content/CDemoFinalBossProps.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoHeroPoses.h"
#include "tools/content/CTgaWriter.h"

#include <algorithm>
#include <cmath>

namespace content
{

namespace
{

using SModel = CDemoFinalBossProps::SModel;
using SNode = CDemoFinalBossProps::SNode;
using SPiece = CDemoFinalBossProps::SPiece;
using SKey = CDemoFinalBossProps::SKey;
using SClip = CDemoFinalBossProps::SClip;
using V3 = CDemoFinalBossProps::V3;
using Turn = CDemoFinalBossProps::Turn;

constexpr float kPropPi = 3.14159265f;
const Turn NO_TURN = {{0, 0, 0, 1}};
const V3 ONE = {{1, 1, 1}};

Turn about(int axis, float angle)
{
    return CDemoHeroPoses::turn(axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f, angle);
}

SKey key(float at, V3 place, Turn rotation = NO_TURN, V3 scale = ONE)
{
    return {at, place, rotation, scale};
}

//! A full turn about an axis in four steps, from rest: a node spinning through a looping clip.
std::vector<SKey> spin(V3 place, int axis, float direction, V3 scale = ONE)
{
    std::vector<SKey> keys;
    for (int k = 0; k <= 4; ++k)
        keys.push_back(key(static_cast<float>(k) / 4.0f, place,
                           about(axis, direction * kPropPi * 0.5f * static_cast<float>(k)), scale));
    return keys;
}

//! count balls or boxes of half size r round the z axis at radius, in the x-y plane (a ring facing +z).
void ring(std::vector<SPiece>& pieces, int count, float radius, V3 r, bool ball, int band)
{
    for (int i = 0; i < count; ++i)
    {
        const float a = 2.0f * kPropPi * static_cast<float>(i) / static_cast<float>(count);
        pieces.push_back({ball, {{radius * std::cos(a), radius * std::sin(a), 0}}, r, band});
    }
}

SModel egg()
{
    // A goose egg about 115 tall standing on the origin: the shell, its cap (which flies off as it bursts) and the
    // yolk inside. The cap sits on the shell's top at 80; turned about z, it is kept on the shell by moving it
    // round the origin with the turn.
    std::vector<SPiece> shell = {{true, {{0, 58, 0}}, {{44, 58, 44}}, 0}};
    for (int i = 0; i < 6; ++i)
    {
        const float a = 2.0f * kPropPi * static_cast<float>(i) / 6.0f + 0.4f;
        shell.push_back(
            {true, {{41 * std::cos(a), 40.0f + 12.0f * static_cast<float>(i % 3), 41 * std::sin(a)}}, {{7, 8, 7}}, 1});
    }
    const SNode shellNode = {"shell", {{0, 0, 0}}, shell};
    const SNode cap = {
        "shell_top", {{0, 80, 0}}, {{true, {{0, 10, 0}}, {{35, 30, 35}}, 0}, {true, {{15, 18, 20}}, {{6, 6, 6}}, 1}}};
    const SNode yolk = {"yolk", {{0, 0, 0}}, {{true, {{0, 45, 0}}, {{30, 26, 30}}, 2}}};
    const auto capAt = [](float a) { return V3{{-80.0f * std::sin(a), 80.0f * std::cos(a), 0}}; };

    SClip burst = {1000,
                   {{key(0, {{0, 0, 0}}), key(0.2f, {{0, 0, 0}}, NO_TURN, {{1.35f, 0.35f, 1.35f}}),
                     key(1, {{0, 0, 0}}, NO_TURN, {{0.15f, 0.1f, 0.15f}})},
                    {key(0, {{0, 80, 0}}), key(0.4f, {{0, 260, 40}}, about(0, 1.5f)),
                     key(1, {{0, 60, 90}}, about(0, 3.0f), {{0.4f, 0.4f, 0.4f}})},
                    {key(0, {{0, 0, 0}}), key(0.3f, {{0, 0, 0}}, NO_TURN, {{2.4f, 1.2f, 2.4f}}),
                     key(1, {{0, 0, 0}}, NO_TURN, {{0.1f, 0.1f, 0.1f}})}}};
    // The warning: rocking from side to side twice.
    SClip warning = {600, {{}, {}, {}}};
    for (int k = 0; k <= 4; ++k)
    {
        const float a = k % 2 == 0 ? 0.0f : (k == 1 ? 0.3f : -0.3f);
        const float at = static_cast<float>(k) / 4.0f;
        warning.Keys[0].push_back(key(at, {{0, 0, 0}}, about(2, a)));
        warning.Keys[1].push_back(key(at, capAt(a), about(2, a)));
        warning.Keys[2].push_back(key(at, {{0, 0, 0}}, about(2, a)));
    }
    // The landing: squashed flat and springing back.
    SClip landing = {
        400,
        {{key(0, {{0, 0, 0}}), key(0.35f, {{0, 0, 0}}, NO_TURN, {{1.3f, 0.7f, 1.3f}}), key(1, {{0, 0, 0}})},
         {key(0, {{0, 80, 0}}), key(0.35f, {{0, 56, 0}}, NO_TURN, {{1.3f, 0.7f, 1.3f}}), key(1, {{0, 80, 0}})},
         {key(0, {{0, 0, 0}}), key(0.35f, {{0, 0, 0}}, NO_TURN, {{1.3f, 0.7f, 1.3f}}), key(1, {{0, 0, 0}})}}};
    // New: turning slowly about its upright axis.
    SClip fresh = {1000, {spin({{0, 0, 0}}, 1, 1.0f), spin({{0, 80, 0}}, 1, 1.0f), spin({{0, 0, 0}}, 1, 1.0f)}};
    return {CDemoFinalBossProps::EGG_FILE,
            "Actors/egg_anim.tga",
            {{{{250, 244, 226}}, {{150, 104, 62}}, {{252, 196, 40}}, {{70, 50, 40}}}},
            {shellNode, cap, yolk},
            {burst, warning, landing, fresh}};
}

SModel shackles()
{
    // An iron cuff (a ring of blocks) leading along -y, the way the flying chain turns its model, with a short chain
    // of links trailing back from it toward the hand: about 130 long.
    std::vector<SPiece> cuff;
    for (int i = 0; i < 10; ++i)
    {
        const float a = 2.0f * kPropPi * static_cast<float>(i) / 10.0f;
        cuff.push_back({false, {{32 * std::cos(a), -72 + 32 * std::sin(a), 0}}, {{9, 9, 12}}, 0});
    }
    cuff.push_back({false, {{0, -36, 0}}, {{8, 8, 16}}, 1}); // the lock
    std::vector<SPiece> links;
    for (int i = 0; i < 4; ++i)
        links.push_back({true,
                         {{0, -20.0f + 18.0f * static_cast<float>(i), 0}},
                         {{i % 2 ? 4.0f : 10.0f, 11, i % 2 ? 10.0f : 4.0f}},
                         i == 3 ? 2 : 1});
    return {CDemoFinalBossProps::SHACKLES_FILE,
            "Actors/shackles_Garvo.tga",
            {{{{150, 156, 168}}, {{84, 88, 98}}, {{150, 82, 40}}, {{40, 40, 46}}}},
            {{"cuff", {{0, 0, 0}}, cuff}, {"links", {{0, 0, 0}}, links}},
            {}};
}

SModel feather()
{
    // A long violet-white feather along +z from its node, drawn at 5.2: quill, vane and a dark tip.
    const SNode node = {CDemoFinalBossProps::FEATHER_NODE,
                        {{0, 0, 0}},
                        {{false, {{0, 0, 26}}, {{2.5f, 2.5f, 32}}, 1},
                         {true, {{0, 0, 30}}, {{15, 2, 26}}, 0},
                         {true, {{0, 0, 52}}, {{8, 2.2f, 8}}, 2}}};
    // 0 flight: rolling about its length and fluttering; 1 wind-up: drawn up and back, then brought forward.
    SClip flight = {600, {{}}};
    for (int k = 0; k <= 4; ++k)
        flight.Keys[0].push_back(key(
            static_cast<float>(k) / 4.0f, {{0, k % 2 ? 4.0f : 0.0f, 0}},
            CDemoHeroPoses::then(about(0, k % 2 ? 0.15f : 0.0f), about(2, kPropPi * 0.5f * static_cast<float>(k)))));
    SClip windUp = {
        800,
        {{key(0, {{0, 0, 0}}), key(0.6f, {{0, 45, -30}}, about(0, -0.9f)), key(1, {{0, 40, 15}}, about(0, 0.2f))}}};
    return {CDemoFinalBossProps::FEATHER_FILE,
            "Actors/featherbig_anim.tga",
            {{{{236, 226, 255}}, {{190, 176, 220}}, {{70, 40, 120}}, {{40, 30, 60}}}},
            {node},
            {flight, windUp}};
}

SModel featherGlow()
{
    const SNode glow = {
        "glow", {{0, 0, 0}}, {{true, {{0, 0, 28}}, {{22, 9, 40}}, 0}, {true, {{0, 0, 28}}, {{30, 13, 54}}, 1}}};
    SClip pulse = {500,
                   {{key(0, {{0, 0, 0}}), key(0.5f, {{0, 0, 0}}, about(2, 0.5f), {{1.25f, 1.25f, 1.1f}}),
                     key(1, {{0, 0, 0}}, about(2, 1.0f))}}};
    pulse.Keys[0].back().Rotation = about(2, 0.0f); // the loop closes on its first pose
    return {CDemoFinalBossProps::FEATHER_EFFECT_FILE,
            "Actors/feather_effect.tga",
            {{{{170, 220, 255}}, {{110, 150, 255}}, {{255, 255, 255}}, {{60, 90, 200}}}},
            {glow},
            {pulse}};
}

SModel darkBall()
{
    // A dark violet ball of radius 60 with a glowing ring of sparks round it that turns, facing +z.
    std::vector<SPiece> sparks;
    ring(sparks, 8, 66, {{11, 11, 11}}, true, 1);
    const SNode core = {
        "core", {{0, 0, 0}}, {{true, {{0, 0, 0}}, {{60, 60, 60}}, 0}, {true, {{18, 20, 40}}, {{14, 14, 22}}, 2}}};
    const SNode swirl = {"swirl", {{0, 0, 0}}, sparks};
    SClip turning = {
        1200,
        {{key(0, {{0, 0, 0}}), key(0.5f, {{0, 0, 0}}, about(2, 0.4f), {{1.08f, 1.08f, 1.08f}}), key(1, {{0, 0, 0}})},
         spin({{0, 0, 0}}, 2, 1.0f)}};
    return {CDemoFinalBossProps::BALL_FILE,
            "Actors/black_ball_effect.tga",
            {{{{58, 22, 84}}, {{200, 120, 255}}, {{140, 70, 200}}, {{20, 10, 30}}}},
            {core, swirl},
            {turning}};
}

SModel blackHole()
{
    // A black disc of radius 300 facing +z, two rings of violet blocks turning round it in opposite senses.
    std::vector<SPiece> outer, inner;
    ring(outer, 10, 320, {{40, 22, 12}}, false, 1);
    ring(inner, 7, 210, {{30, 18, 10}}, false, 2);
    const SNode disc = {"disc", {{0, 0, 0}}, {{true, {{0, 0, 0}}, {{300, 300, 24}}, 0}}};
    SClip swirl = {1500,
                   {{key(0, {{0, 0, 0}}), key(0.5f, {{0, 0, 0}}, NO_TURN, {{1.06f, 1.06f, 1}}), key(1, {{0, 0, 0}})},
                    spin({{0, 0, 0}}, 2, 1.0f),
                    spin({{0, 0, 0}}, 2, -1.0f)}};
    return {CDemoFinalBossProps::HOLE_FILE,
            "Actors/black_hole_effect.tga",
            {{{{14, 6, 22}}, {{150, 60, 220}}, {{230, 90, 200}}, {{40, 20, 60}}}},
            {disc, {"ring_outer", {{0, 0, 0}}, outer}, {"ring_inner", {{0, 0, 0}}, inner}},
            {swirl}};
}

SModel holeBurst()
{
    // A violet flash swelling and fading, shards flung outward and turning.
    std::vector<SPiece> shards;
    ring(shards, 8, 120, {{26, 26, 26}}, false, 1);
    SClip burst = {900,
                   {{key(0, {{0, 0, 0}}, NO_TURN, {{0.5f, 0.5f, 0.5f}}), key(0.3f, {{0, 0, 0}}, NO_TURN, {{3, 3, 3}}),
                     key(1, {{0, 0, 0}}, NO_TURN, {{0.1f, 0.1f, 0.1f}})},
                    {key(0, {{0, 0, 0}}), key(0.5f, {{0, 0, 0}}, about(2, 1.2f), {{3.5f, 3.5f, 3.5f}}),
                     key(1, {{0, 0, 0}}, about(2, 2.4f), {{5, 5, 5}})}}};
    return {CDemoFinalBossProps::HOLE_BURST_FILE,
            "Actors/black_hole_bomb.tga",
            {{{{240, 200, 255}}, {{170, 80, 240}}, {{255, 255, 255}}, {{60, 20, 90}}}},
            {{"flash", {{0, 0, 0}}, {{true, {{0, 0, 0}}, {{100, 100, 100}}, 0}}}, {"shards", {{0, 0, 0}}, shards}},
            {burst}};
}

Turn blend(const Turn& a, const Turn& b, float w)
{
    // The shorter way round, normalised: close keys make this as good as a spherical blend.
    const float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    const float s = dot < 0.0f ? -1.0f : 1.0f;
    Turn t;
    float length = 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        t[i] = a[i] * (1.0f - w) + b[i] * s * w;
        length += t[i] * t[i];
    }
    length = std::sqrt(length);
    for (float& v : t)
        v = length > 0.0f ? v / length : 0.0f;
    if (length <= 0.0f)
        t = NO_TURN;
    return t;
}

std::string baseName(const std::string& file)
{
    const size_t slash = file.rfind('/');
    const size_t dot = file.rfind('.');
    return file.substr(slash + 1, dot - slash - 1);
}

} // namespace

const std::vector<CDemoFinalBossProps::SModel>& CDemoFinalBossProps::models()
{
    static const std::vector<SModel> all = {egg(),      shackles(),  feather(),  featherGlow(),
                                            darkBall(), blackHole(), holeBurst()};
    return all;
}

const CDemoFinalBossProps::SModel* CDemoFinalBossProps::find(const std::string& file)
{
    for (const SModel& model : models())
        if (model.File == file)
            return &model;
    return nullptr;
}

std::vector<std::pair<int32_t, int32_t>> CDemoFinalBossProps::layout(const SModel& model)
{
    std::vector<std::pair<int32_t, int32_t>> spans;
    int32_t start = 0;
    for (const SClip& clip : model.Clips)
    {
        spans.push_back({start, start + clip.Length});
        start += clip.Length + 10;
    }
    return spans;
}

CDemoFinalBossProps::SKey CDemoFinalBossProps::poseAt(const SClip& clip, size_t node, float at)
{
    const std::vector<SKey>& keys = clip.Keys[node];
    if (keys.empty())
        return key(at, {{0, 0, 0}});
    size_t k = 0;
    while (k + 2 < keys.size() && keys[k + 1].At <= at)
        ++k;
    const SKey& a = keys[k];
    const SKey& b = keys[std::min(k + 1, keys.size() - 1)];
    const float span = b.At - a.At;
    const float w = span > 0.0f ? std::min(1.0f, std::max(0.0f, (at - a.At) / span)) : 0.0f;
    SKey out = a;
    out.At = at;
    for (int i = 0; i < 3; ++i)
    {
        out.Place[i] = a.Place[i] + (b.Place[i] - a.Place[i]) * w;
        out.Scale[i] = a.Scale[i] + (b.Scale[i] - a.Scale[i]) * w;
    }
    out.Rotation = blend(a.Rotation, b.Rotation, w);
    return out;
}

std::vector<uint8_t> CDemoFinalBossProps::build(const SModel& model)
{
    const std::string name = baseName(model.File);
    CBdaeWriter writer;
    CDemoActors::texturedMaterial(writer, name, baseName(model.Texture) + ".tga");
    CBdaeWriter::SNode root = CDemoActors::namedNode(name, {{0, 0, 0}});
    for (const SNode& node : model.Nodes)
    {
        CBdaeWriter::SGeometry mesh;
        mesh.Id = node.Name + "-mesh";
        CBdaeWriter::SGeometryBuffer buffer;
        for (const SPiece& piece : node.Pieces)
            CDemoActors::appendBandedShape(mesh, buffer, piece.Ball, piece.C, piece.R,
                                           static_cast<float>(piece.Band * 8 + 1) / 32.0f,
                                           static_cast<float>(piece.Band * 8 + 7) / 32.0f, 8, 12);
        mesh.Buffers.push_back(buffer);
        writer.Geometries.push_back(mesh);
        CBdaeWriter::SNode n = CDemoActors::namedNode(node.Name, node.Rest);
        n.Children.push_back(CDemoActors::geometryNode(node.Name + "-body", mesh.Id));
        root.Children.push_back(n);
    }
    writer.VisualScenes.push_back({name + "-scene", name, {root}});
    if (model.Clips.empty())
        return writer.build();

    // Each node keyed every 50 ms of every clip (and at its end), one channel each for place, turn and size.
    CBdaeAnimationWriter animation;
    const std::vector<std::pair<int32_t, int32_t>> spans = layout(model);
    for (size_t n = 0; n < model.Nodes.size(); ++n)
    {
        std::vector<int32_t> times;
        std::vector<V3> places, scales;
        std::vector<Turn> turns;
        for (size_t c = 0; c < model.Clips.size(); ++c)
        {
            const SClip& clip = model.Clips[c];
            for (int32_t t = 0;; t = std::min(clip.Length, t + 50))
            {
                const SKey pose = poseAt(clip, n, static_cast<float>(t) / static_cast<float>(clip.Length));
                times.push_back(spans[c].first + t);
                places.push_back(clip.Keys[n].empty() ? model.Nodes[n].Rest : pose.Place);
                turns.push_back(pose.Rotation);
                scales.push_back(pose.Scale);
                if (t == clip.Length)
                    break;
            }
        }
        const std::string& target = model.Nodes[n].Name;
        animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel(target, 1, times, places)}, {}, {}});
        animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel(target, times, turns)}, {}, {}});
        animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel(target, 10, times, scales)}, {}, {}});
    }
    for (size_t c = 0; c < model.Clips.size(); ++c)
        animation.Clips.push_back({name + std::to_string(c), spans[c].first, spans[c].second});
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoFinalBossProps::buildTexture(const SModel& model)
{
    SPixelImage image(32, 32);
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
        {
            // Each band lit from above: lighter at its top rows, darker at its bottom ones.
            const std::array<uint8_t, 3>& c = model.Bands[y / 8];
            const float f = 1.12f - 0.04f * static_cast<float>(y % 8);
            const auto shade = [f](uint8_t v) { return static_cast<uint32_t>(std::min(255.0f, v * f)); };
            image.at(x, y) = SPixelImage::argb(255, shade(c[0]), shade(c[1]), shade(c[2]));
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoFinalBossProps::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const SModel& model : models())
    {
        files.push_back({model.File, build(model)});
        files.push_back({model.Texture, buildTexture(model)});
    }
    return files;
}

} // namespace content
