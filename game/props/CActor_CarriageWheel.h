// The small carriage a crash carriage sends: rolled straight at its target or thrown there on a parabola, it hurts
// the hero on contact and bursts on arrival or at the first hit.
#pragma once

#include "game/props/CActor_DestoryAble.h"

class CAIManager;
class IActor_AI;

class CActor_CarriageWheel : public CActor_DestoryAble
{
public:
    enum ACTOR_STATE
    {
        STATE_IDLE = 0,
        STATE_THROWN = 1,
        STATE_ROLLING = 2,
        STATE_ARRIVED = 3,
        STATE_GONE = 4,
        STATE_BROKEN = 5,
    };
    enum ACTOR_TYPE
    {
        TYPE_ROLL = 0,
        TYPE_THROW = 1,
    };

    CActor_CarriageWheel();
    ~CActor_CarriageWheel() override;

    // CActorBase.
    //! The model shown, no hit points, rolled, active.
    void InitForTemp() override;
    void Update() override;
    void Render() override {}
    //! 200 to every side of its position.
    irr::core::aabbox3df* GetAttackBox() override;
    //! Any blow bursts it: answers 1 when it breaks, 0 while it lasts.
    int BeAttacked(ATTACK_PARAM* hit) override;

    void SetType(ACTOR_TYPE type) { m_nMoveType = type; }
    //! Turned from +z towards the target, placed at the start, scaled (0 or less counts as 1), on its way.
    void InitForCreate(irr::core::vector3df& start, irr::core::vector3df& target, float scale);
    void EnterState(ACTOR_STATE state);
    void UpdateState();
    //! While on its way: the hero it touches (not standing on it) takes 10 and it bursts.
    void UpdateAttack();
    //! A temporary small carriage of the level (spawn id 9992), or null when none can be made.
    static CActor_CarriageWheel* CreateTempWheel(CAIManager* level);

    //! How it travels (the level type keeps the name m_nType).
    ACTOR_TYPE m_nMoveType = TYPE_ROLL;
    ACTOR_STATE m_nState = STATE_IDLE;
    IActor_AI* m_pLineAI = nullptr;
    IActor_AI* m_pThrowAI = nullptr;
    irr::core::vector3df m_vStart;
    irr::core::vector3df m_vTarget;
    irr::core::aabbox3df m_AttackBox;
    //! The throw solved on leaving (its velocity, units a ms).
    irr::core::vector3df m_vThrow;

private:
    void PlaceBox();
};
