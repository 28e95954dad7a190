// A view whose content (its subviews) scrolls vertically under a dragging finger, within its content size.
#pragma once

#include "platform/views/CView.h"

#include <functional>

namespace platform
{

class CScrollView : public CView
{
public:
    explicit CScrollView(SRect frame = {});

    SSize contentSize() const { return m_contentSize; }
    void setContentSize(SSize size) { m_contentSize = size; }
    //! Moves the content; the delegate hears of it.
    void setContentOffset(SPoint offset);

    std::function<void()> onScroll;
    std::function<void()> onWillBeginDragging;
    std::function<void()> onDidEndDragging;

    void touchBegan(const STouch& touch) override;
    void touchMoved(const STouch& touch) override;
    void touchEnded(const STouch& touch) override;
    bool clipsToBounds() const override { return true; }

    //! A finger that moves this far is a drag: the view under it gets a cancel.
    static constexpr float kDragSlop = 10;

private:
    SSize m_contentSize;
    float m_startY = 0;
    float m_startOffset = 0;
    bool m_dragging = false;
};

} // namespace platform
