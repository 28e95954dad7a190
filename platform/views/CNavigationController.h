// A stack of pages of which the top one shows; the bar is never drawn. Appearance events go to the pages it shows
// while it is itself on screen.
#pragma once

#include "platform/views/CViewController.h"

#include <vector>

namespace platform
{

class CNavigationController : public CViewController
{
public:
    CNavigationController();

    void pushViewController(const std::shared_ptr<CViewController>& page, bool animated);
    //! Pops the top page unless it is the root; returns it.
    std::shared_ptr<CViewController> popViewControllerAnimated(bool animated);
    void popToRootViewControllerAnimated(bool animated);
    void popToViewController(CViewController* page, bool animated);
    CViewController* topViewController() const;
    const std::vector<std::shared_ptr<CViewController>>& viewControllers() const { return m_stack; }

    void setNavigationBarHidden(bool hidden) { m_barHidden = hidden; }
    bool navigationBarHidden() const { return m_barHidden; }

    //! Whether this container is on screen (its container says so).
    bool onScreen() const { return m_onScreen; }

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void show(CViewController* page);

    std::vector<std::shared_ptr<CViewController>> m_stack;
    bool m_barHidden = false;
    bool m_onScreen = false;
};

} // namespace platform
