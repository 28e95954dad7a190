// The pages against the loopback server: a store link resolved from the game page, the top-deals page.
#include "platform/CVirtualClock.h"

#include "tests/CLoopbackServer.h"
#include "tests/catalog/PagesFixture.h"

namespace
{
using namespace platform;

// Adds a loopback web server to the pages fixture, so the catalog's requests to the test hosts are
// answered locally. A test registers its pages, calls start(), drives the screens with taps and
// tab changes, and runs frames through until() until a transfer shows its effect. requestsFor()
// then tells what the server was asked.
class ZORPagesOnlineTest : public PagesFixture
{
protected:
    void SetUp() override
    {
        PagesFixture::SetUp();
        m_server = std::make_unique<CLoopbackServer>();
        // The skip leaves SetUp() before the server starts. GoogleTest still calls TearDown()
        // after it, which therefore has to cope with a server that was created but never started.
        if (!CLoopbackServer::privilegedPortsAllowed())
            GTEST_SKIP() << CLoopbackServer::kNeedsPort80;
        ASSERT_TRUE(m_server->startForTestHosts()) << "no loopback address took port 80";
        m_server->setPage("/empty.txt", reply(""));
        m_server->setPage("/", reply("probe"));
    }
    void TearDown() override
    {
        // The base fixture goes down while the server object still exists; the server follows.
        PagesFixture::TearDown();
        m_server.reset();
        // Drops a virtual clock that a test has installed, so the next test does not run on it.
        setSystemClock(nullptr);
    }
    static CLoopbackServer::SPage reply(const std::string& body, int stallMs = 0)
    {
        CLoopbackServer::SPage r;
        r.body = body;
        r.stallMs = stallMs;
        return r;
    }
    // Matches by prefix, so the method belongs in the argument: "GET /redir/?" counts link
    // requests but not "GET /redir/topdeals/index.php". A request shorter than the prefix compares
    // unequal and is not counted.
    size_t requestsFor(const std::string& start) const
    {
        size_t n = 0;
        for (const std::string& request : m_server->requests())
            n += request.compare(0, start.size(), start) == 0 ? 1 : 0;
        return n;
    }
    //! Frames until done() holds (a few seconds at most).
    template <class F> bool until(F done)
    {
        // done() is asked before each frame, so a condition that already holds costs no frame. The
        // sleep gives the transfer real time to proceed; 2500 rounds of 2 ms make at least 5
        // seconds before giving up.
        for (int i = 0; i < 2500 && !done(); ++i)
        {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more because the last frame may have been the one that fulfilled it.
        return done();
    }

    std::unique_ptr<CLoopbackServer> m_server;
};

// The tests depend on this content: the sentence about two games, the count of two links and the
// title "Sky Orchard" are all looked up later. The second link has no host of its own.
const char* const kTopDeals = "<html><body><h1>Deals of the week</h1><p>Two games at half price.</p>"
                              "<a href=\"http://store.invalid/app/sky\">Sky Orchard</a>"
                              "<a href=\"/redir/topdeals/more.php\">More deals</a></body></html>";

} // namespace

TEST_F(ZORPagesOnlineTest, BuyOnTheGamePageOfTheBestSellerCoverOpensTheStoreLinkTheServerGives)
{
    // The body of the reply is itself the store address; the same text is expected below as the
    // opened URL.
    m_server->setPage("/redir/", reply("http://store.invalid/app/aaaa"));
    start();
    WhatsNewViewController& bs = *m_zor->m_bsView;
    ASSERT_TRUE(coverGame(bs));
    // Puts the information page on top of the best-seller flow's own stack, which is why the back
    // button later returns to bs.subPage().
    bs.openGameInformation(); // what tapping the front cover or its screenshot does
    ASSERT_EQ(bs.topViewController(), &info());
    tap(*info().buyButton());
    EXPECT_EQ(m_zor->getState(), ZOR_STATE_RESOLVING_LINK);
    ASSERT_NE(info().activity(), nullptr);
    EXPECT_TRUE(info().activity()->isAnimating());
    // The pages are not drawn over a cover flow now, but the catalog still steps: the link resolves.
    ASSERT_TRUE(until([this] { return m_zor->getState() == ZOR_STATE_IDLE; }));
    ASSERT_EQ(CViewApplication::shared().openedUrls().size(), 1u);
    EXPECT_EQ(CViewApplication::shared().openedUrls()[0], "http://store.invalid/app/aaaa");
    EXPECT_FALSE(info().activity()->isAnimating());
    EXPECT_TRUE(CViewWindow::shared().userInteractionEnabled());
    EXPECT_EQ(CViewWindow::shared().frontAlert(), nullptr);
    // The question mark ends the prefix, so just the link request is counted. More than one would
    // mean that the tap was sent twice.
    ASSERT_EQ(requestsFor("GET /redir/?"), 1u);
    for (const std::string& request : m_server->requests())
        if (request.rfind("GET /redir/?", 0) == 0)
        {
            EXPECT_NE(request.find("game=AAAA"), std::string::npos) << request;
            // Including " HTTP" pins the end of the query: ctg=INFO has to be the last parameter,
            // with nothing appended.
            EXPECT_NE(request.find("&spec_cat=BS&ctg=INFO HTTP"), std::string::npos) << request;
        }
    // Back to the cover flow, and quit from it.
    tap(*info().backButton());
    EXPECT_EQ(bs.topViewController(), bs.subPage());
    tap(*bs.backButton());
    EXPECT_EQ(m_zor->getState(), ZOR_STATE_CLOSING);
}

// The web view stays hidden while its page loads, with the activity indicator and the timeout
// timer running. Its becoming visible is the sign that the load is over, and both must have
// stopped by then.
TEST_F(ZORPagesOnlineTest, TheTopDealsPageLoadsOnceAndItsStoreLinksOpenTheStore)
{
    m_server->setPage("/redir/topdeals/index.php", reply(kTopDeals));
    m_server->setPage("/redir/topdeals/more.php", reply("<p>More</p>"));
    start();
    ReviewWriteViewController& deals = *m_zor->m_feedbackView;
    selectTab(2);
    EXPECT_EQ(CViewWindow::shared().frontAlert(), nullptr);
    ASSERT_TRUE(deals.webView()->isLoading());
    ASSERT_NE(deals.activityIndicator(), nullptr);
    EXPECT_TRUE(deals.activityIndicator()->isAnimating());
    EXPECT_TRUE(deals.timerRunning());
    ASSERT_TRUE(until([&deals] { return !deals.webView()->hidden(); }));
    EXPECT_FALSE(deals.activityIndicator()->isAnimating());
    EXPECT_FALSE(deals.timerRunning());
    EXPECT_NE(deals.webView()->text().find("Two games at half price."), std::string::npos);
    ASSERT_EQ(deals.webView()->links().size(), 2u);
    // The address carries the game, version, language, country and device. It is compared as a
    // prefix, so a difference in any value or in their order brings the count to 0.
    EXPECT_EQ(requestsFor("GET /redir/topdeals/index.php?from=GV4I&ver=1.0.0&lg=FR&country=FR&d=iPad1,1"), 1u);
    // Shown a second time: no second load.
    selectTab(0);
    // The prefix checked below has no query, so a reload with other parameters would be counted as
    // well.
    selectTab(2);
    EXPECT_FALSE(deals.webView()->isLoading());
    EXPECT_EQ(requestsFor("GET /redir/topdeals/index.php"), 1u);
    // A tapped store link opens the store and loads in the page too.
    CButton* storeLink = nullptr;
    // The web view presents its links as buttons among its subviews, so the link is found by its
    // title. The cast passes over subviews of other types.
    for (const auto& view : deals.webView()->subviews())
        if (auto* button = dynamic_cast<CButton*>(view.get()); button && button->titleLabel().text() == "Sky Orchard")
            storeLink = button;
    ASSERT_NE(storeLink, nullptr);
    tap(*storeLink);
    ASSERT_EQ(CViewApplication::shared().openedUrls().size(), 1u);
    EXPECT_EQ(CViewApplication::shared().openedUrls()[0], "http://store.invalid/app/sky");
    // No page is registered for /app/sky. It is enough that the request arrives and that the load
    // then ends, whatever the answer.
    EXPECT_TRUE(until([this] { return requestsFor("GET /app/sky") == 1; }));
    EXPECT_TRUE(until([&deals] { return !deals.webView()->isLoading(); }));
}

// Two times are at work: the page's ten-second limit follows the virtual clock, while the server
// holds its reply back for 300 real milliseconds. The limit can thus expire in one step with the
// reply still outstanding.
TEST_F(ZORPagesOnlineTest, ATopDealsPageSlowerThanTenSecondsSaysSoButStillShowsWhenItArrives)
{
    m_server->setPage("/redir/topdeals/index.php", reply(kTopDeals, 300));
    CVirtualClock clock;
    // Set before start(), so the timer begins on the same clock that is advanced below.
    setSystemClock(&clock);
    start();
    ReviewWriteViewController& deals = *m_zor->m_feedbackView;
    selectTab(2);
    ASSERT_TRUE(deals.timerRunning());
    // Exactly 10000 ms is enough: the next frame raises the alert and stops the timer. The
    // transfer is not cancelled, which is why the page can still appear at the end.
    clock.advance(10000);
    frame();
    ASSERT_NE(CViewWindow::shared().frontAlert(), nullptr);
    EXPECT_EQ(CViewWindow::shared().frontAlert()->message(), "T12");
    EXPECT_FALSE(deals.timerRunning());
    EXPECT_TRUE(deals.webView()->hidden());
    EXPECT_TRUE(until([&deals] { return !deals.webView()->hidden(); }));
}

// The server would hold the reply for 5 seconds, but closing has to finish within 1. A close that
// waited for the reply would exceed the bound.
TEST_F(ZORPagesOnlineTest, ClosingWhileTheTopDealsPageLoadsEndsItsTransfer)
{
    m_server->setPage("/redir/topdeals/index.php", reply(kTopDeals, 5000));
    start();
    ReviewWriteViewController& deals = *m_zor->m_feedbackView;
    selectTab(2);
    ASSERT_TRUE(deals.webView()->isLoading());
    tap(*deals.backButton());
    EXPECT_EQ(m_zor->getState(), ZOR_STATE_CLOSING);
    EXPECT_FALSE(deals.timerRunning());
    const auto start = std::chrono::steady_clock::now();
    // PaintZOR() returns true once closing is complete. The loop does not sleep, so the measured
    // time is the catalog's own.
    while (!m_zor->PaintZOR())
    {
    }
    // Destroyed inside the measured span, so a destructor that waits for the transfer would fail
    // the test too. It also has to clear the global instance pointer.
    m_zor.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(ZOR::s_zorInstance, nullptr);
}
