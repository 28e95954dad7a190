// The rooted strikers of the pre-attack behaviour: the biting plant (level type 63) and the skull chain (level type
// 102). Any hit kills them; the skull chain bursts into skulls when it disappears.
#pragma once

#include "game/enemies/CActor_Enemy.h"

class CSFX_SkullDieParticle;

class CEnemy_SkullChain : public CActor_Enemy
{
public:
    static constexpr int TYPE_PLANT = 63;
    static constexpr int TYPE_SKULL_CHAIN = 102;
    static constexpr const char* PLANT_SCENE_FILE = "Actors/enemy_plant.bdae";
    static constexpr const char* CHAIN_SCENE_FILE = "Actors/skullchain_anim.bdae";
    static constexpr float MODEL_SCALE = 1.5f;
    static constexpr int SOUND_DEAD = 386;
    //! The skull chain strikes between these times of its strike clip (exclusive).
    static constexpr int STRIKE_FROM_MS = 1000;
    static constexpr int STRIKE_TO_MS = 3200;

    CEnemy_SkullChain();
    ~CEnemy_SkullChain() override;

    void Initialize() override;
    void InitForTemp() override {}
    void InitForCreate(irr::core::vector3df) override {}
    void Update() override;
    void UpdateRotateAndPosition() override;
    void SetEnemyState(int state, int param) override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    irr::core::aabbox3df* GetAttackBox() override;
    irr::core::aabbox3df* GetBeAttackBox() override;
    void Load(void* buffer, int* size) override;

    bool IsSkullChain() const { return m_nType == TYPE_SKULL_CHAIN; }
    //! Where the skull is: the body geom's centre (the geom sits on the model's node "beattack"), else the node,
    //! else the root.
    irr::core::vector3df StrikeCentre() const;

    //! The current strike has hit the hero: cleared when a strike (state 6) begins.
    bool m_bStruck = false;
    CSFX_SkullDieParticle* m_pDieParticle = nullptr;
    irr::core::aabbox3df m_StrikeBox;

private:
    //! The absolute position of the model's node "beattack", or false.
    bool FindStrikeNode(irr::core::vector3df& out) const;
};
