// The demo stage 0 of the bundle: its collision world and background files under "Stage/Stage0/", built from one
// generated stage description.
#pragma once

#include "tools/content/CStageGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoStage
{
public:
    //! The demo stage's description: 24 x 24 tiles in four collision meshes.
    static SStageOptions getOptions();
    //! The background scene: "segment0" onward (one a collision chunk), "bgshadow" and "AnimMgr".
    static std::vector<uint8_t> buildScene(const SStageLayout& layout);
    static std::vector<uint8_t> buildSkyBox();
    //! The design file: the hero (type 1) with a trigger event, five coins, an enemy in a group, two camera way
    //! points, a trigger, strings and five scripts (start script with a timer, entry 0, trigger, timer, group).
    static std::vector<uint8_t> buildDesign();
    //! Adds "Stage.PHY", "scene.bdae", "skybox.bdae", "lightmap.tga" and "Design.lev" under "Stage/Stage0/" to zip;
    //! false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
