// The crash carriage: once the hero comes near it plays its crash and sends its small carriages one after another to
// its target way point, thrown or rolled; it hurts the hero on contact.
#pragma once

#include "game/props/CActor_Prop.h"

class CActor_CrashCarriage : public CActor_Prop
{
public:
    enum ACTOR_STATE
    {
        STATE_WAIT = 0,
        STATE_CRASH = 1,
        STATE_CRASHED = 2,
        STATE_HIDDEN = 3,
    };

    CActor_CrashCarriage() = default;
    ~CActor_CrashCarriage() override = default;

    // CActorBase.
    //! The record (a missing target way point: it never sends, one log line), the model, the box geom; waiting.
    void Initialize() override;
    //! The camera test; while seen: state, sending, touch, placing.
    void Update() override;
    void Render() override {}
    //! The geom's box grown by 50 on every side; null without a geom.
    irr::core::aabbox3df* GetAttackBox() override;

    void EnterState(ACTOR_STATE state);
    //! Waiting: the hero nearer across than the trigger distance starts the crash; crashing: its clip's end.
    void UpdateState();
    //! While sending: a small carriage at once, then one each interval, until the count is sent.
    void UpdateEmitter();
    void UpdateAttack();

    ACTOR_STATE m_nState = STATE_WAIT;
    irr::core::vector3df m_vTarget;
    bool m_bHasTarget = false;
    int m_nTriggerDistance = 0;
    //! Property 2 in hundredths; 0 or less counts as 100.
    float m_fScale = 1.0f;
    int m_nWheelCount = 0;
    int m_nInterval = 0;
    //! 1 throws the small carriages, anything else rolls them.
    int m_nWheelType = 0;
    irr::core::aabbox3df m_AttackBox;
    bool m_bSending = false;
    int m_nToSend = 0;
    int m_nSent = 0;
    int m_nTimer = 0;
    irr::core::vector3df m_vSendTarget;
};
