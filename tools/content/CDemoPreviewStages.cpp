// The front end's preview stages: three generated stages in their own colours, each with a circling camera.
#include "tools/content/CDemoPreviewStages.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CZipWriter.h"

#include <algorithm>
#include <cmath>

namespace content
{

namespace
{

struct SPreviewStage
{
    int TilesX;
    int TilesZ;
    //! Segments and the light map of each (the front end gives stage 1 its second map from segment 5, stage 2
    //! from segment 3, stage 3 its second from 8 and its third from 13).
    std::vector<int> LightMaps;
    SStageTheme Theme;
};

SPreviewStage previewStage(int stage)
{
    SPreviewStage p;
    p.Theme.Seed = 100u + static_cast<uint32_t>(stage);
    if (stage == 1)
    {
        p.TilesX = 24;
        p.TilesZ = 24;
        p.LightMaps = {0, 0, 0, 0, 0, 1, 1, 1};
    }
    else if (stage == 2)
    {
        // A late afternoon: warm light, a golden horizon.
        p.TilesX = 24;
        p.TilesZ = 20;
        p.LightMaps = {0, 0, 0, 1, 1, 1};
        p.Theme.SkyTop = 0xFF4A64B4u;
        p.Theme.SkyHorizon = 0xFFF2CC96u;
        p.Theme.Sun = 0xFFFFE2B8u;
        p.Theme.Shade = 0xFF7C7494u;
        p.Theme.GrassLight = 0xFF8CB446u;
    }
    else
    {
        // Autumn: ochre grass, red-brown rock.
        p.TilesX = 32;
        p.TilesZ = 24;
        p.LightMaps = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2};
        p.Theme.GrassLight = 0xFFB4A046u;
        p.Theme.GrassDark = 0xFF6E6428u;
        p.Theme.RockLight = 0xFFB48C6Eu;
        p.Theme.RockDark = 0xFF6E4E3Cu;
        p.Theme.SkyTop = 0xFF5082C8u;
    }
    return p;
}

} // namespace

CStageScenery CDemoPreviewStages::getScenery(int stage)
{
    const SPreviewStage p = previewStage(stage);
    SStageOptions options = CDemoStage::baseOptions();
    options.Seed = 100u + static_cast<uint32_t>(stage);
    options.TilesX = p.TilesX;
    options.TilesZ = p.TilesZ;
    return CStageScenery(CStageGenerator::makeLayout(options), p.Theme, static_cast<int>(p.LightMaps.size()),
                         p.LightMaps);
}

std::vector<uint8_t> CDemoPreviewStages::buildCamera(float radius, float height)
{
    CBdaeWriter writer;
    CBdaeWriter::SCamera camera;
    camera.Id = "Camera01-camera";
    camera.Fov = 70.0f;
    camera.Aspect = 4.0f / 3.0f;
    camera.Target = "#Camera01.Target";
    writer.Cameras.push_back(camera);

    CBdaeWriter::SNode node;
    node.Id = node.Name = node.Sid = "Camera01";
    node.Position = {{radius, height, 0.0f}};
    CBdaeWriter::SInstance instance;
    instance.Kind = CBdaeWriter::EK_CAMERA;
    instance.Url = "#Camera01-camera";
    node.Instances.push_back(instance);
    CBdaeWriter::SNode target;
    target.Id = target.Name = target.Sid = "Camera01.Target";
    // Above the ground, so that the sky shows over the far cliffs.
    target.Position = {{0.0f, 0.45f * height, 0.0f}};
    writer.VisualScenes.push_back({"camera", "Camera", {node, target}});

    // Once round in a minute, rising and sinking a little twice on the way; the last key is the first.
    CBdaeAnimationWriter animation;
    std::vector<int32_t> times;
    std::vector<std::array<float, 3>> keys;
    const float kPi = 3.14159265f;
    for (int32_t t = 0; t <= CAMERA_CLIP_MS; t += 1000)
    {
        const float a = 2.0f * kPi * static_cast<float>(t) / CAMERA_CLIP_MS;
        times.push_back(t);
        keys.push_back({{radius * std::cos(a), height + 0.08f * height * std::sin(2.0f * a), radius * std::sin(a)}});
    }
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel("Camera01", 1, times, keys)}, {}, {}});
    animation.Clips.push_back({"round", 0, CAMERA_CLIP_MS});
    animation.writeInto(writer);
    return writer.build();
}

bool CDemoPreviewStages::addTo(CZipWriter& zip, std::string* error)
{
    for (int stage = 1; stage <= COUNT; ++stage)
    {
        const CStageScenery scenery = getScenery(stage);
        const SStageLayout& layout = scenery.layout();
        const float halfX = 0.5f * static_cast<float>(layout.Options.TilesX * layout.Options.TileSize);
        const float halfZ = 0.5f * static_cast<float>(layout.Options.TilesZ * layout.Options.TileSize);
        const std::string folder = "Stage/PreviewStage" + std::to_string(stage) + "/";
        // Over the cliff tops, farther from everything than the front end's near plane (1000).
        bool added = zip.addEntry(folder + "scene.bdae", scenery.buildScene("PreviewStage", 0.0f, 300.0f),
                                  EZM_DEFLATED) &&
                     zip.addEntry(folder + "skybox.bdae", CStageScenery::buildSkyBox(CDemoStage::SKY_HALF_SIDE),
                                  EZM_DEFLATED) &&
                     zip.addEntry(folder + "camera.bdae", buildCamera(std::max(halfX, halfZ) + 900.0f, 2000.0f),
                                  EZM_DEFLATED);
        for (const auto& file : scenery.files())
            added = added && zip.addEntry(folder + file.first, file.second, EZM_DEFLATED);
        if (!added)
        {
            if (error)
                *error = "cannot compress the files of " + folder;
            return false;
        }
    }
    return true;
}

} // namespace content
