// The villager boss (level type 38): rushes with its club on the boss behaviour, is hurt only between rushes, staggers
// once enough damage adds up, never dies by a hit (the level script ends the fight: its destroyed event, then the die
// state through a cinematic), grows on the script's command, and shows a dizzy halo, an energy charge with a swinging
// screen shake and a club trail during the rush.
#pragma once

#include "game/enemies/CActor_Enemy.h"

class CSfxTrailSceneNode;

class CEnemy_StrongBoss : public CActor_Enemy
{
public:
    static constexpr const char* SCENE_FILE = "Actors/Villager_boss_anim.bdae";
    static constexpr const char* DIZZY_FILE = "Actors/dizzy.bdae";
    static constexpr const char* CHARGE_FILE = "Actors/strongboss_charge.bdae";
    static constexpr const char* TRAIL_TEXTURE = "sfx/white_trace.tga";
    static constexpr int SAVE_SIZE = RECORD_SIZE;
    //! Damage above which the boss staggers: hip and spin blows, and all others.
    static constexpr int STAGGER_HEAVY = 100;
    static constexpr int STAGGER_OTHER = 50;
    //! The hurt boss takes a new hit only after this long.
    static constexpr float HURT_ACCEPT_MS = 300.0f;
    //! Counted in updates.
    static constexpr int SHAKE_DELAY_UPDATES = 20;
    static constexpr int DIZZY_UPDATES = 32;
    static constexpr int TRAIL_UPDATES = 64;
    static constexpr float SOUND_RANGE = 3000.0f;
    static constexpr int SOUND_HOLD_POWER = 396;
    static constexpr int SOUND_TURN = 442;
    static constexpr int SOUND_INJURE = 379;
    static constexpr int SCRIPT_GROW = 8;
    static constexpr int SCRIPT_STOP_GROW = 9;
    static constexpr int SCRIPT_RESET_SCALE = 10;

    CEnemy_StrongBoss();
    ~CEnemy_StrongBoss() override;

    void Load(void* buffer, int* size) override;
    void ExecuteMethod(int method, int argc, int* args) override;
    //! Unlike other enemies the boss heeds the level script's activation: it waits hidden until woken (at the start,
    //! and again after a checkpoint brings it back living). A beaten boss is not woken again.
    void METHOD_ACTIVATE(int on) override;
    irr::core::aabbox3df* GetAttackBox() override;
    bool IsAttackAble(ATTACKTER_TYPE type) override;
    void Render() override {}
    void Update() override;
    void UpdateRotateAndPosition() override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    void Initialize() override;
    void SetCinematicState(int state) override { SetEnemyState(state, 0); }
    void SetEnemyState(int state, int param) override;

    //! Winding up, rushing, gathering energy or aiming: a hit is refused and throws the hero back.
    static bool IsRushing(int state);

    void InitEffect();
    void UpdateEffect();
    void AddEnergyEffect();
    void RemoveEnergyEffect();
    void DeleteEffect();

    int m_nGrowTime = 0;
    float m_fGrowRate = 0.0f;
    irr::core::vector3df m_vBaseScale;
    bool m_bGrowing = false;
    int m_nDamageSum = 0;
    int m_nShakeCounter = -1;
    int m_nDizzyCounter = -1;
    irr::scene::ISceneNode* m_pDizzyNode = nullptr;
    irr::scene::ISceneNode* m_pEffectDummy = nullptr;
    irr::scene::ITimelineController* m_pDizzyTimeline = nullptr;
    int m_nChargeState = -1;
    irr::scene::ISceneNode* m_pChargeNode = nullptr;
    irr::scene::ITimelineController* m_pChargeTimeline = nullptr;
    CSfxTrailSceneNode* m_pTrailNode = nullptr;
    irr::scene::ISceneNode* m_pTraceDummy = nullptr;
    int m_nTrailCounter = -1;
    //! Put down by the level script's ending (the die state), or restored from a record that says beaten: it takes
    //! no more hits, is not woken again, and its defeat has been counted (once) or was counted before the record.
    bool m_bBeaten = false;

private:
    void HideDizzy();
    void ReleaseTrail();
    void StartTrail();
    //! Throws the hero back (hero state 19).
    void RecoilTarget();
    //! A child scene of the model, hidden, its timeline not looping, placed below the "Effect" node by drop.
    irr::scene::ISceneNode* LoadEffectScene(const char* file, float drop, irr::scene::ITimelineController*& timeline);
    void SetScaleAll(const irr::core::vector3df& scale);
};
