#include "tools/content/CDemoGiftsAndChest.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoPickups.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"
#include "tools/content/Vec3Math.h"

#include <cmath>

namespace content
{

namespace
{

using PickupBox = CDemoPickups::SBox;

//! A quaternion (x, y, z, w) turning by angle (radians) about the axis (0 x, 1 y, 2 z).
std::array<float, 4> turnAbout(int axis, float angle)
{
    std::array<float, 4> q{{0.0f, 0.0f, 0.0f, std::cos(angle / 2.0f)}};
    q[axis] = std::sin(angle / 2.0f);
    return q;
}

//! One part of a model: a node of its own (a mesh of boxes, or none) at a place within its parent.
struct SGiftNode
{
    std::string Name;
    std::array<float, 3> At;
    std::vector<PickupBox> Boxes;
    std::vector<SGiftNode> Children;
};

//! The writer's nodes and meshes of a part tree, all over the model's one lit textured material.
CBdaeWriter::SNode addPart(CBdaeWriter& writer, const SGiftNode& part)
{
    CBdaeWriter::SNode node;
    if (part.Boxes.empty())
        node.Id = node.Name = node.Sid = part.Name;
    else
    {
        CBdaeWriter::SGeometry mesh;
        mesh.Id = part.Name + "-mesh";
        CBdaeWriter::SGeometryBuffer buffer;
        for (const PickupBox& box : part.Boxes)
            CDemoActors::appendBox(mesh, buffer, box.Lo, box.Hi);
        mesh.Buffers.push_back(buffer);
        writer.Geometries.push_back(mesh);
        node = CDemoActors::geometryNode(part.Name, mesh.Id);
    }
    node.Position = part.At;
    for (const SGiftNode& child : part.Children)
        node.Children.push_back(addPart(writer, child));
    return node;
}

//! A model file of the part tree under root with the clips' channels.
std::vector<uint8_t> buildGiftModel(const CDemoGiftsAndChest::SModel& model, const SGiftNode& root,
                                const CBdaeAnimationWriter& animation)
{
    CBdaeWriter writer;
    CDemoActors::texturedMaterial(writer, root.Name, model.Texture.substr(model.Texture.rfind('/') + 1));
    writer.VisualScenes.push_back({root.Name + "-scene", root.Name, {addPart(writer, root)}});
    animation.writeInto(writer);
    return writer.build();
}

//! Appends clips back to back on the timeline from their lengths, named as given.
void addClips(CBdaeAnimationWriter& animation, const std::vector<std::string>& names, const int* lengths)
{
    int32_t at = 0;
    for (size_t i = 0; i < names.size(); ++i)
    {
        animation.Clips.push_back({names[i], at, at + lengths[i]});
        at += lengths[i];
    }
}

} // namespace

constexpr int CDemoGiftsAndChest::CHEST_CLIP_MS[6];
constexpr int CDemoGiftsAndChest::GIFT_CLIP_MS[2];

const std::vector<CDemoGiftsAndChest::SModel>& CDemoGiftsAndChest::models()
{
    static const std::vector<SModel> all = {
        {"Actors/gift_anim.bdae", "Actors/gift_anim.tga", {{40, 190, 200}}, 2},
        {"Actors/HP_effect.bdae", "Actors/HP_effect.tga", {{255, 236, 150}}, 1},
        {"Actors/chest_anim.bdae", "Actors/chest_anim.tga", {{170, 45, 30}}, 6},
        {"Actors/chest_hint.bdae", "Actors/chest_hint.tga", {{90, 230, 120}}, 1},
    };
    return all;
}

std::vector<uint8_t> CDemoGiftsAndChest::buildGift()
{
    // A box tied with a ribbon both ways and a bow on top; the sparkle rises from just over the bow.
    SGiftNode body{"body", {{0, 0, 0}},
               {{{{-60, 0, -60}}, {{60, 110, 60}}},
                {{{-64, 100, -64}}, {{64, 124, 64}}}, // the lid
                {{{-12, 0, -66}}, {{12, 126, 66}}},   // the ribbon across
                {{{-66, 0, -12}}, {{66, 126, 12}}},   // and along
                {{{-36, 124, -10}}, {{-4, 150, 10}}}, // the bow's loops
                {{{4, 124, -10}}, {{36, 150, 10}}}},
               {{"particle", {{0, 170, 0}}, {}, {}}}};
    SGiftNode root{"gift", {{0, 0, 0}}, {}, {body}};

    // Clip 0 turns the gift once about the vertical axis in quarter turns; clip 1 throws it up 80 and down again
    // while it tumbles a full turn about x.
    CBdaeAnimationWriter animation;
    const int rest = GIFT_CLIP_MS[0], hop = GIFT_CLIP_MS[1];
    std::vector<int32_t> turnTimes;
    std::vector<std::array<float, 4>> turns;
    for (int i = 0; i <= 4; ++i)
        turnTimes.push_back(rest / 4 * i), turns.push_back(turnAbout(1, kPi / 2.0f * i));
    for (int i = 1; i <= 4; ++i)
        turnTimes.push_back(rest + hop / 4 * i), turns.push_back(turnAbout(0, kPi / 2.0f * i));
    std::vector<int32_t> hopTimes = {0, rest};
    std::vector<std::array<float, 3>> hops = {{{0, 0, 0}}, {{0, 0, 0}}};
    for (int i = 1; i <= 6; ++i)
    {
        const float t = static_cast<float>(i) / 6.0f;
        hopTimes.push_back(rest + hop * i / 6);
        hops.push_back({{0.0f, 320.0f * t * (1.0f - t), 0.0f}});
    }
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("body", turnTimes, turns)}, {}, {}});
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel("body", 1, hopTimes, hops)}, {}, {}});
    addClips(animation, {"rest", "throw"}, GIFT_CLIP_MS);
    return buildGiftModel(models()[0], root, animation);
}

std::vector<uint8_t> CDemoGiftsAndChest::buildRing()
{
    // Sixteen beads on a circle of radius 150 in the x-y plane (the ring faces +z, which the game turns to the
    // camera); the particle rides on the rim.
    std::vector<PickupBox> beads;
    for (int i = 0; i < 16; ++i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i) / 16.0f;
        const float x = 150.0f * std::cos(a), y = 150.0f * std::sin(a);
        beads.push_back({{{x - 14, y - 14, -6}}, {{x + 14, y + 14, 6}}});
    }
    SGiftNode ring{"ring", {{0, 0, 0}}, beads, {{"particle", {{150, 0, 0}}, {}, {}}}};
    SGiftNode root{"ring_effect", {{0, 0, 0}}, {}, {ring}};

    // The one clip: the ring opens out from a third of its size to its full size and a little beyond while it
    // turns a full circle about its face.
    CBdaeAnimationWriter animation;
    const int length = RING_CLIP_MS;
    std::vector<int32_t> times;
    std::vector<std::array<float, 4>> turns;
    for (int i = 0; i <= 4; ++i)
        times.push_back(length / 4 * i), turns.push_back(turnAbout(2, kPi / 2.0f * i));
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("ring", times, turns)}, {}, {}});
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel(
                                        "ring", 10, {0, length * 3 / 4, length},
                                        {{{0.33f, 0.33f, 0.33f}}, {{1.0f, 1.0f, 1.0f}}, {{1.15f, 1.15f, 1.15f}}})},
                                    {},
                                    {}});
    animation.Clips.push_back({"open", 0, length});
    return buildGiftModel(models()[1], root, animation);
}

std::vector<uint8_t> CDemoGiftsAndChest::buildChest()
{
    // Drawn at a fifth: a trunk 1000 wide, 550 high, 800 deep with iron bands and a lock, and a lid hinged along
    // the top back edge (its node sits on the hinge, its boxes run forward from it).
    const float top = CHEST_TOP, d = CHEST_HALF_DEPTH;
    SGiftNode lid{"lid", {{0, top, -d}},
              {{{{-500, 0, 0}}, {{500, 160, 2 * d}}},
               {{{-420, 160, 40}}, {{420, 200, 2 * d - 40}}},            // the rounded top
               {{{-360, -10, -10}}, {{-300, 205, 2 * d + 10}}},          // bands
               {{{300, -10, -10}}, {{360, 205, 2 * d + 10}}},
               {{{-50, -60, 2 * d}}, {{50, 60, 2 * d + 20}}}},           // the hasp
              {}};
    SGiftNode trunk{"chest_body", {{0, 0, 0}},
                {{{{-500, 0, -d}}, {{500, top, d}}},
                 {{{-520, 0, -d - 20}}, {{520, 60, d + 20}}},             // the foot
                 {{{-360, 0, -d - 10}}, {{-300, top, d + 10}}},           // bands
                 {{{300, 0, -d - 10}}, {{360, top, d + 10}}},
                 {{{-70, top - 180, d}}, {{70, top - 40, d + 30}}}},      // the lock
                {lid}};
    SGiftNode root{"chest", {{0, 0, 0}}, {}, {trunk}};

    // The clips back to back: idle (the lid stirs once), lift (the trunk rises 300), held (it bobs), shake (up and
    // down again, the lid popping at the top), opening (set down, the lid swinging open), open (the lid stays).
    const int* ms = CHEST_CLIP_MS;
    int start[7] = {0};
    for (int i = 0; i < 6; ++i)
        start[i + 1] = start[i] + ms[i];
    std::vector<int32_t> liftTimes;
    std::vector<std::array<float, 3>> lifts;
    auto lift = [&](int t, float y) { liftTimes.push_back(t), lifts.push_back({{0.0f, y, 0.0f}}); };
    lift(start[0], 0), lift(start[1], 0);
    lift(start[2], 300);
    lift(start[2] + ms[2] / 2, 330), lift(start[3], 300);
    lift(start[3] + ms[3] / 4, 450), lift(start[3] + ms[3] / 2, 300), lift(start[3] + ms[3] * 3 / 4, 340);
    lift(start[4], 300);
    lift(start[4] + 200, 0), lift(start[5], 0), lift(start[6], 0);

    std::vector<int32_t> lidTimes;
    std::vector<std::array<float, 4>> lids;
    // The scene turns by a quaternion in its left-handed sense: a positive turn about x lifts the lid's front.
    auto lidAt = [&](int t, float degrees)
    { lidTimes.push_back(t), lids.push_back(turnAbout(0, degrees * kPi / 180.0f)); };
    lidAt(start[0], 0), lidAt(start[0] + 450, 0), lidAt(start[0] + 550, 8), lidAt(start[0] + 650, 0);
    lidAt(start[3], 0), lidAt(start[3] + ms[3] / 4, 15), lidAt(start[3] + ms[3] / 2, 0);
    lidAt(start[4], 0), lidAt(start[4] + 200, 0), lidAt(start[5], CHEST_LID_OPEN_DEGREES);
    lidAt(start[6], CHEST_LID_OPEN_DEGREES);

    CBdaeAnimationWriter animation;
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel("chest_body", 1, liftTimes, lifts)}, {}, {}});
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("lid", lidTimes, lids)}, {}, {}});
    addClips(animation, {"idle", "lift", "held", "shake", "opening", "open"}, CHEST_CLIP_MS);
    return buildGiftModel(models()[2], root, animation);
}

std::vector<uint8_t> CDemoGiftsAndChest::buildHint()
{
    // An arrow pointing down at the chest from above it (the hint is drawn at its full size over the chest's
    // fifth), bobbing.
    SGiftNode arrow{"arrow", {{0, 260, 0}},
                {{{{-18, 60, -18}}, {{18, 150, 18}}},
                 {{{-50, 30, -12}}, {{50, 60, 12}}},
                 {{{-30, 10, -10}}, {{30, 30, 10}}},
                 {{{-10, 0, -8}}, {{10, 10, 8}}}},
                {}};
    SGiftNode root{"chest_hint", {{0, 0, 0}}, {}, {arrow}};
    CBdaeAnimationWriter animation;
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel(
                                        "arrow", 1, {0, 500, 1000},
                                        {{{0, 260, 0}}, {{0, 310, 0}}, {{0, 260, 0}}})},
                                    {},
                                    {}});
    animation.Clips.push_back({"bob", 0, 1000});
    return buildGiftModel(models()[3], root, animation);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoGiftsAndChest::getFiles()
{
    const std::vector<uint8_t> built[] = {buildGift(), buildRing(), buildChest(), buildHint()};
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (size_t i = 0; i < models().size(); ++i)
    {
        const SModel& model = models()[i];
        files.push_back({model.File, built[i]});
        CDemoPickups::SModel texture;
        texture.Key = model.Key;
        files.push_back({model.Texture, CDemoPickups::buildTexture(texture)});
    }
    return files;
}

std::vector<CDemoBundle::SEntry> CDemoGiftsAndChest::getSounds(int rate)
{
    std::vector<CDemoBundle::SEntry> entries;
    auto add = [&](const std::string& name, const std::vector<int16_t>& samples)
    { entries.push_back({"Sound/sfx/" + name + ".wav", CWavWriter::pcm16File(samples, 1, rate)}); };
    // The lift: the lid and the coins inside rattling, four short knocks of wood 40 ms apart.
    std::vector<int16_t> rattle;
    for (uint32_t knock = 0; knock < 4; ++knock)
    {
        std::vector<int16_t> one = CSoundGenerator::burst(1400.0 - 150.0 * knock, 0.04, rate, 438u + knock, 0.6, 5.0);
        CSoundGenerator::mixInto(one, CSoundGenerator::sweep(420.0, 380.0, 0.04, rate, 0.3, 6.0));
        rattle.insert(rattle.end(), one.begin(), one.end());
    }
    add("main_character/interaction/sfx_chest_up", rattle);
    // The landing: a short creak of the lid, then a low thud of the trunk on the ground.
    std::vector<int16_t> land = CSoundGenerator::sweep(900.0, 600.0, 0.08, rate, 0.25, 1.0);
    std::vector<int16_t> thud = CSoundGenerator::sweep(130.0, 60.0, 0.2, rate, 0.7, 4.0);
    CSoundGenerator::mixInto(thud, CSoundGenerator::burst(250.0, 0.12, rate, 439u, 0.5, 6.0));
    land.insert(land.end(), thud.begin(), thud.end());
    add("main_character/interaction/sfx_chest_down", land);
    return entries;
}

} // namespace content
