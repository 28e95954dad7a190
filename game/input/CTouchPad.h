// The touch-pad keys: which pad keys went down and which were released this frame.
#pragma once

#include "engine/core/irrTypes.h"

class CPad;

//! The HUD and the on-screen pad mark keys here between two frames; the game clears both tables after every frame.
//! Key numbers outside 0..KEY_COUNT-1 are ignored and read as idle.
class CTouchPad
{
public:
    static const int KEY_COUNT = 255;

    //! Both tables cleared; keeps the game's pad (may be null).
    explicit CTouchPad(CPad* pad);

    void SetPadTouched(int key);
    //! The key was released this frame; it is no longer down.
    void SetPadUnTouched(int key);

    bool IsPadTouched(int key) const;
    //! True when the pad key was released this frame.
    bool IsPadUnTouched(int key) const;

    //! Clears both tables.
    void Clear();

    CPad* GetPad() const { return m_pPad; }

private:
    static bool IsValidKey(int key) { return key >= 0 && key < KEY_COUNT; }

    CPad* m_pPad;
    irr::u8 m_down[KEY_COUNT];
    irr::u8 m_released[KEY_COUNT];
};
