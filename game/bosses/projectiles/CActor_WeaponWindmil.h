// The whirlwind (spawn id 9983): runs once along a chain of linked way points and knocks the hero it touches.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

class CActor_WeaponWindmil : public CActor_Projectile
{
public:
    enum
    {
        STATE_IDLE = 0,
        STATE_RUNNING = 1,
        STATE_FINISHED = 2,
    };

    //! The trace move is made here.
    CActor_WeaponWindmil();

    void InitForTemp() override;
    void Initialize() override;
    //! Runs from the way point at speed (units a 500 ms) with its clip looping. A way point that does not exist
    //! gives no run: one log line and the whirlwind ends.
    void InitForCreate(int wayPointId, float speed);
    //! The caster's block: {way-point id, speed}; refused when not finite or the id is outside the int range.
    void InitForCaster(const SCasterSetup& setup) override;
    //! The base placement, and the node shown while the whirlwind has not ended.
    void UpdateRotateAndPosition() override;
    //! 1 when the hero was struck by the box.
    int CheckForAttack();

    int m_nWayPoint = -1;
    float m_fSpeed = 0.0f;

    // The state rows.
    void StepRunning();
    void EnterFinished();
};
