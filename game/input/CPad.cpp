// Key states stepped once a frame.
#include "game/input/CPad.h"

CPad::CPad()
{
    ClearKeyPress();
}

void CPad::SetKeyDown(int key)
{
    if (!IsValidKey(key) || m_hold[key] != 0)
        return;
    m_hold[key] = 1;
    m_pressed[key] = STAGE_NEW;
}

void CPad::SetKeyUp(int key)
{
    if (!IsValidKey(key))
        return;
    if (m_hold[key] != 0)
    {
        m_clicked[key] = STAGE_NEW;
        if (m_clickCount[key] < 0xFF)
            ++m_clickCount[key];
    }
    m_hold[key] = 0;
    m_released[key] = STAGE_NEW;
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
        StepStage(m_pressed[key]);
        StepStage(m_released[key]);
        StepStage(m_clicked[key]);
        if (m_clicked[key] == STAGE_NONE)
            m_clickCount[key] = 0;
        // Saturate rather than wrap: a wrapped counter of 0 would read as a released key.
        if (m_hold[key] != 0 && m_hold[key] != 0xFFFF)
            ++m_hold[key];
    }
}

void CPad::ClearKeyPress()
{
    for (int key = 0; key < KEY_COUNT; ++key)
    {
        m_hold[key] = 0;
        m_pressed[key] = STAGE_NONE;
        m_released[key] = STAGE_NONE;
        m_clicked[key] = STAGE_NONE;
        m_clickCount[key] = 0;
    }
}

bool CPad::IsKeyHold(int key) const
{
    return IsValidKey(key) && m_hold[key] != 0;
}

bool CPad::IsKeyPressed(int key) const
{
    return IsValidKey(key) && m_pressed[key] != STAGE_NONE;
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
    return IsValidKey(key) ? m_hold[key] : 0;
}
