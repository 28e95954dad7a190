// The witch (level type and spawn id 66): the ranged behaviour keeps her at a distance and makes her cast; she is
// also summoned by the spawners (flying down from above) and by the final boss. Her flying-off ribbon takes a point
// each update, as the plants' do.
#pragma once

#include "game/enemies/CActor_Enemy.h"

class CSfxTrailSceneNode;

class CEnemy_Witch : public CActor_Enemy
{
public:
    static constexpr const char* SCENE_FILE = "Actors/enemy_witch_anim.bdae";
    static constexpr int SAVE_SIZE = STATUS_RECORD_SIZE;
    static constexpr int SOUND_CAST_FIRST = 291; //!< 291 to 293, one at random a cast
    static constexpr int SOUND_INJURE = 384;
    //! The final boss's level type and the summoned set-up's properties 6 and 7.
    static constexpr int FINAL_BOSS_TYPE = 205;
    static constexpr int SUMMONED_RANGE = 13000;
    static constexpr int SUMMONED_DELAY = 100;

    CEnemy_Witch();
    ~CEnemy_Witch() override;

    void Save(void* buffer, int* size) override;
    void Load(void* buffer, int* size) override;
    irr::core::aabbox3df* GetAttackBox() override;
    void Render() override {}
    void Update() override;
    void UpdateRotateAndPosition() override;
    void Initialize() override;
    void SetEnemyState(int state, int param) override;
    void Init() override;
    void InitEx() override;

    //! Starts the ribbon behind a flung body, when the effects pool has a trail.
    void AddDieFlyingEffect();
    //! The final boss's set-up of a witch it made with spawn id 66.
    void InitForCreateByPobo(irr::core::vector3df position);

    //! int32 hit points, int32 0, the position.
    unsigned char m_SaveRecord[SAVE_SIZE] = {};
    bool m_bFell = false;
    CSfxTrailSceneNode* m_pTrailNode = nullptr;
    bool m_bTrailOn = false;
    bool m_bSummoned = false;

private:
    void ReleaseTrail();
    void Die(int kind);
};
