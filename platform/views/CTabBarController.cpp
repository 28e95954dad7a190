#include "platform/views/CTabBarController.h"

namespace platform
{

CTabBarController::CTabBarController()
{
    view()->setFrame({0, 0, 768, 1024});
    m_content = std::make_shared<CView>(SRect{0, 0, 768, 1024 - kBarHeight});
    m_bar = std::make_shared<CView>(SRect{0, 1024 - kBarHeight, 768, kBarHeight});
    m_bar->setBackgroundColour({0.08f, 0.08f, 0.08f, 1});
    view()->addSubview(m_content);
    view()->addSubview(m_bar);
}

void CTabBarController::setViewControllers(std::vector<std::shared_ptr<CViewController>> pages)
{
    CViewController* old = selectedViewController();
    if (old)
    {
        old->viewWillDisappear(false);
        old->view()->removeFromSuperview();
        old->viewDidDisappear(false);
    }
    m_pages = std::move(pages);
    m_selected = -1;
    for (const auto& item : m_items)
        item->removeFromSuperview();
    m_items.clear();
    const float width = m_pages.empty() ? 0 : 768.0f / static_cast<float>(m_pages.size());
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        auto item = std::make_shared<CButton>(SRect{width * static_cast<float>(i), 0, width, kBarHeight});
        item->setAction([this, i](CButton&) { tapItem(static_cast<int>(i)); });
        item->titleLabel().setAlignment(CLabel::Centre);
        item->titleLabel().setFont({kItemFontSize, SFont::Bold});
        m_bar->addSubview(item);
        m_items.push_back(item);
    }
    refreshBar();
    if (!m_pages.empty())
        setSelectedIndex(0);
}

void CTabBarController::setSelectedIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(m_pages.size()) || index == m_selected)
        return;
    CViewController* old = selectedViewController();
    CViewController* page = m_pages[static_cast<size_t>(index)].get();
    if (old)
        old->viewWillDisappear(false);
    page->viewWillAppear(false);
    if (old)
        old->view()->removeFromSuperview();
    m_selected = index;
    m_content->addSubview(page->view());
    if (old)
        old->viewDidDisappear(false);
    page->viewDidAppear(false);
    refreshBar();
}

CViewController* CTabBarController::selectedViewController() const
{
    return m_selected >= 0 && m_selected < static_cast<int>(m_pages.size())
               ? m_pages[static_cast<size_t>(m_selected)].get()
               : nullptr;
}

void CTabBarController::tapItem(int index)
{
    if (index < 0 || index >= static_cast<int>(m_pages.size()) ||
        !m_pages[static_cast<size_t>(index)]->tabBarItem().enabled)
        return;
    setSelectedIndex(index);
    if (didSelectViewController)
        didSelectViewController(*this, selectedViewController());
}

void CTabBarController::refreshBar()
{
    for (size_t i = 0; i < m_items.size() && i < m_pages.size(); ++i)
    {
        const STabBarItem& tab = m_pages[i]->tabBarItem();
        CButton& item = *m_items[i];
        item.titleLabel().setText(tab.title.empty() ? m_pages[i]->title() : tab.title);
        item.titleLabel().setTextColour(!tab.enabled                        ? SColour{0.4f, 0.4f, 0.4f, 1}
                                        : static_cast<int>(i) == m_selected ? SColour{1, 1, 1, 1}
                                                                            : SColour{0.7f, 0.7f, 0.7f, 1});
        item.setBackgroundColour(static_cast<int>(i) == m_selected ? SColour{0.25f, 0.25f, 0.25f, 1} : SColour{});
    }
}

CButton* CTabBarController::itemButton(int index) const
{
    return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

} // namespace platform
