// Pages behind a tab bar at the bottom of the screen: one shows at a time above the bar; tapping an enabled item
// selects its page and tells the delegate.
#pragma once

#include "platform/views/CButton.h"
#include "platform/views/CViewController.h"

#include <functional>
#include <vector>

namespace platform
{

class CTabBarController : public CViewController
{
public:
    static constexpr float kBarHeight = 56;
    //! The items' titles: the view is shown at three quarters of its size on a 1024 x 768 screen, where these letters
    //! stand 14 pixels and more high.
    static constexpr float kItemFontSize = 26;

    CTabBarController();

    void setViewControllers(std::vector<std::shared_ptr<CViewController>> pages);
    const std::vector<std::shared_ptr<CViewController>>& viewControllers() const { return m_pages; }
    //! Shows page index (nothing when it is outside the list).
    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }
    CViewController* selectedViewController() const;

    //! After an item tap selected a page.
    std::function<void(CTabBarController&, CViewController*)> didSelectViewController;

    //! The bar's items show the pages' tab items (title, enabled or not, selected or not).
    void refreshBar();
    //! The button of item index (null outside).
    CButton* itemButton(int index) const;

private:
    void tapItem(int index);

    std::vector<std::shared_ptr<CViewController>> m_pages;
    int m_selected = -1;
    std::shared_ptr<CView> m_content;
    std::shared_ptr<CView> m_bar;
    std::vector<std::shared_ptr<CButton>> m_items;
};

} // namespace platform
