#include "platform/views/CView.h"

#include <algorithm>
#include <cmath>

namespace platform
{

namespace
{
constexpr double kQuarterTurn = 1.5707963267948966;
} // namespace

CView::CView(SRect frame) : m_frame(frame)
{
}

CView::~CView()
{
    for (const auto& view : m_subviews)
        view->m_superview = nullptr;
}

int CView::quarterTurns() const
{
    const double turns = static_cast<double>(m_rotation) / kQuarterTurn;
    const double whole = std::round(turns);
    if (std::fabs(static_cast<double>(m_rotation) - whole * kQuarterTurn) > 1e-6)
        return -1;
    const long q = static_cast<long>(whole) % 4;
    return static_cast<int>(q < 0 ? q + 4 : q);
}

SPoint CView::turnVector() const
{
    static const float kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
    const int q = quarterTurns();
    if (q >= 0)
        return {kCos[q], kSin[q]};
    return {std::cos(m_rotation), std::sin(m_rotation)};
}

SRect CView::frame() const
{
    if (m_rotation == 0.0f)
        return m_frame;
    const SPoint turn = turnVector();
    const float c = turn.x, s = turn.y;
    const float w = std::fabs(m_frame.width * c) + std::fabs(m_frame.height * s);
    const float h = std::fabs(m_frame.width * s) + std::fabs(m_frame.height * c);
    const SPoint middle = center();
    return {middle.x - w / 2, middle.y - h / 2, w, h};
}

void CView::setFrame(SRect frame)
{
    if (m_rotation == 0.0f)
    {
        m_frame = frame;
        return;
    }
    const SPoint middle{frame.x + frame.width / 2, frame.y + frame.height / 2};
    const int q = quarterTurns();
    if (q == 1 || q == 3)
        std::swap(frame.width, frame.height);
    m_frame = {middle.x - frame.width / 2, middle.y - frame.height / 2, frame.width, frame.height};
}

void CView::setCenter(SPoint center)
{
    m_frame.x = center.x - m_frame.width / 2;
    m_frame.y = center.y - m_frame.height / 2;
}

void CView::setBounds(SRect bounds)
{
    const SPoint middle = center();
    m_frame.width = bounds.width;
    m_frame.height = bounds.height;
    setCenter(middle);
    m_contentOffset = {bounds.x, bounds.y};
}

SPoint CView::convertFromSuperview(SPoint p) const
{
    if (m_rotation != 0.0f)
    {
        // Undo the turn about the centre.
        const SPoint turn = turnVector();
        const float c = turn.x, s = turn.y;
        const SPoint middle = center();
        const float dx = p.x - middle.x, dy = p.y - middle.y;
        p = {middle.x + c * dx + s * dy, middle.y - s * dx + c * dy};
    }
    return {p.x - m_frame.x, p.y - m_frame.y};
}

SPoint CView::convertFromWindow(SPoint window) const
{
    if (!m_superview)
        return convertFromSuperview(window);
    SPoint p = m_superview->convertFromWindow(window);
    p.x += m_superview->m_contentOffset.x;
    p.y += m_superview->m_contentOffset.y;
    return convertFromSuperview(p);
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
    if (m_hidden || m_alpha <= 0.01f || !m_interactive)
        return nullptr;
    const SPoint own = convertFromSuperview(point);
    if (!SRect{0, 0, m_frame.width, m_frame.height}.contains(own.x, own.y))
        return nullptr;
    const SPoint local{own.x + m_contentOffset.x, own.y + m_contentOffset.y};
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
