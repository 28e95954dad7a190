// The touch-pad keys: which touch keys are touched and which were released this frame, forwarded to the pad.
#pragma once

#include "engine/core/irrTypes.h"

class CPad;

//! The HUD and the on-screen pad report touch keys here; every change goes on to the game's CPad. The game clears
//! both tables after every frame. Key numbers outside 0..KEY_COUNT-1 are ignored and read as idle.
class CTouchPad
{
public:
    static const int KEY_COUNT = 255;

    //! Both tables cleared; keeps the game's pad (not owned, may be null).
    explicit CTouchPad(CPad* pad);

    //! The key is touched: reported down to the pad.
    void Touch(int key);
    //! The key was released this frame: reported up to the pad.
    void UnTouch(int key);

    bool IsPadTouched(int key) const;
    //! True when the touch key was released since the last Clear.
    bool IsPadUnTouched(int key) const;

    //! Clears both tables.
    void Clear();

    CPad* GetPad() const { return m_pPad; }

private:
    static bool IsValidKey(int key) { return key >= 0 && key < KEY_COUNT; }

    irr::u8 m_bTouched[KEY_COUNT];
    irr::u8 m_bUnTouched[KEY_COUNT];
    CPad* m_pPad;
};
