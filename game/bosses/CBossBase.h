// The bosses the actor manager's attack boxes test themselves: the dragon (198) and the boss of type 205.
// Placeholders until the bosses land: whether a hit is taken is state the tests set.
#pragma once

#include "game/actors/CActorBase.h"
#include "game/bosses/CActor_Weapon.h"

#include "engine/core/aabbox3d.h"

class CBossBase : public CActorBase
{
public:
    //! Tests an attack box against the boss; true when the hit is taken.
    virtual bool CheckBeAttached(irr::core::aabbox3df* /*box*/, CActorBase* /*attacker*/, ATTACK_PARAM* /*hit*/)
    {
        return m_bTakesHits;
    }

    bool m_bTakesHits = false;
};

class CBoss_Dragon : public CBossBase
{
public:
    //! The fight phase, 1 to 4; the circle camera stands farther back in phase 1.
    int m_nPhase = 0;
    //! Set while the left (0) and right (1) hands hold the carried hero's ropes.
    unsigned char m_bRope[2] = {0, 0};
    //! The two stones the ally heroine throws to the hero (null when empty).
    CActor_Weapon* m_pStone[2] = {nullptr, nullptr};
};

class CActor_Boss_TarvikPobo : public CBossBase
{
};
