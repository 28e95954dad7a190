// The burning barrel: hidden until the hero comes near (or a script starts it), it rolls or hops leg by leg along a
// chain of way points; touching the hero hurts him and blows it up, and it vanishes at the end of its way.
#pragma once

#include "game/props/CActor_DestoryAble.h"

class CGameObject_WayPoint;

class CActor_FireBarrel : public CActor_DestoryAble
{
public:
    enum ACTOR_STATE
    {
        STATE_WAIT = 0,
        STATE_START = 1,
        STATE_MOVE = 2,
        STATE_TURN = 3,
        STATE_FINISHED = 4,
    };

    CActor_FireBarrel();
    //! Stops the rolling loop if it still plays.
    ~CActor_FireBarrel() override;

    //! Stores the state and plays its clip: 1 also starts the rolling loop, 4 stops it.
    void EnterState(ACTOR_STATE state);
    //! Starts a leg from the current way point to the next; the arguments are not read.
    void SetParam(irr::core::vector3df from, irr::core::vector3df to, float speed);
    //! One step along the leg; true when the leg is done.
    bool UpdateAI();
    void UpdateState();
    //! The hero touching the barrel (not standing on it) is hurt and the barrel blows up.
    void UpdateAttack();
    //! The hop's height t units along a leg of length d: 0 at both ends, d / 2 at the middle; 0 for a leg of
    //! length 0.
    static int HopHeight(int t, float d);

    // CActorBase.
    //! A script starts the barrel at once, wherever the hero is.
    void METHOD_ACTIVATE(int on) override;
    irr::core::aabbox3df* GetAttackBox() override;
    irr::core::aabbox3df* GetBeAttackBox() override;
    bool IsAttackAble(ATTACKTER_TYPE /*type*/) override { return true; }
    //! 0 while the barrel survives, 1 when the hit blew it up.
    int BeAttacked(ATTACK_PARAM* hit) override;
    void Update() override;
    //! The rolling loop stops far from the hero; the geom follows the barrel.
    void UpdateRotateAndPosition() override;
    void Initialize() override;
    //! 32 bytes: 1 while active, then zeros.
    void Save(void* buffer, int* size) override;
    //! An active block puts the barrel back at the start of its way, hidden, in the state it is in.
    void Load(void* buffer, int* size) override;

    // CActor_DestoryAble.
    //! The pooled bomb sprite at the barrel.
    void AddDestoryEffect() override;

    CGameObject_WayPoint* m_pCurWayPoint = nullptr;
    CGameObject_WayPoint* m_pNextWayPoint = nullptr;
    ACTOR_STATE m_eState = STATE_FINISHED;
    int m_nTriggerDistance = 0;
    irr::core::aabbox3df m_AttackBox;
    irr::core::aabbox3df m_BeAttackBox;
    irr::core::vector3df m_vStart;
    irr::core::vector3df m_vEnd;
    irr::core::vector3df m_vCur;
    irr::core::vector3df m_vOut;
    irr::core::vector3df m_vVelocity;
    float m_fSpeed = 0.0f;
    float m_fLegLength = 0.0f;
    float m_fLegLeft = 0.0f;
    //! 0 hops along an arc by frame time; any other value slides straight a fixed step an update.
    int m_nMoveMode = 0;
    bool m_bRollSound = false;

private:
    //! The record's way point and its link; false (one log line) when either is missing, and the barrel never
    //! starts.
    bool TakeWayPoints();
    //! Whether the clip played has ended; a model without a timeline has nothing to wait for.
    bool ClipDone();

    bool m_bNoWayLogged = false;
};
