// The walking plant (level type 97): the normal behaviour with the plant's model; it attacks but never hurts, never
// changes its clip and flies off with a white trail when it dies. It keeps no checkpoint record.
#pragma once

#include "game/enemies/CActor_Enemy.h"

class CEnemy_Wood : public CActor_Enemy
{
public:
    static constexpr const char* SCENE_FILE = "Actors/enemy_plant.bdae";

    ~CEnemy_Wood() override;

    void Initialize() override;
    void Init() override;
    void InitEx() override;
    void UpdateRotateAndPosition() override;
    void SetEnemyState(int state, int param) override;
    int CheckAttackTo(CActorBase* target) override;
    irr::core::aabbox3df* GetAttackBox() override { return nullptr; }
};
