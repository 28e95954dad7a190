// The stone a ranged enemy throws: a ballistic arc with a red ribbon behind it that hurts the hero it touches, then
// lies on the ground a while, blinking before it goes.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

class CActor_Stone : public CActor_Projectile
{
public:
    enum EState
    {
        STATE_FLYING = 0,
        STATE_LANDED = 1,
    };

    CActor_Stone();

    void Initialize() override;
    //! The model and its ribbon, active.
    void InitForTemp() override;
    //! From the caster: start, the target's position and the spread.
    void InitForCaster(const SCasterSetup& setup) override;
    //! Shown at start and thrown toward the point STONE_AIM_RISE above target, the aim jittered by spread.
    void InitForCreate(const irr::core::vector3df& start, const irr::core::vector3df& target,
                       irr::core::vector3df spread);
    //! The node placed, the camera clip, then a ribbon point at the stone.
    void UpdateRotateAndPosition() override;
    //! The ribbon fades and leaves the effects manager.
    void StopEffects() override;

    void Fly();
    void Land();
    void Lie();

    irr::core::vector3df m_vAimPoint;
    //! Where the stone was thrown at: its height is the ground where none is found.
    irr::core::vector3df m_vTarget;
    bool m_bLanded = false;
    int m_nLandedFrames = 0;
};
