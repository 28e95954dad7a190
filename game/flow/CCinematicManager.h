// The level's in-game cinematics: a placeholder until cinematics land (no cinematic ever runs yet).
#pragma once

class CCinematicManager
{
public:
    //! True while a main cinematic runs.
    bool IsCinematicRun() const { return false; }
    //! The per-frame step; the argument is not used.
    void Update(float /*ms*/) {}
};
