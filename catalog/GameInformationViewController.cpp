/*
 * Builds one set of views and refills it for each game handed to setGame, with paid() choosing
 * between full and demo texts, rating, price and icon. setGame has to run first: until then the
 * link buttons and the back button do nothing. Static helpers turn the icon into a fading mirror
 * image below it. A link tap goes through startActivity to the game's own link method, and the
 * indicator runs until stopLoadingAnimation is called or the page disappears.
 */
#include "catalog/GameInformationViewController.h"

#include "catalog/CatalogViewController.h"
#include "catalog/ZOR.h"
#include "catalog/ZORLog.h"
#include "catalog/ZORPages.h"
#include "catalog/ZORcStr.h"
#include "platform/views/CFontRenderer.h"

#include <algorithm>
#include <cstdio>

using namespace platform;
using ZORPages::kDarkRed;

int GameInformationViewController::scrolliterations = 0;

GameInformationViewController::GameInformationViewController(const std::shared_ptr<CImage>& background)
{
    auto root = std::make_shared<CView>(SRect{0, 0, 768, 455});
    setView(root);
    m_backgroundImageView = CImageView::ofImage(background);
    root->addSubview(m_backgroundImageView);
    m_headerView = std::make_shared<CImageView>(SRect{0, 14.4f, 768, 103.2f}, ZOR::m_header);
    root->addSubview(m_headerView);
    m_backButton = std::make_shared<CButton>(SRect{10, 20, 66, 64});
    m_backButton->setImage(ZOR::m_backButtonImage);
    m_backButton->setAction([this](CButton& b) { popToPreviousView(b); });
    root->addSubview(m_backButton);
    m_titleLabel = ZORPages::showTitleOneLine(ZORcStr::GetString(16));
    root->addSubview(m_titleLabel);
    imgIcon = std::make_shared<CImageView>(SRect{10, 168, 151.2f, 151.2f});
    scrollView = std::make_shared<CScrollView>(SRect{0, 384, 2.4f * root->frame().width, 585});
    m_titleTextView = ZORPages::label({216, 110.4f, 480, 115.2f}, {28, SFont::Bold}, {0, 0, 0, 1}, CLabel::Left);
    screenshotView_ = std::make_shared<CImageView>();
    m_descriptionTextView = ZORPages::label({0, 5, 768, 960}, {24, SFont::Regular}, {0, 0, 0, 1}, CLabel::Left);
    m_descriptionTextView->setNumberOfLines(0);
    m_descriptionTextView->setUserInteractionEnabled(false);
    const SRect icon = imgIcon->frame();
    imgIconReflection =
        std::make_shared<CImageView>(SRect{icon.x, icon.y + icon.height, icon.width, icon.height * 0.4f});
    imgIconReflection->setAlpha(0.4f);
    for (int i = 0; i < 5; ++i)
    {
        // The stars stand 43.2 apart and are 36 wide, leaving gaps of 7.2. Star 0 starts at 220.8
        // and star 4 at 393.6, ending at 429.6, short of the review label at 456.
        stars[i] = std::make_shared<CImageView>(SRect{220.8f + 43.2f * static_cast<float>(i), 196, 36, 33.6f},
                                                ZOR::m_ratingStar[0]);
        root->addSubview(stars[i]);
    }
    reviewLabel_ =
        ZORPages::label({456, 191.2f, 240, 48}, {2 * SFont::labelFontSize - 6, SFont::Regular}, kDarkRed, CLabel::Left);
    reviewLabel_->setHighlightedTextColour(ZORPages::kHighlight);
    root->addSubview(reviewLabel_);
    root->addSubview(scrollView);
    root->addSubview(imgIcon);
    root->addSubview(imgIconReflection);
    root->addSubview(m_titleTextView);
    scrollView->addSubview(m_descriptionTextView);
    scrollView->addSubview(screenshotView_);
    scrollView->onScroll = [this]
    {
        // The increment stands first in the condition, so callbacks count even while no game is
        // set. Every third one (3, 6, 9 and so on) sets the description text again, asking paid()
        // afresh. The counter is static, so it runs on across page instances.
        if (++scrolliterations % 3 == 0 && m_game)
            m_descriptionTextView->setText(paid() ? m_game->m_description : m_game->m_demoDescription);
    };
    m_buyButton = std::make_shared<CButton>(SRect{475.2f, 256.8f, 247.2f, 122.4f});
    m_buyButton->setImage(ZOR::m_buyButtonImage);
    m_buyButton->setAction([this](CButton& b) { openBuyLink(b); });
    m_videoButton = std::make_shared<CButton>(SRect{204, 256.8f, 247.2f, 122.4f});
    m_videoButton->setImage(ZOR::m_videoButtonImage);
    m_videoButton->setAction([this](CButton& b) { openVideoLink(b); });
    const SRect buy = m_buyButton->frame();
    // The price label is placed from the button's frame, so moving the button moves the label too.
    // With the button at 475.2, 256.8 and 247.2 by 122.4 in size, the label lands at 503.2, 286
    // and is 196.2 wide.
    m_buyLabel = ZORPages::label({buy.x + 28, buy.y + buy.height / 2 - 32, buy.width - 51, 60}, {40, SFont::Bold},
                                 kDarkRed, CLabel::Centre, ZORcStr::GetString(14));
    m_buyLabel->setAdjustsFontSizeToFitWidth(true);
    root->addSubview(m_buyButton);
    root->addSubview(m_buyLabel);
    root->addSubview(m_videoButton);
}

GameInformationViewController::~GameInformationViewController()
{
    trace(128, "Releasing GameInformationViewController\n");
}

// Without a ZOR instance the page falls back to the full game's data.
bool GameInformationViewController::paid() const
{
    return !ZOR::s_zorInstance || ZOR::s_zorInstance->showsFullGames();
}

// Estimates the frame height from text measured in a much narrower column (setGame uses 310) than
// the 768-wide label: half the height plus a whole-number share that grows for long texts. A
// height of 900 gives 450 + 100 = 550; 2900 gives 1450 + 414 - 50 = 1814; 3200 gives 1600 + 640 -
// 50 = 2190. The inner cast drops the fraction of the share only.
float GameInformationViewController::descriptionHeight(float h)
{
    if (h < 2900)
        return h / 2 + static_cast<float>(static_cast<int>(h / 9));
    if (h < 3200)
        return h / 2 + static_cast<float>(static_cast<int>(h / 7)) - 50;
    return h / 2 + static_cast<float>(static_cast<int>(h / 5)) - 50;
}

// A null game leaves the page as it was. Both pointers are kept as they are, so the game and the
// navigation page must stay alive while the buttons and the scroll callback can still use them.
void GameInformationViewController::setGame(ZORGame* game, CNavigationController* from, bool isNewPrice)
{
    if (!game)
        return;
    const float iconHeight = imgIcon->frame().height;
    // The page object is reused, so a scroll position left by the previous game has to be reset.
    scrollView->setContentOffset({0, 0});
    m_gotHereFrom = from;
    m_game = game;
    m_paramNewPrice = isNewPrice;
    const bool full = paid();
    for (auto& s : stars)
        s->setHidden(game->m_hideRating);
    reviewLabel_->setHidden(game->m_hideRating);
    const int rating = full ? game->m_rating : game->m_demoRating;
    for (int i = 0; i < 5; ++i)
        stars[i]->setImage(ZORPages::starImage(rating, i));
    const std::string& title = full ? game->m_name : game->m_demoName;
    m_titleTextView->setText(title);
    // The measured height decides between a one-line and a two-line title. A height of 20 puts a
    // single line at y 132; a height of 40 allows two lines and starts higher, at 110.4.
    const SSize titleSize = CFontRenderer::measure(title, m_titleTextView->font(), {195, 50});
    m_titleTextView->setFrame(titleSize.height < 24 ? SRect{216, 132, 480, 115.2f} : SRect{216, 110.4f, 480, 115.2f});
    m_titleTextView->setNumberOfLines(titleSize.height < 24 ? 1 : 2);
    reviewLabel_->setText(ZORPages::reviewText(full ? game->m_reviews : game->m_demoReviews));
    m_buyLabel->setText(full ? ZORPages::priceText(game->m_price, game->m_hasPrice)
                             : ZORPages::priceText(game->m_demoPrice, game->m_hasDemoPrice));
    const std::string& description = full ? game->m_description : game->m_demoDescription;
    m_descriptionTextView->setText(description);
    imgIcon->setImage(full ? game->GetIcon() : game->GetDemoIcon());
    const std::shared_ptr<CImage> screenshot = game->GetScreenshot(0);
    screenshotView_->setImage(screenshot);
    // The icon must already be set, because the reflection is drawn from the image view's current
    // picture. An icon height of 151.2 gives 60.48, cut to 60 rows.
    imgIconReflection->setImage(reflectedImage(*imgIcon, static_cast<unsigned>(iconHeight * 0.4f)));
    const SSize text = CFontRenderer::measure(description, m_descriptionTextView->font(), {310, 3500});
    std::printf("Text Size = %f:%f:\n", static_cast<double>(text.width), static_cast<double>(text.height));
    m_descriptionTextView->setFrame({0, 2, 768, descriptionHeight(text.height)});
    const SRect d = m_descriptionTextView->frame();
    // A missing screenshot counts as 0 by 0, so the layout below still works and the content ends
    // 10 below the description. With a description height of 550 and a 480 by 320 screenshot, the
    // picture sits at x 144, y 552, and the content is 2 + 550 + 320 + 10 = 882 high.
    const float w = screenshot ? static_cast<float>(screenshot->width()) : 0;
    const float h = screenshot ? static_cast<float>(screenshot->height()) : 0;
    screenshotView_->setFrame({(768 - w) / 2, d.y + d.height, w, h});
    scrollView->setContentSize({view()->frame().width, d.y + d.height + h + 10});
    m_buyLabel->setTextColour(kDarkRed);
}

// Returns null for a width or height that is not positive. The fill makes each pixel opaque, and
// the loop rewrites only the three colour bytes, so alpha stays 255.
std::shared_ptr<CImage> CreateGradientImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    auto out = CImage::filled(width, height, 0x000000FF);
    for (int y = 0; y < height; ++y)
    {
        // Dividing by height - 1 makes the first row exactly 1 and the last exactly 0; a single
        // row is taken as 1 to avoid dividing by zero. Five rows give the bytes 255, 191, 128, 64
        // and 0.
        const float grey = height > 1 ? 1.0f - static_cast<float>(y) / static_cast<float>(height - 1) : 1.0f;
        for (int x = 0; x < width; ++x)
        {
            uint8_t* p =
                &out->pixels()[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = p[1] = p[2] = static_cast<uint8_t>(grey * 255.0f + 0.5f);
        }
    }
    return out;
}

// Works at the view's size, not the picture's, picking the nearest source pixel by integer
// scaling. Returns null when the view has no width, no rows are asked for, or there is no picture.
std::shared_ptr<CImage> GameInformationViewController::reflectedImage(const CImageView& view, unsigned height)
{
    const int width = static_cast<int>(view.frame().width);
    const int viewHeight = static_cast<int>(view.frame().height);
    const std::shared_ptr<CImage>& source = view.image();
    if (width <= 0 || height == 0 || !source || source->width() <= 0)
        return nullptr;
    auto out = CImage::filled(width, static_cast<int>(height), 0);
    std::vector<uint8_t>& rgba = out->pixels();
    const std::shared_ptr<CImage> mask = CreateGradientImage(1, static_cast<int>(height));
    for (int y = 0; y < static_cast<int>(height); ++y)
    {
        // Output row 0 comes from the view's bottom row. For a view 151 high and a source 302
        // high, row 0 reads view row 150 and source row 300; row 59 reads 91 and 182. The clamp
        // keeps a height greater than the view's from reading above the first source row.
        const int viewRow = viewHeight - 1 - y;
        const int sy = std::clamp(viewRow * source->height() / std::max(viewHeight, 1), 0, source->height() - 1);
        // The view's last rows, the one nearest the view first; the mask's grey is their alpha.
        const float alpha = static_cast<float>(mask->rgba()[static_cast<size_t>(y) * 4]) / 255.0f;
        for (int x = 0; x < width; ++x)
        {
            const int sx = std::clamp(x * source->width() / width, 0, source->width() - 1);
            const uint8_t* p = &source->rgba()[(static_cast<size_t>(sy) * static_cast<size_t>(source->width()) +
                                                static_cast<size_t>(sx)) *
                                               4];
            uint8_t* q = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
            // The mask scales the source's own alpha, so transparent parts of the icon stay
            // transparent in the reflection.
            q[3] = static_cast<uint8_t>(static_cast<float>(p[3]) * alpha);
        }
    }
    return out;
}

// Pops from the navigation page that setGame was given, which need not be the catalog; the cast
// limits refreshMe to the case where it is.
void GameInformationViewController::popToPreviousView(CButton&)
{
    CNavigationController* from = m_gotHereFrom;
    if (!from)
        return;
    from->popViewControllerAnimated(true);
    if (auto* catalog = dynamic_cast<CatalogViewController*>(from))
        catalog->refreshMe();
}

// Shows no indicator without a ZOR instance or in link test mode.
void GameInformationViewController::startActivity()
{
    ZOR* zor = ZOR::s_zorInstance;
    if (!zor || zor->m_linkTestMode)
        return;
    // An indicator from an earlier tap is taken off the page first; replacing the pointer alone
    // would leave the old view attached.
    if (m_activity)
        m_activity->removeFromSuperview();
    m_activity = std::make_shared<CActivityIndicatorView>(SRect{368, 496, 32, 32});
    m_activity->startAnimating();
    view()->addSubview(m_activity);
}

void GameInformationViewController::openBuyLink(CButton&)
{
    if (!m_game)
        return;
    // The indicator is put up before the link is opened. The link method receives the source text,
    // which setFrom limits to 11 characters.
    startActivity();
    m_game->OpenBuyLink(m_currentFrom);
}

void GameInformationViewController::openVideoLink(CButton&)
{
    if (!m_game)
        return;
    startActivity();
    m_game->OpenVideoLink(m_currentFrom);
}

// Safe to call before a link was tapped, when there is no indicator yet.
void GameInformationViewController::stopLoadingAnimation()
{
    if (m_activity)
        m_activity->stopAnimating();
}

void GameInformationViewController::viewWillDisappear(bool)
{
    if (m_activity && m_activity->isAnimating())
        m_activity->stopAnimating();
}

void GameInformationViewController::removeViews()
{
    m_buyButton->setImage(nullptr);
    m_videoButton->setImage(nullptr);
    for (CView* v : std::initializer_list<CView*>{
             m_backgroundImageView.get(), m_headerView.get(), m_backButton.get(), m_titleTextView.get(),
             scrollView.get(), m_descriptionTextView.get(), m_buyButton.get(), imgIcon.get(), screenshotView_.get(),
             imgIconReflection.get(), m_buyLabel.get(), m_titleLabel.get(), stars[0].get(), stars[1].get(),
             stars[2].get(), stars[3].get(), stars[4].get(), reviewLabel_.get()})
        v->removeFromSuperview();
    // The scroll callback captures this page and uses its game, so it is detached along with the
    // views.
    scrollView->onScroll = nullptr;
    scrollView->onWillBeginDragging = nullptr;
}
