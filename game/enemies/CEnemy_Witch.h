// The witch (level type and spawn id 66): the ranged behaviour keeps her at a distance and makes her cast; she is
// also summoned by the spawners (flying down from above) and by the final boss. Her flying-off ribbon is the base's:
// it takes a point each update, as every kind's does.
#pragma once

#include "game/enemies/CActor_Enemy.h"

class CEnemy_Witch : public CActor_Enemy
{
public:
    static constexpr const char* SCENE_FILE = "Actors/enemy_witch_anim.bdae";
    static constexpr int SAVE_SIZE = RECORD_SIZE;
    static constexpr int SOUND_CAST_FIRST = 291; //!< 291 to 293, one at random a cast
    static constexpr int SOUND_INJURE = 384;
    //! The summoned set-up's properties 6 and 7.
    static constexpr int SUMMONED_RANGE = 13000;
    static constexpr int SUMMONED_DELAY = 100;

    CEnemy_Witch();

    void Load(void* buffer, int* size) override;
    irr::core::aabbox3df* GetAttackBox() override;
    void Render() override {}
    void UpdateRotateAndPosition() override;
    void Initialize() override;
    void SetEnemyState(int state, int param) override;
    void Init() override;
    void InitEx() override;

    //! The final boss's set-up of a witch it made with spawn id 66.
    void InitForCreateByPobo(irr::core::vector3df position);

    bool m_bFell = false;
    bool m_bSummoned = false;

private:
    void Die(int kind);
};
