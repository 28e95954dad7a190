// The configuration's records, its refusals and the country lists.
#include "catalog/ZORConfig.h"
#include "catalog/ZORCountryList.h"

#include "tools/content/CCatalogWriter.h"
#include "tools/content/FileBytes.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Each row runs one list through find() by pointer and length. The value is compared only where a
// match is expected, so what find() leaves in the string after a miss is not pinned down here.
TEST(ZORCountryListTest, PairsAndTheirRules)
{
    const struct
    {
        std::string list;
        std::string country;
        bool found;
        std::string value;
    } cases[] = {
        {"US:4;FR:3;", "FR", true, "3"},    {"US:4;FR:3", "FR", false, ""},       // no closing ';'
        {"US:4;FR:3", "US", true, "4"},     {"FR:1;US:4;FR:7;", "FR", true, "7"}, // last match wins
        {"FR3;:5;FR:2;", "FR", true, "2"},                                        // pairs without ':' or key skipped
        {"fr:1;", "FR", false, ""},                                               // keys equal byte for byte
        {"FRA:1;", "FR", false, ""},        {"", "FR", false, ""},
        {"FR:$1,99;", "FR", true, "$1,99"},
    };
    for (const auto& c : cases)
    {
        std::string value;
        EXPECT_EQ(ZORCountryList::find(c.list.data(), c.list.size(), c.country, value), c.found) << c.list;
        if (c.found)
            EXPECT_EQ(value, c.value) << c.list;
    }
}

// Pairs are counted whether or not they match: the country asked for sits just past the limit in
// the first list and just within it in the second.
TEST(ZORCountryListTest, PairsPastTwoHundredAreIgnored)
{
    std::string list;
    for (int i = 0; i < 200; ++i)
        list += "AA:1;";
    std::string value;
    const std::string over = list + "FR:9;";
    EXPECT_FALSE(ZORCountryList::find(over.data(), over.size(), "FR", value));
    // Dropping one five-character "AA:1;" leaves 199 fillers, so the FR pair is number 200 and is
    // still read; in the list above it was number 201.
    const std::string within = list.substr(5) + "FR:9;";
    EXPECT_TRUE(ZORCountryList::find(within.data(), within.size(), "FR", value));
}

// A malformed number, an empty value, a number outside the int range and an absent country all
// give 0, so a caller cannot tell them from a stored 0.
TEST(ZORCountryListTest, IntegerValues)
{
    const struct
    {
        std::string list;
        int value;
    } cases[] = {{"FR:42;", 42},
                 {"FR:-3;", -3},
                 {"FR:4x;", 0},
                 {"FR:;", 0},
                 {"FR:2147483647;", 2147483647},
                 {"FR:2147483648;", 0},
                 {"FR:-2147483648;", -2147483647 - 1},
                 {"US:5;", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ZORCountryList::findInt(c.list.data(), c.list.size(), "FR"), c.value) << c.list;
}

// Builds a one-record configuration that parses as it stands. The change runs after the defaults
// are set, so a refusal case can spoil a single field and be refused for that field alone.
std::vector<uint8_t> oneGame(const std::function<void(content::CCatalogWriter::SGame&)>& change)
{
    content::CCatalogWriter::SGame game;
    game.code = "ABCD";
    game.url = "http://catalog.invalid/ABCD.ZOR";
    game.fileName = "ABCD.ZOR";
    game.lists[5] = "FR:1,99;";
    change(game);
    return content::CCatalogWriter::config({game});
}

TEST(ZORConfigTest, ReadsRecords)
{
    const std::vector<uint8_t> data = oneGame(
        [](content::CCatalogWriter::SGame& g)
        {
            g.priority[1] = 5;
            g.demoCode = "DEMO";
        });
    std::vector<ZORConfigRecord> records;
    ASSERT_TRUE(ZORConfig::parse(data.data(), data.size(), "test", records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].code, "ABCD");
    EXPECT_EQ(records[0].demoCode, "DEMO");
    EXPECT_EQ(records[0].priority[1], 5);
    EXPECT_EQ(records[0].lists[5], "FR:1,99;");
    EXPECT_EQ(records[0].url, "http://catalog.invalid/ABCD.ZOR");
    EXPECT_EQ(records[0].fileName, "ABCD.ZOR");
}

TEST(ZORConfigTest, RefusesBadConfigurations)
{
    using G = content::CCatalogWriter::SGame;
    // The lengths 255 and 15 are one past the longest that LimitsThemselvesAreAccepted lets
    // through, 254 and 14, so the two tests together fix both limits exactly.
    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"wrong tag", content::CCatalogWriter::config({G()}, "v1.3.0")},
        {"url of 255", oneGame([](G& g) { g.url = std::string(255, 'u'); })},
        {"file name of 15", oneGame([](G& g) { g.fileName = std::string(15, 'f'); })},
        {"parent path", oneGame([](G& g) { g.fileName = "../x"; })},
        {"leading dot", oneGame([](G& g) { g.fileName = ".x"; })},
        {"slash in code", oneGame([](G& g) { g.code = "A/CD"; })},
        {"dot code", oneGame([](G& g) { g.code = "..CD"; })},
    };
    std::vector<uint8_t> count101 = content::CCatalogWriter::config({});
    // The count follows the six-character version tag, hence offset 6. The patched file holds no
    // records at all.
    content::putU32At(count101, 6, 101);
    cases.push_back({"count 101", count101});
    std::vector<uint8_t> negative = content::CCatalogWriter::config({});
    // All bits set reads as -1 in a signed 32-bit count; a check against the upper limit alone
    // would let it pass.
    content::putU32At(negative, 6, 0xFFFFFFFF);
    cases.push_back({"count -1", negative});
    std::vector<uint8_t> cut = oneGame([](G&) {});
    cut.pop_back();
    cases.push_back({"record past the end", cut});
    std::vector<uint8_t> negativeLength = oneGame([](G&) {});
    // The first 10 bytes are the tag and the count, so this offset, 34, lies inside the first
    // record, at a list's length.
    content::putU32At(negativeLength, 10 + 8 + 16, 0xFFFFFFFF);
    cases.push_back({"negative list length", negativeLength});
    std::vector<uint8_t> longList = oneGame([](G&) {});
    // The largest positive int: adding it to a read position in signed arithmetic would overflow,
    // so the length has to be compared with the bytes that remain.
    content::putU32At(longList, 10 + 8 + 16, 0x7FFFFFFF);
    cases.push_back({"list past the end", longList});
    cases.push_back({"empty", {}});
    for (const auto& c : cases)
    {
        // Starting with three records shows that a refusal empties the output instead of leaving
        // old entries in it.
        std::vector<ZORConfigRecord> records(3);
        EXPECT_FALSE(ZORConfig::parse(c.second.data(), c.second.size(), "test", records)) << c.first;
        EXPECT_TRUE(records.empty()) << c.first;
    }
}

TEST(ZORConfigTest, LimitsThemselvesAreAccepted)
{
    using G = content::CCatalogWriter::SGame;
    // Only the first game is changed; the other 99 stay default-built and identical, so repeated
    // records are accepted too.
    std::vector<G> games(100);
    games[0].url = std::string(254, 'u');
    games[0].fileName = std::string(14, 'f');
    const std::vector<uint8_t> data = content::CCatalogWriter::config(games);
    std::vector<ZORConfigRecord> records;
    ASSERT_TRUE(ZORConfig::parse(data.data(), data.size(), "test", records));
    EXPECT_EQ(records.size(), 100u);
    const std::vector<uint8_t> empty = content::CCatalogWriter::config({});
    // The vector still holds the 100 records of the parse above, so this also checks that a valid
    // configuration without games clears the output.
    EXPECT_TRUE(ZORConfig::parse(empty.data(), empty.size(), "test", records));
    EXPECT_TRUE(records.empty());
}

} // namespace
