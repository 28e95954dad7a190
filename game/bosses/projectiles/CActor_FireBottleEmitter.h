// The placed, unseen thrower of fire bottles: while a script has switched it on and the camera sees it, it throws a
// lamp at its first way point every period, the lamp's fire running along the chain from there.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

class CActor_FireBottleEmitter : public CActor_Projectile
{
public:
    enum EState
    {
        STATE_WATCHING = 0,
    };

    CActor_FireBottleEmitter();

    //! The record, the period from property 1, the target way point; not emitting.
    void Initialize() override;
    //! 0 stops, 1 starts with a throw at the next update in view; other values do nothing. No event scripts run.
    void METHOD_ACTIVATE(int on) override;
    //! The emitter hurts nothing.
    irr::core::aabbox3df* GetAttackBox() override { return nullptr; }

    void Watch();

    int m_bEmitting = 0;
    int m_nInterval = 0;
    int m_nElapsed = 0;
    irr::core::vector3df m_vTarget;
    //! The first way point names a way point: without one there is nothing to throw at.
    bool m_bHasTarget = false;
};
