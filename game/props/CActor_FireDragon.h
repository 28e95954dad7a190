// The fire dragon: some time after the level script calls it, it flies its way-point chain once trailing smoke; the
// hero in its reach dies at once and every other actor in it is hit; at the end it stays, breathing, harmless.
#pragma once

#include "game/props/CActor_Prop.h"

class IActor_AI;

class CActor_FireDragon : public CActor_Prop
{
public:
    enum ACTOR_STATE
    {
        STATE_IDLE = 0,
        STATE_WAIT = 1,
        STATE_FLY = 2,
        STATE_DONE = 3,
    };

    CActor_FireDragon();
    ~CActor_FireDragon() override;

    //! Stores the state, clears the timer; the state's clip, the flight's start.
    void EnterState(ACTOR_STATE state);
    void UpdateState();
    //! The hero in the box dies; otherwise every other actor in it takes the blow.
    void CheckForAttack();

    // CActorBase.
    //! No block.
    void Save(void* buffer, int* size) override;
    //! Back home and idle.
    void Load(void* buffer, int* size) override;
    //! A delay above 0 (ms) starts the wait; 0 or less does nothing.
    void METHOD_ACTIVATE(int n) override;
    irr::core::aabbox3df* GetAttackBox() override;
    void Render() override {}
    void Update() override;
    void Initialize() override;

    ACTOR_STATE m_eState = STATE_IDLE;
    IActor_AI* m_pTraceMove = nullptr;
    irr::core::aabbox3df m_AttackBox;
    int m_nTimer = 0;
    irr::core::vector3df m_vHome;
    int m_nDelay = 0;
    int m_nWayPoint = -1;
    float m_fSpeed = 0.0f;
    int m_nRoarLoops = 0;
    bool m_bRoarSound = false;
};
