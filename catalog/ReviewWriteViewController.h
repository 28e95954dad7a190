// The third tab: the top-deals web page of the redirect server, loaded once each time the catalog opens after a
// connectivity probe, with a loading indicator and a 10-second limit; store links open in the store.
#pragma once

#include "platform/views/CActivityIndicatorView.h"
#include "platform/views/CButton.h"
#include "platform/views/CImageView.h"
#include "platform/views/CNavigationController.h"
#include "platform/views/CTimer.h"
#include "platform/views/CWebView.h"

#include <string>

class ZORGame;

class ReviewWriteViewController : public platform::CNavigationController
{
public:
    //! The probe's address and time limit, and the store's two prefixes.
    static const char* const kProbeUrl;
    static double s_probeTimeout;
    static const char* const kStorePrefixes[2];

    explicit ReviewWriteViewController(const std::shared_ptr<platform::CImage>& background);
    ~ReviewWriteViewController() override;

    void setGameList(ZORGame* const* games, int count)
    {
        m_gameList = games;
        m_gameListCount = count;
    }
    void removeViews();
    void quitZOR(platform::CButton& sender);

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    //! The top-deals URL with its placeholders filled.
    static std::string getTopDealsLink();
    //! The load counter (1 after creation, 2 after a started load, -1 hidden after one, 0 for good).
    static int first_time_launch_browser;

    platform::CWebView* webView() const { return m_webView.get(); }
    platform::CActivityIndicatorView* activityIndicator() const { return m_activityIndicator.get(); }
    platform::CButton* backButton() const { return m_backButton.get(); }
    bool timerRunning() const { return m_zortimer != nullptr; }

private:
    bool shouldStartLoad(const std::string& url, int navigationType);
    void targetMethod();
    void showMessage();
    void stopTimer();

    std::shared_ptr<platform::CViewController> m_subVC;
    ZORGame* const* m_gameList = nullptr;
    int m_gameListCount = 0;
    std::shared_ptr<platform::CImageView> m_backgroundImageView, m_headerView;
    std::shared_ptr<platform::CLabel> m_titleLabel;
    std::shared_ptr<platform::CButton> m_backButton;
    std::shared_ptr<platform::CWebView> m_webView;
    std::shared_ptr<platform::CActivityIndicatorView> m_activityIndicator;
    std::shared_ptr<platform::CTimer> m_zortimer;
};
