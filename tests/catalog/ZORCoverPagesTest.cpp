// The cover pages and their overlay, and the top-deals page offline, through the view tree.
#include "catalog/ZORLinks.h"
#include "platform/CVirtualClock.h"

#include "tests/catalog/PagesFixture.h"

namespace
{
using namespace platform;

class ZORCoverPagesTest : public PagesFixture
{
protected:
    void TearDown() override
    {
        PagesFixture::TearDown();
        setSystemClock(nullptr);
    }

    //! Moves the virtual clock and fires the timers due.
    void advance(uint32_t ms)
    {
        m_clock.advance(ms);
        CTimer::fireDue(m_clock.nowMs());
    }

    WhatsNewViewController& bs() { return *m_zor->m_bsView; }

    CVirtualClock m_clock;
};

} // namespace

TEST_F(ZORCoverPagesTest, ScreenshotsFadeInHoldAndFadeOutEveryFourSecondsThroughTheThreeSlots)
{
    setSystemClock(&m_clock);
    start();
    ASSERT_TRUE(coverGame(bs()));
    EXPECT_EQ(bs().currentGame(), m_zor->m_bsList.games[0]);
    EXPECT_FALSE(bs().isLoading());
    struct SStep
    {
        uint32_t advanceMs;
        int slot;
        float alpha;
    };
    const SStep steps[] = {{500, 0, 0.5f}, {1500, 0, 1}, {1500, 0, 0.5f}, {600, 1, 0},
                           {1000, 1, 1},   {3100, 2, 0}, {4050, 0, 0}};
    for (const SStep& s : steps)
    {
        advance(s.advanceMs);
        EXPECT_EQ(bs().currentScreenshot(), s.slot);
        EXPECT_NEAR(bs().screenshotImageView()->alpha(), s.alpha, 0.06f) << "after " << s.advanceMs;
        // A landscape screenshot shows in the landscape view and frame.
        EXPECT_FALSE(bs().screenshotImageView()->hidden());
        EXPECT_FALSE(bs().screenshotFrame()->hidden());
        EXPECT_TRUE(bs().screenshotImageViewP()->hidden());
        EXPECT_TRUE(bs().screenshotFrameP()->hidden());
    }
    EXPECT_NE(bs().screenshotImageView()->image(), nullptr);
    // While loading both views are opaque and empty.
    bs().grayScreen();
    advance(50);
    EXPECT_TRUE(bs().isLoading());
    EXPECT_FLOAT_EQ(bs().screenshotImageView()->alpha(), 1);
    EXPECT_FLOAT_EQ(bs().screenshotImageViewP()->alpha(), 1);
    EXPECT_EQ(bs().screenshotImageView()->image(), nullptr);
    EXPECT_EQ(bs().screenshotImageViewP()->image(), nullptr);
    // Buy and video do nothing meanwhile.
    m_zor->m_linkTestMode = true;
    bs().openBuyLink(*bs().buyButton());
    EXPECT_TRUE(m_zor->m_alerts.empty());
}

TEST_F(ZORCoverPagesTest, APortraitScreenshotShowsInThePortraitFrameAndTheRankFollowsTheSelection)
{
    start();
    ASSERT_TRUE(coverGame(bs()));
    EXPECT_FALSE(bs().rankLabel()->hidden());
    EXPECT_EQ(bs().rankLabel()->text(), "1");
    m_zor->m_coverIndex[1] = 2; // the third game: a 200 x 300 screenshot
    for (int i = 0; i < 1000 && bs().currentGame() != m_zor->m_bsList.games[2]; ++i)
    {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(bs().currentGame(), m_zor->m_bsList.games[2]);
    bs().changeScreen();
    EXPECT_FALSE(bs().screenshotImageViewP()->hidden());
    EXPECT_FALSE(bs().screenshotFrameP()->hidden());
    EXPECT_TRUE(bs().screenshotImageView()->hidden());
    EXPECT_TRUE(bs().screenshotFrame()->hidden());
    EXPECT_EQ(bs().rankLabel()->text(), "3");
    EXPECT_EQ(bs().gameTitle()->text(), "Game CCCC");
    EXPECT_EQ(bs().headerTitle()->text(), "T10");
    EXPECT_EQ(bs().priceLabel()->text(), "3,99");
}

TEST_F(ZORCoverPagesTest, TheBestSellerPagesLinksCarryItsCategory)
{
    setSystemClock(&m_clock);
    start();
    ASSERT_TRUE(coverGame(bs()));
    m_zor->m_linkTestMode = true;
    tap(*bs().buyButton());
    ASSERT_EQ(m_zor->m_alerts.size(), 1u);
    EXPECT_EQ(m_zor->m_alerts[0], ZORLinks::buyLink("AAAA", false, "BS"));
    CViewWindow::shared().frontAlert()->dismiss();
    tap(*bs().videoButton());
    EXPECT_EQ(m_zor->m_alerts.back(), ZORLinks::buyLink("AAAA", true, "BS"));
    CViewWindow::shared().frontAlert()->dismiss();
    // A screenshot tap (once it has faded in) opens the information page on this page's stack, with the page's
    // from-code.
    advance(1000);
    tap(*bs().screenshotImageView());
    EXPECT_EQ(bs().topViewController(), &info());
    EXPECT_EQ(info().currentFrom(), "BS&ctg=INFO");
    EXPECT_FALSE(m_zor->MustRender());
    tap(*info().buyButton());
    EXPECT_EQ(m_zor->m_alerts.back(), ZORLinks::buyLink("AAAA", false, "BS&ctg=INFO"));
    CViewWindow::shared().frontAlert()->dismiss();
    // Showing the tab again while the information page is open returns to the cover flow.
    selectTab(1);
    EXPECT_EQ(m_zor->m_tabIndex, 1);
    selectTab(0);
    EXPECT_EQ(m_zor->m_tabIndex, 0);
    EXPECT_EQ(bs().topViewController(), bs().subPage());
    EXPECT_TRUE(m_zor->MustRender());
}

TEST_F(ZORCoverPagesTest, OtherPagesStopTheCatalogUntilACoverPageShowsAgain)
{
    start();
    selectTab(3);
    EXPECT_FALSE(m_zor->MustRender());
    m_zor->m_coverIndex[1] = 1;
    const int loaded = m_zor->m_loadedScreenshotIndex;
    for (int i = 0; i < 50; ++i)
        frame();
    EXPECT_EQ(m_zor->m_loadedScreenshotIndex, loaded); // no step ran
    selectTab(0);
    EXPECT_TRUE(m_zor->MustRender());
}

TEST_F(ZORCoverPagesTest, TheOverlaysQuitButtonClosesTheCatalogAndTheGLViewGoesBack)
{
    start();
    ASSERT_NE(bs().backButton(), nullptr);
    EXPECT_TRUE(bs().backButton()->enabled());
    EXPECT_FLOAT_EQ(bs().backButton()->alpha(), 1);
    CView* gl = m_zor->GetView();
    EXPECT_EQ(gl->superview(), bs().subPage()->view().get());
    // While another tab is being selected the quit button does nothing.
    bs().setChangingView(true);
    tap(*bs().backButton());
    EXPECT_EQ(m_zor->getState(), ZOR_STATE_IDLE);
    bs().setChangingView(false);
    tap(*bs().backButton());
    EXPECT_EQ(m_zor->getState(), ZOR_STATE_CLOSING);
    EXPECT_FALSE(bs().backButton()->enabled());
    int frames = 0;
    while (!m_zor->PaintZOR())
        ++frames;
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(CTimer::activeCount(), 0); // the pages' timers were stopped
    const std::shared_ptr<CView> keep = gl->shared_from_this();
    m_zor.reset();
    EXPECT_EQ(keep->superview(), nullptr);
    EXPECT_FLOAT_EQ(keep->frame().width, 768);
    EXPECT_FALSE(CViewWindow::shared().holdsViews());
}

TEST_F(ZORCoverPagesTest, OfflineTheTopDealsPageSaysSoOnceAndNeverLoads)
{
    start();
    ReviewWriteViewController& deals = *m_zor->m_feedbackView;
    selectTab(2);
    EXPECT_EQ(m_zor->m_tabIndex, 3);
    ASSERT_NE(CViewWindow::shared().frontAlert(), nullptr);
    EXPECT_EQ(CViewWindow::shared().frontAlert()->message(), "T12");
    EXPECT_EQ(ReviewWriteViewController::first_time_launch_browser, 1);
    EXPECT_FALSE(deals.webView()->isLoading());
    EXPECT_TRUE(deals.webView()->hidden());
    tap(CViewWindow::shared().frontAlert()->button());
    selectTab(0);
    EXPECT_EQ(ReviewWriteViewController::first_time_launch_browser, 0);
    selectTab(2);
    EXPECT_EQ(CViewWindow::shared().frontAlert(), nullptr); // no second probe
    EXPECT_FALSE(deals.webView()->isLoading());
    // The page selects the catalog's paid tab and marks the cover-0 page as changing.
    EXPECT_TRUE(table().leftSelected());
    EXPECT_TRUE(m_zor->m_wnView->changingView());
}
