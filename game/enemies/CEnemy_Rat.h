// The rat (spawn id 62): released by a rat spawner, runs to its point on the run-to behaviour biting the hero on the
// way, and dies from any hit (it has no hit points).
#pragma once

#include "game/enemies/CActor_Enemy.h"

class CEnemy_Rat : public CActor_Enemy
{
public:
    static constexpr const char* SCENE_FILE = "Actors/mouse_anim.bdae";
    static constexpr int SOUND_BITE = 382;
    static constexpr float BITE_SOUND_RANGE = 5000.0f;
    //! A collision move may drop the rat at most this far in one update.
    static constexpr float MAX_DROP = 100.0f;

    CEnemy_Rat();

    irr::core::aabbox3df* GetAttackBox() override;
    irr::core::aabbox3df* GetBeAttackBox() override;
    void Render() override {}
    void UpdateRotateAndPosition() override;
    void InitForTemp() override;
    void SetEnemyState(int state, int param) override;
    void MoveEnemy() override;
    void InitForCreate(irr::core::vector3df pos) override;

    //! The point the rat runs to, written by the spawner before InitForCreate.
    int m_nRunTarget[3] = {};
};
