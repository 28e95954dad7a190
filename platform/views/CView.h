// A rectangle on the screen with subviews: the base of every view of the toolkit. A view holds its subviews (shared);
// its frame is in its superview's coordinates, moved by the superview's content offset (scrolling). A view may be
// turned about its centre (quarter turns keep it on whole pixels and clip exactly); its frame is then the bounding box
// of the turned bounds, as the platform's views report it.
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

    //! The turned bounds' bounding box in the superview (the plain rectangle while the view is not turned).
    SRect frame() const;
    //! Keeps the turn: the centre goes to the rectangle's centre, the size is its size seen before the turn.
    void setFrame(SRect frame);
    //! The size before the turn.
    SSize size() const { return {m_frame.width, m_frame.height}; }
    //! The centre in the superview's coordinates; the turn is about it.
    SPoint center() const { return {m_frame.x + m_frame.width / 2, m_frame.y + m_frame.height / 2}; }
    void setCenter(SPoint center);
    //! The view's own rectangle: its content offset and its size before the turn.
    SRect bounds() const { return {m_contentOffset.x, m_contentOffset.y, m_frame.width, m_frame.height}; }
    //! Sets the size about the unchanged centre and the content offset.
    void setBounds(SRect bounds);
    //! The turn about the centre in radians, clockwise on the screen (the platform's rotation transform).
    float rotation() const { return m_rotation; }
    void setRotation(float radians) { m_rotation = radians; }
    //! 0 to 3 when the turn is a whole number of quarter turns (to a millionth of a radian), else -1.
    int quarterTurns() const;
    //! (cos, sin) of the turn, exact for quarter turns so that turned rectangles stay on whole pixels.
    SPoint turnVector() const;
    //! Whether the view draws every pixel of its frame itself (a hint; drawing blends all the same).
    bool opaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }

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
    //! The top-left corner of the view in window points (for views that no superview turns).
    SPoint windowOrigin() const;
    //! A window point in this view's own coordinates: (0, 0) its top-left corner before the turn.
    SPoint convertFromWindow(SPoint window) const;
    //! A point of the superview's coordinates in this view's own, through the turn.
    SPoint convertFromSuperview(SPoint point) const;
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
    //! Whether subviews are cut to the view's (turned) rectangle.
    virtual bool clipsToBounds() const { return m_clips; }
    void setClipsToBounds(bool clips) { m_clips = clips; }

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
    float m_rotation = 0.0f;
    bool m_opaque = false;
    bool m_clips = false;
    bool m_root = false;
    CView* m_superview = nullptr;
    std::vector<std::shared_ptr<CView>> m_subviews;
};

} // namespace platform
