// The touch-pad key tables.
#include "game/input/CTouchPad.h"

#include "game/input/CPad.h"

#include <cstring>

// Keeps a touched and a released flag for each key, at most one of them set, and passes each valid
// change on to the pad.
CTouchPad::CTouchPad(CPad* pad) : m_pPad(pad)
{
    Clear();
}

void CTouchPad::Touch(int key)
{
    if (!IsValidKey(key))
        return;
    m_bTouched[key] = 1;
    m_bUnTouched[key] = 0;
    if (m_pPad)
        m_pPad->KeyClick(key, true);
}

void CTouchPad::UnTouch(int key)
{
    if (!IsValidKey(key))
        return;
    m_bTouched[key] = 0;
    m_bUnTouched[key] = 1;
    if (m_pPad)
        m_pPad->KeyClick(key, false);
}

bool CTouchPad::IsPadTouched(int key) const
{
    return IsValidKey(key) && m_bTouched[key] != 0;
}

bool CTouchPad::IsPadUnTouched(int key) const
{
    return IsValidKey(key) && m_bUnTouched[key] != 0;
}

void CTouchPad::Clear()
{
    // Only these tables are emptied; the pad gets no key-up, so a key held there stays held.
    std::memset(m_bTouched, 0, sizeof(m_bTouched));
    std::memset(m_bUnTouched, 0, sizeof(m_bUnTouched));
}
