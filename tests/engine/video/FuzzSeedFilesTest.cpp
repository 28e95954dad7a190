// The seed files of the texture and image fuzz targets must be files their readers accept, or fuzzing never gets
// past the headers. A change of format that leaves them behind fails here: write them anew (fuzz/btex.cpp writes
// its own with GARVO_FUZZ_WRITE_SEEDS).
#include "engine/video/CImageLoaderJPG.h"
#include "engine/video/CImageLoaderPNG.h"
#include "engine/video/IImage.h"
#include "engine/video/SBtexLayout.h"
#include "tools/content/CBtexWriter.h"

#include "fuzz/FuzzSeedFolder.h"

#include "tests/engine/os/CCaptureLogger.h"
#include "tests/engine/video/ImageTestHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace irr;

using SSeedFile = SFuzzSeed;

//! The files of fuzz/seeds/<target>/, by name.
std::vector<SSeedFile> seedFiles(const char* target)
{
    return readFuzzSeedFolder(std::filesystem::path(GARVO_SOURCE_DIR) / "fuzz" / "seeds" / target);
}

TEST(FuzzSeedFiles, BtexSeedsParseLevelByLevelAndCoverEveryPixelType)
{
    const std::vector<SSeedFile> files = seedFiles("btex");
    ASSERT_FALSE(files.empty());
    std::set<u32> types;
    for (const SSeedFile& file : files)
    {
        SCOPED_TRACE(file.first);
        video::SBtexLayout layout;
        ASSERT_TRUE(layout.parse(file.second.data(), file.second.size()));
        ASSERT_FALSE(layout.Levels.empty());
        // The levels follow one another from the header to the last byte.
        size_t offset = video::SBtexLayout::HeaderSize;
        for (const video::SBtexLevel& level : layout.Levels)
        {
            EXPECT_EQ(level.Offset, offset);
            offset = level.Offset + level.Size;
        }
        EXPECT_EQ(offset, file.second.size());
        types.insert(layout.PixelType->Type);
    }
    // Each type takes its own path through the reader and the PVRTC decoder.
    for (const content::EBtexPixelType type :
         {content::EBPT_ARGB_1555, content::EBPT_RGBA_4444, content::EBPT_RGBA_5551, content::EBPT_RGBA_8888,
          content::EBPT_RGB_565, content::EBPT_RGB_888, content::EBPT_I_8, content::EBPT_AI_88, content::EBPT_PVRTC_2,
          content::EBPT_PVRTC_4})
        EXPECT_EQ(types.count(type), 1u) << "no seed of pixel type 0x" << std::hex << type;
}

TEST(FuzzSeedFiles, ImageSeedsLoadWithoutAComplaint)
{
    const video::CImageLoaderPNG png;
    const video::CImageLoaderJPG jpeg;
    struct SCase
    {
        const char* Target;
        const video::IImageLoader* Loader;
        const c8* Name;
    };
    const SCase cases[] = {{"image_png", &png, "seed.png"}, {"image_jpeg", &jpeg, "seed.jpg"}};
    for (const SCase& c : cases)
    {
        const std::vector<SSeedFile> files = seedFiles(c.Target);
        EXPECT_FALSE(files.empty()) << c.Target;
        for (const SSeedFile& file : files)
        {
            SCOPED_TRACE(std::string(c.Target) + "/" + file.first);
            test::CScopedCaptureLogger log;
            // As the fuzz target reads it: recognised, then loaded from the start.
            io::IReadFile* read = imagetest::memoryFile(file.second, c.Name);
            EXPECT_TRUE(c.Loader->isALoadableFileFormat(read));
            read->seek(0);
            video::IImage* image = c.Loader->loadImage(read);
            read->drop();
            ASSERT_NE(image, nullptr);
            EXPECT_GT(image->getDimension().Width, 0);
            EXPECT_GT(image->getDimension().Height, 0);
            image->drop();
            // A warning (a damaged block, a bad check sum) would mean the decoder gave up part way.
            for (const test::CCaptureLogger::SEntry& entry : log->entries)
                ADD_FAILURE() << "logged: " << entry.text;
        }
    }
}

} // namespace
