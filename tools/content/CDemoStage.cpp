// Demo stage 0: collision file and light map from the generated stage description.
#include "tools/content/CDemoStage.h"

#include "tools/content/CBdaeWriter.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CZipWriter.h"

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

} // namespace

std::vector<uint8_t> CDemoStage::buildScene(const SStageLayout& layout)
{
    // One segment a collision chunk, at the chunk's middle; the ground meshes go under them once meshes can be
    // written.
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
