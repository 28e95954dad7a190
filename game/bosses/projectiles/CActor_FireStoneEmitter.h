// The placed lava-stone emitter: from its first update on it throws a lava stone toward its look-at point once a
// period, for the whole stage; speed, gravity, period and stone size are its properties.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

class CActor_FireStoneEmitter : public CActor_Projectile
{
public:
    enum ACTOR_STATE
    {
        STATE_IDLE = 0,
        //! Emitting: the only state that lasts.
        STATE_EMITTING = 1,
    };

    CActor_FireStoneEmitter();

    //! The record, the unit direction toward the look-at point, the period; emitting from the next update.
    void Initialize() override;
    //! 0 and 1 restart the cycle (the next update throws); other values do nothing. No script event is raised.
    void METHOD_ACTIVATE(int on) override;

    //! Emitting from the next update on: the timer stands at the period.
    void EnterEmitting();
    //! Throws when the timer has reached the period, else counts the frame's whole milliseconds.
    void StepEmitting();
    //! One stone: its size, gravity and launch velocity from the properties (a size or gravity not above 0 takes the
    //! default); nothing when the stage's actor table is full (one log line).
    void EmitFireBottle();

    int m_nPeriod = 0;
    int m_nTimer = 0;
    irr::core::vector3df m_vDirection;
};
