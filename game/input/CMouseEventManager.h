// The touch-event queue: the touches of one game frame in layout coordinates, with rectangle hit tests.
#pragma once

#include "engine/core/rect.h"

//! Kind of a queued touch event.
enum TOUCH_EVENT_KIND
{
    TOUCH_EVENT_TOUCH = 0,
    TOUCH_EVENT_UNTOUCH = 1,
    TOUCH_EVENT_MOVE = 2,
    TOUCH_EVENT_CANCEL = 3,
};

//! One queued touch: layout position, the platform touch that identifies the finger, and its kind.
struct STouchEvent
{
    int x;
    int y;
    void* touch;
    int reserved; //!< always 0
    int kind;     //!< a TOUCH_EVENT_KIND
};

//! The view appends events as touches arrive; the game reads them during the next frame and clears the queue after
//! it. Rectangles are in layout units and include their edges.
class CMouseEventManager
{
public:
    static const int MAX_EVENTS = 30;

    //! An empty queue and no finger down.
    CMouseEventManager();

    //! Each appends an event of its kind and makes (x, y) the last touch position. When MAX_EVENTS are already
    //! queued the event and its position are dropped; the finger count still follows the touch.
    void PadTouchEvent(int x, int y, void* touch);
    void PadMoveEvent(int x, int y, void* touch);
    void PadUntouchEvent(int x, int y, void* touch);
    void PadCancelEvent(int x, int y, void* touch);

    //! Empties the queue; the finger count and the last position stay.
    void Clear();

    int GetEventCount() const { return m_nEventCount; }
    //! The queued event at index, or null outside the queue.
    const STouchEvent* GetEvent(int index) const;
    //! Fingers down: touches minus untouches and cancels, never below 0.
    int GetFingerCount() const { return m_nFingerCount; }

    //! This frame's last touch-began event, or null.
    const STouchEvent* isClicked() const;
    //! This frame's last touch-began event inside the rectangle, or null.
    const STouchEvent* isRegionClicked(const irr::core::rect<int>& region) const;
    //! Whether that touch moved this frame.
    bool isMoved(const void* touch) const;
    //! This frame's last move event inside the rectangle, or null.
    const STouchEvent* isRegionMoved(const irr::core::rect<int>& region) const;
    //! Whether that touch ended (released or cancelled) this frame.
    bool isUnClicked(const void* touch) const;
    //! Whether that touch ended (released or cancelled) inside the rectangle this frame.
    bool isRegionUnClicked(const irr::core::rect<int>& region, const void* touch) const;

    //! The last touch position that was queued.
    int x = 0;
    int y = 0;

private:
    void AddEvent(int px, int py, void* touch, TOUCH_EVENT_KIND kind);
    static bool IsEnd(const STouchEvent& event);
    static bool IsInside(const irr::core::rect<int>& region, const STouchEvent& event);
    const STouchEvent* FindLast(TOUCH_EVENT_KIND kind, const irr::core::rect<int>* region) const;

    STouchEvent m_events[MAX_EVENTS];
    int m_nEventCount = 0;
    int m_nFingerCount = 0;
};
