/*
 * Stacks the game table and one reused information page in a navigation controller, with the table
 * as root. pushGameInfo takes a game from ZOR's catalog list, fills the information page and
 * pushes it. Coming back to the tab pops that page and selects the paid tab again. Both pages get
 * this object as their parent.
 */
#include "catalog/CatalogViewController.h"

#include "catalog/ZOR.h"
#include "catalog/ZORLog.h"
#include "catalog/ZORPages.h"
#include "catalog/ZORcStr.h"

CatalogViewController::CatalogViewController(const std::shared_ptr<platform::CImage>& background)
{
    setTitle(ZORcStr::GetString(2));
    tabBarItem().image = ZOR::m_catalogTabIcon;
    m_tableViewController = std::make_shared<CatalogTableViewController>(background);
    m_tableViewController->setParent(this);
    m_infoViewController = std::make_shared<GameInformationViewController>(background);
    m_infoViewController->setParent(this);
    setNavigationBarHidden(true);
    pushViewController(m_tableViewController, true);
}

CatalogViewController::~CatalogViewController()
{
    trace(128, "Releasing CatalogViewController\n");
}

void CatalogViewController::pushGameInfo(int gameIndex)
{
    ZOR* zor = ZOR::s_zorInstance;
    if (!zor || gameIndex < 0 || gameIndex >= zor->m_catalogList.count || !zor->m_catalogList.games[gameIndex])
        return;
    ZORGame& game = *zor->m_catalogList.games[gameIndex];
    // The old screenshots are freed before the new ones load, and the load comes before setGame,
    // which reads screenshot 0 to lay out the page.
    zor->FreeScreenshots();
    game.LoadScreenshots();
    m_infoViewController->setFrom("");
    m_infoViewController->setGame(&game, this, game.m_isNewPrice);
    // Cleared only after setGame has received the old value, so the page still learns that the
    // price was new on this visit.
    game.m_isNewPrice = false;
    ZORPages::removeNewPackageMarker(game);
    if (game.m_isNewPackage)
    {
        game.m_isNewPackage = false;
        m_tableViewController->tableView()->reloadData();
    }
    zor->savePricesStates();
    pushViewController(m_infoViewController, true);
}

void CatalogViewController::removeViews()
{
    popToRootViewControllerAnimated(false);
    tabBarItem().image = nullptr;
    m_tableViewController->removeViews();
    m_infoViewController->removeViews();
}

void CatalogViewController::viewWillAppear(bool animated)
{
    popViewControllerAnimated(animated);
    CNavigationController::viewWillAppear(animated);
}

void CatalogViewController::viewDidAppear(bool animated)
{
    if (ZOR* zor = ZOR::s_zorInstance)
        zor->m_tabIndex = 2;
    m_tableViewController->showPaidTab();
    CNavigationController::viewDidAppear(animated);
}
