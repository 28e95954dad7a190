// The melee villager (level type and spawn id 26): the normal behaviour, two swings, a flung death with a ribbon.
#pragma once

#include "game/enemies/CActor_Enemy.h"

class CSfxTrailSceneNode;

class CEnemy_VillagerNormal : public CActor_Enemy
{
public:
    static constexpr const char* SCENE_FILE = "Actors/Villager_1_anim.bdae";
    static constexpr int SOUND_ATTACK = 442;
    static constexpr int SAVE_SIZE = 20;

    CEnemy_VillagerNormal();
    ~CEnemy_VillagerNormal() override;

    void Initialize() override;
    void Init() override;
    void InitEx() override;
    void Save(void* buffer, int* size) override;
    void Load(void* buffer, int* size) override;
    void Update() override;
    void UpdateRotateAndPosition() override;
    void SetEnemyState(int state, int param) override;
    irr::core::aabbox3df* GetAttackBox() override;
    int CheckAttackTo(CActorBase* target) override;
    //! Starts the ribbon behind a flung body, when the effects pool has a trail.
    void AddDieFlyingEffect();

    //! int32 hit points, int32 active flag, the set-up position.
    unsigned char m_aSaveBlock[SAVE_SIZE] = {};
    CSfxTrailSceneNode* m_pDieTrail = nullptr;
    bool m_bDieTrailOn = false;

private:
    void StopDieTrail();
};
