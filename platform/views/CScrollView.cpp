#include "platform/views/CScrollView.h"

#include <algorithm>
#include <cmath>

namespace platform
{

CScrollView::CScrollView(SRect frame) : CView(frame)
{
}

void CScrollView::setContentOffset(SPoint offset)
{
    m_contentOffset = offset;
    if (onScroll)
        onScroll();
}

void CScrollView::touchBegan(const STouch& touch)
{
    m_startY = touch.location.y;
    m_startOffset = m_contentOffset.y;
    m_dragging = false;
}

void CScrollView::touchMoved(const STouch& touch)
{
    const float dy = touch.location.y - m_startY;
    if (!m_dragging && std::fabs(dy) < kDragSlop)
        return;
    if (!m_dragging && onWillBeginDragging)
        onWillBeginDragging();
    m_dragging = true;
    const float maxOffset = std::max(0.0f, m_contentSize.height - frame().height);
    setContentOffset({m_contentOffset.x, std::min(std::max(m_startOffset - dy, 0.0f), maxOffset)});
}

void CScrollView::touchEnded(const STouch&)
{
    if (m_dragging && onDidEndDragging)
        onDidEndDragging();
    m_dragging = false;
}

} // namespace platform
