// The pumpkin (level type 64): hops in place or along its way points with the jump behaviour; in every mode but 0 a
// hit hurts it and it falls and bursts, in mode 0 a hit makes it burst at once; its death explodes it (spawn id 9997).
#pragma once

#include "game/enemies/CEnemy_Jumper.h"

struct SSfx3DSprite;

class CEnemy_Pumpkin : public CEnemy_Jumper
{
public:
    static constexpr const char* SCENE_FILE = "Actors/pumpkin_anim.bdae";
    static constexpr const char* EFFECT_FILE = "Actors/pumpkin_effect.bdae";
    static constexpr float SHADOW_FADE = 2500.0f;
    static constexpr float MODEL_SCALE = 1.2f;
    static constexpr int CLIP_JUMP = 5;
    static constexpr int CLIP_HURT = 3;
    static constexpr int SOUND_HOP = 393;
    static constexpr int SOUND_BOMB = 392;
    static constexpr float SOUND_RANGE = 5000.0f;
    static constexpr int EXPLOSION_SPAWN_ID = 9997;
    //! The jump mode that plays the jump clip once.
    static constexpr int MODE_CLIP_ONCE = 3;

    CEnemy_Pumpkin();
    ~CEnemy_Pumpkin() override;

    void Initialize() override;
    void Update() override;
    void SetEnemyState(int state, int param) override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    bool IsAttackAble(ATTACKTER_TYPE type) override;
    irr::core::aabbox3df* GetAttackBox() override;
    irr::core::aabbox3df* GetBeAttackBox() override;
    void UpdateRotateAndPosition() override;
    void Load(void* buffer, int* size) override;

    //! Property 6: the jump mode.
    int JumpMode() { return PROPERTY_GET(6); }

    SSfx3DSprite* m_pLandEffect = nullptr;
    //! Where the landing effect plays: where the pumpkin was set up.
    irr::core::vector3df m_vLandEffectPos;

private:
    //! The jump behaviour's set-up from the start way point and the mode; a hurt touch hurts the pumpkin.
    void StartJumping();
    //! The jumper starts over from its way point, not from the recorded position.
    void RestartBehaviour() override;
};
