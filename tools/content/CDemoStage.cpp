// Demo stage 0: collision file and light map from the generated stage description.
#include "tools/content/CDemoStage.h"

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
