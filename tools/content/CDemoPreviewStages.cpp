// The front end's preview stages.
#include "tools/content/CDemoPreviewStages.h"

#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

namespace content
{

bool CDemoPreviewStages::addTo(CZipWriter& zip, std::string* error)
{
    for (int stage = 1; stage <= COUNT; ++stage)
    {
        SStageOptions options = CDemoStage::getOptions();
        options.Seed = 100u + static_cast<uint32_t>(stage);
        options.TilesX = options.ChunkTiles * stage;
        const SStageLayout layout = CStageGenerator::makeLayout(options);
        const std::string folder = "Stage/PreviewStage" + std::to_string(stage) + "/";
        if (!zip.addEntry(folder + "scene.bdae", CDemoStage::buildScene(layout), EZM_DEFLATED) ||
            !zip.addEntry(folder + "skybox.bdae", CDemoStage::buildSkyBox(), EZM_DEFLATED))
        {
            if (error)
                *error = "cannot compress the scenes of " + folder;
            return false;
        }
    }
    return true;
}

} // namespace content
