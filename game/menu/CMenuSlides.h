// The slide strip of the level and mini-game selects: a swipe across the picture turns it, and a turn slides the old
// picture out and the new one in by 96 units a frame until it settles.
#pragma once

#include <functional>

class CMouseEventManager;

class CMenuSlides
{
public:
    static constexpr int STEP = 96;
    static constexpr int WIDTH = 480;

    //! Follows the newest finger down; a move of it across the picture longer than the threshold answers -1 (toward
    //! the previous slide) or 1 (the next one), else 0. Judged in the queue's own coordinates, before layout scaling.
    int TrackSwipe(const CMouseEventManager* touches);
    //! Starts sliding toward the next slide (forward) or the previous one.
    void Start(bool forward);
    //! The arrows' and swipes' move: while settled, select one slide on (up to highest) or back (down to 0) and
    //! sliding started there; true if it started. Past the end select is set to highest (0 when highest is below
    //! 0), before the first to 0.
    bool Move(int& select, int highest, bool forward);
    //! Draws the slides of this frame through paint (slide index, x) and moves on; true in the frame it settles.
    bool Draw(int select, const std::function<void(int, int)>& paint);

    bool IsSettled() const { return m_bSettled; }
    int GetOffset() const { return m_nOffset; }

private:
    const void* m_pSwipeTouch = nullptr;
    int m_nLastX = 0, m_nLastY = 0;
    int m_nOffset = 0;
    int m_nProgress = 0;
    bool m_bSettled = true;
    bool m_bForward = false;
};
