// The touch-event queue: the touches of one game frame in screen pixels, with rectangle hit tests in layout units.
#pragma once

#include "engine/core/rect.h"

//! Type of a queued touch event.
enum TOUCH_EVENT_TYPE
{
    TOUCH_EVENT_TOUCH = 0,
    TOUCH_EVENT_UNTOUCH = 1,
    TOUCH_EVENT_MOVE = 2,
    TOUCH_EVENT_CANCEL = 3,
};

//! One queued touch change: screen position as the view handed it over, the finger's identity and the type.
struct STouchEvent
{
    int x;
    int y;
    void* pTouch;  //!< only compared, never dereferenced
    int nReserved; //!< always 0
    int nType;     //!< a TOUCH_EVENT_TYPE
};

//! A finger that is down: the record of its last event (its last position, began or moved) and where it came down,
//! in screen pixels.
struct SHeldTouch
{
    STouchEvent Last;
    int DownX;
    int DownY;
};

//! The view appends events as touches arrive; the game reads them during the next frame and clears the queue after
//! it. Queries scan from the newest event, so the newest match wins. Rectangles are in layout units (480 x 360) and
//! include their edges; events are converted by the screen factor inside the tests only.
class CMouseEventManager
{
public:
    static constexpr int MAX_EVENTS = 30;
    static constexpr int MAX_HELD = 10;

    //! An empty queue and no finger down.
    CMouseEventManager();

    //! Each appends an event of its type and makes (x, y) the last touch position. When MAX_EVENTS are already
    //! queued the event and its position are dropped; the finger count still follows the touch.
    void PadTouchEvent(int x, int y, void* touch);
    void PadMoveEvent(int x, int y, void* touch);
    void PadUntouchEvent(int x, int y, void* touch);
    void PadCancelEvent(int x, int y, void* touch);

    //! Empties the queue; the finger count and the last position stay.
    void Clear();

    int GetEventCount() const { return m_nCount; }
    //! The queued event at index, or null outside the queue.
    const STouchEvent* GetEvent(int index) const;
    //! Fingers down: touches minus untouches and cancels, never below 0.
    int GetFingerCount() const { return m_nFingerCount; }
    //! The fingers down (began and not yet ended or cancelled), followed across frames and whatever the queue
    //! dropped, oldest first. A finger that came down while no consumer was asking can be taken up from here later.
    //! At most MAX_HELD are followed.
    int GetHeldCount() const { return m_nHeldCount; }
    //! The held finger at index, or null outside the list.
    const SHeldTouch* GetHeld(int index) const;

    //! The newest began event of any finger, or null.
    const STouchEvent* isClicked() const;
    //! Whether that finger ended (released or cancelled) in this frame.
    bool isUnClicked(const void* touch) const;
    //! The newest moved event of that finger, or null.
    const STouchEvent* isMoved(const void* touch) const;
    //! The newest began event of any finger inside the rectangle, or null.
    const STouchEvent* isRegionClicked(const irr::core::rect<int>* r) const;
    //! The newest moved event of any finger inside the rectangle, or null.
    const STouchEvent* isRegionMoved(const irr::core::rect<int>* r) const;
    //! The newest moved event of that finger inside the rectangle, or null.
    const STouchEvent* isRegionMoved(const irr::core::rect<int>* r, const void* touch) const;
    //! The newest ended or cancelled event of that finger inside the rectangle, or null.
    const STouchEvent* isRegionUnClicked(const irr::core::rect<int>* r, const void* touch) const;

    //! Layout position of a screen position: each coordinate times the larger screen factor, truncated.
    static irr::core::position2d<int> ToLayout(int x, int y);

    //! The last touch position that was queued, in screen pixels.
    int x = 0;
    int y = 0;

private:
    //! Type filters of the queries.
    enum EMatch
    {
        MATCH_BEGAN,
        MATCH_MOVED,
        MATCH_ENDED,
    };

    void AddEvent(int px, int py, void* touch, TOUCH_EVENT_TYPE type);
    //! Keeps the held fingers' list up to date with one event.
    void FollowHeld(int px, int py, void* touch, TOUCH_EVENT_TYPE type);
    //! The newest event of the filter, of that finger unless anyTouch, inside r unless r is null.
    const STouchEvent* FindLast(EMatch match, const irr::core::rect<int>* r, bool anyTouch, const void* touch) const;

    int m_nCount = 0;
    STouchEvent m_Events[MAX_EVENTS];
    int m_nFingerCount = 0;
    int m_nHeldCount = 0;
    SHeldTouch m_Held[MAX_HELD];
};
