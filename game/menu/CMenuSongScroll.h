// The play list's kinetic list in device pixels: position (0 at the top, negative scrolled down), the target it
// springs to, a velocity that a drag sets and that decays, and the still counter that tells a tap from a drag's end.
#pragma once

class CMenuSongScroll
{
public:
    static constexpr int ROW_STEP = 47;
    static constexpr int MAX_VELOCITY = 40;
    //! Rows shown at once before the list can scroll.
    static constexpr int ROWS_VISIBLE = 5;
    //! A release counts as a row tap only after this many frames without touch-down or move.
    static constexpr int TAP_STILL_FRAMES = 2;

    //! Back to the top, at rest.
    void Reset()
    {
        m_nPosition = m_nTarget = m_nVelocity = 0;
    }
    //! One frame: inside tells whether the last touch lies in the list area.
    void Step(bool inside);
    //! The lowest position: the list's end in view.
    int Bottom() const;
    //! The entry whose row spans device pixel (x, y) with the layout-to-device factors w and h, or -1; only a
    //! still touch (not a drag's end) hits.
    int RowAt(int x, int y, float w, float h) const;
    //! The first entry to show and the one past the last (the panel's rows start at Start()).
    int Start() const;
    int End() const;
    //! Pixels the panel's rows move by.
    int RowOffset() const { return Start() * ROW_STEP + m_nPosition; }

    void Touched() { m_nStill = 0; }
    void Dragged(int delta)
    {
        m_nStill = 0;
        m_nDragDelta = delta;
    }
    void Released() { m_nDragDelta = 0; }

    void SetCount(int count) { m_nCount = count > 0 ? count : 0; }
    int GetCount() const { return m_nCount; }
    int GetPosition() const { return m_nPosition; }
    int GetTarget() const { return m_nTarget; }
    int GetVelocity() const { return m_nVelocity; }
    int GetDragDelta() const { return m_nDragDelta; }
    int GetStill() const { return m_nStill; }

private:
    //! The entry at the top of the view, from the target.
    int First() const;

    int m_nPosition = 0;
    int m_nTarget = 0;
    int m_nVelocity = 0;
    int m_nDragDelta = 0;
    int m_nStill = 0;
    int m_nCount = 0;
};
