// The catalog page and its game table, the game information page: layout rules, tabs, opening a game, buying and
// quitting, through the view tree.
#include "catalog/ZORLinks.h"

#include "tests/catalog/PagesFixture.h"

namespace
{
using namespace platform;

class ZORCatalogPageTest : public PagesFixture
{
protected:
    //! The catalog tab on screen.
    void showCatalog()
    {
        selectTab(3);
        ASSERT_EQ(m_zor->m_tabIndex, 2);
    }
    CLabel* cellLabel(int row, int tag, bool right)
    {
        CView* cell = table().tableView()->cell(row);
        if (!cell)
            return nullptr;
        std::vector<CLabel*> found;
        for (const auto& v : cell->subviews())
            if (v->tag() == tag)
                found.push_back(dynamic_cast<CLabel*>(v.get()));
        return found.size() > (right ? 1u : 0u) ? found[right ? 1 : 0] : nullptr;
    }
};

} // namespace

TEST_F(ZORCatalogPageTest, PaidTabListsEveryGameFreeTabOnlyThoseWithDemoFiles)
{
    start();
    showCatalog();
    ASSERT_EQ(m_zor->m_catalogList.count, 5);
    EXPECT_TRUE(table().leftSelected());
    EXPECT_EQ(table().tableView()->rowCount(), 3);
    ASSERT_NE(cellLabel(2, 1077, false), nullptr);
    EXPECT_EQ(cellLabel(2, 1077, false)->text(), "5. Game EEEE");
    EXPECT_EQ(cellLabel(2, 1077, true), nullptr); // the last row has a left half only
    EXPECT_EQ(cellLabel(0, 4077, false)->text(), "1,99");
    EXPECT_EQ(cellLabel(2, 4077, false)->text(), "T14"); // no price text
    // The free tab: three demos, the second row with its left half only, numbered "3.".
    tap(*table().changeTableButton());
    EXPECT_FALSE(table().leftSelected());
    EXPECT_FLOAT_EQ(table().selectedImageView()->scaleX(), -1);
    EXPECT_FLOAT_EQ(table().freeLabel()->textColour().r, 1);
    EXPECT_FLOAT_EQ(table().paidLabel()->textColour().r, ZORPages::kDarkRed.r);
    EXPECT_EQ(table().tableView()->rowCount(), 2);
    EXPECT_EQ(cellLabel(1, 1077, false)->text(), "3. Demo CCCC");
    EXPECT_EQ(cellLabel(1, 1077, true), nullptr);
    // Back to the paid tab.
    tap(*table().changeTableButton());
    EXPECT_TRUE(table().leftSelected());
    EXPECT_FLOAT_EQ(table().selectedImageView()->scaleX(), 1);
    EXPECT_EQ(table().tableView()->rowCount(), 3);
}

TEST_F(ZORCatalogPageTest, AnEmptyListGivesNoRowsInEitherTab)
{
    start();
    m_zor->m_catalogList.count = 0;
    table().loadIconList();
    showCatalog();
    EXPECT_EQ(table().tableView()->rowCount(), 0);
    tap(*table().changeTableButton());
    EXPECT_EQ(table().tableView()->rowCount(), 0);
    EXPECT_FLOAT_EQ(table().tableView()->contentOffset().y, 0);
}

TEST_F(ZORCatalogPageTest, StarsAndReviewWordsFollowRatingAndCount)
{
    struct SCase
    {
        int rating;
        int kinds[5]; // 0 full, 1 half, 2 empty
    };
    const SCase cases[] = {{7, {0, 0, 0, 1, 2}}, {10, {0, 0, 0, 0, 0}}, {0, {2, 2, 2, 2, 2}}, {1, {1, 2, 2, 2, 2}}};
    for (int k = 0; k < 3; ++k)
        ZOR::m_ratingStar[k] = CImage::filled(1, 1, 0x10203000u + static_cast<uint32_t>(k));
    for (const SCase& c : cases)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(ZORPages::starImage(c.rating, i), ZOR::m_ratingStar[c.kinds[i]]) << c.rating << " star " << i;
    for (auto& star : ZOR::m_ratingStar)
        star.reset();
    start();
    // Reviews: game i has 2i + 1 reviews in the configuration; one review uses text 48, others text 47.
    EXPECT_EQ(ZORPages::reviewText(1), "1 T48");
    EXPECT_EQ(ZORPages::reviewText(0), "0 T47");
    EXPECT_EQ(ZORPages::reviewText(2), "2 T47");
    showCatalog();
    // The fallback configuration hides ratings: stars and review labels are hidden.
    CLabel* review = cellLabel(0, 2077, false);
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->hidden());
    catalogGame(0).m_hideRating = false;
    table().tableView()->reloadData();
    EXPECT_FALSE(cellLabel(0, 2077, false)->hidden());
}

TEST_F(ZORCatalogPageTest, BuyingUsesTheGameCodeInThePaidTabAndTheDemoCodeInTheFreeTab)
{
    start();
    showCatalog();
    m_zor->m_linkTestMode = true; // the link is shown, not opened
    ASSERT_NE(table().miniBuyButton(1), nullptr);
    tap(*table().miniBuyButton(1));
    ASSERT_FALSE(m_zor->m_alerts.empty());
    EXPECT_EQ(m_zor->m_alerts.back(), ZORLinks::buyLink("BBBB", false, ""));
    EXPECT_EQ(m_zor->m_alerts.back().find("spec_cat"), std::string::npos);
    EXPECT_FALSE(table().buySpinnerShown());
    CViewWindow::shared().frontAlert()->dismiss();
    tap(*table().changeTableButton());
    tap(*table().miniBuyButton(1));
    EXPECT_EQ(m_zor->m_alerts.back(), ZORLinks::buyLink("DMOB", false, ""));
    CViewWindow::shared().frontAlert()->dismiss();
}

TEST_F(ZORCatalogPageTest, OfflineBuyShowsTextElevenAndStopsTheSpinnerQuitIsRefusedMeanwhile)
{
    start();
    showCatalog();
    tap(*table().miniBuyButton(0));
    EXPECT_EQ(m_zor->getState(), ZOR_STATE_RESOLVING_LINK);
    EXPECT_TRUE(table().buySpinnerShown());
    EXPECT_FALSE(CViewWindow::shared().userInteractionEnabled());
    // Quitting while the link resolves is refused.
    table().quitZOR(*table().backButton());
    EXPECT_EQ(m_zor->getState(), ZOR_STATE_RESOLVING_LINK);
    frame();
    EXPECT_EQ(m_zor->getState(), ZOR_STATE_IDLE);
    ASSERT_NE(CViewWindow::shared().frontAlert(), nullptr);
    EXPECT_EQ(CViewWindow::shared().frontAlert()->message(), "T11");
    EXPECT_FALSE(table().buySpinnerShown());
    EXPECT_TRUE(CViewWindow::shared().userInteractionEnabled());
    // The alert takes every touch: the quit button does nothing until it is dismissed.
    tap(*table().backButton());
    EXPECT_EQ(m_zor->getState(), ZOR_STATE_IDLE);
    tap(CViewWindow::shared().frontAlert()->button());
    EXPECT_EQ(CViewWindow::shared().frontAlert(), nullptr);
    tap(*table().backButton());
    EXPECT_EQ(m_zor->getState(), ZOR_STATE_CLOSING);
    EXPECT_EQ(m_zor->m_tabBarController->viewControllers().size(), 0u);
    EXPECT_FALSE(m_zor->m_catalogView->tabBarItem().enabled);
    // Closing completes on the second frame after the black view went up.
    EXPECT_FALSE(m_zor->PaintZOR());
    EXPECT_FALSE(m_zor->PaintZOR());
    EXPECT_TRUE(m_zor->PaintZOR());
}

TEST_F(ZORCatalogPageTest, OpeningAGameClearsItsFlagsAndMarkerAndTheNextOpeningPassesNoNewPrice)
{
    start();
    showCatalog();
    ZORGame& game = catalogGame(1);
    writeDocuments("BBBB_FR_save", bytes("1"));
    m_zor->savePricesStates();
    game.m_isNewPrice = true;
    EXPECT_TRUE(game.m_isNewPackage);
    tap(*table().gameInfoButton(1));
    EXPECT_EQ(m_zor->m_catalogView->topViewController(), &info());
    EXPECT_EQ(info().game(), &game);
    EXPECT_TRUE(info().paramNewPrice());
    EXPECT_EQ(info().currentFrom(), "");
    EXPECT_FALSE(game.m_isNewPrice);
    EXPECT_FALSE(game.m_isNewPackage);
    EXPECT_FALSE(std::filesystem::exists(documents() / "BBBB_FR_save"));
    EXPECT_EQ(info().titleLabel()->text(), "Game BBBB");
    EXPECT_EQ(info().priceLabel()->text(), "2,99");
    ASSERT_NE(info().screenshotView()->image(), nullptr);
    // Back, and open again.
    tap(*info().backButton());
    EXPECT_EQ(m_zor->m_catalogView->topViewController(), &table());
    tap(*table().gameInfoButton(1));
    EXPECT_FALSE(info().paramNewPrice());
    // Showing the catalog tab again returns to the table in the paid tab.
    tap(*table().changeTableButton());
    selectTab(0);
    table().setLeftSelected(false);
    showCatalog();
    EXPECT_EQ(m_zor->m_catalogView->topViewController(), &table());
    EXPECT_TRUE(table().leftSelected());
}

TEST_F(ZORCatalogPageTest, TheInformationPageLaysOutTitleDescriptionAndScreenshotByMeasuredSizes)
{
    start();
    showCatalog();
    struct SCase
    {
        float titleHeight;
        float descriptionHeight;
        float titleY;
        int lines;
        float frameHeight;
    };
    const SCase cases[] = {{20, 2000, 132, 1, 1222}, {40, 3000, 110.4f, 2, 1878}, {23.9f, 3400, 132, 1, 2330}};
    for (const SCase& c : cases)
    {
        CFontRenderer::setMeasureHook(
            [&c](const std::string&, const SFont& font, SSize constraint)
            {
                // The title is measured within 195 x 50 with its 28-point bold font, the description within 310.
                return font.size == 28 ? SSize{190, c.titleHeight}
                                       : SSize{constraint.width == 310 ? 300.0f : 0.0f, c.descriptionHeight};
            });
        tap(*table().gameInfoButton(0));
        EXPECT_FLOAT_EQ(info().titleLabel()->frame().y, c.titleY);
        EXPECT_EQ(info().titleLabel()->numberOfLines(), c.lines);
        EXPECT_FLOAT_EQ(info().descriptionView()->frame().height, c.frameHeight);
        // A 500-point screenshot is centred right under the description; the content ends 10 points below it.
        const SRect shot = info().screenshotView()->frame();
        EXPECT_FLOAT_EQ(shot.x, 134);
        EXPECT_FLOAT_EQ(shot.y, 2 + c.frameHeight);
        EXPECT_FLOAT_EQ(shot.width, 500);
        EXPECT_FLOAT_EQ(info().scrollArea()->contentSize().height, shot.y + 300 + 10);
        tap(*info().backButton());
    }
    EXPECT_FLOAT_EQ(GameInformationViewController::descriptionHeight(2899), 1449.5f + 322);
    EXPECT_FLOAT_EQ(GameInformationViewController::descriptionHeight(3199), 1599.5f + 457 - 50);
}

TEST_F(ZORCatalogPageTest, HeaderTitlesOfNineteenCharactersOrMoreUseTheSmallerFont)
{
    EXPECT_FLOAT_EQ(ZORPages::showTitleOneLine("eighteen character")->font().size, 44);
    EXPECT_FLOAT_EQ(ZORPages::showTitleOneLine("nineteen characters")->font().size, 40);
    EXPECT_FLOAT_EQ(ZORPages::showTitleOneLine("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3"
                                               "\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                               "\xC3\xA9")
                        ->font()
                        .size,
                    44); // eighteen characters of two bytes each
}

TEST_F(ZORCatalogPageTest, TheReflectionHoldsTheIconsLastRowsFadingOut)
{
    // The mask: grey 1 at the top, 0 at the bottom, opaque.
    const std::shared_ptr<CImage> gradient = CreateGradientImage(1, 5);
    ASSERT_NE(gradient, nullptr);
    const uint8_t greys[5] = {255, 191, 128, 64, 0};
    for (int y = 0; y < 5; ++y)
    {
        EXPECT_EQ(gradient->rgba()[static_cast<size_t>(y) * 4], greys[y]) << y;
        EXPECT_EQ(gradient->rgba()[static_cast<size_t>(y) * 4 + 3], 255);
    }
    EXPECT_EQ(CreateGradientImage(1, 0), nullptr);
    auto icon = CImage::filled(4, 4, 0xFF0000FF);
    for (int x = 0; x < 4; ++x)
    {
        uint8_t* p = &icon->pixels()[static_cast<size_t>((3 * 4 + x) * 4)];
        p[0] = 0;
        p[2] = 255; // the last row is blue
    }
    CImageView view({0, 0, 40, 40}, icon);
    const std::shared_ptr<CImage> reflection = GameInformationViewController::reflectedImage(view, 16);
    ASSERT_NE(reflection, nullptr);
    EXPECT_EQ(reflection->width(), 40);
    EXPECT_EQ(reflection->height(), 16);
    const auto pixel = [&reflection](int x, int y)
    { return &reflection->rgba()[static_cast<size_t>((y * 40 + x) * 4)]; };
    EXPECT_EQ(pixel(5, 0)[2], 255); // nearest the icon: its last row
    EXPECT_EQ(pixel(5, 0)[3], 255);
    EXPECT_EQ(pixel(5, 15)[0], 255); // further down: rows above it
    EXPECT_EQ(pixel(5, 15)[3], 0);   // faded out
    EXPECT_LT(pixel(5, 8)[3], 255);
    EXPECT_GT(pixel(5, 8)[3], 0);
}
