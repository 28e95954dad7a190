// The three preview stages shown behind the front end's screens: a scene and a sky box each under
// "Stage/PreviewStage1".."3", generated like the demo stage, each of its own width.
#pragma once

#include <string>

namespace content
{

class CZipWriter;

class CDemoPreviewStages
{
public:
    static constexpr int COUNT = 3;
    //! Adds "scene.bdae" and "skybox.bdae" of every preview stage to zip; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
