// The play HUD: a placeholder until the HUD lands (it draws nothing and reads no touch yet).
#pragma once

#include "engine/core/irrTypes.h"

class HUD
{
public:
    //! Turns this frame's touch events on the HUD's regions into keys.
    void UpdatePadEvent() {}
    //! Advances the HUD's animations once per normal frame.
    void Update() {}

    //! Whether the user's own music is playing; the game refreshes it on pause and resume.
    irr::u8 GetUserMusicFlag() const { return m_bUserMusic; }
    void SetUserMusicFlag(irr::u8 playing) { m_bUserMusic = playing; }

private:
    irr::u8 m_bUserMusic = 0;
};
