// The memory read file: reads and seeks at and around its end, whole-buffer access and memory ownership.
#include "engine/io/CFileSystem.h"
#include "engine/io/CMemoryReadFile.h"

#include "tests/engine/io/IoTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using namespace irr;

const c8 g_text[] = "0123456789";

struct SReadStep
{
    s32 SeekTo;       //!< absolute position to seek to first, or -1 for none
    bool SeekOk;      //!< expected seek result
    u32 Ask;          //!< bytes asked for
    s32 Got;          //!< bytes expected
    s32 PositionAfter;
};

class MemoryReadFileSteps : public ::testing::TestWithParam<std::vector<SReadStep>>
{
};

TEST_P(MemoryReadFileSteps, ReadsAndSeeksStayInsideTheBuffer)
{
    io::CMemoryReadFile file(g_text, 10, "mem", false);
    for (const SReadStep& step : GetParam())
    {
        if (step.SeekTo >= 0)
        {
            EXPECT_EQ(file.seek(step.SeekTo), step.SeekOk) << step.SeekTo;
        }
        c8 out[32];
        std::memset(out, '#', sizeof(out));
        const s32 before = file.getPos();
        EXPECT_EQ(file.read(out, step.Ask), step.Got);
        EXPECT_EQ(file.getPos(), step.PositionAfter);
        if (step.Got > 0)
        {
            EXPECT_EQ(std::memcmp(out, g_text + before, static_cast<size_t>(step.Got)), 0);
        }
        // Nothing is written beyond what was read.
        EXPECT_EQ(out[step.Got > 0 ? step.Got : 0], '#');
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryReadFileSteps,
    ::testing::Values(
        // Length 10 at position 8: 2 bytes when 5 are asked for, then 0.
        std::vector<SReadStep>{{8, true, 5, 2, 10}, {-1, true, 5, 0, 10}},
        // The position may equal the length; one past it is refused and the position kept.
        std::vector<SReadStep>{{10, true, 1, 0, 10}, {11, false, 1, 0, 10}},
        std::vector<SReadStep>{{3, true, 4, 4, 7}, {-1, true, 0, 0, 7}, {0, true, 10, 10, 10}},
        // A failed seek keeps the position for the next read.
        std::vector<SReadStep>{{4, true, 1, 1, 5}, {100, false, 2, 2, 7}}));

TEST(MemoryReadFile, RelativeAndNegativeSeeks)
{
    io::CMemoryReadFile file(g_text, 10, "mem", false);
    EXPECT_TRUE(file.seek(4, true));
    EXPECT_TRUE(file.seek(6, true));
    EXPECT_EQ(file.getPos(), 10);
    EXPECT_FALSE(file.seek(1, true));
    EXPECT_TRUE(file.seek(-10, true));
    EXPECT_EQ(file.getPos(), 0);
    // Before the start is refused, so a later read cannot leave the buffer.
    EXPECT_FALSE(file.seek(-1, true));
    EXPECT_FALSE(file.seek(-5, false));
    EXPECT_EQ(file.getPos(), 0);
}

TEST(MemoryReadFile, GivesItsBufferAndName)
{
    io::CMemoryReadFile file(g_text, 10, "some/name.bin", false);
    EXPECT_TRUE(file.isAllInMemory());
    EXPECT_EQ(file.getSize(), 10);
    EXPECT_STREQ(file.getFileName(), "some/name.bin");
    ASSERT_TRUE(file.seek(6));
    s32 position = -1;
    EXPECT_EQ(file.getBuffer(&position), g_text);
    EXPECT_EQ(position, 6);
    EXPECT_EQ(file.getBuffer(), g_text);
    s32 size = 0;
    EXPECT_EQ(file.getExternalBuffer("x", &size), nullptr);
}

TEST(MemoryReadFile, ReleasesOwnedMemory)
{
    // Leak detection under AddressSanitizer fails the run if the file does not free the block.
    u8* block = new (EMH_DEFAULT) u8[64];
    std::memset(block, 7, 64);
    io::IReadFile* file = io::createMemoryReadFile(block, 64, "owned", true);
    ASSERT_NE(file, nullptr);
    u8 first = 0;
    EXPECT_EQ(file->read(&first, 1), 1);
    EXPECT_EQ(first, 7);
    EXPECT_TRUE(file->drop());
}

TEST(MemoryReadFile, FileSystemRefusesNullMemory)
{
    io::CFileSystem fs;
    EXPECT_EQ(fs.createMemoryReadFile(nullptr, 10, "null", false), nullptr);
    io::IReadFile* file = fs.createMemoryReadFile(g_text, 10, "ok", false);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(iotest::readAll(file), iotest::bytesOf("0123456789"));
    file->drop();
}

} // namespace
