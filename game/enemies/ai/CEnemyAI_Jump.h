// The jump behaviour: the wheel and the pumpkin hop along a chain of level way points (mode 0, turning back at its
// end) or hop in place (other modes), hitting the hero with their body; a jumper hurt on touch falls and bursts.
#pragma once

#include "game/enemies/ai/CEnemyAI.h"

class CGameObject_WayPoint;

class CEnemyAI_Jump : public CEnemyAI
{
public:
    static constexpr int MODE_WAY_POINTS = 0;
    static constexpr int MODE_IN_PLACE = 1;
    static constexpr int MODE_ARMED = 2;
    static constexpr int AIR_SPEED = 80;
    static constexpr float IN_PLACE_RISE = 1000.0f;
    static constexpr float BURST_MS = 250.0f;
    //! The update the hop between way points rises a step in.
    static constexpr double HOP_STEP_MS = 30.0;

    //! data: points at the first way point (a CGameObject_WayPoint*), or null; mode: the jump mode. A mode-0 jumper
    //! without a first way point, or whose point has no neighbour, hops in place where it stands (one log line).
    void Init(void* data, int mode) override;
    //! data: an int32 whose non-zero value makes a touch of the hero hurt the jumper itself.
    void InitPlus(void* data, int flag) override;
    void UpdateEnemyState() override;
    //! Starts a hop toward m_vDestVec: its duration and acceleration, then take-off (state 24).
    void CountAcc();
    //! The body hit with the attack box scaled about the enemy's position by k.
    void CheckAttackTohero(float k);
    //! Whether the hero touches the unscaled attack box.
    bool CheckToExplore();
    //! Whether the jumper hops in place (every mode but 0, and mode 0 without a chain to follow).
    bool HopsInPlace() const { return m_nJumpMode != MODE_WAY_POINTS || m_bNoChain; }

    irr::core::vector3df m_vStartPos;
    int m_nJumpMode = 0;
    //! The chain's first point as given; the point headed for is the walker's m_pWayPoint.
    CGameObject_WayPoint* m_pNextWayPoint = nullptr;
    CGameObject_WayPoint* m_pFirstWayPoint = nullptr;
    float m_fJumpTime = 0.0f;
    float m_fJumpDuration = 0.0f;
    float m_fJumpAcc = 0.0f;
    bool m_bHurtOnTouch = false;
    bool m_bReverse = false;
    float m_fExploreClock = 0.0f;
    float m_fWaitClock = 0.0f;
    //! A mode-0 jumper found no chain to follow and hops in place.
    bool m_bNoChain = false;

private:
    //! One update of the hop's height and clock; true when the hop has ended.
    bool UpdateHopHeight();
    //! The next way point of the chain from m_pWayPoint, reversing at its ends; null for a lone point.
    CGameObject_WayPoint* NextWayPoint();
    //! Heads for wp (the walker's HeadForWayPoint) and faces along the way the jumper will travel.
    void HeadFor(CGameObject_WayPoint* wp);
    //! Gives up the chain: hops in place from where it stands.
    void HopInPlaceHere(const char* why);
};
