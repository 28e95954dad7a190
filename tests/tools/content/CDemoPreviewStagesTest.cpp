// The preview stages in the bundle's "data.bar": a scene, a sky box, a camera, textures and three light maps for
// each of the three, the scenes distinct, the segments as many as the front end's light-map table reaches.
#include "tools/content/CDemoBundle.h"
#include "tests/SharedDemoBundle.h"
#include "tools/content/CDemoPreviewStages.h"
#include "tests/tools/content/TestFiles.h"
#include "tests/tools/content/ZipTestReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

TEST(CDemoPreviewStages, DataArchiveHoldsThreeDistinctPreviewScenes)
{
    std::vector<uint8_t> bytes = ziptest::readBytes((testsupport::sharedDemoBundle() / "data.bar").string());
    ASSERT_GT(bytes.size(), 4u);
    if (std::string(bytes.begin(), bytes.begin() + 4) == "BZIP")
        bytes.erase(bytes.begin(), bytes.begin() + 4);
    std::map<std::string, ziptest::SReadEntry> entries;
    std::string why;
    ASSERT_TRUE(ziptest::readZip(bytes, entries, why)) << why;
    std::set<std::vector<uint8_t>> scenes;
    for (int stage = 1; stage <= content::CDemoPreviewStages::COUNT; ++stage)
    {
        const std::string folder = "Stage/PreviewStage" + std::to_string(stage) + "/";
        for (const char* file : {"scene.bdae", "skybox.bdae", "camera.bdae", "lightmap.tga", "lightmap2.tga",
                                 "lightmap3.tga", "sky.tga", "grass.tga", "rock.tga", "spark.tga"})
        {
            ASSERT_TRUE(entries.count(folder + file)) << folder << file;
            EXPECT_FALSE(entries[folder + file].Data.empty()) << folder << file;
        }
        scenes.insert(entries[folder + "scene.bdae"].Data);
    }
    EXPECT_EQ(scenes.size(), static_cast<size_t>(content::CDemoPreviewStages::COUNT));
}

TEST(CDemoPreviewStagesScenery, SegmentsReachEveryLightMapTheFrontEndGives)
{
    // Stage 1: the second map from segment 5; stage 2: from 3; stage 3: the second from 8, the third from 13.
    const int second[3] = {5, 3, 8};
    for (int stage = 1; stage <= content::CDemoPreviewStages::COUNT; ++stage)
    {
        const content::CStageScenery scenery = content::CDemoPreviewStages::getScenery(stage);
        ASSERT_GT(scenery.segmentCount(), second[stage - 1]) << stage;
        EXPECT_EQ(scenery.lightMapOf(second[stage - 1] - 1), 0) << stage;
        EXPECT_EQ(scenery.lightMapOf(second[stage - 1]), 1) << stage;
    }
    const content::CStageScenery third = content::CDemoPreviewStages::getScenery(3);
    ASSERT_GT(third.segmentCount(), 13);
    EXPECT_EQ(third.lightMapOf(12), 1);
    EXPECT_EQ(third.lightMapOf(13), 2);
}
