// The wheel (level type 65): bounds along its way-point chain with the jump behaviour; it cannot be hit and hurts the
// hero with a box 600 wide across its travel.
#pragma once

#include "game/enemies/CEnemy_Jumper.h"

class CEnemy_Wheel : public CEnemy_Jumper
{
public:
    static constexpr const char* SCENE_FILE = "Actors/wheel_anim.bdae";
    static constexpr float SHADOW_FADE = 1000.0f;

    CEnemy_Wheel();

    void Initialize() override;
    irr::core::aabbox3df* GetAttackBox() override;
    bool IsAttackAble(ATTACKTER_TYPE) override { return false; }
};
