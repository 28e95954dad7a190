// A rising smoke plume: its effect plays from the stage's start; its node shows while the camera sees the plume
// (always, when the plume is exempt from the camera test).
#pragma once

#include "game/props/CActor_ParticleDecoration.h"

class CActor_Smoke2 : public CActor_ParticleDecoration
{
public:
    CActor_Smoke2() = default;
    ~CActor_Smoke2() override = default;

    void Initialize() override;
    void Update() override;
};
