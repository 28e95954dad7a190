#include "platform/COptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using platform::COptions;

namespace
{
bool parse(std::vector<const char*> args, COptions& options, std::string& error)
{
    args.insert(args.begin(), "garvo4");
    return options.parse(static_cast<int>(args.size()), args.data(), error);
}
} // namespace

TEST(OptionsTest, DefaultsWithoutArguments)
{
    COptions options;
    std::string error;
    ASSERT_TRUE(parse({}, options, error));
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.frames, -1);
    EXPECT_EQ(options.fixedStepMs, 0);
    EXPECT_EQ(options.screenshotEvery, 0);
    EXPECT_TRUE(options.bundleDir.empty());
    EXPECT_TRUE(options.photoFile.empty());
    EXPECT_FALSE(options.skipStoryMovie);
    EXPECT_TRUE(options.musicDir.empty());
}

TEST(OptionsTest, EveryOptionIsTaken)
{
    COptions options;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--frames", "3", "--fixed-step", "16", "--screenshot-every", "2",
                       "--screenshot-dir", "shots", "--bundle", "b", "--documents", "d", "--photo", "p.jpg", "--music",
                       "m", "--skip-story-movie", "--help"},
                      options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.help);
    EXPECT_TRUE(options.skipStoryMovie);
    EXPECT_EQ(options.frames, 3);
    EXPECT_EQ(options.fixedStepMs, 16);
    EXPECT_EQ(options.screenshotEvery, 2);
    // Relative folders are made absolute against the folder the program started in.
    const std::filesystem::path cwd = std::filesystem::current_path();
    EXPECT_EQ(options.screenshotDir, (cwd / "shots").string());
    EXPECT_EQ(options.bundleDir, (cwd / "b").string());
    EXPECT_EQ(options.documentsDir, (cwd / "d").string());
    EXPECT_EQ(options.photoFile, (cwd / "p.jpg").string());
    EXPECT_EQ(options.musicDir, (cwd / "m").string());
}

TEST(OptionsTest, FoldersAreMadeAbsoluteAndNormal)
{
    COptions options;
    std::string error;
    ASSERT_TRUE(parse({"--screenshot-dir", "/tmp/x/../shots/", "--bundle", "./a/./b"}, options, error)) << error;
    EXPECT_EQ(options.screenshotDir, "/tmp/shots/");
    EXPECT_EQ(options.bundleDir, (std::filesystem::current_path() / "a/b").string());
    // The default screenshot folder is relative to the starting folder too; an unset documents folder stays unset.
    COptions defaults;
    ASSERT_TRUE(parse({}, defaults, error)) << error;
    EXPECT_EQ(defaults.screenshotDir, (std::filesystem::current_path() / "screenshots").string());
    EXPECT_TRUE(defaults.documentsDir.empty());
}

TEST(OptionsTest, BadOptionsAndValuesGiveOneLineErrors)
{
    const std::vector<std::vector<const char*>> cases = {
        {"--frobnicate"},          {"--frames"},           {"--frames", "0"},         {"--frames", "-2"},
        {"--frames", "3x"},        {"--frames", " 3"},     {"--fixed-step", "abc"},   {"--fixed-step", "0"},
        {"--screenshot-every", ""}, {"--screenshot-dir"},  {"--bundle", ""},          {"--frames", "99999999999999999999"},
    };
    for (const auto& args : cases)
    {
        COptions options;
        std::string error;
        EXPECT_FALSE(parse(args, options, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}
