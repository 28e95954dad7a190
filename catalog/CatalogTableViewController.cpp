/*
 * Shows a catalogue of games as a table with two games to a row, under a switch between a paid and
 * a free tab. loadIconList() supplies the list, and shownGames() filters it by m_leftSelected; the
 * row count, the cells and the buy action all work from that filtered result. The table pulls its
 * content through callbacks, so the tab flag has to be set before reloadData(). Two numberings run
 * side by side: info buttons carry an index into the full list, buy buttons a position among the
 * games shown. Mixing them up opens the wrong game as soon as the free tab leaves one out.
 */
#include "catalog/CatalogTableViewController.h"

#include "catalog/CatalogViewController.h"
#include "catalog/ZOR.h"
#include "catalog/ZORLinks.h"
#include "catalog/ZORLog.h"
#include "catalog/ZORPages.h"
#include "catalog/ZORcStr.h"
#include "platform/views/CActivityIndicatorView.h"

#include <algorithm>

using namespace platform;
using ZORPages::kClear;
using ZORPages::kDarkRed;

namespace
{
// Frames for one half of a row, in the cell's coordinates. The stars need only a starting x,
// because fillHalf() steps them across.
struct SHalf
{
    SRect name, review, holder, icon, info, buy, price;
    float starX;
};
// Index 0 is the left half and 1 the right, with values in the member order of SHalf. The right
// half is the left moved by 385, except that its price moves by 386.2 and its holder and icon are
// larger and start 2 higher.
const SHalf kHalves[2] = {
    {{95.2f, 15.2f, 200, 48},
     {223, 47.4f, 240, 48},
     {4.8f, 8.8f, 79, 79},
     {11.4f, 13.4f, 72, 72},
     {0, 0, 384, 100},
     {295, 20, 87, 42},
     {297.8f, 15.2f, 80, 48},
     95.2f},
    {{480.2f, 15.2f, 200, 48},
     {608, 47.4f, 240, 48},
     {389.8f, 6.8f, 84, 84},
     {396.4f, 11.4f, 77, 77},
     {385, 0, 384, 100},
     {680, 20, 87, 42},
     {684, 15.2f, 80, 48},
     480.2f},
};

void setCellLabel(CLabel& label)
{
    label.setHighlightedTextColour(ZORPages::kHighlight);
}
} // namespace

CatalogTableViewController::CatalogTableViewController(const std::shared_ptr<CImage>& background)
    : gameinfoBut(kSlots), minibuyBut(kSlots)
{
    auto root = std::make_shared<CView>(SRect{0, 96, 768, 888});
    setView(root);
    m_backgroundImageView = CImageView::ofImage(background);
    root->addSubview(m_backgroundImageView);
    m_headerView = std::make_shared<CImageView>(SRect{0, 14.4f, 768, 103.2f}, ZOR::m_header);
    root->addSubview(m_headerView);
    m_titleLabel = ZORPages::showTitleOneLine(ZORcStr::GetString(13));
    root->addSubview(m_titleLabel);
    // One button spans both tab labels. Its action toggles the tab and does not look at which side
    // was tapped.
    m_changeTable = std::make_shared<CButton>(SRect{132.4f, 100.4f, 489.6f, 79.2f});
    m_changeTable->setImage(ZOR::m_selectionImage);
    m_selectedImageView = std::make_shared<CImageView>(SRect{32.4f, 8.4f, 424.6f, 64.2f}, ZOR::m_selectionImage);
    m_changeTable->addSubview(m_selectedImageView);
    m_changeTable->setAction([this](CButton& b) { changeTable(b); });
    root->addSubview(m_changeTable);
    m_backButton = std::make_shared<CButton>(SRect{10, 20, 66, 64});
    m_backButton->setImage(ZOR::m_backButtonImage);
    m_backButton->setAction([this](CButton& b) { quitZOR(b); });
    root->addSubview(m_backButton);
    m_lineView = std::make_shared<CImageView>(SRect{0, 187.2f, 768, 4.8f}, ZOR::m_line);
    root->addSubview(m_lineView);
    m_tableView = std::make_shared<CTableView>(SRect{0, 192, 768, 780});
    // The height matches the 100-high info buttons in kHalves and the filler button in
    // cellForRow(), so change them together.
    m_tableView->setRowHeight(100);
    // These callbacks hold a plain this, so the table must not call them after the controller is
    // gone.
    m_tableView->numberOfRows = [this] { return numberOfRows(); };
    m_tableView->cellForRow = [this](int row) { return cellForRow(row); };
    root->addSubview(m_tableView);
    const SFont tabFont{2 * SFont::labelFontSize - 1, SFont::Bold};
    // The starting colours are those showPaidTab() sets: white for the selected tab, dark red for
    // the other.
    m_paidLabel =
        ZORPages::label({181.4f, 114.6f, 192, 48}, tabFont, ZORPages::kWhite, CLabel::Centre, ZORcStr::GetString(49));
    m_freeLabel = ZORPages::label({391.6f, 114.6f, 192, 48}, tabFont, kDarkRed, CLabel::Centre, ZORcStr::GetString(50));
    for (CLabel* l : {m_paidLabel.get(), m_freeLabel.get()})
    {
        l->setAdjustsFontSizeToFitWidth(true);
        // The loop holds plain pointers, so shared_from_this() recovers the ownership that
        // addSubview() takes. It works only because a shared_ptr already owns each label.
        root->addSubview(l->shared_from_this());
    }
    setTitle(ZORcStr::GetString(2));
}

CatalogTableViewController::~CatalogTableViewController() = default;

// Looks up by index in the full list. The slots hold weak references, so the result is null for an
// index out of range, a game without a cell, or a button already destroyed. The caller gets no
// ownership and should not keep the pointer.
CButton* CatalogTableViewController::gameInfoButton(int gameIndex) const
{
    return gameIndex >= 0 && gameIndex < kSlots ? gameinfoBut[static_cast<size_t>(gameIndex)].lock().get() : nullptr;
}

// Unlike gameInfoButton(), this takes a position among the games shown, so the same number can
// mean another game after a tab switch.
CButton* CatalogTableViewController::miniBuyButton(int position) const
{
    return position >= 0 && position < kSlots ? minibuyBut[static_cast<size_t>(position)].lock().get() : nullptr;
}

// Without a ZOR instance the previous list and count stay as they were. The table is not reloaded
// here, so rows already built keep their content.
void CatalogTableViewController::loadIconList()
{
    ZOR* zor = ZOR::s_zorInstance;
    if (!zor)
        return;
    m_gameList = zor->m_catalogList.games;
    m_gameCount = zor->m_catalogList.count;
    if (_parent)
        _parent->tabBarItem().badge.clear();
}

// The paid tab takes every non-null entry, the free tab only those for which hasDemoAndFiles()
// holds. The result is built afresh on each call, so a position is valid only while the tab and
// the list stay unchanged.
std::vector<ZORGame*> CatalogTableViewController::shownGames() const
{
    std::vector<ZORGame*> games;
    for (int i = 0; i < m_gameCount; ++i)
        if (m_gameList[i] && (m_leftSelected || m_gameList[i]->hasDemoAndFiles()))
            games.push_back(m_gameList[i]);
    return games;
}

int CatalogTableViewController::numberOfRows() const
{
    // Rounds up so that an odd last game gets a row: 5 games give (5 + 1) / 2 = 3 rows, and 0
    // games give 0.
    return (static_cast<int>(shownGames().size()) + 1) / 2;
}

// Compares pointers, not contents, and returns -1 for a game that is not in the list.
int CatalogTableViewController::listIndexOf(const ZORGame* game) const
{
    for (int i = 0; i < m_gameCount; ++i)
        if (m_gameList[i] == game)
            return i;
    return -1;
}

std::shared_ptr<CView> CatalogTableViewController::cellForRow(int row)
{
    auto cell = std::make_shared<CView>();
    const std::vector<ZORGame*> games = shownGames();
    for (int half = 0; half < 2; ++half)
    {
        // Row 2 holds positions 4 and 5. With 5 games, position 5 does not exist and the right
        // half gets the filler below.
        const int position = 2 * row + half;
        if (position < static_cast<int>(games.size()))
            fillHalf(*cell, *games[static_cast<size_t>(position)], position, half == 1);
        else if (half == 1)
        {
            // Taps on an empty right half do nothing.
            cell->addSubview(std::make_shared<CButton>(SRect{385, 0, 384, 100}));
        }
    }
    return cell;
}

void CatalogTableViewController::fillHalf(CView& cell, ZORGame& game, int position, bool right)
{
    const SHalf& h = kHalves[right ? 1 : 0];
    const bool paid = m_leftSelected;
    const float size = SFont::labelFontSize;
    // The number shown is the position plus one, so each tab counts from 1 and a game may have
    // different numbers on the two tabs.
    auto name = ZORPages::label(h.name, {size - 1, SFont::Bold}, kDarkRed, CLabel::Left,
                                std::to_string(position + 1) + ". " + (paid ? game.m_name : game.m_demoName));
    name->setTag(1077);
    auto holder = std::make_shared<CImageView>(h.holder, ZOR::m_iconHolderImage);
    holder->setTag(5077);
    auto icon = std::make_shared<CImageView>(h.icon, paid ? game.GetIcon() : game.GetDemoIcon());
    icon->setTag(6077);
    auto review = ZORPages::label(h.review, {size - 6, SFont::Regular}, kDarkRed, CLabel::Left,
                                  ZORPages::reviewText(paid ? game.m_reviews : game.m_demoReviews));
    review->setTag(2077);
    review->setHidden(game.m_hideRating);
    for (CLabel* l : {name.get(), review.get()})
        setCellLabel(*l);
    cell.addSubview(name);
    cell.addSubview(holder);
    cell.addSubview(icon);
    cell.addSubview(review);
    const int rating = paid ? game.m_rating : game.m_demoRating;
    for (int i = 0; i < 5; ++i)
    {
        // Stars are 22.5 wide at steps of 24. In the left half they start at 95.2 and the fifth
        // ends at 213.7, just short of the review text at 223.
        auto star = std::make_shared<CImageView>(SRect{h.starX + 24.0f * static_cast<float>(i), 55.4f, 22.5f, 21},
                                                 ZORPages::starImage(rating, i));
        star->setTag(3077 + i);
        star->setHidden(game.m_hideRating);
        cell.addSubview(star);
    }
    auto info = std::make_shared<CButton>(h.info);
    info->setHighlightedImage(ZOR::m_catalogSelect);
    // The tag is the index in the full list, which selectGameInfo() hands on. If entry 0 has no
    // demo, entry 1 comes first on the free tab: its info tag is 1 while its buy tag is 0.
    const int index = listIndexOf(&game);
    info->setTag(index);
    info->setAction([this](CButton& b) { selectGameInfo(b); });
    cell.addSubview(info);
    // A game beyond the last slot still gets a working button; it just cannot be found through
    // gameInfoButton().
    if (index >= 0 && index < kSlots)
        gameinfoBut[static_cast<size_t>(index)] = info;
    // The info button covers the whole half, including this button's area, so the buy button is
    // added after it.
    auto buy = std::make_shared<CButton>(h.buy);
    buy->setImage(ZOR::m_catalogBuy);
    buy->setTag(position);
    buy->setAction([this](CButton& b) { openGameForBuy(b); });
    cell.addSubview(buy);
    if (position < kSlots)
        minibuyBut[static_cast<size_t>(position)] = buy;
    auto price = ZORPages::label(h.price, {size - 2, SFont::Bold}, kDarkRed, CLabel::Centre,
                                 paid ? ZORPages::priceText(game.m_price, game.m_hasPrice)
                                      : ZORPages::priceText(game.m_demoPrice, game.m_hasDemoPrice));
    price->setTag(4077);
    price->setAdjustsFontSizeToFitWidth(true);
    setCellLabel(*price);
    cell.addSubview(price);
}

void CatalogTableViewController::changeTable(CButton&)
{
    if (m_leftSelected)
    {
        // A negative scale mirrors the selection picture, so one image serves both tabs.
        m_selectedImageView->setScaleX(-1);
        m_leftSelected = false;
        m_tableView->reloadData();
        // An empty free tab has no row 0 to scroll to.
        if (!shownGames().empty())
            m_tableView->scrollToRow(0);
        m_freeLabel->setTextColour(ZORPages::kWhite);
        m_paidLabel->setTextColour(kDarkRed);
    }
    else
    {
        showPaidTab();
        if (m_gameCount > 0)
            m_tableView->scrollToRow(0);
    }
}

// Selects the paid tab whatever was selected before, and leaves scrolling to the caller, as
// changeTable() does.
void CatalogTableViewController::showPaidTab()
{
    m_selectedImageView->setScaleX(1);
    m_leftSelected = true;
    m_tableView->reloadData();
    m_freeLabel->setTextColour(kDarkRed);
    m_paidLabel->setTextColour(ZORPages::kWhite);
}

void CatalogTableViewController::selectGameInfo(CButton& sender)
{
    if (_parent)
        _parent->pushGameInfo(sender.tag());
}

// Turns the button's tag back into a game by filtering the list again. The range check covers a
// tag from a cell built when more games were shown.
void CatalogTableViewController::openGameForBuy(CButton& sender)
{
    ZOR* zor = ZOR::s_zorInstance;
    const std::vector<ZORGame*> games = shownGames();
    if (!zor || sender.tag() < 0 || sender.tag() >= static_cast<int>(games.size()))
        return;
    // In link test mode no spinner appears. Otherwise it is centred across the 768-wide view (368
    // + 16 = 384) and kept for stopLoadingAnimation() to remove.
    if (!zor->m_linkTestMode)
    {
        auto spinner = std::make_shared<CActivityIndicatorView>(SRect{368, 496, 32, 32});
        spinner->startAnimating();
        view()->addSubview(spinner);
        m_buySpinner = spinner;
    }
    const ZORGame& game = *games[static_cast<size_t>(sender.tag())];
    const std::string link = ZORLinks::buyLink(m_leftSelected ? game.m_code : game.m_demoCode, false, "");
    trace(16, "222BuyLink: %s\n", link.c_str());
    zor->openUrl(link, zor->m_linkTestMode, 11);
}

void CatalogTableViewController::stopLoadingAnimation()
{
    // The cast gives null when no spinner is held, so calling this without a purchase under way
    // does nothing.
    if (auto* spinner = dynamic_cast<CActivityIndicatorView*>(m_buySpinner.get()))
    {
        spinner->stopAnimating();
        spinner->removeFromSuperview();
    }
    m_buySpinner.reset();
}

void CatalogTableViewController::quitZOR(CButton&)
{
    ZOR* zor = ZOR::s_zorInstance;
    // Leaving is refused while a link is being resolved; the tap is dropped, not remembered.
    if (!zor || zor->getState() == ZOR_STATE_RESOLVING_LINK)
        return;
    ZORPages::quitCatalog();
}

// Detaches the decoration, the buttons and the tab labels from their parents. The table view is
// not among them and stays in place, and the members still own the detached views.
void CatalogTableViewController::removeViews()
{
    m_backButton->setImage(nullptr);
    for (CView* v : std::initializer_list<CView*>{m_backgroundImageView.get(), m_headerView.get(), m_lineView.get(),
                                                  m_titleLabel.get(), m_backButton.get(), m_selectedImageView.get(),
                                                  m_changeTable.get(), m_paidLabel.get(), m_freeLabel.get()})
        v->removeFromSuperview();
}
