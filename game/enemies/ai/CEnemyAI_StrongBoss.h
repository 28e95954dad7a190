// The villager boss's behaviour: a wind-up and an energy charge, then a straight rush at the hero or a rush around
// a ring of way points, a crash, and rests after a ring rush.
#pragma once

#include "game/enemies/ai/CEnemyAI.h"

class CEnemyAI_StrongBoss : public CEnemyAI
{
public:
    static constexpr const char* RING_START = "Boss_Trace_1";
    static constexpr int RING_POINTS = 5;
    //! Top speeds per 1/15 s: the straight rush runs at 0.83 of the ring rush.
    static constexpr int RING_SPEED = 200;
    static constexpr double LINE_SHARE = 0.83;
    static constexpr double ACCEL_SHARE = 0.0625;
    //! 160²: a rush target this near counts as reached.
    static constexpr float ARRIVE_DIST_SQ = 25600.0f;
    //! A ring rush stops moving once this many ring points are reached.
    static constexpr int RING_STOP_STEP = 3;
    //! The step count never goes past this, however close the ring's points lie.
    static constexpr int RING_LAST_STEP = 6;
    static constexpr int SMOKE_PERIOD_MS = 150;
    static constexpr int HIT_DAMAGE = 10;

    //! Wind-up, and the ring: "Boss_Trace_1" and the points its links reach (at most five, as many as are found).
    void Init(void* data, int flag) override;
    void UpdateEnemyState() override;
    void UpdateBossAttackLine();
    void UpdateBossAttackTrack();
    void CheckAttackToHero(CActorBase* target);

    int m_nRestCount = 0;
    int m_nRestTimes = 0;
    int m_nTrackMode = 0;
    irr::core::vector3df m_vTrackPoint[RING_POINTS];
    //! Ring points found; a ring rush with none is a straight rush at the hero.
    int m_nTrackCount = 0;
    int m_nTrackStep = 0;
    int m_nChargeCount = 0;
    int m_nTrackIndex = 0;
    int m_nSmokeClock = 0;
    //! Whether the current rush runs around the ring.
    bool m_bRingRush = false;
    //! The straight rush reached its target.
    bool m_bArrived = false;

private:
    void Aim(CActorBase* target);
    void PlaySmoke();
};
