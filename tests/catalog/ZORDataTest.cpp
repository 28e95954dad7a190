// The identity file's fields and codes, and demo texts as UTF-8.
#include "catalog/ZOR.h"
#include "catalog/ZORData.h"

#include "tools/content/CCatalogWriter.h"

#include <gtest/gtest.h>

namespace
{

// The flag decides which bound applies to langCode: the language count when true, the codes
// present in the file when false. With six codes counted and six present, index 6 is outside both,
// and a negative index also gives an empty string.
TEST(ZORDataTest, FieldsAndLanguageCodes)
{
    ZORData data;
    ASSERT_TRUE(data.parse(content::CCatalogWriter::zordata("GV4I", "1.0.0", {"EN", "FR", "DE", "IT", "SP", "JP"})));
    EXPECT_EQ(data.game, "GV4I");
    EXPECT_EQ(data.version, "1.0.0");
    EXPECT_EQ(data.langCount, 6);
    EXPECT_EQ(data.langCode(5, true), "JP");
    EXPECT_EQ(data.langCode(6, true), "");
    EXPECT_EQ(data.langCode(6, false), "");
    EXPECT_EQ(data.langCode(-1, false), "");
}

TEST(ZORDataTest, TheCountBoundsTheCatalogButNotTheReport)
{
    std::vector<uint8_t> bytes = content::CCatalogWriter::zordata("GV4I", "1.0.0", {"EN", "FR", "DE"});
    // The count is a signed byte at offset 11, so 0xFF reads back as -1 and no index is below it.
    bytes[11] = 2; // three codes present, two counted
    ZORData data;
    ASSERT_TRUE(data.parse(bytes));
    EXPECT_EQ(data.langCode(2, true), "");
    EXPECT_EQ(data.langCode(2, false), "DE");
    bytes[11] = 0xFF; // a negative count
    ASSERT_TRUE(data.parse(bytes));
    EXPECT_EQ(data.langCount, -1);
    EXPECT_EQ(data.langCode(0, true), "");
    // Eleven bytes end just before the count, so parse fails. It must also clear the "GV4I" left
    // in data by the parse before.
    EXPECT_FALSE(data.parse(std::vector<uint8_t>(11, 'x')));
    EXPECT_EQ(data.game, "");
}

TEST(ZORDataTest, CountryCodes)
{
    // Only two ASCII letters pass, in the case given. The last input is one accented letter but
    // two bytes long, so checking the length alone would let it through.
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {{"FR", "FR"},  {"us", "us"}, {"419", "XX"},     {"", "XX"},
                 {"FRA", "XX"}, {"F1", "XX"}, {"\xC3\xA9", "XX"}};
    for (const auto& c : cases)
        EXPECT_EQ(SanitizeCountryCode(c.in), c.out) << c.in;
}

TEST(ZORDataTest, DemoTextsBecomeUtf8WithBadBytesReplaced)
{
    // Bad bytes are replaced one by one with U+FFFD (EF BF BD): the three bytes of the surrogate
    // give three marks, not one.
    const struct
    {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"a\xFFz", "a\xEF\xBF\xBDz"},
        {"cut\xC3", "cut\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // a surrogate
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZOR::utf8Text(std::vector<unsigned char>(c.in.begin(), c.in.end())), c.out) << c.in;
}

} // namespace
