// The three preview stages shown behind the front end's screens, each under "Stage/PreviewStage1".."3": a
// generated stage's scenery ("scene.bdae" with its textures and three light maps), a sky box and "camera.bdae", a
// camera circling the stage on a looping clip.
#pragma once

#include "tools/content/CStageScenery.h"

#include <string>
#include <vector>

namespace content
{

class CZipWriter;

class CDemoPreviewStages
{
public:
    static constexpr int COUNT = 3;
    //! The camera's round and its clip's length in milliseconds.
    static constexpr int CAMERA_CLIP_MS = 60000;

    //! The scenery of preview stage (1..3): its segments lit by the light maps the front end gives them.
    static CStageScenery getScenery(int stage);
    //! "Camera01" with its target "Camera01.Target" over the stage's middle; clip 0 takes the camera once round
    //! the stage, above the cliffs, at radius and height, and back to where it began.
    static std::vector<uint8_t> buildCamera(float radius, float height);
    //! Adds every file of every preview stage to zip; false with a reason in error.
    static bool addTo(CZipWriter& zip, std::string* error = nullptr);
};

} // namespace content
