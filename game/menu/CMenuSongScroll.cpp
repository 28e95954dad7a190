// The play list's kinetic list.
#include "game/menu/CMenuSongScroll.h"

#include <algorithm>
#include <cstdlib>

void CMenuSongScroll::Step(bool inside)
{
    // Integer division lets the coasting end: 40 becomes 38, and 1 becomes 0.
    if (inside && m_nDragDelta != 0)
        m_nVelocity = m_nDragDelta;
    else
        m_nVelocity = m_nVelocity * 19 / 20;
    m_nVelocity = std::clamp(m_nVelocity, -MAX_VELOCITY, MAX_VELOCITY);
    m_nPosition += m_nVelocity;
    if (m_nVelocity != 0)
        m_nTarget = m_nPosition;
    const int bottom = Bottom();
    if (m_nDragDelta != 0)
        m_nTarget = m_nPosition;
    else if (m_nTarget == bottom || m_nTarget == 0)
        m_nPosition = (3 * m_nTarget + 7 * m_nPosition) / 10; // eases 30 % of the way back to the end
    // An overshoot is not cut off. It stops the speed and sets the target, and later frames
    // without a drag ease back: with 8 entries the end is -141, so -200 becomes -182.
    if (m_nPosition < bottom)
    {
        m_nTarget = bottom;
        m_nVelocity = 0;
    }
    else if (m_nPosition > 0)
    {
        m_nTarget = 0;
        m_nVelocity = 0;
    }
    ++m_nStill;
}

int CMenuSongScroll::Bottom() const
{
    return -ROW_STEP * std::max(m_nCount - ROWS_VISIBLE, 0);
}

int CMenuSongScroll::RowAt(int x, int y, float w, float h) const
{
    if (m_nStill < TAP_STILL_FRAMES)
        return -1;
    if (x < static_cast<int>(190 * w) || x > static_cast<int>(350 * w))
        return -1;
    const int top = static_cast<int>(80 * h);
    for (int i = 0; i < m_nCount; ++i)
    {
        // Rows are 48 pixels tall on a step of 47, so neighbours share one pixel and the upper row
        // wins: with top 80 and position 0, y 104 gives entry 0.
        const int centre = top + m_nPosition + ROW_STEP * i;
        if (y >= centre - 23 && y <= centre + 24)
            return i;
    }
    return -1;
}

int CMenuSongScroll::First() const
{
    const int first = std::abs(m_nTarget) / ROW_STEP;
    return m_nCount >= ROWS_VISIBLE ? std::min(first, m_nCount - ROWS_VISIBLE) : first;
}

int CMenuSongScroll::Start() const
{
    return std::max(First() - 1, 0);
}

// One entry more than ROWS_VISIBLE, for the row that scrolls into view.
int CMenuSongScroll::End() const
{
    return std::min(First() + 6, m_nCount);
}
