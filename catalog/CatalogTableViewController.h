// The catalog tab's root page: every game of the catalog list in a table of two games a row, a paid tab (all games)
// and a free tab (games whose demo files are present), information and buy buttons, and the quit button.
#pragma once

#include "platform/views/CButton.h"
#include "platform/views/CImageView.h"
#include "platform/views/CTableView.h"
#include "platform/views/CViewController.h"

class CatalogViewController;
class ZORGame;

class CatalogTableViewController : public platform::CViewController
{
public:
    static constexpr int kSlots = 1024;

    explicit CatalogTableViewController(const std::shared_ptr<platform::CImage>& background);
    ~CatalogTableViewController() override;

    void setParent(CatalogViewController* parent) { _parent = parent; }
    bool leftSelected() const { return m_leftSelected; }
    void setLeftSelected(bool selected) { m_leftSelected = selected; }
    platform::CTableView* tableView() const { return m_tableView.get(); }
    platform::CImageView* selectedImageView() const { return m_selectedImageView.get(); }
    platform::CLabel* paidLabel() const { return m_paidLabel.get(); }
    platform::CLabel* freeLabel() const { return m_freeLabel.get(); }
    platform::CButton* backButton() const { return m_backButton.get(); }
    platform::CButton* changeTableButton() const { return m_changeTable.get(); }
    platform::CButton* gameInfoButton(int gameIndex) const;
    platform::CButton* miniBuyButton(int position) const;

    void loadIconList();
    void setGameList() { loadIconList(); }
    void changeTable(platform::CButton& sender);
    void selectGameInfo(platform::CButton& sender);
    void openGameForBuy(platform::CButton& sender);
    void quitZOR(platform::CButton& sender);
    //! The catalog's link outcome stops the buy spinner.
    void stopLoadingAnimation();
    bool buySpinnerShown() const { return m_buySpinner != nullptr; }
    void removeViews();

    int numberOfRows() const;
    std::shared_ptr<platform::CView> cellForRow(int row);
    //! The games the shown tab lists, in list order.
    std::vector<ZORGame*> shownGames() const;
    //! Selects the paid tab as the page does when it comes on screen.
    void showPaidTab();

private:
    void fillHalf(platform::CView& cell, ZORGame& game, int position, bool right);
    int listIndexOf(const ZORGame* game) const;

    CatalogViewController* _parent = nullptr;
    ZORGame* const* m_gameList = nullptr;
    int m_gameCount = 0;
    bool m_leftSelected = true;
    std::shared_ptr<platform::CImageView> m_backgroundImageView, m_headerView;
    std::shared_ptr<platform::CButton> m_backButton;
    std::shared_ptr<platform::CLabel> m_titleLabel;
    std::shared_ptr<platform::CButton> m_changeTable;
    std::shared_ptr<platform::CImageView> m_selectedImageView;
    std::shared_ptr<platform::CLabel> m_paidLabel, m_freeLabel;
    std::shared_ptr<platform::CImageView> m_lineView;
    std::shared_ptr<platform::CTableView> m_tableView;
    std::vector<std::weak_ptr<platform::CButton>> gameinfoBut;
    std::vector<std::weak_ptr<platform::CButton>> minibuyBut;
    std::shared_ptr<platform::CView> m_buySpinner;
};
