// File lookup, the MD5 check, the log's levels and the record readers of packs.
#include "catalog/ZORFiles.h"
#include "catalog/ZORLog.h"
#include "catalog/ZORPackReader.h"
#include "platform/CMd5.h"

#include "tests/catalog/CatalogFixture.h"

namespace
{

TEST(CMd5Test, Rfc1321Vectors)
{
    // MD5 works on blocks of 64 bytes. The last input has 80, so it is the one here that carries
    // state from one data block into the next.
    const struct
    {
        const char* input;
        const char* digest;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::CMd5::hexUpper(c.input, std::strlen(c.input)), c.digest) << c.input;
}

TEST(ZORLogTest, LevelsPassTheMaskAndNameTheirBit)
{
    // A level is a bit value and its label is the position of that bit counted from one: 16 is 1
    // << 4 and prints as 5, 128 is 1 << 7 and prints as 8. Levels 2, 4 and 8 are outside the mask
    // and produce no line at all.
    EXPECT_EQ(traceLine(1, "a"), "[Debug 1]a");
    EXPECT_EQ(traceLine(16, "b"), "[Debug 5]b");
    EXPECT_EQ(traceLine(32, "c"), "[Debug 6]c");
    EXPECT_EQ(traceLine(128, "d"), "[Debug 8]d");
    EXPECT_EQ(traceLine(8, "hidden"), "");
    EXPECT_EQ(traceLine(2, "hidden"), "");
    EXPECT_EQ(traceLine(4, "hidden"), "");
}

using ZORFilesTest = CatalogFixture;

TEST_F(ZORFilesTest, ResourcesComeBeforeDocuments)
{
    // The same name gets different contents in the two directories, so the bytes read back tell
    // which copy was chosen.
    writeBundle("both", bytes("bundle"));
    writeDocuments("both", bytes("documents"));
    writeDocuments("docsOnly", bytes("documents"));
    std::vector<unsigned char> data;
    ASSERT_TRUE(readWholeFile("both", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "bundle");
    ASSERT_TRUE(readWholeFile("docsOnly", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "documents");
    EXPECT_FALSE(readWholeFile("nowhere", data));
    EXPECT_FALSE(fileExists("nowhere"));
    // A name found in neither place comes back unchanged, so a returned path does not prove that
    // the file exists.
    EXPECT_EQ(GetFileName("nowhere", false), "nowhere");
    // With true the documents path is returned even though the bundle holds a file of that name,
    // which the lookup with false would prefer.
    EXPECT_EQ(GetFileName("both", true), (documents() / "both").string());
    EXPECT_EQ(GetFileName("/abs/name", false), "/abs/name");
}

TEST_F(ZORFilesTest, ReadsRefuseFilesOverTheScratchBuffer)
{
    // The limit is inclusive: a file of exactly ZOR_BUFFER_SIZE bytes is read whole, and one byte
    // more makes the read fail instead of cutting the data short.
    writeDocuments("full", std::vector<uint8_t>(ZOR_BUFFER_SIZE, 7));
    writeDocuments("over", std::vector<uint8_t>(ZOR_BUFFER_SIZE + 1, 7));
    std::vector<unsigned char> data;
    EXPECT_TRUE(readWholeFile("full", data));
    EXPECT_EQ(data.size(), ZOR_BUFFER_SIZE);
    EXPECT_FALSE(readWholeFile("over", data));
}

TEST_F(ZORFilesTest, Md5MatchesOnlyTheUpperCaseText)
{
    // The first sum is the "abc" vector of the MD5 test above. The comparison is exact, so lower
    // case fails, and so does a sum with its last digit missing. A file that cannot be found never
    // matches.
    writeDocuments("pack", bytes("abc"));
    EXPECT_TRUE(MD5Matches("pack", "900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_FALSE(MD5Matches("pack", "900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_FALSE(MD5Matches("pack", "900150983CD24FB0D6963F7D28E17F7"));
    EXPECT_FALSE(MD5Matches("missing", "900150983CD24FB0D6963F7D28E17F72"));
}

TEST_F(ZORFilesTest, WritesReplaceWholeAndLeaveNoTemporaryFile)
{
    // The second write must leave neither the old text nor a mix of both, and the temporary name
    // must be gone once it succeeds.
    ASSERT_TRUE(writeDocument("f", "one", 3));
    ASSERT_TRUE(writeDocument("f", "second", 6));
    EXPECT_EQ(readFile(documents() / "f"), bytes("second"));
    EXPECT_FALSE(std::filesystem::exists(documents() / "f.tmp"));
}

TEST(ZORFileNameTest, UnsafeNamesAreRefused)
{
    const struct
    {
        // A leading dot, a slash and an embedded zero byte are refused, while two dots inside a
        // name are harmless. The name with the zero byte is built with an explicit length, because
        // a plain literal would end at "a" and the case would test nothing. For the same reason
        // the function takes a size.
        std::string name;
        bool safe;
    } cases[] = {{"GAME.ZOR", true}, {"", false},    {"../x", false},
                 {".hidden", false}, {"a/b", false}, {std::string("a\0b", 3), false},
                 {"x..y", true}};
    for (const auto& c : cases)
        EXPECT_EQ(isSafeFileName(c.name.data(), c.name.size()), c.safe) << c.name;
}

TEST(ZORPackReaderTest, InlineAndReferringImageRecords)
{
    content::CCatalogWriter::SPack pack;
    pack.cover = {1, 2, 3};
    pack.icon = {9};
    pack.name = "Name";
    pack.secondText = "Second";
    pack.description = "Déscription";
    pack.screenshot = {4, 5};
    // With referImages set, the icon and screenshot records point back to the cover instead of
    // carrying bytes, so all three reads give the cover. The reader must then go on after the
    // short reference, not after the data it points to, or the texts that follow would be misread.
    for (bool refer : {false, true})
    {
        pack.referImages = refer;
        const std::vector<uint8_t> file = content::CCatalogWriter::pack(pack);
        ZORPackReader in(file.data(), file.size(), 0);
        std::vector<unsigned char> image;
        std::string text;
        ASSERT_TRUE(in.readImage(image));
        EXPECT_EQ(image, pack.cover);
        ASSERT_TRUE(in.readImage(image));
        EXPECT_EQ(image, refer ? pack.cover : pack.icon);
        ASSERT_TRUE(in.readText(text));
        EXPECT_EQ(text, "Name");
        // Skipping must still move past the whole record, otherwise the next read would return
        // "Second".
        ASSERT_TRUE(in.skipText());
        ASSERT_TRUE(in.readText(text));
        EXPECT_EQ(text, "Déscription");
        ASSERT_TRUE(in.readImage(image));
        EXPECT_EQ(image, refer ? pack.cover : pack.screenshot);
        // Ending exactly at the file size shows that each record used up its own bytes and no
        // more.
        EXPECT_EQ(in.position(), file.size());
    }
}

TEST(ZORPackReaderTest, RecordsOutsideTheFileFailAndStayEmpty)
{
    // Inline length past the end; a reference past the end; a text length past the end.
    const std::vector<std::vector<uint8_t>> files = {
        {0, 10, 0, 0, 0, 1, 2},
        {1, 0xF0, 0, 0, 0},
        {1, 0xFF, 0xFF, 0xFF, 0xFF},
    };
    // The first byte of an image record selects inline data (0) or a reference (1), and four
    // little-endian bytes follow. The first file promises 10 bytes and has 2. The others point to
    // 240 and to 0xFFFFFFFF in files of five bytes, the last one being a value that careless
    // adding could wrap round.
    for (const auto& file : files)
    {
        ZORPackReader in(file.data(), file.size(), 0);
        // The vector starts with a byte in it, so finding it empty shows that a failed read clears
        // its output.
        std::vector<unsigned char> image = {42};
        EXPECT_FALSE(in.readImage(image));
        EXPECT_TRUE(image.empty());
    }
    // The length says 8 but only two bytes follow. The reader also remembers the failure, so a
    // caller can ask failed() after the reads.
    const std::vector<uint8_t> text = {8, 0, 0, 0, 'a', 0};
    ZORPackReader in(text.data(), text.size(), 0);
    std::string out;
    EXPECT_FALSE(in.readText(out));
    EXPECT_TRUE(in.failed());
}

} // namespace
