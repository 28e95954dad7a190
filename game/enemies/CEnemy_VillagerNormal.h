// The melee villager (level type and spawn id 26): the normal behaviour, two swings, a flung death with a ribbon.
#pragma once

#include "game/enemies/CActor_Enemy.h"

class CEnemy_VillagerNormal : public CActor_Enemy
{
public:
    static constexpr const char* SCENE_FILE = "Actors/Villager_1_anim.bdae";
    static constexpr int SOUND_ATTACK = 442;
    static constexpr int SAVE_SIZE = RECORD_SIZE;

    CEnemy_VillagerNormal();

    void Initialize() override;
    void Init() override;
    void InitEx() override;
    void Load(void* buffer, int* size) override;
    void UpdateRotateAndPosition() override;
    void SetEnemyState(int state, int param) override;
    irr::core::aabbox3df* GetAttackBox() override;
    int CheckAttackTo(CActorBase* target) override;
};
