#include "platform/views/CNavigationController.h"

namespace platform
{

CNavigationController::CNavigationController()
{
    view()->setFrame({0, 0, 768, 1024});
}

void CNavigationController::show(CViewController* page)
{
    while (!view()->subviews().empty())
    {
        const std::shared_ptr<CView> last = view()->subviews().back();
        last->removeFromSuperview();
    }
    if (page)
        view()->addSubview(page->view());
}

void CNavigationController::pushViewController(const std::shared_ptr<CViewController>& page, bool animated)
{
    if (!page)
        return;
    CViewController* old = topViewController();
    if (m_onScreen)
    {
        if (old)
            old->viewWillDisappear(animated);
        page->viewWillAppear(animated);
    }
    page->setNavigationController(this);
    m_stack.push_back(page);
    show(page.get());
    if (m_onScreen)
    {
        if (old)
            old->viewDidDisappear(animated);
        page->viewDidAppear(animated);
    }
}

std::shared_ptr<CViewController> CNavigationController::popViewControllerAnimated(bool animated)
{
    if (m_stack.size() < 2)
        return nullptr;
    std::shared_ptr<CViewController> top = m_stack.back();
    CViewController* below = m_stack[m_stack.size() - 2].get();
    if (m_onScreen)
    {
        top->viewWillDisappear(animated);
        below->viewWillAppear(animated);
    }
    m_stack.pop_back();
    show(below);
    if (m_onScreen)
    {
        top->viewDidDisappear(animated);
        below->viewDidAppear(animated);
    }
    return top;
}

void CNavigationController::popToRootViewControllerAnimated(bool animated)
{
    while (m_stack.size() > 1)
        popViewControllerAnimated(animated);
}

void CNavigationController::popToViewController(CViewController* page, bool animated)
{
    while (m_stack.size() > 1 && m_stack.back().get() != page)
        popViewControllerAnimated(animated);
}

CViewController* CNavigationController::topViewController() const
{
    return m_stack.empty() ? nullptr : m_stack.back().get();
}

void CNavigationController::viewWillAppear(bool animated)
{
    if (CViewController* top = topViewController())
        top->viewWillAppear(animated);
}

void CNavigationController::viewDidAppear(bool animated)
{
    m_onScreen = true;
    if (CViewController* top = topViewController())
        top->viewDidAppear(animated);
}

void CNavigationController::viewWillDisappear(bool animated)
{
    if (CViewController* top = topViewController())
        top->viewWillDisappear(animated);
}

void CNavigationController::viewDidDisappear(bool animated)
{
    m_onScreen = false;
    if (CViewController* top = topViewController())
        top->viewDidDisappear(animated);
}

} // namespace platform
