// One of the three cover pages ("WN", "BS", "FY"): a navigation page whose root sub page holds the shared GL view
// with the cover flow, and, on the cover-1 page, the overlay over it: the current game's screenshots cross-fading
// every 4 seconds, title, price on the buy button, video and quit buttons and the rank star.
#pragma once

#include "catalog/ScreenshotView.h"
#include "platform/views/CButton.h"
#include "platform/views/CNavigationController.h"
#include "platform/views/CTabBarController.h"
#include "platform/views/CTimer.h"

class ZORGame;

class WhatsNewViewController : public platform::CNavigationController
{
public:
    WhatsNewViewController(const std::shared_ptr<platform::CView>& glView, int coverIndex, int viewId);
    ~WhatsNewViewController() override;

    void setGame(ZORGame* game);
    void grayScreen();
    //! The screenshot load (the catalog's worker runs it).
    void loadScreenshots();
    void show();
    void hide();
    void enableBackButton();
    bool shouldRender() const;
    void openGameInformation();
    void openBuyLink(platform::CButton& sender);
    void openVideoLink(platform::CButton& sender);
    void quitZOR(platform::CButton& sender);
    void changeScreen();
    void killTimer();
    void setChangingView(bool changing) { m_isChangingView = changing; }
    bool changingView() const { return m_isChangingView; }
    void tabBarControllerDidSelect(platform::CTabBarController& controller, platform::CViewController* page);
    void refreshMe() {}

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    int coverIndex() const { return m_coverIndex; }
    int type() const { return m_type; }
    ZORGame* currentGame() const { return m_currentGame; }
    int currentScreenshot() const { return m_currentScreenshot; }
    bool isLoading() const { return m_isLoading; }
    ScreenshotView* screenshotImageView() const { return m_screenshotImageView.get(); }
    ScreenshotView* screenshotImageViewP() const { return m_screenshotImageViewP.get(); }
    platform::CImageView* screenshotFrame() const { return m_screenshotBgImageView.get(); }
    platform::CImageView* screenshotFrameP() const { return m_screenshotBgImageViewP.get(); }
    platform::CButton* buyButton() const { return m_buyButton.get(); }
    platform::CButton* videoButton() const { return m_videoButton.get(); }
    platform::CButton* backButton() const { return m_backButton.get(); }
    platform::CLabel* priceLabel() const { return m_buyButtonLabel.get(); }
    platform::CLabel* gameTitle() const { return m_currentGameTitle.get(); }
    platform::CLabel* headerTitle() const { return m_titleLabel.get(); }
    platform::CLabel* rankLabel() const { return m_starLabel.get(); }
    platform::CImageView* starView() const { return m_starView.get(); }
    platform::CViewController* subPage() const { return m_subVC.get(); }

    //! The shared view's frame from before the first page took it (width -1: none saved).
    static platform::SRect originalGlRect;

private:
    ScreenshotView& viewFor(int index) const;

    ZORGame* m_currentGame = nullptr;
    int m_currentScreenshot = 0;
    int m_coverIndex;
    double m_lastChange = 0;
    bool m_isLoading = false;
    std::shared_ptr<platform::CImageView> m_screenshotBgImageView, m_screenshotBgImageViewP;
    std::shared_ptr<ScreenshotView> m_screenshotImageView, m_screenshotImageViewP;
    std::shared_ptr<platform::CTimer> m_screenshotChangeTimer;
    std::shared_ptr<platform::CLabel> m_titleLabel;
    std::shared_ptr<platform::CViewController> m_subVC;
    std::shared_ptr<platform::CButton> m_buyButton, m_videoButton;
    std::shared_ptr<platform::CLabel> m_buyButtonLabel;
    std::shared_ptr<platform::CButton> m_backButton;
    bool m_isChangingView = false;
    std::shared_ptr<platform::CView> m_originalGlView;
    int m_type;
    std::shared_ptr<platform::CImageView> m_lineView1, m_lineView2;
    std::shared_ptr<platform::CImageView> m_starView;
    std::shared_ptr<platform::CLabel> m_currentGameTitle;
    std::shared_ptr<platform::CLabel> m_starLabel;
    std::shared_ptr<platform::CImageView> m_headerView;
    bool starShowed = false;
};
