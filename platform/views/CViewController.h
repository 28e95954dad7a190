// A page: its root view, title, tab item and the appearance events its container sends it.
#pragma once

#include "platform/views/CImage.h"
#include "platform/views/CView.h"

#include <memory>
#include <string>

namespace platform
{

class CNavigationController;

struct STabBarItem
{
    std::string title;
    std::shared_ptr<CImage> image;
    bool enabled = true;
    std::string badge;
};

class CViewController : public std::enable_shared_from_this<CViewController>
{
public:
    CViewController();
    virtual ~CViewController();
    CViewController(const CViewController&) = delete;
    CViewController& operator=(const CViewController&) = delete;

    //! The root view (a plain 768 x 1024 view until one is set).
    const std::shared_ptr<CView>& view();
    void setView(std::shared_ptr<CView> view) { m_view = std::move(view); }
    bool isViewLoaded() const { return m_view != nullptr; }

    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title) { m_title = title; }
    STabBarItem& tabBarItem() { return m_tabBarItem; }

    //! The navigation page that holds this one (null when none).
    CNavigationController* navigationController() const { return m_navigation; }
    void setNavigationController(CNavigationController* navigation) { m_navigation = navigation; }

    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);
    //! The pages of this catalog turn with the status bar's portrait orientation (1) alone.
    virtual bool shouldAutorotateToInterfaceOrientation(int orientation) const { return orientation == 1; }

private:
    std::shared_ptr<CView> m_view;
    std::string m_title;
    STabBarItem m_tabBarItem;
    CNavigationController* m_navigation = nullptr;
};

} // namespace platform
