// The fire pig (level type 210): squeals when the hero comes near and sends a running fire trail along its way-point
// route; it hurts the hero by touch and dies at any hit or touch, flung away.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"

class CObject_FireTrace;

class CEnemy_Pig : public CEnemy_StateDriven
{
public:
    enum ACTOR_STATE
    {
        STATE_IDLE = 0,
        STATE_SQUEAL = 1,
        STATE_ALARM = 2,
        STATE_DYING = 3,
        STATE_GONE = 4,
    };

    static constexpr const char* SCENE_FILE = "Actors/enemy_pig_anim.bdae";
    //! The squeal's clip speed.
    static constexpr float SQUEAL_SPEED = 3.0f;
    //! What a touch does to the pig itself: it always empties it.
    static constexpr int TOUCH_SELF_DAMAGE = 10000;
    //! The death flight's strength (hundreds of units).
    static constexpr float DIE_STRENGTH = 20.0f;
    //! The touch's box about the pig.
    static constexpr float TOUCH_HALF = 200.0f;
    static constexpr float TOUCH_BELOW = 100.0f;
    static constexpr float TOUCH_ABOVE = 600.0f;
    //! The int the fire trace keeps from its set-up.
    static constexpr int TRACE_KEPT = 100;

    //! The fire trace is made here.
    CEnemy_Pig();
    ~CEnemy_Pig() override;

    void Init() override;
    //! Every hit flings it away; only the one that empties it scatters the awards. Refused in flight.
    int BeAttacked(ATTACK_PARAM* hit) override;
    irr::core::aabbox3df* GetAttackBox() override;

    CObject_FireTrace* m_pFireTrace = nullptr;
    IActor_AI* m_pDieAI = nullptr;
    int m_nDetectDistance = 0;
    bool m_bTrailOn = false;

    //! The touch: while it has hit points and can be hit, the hero's blow and its own.
    void UpdateAttack();

    // The rows' entries and steps.
    void EnterIdle();
    void StepIdle();
    void EnterSqueal();
    void StepSqueal();
    void EnterAlarm();
    void StepAlarm();
    void EnterDying();
    void StepDying();
    void EnterGone();

protected:
    //! The touch, then the trail while it runs.
    void UpdateEffects() override;
    //! A pig back in play has its trail set up again.
    void OnRecordLoaded(bool alive) override;
};
