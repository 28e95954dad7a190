// The window of the view toolkit: its root views, the alert on top, touch routing (to the topmost interactive view;
// nowhere while the window refuses touches or an alert is up, but to the alert's button) and the tick that fires the
// pages' timers and hands web loads to their delegates.
#pragma once

#include "platform/views/CAlertView.h"
#include "platform/views/CGLHostView.h"

#include <map>
#include <memory>
#include <vector>

namespace platform
{

class CViewWindow
{
public:
    static CViewWindow& shared();

    void addRoot(const std::shared_ptr<CView>& view);
    void removeRoot(const CView* view);
    const std::vector<std::shared_ptr<CView>>& roots() const { return m_roots; }
    //! True while the window has something to draw over the GL picture.
    bool holdsViews() const { return !m_roots.empty() || !m_alerts.empty(); }

    bool userInteractionEnabled() const { return m_interactive; }
    void setUserInteractionEnabled(bool enabled) { m_interactive = enabled; }

    void showAlert(const std::shared_ptr<CAlertView>& alert);
    void removeAlert(const CAlertView* alert);
    CAlertView* frontAlert() const { return m_alerts.empty() ? nullptr : m_alerts.back().get(); }

    //! The GL view of the process (made on first use).
    const std::shared_ptr<CGLHostView>& glView();
    //! The GL view when it has been made, else null.
    const CGLHostView* glViewIfMade() const { return m_glView.get(); }
    //! True while the GL view is outside the window's tree (the game draws its own picture) and holds a visible subview
    //! (a link's activity indicator): the host composes those over the game's picture.
    bool overlaysGLPicture() const;

    //! Routes each touch to the view it began on (touches that hit no view go nowhere).
    void sendTouches(const std::vector<STouch>& touches);
    //! The view a window point would reach (null when none would).
    CView* hitTest(SPoint point) const;

    //! Fires due timers and finished web loads (the host calls it every frame).
    void tick();

    //! Drops roots, alerts and touch targets (a closed catalog, a test's end).
    void reset();

private:
    struct STarget
    {
        std::weak_ptr<CView> view;
        SPoint start;
    };

    std::vector<std::shared_ptr<CView>> m_roots;
    std::vector<std::shared_ptr<CAlertView>> m_alerts;
    std::shared_ptr<CGLHostView> m_glView;
    std::map<uint32_t, STarget> m_targets;
    bool m_interactive = true;
};

} // namespace platform
