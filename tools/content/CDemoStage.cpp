// Demo stage 0: collision file and light map from the generated stage description.
#include "tools/content/CDemoStage.h"

#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDesignFileWriter.h"

#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoParticles.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CZipWriter.h"

#include <cstdio>

namespace content
{

SStageOptions CDemoStage::getOptions()
{
    SStageOptions options;
    options.TilesX = 24;
    options.TilesZ = 24;
    options.TileSize = 200;
    options.ChunkTiles = 12;
    options.Seed = 4;
    return options;
}

namespace
{

CBdaeWriter::SNode plainNode(const std::string& name, float x, float y, float z)
{
    CBdaeWriter::SNode node;
    node.Id = node.Name = node.Sid = name;
    node.Position = {{x, y, z}};
    return node;
}

//! The walkable surface of every tile that is not a hole, at its corner heights, in a green checker so that the
//! ground shows how far the view has moved.
void addGround(const SStageLayout& layout, CBdaeWriter& writer, std::vector<CBdaeWriter::SNode>& nodes)
{
    const SStageOptions& o = layout.Options;
    CBdaeWriter::SGeometry ground;
    ground.Id = "ground-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    for (int j = 0; j < o.TilesZ; ++j)
        for (int i = 0; i < o.TilesX; ++i)
        {
            const SStageTile& tile = layout.tile(i, j);
            if (tile.Hole)
                continue;
            const float x0 = static_cast<float>(layout.tileX(i)), x1 = x0 + static_cast<float>(o.TileSize);
            const float z0 = static_cast<float>(layout.tileZ(j)), z1 = z0 + static_cast<float>(o.TileSize);
            // Counter-clockwise seen from above, as the actor boxes' top faces.
            const std::array<float, 3> corners[4] = {{{x0, static_cast<float>(tile.Corner[3]), z1}},
                                                     {{x1, static_cast<float>(tile.Corner[2]), z1}},
                                                     {{x1, static_cast<float>(tile.Corner[1]), z0}},
                                                     {{x0, static_cast<float>(tile.Corner[0]), z0}}};
            const bool light = ((i + j) & 1) != 0;
            const std::array<uint8_t, 4> colour = light ? std::array<uint8_t, 4>{{90, 170, 60, 255}}
                                                        : std::array<uint8_t, 4>{{50, 120, 40, 255}};
            const uint16_t start = static_cast<uint16_t>(ground.Positions.size());
            for (const auto& c : corners)
            {
                ground.Positions.push_back(c);
                ground.Normals.push_back({{0.0f, 1.0f, 0.0f}});
                ground.Colors.push_back(colour);
            }
            for (uint16_t k : {0, 1, 2, 0, 2, 3})
                buffer.Indices.push_back(static_cast<uint16_t>(start + k));
        }
    ground.Buffers.push_back(buffer);
    writer.Geometries.push_back(ground);

    CBdaeWriter::SEffect effect;
    effect.Id = "ground-effect";
    effect.DoubleSided = 1;
    writer.Effects.push_back(effect);
    CBdaeWriter::SMaterial material;
    material.Id = "ground-material";
    material.Effect = static_cast<int32_t>(writer.Effects.size() - 1);
    material.BackfaceCulling = 0;
    writer.Materials.push_back(material);

    CBdaeWriter::SNode node = plainNode("ground", 0.0f, 0.0f, 0.0f);
    CBdaeWriter::SInstance instance;
    instance.Kind = CBdaeWriter::EK_GEOMETRY;
    instance.Url = "#ground-mesh";
    instance.Bindings.push_back({"", "", static_cast<int32_t>(writer.Materials.size() - 1)});
    node.Instances.push_back(instance);
    nodes.push_back(node);
}

} // namespace

std::vector<uint8_t> CDemoStage::buildScene(const SStageLayout& layout)
{
    // One segment a collision chunk, at the chunk's middle, and the ground's surface.
    const SStageOptions& o = layout.Options;
    std::vector<CBdaeWriter::SNode> nodes;
    int n = 0;
    for (int cj = 0; cj < o.TilesZ; cj += o.ChunkTiles)
        for (int ci = 0; ci < o.TilesX; ci += o.ChunkTiles, ++n)
        {
            const float half = 0.5f * o.ChunkTiles * o.TileSize;
            nodes.push_back(
                plainNode("segment" + std::to_string(n), layout.tileX(ci) + half, 0.0f, layout.tileZ(cj) + half));
        }
    nodes.push_back(plainNode("bgshadow", 0.0f, 1.0f, 0.0f));
    CBdaeWriter::SNode animations = plainNode("AnimMgr", 0.0f, 0.0f, 0.0f);
    animations.Children.push_back(plainNode("AnimMgr_flag", 0.0f, 300.0f, 0.0f));
    nodes.push_back(animations);
    CBdaeWriter writer;
    addGround(layout, writer, nodes);
    CDemoParticles::addStageEmitter(writer, nodes);
    writer.VisualScenes.push_back({"stage0", "Stage0", nodes});
    return writer.build();
}

std::vector<uint8_t> CDemoStage::buildSkyBox()
{
    CBdaeWriter writer;
    writer.VisualScenes.push_back({"skybox0", "SkyBox0", {plainNode("sky", 0.0f, 0.0f, 0.0f)}});
    return writer.build();
}

bool CDemoStage::addTo(CZipWriter& zip, std::string* error)
{
    const SStageLayout layout = CStageGenerator::makeLayout(getOptions());
    CCollisionFileWriter collision;
    std::vector<uint8_t> bytes;
    if (!CStageGenerator::addCollision(layout, collision, error) || !collision.write(bytes, error))
        return false;
    if (!zip.addEntry("Stage/Stage0/Stage.PHY", bytes, EZM_DEFLATED))
    {
        if (error)
            *error = "cannot compress Stage/Stage0/Stage.PHY";
        return false;
    }

    if (!zip.addEntry("Stage/Stage0/scene.bdae", buildScene(layout), EZM_DEFLATED) ||
        !zip.addEntry("Stage/Stage0/skybox.bdae", buildSkyBox(), EZM_DEFLATED))
    {
        if (error)
            *error = "cannot compress the scenes of Stage/Stage0";
        return false;
    }

    if (!zip.addEntry("Stage/Stage0/Design.lev", buildDesign(), EZM_DEFLATED))
    {
        if (error)
            *error = "cannot compress Stage/Stage0/Design.lev";
        return false;
    }

    // A soft light map: brighter toward the stage's middle.
    SPixelImage lightMap(64, 64);
    for (uint32_t y = 0; y < lightMap.Height; ++y)
        for (uint32_t x = 0; x < lightMap.Width; ++x)
        {
            const int dx = static_cast<int>(x) - 32, dy = static_cast<int>(y) - 32;
            const uint32_t v = static_cast<uint32_t>(255 - (dx * dx + dy * dy) * 96 / 2048);
            lightMap.at(x, y) = 0xFF000000u | (v << 16) | (v << 8) | v;
        }
    STgaOptions tga;
    tga.Depth = 24;
    std::vector<uint8_t> image;
    if (!CTgaWriter::write(lightMap, tga, image, error) ||
        !zip.addEntry("Stage/Stage0/lightmap.tga", image, EZM_DEFLATED))
    {
        if (error && error->empty())
            *error = "cannot compress Stage/Stage0/lightmap.tga";
        return false;
    }
    return true;
}

} // namespace content

namespace content
{
namespace
{
SDesignActor demoActor(int id, int type, int x, int z)
{
    SDesignActor a;
    a.Record.ID = id;
    a.Record.Type = type;
    a.Record.Pos[0] = x;
    a.Record.Pos[1] = 200;
    a.Record.Pos[2] = z;
    a.Record.LookAt[0] = x;
    a.Record.LookAt[1] = 200;
    a.Record.LookAt[2] = z + 100;
    a.Record.Active = 1;
    a.Record.WayPoint[0] = a.Record.WayPoint[1] = -1;
    return a;
}

_ExportDefine_Script_Line setVariable(int index, int value)
{
    return CDesignFileWriter::line(0, 7, 0, index, 2, {value});
}
} // namespace

std::vector<uint8_t> CDemoStage::buildDesign()
{
    enum
    {
        kStart,
        kEntry0,
        kTrigger,
        kTimer,
        kGroup
    };
    SDesignElement actors;
    actors.Type = DESIGN_ELEMENT_ACTOR;
    SDesignActor hero = demoActor(0, 1, 1200, 1200);
    hero.Properties = {100, 10, 10, 20, 15, 20, 10, 1000}; // hit points, punch, jump, dash and bounce damage, rope
    hero.Events.push_back({3, 0, kTrigger, 1}); // entering trigger 0
    actors.Actors.push_back(hero);
    for (int i = 0; i < 5; ++i)
        actors.Actors.push_back(demoActor(1 + i, 10, 1600 + 200 * i, 1600));
    SDesignActor enemy = demoActor(6, 20, 2400, 2400);
    enemy.Properties = {3, 150};
    actors.Actors.push_back(enemy);

    SDesignElement groups;
    groups.Type = DESIGN_ELEMENT_GROUP;
    _ExportDefine_ActorsGroup group = {};
    group.MemberCount = 1;
    group.Members[0] = 6;
    group.EventCount = 1;
    group.Events[0][0] = 1;
    group.Events[0][1] = kGroup;
    groups.Groups.push_back(group);

    SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    points.WayPoints = CDemoCameraRoutes::build();

    SDesignElement triggers;
    triggers.Type = DESIGN_ELEMENT_TRIGGER;
    _ExportDefine_Trigger trigger = {};
    trigger.Shape = 0;
    trigger.Pos[0] = 2000;
    trigger.Pos[2] = 1600;
    trigger.Size[0] = trigger.Size[2] = 300;
    triggers.Triggers.push_back(trigger);

    SDesignElement application;
    application.Type = DESIGN_ELEMENT_APPLICATION;
    application.Application.PairCount = 2;
    application.Application.Pairs[0][0] = 11;
    application.Application.Pairs[0][1] = kStart;
    application.Application.Pairs[1][0] = 12;
    application.Application.Pairs[1][1] = kEntry0;

    SDesignElement strings;
    strings.Type = DESIGN_ELEMENT_STRING;
    strings.Strings = {{0, "Collect the coins"}, {1, "Beat the guard"}};

    SDesignElement scripts;
    scripts.Type = DESIGN_ELEMENT_SCRIPT;
    scripts.Scripts = {
        {kStart, {setVariable(0, 1), CDesignFileWriter::line(0, 7, 0, 6, 0, {kTimer, 30})}},
        {kEntry0, {setVariable(4, 1)}},
        {kTrigger, {setVariable(2, 1), CDesignFileWriter::line(0, 7, 0, 22, 0, {1, 0, 0})}},
        {kTimer, {setVariable(1, 1), CDesignFileWriter::line(0, 7, 0, 2, 0, {0})}},
        {kGroup, {setVariable(3, 1), CDesignFileWriter::line(0, 7, 0, 0, 0, {1, 0, 1})}},
    };
    return CDesignFileWriter::write({actors, groups, points, triggers, application, strings, scripts});
}

} // namespace content
