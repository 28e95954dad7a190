// Pad key states stepped once a frame.
#include "game/input/CPad.h"

// Turns key-down and key-up reports into held states and short-lived edges and windows. KeyClick
// writes them as reports come in, and UpdateKeyStatus moves the edges and windows one step on; the
// query methods just read. The arrays have no initial values of their own, so the constructor
// clears them.
CPad::CPad()
{
    ClearKeyPress();
}

void CPad::KeyClick(int key, bool down)
{
    if (!IsValidKey(key))
        return;
    // Taken before the overwrite, since it tells a real change from a repeated report: a second
    // down leaves the hold counter running, and an up without a hold counts no click.
    const bool wasHeld = m_KeyHold[key] != 0;
    m_KeyHold[key] = down ? 1 : 0;
    SKeyPressed& pressed = m_KeyPressed[key];
    if (down)
    {
        if (pressed.bLatch == 0)
        {
            pressed.bFlag = 1;
            pressed.nAge = 0;
            pressed.bLatch = 1;
        }
        if (!wasHeld)
            m_holdCount[key] = 1;
    }
    else
    {
        // The visible edge, if any, stays until it ages out.
        pressed.bLatch = 0;
        if (wasHeld)
        {
            // A click during the kept stage puts the window back to new, so its count goes on:
            // clicks in two successive frames give 2.
            m_clicked[key] = STAGE_NEW;
            if (m_clickCount[key] < 0xFF)
                ++m_clickCount[key];
        }
        m_holdCount[key] = 0;
        m_released[key] = STAGE_NEW;
    }
    OnKeyClick(key, down);
}

void CPad::StepStage(irr::u8& stage)
{
    if (stage == STAGE_KEPT)
        stage = STAGE_NONE;
    else if (stage == STAGE_NEW)
        stage = STAGE_KEPT;
}

void CPad::UpdateKeyStatus()
{
    for (int key = 0; key < KEY_COUNT; ++key)
    {
        SKeyPressed& pressed = m_KeyPressed[key];
        // The first update after the press only ages the edge and the second drops it; the else
        // keeps both from happening in one update.
        if (pressed.bFlag == 1 && pressed.nAge == 0)
            pressed.nAge = 1;
        else if (pressed.bFlag == 1 && pressed.nAge == 1)
        {
            pressed.bFlag = 0;
            pressed.nAge = 0;
        }
        StepStage(m_released[key]);
        StepStage(m_clicked[key]);
        if (m_clicked[key] == STAGE_NONE)
            m_clickCount[key] = 0;
        // Saturate rather than wrap: a wrapped counter of 0 would read as a released key.
        if (m_KeyHold[key] != 0 && m_holdCount[key] != 0xFFFF)
            ++m_holdCount[key];
    }
}

void CPad::ClearKeyPress()
{
    for (int key = 0; key < KEY_COUNT; ++key)
    {
        m_KeyHold[key] = 0;
        m_KeyPressed[key] = SKeyPressed{0, 0, 0};
        m_holdCount[key] = 0;
        m_released[key] = STAGE_NONE;
        m_clicked[key] = STAGE_NONE;
        m_clickCount[key] = 0;
    }
}

bool CPad::IsKeyHold(int key) const
{
    return IsValidKey(key) && m_KeyHold[key] != 0;
}

bool CPad::IsKeyPressed(int key) const
{
    return IsValidKey(key) && m_KeyPressed[key].bFlag != 0;
}

bool CPad::IsKeyReleased(int key) const
{
    return IsValidKey(key) && m_released[key] != STAGE_NONE;
}

bool CPad::IsKeyClicked(int key) const
{
    return IsValidKey(key) && m_clicked[key] != STAGE_NONE;
}

int CPad::GetKeyClickCount(int key) const
{
    return IsValidKey(key) ? m_clickCount[key] : 0;
}

irr::u16 CPad::GetKeyHoldCount(int key) const
{
    return IsValidKey(key) ? m_holdCount[key] : 0;
}
