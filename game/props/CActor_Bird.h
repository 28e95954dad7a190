// A resting bird that takes off when the hero comes near and settles again once he has gone; it only decorates.
#pragma once

#include "game/props/CActor_Prop.h"

class CActor_Bird : public CActor_Prop
{
public:
    enum ACTOR_BIRD_STATE
    {
        BIRD_RESTING = 0,
        BIRD_TAKING_OFF = 1,
    };

    CActor_Bird() = default;
    ~CActor_Bird() override = default;

    //! The model of its level type in the scene, placed, resting.
    void Initialize() override;
    //! Seen: takes off within reach of the hero's body point; settles beyond the far reach once the take-off ended.
    void Update() override;
    void EnterState(ACTOR_BIRD_STATE state);

    ACTOR_BIRD_STATE m_nState = BIRD_RESTING;
};
