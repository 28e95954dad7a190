/*
 * Builds one cover page around the shared GL view and runs the overlay of the current game on it.
 * Every page creates its own overlay widgets, but the page for cover 1 alone puts the full set
 * into the shared view, and they travel with it when another page takes it over. ZOR drives the
 * content: grayScreen() before a screenshot load, setGame() once it is done, and then a timer
 * calls changeScreen() to fade and advance the pictures. m_isLoading stops the fading and the link
 * buttons between those two calls. killTimer() must run while the page still exists, because the
 * timer and button actions hold a raw page pointer.
 */
#include "catalog/WhatsNewViewController.h"

#include "catalog/CatalogViewController.h"
#include "catalog/ZOR.h"
#include "catalog/ZORLog.h"
#include "catalog/ZORPages.h"
#include "catalog/ZORTexture.h"
#include "catalog/ZORcStr.h"
#include "platform/IClock.h"

#include <unistd.h>

#include <cstdio>

using namespace platform;

// The first page built fills this in and later pages leave it alone; by then the view already has
// the full-screen frame and reading it would lose the host's one.
SRect WhatsNewViewController::originalGlRect{-1, -1, -1, -1};

namespace
{
// Seconds as a double, so that differences compare directly with the 3 and 4 second limits of
// changeScreen().
double now()
{
    return static_cast<double>(getSystemClock().nowMs()) / 1000.0;
}

// Text ids for ZORcStr::GetString: page names the navigation page itself, sub its root sub page.
struct STitles
{
    int page, sub;
};
} // namespace

// Each constructor takes glView away from its present parent, so of several pages the one built
// last holds it until viewWillAppear() moves it again. The string tables and the static ZOR
// pictures must be loaded before, since titles, icons and button images are fetched here.
WhatsNewViewController::WhatsNewViewController(const std::shared_ptr<CView>& glView, int coverIndex, int viewId)
    : m_coverIndex(coverIndex), m_originalGlView(glView), m_type(viewId)
{
    setNavigationBarHidden(true);
    m_subVC = std::make_shared<CViewController>();
    glView->removeFromSuperview();
    static const STitles kTitles[3] = {{3, 3}, {0, 9}, {1, 1}};
    // The index is clamped to the table, so -1 uses entry 0 and 7 uses entry 2.
    const STitles& titles = kTitles[std::min(std::max(coverIndex, 0), 2)];
    setTitle(ZORcStr::GetString(titles.page));
    m_subVC->setTitle(ZORcStr::GetString(titles.sub));
    tabBarItem().image = coverIndex == 0 ? ZOR::m_wnTabIcon : coverIndex == 1 ? ZOR::m_bsTabIcon : ZOR::m_fyTabIcon;
    // Cover 0 gets no back button, so m_backButton stays null there and code shared by the pages
    // has to test it.
    if (coverIndex == 1 || coverIndex == 2)
    {
        m_backButton = std::make_shared<CButton>(SRect{10, 20, 66, 64});
        m_backButton->setImage(ZOR::m_backButtonImage);
        // The button stays dead and transparent until ZOR first becomes idle and calls
        // enableBackButton(); quitting during start-up is not offered.
        m_backButton->setEnabled(false);
        m_backButton->setAlpha(0);
        m_backButton->setAction([this](CButton& b) { quitZOR(b); });
    }
    auto sub = std::make_shared<CView>(SRect{0, 0, 768, 1024});
    m_subVC->setView(sub);
    sub->addSubview(glView);
    if (originalGlRect.width == -1)
        originalGlRect = glView->frame();
    glView->setFrame({0, 0, 768, 1024});

    using ZORPages::kClear;
    m_headerView = std::make_shared<CImageView>(SRect{0, 14.4f, 768, 103.2f}, ZOR::m_header);
    m_headerView->setHidden(true);
    m_buyButton = std::make_shared<CButton>(SRect{506.4f, 110.4f, 247.2f, 122.4f});
    m_buyButton->setImage(ZOR::m_buyButtonImage);
    m_buyButton->setAction([this](CButton& b) { openBuyLink(b); });
    m_lineView1 = std::make_shared<CImageView>(SRect{0, 545.2f, 768, 4.8f}, ZOR::m_line);
    m_lineView1->setHidden(true);
    m_lineView2 = std::make_shared<CImageView>(SRect{0, 628.6f, 768, 4.8f}, ZOR::m_line);
    m_lineView2->setHidden(true);
    m_starView = std::make_shared<CImageView>(SRect{6.4f, 677.2f, 248.4f, 236.4f}, ZOR::m_star);
    m_starView->setHidden(true);
    m_starLabel = ZORPages::label({92, 763.6f, 84, 96}, {80, SFont::Italic}, ZORPages::kWhite, CLabel::Centre);
    m_starLabel->setAdjustsFontSizeToFitWidth(true);
    m_starLabel->setHidden(true);
    const SRect buy = m_buyButton->frame();
    m_buyButtonLabel = ZORPages::label({buy.x + 37, buy.y + buy.height / 2 - 72, (buy.width - 32) * 2.4f / 3, 144},
                                       {40, SFont::Bold}, ZORPages::kDarkRed, CLabel::Centre, ZORcStr::GetString(14));
    m_buyButtonLabel->setAdjustsFontSizeToFitWidth(true);
    m_videoButton = std::make_shared<CButton>(SRect{506.4f, 446.4f, 247.2f, 122.4f});
    m_videoButton->setImage(ZOR::m_videoButtonImage);
    m_videoButton->setAction([this](CButton& b) { openVideoLink(b); });
    m_screenshotBgImageView =
        std::make_shared<CImageView>(SRect{0, 134.4f, 768, 417.6f}, ZOR::m_screenshotBackgroundImage);
    m_screenshotBgImageViewP =
        std::make_shared<CImageView>(SRect{216, 134.4f, 324, 417.6f}, ZOR::m_screenshotBackgroundImageP);
    m_screenshotImageView = std::make_shared<ScreenshotView>(SRect{76.8f, 139.2f, 614.4f, 408});
    m_screenshotImageViewP = std::make_shared<ScreenshotView>(SRect{223.2f, 139.2f, 312, 408});
    for (CView* v :
         {static_cast<CView*>(m_screenshotImageView.get()), static_cast<CView*>(m_screenshotImageViewP.get())})
        v->setBackgroundColour(kClear);
    m_currentGameTitle = ZORPages::label({24, 566.2f, 720, 62.4f}, {36, SFont::Bold}, ZORPages::kWhite, CLabel::Centre);
    m_currentGameTitle->setAdjustsFontSizeToFitWidth(true);
    m_titleLabel = ZORPages::label({132, 21.6f, 552, 60}, {44, SFont::Bold}, ZORPages::kTitleGrey, CLabel::Centre);
    m_titleLabel->setAdjustsFontSizeToFitWidth(true);
    if (coverIndex == 1)
    {
        // The widgets go into the shared view and not into this page's own, which is why they stay
        // visible on the other cover tabs too. The other pages keep their own set detached, and
        // setGame() still updates it.
        const std::shared_ptr<CView> overlay[] = {m_screenshotImageView,
                                                  m_screenshotImageViewP,
                                                  m_screenshotBgImageView,
                                                  m_screenshotBgImageViewP,
                                                  m_lineView1,
                                                  m_lineView2,
                                                  m_headerView,
                                                  m_starView,
                                                  m_starLabel,
                                                  m_buyButton,
                                                  m_buyButtonLabel,
                                                  m_videoButton,
                                                  m_backButton,
                                                  m_currentGameTitle,
                                                  m_titleLabel};
        for (const auto& v : overlay)
            glView->addSubview(v);
    }
    // Twenty ticks a second carry both the fade and the picture change. The callback holds the raw
    // page pointer, so the timer has to be invalidated before the page goes.
    m_screenshotChangeTimer = CTimer::schedule(0.05, true, [this] { changeScreen(); });
    hide();
    pushViewController(m_subVC, true);
}

// The timer is stopped first, as a later tick would reach a destroyed page. The shared view then
// gets its saved frame back.
WhatsNewViewController::~WhatsNewViewController()
{
    if (m_screenshotChangeTimer)
        m_screenshotChangeTimer->invalidate();
    m_screenshotBgImageView->setImage(nullptr);
    m_screenshotBgImageViewP->setImage(nullptr);
    if (originalGlRect.width != -1)
        m_originalGlView->setFrame(originalGlRect);
}

// The two title labels are left alone. The hidden flag of the rank label set here is also what
// setGame() reads to decide whether to write a rank.
void WhatsNewViewController::hide()
{
    for (CView* v : {static_cast<CView*>(m_buyButton.get()), static_cast<CView*>(m_videoButton.get()),
                     static_cast<CView*>(m_buyButtonLabel.get())})
        v->setAlpha(0);
    for (CView* v :
         std::initializer_list<CView*>{m_screenshotBgImageView.get(), m_screenshotBgImageViewP.get(),
                                       m_screenshotImageView.get(), m_screenshotImageViewP.get(), m_lineView1.get(),
                                       m_lineView2.get(), m_headerView.get(), m_starView.get(), m_starLabel.get()})
        v->setHidden(true);
}

// The screenshot views and their frames are left out on purpose: changeScreen() reveals the pair
// that fits the picture's orientation, and showing them here would put both shapes on screen.
void WhatsNewViewController::show()
{
    if (m_coverIndex != 1)
        return;
    for (CView* v : {static_cast<CView*>(m_buyButton.get()), static_cast<CView*>(m_videoButton.get()),
                     static_cast<CView*>(m_buyButtonLabel.get())})
        v->setAlpha(1);
    for (CView* v : std::initializer_list<CView*>{m_lineView1.get(), m_lineView2.get(), m_headerView.get(),
                                                  m_starView.get(), m_starLabel.get()})
        v->setHidden(false);
    // Remembered because viewDidDisappear() hides the star; viewDidAppear() brings it back if this
    // has been set.
    starShowed = true;
}

// ZOR::setState calls this on every entry into the idle state, so it must stay harmless when
// repeated.
void WhatsNewViewController::enableBackButton()
{
    if (m_coverIndex != 1 || !m_backButton || m_backButton->superview() == view().get())
        return;
    m_backButton->setEnabled(true);
    m_backButton->setAlpha(1);
}

// False as soon as another page, such as the game information, lies over the root sub page.
// ZOR::MustRender then lets the frame be skipped.
bool WhatsNewViewController::shouldRender() const
{
    return onScreen() && topViewController() == m_subVC.get();
}

// Landscape pictures go to the wide view, others to the narrow one. Without a current game the
// narrow view is returned, so the result is always valid.
ScreenshotView& WhatsNewViewController::viewFor(int index) const
{
    return m_currentGame && m_currentGame->IsLandscape(index) ? *m_screenshotImageView : *m_screenshotImageViewP;
}

// Called on every cover page when ZOR's screenshot load has finished. A null game keeps the
// previous one; the texts are emptied just when the list of tab 4 has no games and that tab is
// open.
void WhatsNewViewController::setGame(ZORGame* game)
{
    ZOR* zor = ZOR::s_zorInstance;
    if (!zor)
        return;
    if (!game)
    {
        if (zor->m_fyList.count == 0 && zor->m_tabIndex == 4)
        {
            m_currentGameTitle->setText("");
            m_buyButtonLabel->setText("");
            m_titleLabel->setText(ZORcStr::GetString(1));
        }
        return;
    }
    m_currentGame = game;
    m_currentScreenshot = 0;
    ScreenshotView& shown = viewFor(0);
    // Starts transparent, so the old alpha does not flash before the next tick of changeScreen()
    // sets the fade.
    shown.setAlpha(0);
    shown.setImage(game->GetScreenshot(0));
    // Ends the pause begun by grayScreen(). The picture and index are already set, so the next
    // tick finds a complete state.
    m_isLoading = false;
    m_lastChange = now();
    m_buyButtonLabel->setText(ZORPages::priceText(game->m_price, game->m_hasPrice));
    m_buyButtonLabel->setTextColour(ZORPages::kDarkRed);
    // On the pages other than cover 1 this label sits in the shared view as well, but stays
    // invisible: hide() set its alpha to 0 and show() returns early there.
    m_originalGlView->addSubview(m_buyButtonLabel);
    const ZORGameList& list = zor->GetGameList();
    const int index = zor->GetGameIndex();
    // GetGameIndex() also returns 0 for an empty list, so the index is tested against the count
    // before use.
    if (index >= 0 && index < list.count && list.games[index])
        m_currentGameTitle->setText(list.games[index]->m_name);
    m_titleLabel->setText(ZORcStr::GetString(zor->m_tabIndex == 1 ? 3 : zor->m_tabIndex == 4 ? 1 : 10));
    // The rank counts from one: index 0 shows "1".
    if (!m_starLabel->hidden())
        m_starLabel->setText(std::to_string(index + 1));
}

// Runs before the load starts, so the views drop their pictures first, and the flag keeps
// changeScreen() from asking the game for screenshots while they are being replaced.
void WhatsNewViewController::grayScreen()
{
    m_isLoading = true;
    for (ScreenshotView* v : {m_screenshotImageView.get(), m_screenshotImageViewP.get()})
    {
        v->setImage(nullptr);
        v->setBackgroundColour(ZORPages::kClear);
    }
}

void WhatsNewViewController::loadScreenshots()
{
    ZOR* zor = ZOR::s_zorInstance;
    if (!zor || zor->getState() == ZOR_STATE_CLOSING)
        return;
    zor->LoadScreenshots();
}

// One timer tick. Each picture lives 4 seconds: it fades in at the start, stays, and fades out
// during the last second.
void WhatsNewViewController::changeScreen()
{
    if (!m_currentGame)
        return;
    if (m_isLoading)
    {
        m_screenshotImageView->setAlpha(1);
        m_screenshotImageViewP->setAlpha(1);
        return;
    }
    // Visibility follows the picture chosen on an earlier tick. After a change of orientation the
    // right view appears one tick, 0.05 seconds, later, while the new picture is still almost
    // transparent.
    const bool landscape = m_currentGame->IsLandscape(m_currentScreenshot);
    m_screenshotBgImageViewP->setHidden(landscape);
    m_screenshotImageViewP->setHidden(landscape);
    m_screenshotBgImageView->setHidden(!landscape);
    m_screenshotImageView->setHidden(!landscape);
    double t = now() - m_lastChange;
    if (t > 4.0)
    {
        m_lastChange = now();
        // Three screenshots per game in a ring: 0, 1, 2, then 0 again.
        m_currentScreenshot = (m_currentScreenshot + 1) % 3;
        viewFor(m_currentScreenshot).setImage(m_currentGame->GetScreenshot(m_currentScreenshot));
    }
    // Measured again because the change above may have restarted the clock; the old value, above
    // 4, would lie beyond the fade.
    t = now() - m_lastChange;
    const float ft = static_cast<float>(t);
    // At t = 3.5 the second branch passes 0.5 of a 1 second fall from 1 to 0.
    viewFor(m_currentScreenshot).setAlpha(t <= 3.0 ? lineal(ft, 1, 0, 1) : lineal(ft - 3, 1, 1, 0));
}

// Unselected games' screenshots are released first and this game's loaded afterwards; the other
// way round the release could drop the ones just loaded.
void WhatsNewViewController::openGameInformation()
{
    ZOR* zor = ZOR::s_zorInstance;
    if (!m_currentGame || !zor || !zor->m_catalogView)
        return;
    zor->FreeScreenshots();
    m_currentGame->LoadScreenshots();
    GameInformationViewController& info = *zor->m_catalogView->infoViewController();
    info.setFrom(m_coverIndex == 1 ? "BS&ctg=INFO" : m_coverIndex == 2 ? "FY&ctg=INFO" : "WN&ctg=INFO");
    // The new-price flag is handed over before it is cleared. savePricesStates() follows both the
    // clearing and the marker removal, as it writes the flag and rereads the package markers, and
    // the icon list is reloaded last from the result.
    info.setGame(m_currentGame, this, m_currentGame->m_isNewPrice);
    m_currentGame->m_isNewPrice = false;
    ZORPages::removeNewPackageMarker(*m_currentGame);
    zor->savePricesStates();
    zor->m_catalogView->loadIconList();
    pushViewController(zor->m_catalogView->infoPage(), true);
}

// The tag comes from the open tab and not from this page's cover index, because the one visible
// button belongs to the cover 1 page and serves the other cover tabs too. Other tabs open nothing.
void WhatsNewViewController::openBuyLink(CButton&)
{
    ZOR* zor = ZOR::s_zorInstance;
    if (m_isLoading || !zor || !m_currentGame)
        return;
    const int tab = zor->m_tabIndex;
    if (tab == 1 || tab == 0 || tab == 4)
        m_currentGame->OpenBuyLink(tab == 1 ? "WN" : tab == 0 ? "BS" : "FY");
}

// Works like openBuyLink(), including the pause while screenshots load.
void WhatsNewViewController::openVideoLink(CButton&)
{
    ZOR* zor = ZOR::s_zorInstance;
    if (m_isLoading || !zor || !m_currentGame)
        return;
    const int tab = zor->m_tabIndex;
    if (tab == 1 || tab == 0 || tab == 4)
        m_currentGame->OpenVideoLink(tab == 1 ? "WN" : tab == 0 ? "BS" : "FY");
}

// Ignored while a link is being resolved or a tab change is under way. The button is disabled
// before quitting so that a second press does nothing.
void WhatsNewViewController::quitZOR(CButton&)
{
    std::printf("FREE MEM !!!! %ld\n", sysconf(_SC_AVPHYS_PAGES) * sysconf(_SC_PAGESIZE));
    ZOR* zor = ZOR::s_zorInstance;
    if (!zor || zor->getState() == ZOR_STATE_RESOLVING_LINK || m_isChangingView)
        return;
    if (m_backButton)
        m_backButton->setEnabled(false);
    ZORPages::quitCatalog();
}

void WhatsNewViewController::tabBarControllerDidSelect(CTabBarController&, CViewController*)
{
    ZOR* zor = ZOR::s_zorInstance;
    if (zor && zor->getState() == ZOR_STATE_IDLE)
        m_isChangingView = true;
}

// The three pages share one GL view, so the page about to appear fetches it. Popping the
// information page makes the covers the top page again, which shouldRender() requires.
void WhatsNewViewController::viewWillAppear(bool animated)
{
    m_subVC->view()->addSubview(m_originalGlView);
    popViewControllerAnimated(animated);
    CNavigationController::viewWillAppear(animated);
}

void WhatsNewViewController::viewDidAppear(bool animated)
{
    if (ZOR* zor = ZOR::s_zorInstance)
    {
        // From here on ZOR takes its list and selection from this page's type.
        zor->m_tabIndex = m_type;
        if (zor->m_catalogView)
            zor->m_catalogView->tableViewController()->setLeftSelected(true);
    }
    // Type 0 is the page whose overlay is in use; the star belongs to that tab alone.
    if (m_type == 0 && starShowed)
    {
        m_starView->setHidden(false);
        m_starLabel->setHidden(false);
    }
    m_isChangingView = false;
    CNavigationController::viewDidAppear(animated);
}

// The star would otherwise move along with the shared view and show a rank on the other tabs.
void WhatsNewViewController::viewDidDisappear(bool animated)
{
    m_starView->setHidden(true);
    m_starLabel->setHidden(true);
    CNavigationController::viewDidDisappear(animated);
}

// Called by ZOR::closeStep while the pages still exist. Pages other than cover 1 stop halfway,
// since the rest of their overlay was never attached and cover 0 has no back button.
void WhatsNewViewController::killTimer()
{
    popToRootViewControllerAnimated(false);
    trace(128, "Killing timer\n");
    tabBarItem().image = nullptr;
    if (m_screenshotChangeTimer)
        m_screenshotChangeTimer->invalidate();
    m_screenshotImageView->removeFromSuperview();
    m_screenshotImageViewP->removeFromSuperview();
    if (m_coverIndex != 1)
        return;
    m_backButton->setImage(nullptr);
    m_buyButton->setImage(nullptr);
    m_videoButton->setImage(nullptr);
    for (CView* v : std::initializer_list<CView*>{
             m_backButton.get(), m_videoButton.get(), m_buyButton.get(), m_buyButtonLabel.get(), m_lineView1.get(),
             m_lineView2.get(), m_headerView.get(), m_currentGameTitle.get(), m_starView.get(), m_starLabel.get(),
             m_screenshotBgImageView.get(), m_screenshotBgImageViewP.get(), m_titleLabel.get()})
        v->removeFromSuperview();
}
