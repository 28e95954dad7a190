// The preview stages in the bundle's "data.bar": a scene and a sky box for each of the three, the scenes distinct.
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
        ASSERT_TRUE(entries.count(folder + "scene.bdae")) << folder;
        ASSERT_TRUE(entries.count(folder + "skybox.bdae")) << folder;
        EXPECT_FALSE(entries[folder + "scene.bdae"].Data.empty()) << folder;
        scenes.insert(entries[folder + "scene.bdae"].Data);
    }
    EXPECT_EQ(scenes.size(), static_cast<size_t>(content::CDemoPreviewStages::COUNT));
}
