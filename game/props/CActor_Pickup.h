// The pickups the actor manager hands to the hero: coins (type 10), the heart family (31, 44, 196) and gifts
// (32). Placeholders until the props land: they keep the state the manager reads and record being taken.
#pragma once

#include "game/actors/CActorBase.h"

#include <vector>

class CGame;

//! What every pickup kind keeps: taken, attraction mode (0 normal, 1 whole stage), flying.
class CActor_Pickup : public CActorBase
{
public:
    //! Flies to the hero; counted on arrival once the props land.
    void Fly() { m_bFlying = 1; }
    //! Collected at once.
    void SetUnable() { m_bTaken = 1; }

    int m_bTaken = 0;
    int m_nAttractMode = 0;
    int m_bFlying = 0;
};

//! One award scatter asked of CActor_Bonus::CreateAwardBouns.
struct SAwardBounsCall
{
    int nKind = 0;
    int nCount = 0;
    irr::core::vector3df vFrom;
    irr::core::vector3df vDirection;
    int nLifeTime = 0;
};

class CActor_Bonus : public CActor_Pickup
{
public:
    //! Scatters count pickups of an award kind (0 coin, 1 health, 2 gift, 3 life) from a point along a direction.
    //! Until the pickups land it only records the call; a count of 0 or less records nothing.
    static void CreateAwardBouns(CGame* /*game*/, int kind, int count, const irr::core::vector3df& from,
                                 const irr::core::vector3df& direction, int lifeTime)
    {
        if (count <= 0)
            return;
        SAwardBounsCall call;
        call.nKind = kind;
        call.nCount = count;
        call.vFrom = from;
        call.vDirection = direction;
        call.nLifeTime = lifeTime;
        s_AwardCalls.push_back(call);
    }
    //! The scatters asked since the last clear.
    static inline std::vector<SAwardBounsCall> s_AwardCalls;
};

class CActor_Heart : public CActor_Pickup
{
};

class CActor_Gift : public CActor_Pickup
{
};
