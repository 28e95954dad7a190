// Quick-time finger strokes.
#include "game/hud/CPointTracer.h"

#include "game/flow/CGame.h"
#include "game/input/CMouseEventManager.h"

#include <cmath>

namespace
{
float Distance(float ax, float ay, float bx, float by)
{
    const float dx = ax - bx, dy = ay - by;
    return std::sqrt(dx * dx + dy * dy);
}

//! The newest release or cancel of one finger in this frame, or null.
const STouchEvent* EndOf(const CMouseEventManager& events, const void* touch)
{
    for (int i = events.GetEventCount() - 1; i >= 0; --i)
    {
        const STouchEvent* e = events.GetEvent(i);
        if (e && e->pTouch == touch && (e->nType == TOUCH_EVENT_UNTOUCH || e->nType == TOUCH_EVENT_CANCEL))
            return e;
    }
    return nullptr;
}
} // namespace

CPointTracer::CPointTracer(float startX, float startY, float endX, float endY, CGame* game)
    : m_fTargetStartX(startX), m_fTargetStartY(startY), m_fTargetEndX(endX), m_fTargetEndY(endY), m_pGame(game)
{
    if (m_pGame)
        m_pMouseEventManager = m_pGame->GetMouseEventManager();
}

float CPointTracer::LayoutFactor()
{
    const float w = GetWidthProportion(), h = GetHeightProportion();
    return w > h ? w : h;
}

int CPointTracer::UpdateTracer()
{
    if (!m_pMouseEventManager)
        return TRACER_IDLE;
    const CMouseEventManager& events = *m_pMouseEventManager;
    const float f = LayoutFactor();
    if (!m_pTouch)
    {
        // Only a touch that begins in this frame starts a stroke: a finger already down is not followed.
        const STouchEvent* e = events.isClicked();
        if (!e)
            return TRACER_IDLE;
        m_pTouch = e->pTouch;
        m_fTouchStartX = f * static_cast<float>(e->x);
        m_fTouchStartY = f * static_cast<float>(e->y);
        return TRACER_BEGAN;
    }
    events.isMoved(m_pTouch);
    if (!events.isUnClicked(m_pTouch))
        return TRACER_DOWN;
    // The stroke ends where its own finger lifted; the queue's last position may belong to another finger.
    const STouchEvent* end = EndOf(events, m_pTouch);
    const int ex = end ? end->x : events.x;
    const int ey = end ? end->y : events.y;
    m_pTouch = nullptr;
    m_fTouchEndX = f * static_cast<float>(ex);
    m_fTouchEndY = f * static_cast<float>(ey);
    m_bSucceeded = Distance(m_fTouchStartX, m_fTouchStartY, m_fTargetStartX, m_fTargetStartY) < TARGET_RADIUS &&
                   Distance(m_fTouchEndX, m_fTouchEndY, m_fTargetEndX, m_fTargetEndY) < TARGET_RADIUS;
    return TRACER_RELEASED;
}
