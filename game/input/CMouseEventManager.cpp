// The touch-event queue of one frame.
#include "game/input/CMouseEventManager.h"

CMouseEventManager::CMouseEventManager() : m_events() {}

void CMouseEventManager::AddEvent(int px, int py, void* touch, TOUCH_EVENT_KIND kind)
{
    if (kind == TOUCH_EVENT_TOUCH)
        ++m_nFingerCount;
    // An end whose beginning was never seen (it began before the game existed) must not drive the count negative.
    else if ((kind == TOUCH_EVENT_UNTOUCH || kind == TOUCH_EVENT_CANCEL) && m_nFingerCount > 0)
        --m_nFingerCount;

    if (m_nEventCount >= MAX_EVENTS)
        return;
    STouchEvent& event = m_events[m_nEventCount++];
    event.x = px;
    event.y = py;
    event.touch = touch;
    event.reserved = 0;
    event.kind = kind;
    x = px;
    y = py;
}

void CMouseEventManager::PadTouchEvent(int px, int py, void* touch)
{
    AddEvent(px, py, touch, TOUCH_EVENT_TOUCH);
}

void CMouseEventManager::PadMoveEvent(int px, int py, void* touch)
{
    AddEvent(px, py, touch, TOUCH_EVENT_MOVE);
}

void CMouseEventManager::PadUntouchEvent(int px, int py, void* touch)
{
    AddEvent(px, py, touch, TOUCH_EVENT_UNTOUCH);
}

void CMouseEventManager::PadCancelEvent(int px, int py, void* touch)
{
    AddEvent(px, py, touch, TOUCH_EVENT_CANCEL);
}

void CMouseEventManager::Clear()
{
    m_nEventCount = 0;
}

const STouchEvent* CMouseEventManager::GetEvent(int index) const
{
    return index >= 0 && index < m_nEventCount ? &m_events[index] : nullptr;
}

bool CMouseEventManager::IsEnd(const STouchEvent& event)
{
    return event.kind == TOUCH_EVENT_UNTOUCH || event.kind == TOUCH_EVENT_CANCEL;
}

bool CMouseEventManager::IsInside(const irr::core::rect<int>& region, const STouchEvent& event)
{
    return region.isPointInside(irr::core::position2d<int>(event.x, event.y));
}

const STouchEvent* CMouseEventManager::FindLast(TOUCH_EVENT_KIND kind, const irr::core::rect<int>* region) const
{
    for (int i = m_nEventCount - 1; i >= 0; --i)
    {
        const STouchEvent& event = m_events[i];
        if (event.kind == kind && (!region || IsInside(*region, event)))
            return &event;
    }
    return nullptr;
}

const STouchEvent* CMouseEventManager::isClicked() const
{
    return FindLast(TOUCH_EVENT_TOUCH, nullptr);
}

const STouchEvent* CMouseEventManager::isRegionClicked(const irr::core::rect<int>& region) const
{
    return FindLast(TOUCH_EVENT_TOUCH, &region);
}

bool CMouseEventManager::isMoved(const void* touch) const
{
    for (int i = 0; i < m_nEventCount; ++i)
        if (m_events[i].kind == TOUCH_EVENT_MOVE && m_events[i].touch == touch)
            return true;
    return false;
}

const STouchEvent* CMouseEventManager::isRegionMoved(const irr::core::rect<int>& region) const
{
    return FindLast(TOUCH_EVENT_MOVE, &region);
}

bool CMouseEventManager::isUnClicked(const void* touch) const
{
    for (int i = 0; i < m_nEventCount; ++i)
        if (IsEnd(m_events[i]) && m_events[i].touch == touch)
            return true;
    return false;
}

bool CMouseEventManager::isRegionUnClicked(const irr::core::rect<int>& region, const void* touch) const
{
    for (int i = 0; i < m_nEventCount; ++i)
        if (IsEnd(m_events[i]) && m_events[i].touch == touch && IsInside(region, m_events[i]))
            return true;
    return false;
}
