// A rectangle on the screen with subviews: the base of every view of the toolkit. A view holds its subviews (shared);
// its frame is in its superview's coordinates, moved by the superview's content offset (scrolling).
#pragma once

#include "platform/IEventListener.h"
#include "platform/views/SViewGeometry.h"

#include <memory>
#include <vector>

namespace platform
{

class CViewCompositor;

class CView : public std::enable_shared_from_this<CView>
{
public:
    explicit CView(SRect frame = {});
    virtual ~CView();
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    const SRect& frame() const { return m_frame; }
    void setFrame(SRect frame) { m_frame = frame; }
    SSize size() const { return {m_frame.width, m_frame.height}; }

    bool hidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    float alpha() const { return m_alpha; }
    void setAlpha(float alpha) { m_alpha = alpha; }
    bool userInteractionEnabled() const { return m_interactive; }
    void setUserInteractionEnabled(bool enabled) { m_interactive = enabled; }
    const SColour& backgroundColour() const { return m_background; }
    void setBackgroundColour(SColour colour) { m_background = colour; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    //! Horizontal scale about the centre (-1 mirrors the view).
    float scaleX() const { return m_scaleX; }
    void setScaleX(float scale) { m_scaleX = scale; }

    void addSubview(const std::shared_ptr<CView>& view);
    void removeFromSuperview();
    CView* superview() const { return m_superview; }
    const std::vector<std::shared_ptr<CView>>& subviews() const { return m_subviews; }
    //! This view or the first subview (depth first) with the tag.
    CView* viewWithTag(int tag);
    bool isDescendantOf(const CView* view) const;

    //! Offset of the content (subviews) against the frame: a scroll position.
    SPoint contentOffset() const { return m_contentOffset; }
    //! The top-left corner of the view in window points.
    SPoint windowOrigin() const;
    //! Visible on screen: neither it nor a superview hidden or transparent, and attached to a window root.
    bool isShown() const;

    //! The topmost view under a point of this view's superview coordinates that takes touches, or null.
    virtual CView* hitTest(SPoint point);

    //! Touches delivered to the view that was hit when they began; location in window points.
    virtual void touchBegan(const STouch& touch);
    virtual void touchMoved(const STouch& touch);
    virtual void touchEnded(const STouch& touch);
    virtual void touchCancelled(const STouch& touch);

    //! Draws what the view itself shows (its background is drawn for it) in window points.
    virtual void drawContent(CViewCompositor& compositor, SRect where, float alpha) const;
    //! Whether subviews are cut to the frame.
    virtual bool clipsToBounds() const { return false; }

    //! A view that is a root of the window (the compositor draws from roots).
    void setRoot(bool root) { m_root = root; }

protected:
    SPoint m_contentOffset;

private:
    SRect m_frame;
    bool m_hidden = false;
    float m_alpha = 1.0f;
    bool m_interactive = true;
    SColour m_background;
    int m_tag = 0;
    float m_scaleX = 1.0f;
    bool m_root = false;
    CView* m_superview = nullptr;
    std::vector<std::shared_ptr<CView>> m_subviews;
};

} // namespace platform
