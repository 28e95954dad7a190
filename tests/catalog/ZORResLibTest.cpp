// The resource-pack reader and the file stream under it.
#include "catalog/ZORFiles.h"
#include "catalog/ZORIFileReadI.h"
#include "catalog/ZORLZMAFile.h"
#include "catalog/ZORResLib.h"

#include "tests/catalog/CatalogFixture.h"

namespace
{

using ZORResLibTest = CatalogFixture;
using ZORLZMAFileTest = CatalogFixture;
using ZORIFileReadITest = CatalogFixture;

// Reading moves one way through the pack: after resource 1, asking for 3 passes over 2, and 2 can
// then no longer be had. ReadFile() returns 1 and replaces the buffer's content, or returns 0.
TEST_F(ZORResLibTest, ResourcesAreReadForwardSkippingThoseBetween)
{
    writeBundle("pack", content::CCatalogWriter::resourcePack({{1}, {2, 2}, {3, 3, 3}, {4}}));
    std::unique_ptr<ZORResLib> pack = ZORResLib::Open((bundle() / "pack").string());
    ASSERT_NE(pack, nullptr);
    std::vector<unsigned char> buffer;
    ASSERT_EQ(pack->ReadFile(buffer, 1), 1);
    EXPECT_EQ(buffer, (std::vector<unsigned char>{2, 2}));
    ASSERT_EQ(pack->ReadFile(buffer, 3), 1);
    EXPECT_EQ(buffer, (std::vector<unsigned char>{4}));
    // Behind the stream, and past the last of the N - 1 resources that N offsets hold.
    EXPECT_EQ(pack->ReadFile(buffer, 2), 0);
    EXPECT_EQ(pack->ReadFile(buffer, 4), 0);
    pack->Close();
}

// The table ends after 2 + 2 * 4 = 10 bytes and offsets count from there. Offset 1 is therefore
// byte 11, holding 5, and the length is 3 - 1 = 2, which gives {5, 6}; the 9 is passed over.
TEST_F(ZORResLibTest, TheFirstResourceStartsAtItsOffset)
{
    // Two offsets, 1 and 3: one byte lies between the table and resource 0.
    writeBundle("pack", {2, 0, 1, 0, 0, 0, 3, 0, 0, 0, 9, 5, 6});
    std::unique_ptr<ZORResLib> pack = ZORResLib::Open((bundle() / "pack").string());
    ASSERT_NE(pack, nullptr);
    std::vector<unsigned char> buffer;
    ASSERT_EQ(pack->ReadFile(buffer, 0), 1);
    EXPECT_EQ(buffer, (std::vector<unsigned char>{5, 6}));
}

TEST_F(ZORResLibTest, MalformedPacksOpenNothing)
{
    std::vector<uint8_t> falling = content::CCatalogWriter::resourcePack({{1, 0}, {2, 0}});
    // The count takes 2 bytes and each offset 4, so 2 + 4 addresses the second offset. Raised to
    // 9, it lies above the third.
    content::putU32At(falling, 2 + 4, 9);
    std::vector<uint8_t> outside = content::CCatalogWriter::resourcePack({{1, 0}});
    content::putU32At(outside, 2 + 4, 900);
    // The count is a signed 16-bit number, so FF FF is -1. A count of 2 needs 8 bytes of table,
    // and "table past the end" supplies 4. In the last case a single resource of ZOR_BUFFER_SIZE
    // bytes is already refused.
    const struct
    {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"shorter than the count", {1}},
        {"zero count", {0, 0}},
        {"negative count", {0xFF, 0xFF, 0, 0, 0, 0}},
        {"table past the end", {2, 0, 0, 0, 0, 0}},
        {"falling offset", falling},
        {"offset past the end", outside},
        {"over the scratch buffer", content::CCatalogWriter::resourcePack({std::vector<uint8_t>(ZOR_BUFFER_SIZE, 0)})},
    };
    for (const auto& c : cases)
    {
        writeBundle("pack", c.file);
        EXPECT_EQ(ZORResLib::Open((bundle() / "pack").string()), nullptr) << c.what;
    }
    EXPECT_EQ(ZORResLib::Open((bundle() / "missing").string()), nullptr);
}

// The 7 bytes split into 2 + 4 + 1: 34 12 gives 0x1234 and FE FF FF FF gives -2. The one byte left
// is too few for another short, so that read fails.
TEST_F(ZORLZMAFileTest, NumbersAreLittleEndianAndReadsFailAtTheEnd)
{
    writeBundle("numbers", {0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x01});
    ZORLZMAFile in;
    ASSERT_TRUE(in.Open((bundle() / "numbers").string()));
    EXPECT_EQ(in.length(), 7);
    short s = 0;
    int i = 0;
    ASSERT_TRUE(in.readShort(s));
    EXPECT_EQ(s, 0x1234);
    ASSERT_TRUE(in.readInt(i));
    EXPECT_EQ(i, -2);
    EXPECT_FALSE(in.readShort(s));
    in.Close();
    // A closed file reports length -1, which sets it apart from an empty one.
    EXPECT_EQ(in.length(), -1);
    unsigned char byte = 0;
    EXPECT_FALSE(in.read(&byte, 1));
}

// A negative skip returns 0 like a good one but does not move: after Skip(2) and Skip(-1) the next
// byte is still 3. Asking for 4 bytes with 3 left delivers those 3 and returns their number.
TEST_F(ZORIFileReadITest, SkipsOnlyForwardAndReadsWhatIsThere)
{
    writeBundle("file", {1, 2, 3, 4, 5});
    std::unique_ptr<ZORIFileReadI> file = ZORIFileReadI::Open((bundle() / "file").string());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Skip(2), 0);
    EXPECT_EQ(file->Skip(-1), 0);
    unsigned char bytes[4] = {};
    EXPECT_EQ(file->Read(bytes, 4), 3u);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[2], 5);
    file->Close();
    EXPECT_EQ(file->Read(bytes, 1), 0u);
}

TEST_F(ZORIFileReadITest, AFileThatDoesNotOpenIsReported)
{
    // The capture encloses only the call, and its result is kept for later. A failed expectation
    // inside the capture would print into the text being compared.
    testing::internal::CaptureStdout();
    const bool opened = ZORIFileReadI::Open((bundle() / "missing").string()) != nullptr;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "file open err\n");
    EXPECT_FALSE(opened);
}

} // namespace
