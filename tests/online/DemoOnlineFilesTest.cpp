// The online client's files that the content builder writes into the demo bundle, read the way the client reads
// them.
#include "online/CQMLive.h"
#include "online/CQMLiveResFile.h"
#include "online/CQMLiveResourceManager.h"
#include "online/QMLPlatform.h"
#include "online/QMLiveState.h"
#include "online/QMXPlayerConfig.h"
#include "online/StringManager.h"
#include "tests/online/OnlineScreenFixture.h"
#include "tools/content/CDemoOnline.h"

#include <cstring>
#include <map>
#include <set>
#include <string>

using namespace qmlive;

namespace
{
using DemoOnlineFilesTest = OnlineScreenTest;

//! The printf directives of a text, in order ("%d", "%s").
std::string directives(const char* text)
{
    std::string out;
    // A percent sign takes the character after it along, so "%s: %d" gives "%s%d" and "%%" counts
    // as one pair. The look at p[1] keeps a lone percent sign at the end from stepping over the
    // terminator.
    for (const char* p = text; *p; ++p)
        if (*p == '%' && p[1])
            out += std::string("%") + *++p;
    return out;
}
} // namespace

TEST_F(DemoOnlineFilesTest, EveryLanguageHoldsTheTextsWithTheirFormatFieldsOnly)
{
    CQMLiveResFile pack;
    ASSERT_TRUE(pack.Open("qml_str.pak"));
    CQMLiveResourceManager manager;
    manager.AddResFile(&pack);
    StringManager strings;
    strings.load(&manager);
    // The ids whose texts carry fields. An id absent from this map must have none, and the order
    // of the fields counts because the directives are joined into one string.
    const std::map<int, std::string> formats = {{24, "%d"},  {164, "%d"}, {30, "%s"},    {162, "%s"},
                                                {174, "%s"}, {204, "%s"}, {198, "%s%s"}, {199, "%s%s"}};
    for (int slot = 0; slot < 6; ++slot)
    {
        std::set<std::string> seen;
        for (int id = 0; id < StringManager::kTextCount; ++id)
        {
            const char* text = strings.getString(id, slot);
            // The checks below read the characters, so a null pointer has to end the test here.
            ASSERT_NE(text, nullptr);
            // Id 247, asked for after the loop, shows that "?" is the answer for an id without a
            // text, so a "?" here means a gap in this language.
            EXPECT_STRNE(text, "?") << "slot " << slot << " id " << id;
            EXPECT_GT(std::strlen(text), 0u) << "slot " << slot << " id " << id;
            const auto f = formats.find(id);
            EXPECT_EQ(directives(text), f == formats.end() ? "" : f->second) << "slot " << slot << " id " << id;
        }
        EXPECT_STREQ(strings.getString(247, slot), "?");
    }
    // The languages differ where they have their own words; line breaks read as line feeds.
    EXPECT_STRNE(strings.getString(6, 0), strings.getString(6, 2));
    EXPECT_STRNE(strings.getString(6, 3), strings.getString(6, 5));
    EXPECT_NE(std::strchr(strings.getString(8, 0), '\n'), nullptr);
    // Countries are texts 51 + their index in the country table (1 .. 85).
    EXPECT_STREQ(strings.getString(51 + QMLiveState::CountryToIndex("US"), 0), "United States");
    EXPECT_STREQ(strings.getString(51 + QMLiveState::CountryToIndex("DE"), 0), "Germany");
    // The last country of the table lands on id 51 + 85 = 136.
    EXPECT_STREQ(strings.getString(51 + 85, 0), "China");
    manager.RemoveResFile(&pack);
}

TEST_F(DemoOnlineFilesTest, ConfigurationPointsAtTheLoopbackServiceAndItsChatDomains)
{
    QMXPlayerConfig config;
    ASSERT_TRUE(config.load(std::string(g_qmlResourcePath) + "oconf.bar"));
    EXPECT_EQ(config.m_gameId, content::CDemoOnline::kGameId);
    EXPECT_EQ(config.m_url, "http://127.0.0.1/xplayer/index.php");
    EXPECT_EQ(config.m_host, "127.0.0.1");
    EXPECT_EQ(config.m_chatServer, "127.0.0.1");
    EXPECT_EQ(config.m_chatDomain, "chat.test");
    EXPECT_EQ(config.m_chatRoomDomain, "conference.chat.test");
}

TEST_F(DemoOnlineFilesTest, TheClientStartsOnItsLoginScreenWithFontsSpritesAndTheAdvertisement)
{
    CQMLive client(nullptr, nullptr, nullptr, 0, nullptr, false);
    EXPECT_FALSE(client.Update());
    // The current state is dereferenced next, so a client without a state has to stop here.
    ASSERT_EQ(client.GetStateCount(), 1);
    EXPECT_EQ(client.GetCurState()->State(), 4);
    for (int i = 0; i < 14; ++i)
        EXPECT_NE(client.GetFont(i), nullptr) << i;
    ASSERT_NE(client.GetASprite(0), nullptr);
    // The std::string makes this compare characters, where two char pointers would compare
    // addresses.
    EXPECT_EQ(qmlive::GetString(6, -1), std::string("Log in"));
    client.LoadAdvertisementPicture();
    const std::vector<unsigned char>& picture = client.GetAdvertisement().picture;
    // The size is checked first because memcmp reads four bytes. The escape \x89 ends before P,
    // which is no hex digit, so the literal starts with the four bytes 0x89, P, N, G.
    ASSERT_GT(picture.size(), 8u);
    EXPECT_EQ(std::memcmp(picture.data(), "\x89PNG", 4), 0);
}
