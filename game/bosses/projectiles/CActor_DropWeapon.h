// The rake a farmer lets fall when he is flung: it drops straight down, faster each update, lands with a clip and
// lies there for the rest of the stage. It never hurts.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

class CActor_DropWeapon : public CActor_Projectile
{
public:
    enum EState
    {
        STATE_FALLING = 0,
        STATE_LYING = 1,
    };

    CActor_DropWeapon();

    void Initialize() override;
    void InitForTemp() override;
    //! From the caster: the start (the target plays no part).
    void InitForCaster(const SCasterSetup& setup) override;
    //! Shown at start, falling from the first speed.
    void InitForCreate(const irr::core::vector3df& start, const irr::core::vector3df& target);
    //! No attack box: the rake hurts nobody.
    irr::core::aabbox3df* GetAttackBox() override { return nullptr; }
    //! The node placed, then the camera clip.
    void UpdateRotateAndPosition() override;

    void Fall();
    void Lie();

    //! Units an update; only the vertical part moves.
    irr::core::vector3df m_vVelocity;
    bool m_bLanded = false;
};
