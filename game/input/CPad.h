// The game's 26 key states: held (with a hold counter), pressed, released and clicked, stepped once a frame.
#pragma once

#include "engine/core/irrTypes.h"

//! Keys are raised by the HUD and the on-screen pad between two frames; UpdateKeyStatus then keeps each new press,
//! release and click for exactly one game frame. Key numbers outside 0..KEY_COUNT-1 are ignored and read as idle.
class CPad
{
public:
    static const int KEY_COUNT = 26;

    //! All keys released, no key pressed.
    CPad();

    //! The key went down: it is held from now and pressed until the second UpdateKeyStatus. A key that is already
    //! held is not pressed again.
    void SetKeyDown(int key);
    //! The key went up: it is released, and a held key counts one click.
    void SetKeyUp(int key);

    //! Once per normal frame: clears the states that were already kept for a frame, keeps the new ones for this
    //! frame, and counts up the hold counter of every held key.
    void UpdateKeyStatus();
    //! Clears the held, pressed, released and click states of all keys.
    void ClearKeyPress();

    bool IsKeyHold(int key) const;
    bool IsKeyPressed(int key) const;
    bool IsKeyReleased(int key) const;
    //! Whether the key completed a click (down, then up) in the current window.
    bool IsKeyClicked(int key) const;
    //! Clicks counted while the click state lasts: clicks that follow each other frame after frame add up.
    int GetKeyClickCount(int key) const;
    //! Frames the key has been held, counting from 1 at the press; stops at 0xFFFF. 0 while released.
    irr::u16 GetKeyHoldCount(int key) const;

private:
    //! Life of a one-frame state: set between two updates, kept through the next update, cleared by the one after.
    enum EKeyStage : irr::u8
    {
        STAGE_NONE = 0,
        STAGE_NEW = 1,
        STAGE_KEPT = 2,
    };

    static bool IsValidKey(int key) { return key >= 0 && key < KEY_COUNT; }
    static void StepStage(irr::u8& stage);

    irr::u16 m_hold[KEY_COUNT];
    irr::u8 m_pressed[KEY_COUNT];
    irr::u8 m_released[KEY_COUNT];
    irr::u8 m_clicked[KEY_COUNT];
    irr::u8 m_clickCount[KEY_COUNT];
};
