// The platforms' models and their stage.
#include "tools/content/CDemoPlatforms.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CTgaWriter.h"

#include "game/level/LevelRecords.h"

#include <array>
#include <functional>

namespace content
{

namespace
{

//! Key colours: the teal platform with its amber lamp, the slate column, the pine planks, the sun-bleached board and
//! the sand.
constexpr std::array<uint8_t, 3> PLATFORM_KEY = {{40, 150, 140}};
constexpr std::array<uint8_t, 3> COLUMN_KEY = {{95, 105, 135}};
constexpr std::array<uint8_t, 3> PLANK_KEY = {{200, 150, 60}};
constexpr std::array<uint8_t, 3> BOARD_KEY = {{215, 195, 150}};
constexpr std::array<uint8_t, 3> SAND_KEY = {{230, 200, 110}};

// The keys are full positions, not offsets from the part's place, so callers repeat the place in
// each key: the lamp at (340, 260, 440) swings to (360, 258, 440). Times and keys pair up by index
// and need equal lengths.
CBdaeAnimationWriter::SChannel moves(const std::string& node, std::vector<int32_t> times,
                                     std::vector<std::array<float, 3>> keys)
{
    return CBdaeAnimationWriter::vectorChannel(node, 1, times, keys);
}

//! A plank looking along +x, so that it slides out eastwards.
SDesignActor plank(int id, const int (&at)[3], const int (&p)[4])
{
    // The leading 0 puts p's four values (kind, speed, wait, extension) at property indices 1 to
    // 4.
    SDesignActor a = CDemoPlatforms::placed(id, 153, at, {0, p[0], p[1], p[2], p[3]});
    // This must follow placed(), which sets a different look-at. The target lies 1000 east at the
    // same z and keeps the height placed() gave it: a plank at (-600, 600, 400) looks at (400,
    // 600, 400).
    a.Record.LookAt[0] = a.Record.Pos[0] + 1000;
    a.Record.LookAt[2] = a.Record.Pos[2];
    return a;
}

} // namespace

SDesignActor CDemoPlatforms::placed(int id, int type, const int (&at)[3], std::vector<int32_t> properties)
{
    SDesignActor a = CDemoStage::placedActor(id, type, at[0], at[2]);
    // placedActor() takes only x and z, so the height is set here, on the place and the look-at
    // point alike, which keeps the gaze level.
    a.Record.Pos[1] = a.Record.LookAt[1] = at[1];
    a.Properties = std::move(properties);
    return a;
}

std::vector<uint8_t> CDemoPlatforms::seamedTexture(const std::array<uint8_t, 3>& k)
{
    SPixelImage image(16, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            // The seams fall on rows 3, 7, 11 and 15; the last is already part of the rim, so
            // three show inside it.
            const bool dark = x == 0 || y == 0 || x == 15 || y == 15 || y % 4 == 3;
            // Multiplying before dividing keeps the 3/5 in whole numbers: 150 becomes 90, where 3
            // / 5 on its own would be 0. The product is an int, so 230 * 3 does not wrap at a
            // byte.
            image.at(x, y) = dark ? SPixelImage::argb(255, k[0] * 3 / 5, k[1] * 3 / 5, k[2] * 3 / 5)
                                  : SPixelImage::argb(255, k[0], k[1], k[2]);
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

// Works in three passes: one flat node per part at the same index as in parts, then nesting by
// Parent name, then the materials that the Look numbers select. Node names also form the mesh ids
// and are what the animation channels address, so they must be unique within a model. A Parent has
// to name a part of the list, or that part is never reached from the root and stays out of the
// scene.
std::vector<uint8_t> CDemoPlatforms::buildParts(const std::string& name, const std::vector<SPart>& parts,
                                                CBdaeAnimationWriter animation, const std::vector<SLook>& moreLooks,
                                                const std::array<uint8_t, 3>* glow)
{
    CBdaeWriter writer;
    std::vector<CBdaeWriter::SNode> nodes;
    for (const SPart& part : parts)
    {
        CBdaeWriter::SNode node;
        if (part.Boxes.empty())
        {
            // A part without boxes gets no mesh or material, yet it still carries a place and turn
            // and can hold children.
            node.Id = node.Name = node.Sid = part.Node;
        }
        else
        {
            CBdaeWriter::SGeometry mesh;
            mesh.Id = part.Node + "-mesh";
            CBdaeWriter::SGeometryBuffer buffer;
            for (const Box& box : part.Boxes)
                CDemoActors::appendBox(mesh, buffer, box.first, box.second);
            mesh.Buffers.push_back(buffer);
            writer.Geometries.push_back(mesh);
            node = CDemoActors::geometryNode(part.Node, mesh.Id);
            // Look is used directly as the material index, so it must lie between 0 and
            // moreLooks.size(), and the materials below must be added in that same order.
            for (CBdaeWriter::SMaterialBinding& binding : node.Instances[0].Bindings)
                binding.Index = part.Look;
        }
        node.Position = part.At;
        node.Rotation = part.Turn;
        nodes.push_back(node);
    }
    // Children are gathered under their parents, deepest first, so each is complete when it is copied up.
    std::vector<bool> attached(parts.size(), false);
    // A std::function is used because the lambda calls itself. It returns a copy of node i with
    // its whole subtree; the nodes in the flat list stay childless.
    const std::function<CBdaeWriter::SNode(size_t)> withChildren = [&](size_t i)
    {
        CBdaeWriter::SNode node = nodes[i];
        for (size_t j = 0; j < parts.size(); ++j)
            if (!attached[j] && j != i && parts[j].Parent == parts[i].Node)
            {
                // Marked before the recursion, so a part is taken once only and the descent ends
                // even if names repeat.
                attached[j] = true;
                node.Children.push_back(withChildren(j));
            }
        return node;
    };
    CBdaeWriter::SNode root;
    root.Id = root.Name = root.Sid = name;
    // Only parts with an empty Parent start a subtree, and they keep their order in the list. The
    // models built below set no Parent, so all their parts hang directly under the root.
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].Parent.empty())
        {
            attached[i] = true;
            root.Children.push_back(withChildren(i));
        }
    // The base material has to come first: the further looks count from 1 and rely on it holding
    // index 0 among the images, effects and materials.
    CDemoActors::texturedMaterial(writer, name, name + ".tga");
    // This has to happen before the loop below, while back() is still the base effect; afterwards
    // it would be the last further look's.
    if (glow)
        writer.Effects.back().Emission.Color = {{(*glow)[0], (*glow)[1], (*glow)[2], 255}};
    for (size_t i = 0; i < moreLooks.size(); ++i)
    {
        // One number serves as image, effect and material index, so each pass must add exactly one
        // of each: moreLooks[0] becomes look 1.
        const int32_t look = static_cast<int32_t>(i + 1);
        const std::string id = name + "-look" + std::to_string(look);
        writer.Images.push_back({id + "-image", moreLooks[i].File, 0});
        CBdaeWriter::SEffect effect;
        effect.Id = id + "-effect";
        effect.Diffuse.IsTexture = true;
        effect.Diffuse.Textures.push_back({effect.addSampler(look), {{0, 0, 0, 1, 1}}});
        // Every glowing look gets the same warm colour; the glow argument affects the base
        // material only.
        if (moreLooks[i].Glows)
            effect.Emission = {false, true, {{255, 230, 170, 255}}, {}};
        writer.Effects.push_back(effect);
        CBdaeWriter::SMaterial material;
        material.Id = id + "-material";
        material.Effect = look;
        writer.Materials.push_back(material);
    }
    writer.VisualScenes.push_back({name + "-scene", name, {root}});
    // Clips decide whether anything is written: channels passed without a clip are dropped. The
    // column and the planks pass an empty animation and stay static.
    if (!animation.Clips.empty())
        animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoPlatforms::buildPlatform()
{
    // The deck fills the top of the collision box (half sides 400, 300, 500 hung 300 below the place, so its top is
    // the deck), a keel fills the rest; a lamp on a post at the front corner swings while it runs (clip 1).
    const std::vector<SPart> parts = {
        {"deck", {{0, 0, 0}},
         {{{{-400, -120, -500}}, {{400, 0, 500}}},
          {{{-300, -600, -400}}, {{300, -120, 400}}},
          {{{-420, -100, -520}}, {{420, -60, 520}}}}},
        {"post", {{340, 0, 440}}, {{{{-15, 0, -15}}, {{15, 260, 15}}}}},
        {"lamp", {{340, 260, 440}}, {{{{-35, -80, -35}}, {{35, 0, 35}}}, {{{-45, -10, -45}}, {{45, 10, 45}}}}},
    };
    CBdaeAnimationWriter animation;
    // The first two keys are equal, so clip 0 holds the lamp still. From 1000 on it swings 20 to
    // either side, dipping 2 at each end, and finishes where it began so the clip can repeat. The
    // lamp is the post's sibling, not its child, so moving the post means changing the lamp's
    // place and all six keys too.
    animation.Animations.push_back(
        {{moves("lamp", {0, 1000, 1500, 2000, 2500, 3000},
                {{{{340, 260, 440}}, {{340, 260, 440}}, {{360, 258, 440}}, {{340, 260, 440}}, {{320, 258, 440}},
                  {{340, 260, 440}}}})},
         {},
         {}});
    animation.Clips = {{"still", 0, 1000}, {"ride", 1000, 3000}};
    return buildParts("platform", parts, animation);
}

std::vector<uint8_t> CDemoPlatforms::buildColumn()
{
    // It fills its box (half sides 360, 1200, 360 about its place) with a capstone proud at the top.
    const std::vector<SPart> parts = {
        {"column", {{0, 0, 0}},
         {{{{-360, -1200, -360}}, {{360, 1160, 360}}}, {{{-380, 1160, -380}}, {{380, 1200, 380}}}}},
    };
    return buildParts("box_02", parts, CBdaeAnimationWriter());
}

std::vector<uint8_t> CDemoPlatforms::buildPlank(bool wide)
{
    // Dummy01 sits where the game makes the plank's box (150 west, 50 up, 230 north of its place); the boards
    // fill the box about it, with battens underneath.
    const float hx = wide ? 700.0f : 300.0f, hy = wide ? 200.0f : 50.0f, hz = wide ? 1200.0f : 560.0f;
    std::vector<Box> boards = {{{{-hx, -hy, -hz}}, {{hx, hy, hz}}}};
    for (int i = -1; i <= 1; ++i)
    {
        // The battens lie at -0.6, 0 and 0.6 of the half length: z -336, 0 and 336 for the narrow
        // plank, -720, 0 and 720 for the wide one.
        const float z = static_cast<float>(i) * hz * 0.6f;
        boards.push_back({{{-hx - 10, -hy - 30, z - 30}}, {{hx + 10, -hy, z + 30}}});
    }
    return buildParts(wide ? "bat2" : "bat", {{"Dummy01", {{-150, 50, 230}}, boards}}, CBdaeAnimationWriter());
}

std::vector<uint8_t> CDemoPlatforms::buildBoard()
{
    // The board fills its box (half sides 340, 40, 400, 65 north of its place). Clips: 0 bobs afloat, 1 lies sunk
    // under the sand, 2 rises, 3 sinks.
    const std::vector<SPart> parts = {
        {"board", {{0, 0, 0}},
         {{{{-340, -40, -335}}, {{340, 40, 465}}},
          {{{-300, 40, -300}}, {{-260, 50, 430}}},
          {{{260, 40, -300}}, {{300, 50, 430}}}}},
    };
    // Running ends of the clips on one shared timeline: 1000, 1500, 2000 and 3000 ms.
    const int a = BOARD_CLIPS[0], b = a + BOARD_CLIPS[1], c = b + BOARD_CLIPS[2], d = c + BOARD_CLIPS[3];
    // The afloat bob ends level just before the sunk clip's first key, 300 down.
    CBdaeAnimationWriter animation;
    // With these lengths the keys fall at 0, 500, 999, 1000, 1500, 2000 and 3000 ms. The key at a
    // - 1 keeps the drop to -300 within one millisecond; without it the board would slide down
    // through the second half of the bob.
    animation.Animations.push_back(
        {{moves("board", {0, a / 2, a - 1, a, b, c, d},
                {{{{0, 0, 0}}, {{0, 12, 0}}, {{0, 0, 0}}, {{0, -300, 0}}, {{0, -300, 0}}, {{0, 0, 0}}, {{0, -300, 0}}}})},
         {},
         {}});
    animation.Clips = {{"afloat", 0, a}, {"sunk", a, b}, {"rise", b, c}, {"sink", c, d}};
    return buildParts("board3", parts, animation);
}

std::vector<uint8_t> CDemoPlatforms::buildSand()
{
    // Three lumps of sand that heave up and settle, over and over.
    const std::vector<SPart> parts = {
        {"lump0", {{-150, 0, 0}}, {{{{-60, 0, -60}}, {{60, 80, 60}}}}},
        {"lump1", {{0, 0, 120}}, {{{{-80, 0, -80}}, {{80, 110, 80}}}}},
        {"lump2", {{150, 0, 0}}, {{{{-60, 0, -60}}, {{60, 70, 60}}}}},
    };
    CBdaeAnimationWriter animation;
    for (int i = 0; i < 3; ++i)
    {
        const std::array<float, 3> at = parts[static_cast<size_t>(i)].At;
        const int lift = 60 + 20 * i;
        // Each lump starts and ends at its own place, so the clip repeats without a jump. The
        // peaks are staggered: 60 up at 200 ms, 80 at 300 and 100 at 400.
        animation.Animations.push_back(
            {{moves(parts[static_cast<size_t>(i)].Node, {0, 200 + 100 * i, 600},
                    {{at, {{at[0], at[1] + static_cast<float>(lift), at[2]}}, at}})},
             {},
             {}});
    }
    animation.Clips = {{"heave", 0, 600}};
    return buildParts("sand_effect1", parts, animation);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoPlatforms::getFiles()
{
    // Each texture must carry its model's name, since buildParts() refers to name.tga; that is why
    // bat2 has a file of its own in the same colour as bat.
    return {{"Actors/platform.bdae", buildPlatform()},      {"Actors/platform.tga", seamedTexture(PLATFORM_KEY)},
            {"Actors/box_02.bdae", buildColumn()},          {"Actors/box_02.tga", seamedTexture(COLUMN_KEY)},
            {"Actors/bat.bdae", buildPlank(false)},         {"Actors/bat.tga", seamedTexture(PLANK_KEY)},
            {"Actors/bat2.bdae", buildPlank(true)},         {"Actors/bat2.tga", seamedTexture(PLANK_KEY)},
            {"Actors/board3.bdae", buildBoard()},           {"Actors/board3.tga", seamedTexture(BOARD_KEY)},
            {"Actors/sand_effect1.bdae", buildSand()},      {"Actors/sand_effect1.tga", seamedTexture(SAND_KEY)}};
}

CDemoLevelCourse::SCourse CDemoPlatforms::course()
{
    return CDemoPropStage::course(STAGE, NEXT_STAGE, true, CDemoLevelCourse::END_SCRIPT);
}

SStageOptions CDemoPlatforms::getOptions()
{
    return CDemoPropStage::courseOptions(STAGE, GROUND_Y);
}

std::vector<uint8_t> CDemoPlatforms::buildDesign()
{
    const CDemoLevelCourse::SCourse c = course();
    SDesignActor hero = CDemoLevelCourse::hero(c, CDemoPropStage::HERO_LEAD);
    // The platforms: (unused), (unused), auto start, speed; their place is their first way point.
    const int platformAt[3] = {PLATFORM_FROM[0], DECK_Y, PLATFORM_FROM[1]};
    SDesignActor platform = placed(PLATFORM_ID, 37, platformAt, {0, 0, 0, PLATFORM_SPEED});
    // Ties the platform to its chain by the first way point's id, which must match a point added
    // below.
    platform.Record.WayPoint[0] = PLATFORM_CHAIN;
    const int autoAt[3] = {AUTO_FROM[0], DECK_Y, AUTO_FROM[1]};
    SDesignActor autoPlatform = placed(AUTO_PLATFORM_ID, 37, autoAt, {0, 0, 1, AUTO_SPEED});
    autoPlatform.Record.WayPoint[0] = AUTO_CHAIN;
    const int* u = UPDOWN_PROPERTIES;
    // The order is binding, as an actor's id is its place in this list: the hero comes first, then
    // ids 1 to 7. Inserting an actor in between would shift the ids after it.
    std::vector<SDesignActor> actors = {hero,
                                        platform,
                                        autoPlatform,
                                        placed(UPDOWN_ID, 171, UPDOWN_AT, {0, u[0], u[1], u[2], u[3]}),
                                        placed(BOARD_ID, 184, BOARD_AT,
                                               {0, BOARD_TIMES[0], BOARD_TIMES[1], BOARD_TIMES[2]}),
                                        plank(SHORT_PLANK_ID, SHORT_PLANK_AT, SHORT_PLANK),
                                        plank(SCRIPT_PLANK_ID, SCRIPT_PLANK_AT, SCRIPT_PLANK),
                                        // Set up last: its length serves all the planks.
                                        plank(LONG_PLANK_ID, LONG_PLANK_AT, LONG_PLANK)};

    std::vector<SDesignWayPoint> chains;
    // All points take DECK_Y, so both rides stay level. A link of -1 ends a chain.
    auto point = [&](int id, const int (&at)[2], int link, int wait, const char* name)
    {
        SDesignWayPoint w = CDemoCameraRoutes::point(id, at[0], DECK_Y, at[1], link, name);
        w.Record.Disabled = wait; // the parameter after the name: the wait in 1/30 s
        chains.push_back(w);
    };
    // The ids continue from the camera routes' points and run 11 to 14 in the order added. The
    // ride covers 2400 units at 25 per 66.67 ms, about 6.4 s, and a wait of 15 is half a second.
    point(PLATFORM_CHAIN, PLATFORM_FROM, PLATFORM_CHAIN + 1, PLATFORM_WAITS[0], "ride0");
    point(PLATFORM_CHAIN + 1, PLATFORM_TO, -1, PLATFORM_WAITS[1], "ride1");
    // The ferry covers 1800 units at 40 per 66.67 ms, about 3 s each way, with waits of 0.2 s.
    point(AUTO_CHAIN, AUTO_FROM, AUTO_CHAIN + 1, AUTO_WAITS[0], "ferry0");
    point(AUTO_CHAIN + 1, AUTO_TO, -1, AUTO_WAITS[1], "ferry1");
    return CDemoLevelCourse::design(c, actors, chains);
}

bool CDemoPlatforms::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
