/*
 * Builds box models of doors and switches, their sounds and a small stage that uses them.
 * Functions describe each model as plain data: fixed parts, moving parts and clips that give a
 * start and an end place for each moving part. build() turns such a description into a scene,
 * laying the clips end to end on one timeline, and filesOf() pairs that scene with a texture in
 * the model's key colour. The stage is made separately: its switches' events name scripts, and the
 * scripts send values to the doors by actor id. Part order, node names and actor ids tie these
 * pieces together, so change them on both sides at once.
 */
#include "tools/content/CDemoDoors.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoPickups.h"
#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"

#include <cmath>
#include <iterator>

namespace content
{

namespace
{

using V = std::array<float, 3>;

//! A hold: a clip in which the parts stay where they are.
CDemoDoors::SClip doorHold(const std::string& name, int length, const std::vector<V>& at)
{
    // Start and end are the same list, so both keys of the clip hold equal values. The list needs
    // one place per moving part, in the order of the model's Moving.
    return {name, length, at, at};
}

//! Upright bars across a leaf from x0 to x1, every step, half height h, half thickness t.
std::vector<CDemoDoors::SBox> doorBars(float x0, float x1, float step, float h, float t)
{
    std::vector<CDemoDoors::SBox> bars;
    // The extra 0.5 keeps the last bar if the sum of steps lands slightly above x1. From -600 to
    // 600 by 200 gives 7 bars. The step must be above zero or the loop never ends.
    for (float x = x0; x <= x1 + 0.5f; x += step)
        bars.push_back({{{x - t, -h, -t}}, {{x + t, h, t}}});
    return bars;
}

//! Two posts and a lintel framing an opening of half width w and height h, d deep.
std::vector<CDemoDoors::SBox> doorFrame(float w, float h, float d)
{
    // Posts stand on y 0 outside the opening, and the lintel covers their tops as well. For w 760
    // and h 2400 the posts fill x 760 to 840 on either side and the lintel fills y 2400 to 2480.
    return {{{{-w - 80, 0, -d}}, {{-w, h, d}}}, {{{w, 0, -d}}, {{w + 80, h, d}}}, {{{-w - 80, h, -d}}, {{w + 80, h + 80, d}}}};
}

CDemoDoors::SModel castleDoor()
{
    // The portcullis (half sides 700, 1000, 180): iron bars with three rails, raised 2000 above its closed place.
    const V raised{{0, 3000, 0}}, closed{{0, 1000, 0}};
    // The leaf is drawn around its own centre, so its place is the height of that centre: at y
    // 1000 the bars span 0 to 2000, at y 3000 they span 2000 to 4000.
    std::vector<CDemoDoors::SBox> leaf = doorBars(-600, 600, 200, 1000, 40);
    for (float y : {-800.0f, 0.0f, 800.0f})
        leaf.push_back({{{-700, y - 40, -60}}, {{700, y + 40, 60}}});
    // Same start, end and step as the bars, so a spike sits under every bar. Change both together.
    for (float x = -600; x <= 600; x += 200) // the spikes at its foot
        leaf.push_back({{{x - 20, -1000 - 80, -20}}, {{x + 20, -1000, 20}}});
    // The leaf rests at the raised place, which is also where the first clip holds it.
    return {"Actors/door_anim.bdae",
            "Actors/door_anim.tga",
            {{70, 78, 98}},
            {{"frame", doorFrame(760, 2400, 180), {{0, 0, 0}}}},
            {{"Dummy01", leaf, raised}},
            false,
            {doorHold("raised", 1000, {raised}), doorHold("waiting", 1000, {raised}),
             {"falling", 600, {raised}, {closed}}, doorHold("closed", 500, {closed}),
             {"rising", 1500, {closed}, {raised}}}};
}

CDemoDoors::SModel prisonDoor()
{
    // The gate (half sides 1400, 1500, 180) slides up into the wall above its frame.
    const V open{{0, 4600, 0}}, closed{{0, 1500, 0}};
    // Fourteen bars, 200 apart. The leaf is 1500 to either side of its centre in height, so at the
    // open place its foot is at 4600 - 1500 = 3100, level with the top of the frame's opening.
    std::vector<CDemoDoors::SBox> leaf = doorBars(-1300, 1300, 200, 1500, 30);
    for (float y : {-1450.0f, 0.0f, 1450.0f})
        leaf.push_back({{{-1400, y - 50, -45}}, {{1400, y + 50, 45}}});
    return {"Actors/prison_door.bdae",
            "Actors/prison_door.tga",
            {{150, 82, 40}},
            {{"frame", doorFrame(1450, 3100, 180), {{0, 0, 0}}}},
            {{"Dummy01", leaf, closed}},
            false,
            {doorHold("open", 1000, {open}), doorHold("ajar", 1000, {closed}),
             {"closing", CDemoDoors::PRISON_SLIDE_MS, {open}, {closed}}, doorHold("closed", 1000, {closed}),
             {"opening", CDemoDoors::PRISON_SLIDE_MS, {closed}, {open}}}};
}

CDemoDoors::SModel stoneDoor()
{
    // One slab (half sides 1000, 1200, 200) with carved bands; its three clip sets raise it, sink it or roll it
    // aside.
    const V closed{{0, 1200, 0}}, up{{0, 3600, 0}}, down{{0, -1300, 0}}, aside{{2100, 1200, 0}};
    // The carved bands reach 15 beyond the slab's faces (215 against 200). At equal depth their
    // surfaces would coincide and flicker when drawn.
    const std::vector<CDemoDoors::SBox> slab = {{{{-1000, -1200, -200}}, {{1000, 1200, 200}}},
                                                {{{-900, 650, -215}}, {{900, 750, 215}}},
                                                {{{-900, -750, -215}}, {{900, -650, 215}}},
                                                {{{-100, -500, -215}}, {{100, 500, 215}}}};
    const int t = CDemoDoors::STONE_MOVE_MS;
    std::vector<CDemoDoors::SClip> clips = {doorHold("closed", 1000, {closed})};
    // Each target takes the slab clear of the way: raised, its foot is at 2400; sunk, its top is
    // at -100, below the floor; rolled, it starts at x 1100, just where the frame's opening ends.
    const std::pair<const char*, V> sets[3] = {{"rise", up}, {"sink", down}, {"roll", aside}};
    for (const auto& set : sets)
    {
        // A std::string is needed here, since a plain character pointer cannot be joined to the
        // suffixes with +.
        const std::string name = set.first;
        // Three clips per set follow the shared "closed", ten in all, in the order rise, sink,
        // roll. Adding or reordering sets shifts the start time of every later clip.
        clips.push_back({name + "_opening", t, {closed}, {set.second}});
        clips.push_back(doorHold(name + "_open", 1000, {set.second}));
        clips.push_back({name + "_closing", t, {set.second}, {closed}});
    }
    return {"Actors/stonedoor01_anim.bdae",
            "Actors/stonedoor01_anim.tga",
            {{188, 170, 128}},
            {{"frame", doorFrame(1100, 2600, 220), {{0, 0, 0}}}},
            {{"Dummy01", slab, closed}},
            false,
            clips};
}

CDemoDoors::SModel doubleStoneDoor()
{
    // Two leaves (half sides 500, 1200, 200 each) part to either side.
    const V leftShut{{-500, 1200, 0}}, rightShut{{500, 1200, 0}}, leftOpen{{-1600, 1200, 0}},
        rightOpen{{1600, 1200, 0}};
    // Both leaves share a shape and differ in where the ridge lies. Left at 420 and right at -420
    // put the ridges at x -80 and 80 once shut, on either side of the seam at x 0.
    auto leaf = [](float ridge)
    {
        return std::vector<CDemoDoors::SBox>{{{{-500, -1200, -200}}, {{500, 1200, 200}}},
                                             {{{ridge - 40, -1100, -215}}, {{ridge + 40, 1100, 215}}}};
    };
    return {"Actors/stonedoor02_anim.bdae",
            "Actors/stonedoor02_anim.tga",
            {{118, 140, 108}},
            {{"frame", doorFrame(1100, 2600, 220), {{0, 0, 0}}}},
            {{"Dummy01", leaf(420), leftShut}, {"Dummy02", leaf(-420), rightShut}},
            false,
            {doorHold("open", 1000, {leftOpen, rightOpen}),
             {"closing", CDemoDoors::STONE_MOVE_MS, {leftOpen, rightOpen}, {leftShut, rightShut}},
             doorHold("closed", 1000, {leftShut, rightShut}),
             {"opening", CDemoDoors::STONE_MOVE_MS, {leftShut, rightShut}, {leftOpen, rightOpen}}}};
}

CDemoDoors::SModel slidingDoor()
{
    // A tall panel (half sides 800, 2000, 200) that slides to one side or the other.
    const V closed{{0, 2000, 0}}, right{{1700, 2000, 0}}, left{{-1700, 2000, 0}};
    // The panel is 800 to either side of its centre, so a shift of 1700 leaves its near edge at x
    // 900, the edge of the frame's opening.
    const std::vector<CDemoDoors::SBox> panel = {{{{-800, -2000, -200}}, {{800, 2000, 200}}},
                                                 {{{-700, -1900, -215}}, {{-600, 1900, 215}}},
                                                 {{{600, -1900, -215}}, {{700, 1900, 215}}}};
    return {"Actors/slidedoor_anim.bdae",
            "Actors/slidedoor_anim.tga",
            {{56, 128, 132}},
            {{"frame", doorFrame(900, 4100, 220), {{0, 0, 0}}}},
            {{"Dummy01", panel, closed}},
            false,
            {doorHold("closed", 1000, {closed}), {"opening_right", 1200, {closed}, {right}},
             doorHold("open_right", 1000, {right}), {"opening_left", 1200, {closed}, {left}},
             doorHold("open_left", 1000, {left})}};
}

CDemoDoors::SModel lever()
{
    // A wall mount with a handle turning from 50 degrees up to 50 down (drawn at 1 / 0.6 of the game's size).
    const V up{{50, 0, 0}}, down{{-50, 0, 0}};
    // The clip places are angles here, not positions, because Turns is true. The handle's boxes
    // start at y 0, so it swings about its lower end and not its middle.
    return {"Actors/switch_anim.bdae",
            "Actors/switch_anim.tga",
            {{205, 160, 48}},
            {{"mount", {{{{-160, -200, -60}}, {{160, 200, 60}}}, {{{-40, -120, 60}}, {{40, 120, 90}}}}, {{0, 0, 0}}}},
            {{"handle", {{{{-20, 0, -20}}, {{20, 320, 20}}}, {{{-70, 300, -35}}, {{70, 370, 35}}}}, {{0, 0, 75}}}},
            true,
            {doorHold("ready", 1000, {up}), {"pull", 500, {up}, {down}}, doorHold("pulled", 1000, {down})}};
}

CDemoDoors::SModel plate()
{
    // The pressed plate: a red slab with a mark that sinks 30.
    const V up{{0, 0, 0}}, down{{0, -30, 0}};
    const int t = CDemoDoors::PLATE_PRESS_MS;
    // The slab is 40 high and its frame's rim 30: up, it stands 10 above the rim; pressed, its top
    // is 20 below it. Its half side of 220 leaves a gap of 5 inside the rim. There are no fixed
    // parts, as the rim is a model of its own.
    return {"Actors/switch_tread2.bdae",
            "Actors/switch_tread2.tga",
            {{172, 40, 42}},
            {},
            {{"plate", {{{{-220, 0, -220}}, {{220, 40, 220}}}, {{{-60, 40, -60}}, {{60, 52, 60}}}}, up}},
            false,
            {{"rising", t, {down}, {up}}, doorHold("up", 1000, {up}), doorHold("down", 1000, {down}),
             {"pressing", t, {up}, {down}}}};
}

// Two bars run the full width and the other two fit between them, so the corners are not drawn
// twice. With no moving parts or clips, build() returns the bare scene.
CDemoDoors::SModel plateFrame()
{
    // The plate's frame: a slate rim around it.
    return {"Actors/switch_tread.bdae",
            "Actors/switch_tread.tga",
            {{92, 92, 104}},
            {{"rim",
              {{{{-250, 0, -250}}, {{250, 30, -225}}},
               {{{-250, 0, 225}}, {{250, 30, 250}}},
               {{{-250, 0, -225}}, {{-225, 30, 225}}},
               {{{225, 0, -225}}, {{250, 30, 225}}}},
              {{0, 0, 0}}}},
            {},
            false,
            {}};
}

std::array<float, 4> turnAboutX(float degrees)
{
    // A quaternion takes half the angle, hence 360 and not 180 in the conversion to radians. 50
    // degrees gives about (0.423, 0, 0, 0.906), and 0 gives no turn. The order is x, y, z, w.
    const float h = degrees * 3.14159265f / 360.0f;
    return {{std::sin(h), 0.0f, 0.0f, std::cos(h)}};
}

// Adds the part's mesh to the writer and returns the node that places it, which the caller must
// hang in the scene. Mesh and node ids come from the part's name, so names must be unique within a
// model.
CBdaeWriter::SNode partNode(CBdaeWriter& writer, const CDemoDoors::SPart& part, bool turns)
{
    CBdaeWriter::SGeometry mesh;
    mesh.Id = part.Node + "-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    for (const CDemoDoors::SBox& box : part.Boxes)
        CDemoActors::appendBox(mesh, buffer, box.Lo, box.Hi);
    // The buffer is copied into the mesh and the mesh into the writer, so the boxes have to be
    // appended before these two lines.
    mesh.Buffers.push_back(buffer);
    writer.Geometries.push_back(mesh);
    CBdaeWriter::SNode node;
    // The clips' channels find the part by this name, so it must stay equal to the Node that
    // build() passes to them.
    node.Id = node.Name = node.Sid = part.Node;
    if (turns)
        node.Rotation = turnAboutX(part.Rest[0]);
    else
        node.Position = part.Rest;
    // The mesh hangs on a child node, so a clip moves the named node and the drawn body follows
    // it.
    node.Children.push_back(CDemoActors::geometryNode(part.Node + "-body", mesh.Id));
    return node;
}

} // namespace

const std::vector<CDemoDoors::SModel>& CDemoDoors::models()
{
    // Built on the first call and kept for the rest of the program, so callers may hold on to the
    // reference.
    static const std::vector<SModel> all = {castleDoor(), prisonDoor(),  stoneDoor(), doubleStoneDoor(),
                                            slidingDoor(), lever(), plate(), plateFrame()};
    return all;
}

// Every clip must hold a From and a To for each moving part, since they are indexed by part
// without a check.
std::vector<uint8_t> CDemoDoors::build(const SModel& model)
{
    CBdaeWriter writer;
    // The scene names its texture without the folder: "Actors/door_anim.tga" becomes
    // "door_anim.tga". A path with no slash is kept whole, because npos + 1 wraps to 0.
    CDemoActors::texturedMaterial(writer, "door", model.Texture.substr(model.Texture.rfind('/') + 1));
    CBdaeWriter::SNode root;
    root.Id = root.Name = root.Sid = "door";
    for (const SPart& part : model.Fixed)
        root.Children.push_back(partNode(writer, part, false));
    for (const SPart& part : model.Moving)
        root.Children.push_back(partNode(writer, part, model.Turns));
    writer.VisualScenes.push_back({"door-scene", "door", {root}});
    if (model.Clips.empty())
        return writer.build();

    // The clips one after another, 10 ms apart, so that no key of one clip shares a time with the next one's.
    CBdaeAnimationWriter animation;
    // One list per moving part. Either moves or turns is filled, depending on Turns, and the other
    // stays empty.
    std::vector<std::vector<int32_t>> times(model.Moving.size());
    std::vector<std::vector<V>> moves(model.Moving.size());
    std::vector<std::vector<std::array<float, 4>>> turns(model.Moving.size());
    int32_t start = 0;
    for (const SClip& clip : model.Clips)
    {
        for (size_t p = 0; p < model.Moving.size(); ++p)
        {
            // Two keys per clip, one at each end, and the matching two values below keep times and
            // values the same length. For the portcullis the clips run 0 to 1000, 1010 to 2010,
            // 2020 to 2620, 2630 to 3130 and 3140 to 4640.
            times[p].push_back(start);
            times[p].push_back(start + clip.Length);
            if (model.Turns)
            {
                turns[p].push_back(turnAboutX(clip.From[p][0]));
                turns[p].push_back(turnAboutX(clip.To[p][0]));
            }
            else
            {
                moves[p].push_back(clip.From[p]);
                moves[p].push_back(clip.To[p]);
            }
        }
        animation.Clips.push_back({clip.Name, start, start + clip.Length});
        start += clip.Length + 10;
    }
    // Each moving part gets an animation over the whole timeline; the clips recorded above are
    // named ranges of it, shared by the parts.
    for (size_t p = 0; p < model.Moving.size(); ++p)
    {
        const std::string& node = model.Moving[p].Node;
        if (model.Turns)
            animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel(node, times[p], turns[p])}, {}, {}});
        else
            animation.Animations.push_back(
                {{CBdaeAnimationWriter::vectorChannel(node, 1, times[p], moves[p])}, {}, {}});
    }
    // Has to come before the writer builds its bytes, or the scene would be written without its
    // clips.
    animation.writeInto(writer);
    return writer.build();
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoDoors::getFiles()
{
    return filesOf(models());
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoDoors::filesOf(const std::vector<SModel>& models)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const SModel& model : models)
    {
        // Two files per model, the scene and then its texture. The texture is stored under the
        // same field that build() takes the scene's texture name from, so the two cannot drift
        // apart.
        files.push_back({model.File, build(model)});
        CDemoPickups::SModel colour;
        colour.Key = model.Key;
        files.push_back({model.Texture, CDemoPickups::buildTexture(colour)});
    }
    return files;
}

std::vector<CDemoBundle::SEntry> CDemoDoors::getSounds(int rate)
{
    std::vector<CDemoBundle::SEntry> entries;
    // The samples must be generated at the same rate that is written into the file, or they would
    // play at the wrong pitch and speed.
    auto add = [&](const std::string& name, const std::vector<int16_t>& samples)
    { entries.push_back({"Sound/sfx/objects/" + name + ".wav", CWavWriter::pcm16File(samples, 1, rate)}); };
    // The heavy gate falls with a low rumble ending in a clang, and rises with a grinding sweep up.
    std::vector<int16_t> fall = CSoundGenerator::sweep(220.0, 90.0, 0.5, rate, 0.45, 1.5);
    CSoundGenerator::mixInto(fall, CSoundGenerator::burst(900.0, 0.25, rate, 350u, 0.5, 5.0));
    add("sfx_heavy_fence_gate_fall", fall);
    add("sfx_heavy_fence_gate_open", CSoundGenerator::sweep(80.0, 240.0, 1.2, rate, 0.4, 1.0));
    // The light gate slides with a thin rattle.
    add("sfx_light_fence_gate_slide_open", CSoundGenerator::burst(2600.0, 0.7, rate, 356u, 0.3, 2.0));
    // The rolling stone: a low rumble that loops.
    add("sfx_boulder_roll_loop", CSoundGenerator::burst(140.0, 1.0, rate, 236u, 0.5, 0.0));
    // The lever: a click and a clunk.
    std::vector<int16_t> clunk = CSoundGenerator::burst(3000.0, 0.05, rate, 355u, 0.5, 20.0);
    const std::vector<int16_t> low = CSoundGenerator::sweep(300.0, 120.0, 0.15, rate, 0.5, 4.0);
    // Appended, not mixed, so the parts are heard one after the other: 0.05 s of click, then 0.15
    // s of clunk.
    clunk.insert(clunk.end(), low.begin(), low.end());
    add("sfx_lever_switch", clunk);
    return entries;
}

SStageOptions CDemoDoors::getOptions()
{
    SStageOptions options = CDemoStage::baseOptions();
    options.Seed = static_cast<uint32_t>(STAGE);
    options.TilesX = 24;
    options.TilesZ = 36;
    SStageClearing ground;
    // The clearing leaves a border of two tiles on every side: 2 to 21 of 24 across and 2 to 33 of
    // 36 along. That is 20 by 32 tiles, which at 200 units a tile is the ground the header gives.
    ground.I0 = ground.J0 = 2;
    ground.I1 = 21;
    ground.J1 = 33;
    ground.Height = GROUND_Y;
    options.Clearings.push_back(ground);
    return options;
}

namespace
{

//! An actor standing at a place, looking along x: the doors' boxes and leaves lie across the passages along x.
SDesignActor doorStanding(int id, int type, const int (&at)[3], std::vector<int32_t> properties)
{
    SDesignActor a = CDemoStage::placedActor(id, type, at[0], at[2]);
    // placedActor() is given x and z alone, so the height is set here. Position and look-at share
    // it, which keeps the gaze level even for the lever, 200 above the ground.
    a.Record.Pos[1] = a.Record.LookAt[1] = at[1];
    a.Record.LookAt[0] = at[0] + 100;
    a.Record.LookAt[2] = at[2];
    a.Properties = std::move(properties);
    return a;
}

// Takes the length from the array's type, so a property list can grow in the header without a
// change here.
template <size_t N> std::vector<int32_t> doorProperties(const int (&values)[N])
{
    return std::vector<int32_t>(std::begin(values), std::end(values));
}

} // namespace

std::vector<uint8_t> CDemoDoors::buildDesign()
{
    enum
    {
        kStart,
        kEntry0,
        kLever,
        kPlateDown,
        kPlateUp
    };
    SDesignActor hero = CDemoPropStage::hero(-1600, 0, GROUND_Y);
    // The stone door's property 1 chooses its clip set: 2 the first, which raises it.
    SDesignActor stone = doorStanding(STONE_DOOR_ID, 185, STONE_DOOR_AT, doorProperties(STONE_DOOR));
    SDesignActor leverActor = doorStanding(LEVER_ID, 114, LEVER_AT, {});
    // Ties the lever's event to the script kLever. The plate's pressed event has the same value,
    // 4, but belongs to another actor and so leads to its own script.
    leverActor.Events.push_back({0, 0, kLever, LEVER_PULLED});
    SDesignActor prison = doorStanding(PRISON_DOOR_ID, 113, PRISON_DOOR_AT, doorProperties(PRISON_DOOR));
    SDesignActor plateActor = doorStanding(PLATE_ID, 175, PLATE_AT, doorProperties(PLATE));
    plateActor.Events.push_back({0, 0, kPlateDown, PLATE_PRESSED});
    plateActor.Events.push_back({0, 0, kPlateUp, PLATE_LET_GO});
    SDesignActor statue = doorStanding(STATUE_ID, 176, STATUE_AT, {100, -1, 0, -1, 0});
    SDesignActor castle = doorStanding(CASTLE_DOOR_ID, 67, CASTLE_DOOR_AT, doorProperties(CASTLE_DOOR));

    SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    actors.Actors = {hero, stone, leverActor, prison, plateActor, statue, castle};
    SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    points.WayPoints = CDemoCameraRoutes::build();
    SDesignElement scripts;
    scripts.Type = DESIGN_ELEMENT_SCRIPT;
    // Every script carries its own number from the enum above, the one the events refer to. The
    // door lines address their target by actor id, so an id changed in one place alone would break
    // the link.
    scripts.Scripts = {
        {kStart, {}},
        {kEntry0, {CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 4, 2, {1})}},
        // The lever opens the stone door (its activation, method 0, with 1).
        {kLever, {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, STONE_DOOR_ID, 0, 0, {STONE_OPEN})}},
        // The plate pressed opens the prison gate; let go, it closes it.
        {kPlateDown, {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, PRISON_DOOR_ID, 0, 0, {PRISON_OPEN})}},
        {kPlateUp, {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, PRISON_DOOR_ID, 0, 0, {PRISON_CLOSE})}},
    };
    return CDesignFileWriter::write({actors, points, CDemoStage::applicationOf(kStart, kEntry0), scripts});
}

// Adds the stage's own files, under "Stage32". The models and sounds are not included; they come
// from getFiles() and getSounds(), which the caller has to add itself.
bool CDemoDoors::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
