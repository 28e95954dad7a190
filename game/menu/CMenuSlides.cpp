// The selects' slide strip.
#include "game/menu/CMenuSlides.h"

#include "game/common/CVectorHelper.h"
#include "game/input/CMouseEventManager.h"

// The finger noted at touch-down is the only one whose moves are judged, so without an earlier
// touch-down the answer is 0.
int CMenuSlides::TrackSwipe(const CMouseEventManager* touches)
{
    if (!touches)
        return 0;
    if (const STouchEvent* e = touches->isClicked())
    {
        m_pSwipeTouch = e->pTouch;
        m_nLastX = e->x;
        m_nLastY = e->y;
    }
    if (!m_pSwipeTouch)
        return 0;
    const STouchEvent* e = touches->isMoved(m_pSwipeTouch);
    if (!e)
        return 0;
    int turn = 0;
    const int dx = e->x - m_nLastX, dy = e->y - m_nLastY;
    // The threshold is a squared distance from the last event, so a single move must pass it: 25
    // units sideways give 625 and count, 24 give 576 and do not.
    if (e->x >= 71 && e->x <= 409 && e->y > 50 && e->y < 280 && dx * dx + dy * dy > 600)
    {
        const int a = CVectorHelper::DegreeFromCoordinate(static_cast<float>(dx), static_cast<float>(dy));
        if (a >= 6001 && a <= 26767)
            turn = -1;
        else if (a >= 38769 && a <= 59535)
            turn = 1;
    }
    m_nLastX = e->x;
    m_nLastY = e->y;
    return turn;
}

void CMenuSlides::Start(bool forward)
{
    m_bSettled = false;
    m_bForward = forward;
    m_nProgress = 0;
    m_nOffset = 0;
}

// Select changes before the slide starts, because Draw finds the old picture from the new index.
bool CMenuSlides::Move(int& select, int highest, bool forward)
{
    if (!m_bSettled)
        return false;
    const int next = forward ? select + 1 : select - 1;
    if (forward ? next > highest : next < 0)
    {
        select = forward && highest > 0 ? highest : 0;
        return false;
    }
    select = next;
    Start(forward);
    return true;
}

bool CMenuSlides::Draw(int select, const std::function<void(int, int)>& paint)
{
    if (m_bSettled)
    {
        m_nOffset = 0;
        paint(select, 0);
        return false;
    }
    m_nProgress += STEP;
    const bool settles = m_nProgress >= WIDTH;
    if (settles)
    {
        m_nProgress = WIDTH;
        m_bSettled = true;
    }
    // A turn takes five frames: forward, the old picture runs from -96 to -480 and the new one
    // from 384 to 0. The settling frame still paints both.
    if (m_bForward)
    {
        m_nOffset -= STEP;
        paint(select - 1, m_nOffset);
        paint(select, m_nOffset + WIDTH);
    }
    else
    {
        m_nOffset += STEP;
        paint(select + 1, m_nOffset);
        paint(select, m_nOffset - WIDTH);
    }
    return settles;
}
