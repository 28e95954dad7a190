// The touch-event queue of one frame.
#include "game/input/CMouseEventManager.h"

#include "game/flow/CGame.h"

// Records the touch changes of a frame in a queue of fixed size and follows, apart from it, the
// fingers that are down. The four public event methods go through AddEvent, which brings the held
// list and the finger count up to date before it tries to queue the event. The click and move
// queries go to FindLast, which reads the queue from its end. Clear resets the queue alone, so
// held fingers and the count carry over. Returned pointers lead into the member arrays, so a later
// event may overwrite what they show.
CMouseEventManager::CMouseEventManager() : m_Events(), m_Held()
{
}

void CMouseEventManager::FollowHeld(int px, int py, void* touch, TOUCH_EVENT_TYPE type)
{
    int i = 0;
    // Fingers are matched by identity alone; i left equal to m_nHeldCount means this one is not in
    // the list.
    while (i < m_nHeldCount && m_Held[i].Last.pTouch != touch)
        ++i;
    if (type == TOUCH_EVENT_UNTOUCH || type == TOUCH_EVENT_CANCEL)
    {
        if (i == m_nHeldCount)
            return;
        // Closing the gap by shifting keeps the list oldest first: with three held and index 0
        // ending, entries 1 and 2 move to 0 and 1 and the count drops to 2.
        for (; i + 1 < m_nHeldCount; ++i)
            m_Held[i] = m_Held[i + 1];
        --m_nHeldCount;
        return;
    }
    // A move of a finger not followed (it began before the game existed, or beyond the limit) stays unfollowed.
    if (i == m_nHeldCount && (type != TOUCH_EVENT_TOUCH || m_nHeldCount == MAX_HELD))
        return;
    // A touch for a finger already in the list reuses its entry and resets its down point, so one
    // finger never takes two entries.
    if (i == m_nHeldCount)
        ++m_nHeldCount;
    m_Held[i].Last = {px, py, touch, 0, type};
    if (type == TOUCH_EVENT_TOUCH)
    {
        m_Held[i].DownX = px;
        m_Held[i].DownY = py;
    }
}

const SHeldTouch* CMouseEventManager::GetHeld(int index) const
{
    return index >= 0 && index < m_nHeldCount ? &m_Held[index] : nullptr;
}

void CMouseEventManager::AddEvent(int px, int py, void* touch, TOUCH_EVENT_TYPE type)
{
    // Has to precede the full-queue return below: an untouch that finds no room would otherwise
    // leave its finger in the held list.
    FollowHeld(px, py, touch, type);
    if (type == TOUCH_EVENT_TOUCH)
        ++m_nFingerCount;
    // An end whose beginning was never seen (it began before the game existed) must not drive the count negative.
    else if ((type == TOUCH_EVENT_UNTOUCH || type == TOUCH_EVENT_CANCEL) && m_nFingerCount > 0)
        --m_nFingerCount;

    if (m_nCount >= MAX_EVENTS)
        return;
    STouchEvent& event = m_Events[m_nCount++];
    event.x = px;
    event.y = py;
    event.pTouch = touch;
    event.nReserved = 0;
    event.nType = type;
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
    m_nCount = 0;
}

const STouchEvent* CMouseEventManager::GetEvent(int index) const
{
    return index >= 0 && index < m_nCount ? &m_Events[index] : nullptr;
}

irr::core::position2d<int> CMouseEventManager::ToLayout(int px, int py)
{
    // Asked anew every time: the screen may have turned since the last test.
    const float w = GetWidthProportion();
    const float h = GetHeightProportion();
    // One factor serves both axes, so shapes are not distorted. With w 0.5 and h 0.75, s is 0.75
    // and pixel (101, 40) becomes (75, 30), the 75.75 being cut.
    const float s = w > h ? w : h;
    return irr::core::position2d<int>(static_cast<int>(s * static_cast<float>(px)),
                                      static_cast<int>(s * static_cast<float>(py)));
}

const STouchEvent* CMouseEventManager::FindLast(EMatch match, const irr::core::rect<int>* r, bool anyTouch,
                                                const void* touch) const
{
    for (int i = m_nCount - 1; i >= 0; --i)
    {
        const STouchEvent& event = m_Events[i];
        const bool typeMatches = match == MATCH_BEGAN ? event.nType == TOUCH_EVENT_TOUCH
                                 : match == MATCH_MOVED
                                     ? event.nType == TOUCH_EVENT_MOVE
                                     : event.nType == TOUCH_EVENT_UNTOUCH || event.nType == TOUCH_EVENT_CANCEL;
        if (!typeMatches || (!anyTouch && event.pTouch != touch))
            continue;
        if (r)
        {
            // Converted only for events that passed the type and finger tests. The four
            // comparisons are strict, so a point on an edge counts as inside.
            const irr::core::position2d<int> p = ToLayout(event.x, event.y);
            if (p.X < r->UpperLeftCorner.X || p.Y < r->UpperLeftCorner.Y || p.X > r->LowerRightCorner.X ||
                p.Y > r->LowerRightCorner.Y)
                continue;
        }
        return &event;
    }
    return nullptr;
}

const STouchEvent* CMouseEventManager::isClicked() const
{
    return FindLast(MATCH_BEGAN, nullptr, true, nullptr);
}

bool CMouseEventManager::isUnClicked(const void* touch) const
{
    // Without the null test a null touch would match an ended event that carries a null identity.
    return touch && FindLast(MATCH_ENDED, nullptr, false, touch);
}

const STouchEvent* CMouseEventManager::isMoved(const void* touch) const
{
    return touch ? FindLast(MATCH_MOVED, nullptr, false, touch) : nullptr;
}

const STouchEvent* CMouseEventManager::isRegionClicked(const irr::core::rect<int>* r) const
{
    return r ? FindLast(MATCH_BEGAN, r, true, nullptr) : nullptr;
}

const STouchEvent* CMouseEventManager::isRegionMoved(const irr::core::rect<int>* r) const
{
    return r ? FindLast(MATCH_MOVED, r, true, nullptr) : nullptr;
}

const STouchEvent* CMouseEventManager::isRegionMoved(const irr::core::rect<int>* r, const void* touch) const
{
    return r && touch ? FindLast(MATCH_MOVED, r, false, touch) : nullptr;
}

const STouchEvent* CMouseEventManager::isRegionUnClicked(const irr::core::rect<int>* r, const void* touch) const
{
    return r && touch ? FindLast(MATCH_ENDED, r, false, touch) : nullptr;
}
