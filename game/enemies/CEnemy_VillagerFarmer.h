// The farmer (level type and spawn id 52): the normal behaviour with the melee villager's swings, but only the
// hero's roar drives it off: it offers the pad's roar button while the hero is near, and a roared farmer is flung,
// drops its rake and counts as scared away.
#pragma once

#include "game/enemies/CActor_Enemy.h"

class CEnemy_VillagerFarmer : public CActor_Enemy
{
public:
    static constexpr const char* SCENE_FILE = "Actors/farmer_1.bdae";
    //! Within this of the hero the game notes that the player has met the villagers.
    static constexpr float MEET_DISTANCE = 4000.0f;
    static constexpr int RAKE_SPAWN_ID = 9998;

    CEnemy_VillagerFarmer();

    void Initialize() override;
    void Init() override;
    void InitEx() override;
    void Load(void* buffer, int* size) override;
    void Update() override;
    void UpdateRotateAndPosition() override;
    void SetEnemyState(int state, int param) override;
    irr::core::aabbox3df* GetAttackBox() override;
    int CheckAttackTo(CActorBase* target) override;
    bool PutOnGround() override;
    //! Waiting, walking, running or swinging.
    bool IsCanbeScare() const override;
    //! The target faces the farmer within a quarter turn.
    bool IsInFrontOfHero() const override;

private:
    //! Offers the roar instead of the first action button while the hero is within reach of a living farmer.
    void UpdatePadOffer();
    void RaiseCounter();
};
