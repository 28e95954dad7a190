// The catalog tab: a navigation page with a hidden bar over the game table, on which the game information page is
// pushed.
#pragma once

#include "catalog/CatalogTableViewController.h"
#include "catalog/GameInformationViewController.h"
#include "platform/views/CNavigationController.h"

class CatalogViewController : public platform::CNavigationController
{
public:
    explicit CatalogViewController(const std::shared_ptr<platform::CImage>& background);
    ~CatalogViewController() override;

    CatalogTableViewController* tableViewController() const { return m_tableViewController.get(); }
    GameInformationViewController* infoViewController() const { return m_infoViewController.get(); }
    const std::shared_ptr<GameInformationViewController>& infoPage() const { return m_infoViewController; }

    void pushGameInfo(int gameIndex);
    void loadIconList() { m_tableViewController->loadIconList(); }
    void setGameList() { m_tableViewController->setGameList(); }
    //! The information page closed: nothing stays selected.
    void refreshMe() {}
    void removeViews();

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<CatalogTableViewController> m_tableViewController;
    std::shared_ptr<GameInformationViewController> m_infoViewController;
};
