// Keeping a damaged save file beside it: when the copy cannot be written, the line says so as an error.
#include "engine/io/CDamagedSaveFile.h"
#include "tests/engine/io/IoTestHelpers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

TEST(CDamagedSaveFileTest, CopyThatCannotBeWrittenIsLoggedAsAnErrorAndTheFileStays)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("garvo_damaged_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "a.sav";
    std::ofstream(file, std::ios::binary) << "bytes";
    // The copy's temporary file cannot be created: a folder stands in its place (also as root).
    fs::create_directories(folder / "a.sav.damaged.tmp");

    iotest::CCapturingLogger logger;
    EXPECT_FALSE(irr::io::CDamagedSaveFile::Keep(file.string(), "short"));
    EXPECT_TRUE(logger.has((folder / "a.sav.damaged").string(), irr::ELL_ERROR));
    EXPECT_TRUE(logger.has("short", irr::ELL_ERROR));
    EXPECT_EQ(logger.lines().size(), 1u);
    EXPECT_FALSE(fs::exists(folder / "a.sav.damaged"));
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "bytes");
    fs::remove_all(folder);
}
