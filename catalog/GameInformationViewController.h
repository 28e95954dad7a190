// The page that shows one promoted game in full: icon and its reflection, title, rating, reviews, price on the buy
// button, the video button, and the description over the first screenshot in a scrolling area.
#pragma once

#include "platform/views/CActivityIndicatorView.h"
#include "platform/views/CButton.h"
#include "platform/views/CImageView.h"
#include "platform/views/CNavigationController.h"
#include "platform/views/CScrollView.h"

#include <string>

class CatalogViewController;
class ZORGame;

//! A grey picture (the grey in each pixel's colour, opaque) with a linear gradient from grey 0 at the bottom to grey 1
//! at the top, as a bottom-left-origin drawing from (0, 0) to (0, height) leaves it: the reflection's mask.
std::shared_ptr<platform::CImage> CreateGradientImage(int width, int height);

class GameInformationViewController : public platform::CViewController
{
public:
    explicit GameInformationViewController(const std::shared_ptr<platform::CImage>& background);
    ~GameInformationViewController() override;

    void setParent(CatalogViewController* parent) { _parent = parent; }
    void setFrom(const std::string& from) { m_currentFrom = from.substr(0, 11); }
    const std::string& currentFrom() const { return m_currentFrom; }
    void setGame(ZORGame* game, platform::CNavigationController* from, bool isNewPrice);
    ZORGame* game() const { return m_game; }

    void popToPreviousView(platform::CButton& sender);
    void openBuyLink(platform::CButton& sender);
    void openVideoLink(platform::CButton& sender);
    void stopLoadingAnimation();
    void viewWillDisappear(bool animated) override;
    void removeViews();

    //! The reflection of a view's picture: its last height rows, mirrored, masked by CreateGradientImage(1, height).
    static std::shared_ptr<platform::CImage> reflectedImage(const platform::CImageView& view, unsigned height);
    //! The description frame's height for a measured text height.
    static float descriptionHeight(float measured);

    platform::CLabel* titleLabel() const { return m_titleTextView.get(); }
    platform::CLabel* descriptionView() const { return m_descriptionTextView.get(); }
    platform::CLabel* priceLabel() const { return m_buyLabel.get(); }
    platform::CLabel* reviewLabel() const { return reviewLabel_.get(); }
    platform::CLabel* headerTitle() const { return m_titleLabel.get(); }
    platform::CImageView* star(int i) const { return stars[i].get(); }
    platform::CImageView* screenshotView() const { return screenshotView_.get(); }
    platform::CImageView* iconReflection() const { return imgIconReflection.get(); }
    platform::CScrollView* scrollArea() const { return scrollView.get(); }
    platform::CButton* buyButton() const { return m_buyButton.get(); }
    platform::CButton* videoButton() const { return m_videoButton.get(); }
    platform::CButton* backButton() const { return m_backButton.get(); }
    platform::CActivityIndicatorView* activity() const { return m_activity.get(); }
    bool paramNewPrice() const { return m_paramNewPrice; }

    //! Scroll callbacks so far (the whole program's).
    static int scrolliterations;

private:
    void startActivity();
    bool paid() const;

    CatalogViewController* _parent = nullptr;
    platform::CNavigationController* m_gotHereFrom = nullptr;
    std::shared_ptr<platform::CImageView> m_backgroundImageView, m_headerView;
    std::shared_ptr<platform::CLabel> m_titleTextView;
    std::shared_ptr<platform::CLabel> m_descriptionTextView;
    std::shared_ptr<platform::CScrollView> scrollView;
    std::shared_ptr<platform::CButton> m_buyButton, m_videoButton, m_backButton;
    ZORGame* m_game = nullptr;
    std::shared_ptr<platform::CImageView> imgIcon, screenshotView_, imgIconReflection;
    std::shared_ptr<platform::CLabel> m_buyLabel, m_titleLabel;
    std::string m_currentFrom;
    std::shared_ptr<platform::CActivityIndicatorView> m_activity;
    bool m_paramNewPrice = false;
    std::shared_ptr<platform::CImageView> stars[5];
    std::shared_ptr<platform::CLabel> reviewLabel_;
};
