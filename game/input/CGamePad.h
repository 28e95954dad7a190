// The on-screen stick or direction pad and the three action buttons: a placeholder until touch controls land.
#pragma once

class CGamePad
{
public:
    //! Turns this frame's touch events on the pad and buttons into pad keys; there is no pad to touch yet.
    void Update() {}
    //! Releases every held key of the on-screen pad; none is held yet.
    void Clean() {}
};
