// Playlist files: what counts as an entry, the long-line limit, and which entries stay inside the music folder.
#include "platform/music/CM3uPlaylist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using platform::CM3uPlaylist;

TEST(M3uPlaylistTest, EntriesAreTheLinesThatAreNeitherBlankNorComments)
{
    struct SCase
    {
        std::string text;
        std::vector<std::string> entries;
    };
    const SCase cases[] = {
        {"", {}},
        {"a.wav", {"a.wav"}},
        {"#EXTM3U\n#EXTINF:3,x\na.wav\n\nb/c.flac\n", {"a.wav", "b/c.flac"}},
        {"a.wav\r\nb.wav\r\n", {"a.wav", "b.wav"}},              // CRLF lines
        {"\xEF\xBB\xBF" "a.wav\n", {"a.wav"}},                   // a byte-order mark is not part of the entry
        {"\xEF\xBB\xBF#EXTM3U\n", {}},
        {" a.wav \n", {" a.wav "}},                              // spaces may belong to a file name
        {"\r\n\r\n", {}},
        {"x\n#y\nz", {"x", "z"}},                                // last line without its end
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CM3uPlaylist::parse(c.text, "test.m3u"), c.entries);
    }
}

TEST(M3uPlaylistTest, LinesLongerThan4096BytesAreSkippedWithALogLine)
{
    const std::string longest(CM3uPlaylist::kMaxLineBytes, 'a');
    const std::string tooLong(CM3uPlaylist::kMaxLineBytes + 1, 'b');
    ::testing::internal::CaptureStderr();
    const auto entries = CM3uPlaylist::parse(longest + "\r\n" + tooLong + "\nc.wav\n", "long.m3u");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(entries, (std::vector<std::string>{longest, "c.wav"}));
    EXPECT_NE(log.find("long.m3u: line 2 is longer than 4096 bytes"), std::string::npos) << log;
}

TEST(M3uPlaylistTest, PlaylistNamesByExtensionWithoutCase)
{
    EXPECT_TRUE(CM3uPlaylist::isPlaylistName("a.m3u"));
    EXPECT_TRUE(CM3uPlaylist::isPlaylistName("Road Trip.M3U8"));
    EXPECT_FALSE(CM3uPlaylist::isPlaylistName(".m3u"));
    EXPECT_FALSE(CM3uPlaylist::isPlaylistName("a.m3u.txt"));
    EXPECT_FALSE(CM3uPlaylist::isPlaylistName("a.pls"));
}

namespace
{
class M3uResolveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/garvo_m3u_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_base = std::filesystem::canonical(pattern).string();
        m_root = m_base + "/music";
        std::filesystem::create_directories(m_root + "/sub");
        for (const char* file : {"/music/top.wav", "/music/sub/in.wav", "/outside.wav"})
            std::ofstream(m_base + file) << "x";
        std::filesystem::create_symlink(m_base + "/outside.wav", m_root + "/sub/link-out.wav");
        std::filesystem::create_symlink(m_root + "/top.wav", m_root + "/sub/link-in.wav");
    }
    void TearDown() override { std::filesystem::remove_all(m_base); }

    std::string m_base;
    std::string m_root;
};
} // namespace

TEST_F(M3uResolveTest, EntriesResolveFromThePlaylistsFolderAndStayInsideTheMusicFolder)
{
    struct SCase
    {
        std::string entry;
        std::string resolved; // relative to the base; empty: refused
        const char* log;
    };
    const SCase cases[] = {
        {"in.wav", "/music/sub/in.wav", nullptr},
        {"../top.wav", "/music/top.wav", nullptr},
        {"./../sub/./in.wav", "/music/sub/in.wav", nullptr},
        {"link-in.wav", "/music/top.wav", nullptr},           // a link inside the folder: its target
        {"MUSIC/top.wav", "/music/top.wav", nullptr},          // absolute, inside (MUSIC is replaced below)
        {"missing.wav", "", "does not exist"},
        {"../../outside.wav", "", "is outside the music folder"},
        {"BASE/outside.wav", "", "is outside the music folder"}, // absolute, outside
        {"../../music2/x.wav", "", "is outside the music folder"},
        {"link-out.wav", "", "leads outside the music folder"},
        {"..", "", "is outside the music folder"},             // the music folder itself is no entry
        {std::string("in.wav\0x", 8), "", "zero byte"},
    };
    for (const SCase& c : cases)
    {
        std::string entry = c.entry;
        if (entry.compare(0, 5, "MUSIC") == 0)
            entry = m_root + entry.substr(5);
        if (entry.compare(0, 4, "BASE") == 0)
            entry = m_base + entry.substr(4);
        SCOPED_TRACE(entry);
        ::testing::internal::CaptureStderr();
        const std::string resolved = CM3uPlaylist::resolve(entry, m_root + "/sub", m_root, "p.m3u");
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(resolved, c.resolved.empty() ? std::string() : m_base + c.resolved);
        if (c.log)
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
        else
            EXPECT_TRUE(log.empty()) << log;
    }
}
