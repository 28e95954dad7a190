// The wolf (level type 211): howls when the hero comes near and raises a whirlwind that runs along its way-point
// route, then rests; it hurts the hero it comes close to and dies at any hit or touch, flung away.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"

class CEnemy_Wolf : public CEnemy_StateDriven
{
public:
    enum ACTOR_STATE
    {
        STATE_IDLE = 0,
        STATE_HOWL = 1,
        STATE_REST = 2,
        STATE_DYING = 3,
        STATE_GONE = 4,
    };

    static constexpr const char* SCENE_FILE = "Actors/worf_anim.bdae";
    //! The whirlwind raised by the howl and its speed (units per 500 ms).
    static constexpr int WHIRLWIND_SPAWN_ID = 9983;
    static constexpr float WHIRLWIND_SPEED = 600.0f;
    //! The hero nearer than this is touched.
    static constexpr float TOUCH_DISTANCE = 300.0f;
    static constexpr int TOUCH_SELF_DAMAGE = 10000;
    //! The death flight's strength (hundreds of units).
    static constexpr float DIE_STRENGTH = 10.0f;

    CEnemy_Wolf();

    void Init() override;
    //! In a cinematic: the cinematic's step and the node placed; else the pattern's frame with the touch after the
    //! state's step, the camera test last.
    void Update() override;
    //! Every hit flings it away; only the one that empties it scatters the awards. Refused in flight.
    int BeAttacked(ATTACK_PARAM* hit) override;
    irr::core::aabbox3df* GetAttackBox() override;

    IActor_AI* m_pDieAI = nullptr;
    int m_nDetectDistance = 0;
    //! Property 6: how long it rests after a howl (ms).
    int m_nRestTime = 0;
    int m_nRestElapsed = 0;

    //! The touch: while it has hit points and can be hit, a hero nearer than TOUCH_DISTANCE takes its blow and the
    //! wolf its own.
    void UpdateAttack();

    // The rows' entries and steps.
    void EnterIdle();
    void StepIdle();
    void EnterHowl();
    void StepHowl();
    void EnterRest();
    void StepRest();
    void EnterDying();
    void StepDying();
    void EnterGone();

protected:
    //! The touch, after the state's step.
    void UpdateEffects() override;
};
