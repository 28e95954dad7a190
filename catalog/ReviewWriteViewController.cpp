/*
 * Shows the top-deals page in a web view and keeps the catalog's third tab in step with the
 * others. On the first appearance a probe checks the connection, then the page is requested while
 * an indicator and a one-shot timer run. The web view stays hidden until a load finishes, which
 * also stops the timer; if time runs out first, a message is shown. The static launch counter
 * keeps later appearances from loading again, and the constructor resets it.
 */
#include "catalog/ReviewWriteViewController.h"

#include "catalog/CatalogViewController.h"
#include "catalog/WhatsNewViewController.h"
#include "catalog/ZOR.h"
#include "catalog/ZORDevice.h"
#include "catalog/ZORLinks.h"
#include "catalog/ZORLog.h"
#include "catalog/ZORPages.h"
#include "catalog/ZORcStr.h"
#include "platform/CUrlLoader.h"
#include "platform/views/CAlertView.h"
#include "platform/views/CViewApplication.h"

#include <cstdio>

using namespace platform;

const char* const ReviewWriteViewController::kProbeUrl = "http://probe.invalid/";
double ReviewWriteViewController::s_probeTimeout = 5.0;
const char* const ReviewWriteViewController::kStorePrefixes[2] = {"http://store.invalid/", "https://store.invalid/"};
int ReviewWriteViewController::first_time_launch_browser = 1;

namespace
{
//! The text of the URL being loaded.
std::string urlAddress;
} // namespace

ReviewWriteViewController::ReviewWriteViewController(const std::shared_ptr<CImage>&)
{
    first_time_launch_browser = 1;
    setNavigationBarHidden(true);
    m_subVC = std::make_shared<CViewController>();
    const std::shared_ptr<CView>& root = m_subVC->view();
    m_backgroundImageView = CImageView::ofImage(CImage::filled(768, 1024, 0xE0E0E0FF));
    root->addSubview(m_backgroundImageView);
    m_headerView = std::make_shared<CImageView>(SRect{0, 14.4f, 768, 103.2f}, ZOR::m_header);
    root->addSubview(m_headerView);
    setTitle(ZORcStr::GetString(52));
    m_subVC->setTitle(ZORcStr::GetString(52));
    tabBarItem().image = ZOR::m_feedbackTabIcon;
    m_titleLabel = ZORPages::showTitleOneLine(ZORcStr::GetString(53));
    root->addSubview(m_titleLabel);
    m_backButton = std::make_shared<CButton>(SRect{10, 20, 66, 64});
    m_backButton->setImage(ZOR::m_backButtonImage);
    m_backButton->setAction([this](CButton& b) { quitZOR(b); });
    root->addSubview(m_backButton);
    m_webView = std::make_shared<CWebView>(SRect{0, 110.8f, 768, 991.2f});
    m_webView->setHidden(true);
    m_webView->scalesPageToFit = true;
    m_webView->setBackgroundColour({1, 1, 1, 1});
    // The web view's and the button's callbacks capture this object without keeping it alive, so
    // they must not be called after it is destroyed.
    m_webView->delegate.shouldStartLoad = [this](const std::string& url, int type)
    { return shouldStartLoad(url, type); };
    m_webView->delegate.didStartLoad = [this]
    {
        if (m_activityIndicator)
            m_activityIndicator->startAnimating();
    };
    m_webView->delegate.didFinishLoad = [this]
    {
        if (m_activityIndicator)
            m_activityIndicator->stopAnimating();
        m_webView->setHidden(false);
        stopTimer();
    };
    // A failed load is only logged. The indicator and the timer keep running, so the user gets the
    // message from targetMethod when the time is up.
    m_webView->delegate.didFailLoad = [](const std::string& error) { std::printf("Error:%s\n", error.c_str()); };
    root->addSubview(m_webView);
    pushViewController(m_subVC, false);
}

ReviewWriteViewController::~ReviewWriteViewController()
{
    trace(128, "Releasing ReviewWriteViewController\n");
    tabBarItem().image = nullptr;
    // The timer's callback captures this object, so a pending timer must not outlive it.
    stopTimer();
}

// Reads the device facts anew on each call. Placeholders are filled in the path before the
// server's address is joined on, so the address itself is not searched for them.
std::string ReviewWriteViewController::getTopDealsLink()
{
    const SDeviceFacts facts = ZORDevice::facts();
    const std::string link =
        std::string(ZORLinks::kRedirectServer) +
        ZORLinks::fill("/redir/topdeals/index.php?from=FROM&ver=VERSION&lg=LANG&country=COUNTRY&d=DEVICE&f=FIRMWARE"
                       "&udid=UDIDPHONE&phone=ipad",
                       {{"VERSION", ZOR::s_zorDataVersion},
                        {"FROM", ZOR::s_zorDataGame},
                        {"LANG", ZOR::s_zorDataLang},
                        {"COUNTRY", ZOR::s_zorDataLocale},
                        {"DEVICE", facts.machine},
                        {"FIRMWARE", facts.firmware},
                        {"UDIDPHONE", facts.identifier}});
    std::printf("Top deals: %s\n", link.c_str());
    return link;
}

// Can be called with no timer. Invalidating comes before the reset, since giving up the pointer is
// not the same as cancelling the pending call.
void ReviewWriteViewController::stopTimer()
{
    if (m_zortimer)
        m_zortimer->invalidate();
    m_zortimer.reset();
}

void ReviewWriteViewController::showMessage()
{
    auto alert = std::make_shared<CAlertView>("", ZORcStr::GetString(12), ZORcStr::GetString(19));
    alert->show();
}

void ReviewWriteViewController::viewWillAppear(bool animated)
{
    // Traced for a good connection: the counter starts at 1, the load makes it 2, leaving the tab
    // makes it -1, and coming back makes it 2 with no new load. If the probe fails it stays 1,
    // leaving makes it 0, and this page object does not try again.
    if (first_time_launch_browser > 0)
    {
        const CUrlLoader::SResult probe = CUrlLoader::load(kProbeUrl, s_probeTimeout);
        if (probe.ok)
        {
            urlAddress = getTopDealsLink();
            // The previous indicator is detached before a new one takes its place, so two never
            // show together.
            if (m_activityIndicator)
                m_activityIndicator->removeFromSuperview();
            m_activityIndicator = std::make_shared<CActivityIndicatorView>(SRect{345.6f, 537.6f, 48, 48});
            m_subVC->view()->addSubview(m_activityIndicator);
            m_webView->loadRequest(urlAddress);
            first_time_launch_browser += 1;
            stopTimer();
            m_zortimer = CTimer::schedule(10.0, false, [this] { targetMethod(); });
        }
        else
            showMessage();
    }
    // Placed after the load block on purpose: turning -1 into 2 any earlier would satisfy the test
    // above and load the page again.
    if (first_time_launch_browser == -1)
        first_time_launch_browser = 2;
    CNavigationController::viewWillAppear(animated);
}

void ReviewWriteViewController::viewDidAppear(bool animated)
{
    if (ZOR* zor = ZOR::s_zorInstance)
    {
        zor->m_tabIndex = 3;
        // Only sets the flag, without reloading the table, so the catalog counts as being on its
        // paid tab. Either of the two other tabs' views may be absent.
        if (zor->m_catalogView)
            zor->m_catalogView->tableViewController()->setLeftSelected(true);
        if (zor->m_wnView)
            zor->m_wnView->setChangingView(true);
    }
    CNavigationController::viewDidAppear(animated);
}

void ReviewWriteViewController::viewDidDisappear(bool animated)
{
    // Stopped here so that the time-out message does not appear over another tab.
    stopTimer();
    first_time_launch_browser = first_time_launch_browser == 2 ? -1 : 0;
    CNavigationController::viewDidDisappear(animated);
}

void ReviewWriteViewController::targetMethod()
{
    showMessage();
    // The timer does not repeat and has just fired, so dropping the pointer is enough, and
    // timerRunning then reports false.
    m_zortimer.reset();
    if (m_activityIndicator)
        m_activityIndicator->stopAnimating();
}

bool ReviewWriteViewController::shouldStartLoad(const std::string& url, int navigationType)
{
    std::printf("Web view load: %s\n", url.c_str());
    if (navigationType == CWebView::kNavigationLinkClicked)
    {
        // A tapped link is loaded as a new request of its own.
        m_webView->loadRequest(url);
        return false;
    }
    // Compares only the start of the address; one shorter than the prefix cannot match. The two
    // prefixes already differ at the fifth character, so at most one openURL call is made.
    for (const char* prefix : kStorePrefixes)
        if (url.compare(0, std::string(prefix).size(), prefix) == 0)
            CViewApplication::shared().openURL(url);
    return true;
}

void ReviewWriteViewController::quitZOR(CButton&)
{
    // Stops the timer before the catalog closes, so targetMethod cannot run during or after the
    // shutdown.
    stopTimer();
    ZORPages::quitCatalog();
}

void ReviewWriteViewController::removeViews()
{
    m_backButton->setImage(nullptr);
    for (CView* v : std::initializer_list<CView*>{m_titleLabel.get(), m_backButton.get(), m_backgroundImageView.get(),
                                                  m_headerView.get()})
        v->removeFromSuperview();
    tabBarItem().image = nullptr;
}
