#include "platform/views/CViewWindow.h"

#include "platform/IClock.h"
#include "platform/views/CScrollView.h"
#include "platform/views/CTimer.h"
#include "platform/CUrlConnection.h"

#include <algorithm>
#include <cmath>

namespace platform
{

CViewWindow& CViewWindow::shared()
{
    static CViewWindow window;
    return window;
}

void CViewWindow::addRoot(const std::shared_ptr<CView>& view)
{
    if (!view || std::find(m_roots.begin(), m_roots.end(), view) != m_roots.end())
        return;
    view->removeFromSuperview();
    view->setRoot(true);
    m_roots.push_back(view);
}

void CViewWindow::removeRoot(const CView* view)
{
    for (auto it = m_roots.begin(); it != m_roots.end(); ++it)
        if (it->get() == view)
        {
            (*it)->setRoot(false);
            m_roots.erase(it);
            return;
        }
}

void CViewWindow::showAlert(const std::shared_ptr<CAlertView>& alert)
{
    alert->setRoot(true);
    m_alerts.push_back(alert);
}

void CViewWindow::removeAlert(const CAlertView* alert)
{
    m_alerts.erase(
        std::remove_if(m_alerts.begin(), m_alerts.end(), [alert](const auto& a) { return a.get() == alert; }),
        m_alerts.end());
}

const std::shared_ptr<CGLHostView>& CViewWindow::glView()
{
    if (!m_glView)
        m_glView = std::make_shared<CGLHostView>();
    return m_glView;
}

bool CViewWindow::overlaysGLPicture() const
{
    // Inside the view tree (the catalog's pages) the GL view's subviews are drawn with it.
    if (!m_glView || m_glView->superview() || std::find(m_roots.begin(), m_roots.end(), m_glView) != m_roots.end())
        return false;
    const auto& views = m_glView->subviews();
    return std::any_of(views.begin(), views.end(), [](const std::shared_ptr<CView>& v) { return !v->hidden(); });
}

CView* CViewWindow::hitTest(SPoint point) const
{
    if (!m_alerts.empty())
    {
        // Only the alert's own controls take touches.
        CView* hit = m_alerts.back()->hitTest(point);
        return hit && hit != m_alerts.back().get() ? hit : nullptr;
    }
    if (!m_interactive)
        return nullptr;
    for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it)
        if (CView* hit = (*it)->hitTest(point))
            return hit;
    return nullptr;
}

void CViewWindow::sendTouches(const std::vector<STouch>& touches)
{
    for (const STouch& touch : touches)
    {
        if (touch.phase == ETouchPhase::Stationary)
            continue;
        if (touch.phase == ETouchPhase::Began)
        {
            CView* hit = hitTest(touch.location);
            if (!hit)
                continue;
            m_targets[touch.id] = {hit->shared_from_this(), touch.location};
            hit->touchBegan(touch);
            continue;
        }
        auto it = m_targets.find(touch.id);
        if (it == m_targets.end())
            continue;
        std::shared_ptr<CView> view = it->second.view.lock();
        if (touch.phase == ETouchPhase::Moved && view)
        {
            // A finger that drags inside a scrolling view scrolls it instead.
            CScrollView* scroller = nullptr;
            for (CView* v = view->superview(); v && !scroller; v = v->superview())
                scroller = dynamic_cast<CScrollView*>(v);
            const float dy = touch.location.y - it->second.start.y;
            if (scroller && !dynamic_cast<CScrollView*>(view.get()) && std::fabs(dy) >= CScrollView::kDragSlop)
            {
                view->touchCancelled(touch);
                view = scroller->shared_from_this();
                it->second.view = view;
                STouch began = touch;
                began.location = began.previousLocation = it->second.start;
                began.phase = ETouchPhase::Began;
                view->touchBegan(began);
            }
        }
        if (!view)
        {
            m_targets.erase(it);
            continue;
        }
        switch (touch.phase)
        {
        case ETouchPhase::Moved:
            view->touchMoved(touch);
            break;
        case ETouchPhase::Ended:
            m_targets.erase(it);
            view->touchEnded(touch);
            break;
        case ETouchPhase::Cancelled:
            m_targets.erase(it);
            view->touchCancelled(touch);
            break;
        default:
            break;
        }
    }
}

void CViewWindow::tick()
{
    CTimer::fireDue(getSystemClock().nowMs());
    CUrlConnection::stepAll();
}

void CViewWindow::reset()
{
    for (const auto& root : m_roots)
        root->setRoot(false);
    m_roots.clear();
    m_alerts.clear();
    m_targets.clear();
    m_interactive = true;
}

} // namespace platform
