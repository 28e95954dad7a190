#include "platform/views/CView.h"

#include <algorithm>

namespace platform
{

CView::CView(SRect frame) : m_frame(frame)
{
}

CView::~CView()
{
    for (const auto& view : m_subviews)
        view->m_superview = nullptr;
}

void CView::addSubview(const std::shared_ptr<CView>& view)
{
    if (!view || view.get() == this)
        return;
    // Keep the view alive while it moves from its old superview.
    const std::shared_ptr<CView> keep = view;
    view->removeFromSuperview();
    view->m_superview = this;
    m_subviews.push_back(view);
}

void CView::removeFromSuperview()
{
    CView* parent = m_superview;
    if (!parent)
        return;
    m_superview = nullptr;
    auto& list = parent->m_subviews;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& v) { return v.get() == this; }), list.end());
}

CView* CView::viewWithTag(int tag)
{
    if (m_tag == tag)
        return this;
    for (const auto& view : m_subviews)
        if (CView* found = view->viewWithTag(tag))
            return found;
    return nullptr;
}

bool CView::isDescendantOf(const CView* view) const
{
    for (const CView* v = this; v; v = v->m_superview)
        if (v == view)
            return true;
    return false;
}

SPoint CView::windowOrigin() const
{
    SPoint p{m_frame.x, m_frame.y};
    for (const CView* v = m_superview; v; v = v->m_superview)
    {
        p.x += v->m_frame.x - v->m_contentOffset.x;
        p.y += v->m_frame.y - v->m_contentOffset.y;
    }
    return p;
}

bool CView::isShown() const
{
    const CView* v = this;
    for (; v; v = v->m_superview)
    {
        if (v->m_hidden || v->m_alpha <= 0.0f)
            return false;
        if (v->m_root)
            return true;
    }
    return false;
}

CView* CView::hitTest(SPoint point)
{
    if (m_hidden || m_alpha <= 0.01f || !m_interactive || !m_frame.contains(point.x, point.y))
        return nullptr;
    const SPoint local{point.x - m_frame.x + m_contentOffset.x, point.y - m_frame.y + m_contentOffset.y};
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it)
        if (CView* hit = (*it)->hitTest(local))
            return hit;
    return this;
}

void CView::touchBegan(const STouch&)
{
}
void CView::touchMoved(const STouch&)
{
}
void CView::touchEnded(const STouch&)
{
}
void CView::touchCancelled(const STouch&)
{
}

void CView::drawContent(CViewCompositor&, SRect, float) const
{
}

} // namespace platform
