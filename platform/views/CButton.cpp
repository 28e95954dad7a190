#include "platform/views/CButton.h"

#include "platform/views/CViewCompositor.h"

namespace platform
{

CButton::CButton(SRect frame) : CView(frame)
{
}

CLabel& CButton::titleLabel()
{
    if (!m_title)
    {
        m_title = std::make_shared<CLabel>(SRect{0, 0, frame().width, frame().height});
        addSubview(m_title);
    }
    return *m_title;
}

void CButton::sendAction()
{
    if (m_action)
    {
        // The action may replace this button (a table reload): keep it alive while it runs.
        const std::shared_ptr<CView> keep = shared_from_this();
        Action action = m_action;
        action(*this);
    }
}

bool CButton::inside(const STouch& touch) const
{
    const SPoint p = convertFromWindow(touch.location);
    return SRect{0, 0, size().width, size().height}.contains(p.x, p.y);
}

void CButton::touchBegan(const STouch&)
{
    m_highlighted = m_enabled;
}

void CButton::touchMoved(const STouch& touch)
{
    m_highlighted = m_enabled && inside(touch);
}

void CButton::touchEnded(const STouch& touch)
{
    const bool fire = m_highlighted && inside(touch);
    m_highlighted = false;
    if (fire)
        sendAction();
}

void CButton::touchCancelled(const STouch&)
{
    m_highlighted = false;
}

void CButton::drawContent(CViewCompositor& compositor, SRect where, float alpha) const
{
    const std::shared_ptr<CImage>& picture = m_highlighted && m_highlightedImage ? m_highlightedImage : m_image;
    if (picture)
        compositor.drawImage(*picture, where, alpha, false);
}

} // namespace platform
