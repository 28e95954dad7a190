// The catalog object offline: start-up, configuration and records from the bundle, the price and package flags,
// first-run unpacking and closing.
#include "catalog/ZORUpdater.h"
#include "platform/CMd5.h"

#include "tests/catalog/CatalogFixture.h"

namespace
{

using G = content::CCatalogWriter::SGame;

// Builds a small catalog in the bundle and in Documents, then lets a ZOR object run over it frame
// by frame. The files have to be in place before the frames that read them, so each test writes
// first and creates its ZOR afterwards.
class ZORTest : public CatalogFixture
{
protected:
    // The pictures are placeholder bytes, not images. The screenshot {3} is the value that the
    // screenshot tests look for.
    content::CCatalogWriter::SPack pack(const std::string& name)
    {
        content::CCatalogWriter::SPack p;
        p.cover = {1, 1};
        p.icon = {2};
        p.name = name;
        p.secondText = "second";
        p.description = name + " description";
        p.screenshot = {3};
        return p;
    }

    //! Three games: AAAA in the "textures" index (by country name), BBBB in its own Documents file, CCCC nowhere.
    void writeCatalog(std::vector<G> games = {})
    {
        // The date file is needed for every test that goes past the first frame; without it the
        // catalog closes at once.
        writeZorData();
        writeDateI();
        // The same bytes are written and hashed below, so the MD5 in the configuration agrees with
        // the file in Documents.
        const std::vector<uint8_t> own = content::CCatalogWriter::pack(pack("Bravo"));
        writeDocuments("BBBB.ZOR", own);
        // A caller's own games replace only the configuration; the packs and texts written here
        // stay the same.
        if (games.empty())
        {
            G a;
            a.code = "AAAA";
            // A list entry has the form country:value; and the start-up test finds these as 12
            // reviews, a rating of 8 and the price "1,99".
            a.lists[0] = "FR:12;";
            a.lists[1] = "FR:8;";
            a.lists[5] = "FR:1,99;";
            G b;
            b.code = "BBBB";
            b.fileName = "BBBB.ZOR";
            b.md5 = platform::CMd5::hexUpper(own.data(), own.size());
            b.priority[1] = 2;
            G c;
            c.code = "CCCC";
            // Neither code nor name order, so the start-up test can tell configuration order from
            // the later sort by name.
            games = {b, a, c};
        }
        writeBundle("ZORConfig", content::CCatalogWriter::config(games));
        // The order matters: the pack named for the country has index 0 and the general one index
        // 1, as the tests expect in m_packIndex.
        writeBundle("textures", content::CCatalogWriter::textures(
                                    {{"AAAA_FR_FR.ZOR", pack("Alpha")}, {"AAAA_FR.ZOR", pack("Other")}}));
        // The second language alone has a text 1, so getting "t1" shows that the French texts were
        // chosen.
        writeBundle("strings.bar", content::CCatalogWriter::stringsBar({{"t0"}, {"t0", "t1"}}));
    }

    //! Runs frames until the state is reached (or a frame limit).
    bool runUntil(ZOR& zor, ZORState state, int frames = 400)
    {
        // The state is checked before painting, so the function returns as soon as the state is
        // entered, with no frame yet painted in it. Tests that count frames afterwards rely on
        // this.
        for (int i = 0; i < frames; ++i)
        {
            if (zor.getState() == state)
                return true;
            zor.PaintZOR();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return zor.getState() == state;
    }
};

// PaintZOR() returning true means that the catalog is finished. The object still asks to be
// rendered before that frame.
TEST_F(ZORTest, WithoutTheInstallDateItClosesOnItsFirstFrame)
{
    writeZorData();
    ZOR zor(nullptr, nullptr, nullptr, 1);
    EXPECT_TRUE(zor.MustRender());
    EXPECT_TRUE(zor.PaintZOR());
}

TEST_F(ZORTest, OfflineStartUpReachesTheCoverFlowOnTheBundle)
{
    writeCatalog();
    ZOR zor(nullptr, nullptr, nullptr, 1);
    EXPECT_EQ(zor.getState(), ZOR_STATE_STARTING);
    // Start-up takes four frames: the state is still STARTING before each of them, and the fourth
    // moves it on to PROBING.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(zor.getState(), ZOR_STATE_STARTING) << i;
        EXPECT_FALSE(zor.PaintZOR());
    }
    EXPECT_EQ(zor.getState(), ZOR_STATE_PROBING);
    EXPECT_STREQ(ZOR::s_zorDataGame, "GV4I");
    EXPECT_STREQ(ZOR::s_zorDataVersion, "1.0.0");
    EXPECT_STREQ(ZOR::s_zorDataLang, "FR");
    EXPECT_STREQ(ZOR::s_zorDataLocale, "FR");
    // With no server to be found, the probe gives way to loading from the bundle instead of ending
    // the catalog.
    ASSERT_TRUE(runUntil(zor, ZOR_STATE_LOADING));
    // One frame shows the background, the next loads.
    zor.PaintZOR();
    EXPECT_EQ(zor.getState(), ZOR_STATE_LOADING);
    zor.PaintZOR();
    ASSERT_EQ(zor.getState(), ZOR_STATE_IDLE);
    ASSERT_EQ(zor.m_gameCount, 3);
    // Sorted by name: "" (CCCC, no pack), "Alpha", "Bravo".
    EXPECT_STREQ(zor.m_games[0]->m_code, "CCCC");
    const ZORGame& alpha = *zor.m_games[1];
    EXPECT_EQ(alpha.GetName(), "Alpha");
    // Index 0 is AAAA_FR_FR.ZOR: the pack for language and country is preferred to the one for the
    // language alone.
    EXPECT_EQ(alpha.m_packIndex, 0);
    EXPECT_TRUE(alpha.m_isAvailable);
    EXPECT_EQ(alpha.m_reviews, 12);
    EXPECT_EQ(alpha.m_rating, 8);
    EXPECT_EQ(alpha.GetPrice(), "1,99");
    EXPECT_TRUE(alpha.m_hideRating); // the bundle's fallback configuration hides ratings
    const ZORGame& bravo = *zor.m_games[2];
    EXPECT_EQ(bravo.GetName(), "Bravo");
    // -1 stands for a pack outside the textures index; BBBB came from its own file in Documents.
    EXPECT_EQ(bravo.m_packIndex, -1);
    EXPECT_TRUE(bravo.m_isUpdated);
    // CCCC stays in the game array without a pack, but counts as unavailable and is missing from
    // the lists checked next, which hold 2 games each.
    EXPECT_FALSE(zor.m_games[0]->m_isAvailable);
    EXPECT_EQ(zor.m_wnList.count, 2); // AAAA by the builder's default priorities, BBBB by its own
    EXPECT_EQ(zor.m_catalogList.count, 2);
    EXPECT_EQ(ZORcStr::GetString(1), "t1");
    EXPECT_TRUE(std::filesystem::exists(documents() / "first_run"));
    // In configuration order: the file is written before the name sort.
    EXPECT_EQ(readFile(documents() / "priceUpdate_FR_FR"), bytes("BBBB0AAAA0CCCC0"));
}

TEST_F(ZORTest, CountryNamedPackOnlyForThatCountry)
{
    writeCatalog();
    platform::SDeviceFacts facts;
    facts.country = "DE";
    // Set before the catalog is created, since start-up takes the country from these facts.
    ZORDevice::setFacts(facts);
    ZOR zor(nullptr, nullptr, nullptr, 1);
    ASSERT_TRUE(runUntil(zor, ZOR_STATE_IDLE));
    // Without the French country pack AAAA is called "Other", which sorts behind "Bravo" and so
    // moves it from place 1 to place 2.
    ASSERT_STREQ(zor.m_games[2]->m_code, "AAAA");
    EXPECT_EQ(zor.m_games[2]->GetName(), "Other");
    EXPECT_EQ(zor.m_games[2]->m_packIndex, 1);
}

TEST_F(ZORTest, CountryCodesThatAreNotTwoLettersBecomeXX)
{
    writeCatalog();
    for (const char* country : {"419", "FRA", "", "F"})
    {
        platform::SDeviceFacts facts;
        facts.country = country;
        ZORDevice::setFacts(facts);
        // Called directly, with no catalog object, since only the shared country field is of
        // interest.
        ZOR::InitZORData(0);
        EXPECT_STREQ(ZOR::s_zorDataLocale, "XX") << country;
    }
}

// The bundle lists three games and the cached file two, so a count of 2 proves which one was read.
// AAAA went from 1,99 to 2,99 and is marked as a new price; BBBB costs 5 in both files and is not.
TEST_F(ZORTest, CachedConfigurationWinsAndPricesCompareWithThePreviousOne)
{
    writeCatalog();
    G a;
    a.code = "AAAA";
    a.lists[5] = "FR:2,99;";
    G b;
    b.code = "BBBB";
    b.lists[5] = "FR:5;";
    b.lists[0] = "FR:1;";
    writeDocuments("ZORCFG_FR_FR", content::CCatalogWriter::config({a, b}));
    // The same record is used twice: the current file was written with 2,99 above, and this
    // changes it for the previous one.
    a.lists[5] = "FR:1,99;";
    writeDocuments("ZORCFG_FR_FR_old", content::CCatalogWriter::config({a, b}));
    // This file is what marks BBBB as a new package; AAAA has none and stays unmarked.
    writeDocuments("BBBB_FR_save", bytes("BBBB_FR_save"));
    ZOR zor(nullptr, nullptr, nullptr, 1);
    ASSERT_TRUE(runUntil(zor, ZOR_STATE_IDLE));
    ASSERT_EQ(zor.m_gameCount, 2);
    const ZORGame* games[2] = {zor.m_games[0], zor.m_games[1]};
    // Puts AAAA first whatever the sort by name made of the two.
    if (std::strcmp(games[0]->m_code, "AAAA") != 0)
        std::swap(games[0], games[1]);
    EXPECT_TRUE(games[0]->m_isNewPrice);
    EXPECT_FALSE(games[1]->m_isNewPrice);
    EXPECT_TRUE(games[0]->m_hideRating);  // lists 1 to 4 empty
    EXPECT_FALSE(games[1]->m_hideRating); // a cached configuration with a review list
    EXPECT_FALSE(games[0]->m_isNewPackage);
    EXPECT_TRUE(games[1]->m_isNewPackage);
}

// A cached configuration that cannot be used does not fall back to the three games of the bundle.
// The catalog still reaches its idle state, with empty lists.
TEST_F(ZORTest, BadConfigurationGivesNoGames)
{
    writeCatalog();
    writeDocuments("ZORCFG_FR_FR", bytes("v1.4.0\x65\0\0\0"));
    ZOR zor(nullptr, nullptr, nullptr, 1);
    ASSERT_TRUE(runUntil(zor, ZOR_STATE_IDLE));
    EXPECT_EQ(zor.m_gameCount, 0);
    EXPECT_EQ(zor.m_catalogList.count, 0);
}

TEST_F(ZORTest, FirstRunUnpacksDemoFilesOnce)
{
    writeCatalog();
    writeBundle("demodata", content::CCatalogWriter::demodata(1, {{"DEMO_icon.png", {1, 2}},
                                                                  {"DEMO_gametitle_EN.txt", bytes("Title")},
                                                                  {"DEMO_gamedescription_EN.txt", bytes("Desc")}}));
    ZOR zor(nullptr, nullptr, nullptr, 1);
    // Set by hand because no start-up frame runs here. It has to match the 1 given to demodata().
    ZOR::s_zorDataLangs = 1;
    zor.UnpackDemoFiles();
    EXPECT_EQ(readFile(documents() / "DEMO_gametitle_EN.txt"), bytes("Title"));
    EXPECT_EQ(readFile(documents() / "first_run"), bytes("peace"));
    std::filesystem::remove(documents() / "DEMO_icon.png");
    // The first_run file now exists, so this call unpacks nothing and the deleted icon stays away.
    zor.UnpackDemoFiles();
    EXPECT_FALSE(std::filesystem::exists(documents() / "DEMO_icon.png"));
}

// Each file has its bad entry, a name of 49 characters, a path leading upwards or an empty name,
// between two good ones. What came before it is kept and what follows is not written. The
// first_run file is still left, so the unpacking is not tried again.
TEST_F(ZORTest, BadDemoEntriesStopUnpacking)
{
    writeCatalog();
    const std::vector<std::vector<uint8_t>> files = {
        content::CCatalogWriter::demodata(1, {{"ok.png", {1}}, {std::string(49, 'n'), {1}}, {"late.txt", {1}}}),
        content::CCatalogWriter::demodata(1, {{"ok.png", {1}}, {"../up.txt", {1}}, {"late.txt", {1}}}),
        content::CCatalogWriter::demodata(1, {{"ok.png", {1}}, {"", {1}}, {"late.txt", {1}}}),
    };
    for (const auto& demodata : files)
    {
        writeBundle("demodata", demodata);
        // Both must go before each round: the marker would prevent unpacking, and an ok.png from
        // the round before would satisfy the check.
        std::filesystem::remove(documents() / "first_run");
        std::filesystem::remove(documents() / "ok.png");
        ZOR zor(nullptr, nullptr, nullptr, 1);
        ZOR::s_zorDataLangs = 1;
        zor.UnpackDemoFiles();
        EXPECT_TRUE(std::filesystem::exists(documents() / "ok.png"));
        EXPECT_FALSE(std::filesystem::exists(documents() / "late.txt"));
        EXPECT_FALSE(std::filesystem::exists(m_root / "up.txt"));
        EXPECT_TRUE(std::filesystem::exists(documents() / "first_run"));
    }
}

// Closing spreads over three calls of PaintZOR(), and just the third returns true. The owner has
// to keep painting until then.
TEST_F(ZORTest, ClosingCompletesOnTheSecondFrameAfterItsFirstStep)
{
    writeCatalog();
    ZOR zor(nullptr, nullptr, nullptr, 1);
    ASSERT_TRUE(runUntil(zor, ZOR_STATE_IDLE));
    zor.quit();
    EXPECT_FALSE(zor.PaintZOR()); // sub-step 0: the transfer ends, the black cover goes up
    EXPECT_FALSE(zor.PaintZOR());
    EXPECT_TRUE(zor.PaintZOR());
}

TEST_F(ZORTest, LinksOfflineFailAtOnceWithTheirTextAndAllowTheNext)
{
    writeCatalog();
    ZOR zor(nullptr, nullptr, nullptr, 1);
    ASSERT_TRUE(runUntil(zor, ZOR_STATE_IDLE));
    // openUrl() only begins the resolving and bars further links. The failure is reported by the
    // next frame, which also lifts the bar; otherwise no other link could be opened.
    zor.openUrl("http://redirect.invalid/redir/?x", false, 1);
    EXPECT_EQ(zor.getState(), ZOR_STATE_RESOLVING_LINK);
    EXPECT_FALSE(zor.m_urlAllowed);
    zor.PaintZOR();
    EXPECT_EQ(zor.getState(), ZOR_STATE_IDLE);
    ASSERT_EQ(zor.m_alerts.size(), 1u);
    EXPECT_EQ(zor.m_alerts[0], "t1");
    EXPECT_TRUE(zor.m_urlAllowed);
    EXPECT_TRUE(platform::CViewApplication::shared().openedUrls().empty());
}

// In this mode the address is shown as an alert and no resolving begins, so the state remains idle
// and links stay allowed without any frame in between.
TEST_F(ZORTest, LinkTestModeShowsTheLinkOnly)
{
    writeCatalog();
    ZOR zor(nullptr, nullptr, nullptr, 1);
    ASSERT_TRUE(runUntil(zor, ZOR_STATE_IDLE));
    zor.m_linkTestMode = true;
    zor.openUrl("http://redirect.invalid/redir/?y", true, 11);
    EXPECT_EQ(zor.getState(), ZOR_STATE_IDLE);
    ASSERT_EQ(zor.m_alerts.size(), 1u);
    EXPECT_EQ(zor.m_alerts[0], "http://redirect.invalid/redir/?y");
    EXPECT_TRUE(zor.m_urlAllowed);
}

TEST_F(ZORTest, DemoCodeXXXXHasNoDemo)
{
    writeCatalog();
    ZOR zor(nullptr, nullptr, nullptr, 1);
    ASSERT_TRUE(runUntil(zor, ZOR_STATE_IDLE));
    for (int i = 0; i < zor.m_gameCount; ++i)
    {
        // CCCC has no pack and is passed over; AAAA and BBBB are checked.
        if (!zor.m_games[i]->m_isAvailable)
            continue;
        EXPECT_EQ(zor.m_games[i]->m_demoState, 2);
        EXPECT_FALSE(zor.m_games[i]->hasDemo());
    }
}

// The stored priority is hidden, not erased: GetPriority() gives 0 while the game is unavailable,
// and the 3 is back when the flag is set again.
TEST_F(ZORTest, UnavailableGamesHaveNoPriority)
{
    ZORGame game;
    game.m_priority[0] = 3;
    game.m_isAvailable = false;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(game.GetPriority(i), 0);
    game.m_isAvailable = true;
    EXPECT_EQ(game.GetPriority(0), 3);
}

TEST_F(ZORTest, ScreenshotsOfAGameLoadOnce)
{
    writeCatalog();
    ZOR zor(nullptr, nullptr, nullptr, 1);
    ASSERT_TRUE(runUntil(zor, ZOR_STATE_IDLE));
    ZORGame& bravo = *zor.m_games[2];
    bravo.LoadScreenshots();
    EXPECT_EQ(bravo.GetScreenshot(), (std::vector<unsigned char>{3}));
    // With the file gone a second read could not deliver {3}, so the bytes found afterwards must
    // come from the first load.
    std::filesystem::remove(documents() / "BBBB.ZOR");
    bravo.LoadScreenshots(); // the second load reads nothing
    EXPECT_EQ(bravo.GetScreenshot(), (std::vector<unsigned char>{3}));
    bravo.ReleaseScreenshots();
    EXPECT_TRUE(bravo.GetScreenshot().empty());
}

TEST_F(ZORTest, TheSelectionsScreenshotsLoadOnTheWorkerAndClosingWaitsForIt)
{
    writeCatalog();
    ZOR zor(nullptr, nullptr, nullptr, 1);
    ASSERT_TRUE(runUntil(zor, ZOR_STATE_IDLE));
    ASSERT_GT(zor.m_bsList.count, 0);
    ZORGame& selected = *zor.m_bsList.games[zor.m_coverIndex[1]];
    // Frames have to run here because painting is what starts the load for the selected cover.
    for (int i = 0; i < 500 && zor.m_loadedScreenshotIndex != zor.m_coverIndex[1]; ++i)
    {
        zor.PaintZOR();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(zor.m_loadedScreenshotIndex, zor.m_coverIndex[1]);
    // The index can already match while the worker is still busy. The screenshot is read only
    // after the loading flag has dropped, and no more frames are needed for that.
    for (int i = 0; i < 500 && zor.m_screenshotsLoading; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(selected.GetScreenshot(), (std::vector<unsigned char>{3}));
    // A game that is no list's selection gets its screenshots released.
    ZORGame* other = nullptr;
    for (int i = 0; i < zor.m_gameCount; ++i)
        if (zor.m_games[i] != &selected && zor.m_games[i]->m_isAvailable)
            other = zor.m_games[i];
    ASSERT_NE(other, nullptr);
    other->LoadScreenshots();
    // Releases the screenshots of games that no list has selected; the selected one must keep its
    // own, since it is on show.
    zor.FreeScreenshots();
    EXPECT_TRUE(other->GetScreenshot().empty());
    EXPECT_FALSE(selected.GetScreenshot().empty());
    // Select the other cover and close at once while its load may still run.
    zor.m_coverIndex[1] = (zor.m_coverIndex[1] + 1) % zor.m_bsList.count;
    // One frame lets the catalog see the new selection before it is told to quit.
    zor.PaintZOR();
    zor.quit();
    int frames = 0;
    // Counts the frames that return false; the limit of 10 keeps a close that never completes from
    // hanging the test.
    while (!zor.PaintZOR() && frames < 10)
        ++frames;
    // Two false frames and then true, as when closing with no fresh selection: a load under way
    // adds no frames.
    EXPECT_EQ(frames, 2);
    EXPECT_FALSE(zor.m_screenshotsLoading);
}

} // namespace
