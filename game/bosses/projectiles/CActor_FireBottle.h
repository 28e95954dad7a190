// A burning oil lamp thrown at a way point: it breaks at the way point's height and sets a fire there that then
// runs along the way points linked from it, one pooled bale fire after another. A lamp that touches the hero in
// flight hurts him and goes without fire.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"
#include "game/bosses/projectiles/tables/FireBottleTables.h"

class CActor_FireBottle : public CActor_Projectile
{
public:
    enum EState
    {
        STATE_CREATED = 0,
        STATE_FLYING = 1,
        //! The lamp breaks (one update).
        STATE_LANDED = 2,
        //! Waits for the breaking clip and the fire's path.
        STATE_BURNING = 3,
        STATE_GONE = 4,
    };

    CActor_FireBottle();

    void Initialize() override;
    void InitForTemp() override;
    //! The lamp's model shown, the breaking model hidden, state 0.
    void InitForAll();
    //! Thrown from start at target (the aim jittered), flying.
    void InitForCreate(const irr::core::vector3df& start, const irr::core::vector3df& target);
    //! The fire's path: the way point of the id and those linked from it, at most MAX_TRACE_POINTS. A negative id
    //! leaves the path as it is; an id naming no way point leaves it empty.
    void LoadFireTrace(int wayPointId);
    //! The state's step, the fire's run, a ribbon point while flying, the hit test while flying.
    void UpdateState() override;

    void EnterCreated();
    void EnterFlying();
    void Fly();
    void EnterLanded();
    void Landed();
    void EnterBurning();
    void Burn();
    void EnterGone();
    void UpdateFireTrace();
    void UpdateAttack();
    //! A pooled bale fire at p, rising.
    void LightFire(const irr::core::vector3df& p);

    irr::core::vector3df m_vTarget;
    SSfx3DSprite* m_pShatter = nullptr;
    bool m_bShatterSeen = false;
    irr::core::vector3df m_vTrace[fire_bottle_tables::MAX_TRACE_POINTS];
    int m_nTraceIndex = 0;
    int m_nTraceLast = 0;
    int m_nTraceCount = 0;
    int m_nSegmentLength = 0;
    int m_nTraceElapsed = 0;
    bool m_bTraceDone = false;
};
