// The enemy base as the actor manager's roar uses it: a placeholder until the enemies land, keeping the state the
// roar sets.
#pragma once

#include "game/actors/CActorBase.h"

class CActor_Enemy : public CActorBase
{
public:
    bool IsEnemy() const override { return true; }
    bool IsCanbeScare() const override { return m_bScareable; }
    int GetScareDistance() const override { return m_nScareDistance; }
    bool IsInFrontOfHero() const { return m_bInFront; }
    //! Enters an enemy state (11: scared by the roar); the shield skeleton (158) takes it as its own state 11.
    void SetEnemyState(int state, int) { m_nState = state; }

    // What the tactic components drive; the enemies complete these.
    //! Moves the enemy along its facing by m_nMoveDistance.
    virtual void MoveEnemy();
    //! The smoke of a landed dead enemy; nothing here.
    virtual void AddDieSmokeEffect() {}
    //! The distance to move this frame, written by a tactic before MoveEnemy.
    int m_nMoveDistance = 0;

    bool m_bScareable = true;
    int m_nScareDistance = 0;
    bool m_bInFront = true;
    int m_nState = 0;
};
