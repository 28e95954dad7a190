// The porter (level type 134): waits until the hero comes near, then walks its way-point chain leg by leg, turning to
// each leg first, and stops at an open end. Any hit or touch makes it jump up, fall back and vanish, without awards;
// every checkpoint reload brings it back.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"

#include <cstdint>

class CEnemy_FixedPorter : public CEnemy_StateDriven
{
public:
    enum ACTOR_STATE
    {
        STATE_WAIT = 0,
        STATE_WALK = 1,
        STATE_TURN = 2,
        STATE_UNUSED = 3,
        STATE_HIT = 4,
        STATE_FALL = 5,
        STATE_GONE = 6,
    };

    //! The checkpoint record: a reserved word, the position, the ids of the current leg's way points (-1: none).
    struct SPorterRecord
    {
        std::int32_t nReserved = 0;
        float fX = 0.0f;
        float fY = 0.0f;
        float fZ = 0.0f;
        std::int32_t nFromWayPoint = -1;
        std::int32_t nToWayPoint = -1;
    };
    static_assert(sizeof(SPorterRecord) == 24, "the porter's record is 24 bytes");

    static constexpr const char* SCENE_FILE = "Actors/porter.bdae";
    //! Turn per update toward a new leg (of 65536 a turn).
    static constexpr int TURN_STEP = 1024;
    //! The jump: speeds per 1/15 s, the rise's start and top; the rise gains 10 and the fall 20 each 1/15 s, the fall
    //! reaching at most 4 times the top.
    static constexpr float RISE_START = 50.0f;
    static constexpr float RISE_TOP = 100.0f;
    static constexpr float RISE_GAIN = 10.0f;
    static constexpr float FALL_GAIN = 20.0f;
    static constexpr float FALL_TOP_FACTOR = 4.0f;
    //! The body turns to fall once the hero is farther than this.
    static constexpr float HERO_LEASH = 800.0f;
    //! The contact box: 200 to each side, from 100 under the position to 600 over it.
    static constexpr float CONTACT_HALF_WIDTH = 200.0f;
    static constexpr float CONTACT_BELOW = 100.0f;
    static constexpr float CONTACT_ABOVE = 600.0f;

    CEnemy_FixedPorter();

    void Init() override;
    //! The leg's step in units per 1/15 s, scaled by the frame time.
    bool UpdatePos() override;
    //! The node shows the jumping body at its height over the position; the shadow stays on the ground.
    void UpdateRotateAndPosition() override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    irr::core::aabbox3df* GetAttackBox() override;
    void Save(void* buffer, int* size) override;
    //! Back at the saved place on the saved leg, in play and waiting, whatever happened to it before.
    void Load(void* buffer, int* size) override;

    // The current leg is the route's (m_pFromWayPoint, m_pToWayPoint; the end null at an open end or without a chain).
    int m_nWakeDistance = 0;
    int m_nSpeed = 0;
    float m_fScale = 0.0f;

    // The rows' entries and steps.
    void EnterWait();
    void StepWait();
    void EnterWalk();
    void StepWalk();
    void EnterTurn();
    void StepTurn();
    void EnterHit();
    void StepHit();
    void StepFall();
    void EnterGone();

private:
    //! The leg from m_pFromWayPoint to m_pToWayPoint when both exist; without them the porter keeps its place.
    void SetLeg();
    bool Jumping() const;
};
