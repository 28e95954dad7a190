// The catalog against a loopback server: the raw HTTP exchange, saving what arrives, the downloader inside the
// catalog, the link resolver and the start-up report.
#include "catalog/ZORFiles.h"
#include "catalog/ZORHttpClient.h"
#include "catalog/ZORInfoSender.h"
#include "catalog/ZORLinkGrabber.h"
#include "catalog/ZORLinks.h"
#include "catalog/ZORSendInfo.h"
#include "catalog/ZORUpdater.h"
#include "platform/CMd5.h"
#include "platform/CUrlLoader.h"
#include "platform/CVirtualClock.h"

#include "tests/catalog/CatalogFixture.h"
#include "tests/CLoopbackServer.h"

namespace
{

using G = content::CCatalogWriter::SGame;

// Runs the real network code against a server on loopback addresses. Requests go to port 80, so
// the tests are skipped where the process may not open it.
class ZORNetworkTest : public CatalogFixture
{
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        // The server object is made before the port check because GTEST_SKIP only leaves this
        // function. The SetUp of ZORCatalogOnlineTest carries on after it and calls setPage on the
        // object.
        m_server = std::make_unique<CLoopbackServer>();
        if (!CLoopbackServer::privilegedPortsAllowed())
            GTEST_SKIP() << CLoopbackServer::kNeedsPort80;
        ASSERT_TRUE(m_server->startForTestHosts()) << "no loopback address took port 80";
        // The limit is static and shared by all tests, so the value found here is kept for
        // TearDown to put back after a test has changed it.
        m_savedIdle = ZORHttpClient::s_idleTimeoutMs;
        writeZorData();
        writeDateI();
        // Comes after the identity file is written, since the links take the game, version and
        // language from it. Language 1 is the second code, FR.
        ZOR::InitZORData(1);
    }
    void TearDown() override
    {
        ZORHttpClient::s_idleTimeoutMs = m_savedIdle;
        m_server.reset();
        CatalogFixture::TearDown();
    }
    static std::string text(const std::vector<unsigned char>& body) { return std::string(body.begin(), body.end()); }

    CLoopbackServer::SPage body(const std::string& content)
    {
        CLoopbackServer::SPage reply;
        reply.body = content;
        return reply;
    }

    std::unique_ptr<CLoopbackServer> m_server;
    int m_savedIdle = 0;
    // Atomic because the stall test sets it from another thread while fetch is waiting.
    std::atomic<bool> m_abort{false};
};

TEST_F(ZORNetworkTest, RequestBytesAndTheConfigurationLink)
{
    m_server->setPage("/getAdvertisedGames140.php", body("reply"));
    std::vector<unsigned char> received;
    const std::string url = ZORLinks::configUrl();
    EXPECT_EQ(url, "http://catalog.invalid/getAdvertisedGames140.php?lang=FR&reg=FR&game=GV4I&version=1.0.0"
                   "&d=iPad1,1&f=3.2&udid=0000000000000000000000000000000000000000&LITE=1");
    ASSERT_EQ(ZORHttpClient::fetch(url, m_abort, received), ZORHttpClient::OK);
    EXPECT_EQ(text(received), "reply");
    ASSERT_EQ(m_server->requests().size(), 1u);
    // The request line carries the whole URL, not just its path, and the Host header is fixed
    // whatever host the URL names. The comparison covers every byte, so a change in header order
    // or line ends shows up here.
    EXPECT_EQ(m_server->requests()[0], "GET " + url +
                                           " HTTP/1.0\r\nFrom: ZORClient!\r\nHost: www.invalid\r\n"
                                           "User-Agent: ZORClient\r\n\r\n");
}

TEST_F(ZORNetworkTest, AnyHostInTheUrlGoesToTheCatalogServer)
{
    m_server->setPage("/pack.ZOR", body("pack"));
    std::vector<unsigned char> received;
    // The host part is not used to choose the server: the page is found although the test server
    // was set up for other names. A pack link in a configuration therefore can't send the client
    // elsewhere.
    ASSERT_EQ(ZORHttpClient::fetch("http://elsewhere.example/pack.ZOR", m_abort, received), ZORHttpClient::OK);
    EXPECT_EQ(text(received), "pack");
}

TEST_F(ZORNetworkTest, BodiesUpToTheBufferAreKeptLargerRefused)
{
    m_server->setPage("/full", body(std::string(ZOR_BUFFER_SIZE, 'x')));
    m_server->setPage("/over", body(std::string(ZOR_BUFFER_SIZE + 1, 'x')));
    std::vector<unsigned char> received;
    ASSERT_EQ(ZORHttpClient::fetch("http://catalog.invalid/full", m_abort, received), ZORHttpClient::OK);
    EXPECT_EQ(received.size(), ZOR_BUFFER_SIZE);
    // The vector still holds the full body from the fetch before, so finding it empty shows that a
    // refused reply leaves no old data behind.
    EXPECT_EQ(ZORHttpClient::fetch("http://catalog.invalid/over", m_abort, received), ZORHttpClient::FAILED);
    EXPECT_TRUE(received.empty());
}

TEST_F(ZORNetworkTest, StallEndsByTimeLimitAndAbortEndsItSooner)
{
    CLoopbackServer::SPage stall = body("late");
    stall.stallMs = 3000;
    m_server->setPage("/stall", stall);
    // With a limit of 300 ms against a stall of 3000 ms, only the time limit can end this fetch.
    ZORHttpClient::s_idleTimeoutMs = 300;
    std::vector<unsigned char> received;
    EXPECT_EQ(ZORHttpClient::fetch("http://catalog.invalid/stall", m_abort, received), ZORHttpClient::FAILED);

    // Now the limit is far longer than the stall, so an early end can only come from the flag. It
    // is set after 200 ms and the fetch must return within a second, which means that fetch has to
    // look at the flag while it waits for data.
    ZORHttpClient::s_idleTimeoutMs = 20000;
    std::thread stopper(
        [this]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            m_abort = true;
        });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ZORHttpClient::fetch("http://catalog.invalid/stall", m_abort, received), ZORHttpClient::ABORTED);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // A thread object destroyed while still joinable ends the program, so it is joined before the
    // function returns.
    stopper.join();
}

TEST_F(ZORNetworkTest, RefusedConnectionsAreTriedSixTimes)
{
    setenv("GARVO4_TEST_SERVER", "127.0.0.254", 1); // nothing listens there
    std::vector<unsigned char> received;
    // The attempts are visible only in the log on standard output, so capturing has to start
    // before the fetch.
    testing::internal::CaptureStdout();
    EXPECT_EQ(ZORHttpClient::fetch("http://catalog.invalid/x", m_abort, received), ZORHttpClient::FAILED);
    const std::string out = testing::internal::GetCapturedStdout();
    // Five failures are logged by number. The sixth is not, and "Couldn't connect." stands in its
    // place.
    for (int n = 1; n <= 5; ++n)
        EXPECT_NE(out.find("Failed connection attempt n\xAA" + std::to_string(n) + "\n"), std::string::npos) << n;
    // The literal is split in two because a hex escape takes every hex digit that follows: written
    // together, the 6 would become part of the escape.
    EXPECT_EQ(out.find("attempt n\xAA"
                       "6"),
              std::string::npos);
    EXPECT_NE(out.find("Couldn't connect.\n"), std::string::npos);
}

TEST_F(ZORNetworkTest, ReservedNamesNeverReachTheNetworkWithoutTheTestServer)
{
    // An empty value, an address outside loopback and a text that is no address must all be turned
    // down. Both loaders are tried, because each makes its own connections.
    for (const char* value : {"", "10.0.0.1", "not an address"})
    {
        setenv("GARVO4_TEST_SERVER", value, 1);
        std::vector<unsigned char> received;
        EXPECT_EQ(ZORHttpClient::fetch("http://catalog.invalid/x", m_abort, received), ZORHttpClient::FAILED);
        EXPECT_FALSE(platform::CUrlLoader::load("http://redirect.invalid/x", 2).ok) << value;
    }
    // The server from SetUp is still listening, so an empty request list shows that neither loader
    // fell back to it.
    EXPECT_TRUE(m_server->requests().empty());
}

TEST_F(ZORNetworkTest, ConfigurationRepliesAreCheckedBeforeTheyAreSaved)
{
    const std::vector<uint8_t> first = content::CCatalogWriter::config({G()});
    // Two games instead of one make the bytes differ, so the current file and the "_old" copy can
    // be told apart.
    const std::vector<uint8_t> second = content::CCatalogWriter::config({G(), G()});
    ASSERT_TRUE(ZORUpdater::saveCfgFile("ZORCFG_FR_FR", first));
    ASSERT_TRUE(ZORUpdater::saveCfgFile("ZORCFG_FR_FR", second));
    EXPECT_EQ(readFile(documents() / "ZORCFG_FR_FR"), second);
    EXPECT_EQ(readFile(documents() / "ZORCFG_FR_FR_old"), first);
    // An empty reply, an error page and a configuration with another version mark are all refused.
    // The check has to come before the current file is moved to "_old": otherwise a bad reply
    // would push out the older copy even though nothing new was saved.
    for (const std::vector<uint8_t>& bad :
         {std::vector<uint8_t>(), bytes("<html>error</html>"), content::CCatalogWriter::config({G()}, "v1.3.0")})
    {
        EXPECT_FALSE(ZORUpdater::saveCfgFile("ZORCFG_FR_FR", bad));
        EXPECT_EQ(readFile(documents() / "ZORCFG_FR_FR"), second);
        EXPECT_EQ(readFile(documents() / "ZORCFG_FR_FR_old"), first);
    }
}

TEST_F(ZORNetworkTest, PacksMustMatchTheirSum)
{
    ZORGame game;
    std::strcpy(game.m_code, "CCCC");
    std::strcpy(game.m_fileName, "CCCC.ZOR");
    const std::vector<uint8_t> pack = bytes("whole pack");
    // The sum belongs to all ten bytes, so the eight bytes offered first can't match it and
    // neither file may appear.
    std::strcpy(game.m_md5, platform::CMd5::hexUpper(pack.data(), pack.size()).c_str());
    EXPECT_FALSE(ZORUpdater::saveDownloadedData(game, bytes("whole pa")));
    EXPECT_FALSE(std::filesystem::exists(documents() / "CCCC.ZOR"));
    EXPECT_FALSE(std::filesystem::exists(documents() / "CCCC_FR_save"));
    EXPECT_TRUE(ZORUpdater::saveDownloadedData(game, pack));
    EXPECT_EQ(readFile(documents() / "CCCC.ZOR"), pack);
    // The marker file is written only along with an accepted pack, and its content is simply its
    // own name.
    EXPECT_EQ(readFile(documents() / "CCCC_FR_save"), bytes("CCCC_FR_save"));
}

// Runs a whole ZOR against the server, frame by frame, from loading the configuration to the
// running cover flow.
class ZORCatalogOnlineTest : public ZORNetworkTest
{
protected:
    void SetUp() override
    {
        ZORNetworkTest::SetUp();
        m_server->setPage("/empty.txt", body(""));
    }
    // Paints until the state is reached or the frames run out. The state is checked before each
    // paint, so a state that already holds returns at once without painting. The pause leaves time
    // for transfers: 1500 frames of 2 ms wait at least three seconds.
    bool runUntil(ZOR& zor, ZORState state, int frames = 1500)
    {
        for (int i = 0; i < frames && zor.getState() != state; ++i)
        {
            zor.PaintZOR();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return zor.getState() == state;
    }
};

TEST_F(ZORCatalogOnlineTest, DownloadsTheConfigurationThenTheMissingPack)
{
    content::CCatalogWriter::SPack pack;
    pack.cover = {1};
    pack.icon = {2};
    pack.name = "Charlie";
    pack.screenshot = {3};
    const std::vector<uint8_t> packBytes = content::CCatalogWriter::pack(pack);
    G game;
    game.code = "CCCC";
    game.fileName = "CCCC.ZOR";
    game.url = "http://catalog.invalid/ZORPackages/CCCC.ZOR";
    // Computed from the same bytes that the server hands out, so the updater accepts the pack.
    game.md5 = platform::CMd5::hexUpper(packBytes.data(), packBytes.size());
    const std::vector<uint8_t> config = content::CCatalogWriter::config({game});
    m_server->setPage("/getAdvertisedGames140.php", body(std::string(config.begin(), config.end())));
    m_server->setPage("/ZORPackages/CCCC.ZOR", body(std::string(packBytes.begin(), packBytes.end())));

    ZOR zor(nullptr, nullptr, nullptr, 1);
    // The idle state needs only the configuration. The pack may still be on its way, which is why
    // a second loop follows.
    ASSERT_TRUE(runUntil(zor, ZOR_STATE_IDLE));
    ASSERT_EQ(zor.m_gameCount, 1);
    EXPECT_EQ(readFile(documents() / "ZORCFG_FR_FR"), config);
    // The pack arrives while the cover flow runs; the game is in a cover list, so the lists are rebuilt at once.
    for (int i = 0; i < 1500 && zor.m_games[0]->GetName().empty(); ++i)
    {
        zor.PaintZOR();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The test sets this name in the pack alone, so reading it here proves that the pack was
    // fetched, saved and loaded.
    EXPECT_EQ(zor.m_games[0]->GetName(), "Charlie");
    EXPECT_TRUE(zor.m_games[0]->m_isAvailable);
    EXPECT_EQ(zor.getState(), ZOR_STATE_IDLE);
    EXPECT_EQ(readFile(documents() / "CCCC.ZOR"), packBytes);
}

TEST_F(ZORCatalogOnlineTest, ACutPackIsNotSavedAndStopsTheDownloads)
{
    G game;
    game.code = "CCCC";
    game.fileName = "CCCC.ZOR";
    game.url = "http://catalog.invalid/ZORPackages/CCCC.ZOR";
    const std::string whole(1000, 'p');
    // The sum covers all 1000 bytes but the server stops after 600, so the pack can't pass as
    // complete.
    game.md5 = platform::CMd5::hexUpper(whole.data(), whole.size());
    const std::vector<uint8_t> config = content::CCatalogWriter::config({game});
    m_server->setPage("/getAdvertisedGames140.php", body(std::string(config.begin(), config.end())));
    CLoopbackServer::SPage cut = body(whole);
    cut.cutAfter = 600;
    m_server->setPage("/ZORPackages/CCCC.ZOR", cut);
    ZOR zor(nullptr, nullptr, nullptr, 1);
    ASSERT_TRUE(runUntil(zor, ZOR_STATE_IDLE));
    // The catalog is already idle and the failure shows only in the updater's own state, so the
    // loop watches that instead of using runUntil.
    for (int i = 0; i < 1500 && zor.updater()->getState() != ZORUpdater::FAILED; ++i)
    {
        zor.PaintZOR();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(zor.updater()->getState(), ZORUpdater::FAILED);
    EXPECT_FALSE(std::filesystem::exists(documents() / "CCCC.ZOR"));
    EXPECT_FALSE(zor.m_games[0]->m_isAvailable);
}

TEST_F(ZORCatalogOnlineTest, AConfigurationThatNeverComesGivesWayAfterSixteenSeconds)
{
    platform::CVirtualClock clock;
    // Installed before the ZOR is built, so that its start time and later times come from the same
    // clock. Sixteen seconds then pass without waiting.
    platform::setSystemClock(&clock);
    CLoopbackServer::SPage stall = body("late");
    stall.stallMs = 60000;
    m_server->setPage("/getAdvertisedGames140.php", stall);
    // The configuration in the bundle is what the catalog falls back on when the download takes
    // too long. It has no games, so no packs are fetched afterwards.
    writeBundle("ZORConfig", content::CCatalogWriter::config({}));
    {
        ZOR zor(nullptr, nullptr, nullptr, 1);
        ASSERT_TRUE(runUntil(zor, ZOR_STATE_DOWNLOADING_CONFIG));
        // 15.9 seconds are still within the limit, and 200 ms more make 16.1, just past it. One
        // paint after each step is needed for the catalog to notice.
        clock.advance(15900);
        zor.PaintZOR();
        EXPECT_EQ(zor.getState(), ZOR_STATE_DOWNLOADING_CONFIG);
        clock.advance(200);
        zor.PaintZOR();
        EXPECT_EQ(zor.getState(), ZOR_STATE_LOADING);
        ASSERT_TRUE(runUntil(zor, ZOR_STATE_IDLE));
        // Closing ends the transfer still waiting for its reply.
        zor.quit();
        // Measured with the real clock. The server would hold its reply back for 60 seconds, so
        // closing within one second is possible only if the transfer is broken off.
        const auto start = std::chrono::steady_clock::now();
        // PaintZOR returns true once closing is complete, so after quit() it must still be called
        // until then.
        while (!zor.PaintZOR())
        {
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
    // The clock is a local variable and has to be taken out before the function ends. The ZOR is
    // already destroyed at this point, having used one clock for its whole life.
    platform::setSystemClock(nullptr);
}

TEST_F(ZORNetworkTest, LinksResolveThroughRedirectsAndBadBodiesFail)
{
    CLoopbackServer::SPage hop;
    hop.status = 302;
    hop.location = "http://store.invalid/final";
    m_server->setPage("/redir/", hop);
    // The final link is the text of the last page, not the address that the redirect led to. A
    // length of 5 to 254 is accepted, with 4 and 255 as the nearest failures, and a space inside
    // makes the link invalid.
    const struct
    {
        std::string body;
        bool good;
    } cases[] = {{"abcd", false},
                 {"abcde", true},
                 {std::string(254, 'l'), true},
                 {std::string(255, 'l'), false},
                 {"http://store.invalid/a b", false}};
    for (const auto& c : cases)
    {
        m_server->setPage("/final", body(c.body));
        ZORLinkGrabber grabber;
        grabber.getRedirectLink("http://redirect.invalid/redir/?game=AAAA");
        // The link is resolved in the background, so the status is polled, for at least four
        // seconds before giving up.
        for (int i = 0; i < 2000 && grabber.currentStatus() == ZORLinkGrabber::RESOLVING; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(grabber.currentStatus(), c.good ? ZORLinkGrabber::RESOLVED : ZORLinkGrabber::FAILED) << c.body.size();
        if (c.good)
            EXPECT_EQ(grabber.getFinalLink(), c.body);
    }
}

TEST_F(ZORNetworkTest, RedirectChainsEndAfterTen)
{
    // Each page sends the loader on to the next number, up to hop11.
    for (int i = 0; i < 12; ++i)
    {
        CLoopbackServer::SPage hop;
        hop.status = 302;
        hop.location = "http://redirect.invalid/hop" + std::to_string(i + 1);
        m_server->setPage("/hop" + std::to_string(i), hop);
    }
    // Replaces the redirect at hop10 with a real page. Coming from hop0 that is exactly ten
    // redirects, the most that are followed.
    m_server->setPage("/hop10", body("http://store.invalid/ten"));
    EXPECT_TRUE(platform::CUrlLoader::load("http://redirect.invalid/hop0", 5).ok);
    // Puts a redirect back at hop10, which makes hop11 the eleventh step. The load must fail even
    // though a good page waits there.
    m_server->setPage("/hop10",
                  []
                  {
                      CLoopbackServer::SPage hop;
                      hop.status = 302;
                      hop.location = "http://redirect.invalid/hop11";
                      return hop;
                  }());
    m_server->setPage("/hop11", body("http://store.invalid/eleven"));
    EXPECT_FALSE(platform::CUrlLoader::load("http://redirect.invalid/hop0", 5).ok);
}

TEST_F(ZORCatalogOnlineTest, TwoQuickTapsOpenOneLinkAndTheCatalogComesBack)
{
    m_server->setPage("/redir/", body("http://store.invalid/app"));
    writeBundle("ZORConfig", content::CCatalogWriter::config({}));
    ZOR zor(nullptr, nullptr, nullptr, 1);
    ASSERT_TRUE(runUntil(zor, ZOR_STATE_IDLE));
    // The last argument goes into the link unescaped, so it can bring a further parameter with it:
    // the request ends with "&spec_cat=BS&ctg=INFO".
    const std::string link = ZORLinks::buyLink("AAAA", false, "BS&ctg=INFO");
    zor.openUrl(link, false, 11);
    // No frame is painted between the two calls, so the second comes while the first link is still
    // being handled and must be dropped.
    zor.openUrl(link, false, 11);
    // runUntil returns at once if the catalog is still idle, so this wait works only because
    // openUrl leaves that state itself.
    ASSERT_TRUE(runUntil(zor, ZOR_STATE_IDLE));
    ASSERT_EQ(platform::CViewApplication::shared().openedUrls().size(), 1u);
    EXPECT_EQ(platform::CViewApplication::shared().openedUrls()[0], "http://store.invalid/app");
    EXPECT_TRUE(zor.m_urlAllowed);
    // Counting on the server's side shows that the second tap did not even start a lookup, which
    // the list of opened links alone could not tell.
    size_t redirects = 0;
    for (const std::string& request : m_server->requests())
        if (request.find("GET /redir/?from=GV4I&op=IPHO&pp=1&game=AAAA&ver=1.0.0&lg=FR&country=FR&d=iPad1,1") == 0)
        {
            ++redirects;
            EXPECT_NE(request.find("&spec_cat=BS&ctg=INFO HTTP"), std::string::npos);
        }
    EXPECT_EQ(redirects, 1u);
    // A second link may open after the first was handed over.
    zor.openUrl(link, false, 11);
    ASSERT_TRUE(runUntil(zor, ZOR_STATE_IDLE));
    EXPECT_EQ(platform::CViewApplication::shared().openedUrls().size(), 2u);
}

TEST_F(ZORNetworkTest, StartUpReportAndTheInstallDate)
{
    m_server->setPage("/redir/iphoneloading.php", body("ok"));
    // SetUp has already written a date. It is removed so that the first report has to create one.
    std::filesystem::remove(documents() / "dateI");
    {
        // Each report sits in a block of its own. The checks below read the server's requests
        // without waiting, so sending must be over by the time info is destroyed.
        ZORSendInfo info;
        info.ZORSendGameInfo(1, "1.0 beta");
    }
    const std::vector<uint8_t> date = readFile(documents() / "dateI");
    // The length and the three marks fit a stamp such as 2000-01-31_12:34:56: the date fills ten
    // characters, the underscore is at 10 and the first colon at 13.
    ASSERT_EQ(date.size(), 19u);
    EXPECT_EQ(date[4], '-');
    EXPECT_EQ(date[10], '_');
    EXPECT_EQ(date[13], ':');
    {
        ZORSendInfo info;
        info.ZORSendGameInfo(6, "1.0.0");
    }
    // The second report must send the stored date and leave the file as it is, otherwise the
    // install date would move with every start.
    EXPECT_EQ(readFile(documents() / "dateI"), date);
    const std::vector<std::string> requests = m_server->requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string stamp(date.begin(), date.end());
    // The link is cut off before " HTTP/" so that its end is compared too. "ver" comes from the
    // identity file and "g_ver" from the argument, whose space is dropped: in a request line it
    // would end the link too early.
    EXPECT_EQ(requests[0].substr(0, requests[0].find(" HTTP/")),
              "GET /redir/iphoneloading.php?game=GV4I&country=FR&lg=FR&ver=1.0.0&d=iPad1,1&f=3.2"
              "&udid=0000000000000000000000000000000000000000&date_r=" +
                  stamp + "&g_ver=1.0beta");
    // Japanese is the seventh code of the game's own languages: this "zordata" lists six.
    EXPECT_NE(requests[1].find("&lg=&ver=1.0.0"), std::string::npos);
    EXPECT_NE(requests[1].find("&date_r=" + stamp + "&"), std::string::npos);
}

TEST_F(ZORNetworkTest, InfoSenderFetchesItsLinkOnce)
{
    m_server->setPage("/redir/iphoneloading.php", body("ok"));
    const ZORInfoSender sender(std::string(ZORLinks::kRedirectServer) + "/redir/iphoneloading.php?game=GV4I");
    sender.sendInfo();
    // The requests are read straight after the call, so sendInfo may not return before its request
    // has reached the server.
    ASSERT_EQ(m_server->requests().size(), 1u);
    EXPECT_EQ(m_server->requests()[0].find("GET /redir/iphoneloading.php?game=GV4I HTTP/"), 0u);
}

TEST_F(ZORNetworkTest, ReportWithoutIdentityFileStillWritesTheDate)
{
    // SetUp has already loaded the identity data, so the empty game, language and version in the
    // request show that the report does not rely on those loaded values. The country does not
    // depend on the file and is still sent.
    std::filesystem::remove(bundle() / "zordata");
    std::filesystem::remove(documents() / "dateI");
    m_server->setPage("/redir/iphoneloading.php", body("ok"));
    {
        ZORSendInfo info;
        info.ZORSendGameInfo(0, "1.0.0");
    }
    EXPECT_TRUE(std::filesystem::exists(documents() / "dateI"));
    ASSERT_EQ(m_server->requests().size(), 1u);
    EXPECT_NE(m_server->requests()[0].find("?game=&country=FR&lg=&ver=&d="), std::string::npos);
}

} // namespace

namespace
{

TEST(ZORManifestTest, TheSumMustStandThreeCharactersAfterTheLanguage)
{
    // The sum is looked for three characters after the start of the language code, which leaves
    // room for two letters and one separator. The number must end there, at a semicolon or at the
    // end of the text, so 15320 does not confirm 153. An empty manifest confirms nothing, not even
    // a sum of 0.
    const struct
    {
        std::string manifest;
        long long sum;
        bool ok;
    } cases[] = {
        {"EN:153;FR:200;", 153, true}, {"FR:200;EN:153;", 153, true},
        {"EN:15320;", 153, false},  // a longer number that starts with the sum
        {"EN:999;153", 153, false}, // the sum elsewhere
        {"FR:153;", 153, false},    // no EN
        {"EN=>153;", 153, false},   // not three characters after
        {"EN:153", 153, true},         {"", 0, false},
    };
    std::strcpy(ZOR::s_zorDataLang, "EN");
    for (const auto& c : cases)
        EXPECT_EQ(ZORUpdater::manifestConfirms(c.manifest, "EN", c.sum), c.ok) << c.manifest;
    // The array is static, so it is cleared again for the tests that run after this one.
    std::memset(ZOR::s_zorDataLang, 0, sizeof(ZOR::s_zorDataLang));
}

TEST_F(ZORCatalogOnlineTest, DemoFilesArriveWhenTheManifestConfirmsThem)
{
    // The sum is the size of the three demo files together, 5 + 5 + 7 = 17 bytes, and is looked up
    // under the language in use, FR. 170 begins with the right sum and 1 is only the start of it,
    // so neither will do.
    const struct
    {
        std::string manifest;
        bool saved;
    } cases[] = {{"EN:10;FR:17;", true}, {"FR:170;", false}, {"FR:1;", false}};
    for (const auto& c : cases)
    {
        // Takes away the icon saved by an earlier case, which would otherwise make a refused one
        // look saved.
        std::filesystem::remove(documents() / "DEMO_icon.png");
        G game;
        game.code = "AAAA";
        game.demoCode = "DEMO";
        const std::vector<uint8_t> config = content::CCatalogWriter::config({game});
        m_server->setPage("/getAdvertisedGames140.php", body(std::string(config.begin(), config.end())));
        content::CCatalogWriter::SPack pack;
        pack.name = "Alpha";
        // The pack of the game itself comes from the bundle, which leaves only the demo files to
        // fetch.
        writeBundle("textures", content::CCatalogWriter::textures({{"AAAA_FR.ZOR", pack}}));
        m_server->setPage("/ZORPackages/DEMO_icon.png", body("icon!"));                       // 5 bytes
        m_server->setPage("/ZORPackages/DEMO_gametitle_FR.txt", body("Titre"));               // 5 bytes
        // The sum counts the bytes as sent. The bad byte grows to three when the text is converted
        // for display, which would give 9 instead of 7.
        m_server->setPage("/ZORPackages/DEMO_gamedescription_FR.txt", body("Texte\xFF\x21")); // 7 bytes
        m_server->setPage("/ZORPackages/DEMO.fsz", body(c.manifest));
        ZOR zor(nullptr, nullptr, nullptr, 1);
        ASSERT_TRUE(runUntil(zor, ZOR_STATE_IDLE));
        ZORGame& alpha = *zor.m_games[0];
        // A refused demo never reaches state 1, so those cases leave through the break below. It
        // waits for more than 50 frames, so that a state of 3 seen in the first frames, with no
        // download running, is not taken for the result.
        for (int i = 0; i < 1500 && (alpha.m_demoState != 1 || zor.m_demoDownloading); ++i)
        {
            zor.PaintZOR();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (!c.saved && alpha.m_demoState == 3 && !zor.m_demoDownloading && i > 50)
                break;
        }
        EXPECT_EQ(std::filesystem::exists(documents() / "DEMO_icon.png"), c.saved) << c.manifest;
        if (c.saved)
        {
            EXPECT_EQ(alpha.m_demoState, 1);
            EXPECT_EQ(alpha.m_demoName, "Titre");
            EXPECT_EQ(alpha.m_demoDescription, "Texte\xEF\xBF\xBD!");
            EXPECT_EQ(readFile(documents() / "DEMO_gametitle_FR.txt"), bytes("Titre"));
        }
        else
            EXPECT_EQ(alpha.m_demoState, 3) << c.manifest;
    }
}

} // namespace
