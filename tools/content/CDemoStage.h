// The demo stage 0 of the bundle: its collision world and background files under "Stage/Stage0/", built from one
// generated stage description.
#pragma once

#include "tools/content/CStageGenerator.h"

#include <string>

namespace content
{

class CZipWriter;

class CDemoStage
{
public:
    //! The demo stage's description: 24 x 24 tiles in four collision meshes.
    static SStageOptions getOptions();
    //! Adds "Stage/Stage0/Stage.PHY" and "Stage/Stage0/lightmap.tga" to zip; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
