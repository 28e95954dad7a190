// The run-to behaviour: a released rat runs to a point, lunges once at the hero when it first comes near, and leaves
// once it is within 100 of the point.
#pragma once

#include "game/enemies/ai/CEnemyAI.h"

class CEnemyAI_RunTo : public CEnemyAI
{
public:
    static constexpr int RUN_SPEED = 30;
    static constexpr int LUNGE_SPEED = 60;
    static constexpr int ARRIVE_RADIUS = 100;

    //! data: three int32, the point to run to (null: the point is where the enemy stands, one log line).
    void Init(void* data, int flag) override;
    void UpdateEnemyState() override;

    irr::core::vector3df m_vRunPoint;
    //! The lunge at the hero has started; it happens once.
    bool m_bNoticed = false;

private:
    //! Back to running for the point after the lunge.
    void EndLunge();
};
