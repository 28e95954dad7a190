// The gift (32), the pickup the actor manager hands to the hero that is not built yet: a placeholder that keeps the
// state the manager and the award scatter read and records being taken and placed. Coins are CActor_Bonus, the heart
// family CActor_Heart.
#pragma once

#include "game/props/CActor_Bonus.h"
#include "game/props/CActor_Heart.h"

class CActor_Gift : public CActorBase
{
public:
    //! Taken at once.
    void SetUnable() { m_bTaken = true; }
    //! A scattered gift placed and thrown sideways.
    void InitForCreate(float x, float y, float z, const irr::core::vector3df& velocity)
    {
        m_vPos.set(x, y, z);
        m_vThrow = velocity;
        m_nState = 1;
        m_nCollectMode = 1;
    }

    int m_nState = 0;
    int m_nCollectMode = 0;
    bool m_bTaken = false;
    irr::core::vector3df m_vThrow;
};
