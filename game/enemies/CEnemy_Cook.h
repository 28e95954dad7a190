// The cook (level type 120): waits, wakes when the hero comes near, patrols its way-point chain, lunges at the hero
// when it notices him and is flung away by any hit; only the killing hit scatters its awards.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"

class CEnemy_Cook : public CEnemy_StateDriven
{
public:
    enum ACTOR_STATE
    {
        STATE_WAIT = 0,
        STATE_PATROL = 1,
        STATE_LUNGE = 2,
        STATE_AFTER_LUNGE = 3,
        STATE_UNUSED = 4,
        STATE_FLIGHT = 5,
        STATE_GONE = 6,
    };

    static constexpr const char* SCENE_FILE = "Actors/cook_anim.bdae";
    static constexpr float DIE_GRAVITY = 0.0196f;
    static constexpr float PATROL_TURN_SPEED = 5.0f;

    CEnemy_Cook();

    void Init() override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    irr::core::aabbox3df* GetAttackBox() override;

    IActor_AI* m_pPatrolAI = nullptr;
    IActor_AI* m_pDieAI = nullptr;
    int m_nDetectDistance = 0;
    int m_nWakeDistance = 0;
    int m_nPatrolSpeed = 0;
    float m_fScale = 0.0f;

    // The rows' entries and steps.
    void EnterWait();
    void StepWait();
    void EnterPatrol();
    void StepPatrol();
    void EnterLunge();
    void StepLunge();
    void EnterAfterLunge();
    void StepAfterLunge();
    void EnterFlight();
    void StepFlight();
    void EnterGone();
};
