// The bounded reader of the binary mesh loaders: fields in order, and every way of reading past the end failing
// without touching memory beyond the file.
#include "engine/scene/CMeshFileCursor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

using irr::u32;
using irr::u8;
using irr::scene::CMeshFileCursor;

std::vector<u8> words(std::initializer_list<u32> values)
{
    std::vector<u8> bytes;
    for (u32 v : values)
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<u8>(v >> (8 * b)));
    return bytes;
}

TEST(MeshFileCursorTest, FieldsAreReadInOrderAsLittleEndianValues)
{
    std::vector<u8> bytes = words({0x04030201u, 3u});
    bytes.insert(bytes.end(), {'a', 'b', 'c', 0x34, 0x12});
    const float f = 2.5f;
    bytes.resize(bytes.size() + 4);
    std::memcpy(bytes.data() + bytes.size() - 4, &f, 4);
    CMeshFileCursor in(bytes.data(), bytes.size());
    EXPECT_EQ(in.readU32(), 0x04030201u);
    EXPECT_EQ(std::string(in.readCountedString().c_str()), "abc");
    EXPECT_EQ(in.readU16(), 0x1234);
    EXPECT_EQ(in.readF32(), 2.5f);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.position(), bytes.size());
}

TEST(MeshFileCursorTest, ReadingPastTheEndFailsAndGivesZero)
{
    const std::vector<u8> bytes = words({7u, 0xFFFFFFF0u});
    struct SCase
    {
        const char* Name;
        bool (*Read)(CMeshFileCursor&);
    };
    const SCase cases[] = {
        {"word after the end", [](CMeshFileCursor& in) { return in.skip(8), in.readU32() == 0; }},
        {"half a word", [](CMeshFileCursor& in) { return in.skip(6), in.readU32() == 0; }},
        {"string longer than the file", [](CMeshFileCursor& in) { return in.skip(4), in.readCountedString().empty(); }},
        {"fixed string past the end", [](CMeshFileCursor& in) { return in.readFixedString(9).empty(); }},
        {"huge skip", [](CMeshFileCursor& in) { return !in.skip(~0ull); }},
        {"seek beyond", [](CMeshFileCursor& in) { return !in.seek(9); }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        CMeshFileCursor in(bytes.data(), bytes.size());
        EXPECT_TRUE(c.Read(in));
        EXPECT_TRUE(in.failed());
        // Once failed, it stays so and gives zero.
        EXPECT_EQ(in.readU32(), 0u);
        EXPECT_FALSE(in.fits(0, 1));
    }
}

TEST(MeshFileCursorTest, CountsAreCheckedAgainstWhatIsLeftWithoutOverflow)
{
    const std::vector<u8> bytes(100, 0);
    CMeshFileCursor in(bytes.data(), bytes.size());
    ASSERT_TRUE(in.skip(40));
    EXPECT_TRUE(in.fits(10, 6));
    EXPECT_FALSE(in.fits(11, 6));
    // A count that would wrap a 64-bit product still does not fit.
    EXPECT_FALSE(in.fits(0xFFFFFFFFFFFFFFFFull, 16));
    EXPECT_TRUE(in.fits(0, 1000));
    EXPECT_FALSE(in.failed());
}

} // namespace
