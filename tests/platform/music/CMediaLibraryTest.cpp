// The music folder as the library: what is a song, its names from tags or path, the playlists, the groupings and
// their order, the folder's outside-data rules, watching for changes, and no folder at all.
#include "platform/music/CMediaLibrary.h"

#include "platform/music/CMediaQuery.h"
#include "platform/music/CNotificationCenter.h"
#include "tools/content/CMusicFolderWriter.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using content::CMusicFolderWriter;
using platform::CMediaItemCollectionPtr;
using platform::CMediaItemPtr;
using platform::CMediaLibrary;
using platform::CMediaQuery;

namespace
{
const std::string kReplacement = "\xEF\xBF\xBD";

std::string makeTempDir(const char* name)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "_XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        return std::string();
    return std::filesystem::canonical(pattern).string();
}

std::vector<std::string> titles(const std::vector<CMediaItemPtr>& items)
{
    std::vector<std::string> out;
    for (const CMediaItemPtr& item : items)
        out.push_back(item->title());
    return out;
}

// The fixture folder is written once for all tests of this file; the tests only read it.
class MediaLibraryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = makeTempDir("garvo_music");
        std::string error;
        s_written = !s_dir.empty() && CMusicFolderWriter::writeFixture(s_dir, &error);
        if (!s_written)
            std::fprintf(stderr, "fixture: %s\n", error.c_str());
    }
    static void TearDownTestSuite()
    {
        if (!s_dir.empty())
            std::filesystem::remove_all(s_dir);
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_written);
        ::testing::internal::CaptureStderr();
        CMediaLibrary::setFolder(s_dir);
        m_library = CMediaLibrary::defaultMediaLibrary();
        ASSERT_NE(m_library, nullptr);
        m_contents = m_library->contents();
        m_scanLog = ::testing::internal::GetCapturedStderr();
    }
    void TearDown() override
    {
        m_library.reset();
        CMediaLibrary::setFolder(std::string());
    }

    static std::string s_dir;
    static bool s_written;
    std::shared_ptr<CMediaLibrary> m_library;
    std::shared_ptr<const platform::SMediaLibraryContents> m_contents;
    std::string m_scanLog;
};
std::string MediaLibraryTest::s_dir;
bool MediaLibraryTest::s_written = false;
} // namespace

TEST_F(MediaLibraryTest, EveryFormatIsASongNamedByItsTagsOrElseByItsPath)
{
    struct SExpected
    {
        std::string path;
        std::string title, artist, album;
        int track;
    };
    // In the library's order: by album, track and title, without case.
    const SExpected expected[] = {
        {"tagged/one.wav", "Alpha Wave", "Amber Lane", "First Light", 1},
        {"tagged/two.flac", "Bright Flac", "Amber Lane", "First Light", 2},
        {"tagged/four.opus", "Deep Opus", "cedar Moss", "Night Bus", 1},
        {"tagged/five.mp3", "Even Mp3", "Dune Vale", "Night Bus", 2},
        {"tagged/three.ogg", "Cold Vorbis", "Brook Hale", "Open Air", 1},
        {"Echo Fields/Quiet Room/01 untagged.wav", "01 untagged", "Echo Fields", "Quiet Room", 0},
        {"Echo Fields/Quiet Room/caf\xE9.flac", "caf" + kReplacement, "Echo Fields", "Quiet Room", 0},
    };
    ASSERT_EQ(m_contents->songs.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(expected[i].path);
        const platform::CMediaItem& song = *m_contents->songs[i];
        EXPECT_EQ(song.path(), s_dir + "/" + expected[i].path);
        EXPECT_EQ(song.title(), expected[i].title);
        EXPECT_EQ(song.artist(), expected[i].artist);
        EXPECT_EQ(song.albumTitle(), expected[i].album);
        EXPECT_EQ(song.albumTrackNumber(), expected[i].track);
    }
}

TEST_F(MediaLibraryTest, WhatIsNoSongIsSkippedWithOneLogLineAndBadNamesAreSaid)
{
    EXPECT_NE(m_scanLog.find("notes.txt is not a sound file this system plays, skipped"), std::string::npos)
        << m_scanLog;
    EXPECT_NE(m_scanLog.find("caf\xE9.flac: a name is not UTF-8"), std::string::npos) << m_scanLog;
    // The playlists' bad entries, one line each.
    EXPECT_NE(m_scanLog.find("entry \"tagged/missing.wav\" does not exist"), std::string::npos) << m_scanLog;
    EXPECT_NE(m_scanLog.find("entry \"../outside.wav\" is outside the music folder"), std::string::npos) << m_scanLog;
}

TEST_F(MediaLibraryTest, PlaylistsAreSortedWithoutCaseAndKeepTheirFilesOrder)
{
    ASSERT_EQ(m_contents->playlists.size(), 2u);
    EXPECT_EQ(m_contents->playlists[0]->name(), "calm");
    EXPECT_EQ(titles(m_contents->playlists[0]->items()), (std::vector<std::string>{"Bright Flac"}));
    EXPECT_EQ(m_contents->playlists[1]->name(), "Road Trip");
    // The missing entry and the one outside the folder are gone; the rest keep the playlist's order.
    EXPECT_EQ(titles(m_contents->playlists[1]->items()),
              (std::vector<std::string>{"Cold Vorbis", "Alpha Wave", "01 untagged"}));
    // A playlist's entries are the library's own items.
    EXPECT_EQ(m_contents->playlists[1]->items()[1], m_contents->songs[0]);
}

TEST_F(MediaLibraryTest, ArtistsAndAlbumsGroupTheSongsSortedWithoutCase)
{
    std::vector<std::string> artists;
    for (const CMediaItemCollectionPtr& artist : m_contents->artists)
        artists.push_back(artist->representativeItem()->artist());
    EXPECT_EQ(artists,
              (std::vector<std::string>{"Amber Lane", "Brook Hale", "cedar Moss", "Dune Vale", "Echo Fields"}));
    EXPECT_EQ(titles(m_contents->artists[0]->items()), (std::vector<std::string>{"Alpha Wave", "Bright Flac"}));
    EXPECT_EQ(titles(m_contents->artists[4]->items()), (std::vector<std::string>{"01 untagged", "caf" + kReplacement}));

    // Two artists' albums of one title are two albums.
    std::vector<std::string> albums;
    for (const CMediaItemCollectionPtr& album : m_contents->albums)
        albums.push_back(album->representativeItem()->albumTitle() + "/" + album->representativeItem()->artist());
    EXPECT_EQ(albums, (std::vector<std::string>{"First Light/Amber Lane", "Night Bus/cedar Moss", "Night Bus/Dune Vale",
                                                "Open Air/Brook Hale", "Quiet Room/Echo Fields"}));
    for (const CMediaItemCollectionPtr& album : m_contents->albums)
        EXPECT_TRUE(album->name().empty()) << "only playlists have a name of their own";
}

TEST_F(MediaLibraryTest, QueriesGiveTheGroupingsAndScanTheFolderOnlyOnce)
{
    const uint64_t queries = CMediaQuery::queriesMade();
    auto songs = CMediaQuery::songsQuery();
    auto artists = CMediaQuery::artistsQuery();
    auto albums = CMediaQuery::albumsQuery();
    auto playlists = CMediaQuery::playlistsQuery();
    ASSERT_TRUE(songs && artists && albums && playlists);
    EXPECT_EQ(CMediaQuery::queriesMade(), queries + 4);
    EXPECT_EQ(m_library->scanCount(), 1u);

    EXPECT_EQ(songs->items(), m_contents->songs);
    const auto single = songs->collections();
    ASSERT_EQ(single.size(), m_contents->songs.size());
    EXPECT_EQ(single[3]->items(), (std::vector<CMediaItemPtr>{m_contents->songs[3]}));
    EXPECT_EQ(artists->collections(), m_contents->artists);
    EXPECT_EQ(albums->collections().size(), 5u);
    EXPECT_EQ(playlists->collections(), m_contents->playlists);
    EXPECT_EQ(titles(playlists->items()),
              (std::vector<std::string>{"Bright Flac", "Cold Vorbis", "Alpha Wave", "01 untagged"}));
    EXPECT_EQ(artists->items().size(), 7u);

    m_library->markStale();
    ::testing::internal::CaptureStderr();
    auto again = CMediaQuery::songsQuery();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_library->scanCount(), 2u);
    EXPECT_NE(again->items()[0], songs->items()[0]) << "a rescan makes new items";
    EXPECT_EQ(songs->items(), m_contents->songs) << "an older query keeps what it read";
}

TEST_F(MediaLibraryTest, CollectionWithItemsRefusesAnEmptyList)
{
    EXPECT_EQ(platform::CMediaItemCollection::collectionWithItems({}), nullptr);
    auto queue = platform::CMediaItemCollection::collectionWithItems({m_contents->songs[2], m_contents->songs[0]});
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->representativeItem(), m_contents->songs[2]);
    EXPECT_EQ(queue->count(), 2u);
}

TEST(MediaLibraryNoFolderTest, WithoutAFolderThereIsNoLibraryAndNoQuery)
{
    CMediaLibrary::setFolder(std::string());
    EXPECT_EQ(CMediaLibrary::defaultMediaLibrary(), nullptr);
    ::testing::internal::CaptureStderr();
    CMediaLibrary::setFolder("/nonexistent/garvo/music");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("/nonexistent/garvo/music is not a folder"), std::string::npos) << log;
    EXPECT_EQ(CMediaLibrary::defaultMediaLibrary(), nullptr);
    EXPECT_EQ(CMediaQuery::songsQuery(), nullptr);
    EXPECT_EQ(CMediaQuery::artistsQuery(), nullptr);
    EXPECT_EQ(CMediaQuery::albumsQuery(), nullptr);
    EXPECT_EQ(CMediaQuery::playlistsQuery(), nullptr);
}

namespace
{
// A folder of the test's own, for what changes or damages it.
class MediaLibraryFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = makeTempDir("garvo_music_own");
        ASSERT_FALSE(m_dir.empty());
        platform::CNotificationCenter::defaultCenter().reset();
    }
    void TearDown() override
    {
        CMediaLibrary::setFolder(std::string());
        platform::CNotificationCenter::defaultCenter().reset();
        std::filesystem::remove_all(m_dir);
    }
    void song(const std::string& path, const std::string& title = "", const std::string& artist = "",
              const std::string& album = "")
    {
        std::string error;
        ASSERT_TRUE(CMusicFolderWriter::writeSong(
            m_dir, {path, CMusicFolderWriter::EFormat::Wav, 440.0, 0.05, title, artist, album, 0}, &error))
            << error;
    }
    std::shared_ptr<const platform::SMediaLibraryContents> scan(std::string* log = nullptr)
    {
        ::testing::internal::CaptureStderr();
        CMediaLibrary::setFolder(m_dir);
        auto library = CMediaLibrary::defaultMediaLibrary();
        auto contents = library ? library->contents() : nullptr;
        const std::string captured = ::testing::internal::GetCapturedStderr();
        if (log)
            *log = captured;
        return contents;
    }

    std::string m_dir;
};
} // namespace

TEST_F(MediaLibraryFolderTest, FolderLinksAreNotFollowedAndFileLinksAreSongs)
{
    song("real/a.wav", "Real");
    std::filesystem::create_symlink(m_dir + "/real", m_dir + "/loop"); // would list "Real" twice
    std::filesystem::create_symlink(m_dir, m_dir + "/real/up");        // would never end
    std::filesystem::create_symlink(m_dir + "/real/a.wav", m_dir + "/b.wav");
    std::filesystem::create_symlink(m_dir + "/gone.wav", m_dir + "/broken.wav");
    std::string log;
    auto contents = scan(&log);
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(titles(contents->songs), (std::vector<std::string>{"Real", "Real"}));
    EXPECT_NE(log.find("/loop links to a folder, not followed"), std::string::npos) << log;
    EXPECT_NE(log.find("/real/up links to a folder, not followed"), std::string::npos) << log;
    EXPECT_NE(log.find("/broken.wav is a broken link, skipped"), std::string::npos) << log;
}

TEST_F(MediaLibraryFolderTest, LongNamesAreCutAt1023BytesOnACharacterBoundary)
{
    // 400 three-byte characters: 1200 bytes; the cut keeps 341 whole ones.
    std::string han;
    for (int i = 0; i < 400; ++i)
        han += "\xE5\xA4\x9C";
    const std::string ascii(1500, 'x');
    song("long.wav", han, ascii, std::string(1023, 'y'));
    std::string log;
    auto contents = scan(&log);
    ASSERT_EQ(contents->songs.size(), 1u);
    EXPECT_EQ(contents->songs[0]->title(), han.substr(0, 1023));
    EXPECT_EQ(contents->songs[0]->artist(), std::string(1023, 'x'));
    EXPECT_EQ(contents->songs[0]->albumTitle(), std::string(1023, 'y')) << "1023 bytes are kept whole";
    EXPECT_NE(log.find("a name is cut to 1023 bytes"), std::string::npos) << log;
}

TEST_F(MediaLibraryFolderTest, UnreadableAndEmptyFilesAreSkipped)
{
    song("ok.wav", "Fine");
    std::ofstream(m_dir + "/empty.wav").close();
    std::ofstream(m_dir + "/cover.aac") << "not really an AAC stream";
    std::string log;
    auto contents = scan(&log);
    EXPECT_EQ(titles(contents->songs), (std::vector<std::string>{"Fine"}));
    EXPECT_NE(log.find("empty.wav is not a sound file"), std::string::npos) << log;
    EXPECT_NE(log.find("cover.aac is not a sound file"), std::string::npos) << log;
}

TEST_F(MediaLibraryFolderTest, ASongAddedWhileWatchedIsPostedOnceAsALibraryChange)
{
    song("Artist/Album/first.wav");
    auto contents = scan();
    ASSERT_EQ(contents->songs.size(), 1u);
    auto library = CMediaLibrary::defaultMediaLibrary();
    int changes = 0;
    const void* from = nullptr;
    auto& center = platform::CNotificationCenter::defaultCenter();
    center.addObserver(this, platform::kMediaLibraryDidChangeNotification, library.get(),
                       [&](const platform::SNotification& n)
                       {
                           ++changes;
                           from = n.object;
                       });
    library->beginGeneratingLibraryChangeNotifications();
    library->beginGeneratingLibraryChangeNotifications(); // nested: one watcher
    // A new folder and a file in it: the watcher follows new folders.
    song("Artist/Second Album/second.wav");
    ASSERT_TRUE(center.waitForPending(10000)) << "no change seen";
    EXPECT_EQ(center.deliverPending(), 1u) << "a burst of file events is one change";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(from, library.get());
    ::testing::internal::CaptureStderr();
    auto after = library->contents();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(titles(after->songs), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(after->songs[1]->albumTitle(), "Second Album");

    song("Artist/Second Album/third.wav");
    ASSERT_TRUE(center.waitForPending(10000)) << "a change in the new folder is seen too";
    center.deliverPending();
    EXPECT_EQ(changes, 2);

    // After the last end nothing is watched.
    library->endGeneratingLibraryChangeNotifications();
    library->endGeneratingLibraryChangeNotifications();
    std::filesystem::remove(m_dir + "/Artist/Album/first.wav");
    EXPECT_FALSE(center.waitForPending(300));
    center.removeObserver(this);
}

TEST_F(MediaLibraryFolderTest, ReadingTheSongsWritesNothingAWatcherWouldSee)
{
    song("Artist/Album/tagged.wav", "Tagged", "Artist", "Album");
    // The kernel queues a close's event as the file closes, so it is there to read as soon as the scan returns.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, (m_dir + "/Artist/Album").c_str(), IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB), 0);
    auto contents = scan();
    ASSERT_EQ(titles(contents->songs), (std::vector<std::string>{"Tagged"}));
    alignas(inotify_event) char buffer[4096];
    const ssize_t length = read(watch, buffer, sizeof buffer);
    EXPECT_LT(length, 0) << "the scan opened a song for writing";
    close(watch);
}

TEST(MediaLibraryDefaultFolderTest, TheUserDirsFileNamesTheMusicFolderElseHomeMusic)
{
    const std::string dir = makeTempDir("garvo_userdirs");
    ASSERT_FALSE(dir.empty());
    const char* oldHome = std::getenv("HOME");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    const std::string savedConfig = oldConfig ? oldConfig : "";
    setenv("HOME", "/home/tester", 1);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    struct SCase
    {
        const char* file; // null: no user-dirs file
        const char* folder;
    };
    const SCase cases[] = {
        {nullptr, "/home/tester/Music"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_MUSIC_DIR=\"$HOME/Tunes\"\n", "/home/tester/Tunes"},
        {"# comment\n  XDG_MUSIC_DIR=\"/srv/music\"\n", "/srv/music"},
        {"XDG_MUSIC_DIR=\"$HOME/\"\n", "/home/tester/Music"}, // "$HOME/" means no music folder of its own
        {"XDG_MUSIC_DIR=relative\n", "/home/tester/Music"},   // not a quoted path
        {"XDG_MUSIC_DIR=\"Music\"\n", "/home/tester/Music"},  // neither absolute nor from $HOME
        {"XDG_VIDEOS_DIR=\"$HOME/Videos\"\n", "/home/tester/Music"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.file ? c.file : "(none)");
        std::filesystem::remove(dir + "/user-dirs.dirs");
        if (c.file)
            std::ofstream(dir + "/user-dirs.dirs") << c.file;
        EXPECT_EQ(CMediaLibrary::defaultFolder(), c.folder);
    }
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(dir);
}

TEST_F(MediaLibraryFolderTest, PlaylistEntriesMustBeSongsOfTheLibraryAndPlaylistsMayLiveInSubfolders)
{
    song("a/one.wav", "One");
    song("b/two.wav", "Two");
    std::ofstream(m_dir + "/a/readme.txt") << "text";
    std::filesystem::create_symlink(m_dir + "/b/two.wav", m_dir + "/a/two-link.wav");
    std::filesystem::create_directories(m_dir + "/lists");
    std::ofstream(m_dir + "/lists/Mixed.M3U8") << "../a/readme.txt\n"
                                               << m_dir + "/b/two.wav\n" // absolute, inside
                                               << "../a/two-link.wav\n"  // a link: the song it points at
                                               << "../a/one.wav\n"
                                               << "../a/one.wav\n"; // twice is twice
    std::ofstream(m_dir + "/lists/empty.m3u") << "#EXTM3U\n";
    std::string log;
    auto contents = scan(&log);
    ASSERT_EQ(contents->playlists.size(), 2u);
    EXPECT_EQ(contents->playlists[0]->name(), "empty");
    EXPECT_EQ(contents->playlists[0]->count(), 0u);
    EXPECT_EQ(contents->playlists[0]->representativeItem(), nullptr);
    EXPECT_EQ(contents->playlists[1]->name(), "Mixed");
    EXPECT_EQ(titles(contents->playlists[1]->items()), (std::vector<std::string>{"Two", "Two", "One", "One"}));
    EXPECT_NE(log.find("entry \"../a/readme.txt\" is not a song of the library"), std::string::npos) << log;
}
