// The strong villager (level type and spawn id 30): the strong behaviour charging along its way-point chain with a
// club whose boxes follow a keyframed path; smoke and a shake as it falls, a dizzy ring while it rests, a weapon
// ribbon through the swing in place. Its defeat counts at the moment of death.
#pragma once

#include "game/enemies/CActor_Enemy.h"

class CGameObject_WayPoint;

class CEnemy_VillagerStrong : public CActor_Enemy
{
public:
    static constexpr const char* SCENE_FILE = "Actors/Villager_3_anim.bdae";
    static constexpr const char* DIZZY_FILE = "Actors/dizzy.bdae";
    static constexpr int SOUND_WIND_UP = 396;
    static constexpr int SOUND_SWING = 442;
    static constexpr int SOUND_HURT = 379;
    static constexpr float SOUND_RANGE = 3000.0f;
    //! Updates after a fall before the smoke and shake.
    static constexpr int SMOKE_UPDATES = 20;
    //! Updates the dizzy ring shows.
    static constexpr int DIZZY_UPDATES = 32;
    //! The clip at whose start the weapon ribbon begins; the states that switch the effects off end it.
    static constexpr int TRAIL_CLIP = 6;
    static constexpr int CART_TYPE = 174;
    static constexpr float CART_REACH = 500.0f;

    CEnemy_VillagerStrong();
    ~CEnemy_VillagerStrong() override;

    //! Base set-up, Init (the scene), InitEx (behaviour from the start way point, geom, shadow, effects).
    void Initialize() override;
    void Init() override;
    void InitEx() override;
    void Load(void* buffer, int* size) override;
    void Update() override;
    void UpdateRotateAndPosition() override;
    void SetEnemyState(int state, int param) override;
    irr::core::aabbox3df* GetAttackBox() override;

    void InitEffect();
    void UpdateEffect();
    //! The start way point (the first way-point id), or null.
    CGameObject_WayPoint* StartWayPoint() const;

    int m_nSmokeTimer = -1;
    int m_nDizzyTimer = -1;
    irr::scene::ISceneNode* m_pDizzyNode = nullptr;
    irr::scene::ISceneNode* m_pEffectNode = nullptr;
    irr::scene::ITimelineController* m_pDizzyTimeline = nullptr;
    CSfxTrailSceneNode* m_pWeaponTrail = nullptr;
    irr::scene::ISceneNode* m_pTraceNode = nullptr;
    int m_nTrailTime = -1;
    int m_nTrailStart = 0;
    int m_nTrailEnd = 0;

private:
    void EffectsOff();
    void CheckCartTouch();
    //! Back on the start way point (not the recorded place) and the behaviour from there.
    void RestartBehaviour() override;
};
