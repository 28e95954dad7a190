// The bosses the actor manager's attack boxes test themselves: the dragon (198, game/bosses/CBoss_Dragon.h) and the
// final boss (205, game/bosses/CActor_Boss_TarvikPobo.h).
#pragma once

#include "game/actors/CActorBase.h"
#include "game/bosses/CActor_Weapon.h"

#include "engine/core/aabbox3d.h"

class CBossBase : public CActorBase
{
public:
    //! Tests an attack box against the boss: 0 when the blow passes, non-zero when it is taken (the dragon answers
    //! the part it took the blow on).
    virtual int CheckBeAttached(irr::core::aabbox3df* box, CActorBase* attacker, ATTACK_PARAM* hit) = 0;
};
