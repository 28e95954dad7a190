// The pre-attack behaviour: a rooted enemy (plant, skull chain) waits for the hero within 3000, turns to face him and
// strikes, again and again while he stays near.
#pragma once

#include "game/enemies/ai/CEnemyAI.h"

class CEnemyAI_PreAttack : public CEnemyAI
{
public:
    static constexpr float NOTICE_DISTANCE = 3000.0f;
    static constexpr int AIM_STEP = 0x800;
    static constexpr int CHAIN_SOUND = 381;
    static constexpr int CHAIN_SOUND_MS = 700;
    static constexpr float CHAIN_SOUND_DISTANCE = 5000.0f;

    void Init(void* data, int flag) override;
    void UpdateEnemyState() override;
    //! The strike's hit test with the attack box scaled by k about the origin; a skull chain whose strike has not
    //! hit yet also tests the segment from its root to the box's centre.
    void CheckAttackTohero(float k);

    //! Milliseconds spent turning toward the hero.
    float m_fTurnClock = 0.0f;

private:
    bool HeroNear() const;
};
