// The cleaner (level type 122): stands still, hurts the hero on contact and is flung away by any hit or contact,
// scattering its awards every time it is hit.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"

class CEnemy_Cleaner : public CEnemy_StateDriven
{
public:
    enum ACTOR_STATE
    {
        STATE_STAND = 0,
        STATE_FLIGHT = 1,
        STATE_GONE = 2,
    };

    static constexpr const char* SCENE_FILE = "Actors/cleaner_anim.bdae";
    static constexpr float DIE_GRAVITY = 0.0196f;

    CEnemy_Cleaner();

    void Init() override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    irr::core::aabbox3df* GetAttackBox() override;

    IActor_AI* m_pDieAI = nullptr;
    float m_fScale = 0.0f;

    // The rows' entries and steps.
    void EnterStand();
    void StepStand();
    void EnterFlight();
    void StepFlight();
    void EnterGone();
};
