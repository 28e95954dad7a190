// The rolling stone (level type 221): a boulder that a level script sets rolling along a way-point route, shaking the
// screen and rumbling at every way point; touching the hero hurts him and bursts it. It cannot be hit, and its end
// counts no defeat.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"
#include "game/sfx/SSfx3DSprite.h"

#include <cstdint>

struct SShakeScreenNewStartPrarm;

class CActor_TarvikStone : public CEnemy_StateDriven
{
public:
    enum ACTOR_STATE
    {
        STATE_STILL = 0,
        STATE_ROLL = 1,
        STATE_BURST = 6,
        STATE_FALL = 7,
        STATE_GONE = 9,
    };

    //! The checkpoint record: the active flag and state when saved (not read back), the position, the current
    //! segment's way-point ids (-1: none).
    struct SStoneRecord
    {
        std::int32_t nActive = 0;
        float fX = 0.0f;
        float fY = 0.0f;
        float fZ = 0.0f;
        std::int32_t nState = 0;
        std::int32_t nFromWayPoint = -1;
        std::int32_t nToWayPoint = -1;
    };
    static_assert(sizeof(SStoneRecord) == 28, "the stone's record is 28 bytes");

    static constexpr const char* SCENE_FILE = "Actors/roll_stone_1.bdae";
    static constexpr const char* BURST_FILE = "Actors/barrel_effect.bdae";
    static constexpr float SCALE = 0.5f;
    static constexpr int ROLL_SOUND = 236;
    static constexpr int BURST_SOUND = 364;
    //! The burst shows this long (real time) before the stone is gone.
    static constexpr unsigned int BURST_MS = 500;
    //! Outside its roll the stone only looks for the hero this near.
    static constexpr float TOUCH_RANGE = 500.0f;
    static constexpr int TOUCH_DAMAGE = 10;
    //! Its box: 150 to each side in x, 200 in z, from the position up 400.
    static constexpr float BOX_HALF_X = 150.0f;
    static constexpr float BOX_HALF_Z = 200.0f;
    static constexpr float BOX_HEIGHT = 400.0f;

    //! The screen shake that runs while it rolls.
    static const SShakeScreenNewStartPrarm& RollShake();

    CActor_TarvikStone();

    void Init() override;
    //! 1 restarts the roll from the first way point; other values do nothing (no activation events either).
    void METHOD_ACTIVATE(int on) override;
    //! Only the scare (11) is taken: the stone falls.
    void SetEnemyState(int state, int param) override;
    irr::core::aabbox3df* GetAttackBox() override;
    irr::core::aabbox3df* GetBeAttackBox() override { return GetAttackBox(); }
    int BeAttacked(ATTACK_PARAM* /*hit*/) override { return 1; }
    //! The burst follows the stone.
    void UpdateRotateAndPosition() override;
    void Save(void* buffer, int* size) override;
    //! Still at the saved place with the saved segment, whatever it was doing; the shake stops.
    void Load(void* buffer, int* size) override;

    //! The hurt and the burst when the hero touches the stone (not while it bursts or is gone).
    void UpdateAttack();
    //! UpdateAttack while the hero is within TOUCH_RANGE.
    void AttackIfNear();

    // The current segment is the route's (m_pFromWayPoint, m_pToWayPoint; the end null at the route's end or
    // without a route).
    SSfx3DSprite m_Break;
    unsigned int m_nBreakTime = 0;
    int m_nRollSpeed = 0;
    irr::core::vector3df m_vHome;

    // The rows' entries and steps.
    void EnterStill();
    void EnterRoll();
    void StepRoll();
    void EnterBurst();
    void StepBurst();
    void EnterFall();
    void EnterGone();

private:
    //! The route from its first way point: position, home and the first segment (none without a link).
    void SetUpRoute();
    void SetSegment();
};
