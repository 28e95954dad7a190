// The catalog's texts from "strings.bar".
#include "tests/catalog/CatalogFixture.h"

namespace
{

using ZORcStrTest = CatalogFixture;

// The argument of LoadTexts() picks the language counting from 0, so 1 takes the second list. Ids
// also count from 0, and one outside the list gives an empty text instead of an error.
TEST_F(ZORcStrTest, TextsByIdForTheLanguage)
{
    writeBundle("strings.bar", content::CCatalogWriter::stringsBar({{"zero", "one", "two"}, {"zéro", "un", "deux"}}));
    ZORcStr::AllocStringBuffers();
    ZORcStr::LoadTexts(1);
    EXPECT_EQ(ZORcStr::GetString(0), "zéro");
    EXPECT_EQ(ZORcStr::GetString(1), "un");
    EXPECT_EQ(ZORcStr::GetString(2), "deux");
    EXPECT_EQ(ZORcStr::GetString(3), "");
    EXPECT_EQ(ZORcStr::GetString(-1), "");
}

TEST_F(ZORcStrTest, MalformedPacksLoadNoTexts)
{
    std::vector<uint8_t> falling = content::CCatalogWriter::resourcePack({{1, 0}, {2, 0}});
    content::putU32At(falling, 2 + 4, 9);
    std::vector<uint8_t> zeroCount = {0, 0};
    std::vector<uint8_t> negativeCount = {0xFF, 0xFF, 0, 0, 0, 0};
    std::vector<uint8_t> outside = content::CCatalogWriter::resourcePack({{1, 0}});
    content::putU32At(outside, 2 + 4, 900);
    const std::vector<uint8_t> unended =
        content::CCatalogWriter::resourcePack({content::CCatalogWriter::utf16("abc"), {0, 0}});
    // One text of 2136 characters is already too long, and 56 texts are one too many: 55 still
    // load, as the end of the test shows.
    const std::vector<uint8_t> tooLong = content::CCatalogWriter::stringsBar({{std::string(2136, 'x')}});
    const std::vector<uint8_t> tooMany = content::CCatalogWriter::stringsBar({std::vector<std::string>(56, "t")});
    for (const auto& pack : {falling, zeroCount, negativeCount, outside, unended, tooLong, tooMany})
    {
        writeBundle("strings.bar", pack);
        // The buffers are allocated before each load, and a refused pack has to leave every text
        // empty.
        ZORcStr::AllocStringBuffers();
        ZORcStr::LoadTexts(0);
        EXPECT_EQ(ZORcStr::GetString(0), "");
        EXPECT_EQ(ZORcStr::GetString(1), "");
    }
    // The largest table that fits still loads.
    writeBundle("strings.bar", content::CCatalogWriter::stringsBar({std::vector<std::string>(55, "t")}));
    // Uses the buffers from the last round of the loop, so a refused pack does not spoil a later
    // load. Id 54 is the last of 55.
    ZORcStr::LoadTexts(0);
    EXPECT_EQ(ZORcStr::GetString(54), "t");
}

} // namespace
