// The burst of chips a pumpkin leaves when it bursts: an additive model that plays its clip once in place, then
// leaves the scene.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

class CActor_Expore : public CActor_Projectile
{
public:
    enum EState
    {
        STATE_PLAYING = 0,
    };

    CActor_Expore();

    void Initialize() override;
    void InitForTemp() override;
    //! From the caster: the start (the target plays no part).
    void InitForCaster(const SCasterSetup& setup) override;
    //! Shown at start, its clip played once.
    void InitForCreate(const irr::core::vector3df& start, const irr::core::vector3df& target);

    //! Once the clip has ended: inactive, the node out of the scene.
    void Play();
};
