// The witch who strikes the ground with lightning (level type 107), declared with what her sound-wave bolt calls
// back: whether she is dead and her ground effect started and stopped. Her body, states and effect come with her own
// class; until then only subclasses that give the ground effect can be made.
#pragma once

#include "game/enemies/CActor_Enemy.h"

class CEnemy_WitchAttack : public CActor_Enemy
{
public:
    //! Her enemy states 7 and 8.
    virtual bool IsDead() { return m_eEnemyState == 7 || m_eEnemyState == 8; }
    //! Shows her ground effect (with its particle when withParticle is non-zero).
    virtual void StartEleEffectOnGround(int withParticle) = 0;
    //! Hides her ground effect and stops its particle.
    virtual void StopEleEffectOnGround() = 0;
};
