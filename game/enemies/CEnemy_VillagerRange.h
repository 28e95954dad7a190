// The ranged villager (level types 29, the stone thrower, and 209, the fire-brand thrower): the ranged behaviour,
// its release box, flung deaths with a ribbon; 209 flings itself away when the hero reaches it.
#pragma once

#include "game/enemies/CActor_Enemy.h"

class CEnemy_VillagerRange : public CActor_Enemy
{
public:
    static constexpr const char* SCENE_FILE = "Actors/Villager_2.bdae";
    static constexpr const char* ANIM_FILE = "Actors/Villager_2_anim.bdae";
    static constexpr int FIRE_BRAND_TYPE = 209;
    //! The fire-brand thrower's touch reach (3D).
    static constexpr float TOUCH_DISTANCE = 500.0f;

    CEnemy_VillagerRange();

    void Initialize() override;
    void Init() override;
    void InitEx() override;
    void Load(void* buffer, int* size) override;
    void Update() override;
    void UpdateRotateAndPosition() override;
    void SetEnemyState(int state, int param) override;
    irr::core::aabbox3df* GetAttackBox() override;

private:
    //! The behaviour's throw mode for this level type.
    int ThrowMode() const;
};
