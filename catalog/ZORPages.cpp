/*
 * Supplies what the catalog's pages have in common: colours, ready-made labels, star pictures, and
 * the review and price texts. It also removes a game's marker document and closes the catalog. The
 * functions keep no state of their own but read that of ZOR, so its star pictures and language
 * must be set before they are used.
 */
#include "catalog/ZORPages.h"

#include "catalog/ZOR.h"
#include "catalog/ZORFiles.h"
#include "catalog/ZORGame.h"
#include "catalog/ZORcStr.h"
#include "platform/views/CFontRenderer.h"
#include "platform/views/CTabBarController.h"

namespace ZORPages
{
const platform::SColour kDarkRed{135.0f / 255.0f, 0, 0, 1};
const platform::SColour kHighlight{1, 1, 0.9f, 1};
const platform::SColour kTitleGrey{240.0f / 255.0f, 240.0f / 255.0f, 240.0f / 255.0f, 1};
const platform::SColour kClear{0, 0, 0, 0};
const platform::SColour kWhite{1, 1, 1, 1};

std::shared_ptr<platform::CLabel> label(platform::SRect frame, platform::SFont font, platform::SColour colour,
                                        int alignment, const std::string& text)
{
    auto l = std::make_shared<platform::CLabel>(frame);
    l->setBackgroundColour(kClear);
    l->setFont(font);
    l->setTextColour(colour);
    l->setAlignment(alignment);
    l->setText(text);
    return l;
}

std::shared_ptr<platform::CLabel> showTitleOneLine(const std::string& text)
{
    // The length is taken after decoding, not in bytes: 18 still gets size 44, 19 gets 40.
    const float size = platform::CFontRenderer::decode(text).size() > 18 ? 40.0f : 44.0f;
    auto title =
        label({132, 21.6f, 552, 60}, {size, platform::SFont::Bold}, kTitleGrey, platform::CLabel::Centre, text);
    title->setAdjustsFontSizeToFitWidth(true);
    return title;
}

std::shared_ptr<platform::CImage> starImage(int rating, int i)
{
    // Each star stands for two rating points. A rating of 7 gives picture 0 for stars 0 to 2,
    // picture 1 for star 3 and picture 2 for star 4.
    const int kind = rating >= 2 * i + 2 ? 0 : rating == 2 * i + 1 ? 1 : 2;
    return ZOR::m_ratingStar[kind];
}

std::string reviewText(int count)
{
    // Only a count of exactly 1 takes text 48; 0 takes 47 like the larger counts.
    return std::to_string(count) + " " + ZORcStr::GetString(count == 1 ? 48 : 47);
}

std::string priceText(const std::string& price, bool hasPrice)
{
    return hasPrice ? price : ZORcStr::GetString(14);
}

void removeNewPackageMarker(const ZORGame& game)
{
    // The name includes the current language, so markers saved under another language stay.
    const std::string marker = std::string(game.m_code) + "_" + ZOR::s_zorDataLang + "_save";
    if (documentExists(marker))
        removeDocument(marker);
}

void quitCatalog()
{
    ZOR* zor = ZOR::s_zorInstance;
    if (!zor || !zor->m_tabBarController)
        return;
    // The selection goes back to the first tab while the pages are still there; the closing state
    // is set last, once they are taken out and the tab items disabled.
    zor->m_tabBarController->setSelectedIndex(0);
    zor->m_tabBarController->setViewControllers({});
    zor->setTabItemsEnabled(false);
    zor->setState(ZOR_STATE_CLOSING);
}
} // namespace ZORPages
