// The speed boost: a one-time pad on the stage; the hero who touches it is told to accelerate and the pad is gone.
#pragma once

#include "game/props/CActor_Prop.h"

#include "engine/core/aabbox3d.h"

class CActor_AcceleAid : public CActor_Prop
{
public:
    CActor_AcceleAid() = default;
    ~CActor_AcceleAid() override = default;

    // CActorBase.
    void Render() override {}
    //! The camera test, the touch, the node placed.
    void Update() override;
    //! The model, clip 0 looped.
    void Initialize() override;

    //! The cube about the position; a hero's box that meets it (faces included) takes the boost once.
    void UpdateState();

    irr::core::aabbox3df m_TouchBox{-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
};
