// The touch-pad key tables.
#include "game/input/CTouchPad.h"

#include <cstring>

CTouchPad::CTouchPad(CPad* pad) : m_pPad(pad)
{
    Clear();
}

void CTouchPad::SetPadTouched(int key)
{
    if (IsValidKey(key))
        m_down[key] = 1;
}

void CTouchPad::SetPadUnTouched(int key)
{
    if (!IsValidKey(key))
        return;
    m_down[key] = 0;
    m_released[key] = 1;
}

bool CTouchPad::IsPadTouched(int key) const
{
    return IsValidKey(key) && m_down[key] != 0;
}

bool CTouchPad::IsPadUnTouched(int key) const
{
    return IsValidKey(key) && m_released[key] != 0;
}

void CTouchPad::Clear()
{
    std::memset(m_down, 0, sizeof(m_down));
    std::memset(m_released, 0, sizeof(m_released));
}
