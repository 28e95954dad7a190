// The hero's roar blast: one mouth model played at the mouth and turned toward the roar's direction.
#pragma once

#include "engine/core/vector3d.h"
#include "game/sfx/SSfx3DSprite.h"

class CSfxRoarEffect2
{
public:
    CSfxRoarEffect2() = default;
    //! Drops the model.
    ~CSfxRoarEffect2() = default;
    CSfxRoarEffect2(const CSfxRoarEffect2&) = delete;
    CSfxRoarEffect2& operator=(const CSfxRoarEffect2&) = delete;

    //! "Actors/mouth_effect.bdae" under the root, scaled 1.5, hidden.
    void Load();
    //! Shows the model at position from the start of clip 0, turned from direction to +z.
    void Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool flag);
    //! To the end of clip 0, hidden.
    void Stop();

    SSfx3DSprite m_Mouth;
};
